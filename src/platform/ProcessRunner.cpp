#include "platform/ProcessRunner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Stops the program, and with it its process group when it leads one.
void stop(QProcess& process, bool group) {
    const qint64 pid = process.processId();
    if (group && pid > 0)
        ::kill(-static_cast<pid_t>(pid), SIGKILL);
    process.kill();
    process.waitForFinished(5000);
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
    if (options.ownProcessGroup)
        process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start(QIODevice::ReadWrite);
    if (!process.waitForStarted(std::max(options.timeoutMs, 1000))) {
        result.error = QStringLiteral("Не удается запустить программу \"%1\": %2").arg(program, process.errorString());
        return result;
    }
    result.started = true;
    if (!options.input.isEmpty())
        process.write(options.input);
    process.closeWriteChannel();

    bool finished = false;
    if (options.onOutput) {
        // Reads as the program writes, so that no output of any size is held at once.
        QElapsedTimer clock;
        clock.start();
        while (true) {
            const bool running = process.state() != QProcess::NotRunning;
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
            if (clock.elapsed() > options.timeoutMs) break;
        }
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
        if (process.state() != QProcess::NotRunning)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        finished = process.state() == QProcess::NotRunning;
    } else {
        finished = process.waitForFinished(options.timeoutMs);
    }
    if (!finished) {
        stop(process, options.ownProcessGroup);
        result.timedOut = true;
        result.error = QStringLiteral("Программа \"%1\" не завершилась за %2 с и была остановлена.")
                           .arg(program)
                           .arg(options.timeoutMs / 1000.0);
    }
    if (!options.onOutput) result.output = process.readAllStandardOutput();
    result.errorOutput = process.readAllStandardError();
    if (!result.timedOut) {
        result.crashed = process.exitStatus() == QProcess::CrashExit;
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
    process.setStandardInputFile(QProcess::nullDevice());
    if (process.startDetached())
        return true;
    if (error)
        *error = QStringLiteral("Не удается запустить программу \"%1\".").arg(program);
    return false;
}
