/*
 * Turns a grid position into editing decisions and writes the results back into the text grid. A
 * grid column is mapped to its description record, whose editor code picks the editor on entry and
 * later tells the style functions how to read and paint the cell. The key functions take the grid
 * as const and return a target position, so applying the move, or adding the row it asks for, is
 * left to the caller. Entering and leaving a cell both stop at once while ИдетЗагрузка is set, so
 * writes made under that flag do not start another round. Row 0 holds captions and column 0 row
 * numbers; data starts at 1.
 */
#include <algorithm>

#include "editor/GridCellEditing.h"

#include "app/Globals.h"
#include "app/LoadingScope.h"
#include "app/TextHelpers.h"
#include "drawing/DrawingTableList.h"
#include "editor/GridRows.h"
#include "plan/DrawingStyles.h"
#include "plan/ElementNumber.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/StyleCells.h"
#include "plan/TextGrid.h"

namespace ЯчейкиТаблицы {

namespace {

int number(const QString& item) { return static_cast<int>(ЧислоОписания(item)); }

// The first column record of the table of field record d, -1 when none.
int firstRecord(PlanDescriptions& descriptions, int d) {
    // Tables are found by the name in the field record, so the result is the position of the
    // table's first column among the records of all tables.
    const std::optional<int> first = descriptions.НомерНачальныйТаблицы(descriptions.ЗаклИмя(d));
    return first ? *first : -1;
}

Переход to(int row, int col) { return {true, false, row, col}; }

}  // namespace

void Cells(TextGrid& grid, int row, int col) {
    // The lower limit of 1 keeps the bounds in order for std::clamp, whose result is undefined
    // when the upper bound is below the lower. With 5 rows, row 9 becomes 4 and row 0 becomes 1.
    const int lastRow = std::max(grid.rows() - 1, 1);
    const int lastCol = std::max(grid.cols() - 1, 1);
    grid.row = grid.rowSel = std::clamp(row, 1, lastRow);
    grid.col = grid.colSel = std::clamp(col, 1, lastCol);
}

int РабочихСтолбцов(const TextGrid& grid) {
    // With 6 columns and a last one 10 wide the count is 5, so the last working column is 4. The C
    // > 1 test comes first so that the width is not asked for in a grid without data columns.
    const int C = grid.cols();
    return C > 1 && grid.colWidth(C - 1) < 20 ? C - 1 : C;
}

Редактор РедакторПоКоду(int code) {
    // Code 20 shares the plain text editor; callers that must tell it apart look at the code
    // itself, as ВойтиВЯчейку does for read-only cells.
    if (code <= 0 || code == 20)
        return Редактор::Текст;
    switch (code) {
    case 1: return Редактор::СимволТочки;
    case 2: return Редактор::ТипЛинии;
    case 3: return Редактор::Цвет;
    case 4: return Редактор::Точки;
    case 10: return Редактор::Список;
    default: return Редактор::Прочий;
    }
}

Вход ВойтиВЯчейку(TextGrid& grid, int n, PlanDescriptions& descriptions) {
    Вход entry;
    // Returning the untouched entry means no editor, because открыть starts out false.
    if (::ИдетЗагрузка || СтрокиТаблицы::ТаблицаБезРедактирования(descriptions, n) || grid.row <= 0)
        return entry;
    // A hidden column opens the one to its left (once).
    if (grid.col > 1 && grid.colWidth(grid.col) == 0)
        grid.col = grid.colSel = grid.col - 1;
    const int first = firstRecord(descriptions, ИндексОписания(n));
    // Grid columns count from 1 and records from the table's first one: with first = 40, column 3
    // is record 42. The column is read after the step off a hidden column, so the record belongs
    // to the cell that is now current.
    const int c = first < 0 ? -1 : first + grid.col - 1;
    if (c < 0 || c >= descriptions.columnCount())
        return entry;
    entry.открыть = true;
    entry.запись = c;
    entry.код = number(descriptions.ГрафРедактор(c));
    entry.редактор = РедакторПоКоду(entry.код);
    // A negative limit becomes 0, which СОграничением takes as no limit.
    entry.максДлина = std::max(number(descriptions.ГрафМаксДлина(c)), 0);
    // The two flags are worked out for the text editor alone; the other editors keep the defaults,
    // available and writable.
    if (entry.редактор == Редактор::Текст) {
        entry.доступен = РедакторГрафыДоступен(descriptions, c);
        entry.толькоЧтение = entry.код == 20 && !descriptions.ГрафСправочник(c).isEmpty();
    }
    return entry;
}

bool РедакторГрафыДоступен(const PlanDescriptions& descriptions, int c) {
    // This is a comparison of text, not of numbers: " 0 " disables typing, while an empty width or
    // "0.0" does not.
    return descriptions.ГрафШирина(c).trimmed() != QStringLiteral("0");
}

QString ПарнаяТаблицаТочек(const QString& lineTable) {
    if (lineTable.isEmpty())
        return {};
    // The point tables with a table of extra connections are the same in every generation.
    for (const ТаблицаЧертежа& table : СписокТаблицЧертежа(8))
        if (table.линии == lineTable)
            return table.точки;
    return {};
}

QStringList ЭлементыТочек(const TextGrid& points) {
    QStringList items;
    // A lone dash counts as a missing coordinate, just like blank text.
    const auto given = [](const QString& text) {
        const QString t = text.trimmed();
        return !t.isEmpty() && t != QStringLiteral("-");
    };
    // Starts below the captions. Parcel "12" with point "н1" gives "12 | н1"; with a blank parcel
    // the outer trim leaves "| н1". A row without a point name is listed by its number from column
    // 0.
    for (int r = 1; r < points.rows(); ++r) {
        if (!given(points.text(r, 3)) || !given(points.text(r, 4)))
            continue;
        const QString point = points.text(r, 2).trimmed();
        if (!point.isEmpty())
            items << (points.text(r, 1).trimmed() + QStringLiteral(" | ") + point).trimmed();
        else
            items << QStringLiteral("Строка ") + points.text(r, 0).trimmed();
    }
    return items;
}

int ЭлементТочки(const QStringList& items, const QString& cellText) {
    // Just the cell side is trimmed; items are compared as they stand apart from case. Of equal
    // items the first one wins.
    const QString wanted = cellText.trimmed().toUpper();
    if (wanted.isEmpty())
        return -1;
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i].toUpper() == wanted)
            return static_cast<int>(i);
    return -1;
}

