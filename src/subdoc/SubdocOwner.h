#pragma once

#include <QString>

class PlanDescriptions;

// The owner of a sub-document: the window whose field or grid row keeps the sub-document's
// text. It is the main window (over the plan) or the parent sub-document editor. The opener
// hands the owner to the editor explicitly; the editor reads from it the keys and captions
// of the owner's field or of its table's nested-document columns (the print-value records),
// and reads and writes the owner's values.
//
// Element numbers are the owner's own: (instance − 1) × 1000 + description index. Grid rows
// count from 1 (row 0 holds the captions), grid columns from 1 in column-record order.
class SubdocOwner {
public:
    virtual ~SubdocOwner() = default;

    // True for the main window, false for a parent sub-document editor.
    virtual bool главноеОкно() const = 0;
    // The window caption, blanks normalised.
    virtual QString заголовок() const = 0;
    // The records that describe the owner's fields and columns: ЗаклИмя, ЗаклНадпись,
    // ГрафТаблица, ГрафИмя, ГрафНадпись, ГрафРедактор and the table lookups.
    virtual PlanDescriptions& описание() = 0;

    // Whether the owner has a field of element n that takes a text.
    virtual bool естьПоле(int элемент) const = 0;
    // The text of the owner's field of element n; "" when there is none.
    virtual QString значение(int элемент) const = 0;
    // Writes the text into the field; false when the owner has no such field.
    virtual bool установитьЗначение(int элемент, const QString& текст) = 0;
    // The number of columns of the grid of element n (without the row-number column); 0
    // when there is no grid.
    virtual int числоГраф(int элемент) const = 0;
    virtual int числоСтрок(int элемент) const = 0;
    virtual QString ячейка(int элемент, int строка, int графа) const = 0;
    // False when the grid, the row or the column is not there.
    virtual bool установитьЯчейку(int элемент, int строка, int графа, const QString& текст) = 0;
};
