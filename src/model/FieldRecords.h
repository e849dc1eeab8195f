#pragma once

#include <QString>
#include <QStringList>

// One set of field description records (ОписаниеЗакладки): one array per item, element d
// of every array belonging to record d, whose position is its description index. The
// nineteen items of a record are held in 22 arrays: item 5, the size, is kept four times
// (the current size, the default size, the row height the layout recomputes, and the
// first column record of a table field).
struct ОписанияЗакладок {
    static constexpr int ЭлементовВЗаписи = 19;

    QStringList ЗаклРаздел;             // 0: key of the section the row belongs to
    QStringList ЗаклИмя;                // 1: field key, empty on rows without a value
    QStringList ЗаклНадпись;            // 2: caption, with the marks "!" and "*"
    QStringList ЗаклПодсказка;          // 3: second caption line
    QStringList ЗаклВид;                // 4: field kind (Текст, Комбо, Таблица ...)
    QStringList ЗаклРазмер;             // 5: current size (lines or visible rows)
    QStringList ЗаклРазмерИсходный;     // 5: default size
    QStringList ЗаклВысота;             // 5: row height, recomputed by the layout
    QStringList ЗаклПерваяГрафа;        // 5: first column record of a table field
    QStringList ЗаклВыделение;          // 6: "1": highlight background
    QStringList ЗаклРежим;              // 7: edit mode
    QStringList ЗаклПутьXML;            // 8: path in the plan's XML document
    QStringList ЗаклПризнакXML;         // 9
    QStringList ЗаклСПодобъектами;      // 10: "1": table rows hold sub-documents
    QStringList ЗаклМаксДлина;          // 11: maximum length of the value
    QStringList ЗаклСправочник;         // 12: classifier, linked field or editor kind
    QStringList ЗаклПутьИмпортаСтарый;  // 13: path in extracts of the older layout
    QStringList ЗаклВидНомера;          // 14: number kind
    QStringList ЗаклФормат;             // 15
    QStringList ЗаклПутьИмпортаНовый;   // 16: path in extracts of the second generation
    QStringList ЗаклРезерв;             // 17: document filter or classifier code prefix
    QStringList ЗаклИменаИмпорта;       // 18: names in the 2015-generation extracts

    int size() const { return int(ЗаклИмя.size()); }
    bool operator==(const ОписанияЗакладок&) const = default;

    // Records from the items of a description text (19 per record); a trailing
    // incomplete record is left out.
    static ОписанияЗакладок изЭлементов(const QStringList& items);
};
