#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// What became of a program the runner started.
struct ProcessResult {
    bool started = false;   // the program could be started at all
    bool timedOut = false;  // it ran past the time limit and was stopped
    bool hung = false;      // it used no processor time for the idle limit and was stopped
    bool crashed = false;   // it ended by a signal
    bool cancelled = false; // the output reader or the waiting caller asked to stop it
    int exitCode = -1;
    QByteArray output;       // what it wrote to standard output
    QByteArray errorOutput;  // what it wrote to standard error
    QString error;           // a message in the program's words when it did not end normally

    bool succeeded() const { return started && !timedOut && !hung && !cancelled && !crashed && exitCode == 0; }
};

// Starts other programs with an argument list, never through a shell: every argument
// reaches the program exactly as given, blanks, quotes and "$" included.
class ProcessRunner {
public:
    struct Options {
        int timeoutMs = 60000;      // the program is stopped after this long; 0: no time limit
        // A program (with the processes of its group) that used no processor time for this
        // long is taken for hung and stopped, however long it has run; 0: never.
        int idleLimitMs = 0;
        // Called about five times a second while the program runs, with the time passed;
        // returning false stops the program, and the result says it was cancelled.
        std::function<bool(qint64 elapsedMs)> onWait;
        QString workingFolder;      // empty: the current folder
        QByteArray input;           // written to its standard input, which is then closed
        bool keepWindowsPainted = false;  // let the window thread repaint while waiting
        // Variables set for the program on top of the runner's own environment.
        QList<std::pair<QString, QString>> environment;
        // Streamed standard output: when set, every chunk the program writes is handed over
        // as it arrives (and not kept in ProcessResult::output); returning false stops the
        // program, and the result says it was cancelled. Suits output of any size.
        std::function<bool(const QByteArray& chunk)> onOutput;
        // Starts the program in a process group of its own, so that stopping it at the time
        // limit also stops every process it started (a launcher and its worker).
        bool ownProcessGroup = false;
    };

    // Runs the program and waits for its end (or the time limit).
    static ProcessResult run(const QString& program, const QStringList& arguments, const Options& options);
    static ProcessResult run(const QString& program, const QStringList& arguments) {
        return run(program, arguments, Options());
    }

    // Starts the program and does not wait for it; false when it could not be started.
    static bool startDetached(const QString& program, const QStringList& arguments,
                              const QString& workingFolder = {}, QString* error = nullptr);
};
