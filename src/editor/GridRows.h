#pragma once

#include <QString>

#include <functional>
#include <utility>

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
// A floating editor over a cell, by its name: "CmU2", "ICm1", "txtEdit", "CmT".
bool РедакторЯчейки(const QString& name);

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

// Where the two editors' row commands differ; the defaults are the main window's.
struct Правила {
    // Insert asks exactly one question: the one-row-or-one-cell question only where the table
    // has several data columns (the main window asks it, then the whole-width one, on a
    // single cell of a one-column table).
    bool одинВопросВставки = false;
    // Delete in clear mode on a single cell asks to clear it (the main window does nothing).
    bool очищатьОднуЯчейку = false;
    // Emptied cells keep their colours (the sub-document grids paint their nested-editor
    // columns and keep that paint); the main window resets them.
    bool сохранятьЦвета = false;
    // A cell shift takes along the partner of a nested-editor column (cell editor 20): the
    // hidden column after it that keeps the nested text, so a row's printable text and its
    // nested text stay in one row.
    bool графыВместе = false;
    // The main window's rules, and those of the sub-document editor.
    static Правила Главного() { return {}; }
    static Правила Поддокумента() { return {true, true, true, true}; }
};

// The columns a cell shift of the selection moves: c1 .. c2, widened under `графыВместе` to
// take in the partner of a nested-editor column (the column after it) or of a holder column
// (the column before it) that the selection cuts off.
std::pair<int, int> ГрафыСдвига(const TextGrid& grid, int n, PlanDescriptions& descriptions, int c1, int c2,
                                const Правила& правила);

// `ДобавитьСтрокуВКонец`: an empty row at the end, numbered, its first data cell current.
void ДобавитьСтрокуВКонец(TextGrid& grid, int n, PlanDescriptions& descriptions);

// `ВставитьСтроки`: rows (Yes, OK) or cells shifted down in the selected columns (No)
// after the questions; the inserted range becomes the selection. False when nothing
// changed (Cancel, no grid, the attachments table of generations 2 and 3).
bool ВставитьСтроки(TextGrid* grid, int n, PlanDescriptions& descriptions, const Правила& правила = {});

// `УдалитьСтроки`: with `checkContents` a selection that holds text is cleared after the
// question instead (a single cell: nothing); otherwise rows (Yes, OK) or cells shifted up
// in the selected columns (No). The floating editors are hidden without being committed
// before anything is deleted; moved cells of style columns take the pictures and colours
// of their new text; a table keeps one data row. True when the table changed.
struct Хуки {
    std::function<void()> убратьКомбо;
    // The leave step of the cell the command leaves current (cleaning, number formats).
    std::function<void(int n)> покинутьЯчейку;
    // The cell text editor emptied when cells are cleared (its text would come back otherwise).
    std::function<void()> очиститьРедактор;
};
bool УдалитьСтроки(TextGrid* grid, int n, PlanDescriptions& descriptions, bool checkContents, const Хуки& hooks = {},
                   const Правила& правила = {});

// `НайтиВСтолбце`: the first data row from `firstRow` whose cell in `column` is exactly
// `text` (letter case counts); 0 when none.
int НайтиВСтолбце(const TextGrid* grid, int column, const QString& text, int firstRow);
// `ВставитьВСтолбец`: `count` empty cells at `row` in one column, the texts below moved
// down, rows added only where the column's empty tail does not take them.
void ВставитьВСтолбец(TextGrid& grid, int column, int row, int count);
// `ПерваяИПоследняяСтрокиРавны`: the last data row repeats the first in columns 1 .. count.
bool ПерваяИПоследняяСтрокиРавны(const TextGrid* grid, int count);

}  // namespace СтрокиТаблицы
