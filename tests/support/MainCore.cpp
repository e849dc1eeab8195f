#include <QCoreApplication>
#include <gtest/gtest.h>

#include "support/TestEnvironment.h"

// Logic tests run under a core application: no display is needed.
int main(int argc, char** argv) {
    TestEnvironment environment;
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    environment.emptyBeforeEveryTest();
    return RUN_ALL_TESTS();
}
