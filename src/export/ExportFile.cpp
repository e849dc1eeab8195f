/*
 * Gives a document its file name and folder, turns its UTF-8 bytes into the encoding asked for and
 * puts them on disk. The four functions share no state. The two that can fail say so by an empty
 * array or false, and fill `error` only when the pointer is not null.
 */
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>

#include "export/ExportFile.h"

#include "app/SymbolTables.h"
#include "model/XmlOutput.h"
#include "platform/FailureText.h"
#include "platform/Paths.h"

namespace {

QString safePart(const QString& text) {
    QString part = text.trimmed();
    for (const QChar c : Paths::forbiddenCharacters())
        part.remove(c);
    part.remove(QChar(0));
    // Trimmed again because a dropped character can bare a blank: with "?" forbidden, "? A" has
    // become " A".
    return part.trimmed();
}

}  // namespace

QString xmlFileName(const ПараметрыXML& parameters, const QString& guid, const QDate& today) {
    QStringList parts;
    const QString prefix = safePart(parameters.XMLПрефиксИмени);
    parts << (prefix.isEmpty() ? QStringLiteral("GKUZU") : prefix);
    for (const QString& code : {parameters.XMLКодПолучателя, parameters.XMLКодОтправителя})
        if (!safePart(code).isEmpty())
            parts << safePart(code);
    if (parameters.XMLДатаВИмени) {
        // An empty date or one that does not exist, such as 31.02.2024, parses as invalid and
        // gives way to `today`.
        QDate date = QDate::fromString(parameters.XMLДатаФормирования.trimmed(), QStringLiteral("dd.MM.yyyy"));
        if (!date.isValid())
            date = today;
        parts << date.toString(QStringLiteral("yyyyMMdd"));
    }
    if (parameters.XMLУникальноеИмя && !guid.isEmpty())
        parts << guid;
    // With no prefix, receiver code 12, a blank sender code, the date 05.03.2024 and no GUID:
    // GKUZU_12_20240305.xml.
    return parts.join(u'_') + QStringLiteral(".xml");
}

QString xmlFolder(const QString& folderSetting) {
    const QString folder = folderSetting.trimmed();
    // The Windows test has to come before the relative one: on other systems QFileInfo takes
    // "C:\Docs" for relative, and it would land below the data root.
    if (folder.isEmpty() || Paths::isWindowsPath(folder))
        return Paths::inDataRoot(ИменаПапок::Экспорт);
    // A relative folder is one under the program folder.
    if (QFileInfo(folder).isRelative())
        return QDir::cleanPath(Paths::inDataRoot(folder));
    return QDir::cleanPath(folder);
}

QByteArray encodedDocument(const QByteArray& utf8, const QString& encodingSetting, QString* error) {
    const QString name = encodingSetting.trimmed();
    if (name.isEmpty() || name.compare(QStringLiteral("UTF-8"), Qt::CaseInsensitive) == 0 ||
        name.compare(QStringLiteral("UTF8"), Qt::CaseInsensitive) == 0)
        return utf8;
    QStringEncoder encoder(name.toLatin1().constData());
    if (!encoder.isValid()) {
        if (error)
            *error = QStringLiteral("кодировка «%1» неизвестна программе").arg(name);
        return {};
    }
    QString text = QString::fromUtf8(utf8);
    // The declaration names the encoding the bytes are in.
    const qsizetype end = text.indexOf(QStringLiteral("?>"));
    const qsizetype at = text.indexOf(QStringLiteral("encoding=\"UTF-8\""));
    // Only a match ahead of the first "?>" counts, so the same words in the body stay. 16 is the
    // length of encoding="UTF-8".
    if (at >= 0 && end >= 0 && at < end)
        text.replace(at, 16, QStringLiteral("encoding=\"%1\"").arg(name));
    // A special symbol the encoding has no place for goes as its character reference.
    for (size_t i = 0; i < СсылкиXMLСимволов.size(); ++i) {
        const QChar symbol = СимволДокумента(i);
        if (!text.contains(symbol))
            continue;
        // A fresh encoder for each symbol, since an encoder keeps its error state and one failure
        // would count against the next symbols. This runs before the full encoding, which would
        // otherwise fail on them.
        QStringEncoder probe(name.toLatin1().constData());
        const QByteArray encoded = probe.encode(QString(symbol));
        if (probe.hasError() || encoded.isEmpty())
            text.replace(symbol, СсылкиXMLСимволов[i]);
    }
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError()) {
        if (error)
            *error = QStringLiteral("в документе есть символы, которых нет в кодировке «%1»").arg(name);
        return {};
    }
    return bytes;
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        if (error)
            *error = QStringLiteral("Не удалось создать папку %1").arg(QFileInfo(path).absolutePath());
        return false;
    }
    QSaveFile file(path);
    // The tests stop at the first failure: after a failed open or a short write, commit is not
    // reached, the temporary file is discarded and a file already at `path` keeps its content.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error) {
            const QString folder = ОтказПапки(path);
            *error = СПодробностями(QStringLiteral("Не удалось записать файл \"%1\"").arg(QDir::toNativeSeparators(path)) +
                                        (folder.isEmpty() ? QString() : QStringLiteral(": ") + folder) +
                                        QStringLiteral(". Папку задает поле «Путь для сохранения электронных документов "
                                                       "(XML)» закладки «Содержание»"),
                                    file.errorString());
        }
        return false;
    }
    return true;
}
