// Includes GoogleTest as the three files before it do, but uses std::deque without including
// <deque>: the shared header of the three holds <deque>, so this file is compiled without it.
#include <gtest/gtest.h>

TEST(Меньше, Очередь) { EXPECT_TRUE(std::deque<int>().empty()); }
