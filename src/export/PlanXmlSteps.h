#pragma once

#include <QString>

#include <optional>
#include <utility>

#include "app/SymbolTables.h"

#include "model/DescriptionTables.h"
#include "plan/TextGrid.h"

// Small helpers the writer of the plan's document shares between its files.
namespace planxml {

// A value the document leaves out: nothing, or the plan's "-" for none.
inline bool isEmptyValue(const QString& value) {
    const QString t = value.trimmed();
    return t.isEmpty() || t == u"-";
}

// A value written by an editor of structured values (a document, an address): XML text.
// A text that begins with a special-symbol tag ("<delta>Р = ...", a formula of F9) is text, not XML.
inline bool looksLikeXml(const QString& value) {
    const QString text = value.trimmed();
    if (!text.startsWith(u'<'))
        return false;
    for (const QString& tag : ТегиСимволов)
        if (QStringView(text).mid(1).startsWith(tag + u'>', Qt::CaseInsensitive))
            return false;
    return true;
}

inline bool isTableKind(const QString& kind) { return kind == u"Таблица" || kind == u"ТаблицаН"; }

inline QString parentOf(const QString& path) { return path.left(path.lastIndexOf(u'/')); }
inline QString lastStep(const QString& path) { return path.mid(path.lastIndexOf(u'/') + 1); }

// The column records of a table field: its first record and how many follow it.
inline std::pair<int, int> columnsOf(int d) {
    const std::optional<int> first = НомерНачальныйТаблицы(ЗаклИмя(d));
    if (!first)
        return {-1, 0};
    int count = 0;
    while (*first + count < ЧислоГраф() && ГрафТаблица(*first + count).compare(ЗаклИмя(d), Qt::CaseInsensitive) == 0)
        ++count;
    return {*first, count};
}

// A table row with a value in one of its columns 1 .. count.
inline bool rowHasValue(const TextGrid& grid, int row, int count) {
    for (int g = 1; g <= count && g < grid.cols(); ++g)
        if (!isEmptyValue(grid.text(row, g)))
            return true;
    return false;
}

// The description gives the paths of the parts' values: a parts table whose columns carry
// them (with a description without, the parts tables' rows are written as plain tables).
bool descriptionGivesPartPaths();

}  // namespace planxml
