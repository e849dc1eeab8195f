#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class TextGrid;

// Pasting clipboard text into a table field's grid (PasteClipboard): a block of cells laid
// over the selection and repeated to fill it, a one-line paste into the columns of point
// and boundary tables that skips the rows naming contours, parts and plots, or a single
// value written into every selected cell or inserted at the caret of the cell editor.
// The questions go to the prompter, the outcome to the status sink. Every cell is written
// through the grid, so a paste marks the plan changed; rows are only ever added.
namespace ВставкаВТаблицу {

enum class ВидТаблицы { Точки, Границы };

// A row of ТаблицыСНазваниямиКонтуров: a table by its key, its paste columns and its check
// columns (grid column numbers, first and last of each), and its kind: in a point table a
// row holds data when any check column is filled, in a boundary table when every one is.
struct ТаблицаСНазваниями {
    QString ключ;
    ВидТаблицы вид = ВидТаблицы::Точки;
    int вставкаС = 0;
    int вставкаПо = 0;
    int проверкаС = 0;
    int проверкаПо = 0;
};

// The tables with title rows of a schema generation (2, 3, 4, 5, 6, 8); empty for any other.
std::vector<ТаблицаСНазваниями> ТаблицыСНазваниямиКонтуров(int версияXML);

// Who receives a single value at the caret: the grid itself (it has no caret), the cell text
// editor or list editors laid over the grid, or the list editor ICm1 (which always takes the
// value at its caret).
enum class Цель { Таблица, РедакторЯчейки, ICm1 };

// What the caller does after the paste.
enum class Итог {
    Готово,            // the grid holds the paste, or nothing was pasted (the status says which)
    ВставитьУКурсора,  // insert the value at the caret of the target editor (ВставитьУКурсора)
};

// A cell of the pasted block merged over rows in the table it was copied from (a word processor's
// table): the line and cell of the text where it begins (from 0), and how many lines and cells it
// covers there, its own included. Its text stands in its first line; the places it covers are
// empty cells of the text.
struct ОбъединениеСтрок {
    int строка = 0;
    int ячейка = 0;
    int строк = 1;
    int ячеек = 1;
};

// A clipboard text read as spreadsheets write it: its rows, each a list of its cells.
struct ЯчейкиТекста {
    QList<QStringList> строки;
    // A Tab or a line end stands outside the quoted cells: the text is a block, not one value.
    bool блок = false;
    // Some cell came between double quotes and was taken out of them.
    bool вКавычках = false;
};

// A block as a clipboard's reading gives it: its text, what the status says after the paste's own
// words (empty, or beginning with a blank), its cells merged over rows, and its text read into
// cells (ЯчейкиБуфера) where the reading did that already, off the window's thread.
struct БлокБуфера {
    QString текст;
    QString примечание;
    std::vector<ОбъединениеСтрок> объединения;
    std::optional<ЯчейкиТекста> ячейки;
};

// A block whose size is known before its text: the lines and the cells of its widest line.
struct РазмерБлока {
    int строк = 0;
    int граф = 0;
};

struct Параметры {
    QString ключТаблицы;    // ЗаклИмя of the grid's field
    int версияXML = 8;
    bool вставлять = true;  // the command itself inserts a single value (toolbar, Shift+Insert)
    Цель цель = Цель::Таблица;
    // The status after a block was written.
    QString статусБлока = QStringLiteral("Вставка выполнена.");
    // What the status says after its own words where something was pasted (what the reading
    // of the clipboard left out, ТаблицаБуфера); empty or beginning with a blank.
    QString примечание;
    // ПеренумероватьТаблицы after rows were added; nothing when not given.
    std::function<void()> перенумеровать;
    // After cells were written: the numbers of the table written as typed ones are
    // (НормализоватьЧислаТаблицы), so that a pasted number is stored as the same typed text
    // would be; nothing when not given.
    std::function<void()> нормализовать;
    // Whether a text may go into a grid column (ТекстГрафыДопустим: a column of coordinates,
    // errors or lengths takes numbers only); every text when not given. A text refused is not
    // written, and the status names it; the cell keeps what it held where the block writes no
    // other cell of its row (a column of values), and is left empty where it does, so that a row
    // never holds one point's coordinates beside another's values.
    std::function<bool(int col, const QString& text)> допустимо;
    // The cells of the block merged over rows: the merged cell's text goes into its first row,
    // the rows it covers get its column empty, and the status says so row by row.
    std::vector<ОбъединениеСтрок> объединения;
    // A block read only once the paste's questions are answered (a large table another program
    // put on the clipboard): the questions are asked of `размер`, and `дочитать` then gives the
    // block (its text, remark and merged cells stand for those given); nothing from it (the reading
    // cancelled or refused) ends the paste with the grid as it was, the status said by the reading.
    // A block whose read size differs from `размер` asks only what its own size newly asks.
    std::optional<РазмерБлока> размер;
    std::function<std::optional<БлокБуфера>()> дочитать;
    // The pasted text read into cells already (ЯчейкиБуфера of it), off the window's thread; read
    // by the paste when not given.
    std::optional<ЯчейкиТекста> ячейки;
    // Between the slices of a long write (about eight milliseconds each, the rows written so far
    // standing in the grid, its redraw off and nothing reported): lets the window's events run,
    // the user's input waiting, so that the window paints and its timers go on however long the
    // block. The grid is not to be changed meanwhile. Without it the block is written at once.
    std::function<void()> пауза;
};

// The paste of `text` (or, where `дочитать` is given, of the block it reads after the questions)
// over the grid's selection (grid.row/col to grid.rowSel/colSel).
Итог PasteClipboard(TextGrid& grid, const QString& text, const Параметры& параметры);

// The lines of a clipboard text, a row each: CR LF, LF and CR alone end a line alike; one
// final line end is dropped, as a spreadsheet or a text editor puts one after its last row.
QStringList СтрокиБуфера(const QString& text);
// Whether the text holds a line end of any of those kinds: then it is rows, not one value.
bool ЕстьКонецСтроки(const QString& text);

// A cell that begins with a double quote runs to its closing quote (a doubled quote inside is
// one quote): the Tabs and line ends inside belong to the cell and the quotes are dropped, as a
// spreadsheet puts a cell holding a line break, a Tab or a double quote on the clipboard. Rows
// end at CR LF, LF or CR outside such cells; one final line end is dropped (СтрокиБуфера).
// A cell in quotes that holds none of those characters is taken as it stands, quotes and all
// («"Рога и копыта"» copied from a document); a text whose quotes do not pair (an opening
// quote never closed, or text after a closing one before the Tab or line end) is split at
// every Tab and line end, as a text without quotes is.
ЯчейкиТекста ЯчейкиБуфера(const QString& text);

}  // namespace ВставкаВТаблицу
