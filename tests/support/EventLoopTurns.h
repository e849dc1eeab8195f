#pragma once

#include <QObject>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <utility>

#include "support/ThreadClock.h"

// EventLoopTurns: the turns of the window's thread's event loop while the program works, and
// the processor time that thread spent between two of them on its own clock
// (CLOCK_THREAD_CPUTIME_ID). A timer of the thread ticks every 20 ms while the watch lives; a step
// that holds the event loop shows its whole processor time between two ticks, however fast or
// busy the machine, and a busy machine lengthens no stretch: it only makes the thread wait for a
// processor, which the thread's own clock does not count. That is what a test asserts of a window
// that goes on working (its work off the thread or in slices, each slice short); how long the
// window waited by the wall clock is a benchmark's figure (bench/EventLoopGaps.h), never a test's.
//
// Beside it, the processor time of the process's other threads while the watch lives: the work a
// window hands to a thread of its own shows there, and none of it when it is done on the window's
// thread.
class EventLoopTurns {
public:
    // The most processor time a window that goes on working may spend between two turns of its
    // event loop: a slice of the program's work takes 10 to 20 ms of it, a step that held the
    // window for the whole of a long task seconds. The room between covers a slow or loaded
    // processor (shared caches, a slower clock) many times over.
    static constexpr qint64 kAnsweringMs = 300;

    // `look` runs at every tick (a look at a window while something works).
    explicit EventLoopTurns(std::function<void()> look = {}) : m_look(std::move(look)) {
        m_startedOwn = m_lastTickOwn = threadProcessorNs();
        m_startedProcess = threadProcessorNs(CLOCK_PROCESS_CPUTIME_ID);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = threadProcessorNs();
            m_longestNs = std::max(m_longestNs, now - m_lastTickOwn);
            ++m_turns;
            if (m_look)
                m_look();
            // The look's own work is the test's, not the window's.
            m_lastTickOwn = threadProcessorNs();
        });
        m_timer.start(20);
    }
    EventLoopTurns(const EventLoopTurns&) = delete;
    EventLoopTurns& operator=(const EventLoopTurns&) = delete;

    // The longest processor time of the window's thread between two turns, the stretch still open
    // included (read from the window's thread).
    qint64 longestStretchMs() const { return std::max(m_longestNs, threadProcessorNs() - m_lastTickOwn) / 1000000; }
    // How many times the event loop turned (the timer ticked) while the watch lived.
    int turns() const { return m_turns; }
    // The processor time of the window's thread, and of the process's other threads, since the
    // watch began (read from the window's thread).
    qint64 ownMs() const { return (threadProcessorNs() - m_startedOwn) / 1000000; }
    qint64 othersMs() const {
        return (threadProcessorNs(CLOCK_PROCESS_CPUTIME_ID) - m_startedProcess - (threadProcessorNs() - m_startedOwn)) / 1000000;
    }

private:
    std::function<void()> m_look;
    QTimer m_timer;
    qint64 m_startedOwn = 0;
    qint64 m_startedProcess = 0;
    qint64 m_lastTickOwn = 0;
    qint64 m_longestNs = 0;
    int m_turns = 0;
};
