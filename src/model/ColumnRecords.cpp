/*
 * Splits the flat item list of a column description into parallel arrays, one per kept item,
 * dropping an incomplete last record.
 */
#include "model/ColumnRecords.h"

ОписанияГраф ОписанияГраф::изЭлементов(const QStringList& items) {
    constexpr int w = ЭлементовВЗаписи;
    const qsizetype records = items.size() / w;
    ОписанияГраф s;
    // The position in this list is the item number within a record, so item 4 of record 2
    // (items[32]) goes to ГрафШирина.
    QStringList* arrays[] = {&s.ГрафРаздел, &s.ГрафТаблица, &s.ГрафИмя, &s.ГрафНадпись, &s.ГрафШирина,
                             &s.ГрафРедактор, &s.ГрафФормат, &s.ГрафМаксДлина, &s.ГрафСправочник,
                             &s.ГрафВидНомера, &s.ГрафПутьXML, &s.ГрафОбязателенВXML,
                             &s.ГрафФильтрДокументов};
    for (QStringList* a : arrays)
        a->reserve(records);
    for (qsizetype r = 0; r < records; ++r)
        for (int j = 0; j < 13; ++j)
            arrays[j]->append(items.at(r * w + j));
    s.ГрафШиринаИсходная = s.ГрафШирина;
    return s;
}
