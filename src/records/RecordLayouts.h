#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Control codes of the record editor's rows (ПолеВид).
namespace ВидПоля {
inline constexpr int Текст = 0;
inline constexpr int Список = 1;
inline constexpr int Флажок = 2;
inline constexpr int Дата = 3;
inline constexpr int Многострочный = 4;
inline constexpr int ДатаВремя = 6;
inline constexpr int Комбо = 7;
inline constexpr int Счетчик = 8;
inline constexpr int Заголовок = 10;
inline constexpr int Адрес = 11;
}  // namespace ВидПоля

// One row of the record editor: item i of the record is the value of row i.
struct СтрокаЗаписи {
    QString подпись;          // ПолеПодпись; a leading "! " marks a required row
    int вид = 0;              // ПолеВид
    int ширина = 2;           // ПолеШирина, in field widths
    int длина = 0;            // ПолеДлина: the maximum length, or the list number of a list row
    bool толькоЧтение = false;  // ПолеТолькоЧтение
    bool обязательное = false;  // ПолеОбязательное
};

// The layout of one record kind: the rows, the keys the confirmation writes, the place of
// the record and the window caption.
struct РазметкаЗаписи {
    int вид = 0;                     // ВидСоставнойЗаписи, 0 to 7
    QList<СтрокаЗаписи> строки;
    // ПолеКлюч: one key per index; kinds 6 and 7 have more entries than rows (each extra
    // index adds an empty item to the written record).
    QStringList ключи;
    QStringList КлючЗаписи;          // the place of the record, by section code
    QStringList КлючТаблицыЧастей;   // kinds 2-4: the parts table, by section code "0"-"2"
    QString заголовок;               // the window caption
    int ВидЛицаВПользу = 0;          // kinds 2-7: 1, 2 or 3

    int числоСтрок() const { return static_cast<int>(строки.size()); }
};

// The record kinds and what each edits.
namespace ВидЗаписи {
inline constexpr int Инженер = 0;
inline constexpr int ИнженерЮрЛицо = 1;
inline constexpr int ЧастьФизЛицо = 2;
inline constexpr int ЧастьЮрЛицо = 3;
inline constexpr int ЧастьСубъект = 4;
inline constexpr int СведенияФизЛицо = 5;
inline constexpr int СведенияЮрЛицо = 6;
inline constexpr int СведенияСубъект = 7;
// Kinds 2-4 live in parts tables, 5-7 in field pairs, 0 and 1 on the title sheet.
inline bool ВТаблицеЧастей(int вид) { return вид >= 2 && вид <= 4; }
inline bool ВПолях(int вид) { return вид >= 5 && вид <= 7; }
inline bool Обременение(int вид) { return вид >= 2 && вид <= 7; }
// The beneficiary of kinds 2-7: 0 natural person, 1 legal entity, 2 public-law subject.
inline int Подвид(int вид) { return (вид - 2) % 3; }
}  // namespace ВидЗаписи

// The layout of a record kind (0 to 7) under a schema generation and a section code
// ("0" to "3"; any other code leaves the keys of kinds 2-7 empty). Kind 0 chooses its rows
// by the generation: 4, 8, 6, below 5 (2 and 3), any other (5). An unknown kind gives no rows.
РазметкаЗаписи РазметкаВида(int вид, int версияXML, const QString& кодРаздела);