ВыборСтиля ЗагрузитьСтиль(int code, const QStringList& items, const QString& cellText) {
    // QStringList::value returns an empty string for an empty list, so the fallback choice is
    // valid even without items.
    ВыборСтиля choice{0, items.value(0)};
    // The list is tried before any number is parsed, so a value that is itself an item selects
    // that item and not the free-value entry at the end.
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i].toUpper() == cellText.toUpper())
            return {static_cast<int>(i), items[i]};
    const int last = static_cast<int>(items.size()) - 1;
    if (last < 0)
        return choice;
    const QString trimmed = cellText.trimmed();
    if (code == 3) {
        bool ok = false;
        // A failed conversion yields 0 and fails the test, and so does a real 0; both end at the
        // first item.
        if (trimmed.toDouble(&ok) > 0 && ok)
            return {last, cellText};
    } else if (code == 2) {
        bool ok = false;
        // The comma is replaced in a copy used for the test alone: "0,5" is read as 0.5, yet the
        // choice keeps "0,5" as the cell had it.
        if (QString(trimmed).replace(u',', u'.').toDouble(&ok) > 0 && ok)
            return {last, cellText};
    } else if (code == 1) {
        double radius = 0;
        const QString name = СимволИлиРадиус(cellText, radius);
        if (radius > 0) {
            QString number = QString::number(radius, 'g', 15);
            // The text is rebuilt from the parsed parts, so a radius read as 1.50 is shown as 1.5.
            // The trim drops the leading blank when there is no symbol name.
            return {last, (name + u' ' + number).trimmed()};
        }
    }
    return choice;
}

void ЗаписатьСтиль(TextGrid& grid, int row, int col, int code, const QString& text) {
    grid.setText(row, col, text);
    // The old picture is removed before painting, so it cannot outlive the text it belonged to if
    // the painting step sets none.
    grid.setPicture(row, col, -1);
    ПокраситьЯчейкуПоРедактору(grid, row, col, code);
}

