#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "platform/ProcessRunner.h"

// Converts office files with LibreOffice run headless: `soffice --headless --convert-to
// <format> --outdir <folder> <files...>`, through ProcessRunner (an argument list), many files in
// one run. Every run gets a throwaway profile that turns macros off and never updates links, so a
// document converts without running any of its code; the profile is removed when the run ends.
// The first profile LibreOffice filled is kept while the program runs, and later runs start from
// a copy of it (LibreOffice builds a new profile slowly); TESSERA_OFFICE_PROFILE names a folder
// that holds such a profile for several programs (a test run), filled by the first run that
// finds it empty.
//
// A run lasts as long as LibreOffice works: the program shows the wait (programWait()), which
// the user may stop, and LibreOffice is stopped unasked only when it and the processes it
// started used no processor time for the hang limit.
class OfficeConverter {
public:
    // Why a run gave no result: LibreOffice is not installed, hung (used no processor time for
    // the hang limit), was stopped by the user, failed to start or convert, or ended without
    // writing the output.
    enum class Failure { None, NotInstalled, Hung, Cancelled, Failed, NoOutput };
    struct Result {
        // One entry per file given, in order: the converted file's path, or "" when that file
        // did not convert.
        QStringList outputs;
        // Empty when every file converted; otherwise one Russian message saying what failed.
        QString error;
        Failure failure = Failure::None;
        bool succeeded() const { return error.isEmpty(); }
    };

    // The default hang limit: LibreOffice that used no processor time for this long is stopped.
    static constexpr int ПределПростояМс = 180000;

    // Converts the files into `outputFolder` (which must exist) to `format`, a LibreOffice
    // target such as "pdf", "doc", "odt", "ods" or "txt:Text (encoded):UTF8"; the output's
    // extension is the part before the first ":".
    // `hangLimitMs`: LibreOffice is stopped when it used no processor time for this long.
    // `keepWindowsPainted`: the window thread repaints while the run lasts.
    static Result convert(const QStringList& files, const QString& format, const QString& outputFolder,
                          int hangLimitMs = ПределПростояМс, bool keepWindowsPainted = false);

    // The soffice program found on the search path (or set by setProgram); nothing when
    // LibreOffice is not installed.
    static std::optional<QString> program();
    // Uses another program in place of soffice (tests); an empty text restores the search.
    static void setProgram(const QString& path);

    // The one-line message for a machine without LibreOffice.
    static QString missingMessage();

    // Runs LibreOffice (`soffice`) as long as it works, showing the wait: with no time limit, in
    // a process group of its own, stopped when it hangs (`hangLimitMs` without processor time)
    // or when the user stops the wait. The other options are taken as given.
    static ProcessResult runWaiting(const QString& soffice, const QStringList& arguments,
                                    ProcessRunner::Options options, int hangLimitMs = ПределПростояМс);
    // The status text of a wait that has lasted `seconds`.
    static QString waitText(qint64 seconds);

    // The profile's settings file (user/registrymodifications.xcu) that the runs use.
    static QByteArray profileSettings();
    // A file URL of a local path, every character outside the unreserved set percent-encoded
    // ("file:///tmp/a%20b"), as LibreOffice's -env: options take it.
    static QString encodedFileUrl(const QString& path);
};
