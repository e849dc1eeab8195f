#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <utility>

namespace event_loop_gaps {

// How long the calling thread has stood ready to run without a processor since it started, in
// milliseconds; 0 where the kernel does not say.
inline qint64 waitedForAProcessorMs() {
    QFile file(QStringLiteral("/proc/thread-self/schedstat"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // "<ns on a processor> <ns waiting for one> <time slices>"
    const QList<QByteArray> fields = file.readAll().simplified().split(' ');
    return fields.size() >= 2 ? fields[1].toLongLong() / 1000000 : 0;
}

}  // namespace event_loop_gaps

// A clock of the window's thread (started and read there) that leaves out the time the thread
// stood ready to run without a processor: how long something made the thread wait, however
// busy the machine.
class OwnClock {
public:
    void start() {
        m_clock.start();
        m_waited = event_loop_gaps::waitedForAProcessorMs();
    }
    bool isValid() const { return m_clock.isValid(); }
    qint64 elapsed() const {
        return std::max<qint64>(0, m_clock.elapsed() - (event_loop_gaps::waitedForAProcessorMs() - m_waited));
    }

private:
    QElapsedTimer m_clock;
    qint64 m_waited = 0;
};

// EventLoopGaps: how long the window's thread went without its events, a benchmark's figure (a
// test asserts what load does not move instead: tests/support/EventLoopTurns.h). A timer of the
// thread ticks every 20 ms while the watch lives, and each gap between two ticks is measured
// both by the clock and less the time the thread stood ready to run while other processes held
// the processors (the kernel's scheduler statistics, /proc/thread-self/schedstat): what stays is
// the time the thread worked or waited for something of the program (a lock, a disk, a thread).
// Where the kernel keeps no statistics the gap is the clock's. The same count for a span of the
// window's thread: `OwnClock`; the longest gap of an idle event loop of the moment: `IdleGaps`.
class EventLoopGaps {
public:
    // `look` runs at every tick (a look at a window while something works).
    explicit EventLoopGaps(std::function<void()> look = {}) : m_look(std::move(look)) {
        m_clock.start();
        m_waited = m_waitedAtStart = event_loop_gaps::waitedForAProcessorMs();
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, sinceLastTick());
            m_longestByTheClock = std::max(m_longestByTheClock, m_clock.restart());
            m_waited = event_loop_gaps::waitedForAProcessorMs();
            ++m_ticks;
            if (m_look)
                m_look();
        });
        m_timer.start(20);
    }
    // The longest gap so far, the one still open included (read from the window's thread).
    qint64 longest() const { return std::max(m_longest, sinceLastTick()); }
    // The same by the clock alone, the waits for a processor included.
    qint64 longestByTheClock() const { return std::max(m_longestByTheClock, m_clock.elapsed()); }
    int ticks() const { return m_ticks; }
    // The time since the watch began less the window thread's wait for a processor: what the
    // ticks had to fill (read from the window's thread).
    qint64 ownTimeMs() const {
        return m_started.elapsed() - (event_loop_gaps::waitedForAProcessorMs() - m_waitedAtStart);
    }

private:
    qint64 sinceLastTick() const {
        return std::max<qint64>(0, m_clock.elapsed() - (event_loop_gaps::waitedForAProcessorMs() - m_waited));
    }

    std::function<void()> m_look;
    QTimer m_timer;
    QElapsedTimer m_clock;
    QElapsedTimer m_started = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    qint64 m_waited = 0;
    qint64 m_waitedAtStart = 0;
    qint64 m_longest = 0;
    qint64 m_longestByTheClock = 0;
    int m_ticks = 0;
};

// IdleGaps: the floor of a gap at the machine's load of the moment: the window's thread runs an
// idle event loop (nothing to do but the ticks of a watch) for `ms`, and the longest gap of its
// ticks by the clock (the waits for a processor included: what the load alone costs a timer) is
// the floor, never under the ticks' own 20 ms; `allowed(multiple)` a multiple of it.
class IdleGaps {
public:
    explicit IdleGaps(int ms = 500) {
        EventLoopGaps watch;
        QEventLoop idle;
        QTimer::singleShot(ms, &idle, &QEventLoop::quit);
        idle.exec();
        m_floor = std::max<qint64>(20, watch.longestByTheClock());
    }
    qint64 floor() const { return m_floor; }
    qint64 allowed(int multiple) const { return multiple * m_floor; }

private:
    qint64 m_floor = 20;
};

// The longest gap of the window's thread's events while it runs an idle event loop for `ms` (at
// least 100): the floor of a wait at the machine's load of the moment, beside which a benchmark
// says the waits of the work it measures.
inline qint64 idleLongestWait(qint64 ms) {
    const EventLoopGaps gaps;
    QEventLoop idle;
    QTimer::singleShot(std::max<qint64>(ms, 100), &idle, &QEventLoop::quit);
    idle.exec();
    return gaps.longest();
}
