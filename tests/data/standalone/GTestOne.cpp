// Includes GoogleTest and <deque> before anything of its own, as two more files of its batch do:
// the three are compiled behind one shared header of both.
#include <gtest/gtest.h>

#include <deque>

#include "Counted.h"

TEST(Один, Счет) { EXPECT_EQ(std::deque<int>(счет()).size(), 1u); }
