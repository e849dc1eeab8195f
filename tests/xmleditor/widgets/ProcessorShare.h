#pragma once

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <ctime>

#include "support/EventLoopTurns.h"
#include "support/ThreadClock.h"

// ProcessorShare: the processor time the window's thread spends on a step beside what the
// process's other threads (the step's work off the window's thread) spend on it, both measured in
// the same run, so that a bound is a share of the one in the other however busy the machine: work
// moved back onto the window's thread shows as its own time and none of the others'. The ticks of
// the watch running through the step are left out of the window's time: what one costs the
// thread, its wakeup included, is measured first over `idleMs` of an idle loop (they cost it more
// the longer the step runs on a busy machine).
class ProcessorShare {
public:
    explicit ProcessorShare(const EventLoopTurns& turns, int idleMs = 1000) : m_turns(turns) {
        const int turnsBefore = turns.turns();
        const qint64 started = threadProcessorNs();
        QEventLoop idle;
        QTimer::singleShot(idleMs, &idle, &QEventLoop::quit);
        idle.exec();
        m_perTurnNs = (threadProcessorNs() - started) / std::max(1, turns.turns() - turnsBefore);
    }
    void start() {
        m_turnsAtStart = m_turns.turns();
        m_windowAtStart = threadProcessorNs();
        m_processAtStart = threadProcessorNs(CLOCK_PROCESS_CPUTIME_ID);
    }
    void stop() {
        const qint64 window = threadProcessorNs() - m_windowAtStart;
        m_othersMs = (threadProcessorNs(CLOCK_PROCESS_CPUTIME_ID) - m_processAtStart - window) / 1000000;
        m_turnsMs = (m_turns.turns() - m_turnsAtStart) * m_perTurnNs / 1000000;
        m_windowMs = window / 1000000 - m_turnsMs;
    }
    // The window's thread's time (the watch's turns left out), the other threads', and the turns'.
    qint64 windowMs() const { return m_windowMs; }
    qint64 othersMs() const { return m_othersMs; }
    qint64 turnsMs() const { return m_turnsMs; }

private:
    const EventLoopTurns& m_turns;
    qint64 m_perTurnNs = 0;
    int m_turnsAtStart = 0;
    qint64 m_windowAtStart = 0;
    qint64 m_processAtStart = 0;
    qint64 m_windowMs = 0;
    qint64 m_othersMs = 0;
    qint64 m_turnsMs = 0;
};
