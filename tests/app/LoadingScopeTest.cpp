#include <gtest/gtest.h>

#include "app/Globals.h"
#include "app/LoadingScope.h"

// A paste raises the loading flag for its own run: the flag is up inside the scope and back to
// what it was after it, also when the scope is left by an exception or inside another loading.
TEST(LoadingScope, TheLoadingFlagIsRaisedForAScopeAndGivenBack) {
    ASSERT_FALSE(ИдетЗагрузка);
    {
        const ИдетЗагрузкаНаВремя loading;
        EXPECT_TRUE(ИдетЗагрузка);
    }
    EXPECT_FALSE(ИдетЗагрузка);
    try {
        const ИдетЗагрузкаНаВремя loading;
        throw 1;
    } catch (int) {
    }
    EXPECT_FALSE(ИдетЗагрузка);
    ИдетЗагрузка = true;
    { const ИдетЗагрузкаНаВремя loading; }
    EXPECT_TRUE(ИдетЗагрузка);
    ИдетЗагрузка = false;
}
