/*
 * Collects the attachment paths a package's XML document names and compares them with the entries
 * of the archive, giving lines of advice for the user. The two readers differ only in their
 * source, a file or bytes, and share one extraction step. Their list goes into ПроверкаПутей,
 * which the caller completes, and НесовпаденияПутей compares both ways, using the message
 * functions for an archive still being made.
 */
#include <QSet>

#include "exchange/PackagePaths.h"

#include "xml/XmlDocument.h"

namespace {

// An empty list is a valid answer, a document that names no attachments; the callers return
// nullopt only for one that does not load.
std::optional<QStringList> путиВложений(XmlDocument& document) {
    QStringList paths;
    QSet<QString> seen;
    // Matching by local-name() finds the elements under any namespace prefix. The query selects
    // attributes, so the value comes from node.attribute().
    for (const pugi::xpath_node& node : document.dom().select_nodes(
             "//*[local-name() = 'AppliedFile' or local-name() = 'AppliedFilePDF']/@Name")) {
        // The name as the registry reads it: a blank before or after it is part of the name (and
        // no entry the builder writes has one), so it is never trimmed away here.
        const QString path = QString::fromUtf8(node.attribute().value());
        // The trimmed copy only decides whether there is a name at all. Duplicates are compared as
        // written, so "a.pdf" and " a.pdf" both stay.
        const QString bare = path.trimmed();
        if (!bare.isEmpty() && bare != u"-" && !seen.contains(path)) {
            seen.insert(path);
            paths << path;
        }
    }
    return paths;
}

}  // namespace

std::optional<QStringList> ПутиВложенийДокумента(const QString& xml) {
    XmlDocument document;
    if (!document.loadFile(xml))
        return std::nullopt;
    return путиВложений(document);
}

std::optional<QStringList> ПутиВложенийТекста(QByteArrayView bytes, QString* почему) {
    XmlDocument document;
    if (!document.loadBytes(bytes)) {
        // Filled only on failure; on success the caller's string is left as it was.
        if (почему)
            *почему = document.error().message();
        return std::nullopt;
    }
    return путиВложений(document);
}

QString ПолеПапкиВложений(bool схема) {
    return схема ? QStringLiteral("поле «Имя вложенной папки в ZIP-архиве схемы на КПТ» закладки «Содержание»")
                 : QStringLiteral("поле «Имя вложенной папки в ZIP-архиве» закладки «XML»");
}

QString ВложениеНеНазвано(const QString& file, const QString& entry, const QString& таблица, const QString& документ) {
    // All values go into one arg call, so a file name that itself contains "%2" is not expanded
    // again.
    return QStringLiteral("Файл \"%1\" попадает в архив как \"%2\", но электронный документ его не называет: уберите "
                          "его строку из таблицы %3 или, если он нужен, укажите его в плане и выгрузите %4 в XML заново.")
        .arg(file, entry, таблица, документ);
}

QString ПутьНеВАрхиве(const QString& path, const QString& папка, const QString& поле, const QString& документ) {
    return QStringLiteral("В документе указан файл \"%1\", которого нет в архиве. Приложенные файлы кладутся %2 "
                          "(%3): выгрузите %4 в XML заново, подпишите и снова создайте архив.")
        .arg(path, папка.isEmpty() ? QStringLiteral("рядом с документом") : QStringLiteral("в папку «%1»").arg(папка),
             поле, документ);
}

QStringList НесовпаденияПутей(const ПроверкаПутей& п) {
    QStringList lines;
    // Comparison is exact, including case, folder and blanks. With named "a/1.pdf" and the
    // attachment stored as "1.pdf", the first loop reports "a/1.pdf" as missing and the second
    // reports "1.pdf" as not named.
    const QSet<QString> entries(п.записи.cbegin(), п.записи.cend());
    for (const QString& path : п.названные)
        if (!entries.contains(path))
            lines << (п.изАрхива ? QStringLiteral("В документе указан файл \"%1\", которого нет в архиве: выгрузите %2 в "
                                                  "XML заново, подпишите и снова создайте архив.")
                                       .arg(path, п.документ)
                                 : ПутьНеВАрхиве(path, п.папка, п.поле, п.документ));
    const QSet<QString> named(п.названные.cbegin(), п.названные.cend());
    // Goes over the attachments, not all entries, so an entry that is no attachment, such as the
    // document itself, brings no complaint.
    for (const auto& [file, entry] : п.вложения)
        if (!named.contains(entry))
            lines << (п.изАрхива ? QStringLiteral("В архиве есть файл \"%1\", которого электронный документ не называет: "
                                                  "выгрузите %2 в XML заново, подпишите и снова создайте архив.")
                                       .arg(entry, п.документ)
                                 : ВложениеНеНазвано(file, entry, п.таблица, п.документ));
    return lines;
}
