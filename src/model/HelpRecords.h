#pragma once

#include <QString>
#include <QStringList>

// One set of help texts (ТаблицаПодсказок): one array per item, in the built-in order.
struct НаборПодсказок {
    static constexpr int ЭлементовВЗаписи = 4;

    QStringList ПодскРаздел;          // 0: section key (or the table key of a column text)
    QStringList ПодскИмя;             // 1: field or column key; empty for the section's own text
    QStringList ПодскТекст;           // 2: the text, line breaks CR LF
    QStringList ПодскНадписьТаблицы;  // 3: caption of the table of a column text

    int size() const { return int(ПодскИмя.size()); }
    bool operator==(const НаборПодсказок&) const = default;

    static НаборПодсказок изЭлементов(const QStringList& items) {
        НаборПодсказок s;
        const qsizetype records = items.size() / ЭлементовВЗаписи;
        for (qsizetype r = 0; r < records; ++r) {
            s.ПодскРаздел.append(items.at(r * 4));
            s.ПодскИмя.append(items.at(r * 4 + 1));
            s.ПодскТекст.append(items.at(r * 4 + 2));
            s.ПодскНадписьТаблицы.append(items.at(r * 4 + 3));
        }
        return s;
    }
};
