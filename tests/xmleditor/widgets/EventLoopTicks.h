#pragma once

// A timer of the window's thread, ticking every 20 ms while it lives: the longest it waited (an
// event loop held by the window shows as a long wait; the thread's waits for a processor on a
// busy machine do not count: support/EventLoopGaps.h), and a look at the window at each tick.

#include "support/EventLoopGaps.h"

class EventLoopTicks : public EventLoopGaps {
public:
    using EventLoopGaps::EventLoopGaps;
    qint64 longestGap() const { return longest(); }
};
