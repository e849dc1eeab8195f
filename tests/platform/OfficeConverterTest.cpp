#include <gtest/gtest.h>

#include <QDir>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <csignal>

#include "platform/OfficeConverter.h"
#include "platform/ProgramWait.h"
#include "platform/TextFile.h"
#include "support/OfficeStub.h"
#include "support/QtPrinters.h"


TEST(OfficeConverter, AMissingLibreOfficeIsToldInOneLineNamingThePackages) {
    OfficeProgramGuard guard(QStringLiteral("/no/such/soffice"));
    QTemporaryDir out;
    const OfficeConverter::Result result = OfficeConverter::convert({QStringLiteral("/tmp/a.odt")}, "pdf", out.path());
    EXPECT_FALSE(result.succeeded());
    EXPECT_EQ(result.error, OfficeConverter::missingMessage());
    EXPECT_TRUE(result.error.contains(QStringLiteral("libreoffice-writer-nogui")));
    EXPECT_TRUE(result.error.contains(QStringLiteral("libreoffice-calc-nogui")));
    EXPECT_FALSE(result.error.contains(u'\n'));
    EXPECT_EQ(result.outputs, QStringList{QString()});
}

TEST(OfficeConverter, PassesEveryFileAsOneArgumentWithAProfileThatTurnsMacrosOff) {
    QTemporaryDir folder;
    QTemporaryDir out;
    QTemporaryDir temp;
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    // The stub records its arguments and the profile's settings, and "converts" by copying.
    const QString log = folder.filePath(QStringLiteral("args.txt"));
    const QString settings = folder.filePath(QStringLiteral("settings.xcu"));
    OfficeProgramGuard guard(officeStub(folder, QStringLiteral("for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1'\n"
                                                   "cp \"$TMPDIR\"/tessera-office-*/user/registrymodifications.xcu '%2'\n"
                                                   "while [ \"$1\" != --outdir ]; do shift; done; out=$2; shift 2\n"
                                                   "for f in \"$@\"; do b=$(basename \"$f\"); cp \"$f\" \"$out/${b%.*}.pdf\"; done\n")
                                        .arg(log, settings)
                                        .toUtf8()));
    const QStringList names = {QStringLiteral("a \"b\" $c д.odt"), QStringLiteral("-x.odt")};
    QStringList files;
    for (const QString& name : names) {
        files << folder.filePath(name);
        ASSERT_TRUE(TextFile::writeBytes(files.back(), name.toUtf8()));
    }
    const OfficeConverter::Result result = OfficeConverter::convert(files, QStringLiteral("pdf"), out.path());
    qunsetenv("TMPDIR");
    ASSERT_TRUE(result.succeeded()) << result.error.toStdString();
    EXPECT_EQ(result.outputs, (QStringList{out.filePath(QStringLiteral("a \"b\" $c д.pdf")),
                                           out.filePath(QStringLiteral("-x.pdf"))}));

    const QStringList arguments = QString::fromUtf8(*TextFile::readBytes(log)).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(arguments.size(), 4);
    EXPECT_TRUE(arguments[0].startsWith(QStringLiteral("-env:UserInstallation=file:///"))) << arguments[0].toStdString();
    for (const QChar c : arguments[0])
        EXPECT_LT(c.unicode(), 128) << "the profile URL is percent-encoded";
    EXPECT_TRUE(arguments.contains(QStringLiteral("--headless")));
    EXPECT_EQ(arguments.mid(arguments.size() - 2), files);  // absolute paths, untouched
    const QString profile = QUrl::fromEncoded(arguments[0].mid(22).toLatin1()).toLocalFile();
    EXPECT_FALSE(QDir(profile).exists()) << "the throwaway profile is removed";
    const QString xcu = QString::fromUtf8(*TextFile::readBytes(settings));
    EXPECT_TRUE(xcu.contains(QStringLiteral("\"DisableMacrosExecution\" oor:op=\"fuse\"><value>true<")));
    EXPECT_TRUE(xcu.contains(QStringLiteral("\"MacroSecurityLevel\" oor:op=\"fuse\"><value>3<")));
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList());
}

