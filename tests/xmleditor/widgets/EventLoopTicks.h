#pragma once

// A timer of the window's thread, ticking every 20 ms while it lives: the longest it waited (an
// event loop held by the window shows as a long wait; the thread's waits for a processor on a
// busy machine do not count: support/EventLoopGaps.h), and a look at the window at each tick.

#include <QEventLoop>

#include <algorithm>
#include <ctime>

#include "support/EventLoopGaps.h"
#include "support/ThreadClock.h"

class EventLoopTicks : public EventLoopGaps {
public:
    using EventLoopGaps::EventLoopGaps;
    qint64 longestGap() const { return longest(); }
};

// The processor time the window's thread spends on a step beside what the process's other threads
// (the step's work off the window's thread) spend on it, both measured in the same run, so that a
// bound is a share of the one in the other however busy the machine: work moved back onto the
// window's thread shows as its own time and none of the others'. The ticks of the watch running
// through the step are left out of the window's time: what one costs the thread, its wakeup
// included, is measured first over `idleMs` of an idle loop at the machine's load of the moment
// (they cost it more the longer the step runs on a busy machine).
class ProcessorShare {
public:
    explicit ProcessorShare(const EventLoopTicks& ticks, int idleMs = 1000) : m_ticks(ticks) {
        const int ticksBefore = ticks.ticks();
        const qint64 started = threadProcessorNs();
        QEventLoop idle;
        QTimer::singleShot(idleMs, &idle, &QEventLoop::quit);
        idle.exec();
        m_perTickNs = (threadProcessorNs() - started) / std::max(1, ticks.ticks() - ticksBefore);
    }
    void start() {
        m_ticksAtStart = m_ticks.ticks();
        m_windowAtStart = threadProcessorNs();
        m_processAtStart = threadProcessorNs(CLOCK_PROCESS_CPUTIME_ID);
    }
    void stop() {
        const qint64 window = threadProcessorNs() - m_windowAtStart;
        m_othersMs = (threadProcessorNs(CLOCK_PROCESS_CPUTIME_ID) - m_processAtStart - window) / 1000000;
        m_ticksMs = (m_ticks.ticks() - m_ticksAtStart) * m_perTickNs / 1000000;
        m_windowMs = window / 1000000 - m_ticksMs;
    }
    // The window's thread's time (its ticks left out), the other threads', and the ticks'.
    qint64 windowMs() const { return m_windowMs; }
    qint64 othersMs() const { return m_othersMs; }
    qint64 ticksMs() const { return m_ticksMs; }

private:
    const EventLoopTicks& m_ticks;
    qint64 m_perTickNs = 0;
    int m_ticksAtStart = 0;
    qint64 m_windowAtStart = 0;
    qint64 m_processAtStart = 0;
    qint64 m_windowMs = 0;
    qint64 m_othersMs = 0;
    qint64 m_ticksMs = 0;
};
