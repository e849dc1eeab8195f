#include "platform/OfficeConverter.h"

#include "platform/ProcessRunner.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace {

QString& programOverride() {
    static QString path;
    return path;
}

}  // namespace

std::optional<QString> OfficeConverter::program() {
    if (!programOverride().isEmpty())
        return QFileInfo(programOverride()).isExecutable() ? std::optional<QString>(programOverride()) : std::nullopt;
    const QString found = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (found.isEmpty())
        return std::nullopt;
    return found;
}

void OfficeConverter::setProgram(const QString& path) { programOverride() = path; }

QString OfficeConverter::missingMessage() {
    return QStringLiteral("Не найдена программа LibreOffice (soffice): установите пакеты libreoffice-writer-nogui "
                          "и libreoffice-calc-nogui.");
}

QByteArray OfficeConverter::profileSettings() {
    // Macros never run (whatever a document asks on loading) and links are never updated, in
    // the word processor and in the spreadsheet alike.
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
        "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
        "<item oor:path=\"/org.openoffice.Office.Common/Security/Scripting\">"
        "<prop oor:name=\"DisableMacrosExecution\" oor:op=\"fuse\"><value>true</value></prop></item>\n"
        "<item oor:path=\"/org.openoffice.Office.Common/Security/Scripting\">"
        "<prop oor:name=\"MacroSecurityLevel\" oor:op=\"fuse\"><value>3</value></prop></item>\n"
        "<item oor:path=\"/org.openoffice.Office.Writer/Content/Update\">"
        "<prop oor:name=\"Link\" oor:op=\"fuse\"><value>0</value></prop></item>\n"
        "<item oor:path=\"/org.openoffice.Office.Calc/Content/Update\">"
        "<prop oor:name=\"Link\" oor:op=\"fuse\"><value>1</value></prop></item>\n"
        "</oor:items>\n");
}

QString OfficeConverter::encodedFileUrl(const QString& path) {
    return QString::fromLatin1(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded(QUrl::FullyEncoded));
}

OfficeConverter::Result OfficeConverter::convert(const QStringList& files, const QString& format,
                                                 const QString& outputFolder, int timeoutMs,
                                                 bool keepWindowsPainted) {
    Result result;
    for (int i = 0; i < files.size(); ++i)
        result.outputs << QString();
    if (files.isEmpty())
        return result;
    const std::optional<QString> soffice = program();
    if (!soffice) {
        result.error = missingMessage();
        result.failure = Failure::NotInstalled;
        return result;
    }
    QTemporaryDir profile(QDir::tempPath() + QStringLiteral("/tessera-office-XXXXXX"));
    QString writeError;
    if (!profile.isValid() || !QDir().mkpath(profile.filePath(QStringLiteral("user"))) ||
        !TextFile::writeBytes(profile.filePath(QStringLiteral("user/registrymodifications.xcu")), profileSettings(),
                              &writeError)) {
        result.error = QStringLiteral("Не удается подготовить временный профиль LibreOffice: %1")
                           .arg(writeError.isEmpty() ? profile.errorString() : writeError);
        result.failure = Failure::Failed;
        return result;
    }
    QStringList arguments{QStringLiteral("-env:UserInstallation=") + encodedFileUrl(profile.path()),
                          QStringLiteral("--headless"),
                          QStringLiteral("--invisible"),
                          QStringLiteral("--norestore"),
                          QStringLiteral("--nolockcheck"),
                          QStringLiteral("--nodefault"),
                          QStringLiteral("--nologo"),
                          QStringLiteral("--convert-to"),
                          format,
                          QStringLiteral("--outdir"),
                          QFileInfo(outputFolder).absoluteFilePath()};
    // Absolute paths: no file name can be taken for an option.
    for (const QString& file : files)
        arguments << QFileInfo(file).absoluteFilePath();

    const QString extension = format.section(QLatin1Char(':'), 0, 0);
    // Leftovers of an earlier run must not pass for this run's results.
    for (const QString& file : files)
        QFile::remove(QDir(outputFolder).filePath(QFileInfo(file).completeBaseName() + u'.' + extension));

    ProcessRunner::Options options;
    options.timeoutMs = timeoutMs;
    options.ownProcessGroup = true;
    options.keepWindowsPainted = keepWindowsPainted;
    options.environment = {{QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8")},
                           {QStringLiteral("HOME"), profile.path()}};
    const ProcessResult run = ProcessRunner::run(*soffice, arguments, options);

    QStringList failed;
    for (int i = 0; i < files.size(); ++i) {
        const QString output = QDir(outputFolder).filePath(QFileInfo(files[i]).completeBaseName() + u'.' + extension);
        const QFileInfo info(output);
        if (info.isFile() && info.size() > 0)
            result.outputs[i] = output;
        else
            failed << QFileInfo(files[i]).fileName();
    }
    if (run.timedOut) {
        result.error = QStringLiteral("LibreOffice не завершил преобразование за %1 с и был остановлен.")
                           .arg(timeoutMs / 1000.0);
        result.failure = Failure::TimedOut;
    } else if (!run.started) {
        result.error = run.error;
        result.failure = Failure::Failed;
    } else if (!failed.isEmpty()) {
        result.error = QStringLiteral("LibreOffice не смог преобразовать в %1: %2.").arg(extension, failed.join(QStringLiteral(", ")));
        result.failure = run.succeeded() ? Failure::NoOutput : Failure::Failed;
    }
    return result;
}
