/*
 * Deals a flat list of items out into parallel arrays, one per item position, so that index d
 * means the same record in each.
 */
#include "model/FieldRecords.h"

ОписанияЗакладок ОписанияЗакладок::изЭлементов(const QStringList& items) {
    constexpr int w = ЭлементовВЗаписи;
    const qsizetype records = items.size() / w;
    ОписанияЗакладок s;
    // The order here is the item order of the text: 40 items make 2 records, and item 21 becomes
    // ЗаклИмя of record 1. The assertion checks the count, not the order.
    QStringList* arrays[] = {&s.ЗаклРаздел, &s.ЗаклИмя, &s.ЗаклНадпись, &s.ЗаклПодсказка, &s.ЗаклВид,
                             &s.ЗаклРазмер, &s.ЗаклВыделение, &s.ЗаклРежим, &s.ЗаклПутьXML,
                             &s.ЗаклПризнакXML, &s.ЗаклСПодобъектами, &s.ЗаклМаксДлина, &s.ЗаклСправочник,
                             &s.ЗаклПутьИмпортаСтарый, &s.ЗаклВидНомера, &s.ЗаклФормат,
                             &s.ЗаклПутьИмпортаНовый, &s.ЗаклРезерв, &s.ЗаклИменаИмпорта};
    static_assert(sizeof(arrays) / sizeof(arrays[0]) == w);
    for (QStringList* a : arrays)
        a->reserve(records);
    for (qsizetype r = 0; r < records; ++r)
        for (int j = 0; j < w; ++j)
            arrays[j]->append(items.at(r * w + j));
    s.ЗаклРазмерИсходный = s.ЗаклРазмер;
    s.ЗаклВысота = s.ЗаклРазмер;
    s.ЗаклПерваяГрафа = s.ЗаклРазмер;
    return s;
}