TEST(OfficeConverter, AConversionThatUsesNoProcessorTimeIsStoppedAsHungWithEverythingItStarted) {
    QTemporaryDir folder;
    const QString pidFile = folder.filePath(QStringLiteral("child.pid"));
    const QString endFile = folder.filePath(QStringLiteral("child.end"));
    // A launcher that starts a worker and waits for it, as soffice does; the worker marks its own
    // end, which a stop never lets it reach.
    OfficeProgramGuard guard(officeStub(
        folder, QStringLiteral("(sleep 60; echo > '%2') &\necho $! > '%1'\nwait\n").arg(pidFile, endFile).toUtf8()));
    QTemporaryDir out;
    const OfficeConverter::Result result =
        OfficeConverter::convert({folder.filePath(QStringLiteral("a.odt"))}, QStringLiteral("pdf"), out.path(), 1500);
    EXPECT_FALSE(QFile::exists(endFile)) << "the conversion waited for the worker's end";
    EXPECT_FALSE(result.succeeded());
    EXPECT_EQ(result.error, QStringLiteral("LibreOffice не расходовал время процессора 1.5 с, был сочтен зависшим и остановлен."));
    EXPECT_EQ(result.failure, OfficeConverter::Failure::Hung);
    EXPECT_EQ(result.outputs, QStringList{QString()});
    const int child = TextFile::readAll(pidFile)->trimmed().toInt();
    ASSERT_GT(child, 0);
    // The stopped worker may stand a moment as a zombie until it is reaped.
    bool gone = false;
    for (const QDeadlineTimer enough(60'000); !gone && !enough.hasExpired();) {
        gone = ::kill(child, 0) != 0 ||
               TextFile::readBytes(QStringLiteral("/proc/%1/stat").arg(child)).value_or(QByteArray()).contains(") Z ");
        if (!gone)
            QThread::msleep(100);
    }
    EXPECT_TRUE(gone) << "the worker was stopped as well (looked for a minute)";
}

TEST(OfficeConverter, AFileThatDidNotConvertIsNamed) {
    QTemporaryDir folder;
    OfficeProgramGuard guard(officeStub(folder, "exit 0\n"));
    QTemporaryDir out;
    const OfficeConverter::Result result = OfficeConverter::convert(
        {folder.filePath(QStringLiteral("защищен.doc"))}, QStringLiteral("odt"), out.path());
    EXPECT_EQ(result.error, QStringLiteral("LibreOffice не смог преобразовать в odt: защищен.doc."));
}

namespace office_converter_test {

// Sets an environment variable for a scope and puts the earlier value back.
class EnvironmentGuard {
public:
    EnvironmentGuard(const char* name, const QString& value) : m_name(name), m_before(qgetenv(name)), m_was(qEnvironmentVariableIsSet(name)) {
        qputenv(name, QFile::encodeName(value));
    }
    ~EnvironmentGuard() {
        if (m_was)
            qputenv(m_name, m_before);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    QByteArray m_before;
    bool m_was;
};

// Records the texts of a wait and stops it after `stopAfter` texts (never when negative).
class RecordingWait final : public ProgramWait {
public:
    explicit RecordingWait(int stopAfter = -1) : m_stopAfter(stopAfter) {}
    void begin() override { ++begun; }
    bool waiting(const QString& text) override {
        if (texts.isEmpty() || texts.back() != text)
            texts << text;
        ++calls;
        return m_stopAfter < 0 || calls < m_stopAfter;
    }
    void end() override { ++ended; }
    QStringList texts;
    int begun = 0, ended = 0, calls = 0;

private:
    int m_stopAfter;
};

// Names the installed LibreOffice's version ("7.4" of `soffice --version`) as the one last
// started in the settings of the profile in `profile`.
inline bool nameTheVersionLastStarted(const QString& profile) {
    QProcess soffice;
    soffice.start(*OfficeConverter::program(), {QStringLiteral("--version")});
    if (!soffice.waitForFinished(600000))
        return false;
    const QRegularExpressionMatch version =
        QRegularExpression(QStringLiteral("LibreOffice (\\d+\\.\\d+)")).match(QString::fromUtf8(soffice.readAllStandardOutput()));
    const QString path = profile + QStringLiteral("/user/registrymodifications.xcu");
    QByteArray xcu = TextFile::readBytes(path).value_or(QByteArray());
    if (!version.hasMatch() || !xcu.contains("</oor:items>"))
        return false;
    xcu.replace("</oor:items>", "<item oor:path=\"/org.openoffice.Setup/Product\"><prop oor:name=\"ooSetupLastVersion\" "
                                "oor:op=\"fuse\"><value>" + version.captured(1).toUtf8() + "</value></prop></item>\n</oor:items>");
    return TextFile::writeBytes(path, xcu);
}

}  // namespace office_converter_test

TEST(OfficeConverter, AWaitStoppedByTheUserStopsLibreOfficeAndSaysSo) {
    using office_converter_test::RecordingWait;
    QTemporaryDir folder;
    OfficeProgramGuard guard(officeStub(folder, officeStubThatWorks()));
    RecordingWait wait(10);
    const Service<ProgramWait>::Scope installed(wait);
    QTemporaryDir out;
    // A hang limit far above the wait: a worker starved of the processor on a busy machine is
    // not taken for hung before the user stops it.
    const OfficeConverter::Result result =
        OfficeConverter::convert({folder.filePath(QStringLiteral("a.odt"))}, QStringLiteral("pdf"), out.path(), 60000);
    EXPECT_EQ(result.failure, OfficeConverter::Failure::Cancelled);
    EXPECT_EQ(result.error, QStringLiteral("Преобразование в LibreOffice отменено."));
    EXPECT_EQ(result.outputs, QStringList{QString()});
    EXPECT_EQ(wait.calls, 10);
    EXPECT_EQ(wait.texts.value(0), OfficeConverter::waitText(0));
    EXPECT_EQ(wait.begun, 1);
    EXPECT_EQ(wait.ended, 1);
}

TEST(OfficeConverter, AFilledProfileIsSharedWithLaterRunsOnlyWhileItKeepsMacrosOff) {
    using office_converter_test::EnvironmentGuard;
    QTemporaryDir folder;
    QTemporaryDir out;
    const QString shared = folder.filePath(QStringLiteral("profile"));
    const EnvironmentGuard environment("TESSERA_OFFICE_PROFILE", shared);
    const QString log = folder.filePath(QStringLiteral("log.txt"));
    // Like LibreOffice, the stub fills the profile it was given; it notes whether the profile
    // was filled already, and converts by copying.
    OfficeProgramGuard guard(officeStub(
        folder, QStringLiteral("p=${1#-env:UserInstallation=file://}\n"
                               "if [ -d \"$p/user/config\" ]; then echo warm >> '%1'; else echo cold >> '%1'; fi\n"
                               "mkdir -p \"$p/user/config\"\n"
                               "while [ \"$1\" != --outdir ]; do shift; done; out=$2; shift 2\n"
                               "for f in \"$@\"; do b=$(basename \"$f\"); cp \"$f\" \"$out/${b%.*}.pdf\"; done\n")
                    .arg(log)
                    .toUtf8()));
    const QString input = folder.filePath(QStringLiteral("a.odt"));
    ASSERT_TRUE(TextFile::writeBytes(input, "a"));
    for (int run = 0; run < 2; ++run)
        ASSERT_TRUE(OfficeConverter::convert({input}, QStringLiteral("pdf"), out.path()).succeeded());
    EXPECT_TRUE(QFileInfo(shared + QStringLiteral("/user/config")).isDir());
    // A shared profile whose settings no longer turn macros off is not used.
    const QString settings = shared + QStringLiteral("/user/registrymodifications.xcu");
    QByteArray xcu = *TextFile::readBytes(settings);
    xcu.replace("<value>true</value>", "<value>false</value>");
    ASSERT_TRUE(TextFile::writeBytes(settings, xcu));
    ASSERT_TRUE(OfficeConverter::convert({input}, QStringLiteral("pdf"), out.path()).succeeded());
    EXPECT_EQ(QString::fromUtf8(*TextFile::readBytes(log)), QStringLiteral("cold\nwarm\ncold\n"));
}

TEST(OfficeProfile, TheRealLibreOfficeFillsTheSharedProfileThatLaterRunsStartFrom) {
    if (!OfficeConverter::program())
        GTEST_SKIP() << "LibreOffice is not installed";
    using office_converter_test::EnvironmentGuard;
    // Under ctest the LibreOffice suites share the folder this case fills first; alone, a
    // folder of its own.
    QTemporaryDir own;
    const QString given = qEnvironmentVariable("TESSERA_OFFICE_PROFILE");
    const EnvironmentGuard environment("TESSERA_OFFICE_PROFILE", given.isEmpty() ? own.filePath(QStringLiteral("profile")) : given);
    const QString shared = qEnvironmentVariable("TESSERA_OFFICE_PROFILE");
    QTemporaryDir out;
    const QString input = out.filePath(QStringLiteral("a.txt"));
    ASSERT_TRUE(TextFile::writeBytes(input, "a"));
    for (int run = 0; run < 2; ++run) {
        const OfficeConverter::Result result = OfficeConverter::convert({input}, QStringLiteral("odt"), out.path());
        ASSERT_TRUE(result.succeeded()) << result.error.toStdString();
        // LibreOffice tests its graphics at every start whose profile does not name the version
        // last started, and a start without a window never names it: most of each start's
        // processor time (docs/build.md). The profile the test runs share names it, as a start
        // with a window would have left it; the second run starts from that profile.
        if (run == 0 && !given.isEmpty()) {
            ASSERT_TRUE(office_converter_test::nameTheVersionLastStarted(shared));
        }
    }
    EXPECT_TRUE(QFileInfo(shared + QStringLiteral("/user/config")).isDir());
    const QByteArray xcu = TextFile::readBytes(shared + QStringLiteral("/user/registrymodifications.xcu")).value_or(QByteArray());
    EXPECT_TRUE(xcu.contains("\"DisableMacrosExecution\" oor:op=\"fuse\"><value>true<"));
}

// A conversion that runs past a minute while it works is waited for: it ends by itself. The stub
// counts the seconds since boot, which no setting of the wall clock moves, and notes how many it
// worked before it wrote its output.
TEST(OfficeConverterLongWait, AConversionWorkingPastAMinuteIsWaitedForToItsEnd) {
    using office_converter_test::RecordingWait;
    QTemporaryDir folder;
    OfficeProgramGuard guard(officeStub(
        folder, "now() { cut -d. -f1 /proc/uptime; }\n"
                "start=$(now); end=$(( start + 65 ))\n"
                "while [ $(now) -lt $end ]; do i=0; while [ $i -lt 20000 ]; do i=$((i+1)); done; sleep 0.2; done\n"
                "echo $(( $(now) - start )) > \"$(dirname \"$0\")/worked\"\n"
                "while [ \"$1\" != --outdir ]; do shift; done; out=$2; shift 2\n"
                "for f in \"$@\"; do b=$(basename \"$f\"); cp \"$f\" \"$out/${b%.*}.pdf\"; done\n"));
    RecordingWait wait;
    const Service<ProgramWait>::Scope installed(wait);
    const QString input = folder.filePath(QStringLiteral("a.odt"));
    ASSERT_TRUE(TextFile::writeBytes(input, "a"));
    QTemporaryDir out;
    const OfficeConverter::Result result = OfficeConverter::convert({input}, QStringLiteral("pdf"), out.path(), 3000);
    ASSERT_TRUE(result.succeeded()) << result.error.toStdString();
    EXPECT_GE(TextFile::readAll(folder.filePath(QStringLiteral("worked"))).value_or(QString()).trimmed().toInt(), 65)
        << "the stub worked its whole time";
    EXPECT_EQ(result.outputs, QStringList{out.filePath(QStringLiteral("a.pdf"))});
    EXPECT_TRUE(wait.texts.contains(OfficeConverter::waitText(61))) << wait.texts.join(u'|').toStdString();
}
