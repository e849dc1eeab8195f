#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>

#include <atomic>
#include <optional>
#include <vector>

#include "editor/TablePaste.h"

class TextGrid;

// The texts of the Copy and Paste commands, apart from the controls: the block of cells a
// copy puts on the clipboard, the caret insertion, and the forms of a pasted text.

// The block of cells between two corners (in any order) as the clipboard holds it: rows top
// to bottom separated by CR LF, cells left to right separated by one Tab, each cell's text
// unchanged; no line break after the last row, no Tab after the last cell.
QString ТекстБлока(const TextGrid& grid, int r1, int c1, int r2, int c2);

// `CopyClipboard`: the text a copy of the grid's selection puts on the clipboard. A
// selection of several cells asks whether to copy them all (No: one cell alone, the cell
// where the selection began when `начало` names it (column x, row y), else the current
// cell). One cell gives the text selected in the cell editor over it, or, when the grid
// itself has the focus (`editorSelection` empty), the cell's whole text. A block is read under
// ИдетЗагрузкаНаВремя: the loading flag is as the copy found it when it returns.
QString CopyClipboard(const TextGrid& grid, const std::optional<QString>& editorSelection,
                      const std::optional<QPoint>& начало = std::nullopt);

// The end of a Copy command: the text put on the clipboard in place of what it held and
// "Копирование в буфер обмена выполнено."; nothing to copy (no text, or an empty one) leaves
// the clipboard alone and reads "Копирование в буфер обмена не выполнено.".
void ПоложитьВБуфер(const std::optional<QString>& text);

// A text control as the caret insertion sees it: its text, caret and selection length.
struct ТекстСКурсором {
    QString текст;
    int начало = 0;
    int длина = 0;
};

// `ВставитьУКурсора`: the value replaces the selection (or goes in at the caret); the caret
// ends after it with nothing selected; the status reads "Вставка успешно выполнена.".
void ВставитьУКурсора(ТекстСКурсором& control, const QString& value);

// The clipboard text as a paste takes it: character 30 removed; nothing for no text.
std::optional<QString> ТекстДляВставки(const std::optional<QString>& clipboardText);
// What a paste into a table takes of the clipboard: the text to paste, what the paste's status
// says after its own words about what it left out (empty, or beginning with a blank), and the
// cells of the text merged over rows in the table the clipboard held.
using ТаблицаБуфера = ВставкаВТаблицу::БлокБуфера;
// The table a clipboard gives: where `html` (UTF-8: what a word processor, a spreadsheet or a
// browser puts beside the text) holds a table and `text` is not that same table tab for tab and
// line for line (blanks aside), that table's rows as a spreadsheet copies them, each cell's line
// breaks and paragraphs one blank; the text before or after the table, and the tables after the
// first, are left out and said. Otherwise `text` as it is: a spreadsheet's text is its table,
// with the numbers as the cells show them. A word processor's plain text of a table is one cell a
// line, a line break in a cell one more line: read so, the cells would land in one column. Either
// way the table's cells merged over rows are named by their place in the text.
// The reading stops, giving `text` as it is, once `стоп` (where given) is set.
ТаблицаБуфера ТаблицаБуфераДляВставки(const QString& text, const QByteArray& html,
                                      const std::atomic<bool>* стоп = nullptr);
// The size of the table ТаблицаБуфераДляВставки gives of `html` (UTF-8), told by a look over its
// tags without reading the table, so that a paste asks its questions before the reading: the rows
// of the first table that lies in no other, and the places of its widest row, a cell merged over
// rows or columns counted in each place it covers. Nothing where the HTML has no such table or it
// has no row. The table read may come out narrower (a sliver column a word processor writes where
// the cell edges of two rows miss each other is left out of it).
std::optional<ВставкаВТаблицу::РазмерБлока> РазмерТаблицыHtml(const QByteArray& html);
// The text of a clipboard holding HTML (UTF-8) alone: its first table as ТаблицаБуфераДляВставки
// gives it, or, without a table, its paragraphs set apart by CR LF.
QString ТекстHtmlБуфера(const QByteArray& html);
// What a paste reads of the clipboard (ClipboardTaking): its text as a paste takes it
// (ТекстДляВставки), and the HTML beside it as UTF-8.
struct СодержимоеБуфера {
    std::optional<QString> текст;
    QByteArray html;
};
// What the paste writes, read from what was taken, on any thread (a large HTML is read off the
// window's): for a table (`вТаблицу`) the table the clipboard gives (ТаблицаБуфераДляВставки),
// else its text; where it holds HTML alone, the text of that HTML (ТекстHtmlБуфера). Nothing
// where there is nothing to paste, `отказ` then saying why: "Буфер обмена пуст. Вставка не
// выполнена." or "В буфере обмена только HTML без текста. Вставка не выполнена.". Once `стоп`
// (where given) is set, the reading of the HTML stops, and what it gives does not count.
std::optional<ТаблицаБуфера> ПрочитатьБуфер(const СодержимоеБуфера& буфер, bool вТаблицу, QString& отказ,
                                            const std::atomic<bool>* стоп = nullptr);
// A text for a single-line field: its lines (СтрокиБуфера: CR LF, CR or LF, a final one
// dropped) joined by blanks. Cells a spreadsheet put in quotes (ЯчейкиБуфера) come without
// them, and their own line ends become blanks too.
QString ВОднуСтроку(const QString& text);
// A text for a multi-line field: as it stands, except that cells a spreadsheet put in quotes
// come without them (the cells of a row joined by Tabs, the rows by CR LF).
QString ВМногострочноеПоле(const QString& text);
