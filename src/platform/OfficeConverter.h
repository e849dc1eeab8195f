#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Converts office files with LibreOffice run headless: `soffice --headless --convert-to
// <format> --outdir <folder> <files...>`, through ProcessRunner (an argument list, a time
// limit), many files in one run. Every run gets a fresh throwaway profile that turns macros
// off and never updates links, so a document converts without running any of its code; the
// profile is removed when the run ends.
class OfficeConverter {
public:
    // Why a run gave no result: LibreOffice is not installed, ran past its time, failed to
    // start or convert, or ended without writing the output.
    enum class Failure { None, NotInstalled, TimedOut, Failed, NoOutput };
    struct Result {
        // One entry per file given, in order: the converted file's path, or "" when that file
        // did not convert.
        QStringList outputs;
        // Empty when every file converted; otherwise one Russian message saying what failed.
        QString error;
        Failure failure = Failure::None;
        bool succeeded() const { return error.isEmpty(); }
    };

    // The default limit for one run.
    static constexpr int ПределВремениМс = 180000;

    // Converts the files into `outputFolder` (which must exist) to `format`, a LibreOffice
    // target such as "pdf", "doc", "odt", "ods" or "txt:Text (encoded):UTF8"; the output's
    // extension is the part before the first ":".
    // `keepWindowsPainted`: the window thread repaints while the run lasts.
    static Result convert(const QStringList& files, const QString& format, const QString& outputFolder,
                          int timeoutMs = ПределВремениМс, bool keepWindowsPainted = false);

    // The soffice program found on the search path (or set by setProgram); nothing when
    // LibreOffice is not installed.
    static std::optional<QString> program();
    // Uses another program in place of soffice (tests); an empty text restores the search.
    static void setProgram(const QString& path);

    // The one-line message for a machine without LibreOffice.
    static QString missingMessage();

    // The profile's settings file (user/registrymodifications.xcu) that the runs use.
    static QByteArray profileSettings();
    // A file URL of a local path, every character outside the unreserved set percent-encoded
    // ("file:///tmp/a%20b"), as LibreOffice's -env: options take it.
    static QString encodedFileUrl(const QString& path);
};
