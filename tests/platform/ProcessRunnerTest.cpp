/*
 * Runs real command-line tools through ProcessRunner and checks what comes back. A case fills an
 * Options value where it needs one, run() waits until the program ends or is stopped, and the
 * ProcessResult tells a failed start, a bad exit code, a timeout and a cancellation apart. The
 * tools are looked up on the search path, so they have to be installed.
 */
#include <gtest/gtest.h>

#include <QStandardPaths>

#include "platform/ProcessRunner.h"
#include "support/QtPrinters.h"

namespace {

// Gives the full path, or an empty string when the tool is not found.
QString program(const char* name) {
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

}  // namespace

TEST(ProcessRunner, PassesArgumentsWithBlanksAndQuotesUnchanged) {
    QString printf = program("printf");
    ASSERT_FALSE(printf.isEmpty()) << "printf is part of coreutils";
    // Each entry would be split, expanded or run if a shell saw it. The empty last one must still
    // arrive as an argument of its own.
    const QStringList arguments = {
        QStringLiteral("Раздел 1 (2).doc"),
        QStringLiteral("a \"quoted\" 'single' word"),
        QStringLiteral("$HOME; rm -rf x | cat `id` && *"),
        QStringLiteral("  leading and trailing  "),
        QString(),
    };
    // printf repeats its format for every argument left, so five arguments give five lines. The
    // doubled backslash hands it the two characters "\n", which it turns into the line break
    // itself. join() puts breaks only between entries, hence the one added at the end.
    ProcessResult result = ProcessRunner::run(printf, QStringList{"%s\\n"} + arguments);
    ASSERT_TRUE(result.succeeded()) << result.error.toStdString();
    EXPECT_EQ(QString::fromUtf8(result.output), arguments.join(u'\n') + u'\n');
}

TEST(ProcessRunner, ReportsTheExitCodeAndTheErrorOutput) {
    // The program starts and ends normally with code 1, so started is true while succeeded() is
    // not.
    ProcessResult failed = ProcessRunner::run(program("false"), {});
    EXPECT_TRUE(failed.started);
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_FALSE(failed.succeeded());

    ProcessResult ls = ProcessRunner::run(program("ls"), {"/no/such/folder/tessera"});
    EXPECT_NE(ls.exitCode, 0);
    EXPECT_FALSE(ls.errorOutput.isEmpty());
}

TEST(ProcessRunner, FeedsStandardInputAndUsesTheWorkingFolder) {
    ProcessRunner::Options options;
    options.input = "строка\n";
    ProcessResult cat = ProcessRunner::run(program("cat"), {}, options);
    EXPECT_EQ(QString::fromUtf8(cat.output), QStringLiteral("строка\n"));

    // Clears the input, so that the text meant for cat is not fed to pwd.
    options = {};
    options.workingFolder = "/";
    ProcessResult pwd = ProcessRunner::run(program("pwd"), {}, options);
    EXPECT_EQ(pwd.output, "/\n");
}

TEST(ProcessRunner, StopsAProgramThatRunsPastItsTimeLimit) {
    // The limit must hold with keepWindowsPainted off and on. Ten seconds of sleep are far beyond
    // 200 ms, so only the limit can end the program.
    for (bool keepPainted : {false, true}) {
        SCOPED_TRACE(keepPainted);
        ProcessRunner::Options options;
        options.timeoutMs = 200;
        options.keepWindowsPainted = keepPainted;
        ProcessResult result = ProcessRunner::run(program("sleep"), {"10"}, options);
        EXPECT_TRUE(result.started);
        EXPECT_TRUE(result.timedOut);
        EXPECT_FALSE(result.succeeded());
        EXPECT_FALSE(result.error.isEmpty());
    }
    ProcessRunner::Options options;
    options.keepWindowsPainted = true;
    EXPECT_TRUE(ProcessRunner::run(program("true"), {}, options).succeeded());
}

TEST(ProcessRunner, AProgramThatCannotStartSaysSo) {
    ProcessResult result = ProcessRunner::run("/no/such/program/tessera", {"x"});
    EXPECT_FALSE(result.started);
    EXPECT_TRUE(result.error.startsWith(QStringLiteral("Не удается запустить программу"))) << result.error.toStdString();
    EXPECT_FALSE(ProcessRunner::startDetached("/no/such/program/tessera", {}));
}

TEST(ProcessRunner, SetsVariablesAndStreamsTheOutput) {
    const QString sh = program("sh");
    ASSERT_FALSE(sh.isEmpty());
    ProcessRunner::Options options;
    options.environment = {{QStringLiteral("TESSERA_TEST_VALUE"), QStringLiteral("CP1251")}};
    QByteArray streamed;
    int chunks = 0;
    // The lambda refers to locals that outlive the call of run(). Returning true lets the program
    // go on.
    options.onOutput = [&](const QByteArray& chunk) {
        streamed += chunk;
        ++chunks;
        return true;
    };
    // The numbers alone make 588,895 bytes, more than a pipe usually holds, so the program can
    // finish only if its output is read while it runs.
    const ProcessResult result = ProcessRunner::run(
        sh, {QStringLiteral("-c"), QStringLiteral("echo \"$TESSERA_TEST_VALUE\"; seq 1 100000")}, options);
    ASSERT_TRUE(result.succeeded()) << result.error.toStdString();
    EXPECT_TRUE(result.output.isEmpty()) << "streamed output is not kept";
    EXPECT_TRUE(streamed.startsWith("CP1251\n1\n2\n"));
    EXPECT_TRUE(streamed.endsWith("\n100000\n"));
    // How the output is cut into chunks depends on timing, so only a lower bound can be checked.
    EXPECT_GE(chunks, 1);
}

TEST(ProcessRunner, TheOutputReaderCanStopTheProgram) {
    const QString sh = program("sh");
    ASSERT_FALSE(sh.isEmpty());
    ProcessRunner::Options options;
    // yes never ends by itself. The limit is a backstop: were the reader's false ignored, the run
    // would end as timed out, which the last check rules out.
    options.timeoutMs = 20000;
    options.onOutput = [](const QByteArray&) { return false; };
    const ProcessResult result = ProcessRunner::run(sh, {QStringLiteral("-c"), QStringLiteral("yes")}, options);
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.succeeded());
    EXPECT_FALSE(result.timedOut);
}
