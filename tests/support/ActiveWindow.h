#pragma once

#include <gtest/gtest.h>

// A test that presses keys in a window needs the window active, with the keyboard focus; the
// offscreen platform does not always give it. The fixture keeps whether the window became active
// in its member `active` (QTest::qWaitForWindowActive), and a test that types starts with
// NEED_ACTIVE(): without it the test is skipped, saying why.
#define NEED_ACTIVE()                                                                                  \
    if (!active)                                                                                       \
    GTEST_SKIP() << "the window did not become active: the platform gave it no keyboard focus"