void ЗаписатьТочку(TextGrid& grid, int row, int col, const QStringList& items, int chosen, const QString& typed) {
    if (chosen >= 0 && chosen < items.size()) {
        grid.setText(row, col, items[chosen]);
        return;
    }
    // The typed text must match exactly here, including case, unlike in ЭлементТочки. Text that
    // equals no item is dropped and the cell is emptied.
    const qsizetype equal = typed.isEmpty() ? -1 : items.indexOf(typed);
    grid.setText(row, col, equal >= 0 ? items[equal] : QString());
}

void ОчиститьЯчейку(TextGrid& grid, int row, int col) {
    if (!grid.contains(row, col) || row < 1 || col < 1)
        return;
    const QString caption = grid.text(0, col).toLower();
    // Captions are lowered first, so the match ignores case. Text in hidden and file columns stays
    // exactly as entered.
    if (grid.colWidth(col) != 0 && !caption.contains(QStringLiteral("имя файла")) &&
        !caption.contains(QStringLiteral("путь к файлу"))) {
        const QString cleaned = ОчиститьТекстЯчейки(QString(grid.text(row, col)), false);
        if (cleaned != grid.text(row, col))
            grid.setText(row, col, cleaned);
    }
    // This check covers the hidden and file columns too, since it stands outside the condition
    // above.
    if (grid.text(row, col).trimmed().isEmpty())
        grid.setPicture(row, col, -1);
}

void ПокинутьЯчейку(PlanDocument& plan, PlanDescriptions& descriptions, int n) {
    TextGrid* grid = plan.grid(n);
    if (!grid || ::ИдетЗагрузка || СтрокиТаблицы::ТаблицаБезРедактирования(descriptions, n) || grid->row <= 0)
        return;
    ОчиститьЯчейку(*grid, grid->row, grid->col);
    // Raised after the current cell is tidied and held to the end of the function, so the
    // normalising step sees the cleaned text and its own writes run as loading.
    const ИдетЗагрузкаНаВремя loading;
    НормализоватьЧислаТаблицы(plan, descriptions, n);
}

QString СОграничением(const QString& text, int maxLength) {
    return maxLength > 0 && text.size() > maxLength ? text.left(maxLength) : text;
}

Переход КлавишаРедактора(const TextGrid& grid, Клавиша key, bool textEditor, bool caretAtEnd, bool caretAtStart) {
    const int N = РабочихСтолбцов(grid);
    const int lastRow = grid.rows() - 1;
    const int r = grid.row, c = grid.col;
    const auto forward = [&](bool append) -> Переход {
        // With 4 rows the last is row 3, and appending returns row 4, which does not exist until
        // the caller adds it. Without append the empty move leaves the key to the editor.
        if (c >= N - 1 && r >= lastRow)
            return append ? Переход{true, true, lastRow + 1, 1} : Переход{};
        if (c >= N - 1)
            return to(r + 1, 1);
        return to(r, c + 1);
    };
    switch (key) {
    case Клавиша::Enter:
        return forward(true);
    case Клавиша::Right:
        if (!textEditor || !caretAtEnd)
            return {};
        return forward(false);
    case Клавиша::Left:
        if (!textEditor || !caretAtStart || (c <= 1 && r <= 1))
            return {};
        // Going left from column 1 lands in the last working column of the row above, passing over
        // a narrow auxiliary column: with 5 working columns that is column 4.
        return c <= 1 ? to(r - 1, N - 1) : to(r, c - 1);
    case Клавиша::Up:
        return r > 1 ? to(r - 1, c) : Переход{};
    case Клавиша::Down:
        return r < lastRow ? to(r + 1, c) : Переход{};
    case Клавиша::Tab:
        return {};
    }
    return {};
}

Переход СледующаяЯчейка(const TextGrid& grid) {
    const int C = grid.cols();
    // Counts all columns, so a narrow last column that КлавишаРедактора skips is a stop here.
    if (grid.col < C - 1)
        return to(grid.row, grid.col + 1);
    return to(std::min(grid.row + 1, grid.rows() - 1), 1);
}

Переход EnterВТаблице(const TextGrid& grid) {
    const int C = grid.cols();
    const int R = grid.rows();
    // R is the row count and therefore also the index of the row to be added.
    if (grid.col == C - 1 && grid.row == R - 1)
        return {true, true, R, 1};
    if (grid.col == C - 1)
        return to(grid.row + 1, 1);
    return to(grid.row, grid.col + 1);
}

