#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <qnamespace.h>

#include <functional>

class PlanDescriptions;
class PlanDocument;
class TextGrid;

// What entering, editing and leaving a table cell does to the plan's text grid, apart from
// the widgets: the editor a column's code chooses and what it is loaded with, the leave
// step, the moves of the keys, the document columns and the rules of a list choice. The
// widgets (GridView, CellEditorDelegate) carry them out on screen.
namespace ЯчейкиТаблицы {

// `Cells`: moves the current cell (and the selection with it) by code, clamped to the data
// cells: a row below 1 gives 1, one past the last the last; the same for columns.
void Cells(TextGrid& grid, int row, int col);

// The working column count: the columns less one when the last is narrower than 20 twips
// (a hidden auxiliary column); the last working column is this count less one.
int РабочихСтолбцов(const TextGrid& grid);

// The floating editor of a column's editor code (ГрафРедактор read as a number).
enum class Редактор { Текст, СимволТочки, ТипЛинии, Цвет, Точки, Список, Прочий };
Редактор РедакторПоКоду(int code);

// Entering a cell (`FG_EnterCell`) of the grid of element n: nothing while a plan loads, in
// the attachments table of generations 2 and 3, on the caption row or without a column
// record; a zero-width column moves the current cell one column to the left first.
struct Вход {
    bool открыть = false;  // an editor is laid over the cell
    Редактор редактор = Редактор::Текст;
    int запись = -1;        // the column record
    int код = 0;
    bool доступен = true;   // the text editor of a column of width 0 is disabled
    bool толькоЧтение = false;  // code 20 with a classifier or link
    int максДлина = 0;      // ГрафМаксДлина, 0 for none
};
Вход ВойтиВЯчейку(TextGrid& grid, int n, PlanDescriptions& descriptions);
// Whether the text editor of column record c takes typing: not for a column the description
// gives the width "0".
bool РедакторГрафыДоступен(const PlanDescriptions& descriptions, int c);

// The point table paired with a line table ("ЧУЛинии" -> "ЧУТочки"); "" for another table.
QString ПарнаяТаблицаТочек(const QString& lineTable);
// The items of the point-reference list: every data row of the point table whose X and Y
// (columns 3, 4) are given and not "-": "parcel | point", or "Строка N" without a point
// designation. An empty table gives an empty list.
QStringList ЭлементыТочек(const TextGrid& points);
// The item a cell text selects: equal ignoring letter case, the cell trimmed; -1 when none.
int ЭлементТочки(const QStringList& items, const QString& cellText);

// What a style combo (1 symbol, 2 line type, 3 colour) shows for a cell: the item equal to
// the text ignoring case; otherwise the last item ("радиус...", "другая...", "палитра...")
// with the cell's value as text when it holds a radius, a thickness or a colour number;
// otherwise the first item.
struct ВыборСтиля {
    int элемент = 0;
    QString текст;
};
ВыборСтиля ЗагрузитьСтиль(int code, const QStringList& items, const QString& cellText);

// The leave step of a style cell: the text goes into the cell with the picture of its item
// (symbols, line types) or its colour and a contrasting text colour (colours: black is 1).
void ЗаписатьСтиль(TextGrid& grid, int row, int col, int code, const QString& text);
// The leave step of a point reference: the chosen item, else the item equal to the typed
// text, else an empty cell.
void ЗаписатьТочку(TextGrid& grid, int row, int col, const QStringList& items, int chosen, const QString& typed);
// The leave step's tidying of a cell: trimmed and cleaned (ОчиститьТекстЯчейки) unless the
// column is hidden or its caption speaks of a file name or path ("имя файла", "путь к
// файлу"); an empty cell loses its picture.
void ОчиститьЯчейку(TextGrid& grid, int row, int col);
// The end of the leave step: the cell tidied and the numbers of the table normalised
// (НормализоватьЧислаТаблицы), with ИдетЗагрузка raised meanwhile.
void ПокинутьЯчейку(PlanDocument& plan, PlanDescriptions& descriptions, int n);

// The text a write-through puts into a cell: cut to the column's limit (0: none).
QString СОграничением(const QString& text, int maxLength);

// Where a key moves the current cell.
struct Переход {
    bool действует = false;  // the key is taken (its code becomes 0)
    bool добавитьСтроку = false;  // ДобавитьСтрокуВКонец, the new row's first cell current
    int строка = 0;
    int столбец = 0;
};
enum class Клавиша { Enter, Right, Left, Up, Down, Tab };
// The keys of the text editor and the list combo: Enter always (the next working column,
// column 1 of the next row, a new row after the last working cell); Right with the caret
// at the end, Left with the caret at the start and nothing selected (the text editor
// alone: `textEditor`); Up below the first row; Down above the last. Otherwise the key is
// left to the editor.
Переход КлавишаРедактора(const TextGrid& grid, Клавиша key, bool textEditor, bool caretAtEnd, bool caretAtStart);
// `СледующаяЯчейка` (Tab or Enter in a style or point combo): the next column of all
// columns, else column 1 of the next row, in the last row column 1 of that row.
Переход СледующаяЯчейка(const TextGrid& grid);
// Enter in a grid without an editor: a new row after the last cell of the last row, column 1
// of the next row from the last column, otherwise the next column.
Переход EnterВТаблице(const TextGrid& grid);

// The document columns of a table: the column records with editor 20 and those whose
// classifier item names them (the keys of the code-20 columns joined by one blank).
QSet<int> СтолбцыДокумента(PlanDescriptions& descriptions, const QString& tableKey);
// Empties the document columns of a row (after the question, which the caller asks).
void ОчиститьСтолбцыДокумента(TextGrid& grid, int row, int firstRecord, const QSet<int>& records);
// What a key typed in the text editor of a document column does.
enum class КлавишаДокумента { Нет, Очистить, Редактировать };
КлавишаДокумента ДействиеКлавишиДокумента(int qtKey, Qt::KeyboardModifiers modifiers);

// Which rule a choice in a list combo follows.
enum class ПравилоСписка { Файлы, ФайлИлиПапка, ЦелаяСтрока, Поиск, Выбор };
// `codeOf(text, classifier)`: the code the classifier gives the text ("" when none).
ПравилоСписка ПравилоВыбора(int record, const QString& text, const QString& classifier, int geoBasisFirst,
                            int systemsFirst, const std::function<QString(const QString&, const QString&)>& codeOf);

// The choice of a whole row: the pieces of an item with "|", trimmed, into columns 1 .. of
// the row; the last column kept with `keepLast`; a column without a piece keeps its text.
// False (nothing written) for an item without "|".
bool ЗаполнитьСтроку(TextGrid& grid, int row, const QString& item, bool keepLast);

}  // namespace ЯчейкиТаблицы
