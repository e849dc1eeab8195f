#include <QSet>

#include "exchange/PackagePaths.h"

#include "xml/XmlDocument.h"

std::optional<QStringList> ПутиВложенийДокумента(const QString& xml) {
    XmlDocument document;
    if (!document.loadFile(xml))
        return std::nullopt;
    QStringList paths;
    QSet<QString> seen;
    for (const pugi::xpath_node& node : document.dom().select_nodes(
             "//*[local-name() = 'AppliedFile' or local-name() = 'AppliedFilePDF']/@Name")) {
        const QString path = QString::fromUtf8(node.attribute().value()).trimmed();
        if (!path.isEmpty() && path != u"-" && !seen.contains(path)) {
            seen.insert(path);
            paths << path;
        }
    }
    return paths;
}

QString ВложениеНеНазвано(const QString& file, const QString& entry, const QString& таблица, const QString& документ) {
    return QStringLiteral("Файл \"%1\" попадает в архив как \"%2\", но электронный документ его не называет: уберите "
                          "его строку из таблицы %3 или, если он нужен, укажите его в плане и выгрузите %4 в XML заново.")
        .arg(file, entry, таблица, документ);
}

QString ПутьНеВАрхиве(const QString& path, const QString& папка, const QString& документ) {
    return QStringLiteral("В документе указан файл \"%1\", которого нет в архиве. Приложенные файлы кладутся %2 "
                          "(поле «Имя вложенной папки в ZIP-архиве»): выгрузите %3 в XML заново, подпишите и снова "
                          "создайте архив.")
        .arg(path, папка.isEmpty() ? QStringLiteral("рядом с документом") : QStringLiteral("в папку «%1»").arg(папка),
             документ);
}

QStringList НесовпаденияПутей(const ПроверкаПутей& п) {
    QStringList lines;
    const QSet<QString> entries(п.записи.cbegin(), п.записи.cend());
    for (const QString& path : п.названные)
        if (!entries.contains(path))
            lines << ПутьНеВАрхиве(path, п.папка, п.документ);
    const QSet<QString> named(п.названные.cbegin(), п.названные.cend());
    for (const auto& [file, entry] : п.вложения)
        if (!named.contains(entry))
            lines << ВложениеНеНазвано(file, entry, п.таблица, п.документ);
    return lines;
}
