/*
 * Runs LibreOffice on a list of files and reports, file by file, what came out. Each conversion
 * prepares a temporary profile, copied from a warmed one or written afresh, starts soffice through
 * runWaiting, and then judges the result by the output files and by how the run ended. A
 * successful run may leave its profile behind as the source for later copies. Two things outlive a
 * call within the process: the program path set by setProgram and the kept profile, whose folder
 * goes when its static holder is destroyed.
 */
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

#include "platform/OfficeConverter.h"

#include "platform/ProgramWait.h"
#include "platform/TextFile.h"

namespace {

QString& programOverride() {
    static QString path;
    return path;
}

// Copies the files and folders under `from` into `to` (links are left out).
bool copyTree(const QString& from, const QString& to) {
    if (!QDir().mkpath(to))
        return false;
    const QDir source(from);
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    // Any failure ends the copy and leaves what was already copied, so callers must clear or
    // discard the target. QFile::copy does not overwrite, so a file already present in the target
    // also counts as a failure.
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        if (info.isSymLink())
            continue;
        // The path below the source is repeated below the target: with "/a" copied to "/b",
        // "/a/user/config/x" becomes "/b/user/config/x".
        const QString target = to + u'/' + source.relativeFilePath(info.filePath());
        if (info.isDir() ? !QDir().mkpath(target) : !QFile::copy(info.filePath(), target))
            return false;
    }
    return true;
}

// A profile LibreOffice has filled (not only our settings file), whose settings still hold every
// item of ours: macros off, links never updated.
bool warmed(const QString& profile) {
    // A profile that convert has just written holds only user/registrymodifications.xcu; the
    // user/config folder shows that LibreOffice has been at work in it.
    if (profile.isEmpty() || !QFileInfo(profile + QStringLiteral("/user/config")).isDir())
        return false;
    const std::optional<QByteArray> settings = TextFile::readBytes(profile + QStringLiteral("/user/registrymodifications.xcu"));
    if (!settings)
        return false;
    // The search is for whole lines, byte for byte, so a profile whose settings were changed or
    // written differently is not reused. The header and the closing tag are skipped because only
    // lines starting with "<item " are compared.
    for (const QByteArray& line : OfficeConverter::profileSettings().split('\n'))
        if (line.startsWith("<item ") && !settings->contains(line))
            return false;
    return true;
}

// The folder of a profile shared by several programs (TESSERA_OFFICE_PROFILE), or "".
QString sharedProfile() { return QString::fromLocal8Bit(qgetenv("TESSERA_OFFICE_PROFILE")); }

// The warmed profile this program keeps while it runs.
std::unique_ptr<QTemporaryDir>& keptProfile() {
    static std::unique_ptr<QTemporaryDir> kept;
    return kept;
}

// Where a run's profile may be copied from: the shared one, else the one this program keeps.
QString warmProfile() {
    // The shared folder is checked again on every call, so a profile that another program has put
    // there meanwhile is picked up by the next run.
    const QString shared = sharedProfile();
    if (warmed(shared))
        return shared;
    const std::unique_ptr<QTemporaryDir>& kept = keptProfile();
    return kept && warmed(kept->path()) ? kept->path() : QString();
}

// After a run: a profile LibreOffice filled becomes the shared one when that folder is still
// empty (the first program to finish fills it; the folder appears whole, by a rename), else
// the one this program keeps when it keeps none yet.
void keepProfile(const QString& profile) {
    if (!warmed(profile))
        return;
    const QString shared = sharedProfile();
    if (!shared.isEmpty()) {
        if (warmed(shared))
            return;
        // The process number keeps programs that finish together from writing into one staging
        // folder: "/x/office" is prepared as "/x/office.1234". It lies beside the target so that
        // the rename stays within one folder.
        const QString staging = shared + QStringLiteral(".%1").arg(QCoreApplication::applicationPid());
        QDir(staging).removeRecursively();
        // rmdir removes only an empty folder. If the shared folder has contents, or another
        // program has just filled it, it stays, the rename fails and this staging copy is thrown
        // away.
        QDir().rmdir(shared);
        if (!copyTree(profile, staging) || !QDir().rename(staging, shared))
            QDir(staging).removeRecursively();
        return;
    }
    std::unique_ptr<QTemporaryDir>& kept = keptProfile();
    if (kept)
        return;
    // The run's own profile is deleted when convert returns, so the kept one has to be a copy. If
    // copying fails, the local folder object removes the partial copy and a later run may try
    // again.
    auto folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tessera-office-warm-XXXXXX"));
    if (folder->isValid() && copyTree(profile, folder->path()))
        kept = std::move(folder);
}

}  // namespace

