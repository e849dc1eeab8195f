#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The secret-store key of the log's seal.
inline const QString КлючСекретаЖурнала = QStringLiteral("exch.log");

// файлыЖурнала: the exchange log's files and key as its store and its recovery both handle them.
namespace файлыЖурнала {

// The seal's key of this installation; made and stored at the first save with `создать`. Nothing
// when the store cannot give it (a store that cannot be read never gets a new key over the old one).
std::optional<QByteArray> ключЖурнала(bool создать, QString* error);

// The file readable and writable by its owner only.
void сделатьЛичным(const QString& path);
// Bytes written atomically into a file only its owner reads.
bool записатьЛично(const QString& path, const QByteArray& bytes, QString* error);

// A free dated name beside the log for a file that is moved aside: "_поврежден_" for a file
// that opens to no log, "_без_ключа_" for one that does not open under the key in store,
// "_заменен_" for a log another one took the place of, "_прежний_" for an earlier log's backup.
QString имяВСторону(const QString& path, const QString& kind = QStringLiteral("_поврежден_"));

// The plain text of sealed log bytes under a key; nothing when they do not open.
std::optional<QByteArray> вскрытьЖурнал(const QByteArray& bytes, const QByteArray& key);
// A file's bytes; nothing when it cannot be opened.
std::optional<QByteArray> прочитатьФайл(const QString& path);
// The text opens to a log ("root" its element).
bool этоЖурнал(const QByteArray& text);

}  // namespace файлыЖурнала
