/*
 * Checks that a default-built deque is empty, with <deque> included ahead of GoogleTest, unlike
 * GTestOne.cpp and GTestTwo.cpp.
 */
#include <deque>

#include <gtest/gtest.h>

TEST(Три, Очередь) { EXPECT_TRUE(std::deque<int>().empty()); }
