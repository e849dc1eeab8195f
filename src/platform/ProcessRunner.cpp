/*
 * Runs an outside program, feeds it its input, waits for it and reports its output, exit code or
 * the reason it was stopped. The options choose one of four waits: in short steps with checks
 * between them, streaming the output to a callback, in an event loop that keeps windows painted,
 * or a plain blocking wait. A hang or a caller's refusal returns from within its branch, while a
 * normal end and a timeout share the code at the end. A program can also be started detached, with
 * no wait for its result.
 */
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

#include "platform/ProcessRunner.h"

#include "platform/FailureText.h"
#include "platform/TextFile.h"

namespace {

// Stops the program, and with it its process group when it leads one.
void stop(QProcess& process, bool group) {
    // Read before the kill, since the id is gone once the process has ended. It must be above 0: a
    // kill of 0 would signal the caller's own group.
    const qint64 pid = process.processId();
    if (group && pid > 0)
        ::kill(-static_cast<pid_t>(pid), SIGKILL);
    process.kill();
    // Waits up to 5 s for the end, so the process is reaped and callers can then read the output
    // left behind.
    process.waitForFinished(5000);
}

// The processor time used so far (clock ticks) by the process `pid`, or by every process of
// its group when it leads one, the children they reaped included; -1 when it cannot be read.
qint64 processorTime(qint64 pid, bool group) {
    const auto ticks = [](const QByteArray& stat, qint64* groupId) -> qint64 {
        // After the command's name in parentheses: state, ppid, pgrp, ... utime is field 14.
        const qsizetype close = stat.lastIndexOf(')');
        // The last parenthesis is searched for because the command's name may hold some itself.
        if (close < 0)
            return -1;
        const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
        if (fields.size() < 15)
            return -1;
        if (groupId)
            *groupId = fields[2].toLongLong();
        // Field n of the line sits at index n - 3: 11 and 12 are user and system time, 13 and 14
        // the same for reaped children. Hence at least 15 fields are needed.
        return fields[11].toLongLong() + fields[12].toLongLong() + fields[13].toLongLong() + fields[14].toLongLong();
    };
    // A process that ended meanwhile reads as empty bytes, which ticks() turns into -1.
    const auto read = [](const QString& path) { return TextFile::readBytes(path).value_or(QByteArray()); };
    if (!group)
        return ticks(read(QStringLiteral("/proc/%1/stat").arg(pid)), nullptr);
    // Stays -1 until a member of the group is found. With members at 5 and 7 ticks it goes -1, 5,
    // 12.
    qint64 total = -1;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.isEmpty() || !entry[0].isDigit())
            continue;
        qint64 groupId = 0;
        const qint64 used = ticks(read(QStringLiteral("/proc/") + entry + QStringLiteral("/stat")), &groupId);
        if (used >= 0 && groupId == pid)
            total = std::max<qint64>(total, 0) + used;
    }
    return total;
}

}  // namespace

