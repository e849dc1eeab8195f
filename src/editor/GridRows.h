#pragma once

#include <QString>

#include <functional>

class PlanDescriptions;
class TextGrid;

// The commands that change a table's rows and cells as a whole, on the plan's text grid of
// a table element (row 0 captions, column 0 row numbers, data from row 1 and column 1).
// Questions go through prompter(); the floating editors are the caller's (Хуки).
namespace СтрокиТаблицы {

// The grid a row command works on, from the focused control: a grid itself (its element
// number `focusedGrid`, a name beginning with "FG"), or a floating editor over a cell
// ("CmU2", "ICm1", "txtEdit", "CmT": the grid of `fgIndex`); -1 for anything else.
int ТаблицаВРаботе(const QString& focusedName, int focusedGrid, int fgIndex);

// The attachments table of generations 2 and 3 is left alone by the keys, the editors and
// the row commands.
bool ТаблицаБезРедактирования(PlanDescriptions& descriptions, int n);

// The selection normalised: rows r1 <= r2, columns c1 <= c2.
struct Выделение {
    int r1 = 0, r2 = 0, c1 = 0, c2 = 0;
    int строк() const { return r2 - r1 + 1; }
    bool однаЯчейка() const { return r1 == r2 && c1 == c2; }
};
Выделение ВыделениеТаблицы(const TextGrid& grid);

// A cell counts as empty for the delete command when, upper-cased, without every "ЧЕРНЫЙ"
// and every "НЕТ", only blanks remain ("нет черный" is empty, "Интернет" is not).
bool ПустаДляУдаления(const QString& text);

// `ДобавитьСтрокуВКонец`: an empty row at the end, numbered, its first data cell current.
void ДобавитьСтрокуВКонец(TextGrid& grid, int n, PlanDescriptions& descriptions);

// `ВставитьСтроки`: rows (Yes, OK) or cells shifted down in the selected columns (No)
// after the questions; the inserted range becomes the selection. False when nothing
// changed (Cancel, no grid, the attachments table of generations 2 and 3).
bool ВставитьСтроки(TextGrid* grid, int n, PlanDescriptions& descriptions);

// `УдалитьСтроки`: with `checkContents` a selection that holds text is cleared after the
// question instead (a single cell: nothing); otherwise rows (Yes, OK) or cells shifted up
// in the selected columns (No). The floating editors are hidden without being committed
// before anything is deleted; moved cells of style columns take the pictures and colours
// of their new text; a table keeps one data row. True when the table changed.
struct Хуки {
    std::function<void()> убратьКомбо;
    // The leave step of the cell the command leaves current (cleaning, number formats).
    std::function<void(int n)> покинутьЯчейку;
};
bool УдалитьСтроки(TextGrid* grid, int n, PlanDescriptions& descriptions, bool checkContents, const Хуки& hooks = {});

// `НайтиВСтолбце`: the first data row from `firstRow` whose cell in `column` is exactly
// `text` (letter case counts); 0 when none.
int НайтиВСтолбце(const TextGrid* grid, int column, const QString& text, int firstRow);
// `ВставитьВСтолбец`: `count` empty cells at `row` in one column, the texts below moved
// down, rows added only where the column's empty tail does not take them.
void ВставитьВСтолбец(TextGrid& grid, int column, int row, int count);
// `ПерваяИПоследняяСтрокиРавны`: the last data row repeats the first in columns 1 .. count.
bool ПерваяИПоследняяСтрокиРавны(const TextGrid* grid, int count);

}  // namespace СтрокиТаблицы
