#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include "platform/OfficeConverter.h"
#include "platform/TextFile.h"
#include "support/QtPrinters.h"

#include <csignal>

namespace {

// A stand-in for soffice: a shell script written into the folder, made executable.
QString stub(const QTemporaryDir& folder, const QByteArray& body) {
    const QString path = folder.filePath(QStringLiteral("soffice"));
    EXPECT_TRUE(TextFile::writeBytes(path, "#!/bin/sh\n" + body));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

class ProgramGuard {
public:
    explicit ProgramGuard(const QString& path) { OfficeConverter::setProgram(path); }
    ~ProgramGuard() { OfficeConverter::setProgram({}); }
};

}  // namespace

TEST(OfficeConverter, AMissingLibreOfficeIsToldInOneLineNamingThePackages) {
    ProgramGuard guard(QStringLiteral("/no/such/soffice"));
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
    ProgramGuard guard(stub(folder, QStringLiteral("for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1'\n"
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

TEST(OfficeConverter, AHangingConversionIsStoppedAtTheLimitWithEverythingItStarted) {
    QTemporaryDir folder;
    const QString pidFile = folder.filePath(QStringLiteral("child.pid"));
    // A launcher that starts a worker and waits for it, as soffice does.
    ProgramGuard guard(stub(folder, QStringLiteral("sleep 60 &\necho $! > '%1'\nwait\n").arg(pidFile).toUtf8()));
    QTemporaryDir out;
    QElapsedTimer clock;
    clock.start();
    const OfficeConverter::Result result =
        OfficeConverter::convert({folder.filePath(QStringLiteral("a.odt"))}, QStringLiteral("pdf"), out.path(), 1500);
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_FALSE(result.succeeded());
    EXPECT_EQ(result.error, QStringLiteral("LibreOffice не завершил преобразование за 1.5 с и был остановлен."));
    EXPECT_EQ(result.outputs, QStringList{QString()});
    const int child = TextFile::readAll(pidFile)->trimmed().toInt();
    ASSERT_GT(child, 0);
    // The stopped worker may stand a moment as a zombie until it is reaped.
    bool gone = false;
    for (int i = 0; i < 50 && !gone; ++i) {
        gone = ::kill(child, 0) != 0 ||
               TextFile::readBytes(QStringLiteral("/proc/%1/stat").arg(child)).value_or(QByteArray()).contains(") Z ");
        if (!gone)
            QThread::msleep(100);
    }
    EXPECT_TRUE(gone) << "the worker was stopped as well";
}

TEST(OfficeConverter, AFileThatDidNotConvertIsNamed) {
    QTemporaryDir folder;
    ProgramGuard guard(stub(folder, "exit 0\n"));
    QTemporaryDir out;
    const OfficeConverter::Result result = OfficeConverter::convert(
        {folder.filePath(QStringLiteral("защищен.doc"))}, QStringLiteral("odt"), out.path());
    EXPECT_EQ(result.error, QStringLiteral("LibreOffice не смог преобразовать в odt: защищен.doc."));
}
