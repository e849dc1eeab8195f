#pragma once

#include <QString>
#include <QStringList>

// One set of column description records (ОписаниеГрафы) of the grid tables: one array per
// item, element c of every array belonging to record c. The records of one table stand
// together in the order of the grid's columns: grid column g (g >= 1) of a table whose
// first record is f is described by record f + g - 1. Item 13 of a record is not kept;
// ГрафШиринаИсходная keeps the width as the description gives it.
struct ОписанияГраф {
    static constexpr int ЭлементовВЗаписи = 14;

    QStringList ГрафРаздел;            // 0: section key of the table
    QStringList ГрафТаблица;           // 1: key of the table field
    QStringList ГрафИмя;               // 2: column key
    QStringList ГрафНадпись;           // 3: header caption
    QStringList ГрафШирина;            // 4: width in per cent of the grid; "0" hidden, "-1" no grid column
    QStringList ГрафРедактор;          // 5: cell editor code: "", "1" .. "4", "10", "20"
    QStringList ГрафФормат;            // 6: number format: "", "00", "-1", "-2"
    QStringList ГрафМаксДлина;         // 7: maximum length of a typed value
    QStringList ГрафСправочник;        // 8: classifier, sub-document kind or key list
    QStringList ГрафВидНомера;         // 9: number kind
    QStringList ГрафПутьXML;           // 10: path below the table's row element
    QStringList ГрафОбязателенВXML;    // 11: "1": mandatory in the XML document
    QStringList ГрафФильтрДокументов;  // 12: document filter of the sub-document editor
    QStringList ГрафШиринаИсходная;    // item 4 as the description gives it

    int size() const { return int(ГрафИмя.size()); }
    bool operator==(const ОписанияГраф&) const = default;

    static ОписанияГраф изЭлементов(const QStringList& items);
};