QSet<int> СтолбцыДокумента(PlanDescriptions& descriptions, const QString& tableKey) {
    QSet<int> records;
    const std::optional<int> first = descriptions.НомерНачальныйТаблицы(tableKey);
    if (!first)
        return records;
    QStringList keys;
    // A table's records lie next to each other, so the walk ends at the first record of another
    // table. This pass collects the names needed before the second pass can compare classifiers.
    for (int c = *first; c < descriptions.columnCount() && descriptions.ГрафТаблица(c) == tableKey; ++c)
        if (number(descriptions.ГрафРедактор(c)) == 20)
            keys << descriptions.ГрафИмя(c);
    const QString L = keys.join(u' ');
    // Without this exit every column with an empty classifier would equal the empty key and be
    // taken for a document column.
    if (L.isEmpty())
        return records;
    for (int c = *first; c < descriptions.columnCount() && descriptions.ГрафТаблица(c) == tableKey; ++c)
        if (number(descriptions.ГрафРедактор(c)) == 20 || descriptions.ГрафСправочник(c) == L)
            records.insert(c);
    return records;
}

void ОчиститьСтолбцыДокумента(TextGrid& grid, int row, int firstRecord, const QSet<int>& records) {
    for (int c : records) {
        // The reverse of the mapping on entry: with first record 40, record 42 is column 3.
        // Records that fall outside the grid are skipped.
        const int col = c - firstRecord + 1;
        if (col >= 1 && col < grid.cols())
            grid.setText(row, col, QString());
    }
}

КлавишаДокумента ДействиеКлавишиДокумента(int qtKey, Qt::KeyboardModifiers modifiers) {
    // Tested before the modifiers, so Ctrl+Delete clears as well.
    if (qtKey == Qt::Key_Delete || qtKey == Qt::Key_Backspace)
        return КлавишаДокумента::Очистить;
    // The mask must equal Control alone: Ctrl+C does nothing here, while Ctrl+Alt combinations,
    // which some layouts use to type characters, pass on.
    if (qtKey == Qt::Key_Escape || qtKey == Qt::Key_CapsLock || (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) ||
        (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) == Qt::ControlModifier)
        return КлавишаДокумента::Нет;
    // Keys that only move or modify (arrows, Shift alone and the like) open nothing either.
    if (qtKey == Qt::Key_Shift || qtKey == Qt::Key_Control || qtKey == Qt::Key_Alt || qtKey == Qt::Key_Meta ||
        qtKey == Qt::Key_Tab || qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter ||
        (qtKey >= Qt::Key_Left && qtKey <= Qt::Key_Down))
        return КлавишаДокумента::Нет;
    return КлавишаДокумента::Редактировать;
}

ПравилоСписка ПравилоВыбора(int record, const QString& text, const QString& classifier, int geoBasisFirst,
                            int systemsFirst, const std::function<QString(const QString&, const QString&)>& codeOf) {
    // The order of the tests sets the priority, and codeOf is called only once the classifier name
    // has matched.
    if (classifier == QStringLiteral("dVibrat") && codeOf(text, classifier) == QStringLiteral("1"))
        return ПравилоСписка::Файлы;
    if (classifier == QStringLiteral("dFXMLVibrat") && !codeOf(text, classifier).isEmpty())
        return ПравилоСписка::ФайлИлиПапка;
    // The record >= 0 test matters when a table is absent: a missing record of -1 would otherwise
    // equal a missing first record of -1.
    if (record >= 0 && (record == geoBasisFirst || record == systemsFirst))
        return ПравилоСписка::ЦелаяСтрока;
    if (text == QStringLiteral("Найти...") && !classifier.isEmpty())
        return ПравилоСписка::Поиск;
    return ПравилоСписка::Выбор;
}

bool ЗаполнитьСтроку(TextGrid& grid, int row, const QString& item, bool keepLast) {
    const QString chosen = item.trimmed();
    if (!chosen.contains(u'|'))
        return false;
    const QStringList parts = chosen.split(u'|');
    // With 6 columns the pieces go into columns 1 to 5, or 1 to 4 with keepLast. Surplus pieces
    // are dropped, and an empty piece, as in "a||c", empties its column.
    const int last = grid.cols() - (keepLast ? 2 : 1);
    for (int h = 1; h <= last && h <= parts.size(); ++h)
        grid.setText(row, h, parts[h - 1].trimmed());
    return true;
}

}  // namespace ЯчейкиТаблицы
