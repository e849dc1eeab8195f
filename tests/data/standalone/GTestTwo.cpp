/*
 * Checks a string's length in bytes, not letters: three Cyrillic letters at two bytes each in
 * UTF-8 make 6.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>

TEST(Два, Слово) { EXPECT_EQ(std::deque<std::string>{"два"}.front().size(), 6u); }