ProcessResult ProcessRunner::run(const QString& program, const QStringList& arguments, const Options& options) {
    ProcessResult result;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!options.workingFolder.isEmpty())
        process.setWorkingDirectory(options.workingFolder);
    if (!options.environment.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const auto& [name, value] : options.environment)
            environment.insert(name, value);
        process.setProcessEnvironment(environment);
    }
    // Runs in the child before the program starts and makes it the leader of a new group whose id
    // is its own pid. stop() and processorTime() rely on that equality.
    if (options.ownProcessGroup)
        process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start(QIODevice::ReadWrite);
    // A short time limit is raised to 1 s for the start alone: 200 becomes 1000, 5000 stays.
    // Without a limit the start gets 30 s.
    if (!process.waitForStarted(options.timeoutMs > 0 ? std::max(options.timeoutMs, 1000) : 30000)) {
        result.error =
            СПодробностями(QStringLiteral("Не удается запустить программу \"%1\"").arg(program), process.errorString());
        return result;
    }
    result.started = true;
    if (!options.input.isEmpty())
        process.write(options.input);
    // Closed even without input, so that a program reading its standard input to the end does not
    // wait for more.
    process.closeWriteChannel();

    bool finished = false;
    // An output callback rules this branch out, and with it the idle limit and onWait. Runs
    // without a time limit come here, so the last two branches get a positive timeoutMs.
    if (!options.onOutput && (options.idleLimitMs > 0 || options.onWait || options.timeoutMs <= 0)) {
        // Waits in steps: between them the program's processor time is looked at (a program
        // that uses none for the idle limit is hung) and the waiting caller may stop it.
        const bool painted = options.keepWindowsPainted && QCoreApplication::instance();
        const qint64 pid = process.processId();
        QElapsedTimer clock;
        clock.start();
        QElapsedTimer idle;
        idle.start();
        // A value processorTime() does not give, so the first reading counts as a change and
        // starts the idle clock afresh.
        qint64 used = -2;
        while (!finished) {
            if (painted) {
                QEventLoop loop;
                QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
                QTimer::singleShot(200, &loop, &QEventLoop::quit);
                // If the process has already ended, its signal has passed and there is nothing to
                // wait for.
                if (process.state() != QProcess::NotRunning)
                    loop.exec(QEventLoop::ExcludeUserInputEvents);
            } else {
                process.waitForFinished(200);
            }
            finished = process.state() == QProcess::NotRunning;
            // Checked before the idle test, so a program that has just ended is not taken for
            // hung. On a timeout `finished` stays false, which the common code below reports.
            if (finished || (options.timeoutMs > 0 && clock.elapsed() > options.timeoutMs))
                break;
            if (options.idleLimitMs > 0) {
                const qint64 now = processorTime(pid, options.ownProcessGroup);
                // Any difference counts as activity, not only growth: the group's total may fall
                // when a member disappears.
                if (now != used) {
                    used = now;
                    idle.restart();
                } else if (idle.elapsed() >= options.idleLimitMs) {
                    result.hung = true;
                    break;
                }
            }
            // Asked after each step of about 200 ms, with the milliseconds waited so far; false
            // stops the program.
            if (options.onWait && !options.onWait(clock.elapsed())) {
                result.cancelled = true;
                break;
            }
        }
        if (result.hung || result.cancelled) {
            stop(process, options.ownProcessGroup);
            result.error = result.hung
                               ? QStringLiteral("Программа \"%1\" не расходовала время процессора %2 с и была "
                                                "остановлена как зависшая.")
                                     .arg(program)
                                     .arg(options.idleLimitMs / 1000.0)
                               : QStringLiteral("Программа \"%1\" остановлена.").arg(program);
            // What was written before the stop is still handed back; the exit code is left unset.
            result.output = process.readAllStandardOutput();
            result.errorOutput = process.readAllStandardError();
            return result;
        }
    } else if (options.onOutput) {
        // Reads as the program writes, so that no output of any size is held at once.
        QElapsedTimer clock;
        clock.start();
        while (true) {
            // Read before the output is drained: the loop ends only after a pass that began with
            // the program ended and found nothing more, so its last bytes still reach the
            // callback.
            const bool running = process.state() != QProcess::NotRunning;
            // The short wait lets the time limit be checked even when the program writes nothing.
            if (running) process.waitForReadyRead(100);
            const QByteArray chunk = process.readAllStandardOutput();
            if (!chunk.isEmpty() && !options.onOutput(chunk)) {
                result.cancelled = true;
                stop(process, options.ownProcessGroup);
                result.error = QStringLiteral("Программа \"%1\" остановлена.").arg(program);
                result.errorOutput = process.readAllStandardError();
                return result;
            }
            if (!running && chunk.isEmpty()) break;
            if (options.timeoutMs > 0 && clock.elapsed() > options.timeoutMs) break;
        }
        // Looked at again, since the program may have ended just as the limit passed.
        finished = process.state() == QProcess::NotRunning;
    } else if (options.keepWindowsPainted && QCoreApplication::instance()) {
        // Paint and timer events keep flowing, but no user input: no second command can
        // start while this one waits.
        QEventLoop loop;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        limit.start(options.timeoutMs);
        // Without this test a process that ended before the connection would leave the loop
        // waiting for the whole limit.
        if (process.state() != QProcess::NotRunning)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        finished = process.state() == QProcess::NotRunning;
    } else {
        finished = process.waitForFinished(options.timeoutMs);
    }
    if (!finished) {
        // Stopped before the output is read below, so the result includes what the program wrote
        // up to then.
        stop(process, options.ownProcessGroup);
        result.timedOut = true;
        result.error = QStringLiteral("Программа \"%1\" не завершилась за %2 с и была остановлена.")
                           .arg(program)
                           .arg(options.timeoutMs / 1000.0);
    }
    // With a callback the output has already been handed over in chunks, so result.output stays
    // empty.
    if (!options.onOutput) result.output = process.readAllStandardOutput();
    result.errorOutput = process.readAllStandardError();
    // After a timeout the kill itself would show as a crash, so the exit state is left out.
    if (!result.timedOut) {
        result.crashed = process.exitStatus() == QProcess::CrashExit;
        // The exit code means something only after a normal exit. One other than 0 sets no error
        // text: judging it is left to the caller.
        result.exitCode = result.crashed ? -1 : process.exitCode();
        if (result.crashed)
            result.error = QStringLiteral("Программа \"%1\" завершилась аварийно.").arg(program);
    }
    return result;
}

bool ProcessRunner::startDetached(const QString& program, const QStringList& arguments, const QString& workingFolder,
                                  QString* error) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    // The detached program gets an empty standard input instead of sharing the caller's.
    process.setStandardInputFile(QProcess::nullDevice());
    // True says only that the program was started; how it ends is not reported.
    if (process.startDetached())
        return true;
    if (error)
        *error = QStringLiteral("Не удается запустить программу \"%1\".").arg(program);
    return false;
}
