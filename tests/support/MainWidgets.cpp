#include <QApplication>
#include <gtest/gtest.h>

#include "support/TestEnvironment.h"
#include "support/TestFonts.h"

// Widget tests: the offscreen platform unless the caller chose another; the project's faces alone.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TestFonts fonts;
    TestEnvironment environment;
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    environment.emptyBeforeEveryTest();
    return RUN_ALL_TESTS();
}
