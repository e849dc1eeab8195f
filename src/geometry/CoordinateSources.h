#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// One point table, or one coordinate set of a table with existing and refined coordinates, that
// coordinates can be copied from or into.
struct ИсточникКоординат {
    // The element key of the table; for a coordinate set the key followed by "С" (existing) or
    // "У" (refined).
    QString КлючИсточника;
    // The section that holds the table.
    QString Раздел;
    // The field of the same section instance naming the plot or part the table lists; "" for none.
    QString ПолеОбозначенияУчастка;
    int ГрафаОбозначения = 1;
    int ГрафаX = 2;
    int ГрафаY = 3;
    // A drawing table: 1 plot designation, 2 point designation, 3 X, 4 Y, 5 point symbol, 6 point
    // colour, 7 line type, 8 line colour, 9 italic, 10 underline, 11 note.
    bool ЧертежнаяТаблица = false;
    // Counted among the tables of parts ("Текстовые разделы - части").
    bool ТаблицаЧастей = false;
    // The note column: 11 in the drawing tables, 0 elsewhere.
    int ГрафаПримечания = 0;
    // The other entries of the entry's group ("все таблицы раздела").
    QStringList ТаблицыРаздела;
    // 1: every point is new; 2: every point exists; 0: new when its designation starts with "н".
    int ВидТочек = 0;
    // One coordinate set of a table with two.
    bool ДваНабора = false;

    // The element key of the table (without the set letter).
    QString КлючТаблицы() const { return ДваНабора ? КлючИсточника.chopped(1) : КлючИсточника; }
};

// The entries of a schema generation, in their order: 20 for generation 4, 18 for 2, 3 and 5,
// 24 for 6 and 8.
const std::vector<ИсточникКоординат>& ИсточникиКоординат(int версияXML);

// The first entry with the key; nullptr when there is none.
const ИсточникКоординат* НайтиИсточник(const std::vector<ИсточникКоординат>& list, const QString& key);

// A point table with an existing and a refined coordinate pair in the given generation.
bool ТаблицаСУточнением(const QString& table, int версияXML);

// A designation of a new point: its first character, lower-cased, is "н".
bool ЭтоНоваяТочка(const QString& designation);
