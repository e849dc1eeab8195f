#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The files that come back enciphered to the engineer's certificate (".enc"): the byte
// helpers, the decryption of one envelope, and the procedure that turns a ".enc" file into the
// plain file beside it with its own file dialog and questions. The recipient is the key the
// certificate chooser configured (platform/KeySettings.h).

// `ПрочитатьФайлБайты`: the whole file; nothing (with `error`) when it cannot be read.
std::optional<QByteArray> ПрочитатьФайлБайты(const QString& path, QString* error = nullptr);
// `ЗаписатьФайлБайты`: the file holds exactly the bytes afterwards; written atomically, so a
// failed write leaves the previous file whole.
bool ЗаписатьФайлБайты(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// `РасшифроватьФайлКонверт`: decrypts the envelope (the content when given, else the source
// file) and writes the plain bytes to the output path; the one-line report, success or error.
// Nothing is written on an error.
QString РасшифроватьФайлКонверт(const QString& source, const QString& output, const QByteArray& content = {});

// `РасшифроватьФайл`: with content, `path` only names the output; otherwise the file at
// `path` (asked for when empty) is decrypted beside itself, ".enc" dropped from its name.
// An existing output is kept as asked (a numbered copy, replaced, or nothing done); a file
// without ".enc" is its own output and is never replaced by its plain text. Silent: the report
// or "Расшифровка отменена."; otherwise the report is shown and the result is "".
QString РасшифроватьФайл(QString& path, bool silent, const QByteArray& content = {});

// Free name for a copy of `output`: "base (n).ext" in its folder for the first n from 1 to 500
// that no file holds; "" when all are taken.
QString СвободноеИмяКопии(const QString& output);
