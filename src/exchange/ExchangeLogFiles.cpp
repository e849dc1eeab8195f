/*
 * Fetches or creates the 32-byte key that seals the exchange log, names files that are moved
 * aside, and reads, writes and checks log bytes. The key is kept in the secret store as base64
 * text. To tell whether a file holds a log, a caller chains прочитатьФайл, вскрытьЖурнал and
 * этоЖурнал, and any of them can end the attempt.
 */
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <pugixml.hpp>

#include "exchange/ExchangeLogFiles.h"

#include "platform/GostCrypto.h"
#include "platform/SecretStore.h"
#include "platform/TextFile.h"

namespace файлыЖурнала {

std::optional<QByteArray> ключЖурнала(bool создать, QString* error) {
    ХранилищеСекретов& store = хранилищеСекретов();
    const std::optional<QString> stored = store.прочитать(КлючСекретаЖурнала);
    if (stored) {
        const QByteArray key = QByteArray::fromBase64(stored->toLatin1());
        if (key.size() == 32)
            return key;
    }
    // A caller that only looks gets nothing here and error stays untouched, so it has to ask the
    // store for the reason itself.
    if (!создать)
        return std::nullopt;
    if (stored || !store.ошибкаЧтения().isEmpty()) {
        if (error)
            *error = stored ? QStringLiteral("ключ журнала в хранилище паролей поврежден") : store.ошибкаЧтения();
        return std::nullopt;
    }
    const QByteArray key = Криптография::случайныйКлюч();
    // The key is handed out only once the store has accepted it: bytes sealed under an unstored
    // key could not be opened after a restart.
    if (key.size() != 32 || !store.сохранить(КлючСекретаЖурнала, QString::fromLatin1(key.toBase64()), error))
        return std::nullopt;
    return key;
}

void сделатьЛичным(const QString& path) { QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner); }

bool записатьЛично(const QString& path, const QByteArray& bytes, QString* error) {
    if (!TextFile::writeBytes(path, bytes, error))
        return false;
    сделатьЛичным(path);
    return true;
}

QString имяВСторону(const QString& path, const QString& kind) {
    // The path must end in a four-character extension. With exch.log the name is exch, kind, the
    // time and .log; if that is taken, " (2)" goes before .log, then " (3)".
    const QString base = path.chopped(4) + kind +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    QString name = base + QStringLiteral(".log");
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + QStringLiteral(" (%1).log").arg(n);
    return name;
}

std::optional<QByteArray> вскрытьЖурнал(const QByteArray& bytes, const QByteArray& key) {
    return key.size() == 32 ? Криптография::вскрыть(bytes, key) : std::nullopt;
}

std::optional<QByteArray> прочитатьФайл(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? std::optional<QByteArray>(file.readAll()) : std::nullopt;
}

bool этоЖурнал(const QByteArray& text) {
    pugi::xml_document doc;
    return !QByteArrayView(text).trimmed().isEmpty() && doc.load_buffer(text.constData(), size_t(text.size()), pugi::parse_default,
                                                         pugi::encoding_utf8) &&
           QString::fromUtf8(doc.document_element().name()) == u"root";
}

}  // namespace файлыЖурнала
