#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <source_location>

namespace modal {

// How long a test waits for something the program does at once (a window, a menu or a question
// shown, an answer taken, a worker's result handed over): on an idle machine a moment, on a
// machine whose every core is busy some seconds; this leaves room for one ten times slower still.
// Nothing waits that long unless the program failed: the wait ends as soon as its condition holds.
constexpr int kAMomentMs = 60'000;
// The same for what runs the office suite (a print or a conversion through LibreOffice, 15 to 45 s
// on an idle machine, minutes on a busy one).
constexpr int kAnOfficeRunMs = 1'800'000;

// Waits until `condition` holds, letting events run, for at most `ms`. When it gives up it says so
// (a test failure at the line of the wait, naming `what` it waited for) and returns false, so that
// the test goes on to its next case.
inline bool waitFor(const std::function<bool()>& condition, const QString& what, int ms = kAMomentMs,
                    const std::source_location where = std::source_location::current()) {
    const QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired()) {
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
                << "gave up after " << ms / 1000.0 << " s waiting for " << what.toStdString();
            return false;
        }
        QTest::qWait(10);
    }
    return true;
}
inline bool waitFor(const std::function<bool()>& condition, int ms = kAMomentMs,
                    const std::source_location where = std::source_location::current()) {
    return waitFor(condition, QStringLiteral("the condition of this line"), ms, where);
}

// Waits until what was queued on the event loop before now (posted events, calls queued, timers of
// no interval) has run: a call queued now runs after them. For a look at what a step of the program
// left to its next turn (a check it queued as its window came back), or at what it did not do then.
inline bool waitForQueued(const std::source_location where = std::source_location::current()) {
    const auto ran = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(QCoreApplication::instance(), [ran] { *ran = true; }, Qt::QueuedConnection);
    return waitFor([ran] { return *ran; }, QStringLiteral("the events queued before this line"), kAMomentMs, where);
}

// Whether `condition` comes within `ms`, letting events run; no failure when it does not: a
// look that may fail and is tried again (a click that did not reach its cell), never a wait a
// test stands on.
inline bool cameWithin(const std::function<bool()>& condition, int ms) {
    const QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(10);
    }
    return true;
}

}  // namespace modal
