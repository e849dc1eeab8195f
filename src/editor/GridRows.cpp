/*
 * Carries out the row commands of a text grid: appending, inserting, deleting or clearing, and
 * shifting or searching a single column. Insertion and deletion follow the same path: refuse a
 * locked or null grid, put the selection in order, ask the user, then either change whole rows or
 * shift a block of cells, and finally renumber. Правила switches between variants of these steps,
 * and the hooks of deletion let the caller deal with its editors at fixed points. Block shifts
 * write each cell with the loading flag raised. Row 0 holds the captions, and deletion leaves at
 * least one data row below it.
 */
#include <QStringList>

#include <algorithm>
#include <optional>
#include <utility>

#include "editor/GridRows.h"

#include "app/Globals.h"
#include "app/LoadingScope.h"
#include "plan/ElementNumber.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/StyleCells.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"

namespace СтрокиТаблицы {

namespace {

Answer ask(const QString& text, MessageButtons buttons, MessageIcon icon = MessageIcon::Question) {
    return prompter().message(text, buttons, icon);
}

// Clears text and picture, and sets both colours to -1 unless the rules ask to keep them.
void emptyCell(TextGrid& grid, int r, int c, const Правила& правила) {
    grid.setText(r, c, QString());
    grid.setPicture(r, c, -1);
    if (правила.сохранятьЦвета)
        return;
    grid.setForeColor(r, c, -1);
    grid.setBackColor(r, c, -1);
}

// A column of a nested editor: its record has the cell editor 20.
bool вложенная(PlanDescriptions& descriptions, const PlanDescriptions::Columns& columns, int col) {
    // Column 1 belongs to record columns.first. The range test runs first, so callers may pass a
    // neighbouring column that has no record and get false.
    return col >= 1 && col <= columns.count && ЧислоОписания(descriptions.ГрафРедактор(columns.first + col - 1)) == 20;
}

bool editable(const TextGrid* grid, int n, PlanDescriptions& descriptions);

}  // namespace

int ТаблицаВРаботе(const QString& focusedName, int focusedGrid, int fgIndex) {
    // The grid prefix is matched without regard to case, whereas the editor names in
    // РедакторЯчейки must match exactly. A focused cell editor stands for the grid given by
    // fgIndex; any other name gives -1.
    if (focusedName.toUpper().startsWith(QStringLiteral("FG")))
        return focusedGrid;
    return РедакторЯчейки(focusedName) ? fgIndex : -1;
}

bool РедакторЯчейки(const QString& name) {
    return name == u"CmU2" || name == u"ICm1" || name == u"txtEdit" || name == u"CmT";
}

bool ТаблицаБезРедактирования(PlanDescriptions& descriptions, int n) {
    const int v = descriptions.ВерсияXML();
    // n is checked before it is turned into a description index, so a grid without an element
    // (negative n) is never locked by this rule.
    return (v == 2 || v == 3) && n >= 0 && descriptions.ЗаклИмя(ИндексОписания(n)) == QStringLiteral("СДПриложения");
}

namespace {
// A grid the row commands may change.
bool editable(const TextGrid* grid, int n, PlanDescriptions& descriptions) {
    return grid && !ТаблицаБезРедактирования(descriptions, n);
}
}  // namespace

Выделение ВыделениеТаблицы(const TextGrid& grid) {
    // A selection dragged upwards has its current row below its other end, for example 7 and 3.
    // After the swaps r1 = 3 and r2 = 7, which the loops and row counts of the callers depend on.
    Выделение s{grid.row, grid.rowSel, grid.col, grid.colSel};
    if (s.r1 > s.r2)
        std::swap(s.r1, s.r2);
    if (s.c1 > s.c2)
        std::swap(s.c1, s.c2);
    return s;
}

bool ПустаДляУдаления(const QString& text) {
    // The two words are removed wherever they occur, after upper-casing: "Черный" and " нет "
    // count as empty, while "нет 5" leaves "5" and counts as content.
    QString t = text.toUpper();
    t.remove(QStringLiteral("ЧЕРНЫЙ"));
    t.remove(QStringLiteral("НЕТ"));
    return t.trimmed().isEmpty();
}

std::pair<int, int> ГрафыСдвига(const TextGrid& grid, int n, PlanDescriptions& descriptions, int c1, int c2,
                                const Правила& правила) {
    if (!правила.графыВместе || n < 0)
        return {c1, c2};
    const PlanDescriptions::Columns columns = descriptions.columnsOf(ИндексОписания(n));
    if (columns.count <= 0)
        return {c1, c2};
    // A holder column cut off at the left edge brings its nested-editor column; a nested-editor
    // column at the right edge brings its holder.
    if (c1 > 1 && вложенная(descriptions, columns, c1 - 1))
        --c1;
    if (c2 + 1 < grid.cols() && вложенная(descriptions, columns, c2))
        ++c2;
    return {c1, c2};
}

void ДобавитьСтрокуВКонец(TextGrid& grid, int n, PlanDescriptions& descriptions) {
    // The old row count is the index of the new row: a grid of 5 rows gets row 5, which is then
    // made current at column 1.
    const int R = grid.rows();
    grid.setRows(R + 1);
    for (int c = 1; c < grid.cols(); ++c)
        grid.setPicture(R, c, -1);
    ПронумероватьСтроки(grid, n, R + 1, descriptions);
    ВыделитьДиапазон(grid, R, 1, R, 1);
}

bool ВставитьСтроки(TextGrid* grid, int n, PlanDescriptions& descriptions, const Правила& правила) {
    if (!editable(grid, n, descriptions))
        return false;
    const int R = grid->rows();
    const int C = grid->cols();
    const Выделение s = ВыделениеТаблицы(*grid);
    const int count = s.строк();
    std::optional<Answer> answer;
    // True when the selection is as wide as all data columns: with 6 columns, 1 to 5 gives 5 - 1 +
    // 2 = 6. Column 0 is not counted.
    const bool wholeWidth = s.c2 - s.c1 + 2 == C;
    // In a two-column grid one cell already spans the full width (1 - 1 + 2 = 2). With
    // одинВопросВставки set, this question is passed over there and the whole-row one below is
    // asked instead.
    if (s.однаЯчейка() && !(правила.одинВопросВставки && C <= 2))
        answer = ask(QStringLiteral("Вставить одну строку - нажмите \"Да\", вставить одну ячейку со сдвигом вниз "
                                    "содержимого столбца - нажмите \"Нет\", не выполнять вставку - нажмите \"Отмена\"?"),
                     MessageButtons::YesNoCancel);
    if (wholeWidth && !(правила.одинВопросВставки && answer))
        answer = ask(QStringLiteral("Вставить ") + (s.r1 == s.r2 ? QStringLiteral("строку") : QStringLiteral("строки")) +
                         QStringLiteral(" - нажмите \"Ok\", не выполнять вставку - нажмите \"Отмена\"?"),
                     MessageButtons::OkCancel);
    // Reached without an answer only by a block of several cells that is narrower than the grid.
    if (!answer)
        answer = ask(QStringLiteral("Вставить строки - нажмите \"Да\", вставить ячейки (блок) со сдвигом вниз "
                                    "содержимого столбцов - нажмите \"Нет\", не выполнять вставку - нажмите \"Отмена\"?"),
                     MessageButtons::YesNoCancel);
    // Nothing has been changed up to here, so cancelling leaves the grid as it was.
    if (*answer == Answer::Cancel)
        return false;
    // The rows and their new numbers reach the grid's views as one change.
    const bool redraw = grid->redraw();
    grid->setRedraw(false);
    // Ok comes from the whole-row question and Yes from the other two; both mean whole rows, which
    // leaves No for the shift of cells.
    if (*answer == Answer::Ok || *answer == Answer::Yes) {
        grid->insertRows(s.r1, count);
    } else {
        const auto [a, b] = ГрафыСдвига(*grid, n, descriptions, s.c1, s.c2, правила);
        grid->setRows(R + count);
        // Runs from the bottom up so that each source row is read before it is overwritten. With 6
        // rows and rows 2 to 3 selected, the grid grows to 8, row 7 takes row 5, and so on until
        // row 4 takes row 2; rows 2 and 3 are then emptied.
        for (int r = R + count - 1; r >= s.r2 + 1; --r)
            for (int c = a; c <= b; ++c) {
                const ИдетЗагрузкаНаВремя writing;  // one cell written
                grid->setText(r, c, grid->textView(r - count, c));
                // Only the text is copied, so the styles of the cell are worked out again from
                // what it now holds.
                ПреобразоватьСтилиТаблицы(*grid, r, c);
            }
        for (int r = s.r1; r <= s.r2; ++r)
            for (int c = a; c <= b; ++c) {
                const ИдетЗагрузкаНаВремя writing;  // one cell written
                grid->setText(r, c, QString());
                grid->setPicture(r, c, -1);
            }
    }
    // Done before redrawing is restored, because the numbers belong to the same visible change as
    // the new rows.
    ПронумероватьСтроки(*grid, n, 2, descriptions);
    grid->setRedraw(redraw);
    ВыделитьДиапазон(*grid, s.r1, s.c1, s.r2, s.c2);
    return true;
}

bool УдалитьСтроки(TextGrid* grid, int n, PlanDescriptions& descriptions, bool checkContents, const Хуки& hooks,
                   const Правила& правила) {
    if (!editable(grid, n, descriptions))
        return false;
    const int R = grid->rows(), C = grid->cols();
    const Выделение s = ВыделениеТаблицы(*grid);
    const int count = s.строк();
    if (checkContents) {
        // When contents are checked, a single cell never leads to deletion: it is either refused
        // here or, with очищатьОднуЯчейку, treated as filled below and offered for clearing.
        if (s.однаЯчейка() && !правила.очищатьОднуЯчейку)
            return false;
        bool holdsText = s.однаЯчейка();
        // Both loops stop at the first filled cell. Default style words do not count as content,
        // as ПустаДляУдаления decides.
        for (int c = s.c1; c <= s.c2 && !holdsText; ++c)
            for (int r = s.r1; r <= s.r2 && !holdsText; ++r)
                holdsText = !ПустаДляУдаления(grid->text(r, c));
        // Clearing and deleting are separate steps: a selection with content is only emptied, and
        // the function returns before any row is removed.
        if (holdsText) {
            if (ask(QStringLiteral("Очистить выделенные ячейки?"), MessageButtons::YesNo, MessageIcon::Warning) !=
                Answer::Yes)
                return false;
            for (int c = s.c1; c <= s.c2; ++c)
                for (int r = s.r1; r <= s.r2; ++r) {
                    const ИдетЗагрузкаНаВремя writing;  // one cell written
                    emptyCell(*grid, r, c, правила);
                }
            if (hooks.очиститьРедактор)
                hooks.очиститьРедактор();
            // The selection shrinks to its top left cell, so a repeated command no longer covers
            // the whole block.
            ВыделитьДиапазон(*grid, s.r1, s.c1, s.r1, s.c1);
            return true;
        }
    }
    std::optional<Answer> answer;
    // The C > 2 test sends a single cell of a two-column grid to the whole-row question, since
    // shifting the cell and deleting the row would come to the same there.
    if (C > 2 && s.однаЯчейка())
        answer = ask(QStringLiteral("Удалить одну строку - нажмите \"Да\", удалить одну ячейку со сдвигом вверх "
                                    "содержимого столбца - нажмите \"Нет\", не выполнять удаление - нажмите \"Отмена\"?"),
                     MessageButtons::YesNoCancel);
    else if (s.c2 - s.c1 + 2 == C)
        answer = ask(QStringLiteral("Удалить ") + (s.r1 == s.r2 ? QStringLiteral("строку") : QStringLiteral("строки")) +
                         QStringLiteral(" - нажмите \"Ok\", не выполнять удаление - нажмите \"Отмена\"?"),
                     MessageButtons::OkCancel);
    else
        answer = ask(QStringLiteral("Удалить строки - нажмите \"Да\", удалить ячейки (блок) со сдвигом вверх "
                                    "содержимого столбцов - нажмите \"Нет\", не выполнять удаление - нажмите \"Отмена\"?"),
                     MessageButtons::YesNoCancel);
    if (*answer == Answer::Cancel)
        return false;
    // Called once the deletion is confirmed and before the first row or cell changes.
    if (hooks.убратьКомбо)
        hooks.убратьКомбо();
    if (*answer == Answer::Ok || *answer == Answer::Yes) {
        bool refused = false;
        if (R >= 2)
            for (int i = 0; i < count; ++i)
                // The grid keeps its last data row: that row is emptied instead.
                if (grid->rows() <= 2 || !grid->removeRow(s.r1))
                    refused = true;
        if (refused)
            for (int c = 1; c < grid->cols(); ++c) {
                const ИдетЗагрузкаНаВремя writing;  // one cell written
                emptyCell(*grid, 1, c, правила);
            }
    } else {
        const auto [a, b] = ГрафыСдвига(*grid, n, descriptions, s.c1, s.c2, правила);
        // Runs from the top down, the opposite of insertion, because the sources lie below. With 8
        // rows and rows 2 to 3 selected, rows 2 to 5 take rows 4 to 7, and rows 6 and 7 are
        // emptied afterwards.
        for (int r = s.r1; r <= R - count - 1; ++r)
            for (int c = a; c <= b; ++c) {
                const ИдетЗагрузкаНаВремя writing;  // one cell written
                // The moved text keeps its picture; in the style columns the cell is painted
                // for its new text (colours included), as insertion paints it.
                const int picture = grid->picture(r + count, c);
                grid->setText(r, c, grid->textView(r + count, c));
                ПреобразоватьСтилиТаблицы(*grid, r, c);
                // A picture set by the painting step takes precedence; the carried one fills in
                // only where painting left none.
                if (grid->picture(r, c) < 0)
                    grid->setPicture(r, c, picture);
            }
        // The lower limit of 1 keeps the captions out of the emptied range.
        for (int r = std::max(R - count, 1); r <= R - 1; ++r)
            for (int c = a; c <= b; ++c) {
                const ИдетЗагрузкаНаВремя writing;  // one cell written
                emptyCell(*grid, r, c, правила);
            }
    }
    if (grid->rows() < 2)
        grid->setRows(2);
    // The position is brought back into the grid before the leave hook runs, since the row that
    // was current may be gone: if the last rows were deleted, the new last row becomes current.
    grid->col = grid->colSel = std::clamp(s.c1, 1, std::max(grid->cols() - 1, 1));
    if (s.r1 < grid->rows())
        grid->row = grid->rowSel = s.r1;
    else
        grid->row = grid->rowSel = grid->rows() - 1;
    if (hooks.покинутьЯчейку)
        hooks.покинутьЯчейку(n);
    ПронумероватьСтроки(*grid, n, 2, descriptions);
    return true;
}

int НайтиВСтолбце(const TextGrid* grid, int column, const QString& text, int firstRow) {
    if (!grid)
        return 0;
    // A negative start is treated as 0, and row 0 is never matched, so a result of 0 can only mean
    // not found. The search does not wrap round to rows above the start.
    for (int r = std::max(firstRow, 0); r <= grid->rows() - 1; ++r)
        if (r >= 1 && grid->text(r, column) == text)
            return r;
    return 0;
}

void ВставитьВСтолбец(TextGrid& grid, int column, int row, int count) {
    if (count <= 0 || column < 0 || column >= grid.cols())
        return;
    const int R = grid.rows();
    int a = 0;
    for (int r = R - 1; r >= 1 && a == 0; --r)
        if (!grid.isEmpty(r, column))
            a = r;
    // a is the last filled row of the column, or 0 if it is empty, so e is the number of free rows
    // beneath it. With 10 rows, the last filled one 7 and count 3, e is 2 and the grid grows by
    // one row to 11.
    const int e = R - 1 - a;
    if (e < count)
        grid.setRows(R + count - e);
    // Bottom up again, so nothing is overwritten before it is copied. Other columns keep their
    // place; they only gain blank rows at the end if the grid grew.
    for (int r = grid.rows() - 1; r >= row + count; --r)
        grid.setText(r, column, grid.textView(r - count, column));
    for (int r = row; r < row + count; ++r)
        grid.setText(r, column, QString());
}

bool ПерваяИПоследняяСтрокиРавны(const TextGrid* grid, int count) {
    if (!grid || grid->rows() < 2)
        return false;
    // With a single data row this is row 1 itself, so the comparison succeeds; a count of 0 also
    // gives true.
    const int last = grid->rows() - 1;
    for (int i = 1; i <= count; ++i)
        if (grid->text(1, i) != grid->text(last, i))
            return false;
    return true;
}

}  // namespace СтрокиТаблицы
