/*
 * Decides what the calculate command does on a point table: number the selected block of points,
 * or copy coordinates into the grid. РасчетТаблицыТочек looks up the designation column and tries
 * numbering first; copying runs only if numbering did not apply.
 */
#include <QHash>

#include <algorithm>

#include "calc/PointTableNumbering.h"

#include "geometry/CoordinateCopy.h"
#include "geometry/PointRenumbering.h"
#include "plan/TextGrid.h"

// The map is built once, on the first call. A result of 0 means that the key has no column to
// number.
int ГрафаОбозначенияТочек(const QString& key) {
    static const QHash<QString, int> columns{
        {"ОУТочкиЗемУч", 1},    {"ОУТочкиЧастиЗемУч", 1}, {"ИУГраницыЧастей", 1}, {"УУГраницыЧасти", 1},
        {"ОбразЧастиА", 1},     {"ИДГеоОснова", 1},       {"ГПТочки", 2},         {"РУТочки", 2},
        {"ЧУТочки", 2},         {"АбрисАТочки", 2},       {"АбрисБТочки", 2},     {"АбрисВТочки", 2},
        {"АбрисГТочки", 2},     {"СхемаМежЗнТочки", 2},   {"СхемаКПТТочки", 2},
    };
    return columns.value(key, 0);
}

bool НумероватьВыделенныйБлок(const QString& key, TextGrid& grid, std::initializer_list<int> columns,
                              const ТаблицыПлана& plan, const QString& section, Prompter& prompter) {
    const int column = grid.col;
    if (grid.row == grid.rowSel || std::find(columns.begin(), columns.end(), column) == columns.end())
        return false;
    // The selection may run upwards: current row 9 with the other end at 4 gives 4 to 9.
    const int first = std::min(grid.row, grid.rowSel);
    const int last = std::max(grid.row, grid.rowSel);
    for (int r = first; r <= last; ++r) {
        // One blank cell is enough, and the whole block is passed on, filled rows included.
        if (grid.isEmpty(r, column)) {
            ПеренумероватьТочки(key, grid, first, last, column, plan, section, prompter);
            return true;
        }
    }
    return false;
}

ИтогВетвиРасчета РасчетТаблицыТочек(const QString& key, TextGrid& grid, const ТаблицыПлана& plan,
                                     const QString& section, Prompter& prompter, ДиалогКопированияКоординат& dialog) {
    const int column = ГрафаОбозначенияТочек(key);
    // A block whose designations are all filled gives false here and goes on to the coordinate
    // copy.
    if (column > 0 && НумероватьВыделенныйБлок(key, grid, {column}, plan, section, prompter))
        return ИтогВетвиРасчета::Завершено;
    РасстоянияИПереносКоординат(grid, key, plan, dialog, prompter);
    return ИтогВетвиРасчета::ОбщийКонец;
}
