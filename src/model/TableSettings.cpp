/*
 * Reads the quoted lines of a settings file and applies them to the current field and column
 * tables. Field sizes and column widths are taken in separate passes, each skipping the other's
 * lines. Both write to the set current at the time of the call, so the generation's set must be in
 * place first.
 */
#include <QDir>
#include <QFileInfo>

#include "model/TableSettings.h"

#include "app/NumberText.h"
#include "model/DescriptionTables.h"
#include "model/QuotedLine.h"
#include "model/XmlVersion.h"
#include "platform/TextFile.h"


QString ИмяФайлаНастроекТаблиц(int версияXML) {
    if (версияXML == 2 || версияXML == 3)
        return QStringLiteral("ini.txt");
    // 6 and 8 share the file of 5, while 7 gives "ini_07.txt", although its field sizes come from
    // "ini_05.txt".
    const int suffix = версияXML == 6 || версияXML == 8 ? 5 : версияXML;
    return QStringLiteral("ini_0%1.txt").arg(suffix);
}

QString ИмяФайлаРазмеровПолей(int версияXML) {
    if (версияXML == 4)
        return QStringLiteral("ini_04.txt");
    if (версияXML >= 5)
        return QStringLiteral("ini_05.txt");
    return QStringLiteral("ini.txt");
}

QStringList ПрочитатьСтрокиНастроек(const QString& путь) {
    if (путь.isEmpty() || !QFileInfo::exists(путь))
        return {};
    // A failed read gives an empty list too, just like a missing file.
    return TextFile::readLines(путь).value_or(QStringList());
}

void ПрименитьРазмерыПолей(const QString& путь) {
    for (const QString& line : ПрочитатьСтрокиНастроек(путь)) {
        const QStringList items = РазобратьСтрокиВКавычках(line);
        if (items.size() < 3 || items.at(0) != QStringLiteral("Размер"))
            continue;
        const int d = НомерЗакладки(items.at(1));
        if (d < 0)
            continue;
        // Half to even: "2.5" becomes 2 and "3.5" becomes 4.
        УстановитьЗаклРазмер(d, ТекстЧислаСТочкой(ОкруглитьКЧетному(ЧислоТекста(items.at(2)), 0)));
    }
}

void ЗагрузитьНастройкиТаблиц(const QString& папкаПрограммы) {
    if (папкаПрограммы.isEmpty())
        return;
    const QString path = QDir(папкаПрограммы).filePath(ИмяФайлаНастроекТаблиц(ВерсияXML()));
    for (const QString& line : ПрочитатьСтрокиНастроек(path)) {
        const QStringList items = РазобратьСтрокиВКавычках(line);
        if (items.size() != 4 || items.at(0) == QStringLiteral("Размер"))
            continue;
        const std::optional<int> first = НомерНачальныйТаблицы(items.at(1));
        if (!first)
            continue;
        // Walks the table's consecutive columns and stops at the first one of another table; the
        // table key ignores case, the column key does not.
        for (int c = *first; c < ЧислоГраф() && ГрафТаблица(c).compare(items.at(1), Qt::CaseInsensitive) == 0;
             ++c) {
            if (ГрафИмя(c) == items.at(2) && ГрафШирина(c) != QStringLiteral("-1"))
                УстановитьГрафШирина(c, items.at(3));
        }
    }
}