std::optional<QString> OfficeConverter::program() {
    // A program that was set but cannot be executed counts as LibreOffice not being installed; the
    // search path is not tried instead.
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

ProcessResult OfficeConverter::runWaiting(const QString& soffice, const QStringList& arguments,
                                          ProcessRunner::Options options, int hangLimitMs) {
    // These settings replace whatever the caller put in the options, as does onWait below. A hang
    // limit of zero or less means the default of 180000 ms, not a run without a limit.
    options.timeoutMs = 0;
    options.idleLimitMs = hangLimitMs > 0 ? hangLimitMs : ПределПростояМс;
    options.ownProcessGroup = true;
    // The callback holds a reference to this object, so it must stay alive until
    // ProcessRunner::run has returned.
    ProgramWaitScope wait;
    options.onWait = [&wait](qint64 elapsedMs) { return wait.waiting(waitText(elapsedMs / 1000)); };
    return ProcessRunner::run(soffice, arguments, options);
}

QString OfficeConverter::waitText(qint64 seconds) {
    return QStringLiteral("Преобразование в LibreOffice: прошло %1 с").arg(seconds);
}

// Each item must stay on a single line of the text: warmed splits it at line breaks and looks for
// every item line as a whole. After a change to an item, profiles lacking the new line no longer
// count as warmed.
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
                                                 const QString& outputFolder, int hangLimitMs,
                                                 bool keepWindowsPainted) {
    Result result;
    // Filled before the first early return, so the caller can match outputs to files by index even
    // when nothing was run.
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
    const QString warm = warmProfile();
    // The copy is checked as well as its source, because it is the copy that LibreOffice will read
    // and it must hold the macro and link settings.
    const bool copied = profile.isValid() && !warm.isEmpty() && copyTree(warm, profile.path()) && warmed(profile.path());
    if (!copied && profile.isValid()) {
        // Nothing of a copy that failed half-way stays.
        QDir(profile.path()).removeRecursively();
        QDir().mkpath(profile.path());
    }
    // The settings file is written only for a fresh profile, and before LibreOffice starts, so
    // that they already apply to the first document; a copied profile brings them along.
    if (!profile.isValid() || (!copied && (!QDir().mkpath(profile.filePath(QStringLiteral("user"))) ||
                                           !TextFile::writeBytes(profile.filePath(QStringLiteral("user/registrymodifications.xcu")),
                                                                 profileSettings(), &writeError)))) {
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

    // The filter part is cut off: "txt:Text (encoded):UTF8" gives "txt". With completeBaseName
    // only the last suffix is replaced, so "a.b.docx" is expected as "a.b.txt". The lookup after
    // the run must build the same name as the removal here.
    const QString extension = format.section(QLatin1Char(':'), 0, 0);
    // Leftovers of an earlier run must not pass for this run's results.
    for (const QString& file : files)
        QFile::remove(QDir(outputFolder).filePath(QFileInfo(file).completeBaseName() + u'.' + extension));

    ProcessRunner::Options options;
    options.keepWindowsPainted = keepWindowsPainted;
    // With HOME inside the profile, files that LibreOffice puts in the home folder vanish with the
    // temporary folder instead of landing in the user's own.
    options.environment = {{QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8")},
                           {QStringLiteral("HOME"), profile.path()}};
    const ProcessResult run = runWaiting(*soffice, arguments, options, hangLimitMs);
    // This must happen while the temporary profile still exists, that is, before convert returns.
    if (run.succeeded())
        keepProfile(profile.path());

    QStringList failed;
    for (int i = 0; i < files.size(); ++i) {
        const QString output = QDir(outputFolder).filePath(QFileInfo(files[i]).completeBaseName() + u'.' + extension);
        const QFileInfo info(output);
        // A file written by a run that was stopped may be cut short.
        if (info.isFile() && info.size() > 0 && !run.hung && !run.cancelled)
            result.outputs[i] = output;
        else
            failed << QFileInfo(files[i]).fileName();
    }
    // The order decides which cause is named: a stopped run also leaves files in the failed list,
    // but is reported as hung or cancelled. When every output is there and the run was not
    // stopped, the result is a success whatever the exit status.
    if (run.hung) {
        // Dividing by 1000.0 keeps fractions: a limit of 1500 ms is shown as 1.5, the default as
        // 180.
        result.error = QStringLiteral("LibreOffice не расходовал время процессора %1 с, был сочтен зависшим и остановлен.")
                           .arg((hangLimitMs > 0 ? hangLimitMs : ПределПростояМс) / 1000.0);
        result.failure = Failure::Hung;
    } else if (run.cancelled) {
        result.error = QStringLiteral("Преобразование в LibreOffice отменено.");
        result.failure = Failure::Cancelled;
    } else if (!run.started) {
        result.error = run.error;
        result.failure = Failure::Failed;
    } else if (!failed.isEmpty()) {
        // Files that did convert keep their paths in outputs, so an error here can come with
        // partial results. NoOutput means that LibreOffice ended normally yet left a file missing
        // or empty.
        result.error = QStringLiteral("LibreOffice не смог преобразовать в %1: %2.").arg(extension, failed.join(QStringLiteral(", ")));
        result.failure = run.succeeded() ? Failure::NoOutput : Failure::Failed;
    }
    return result;
}
