#pragma once

// The page layout of the sheet form (namespace `odf_write`): a cell's text measured into lines
// (`СтрокиЯчейки`), the cells and rows of the sheet (`ЯчейкаЛиста`, `СтрокаЛиста`), a row of the
// form before it is laid on pages (`РядФормы`), and the laying of those rows on pages.

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace odf_write {

// The font of the form's cells, named in their styles and measured for their rows' heights: the
// one installed with the program, as wide as the widest common sans-serif, so that a row
// measured with it is never too low for its text in another.
inline const QString kШрифтЛиста = QStringLiteral("DejaVu Sans");
constexpr double kПолеЯчейки = 0.5;  // mm of padding on each side of a cell's text
// What a row takes besides its lines: the padding above and below, the rules and a little air
// under the last line.
constexpr double kРамкаСтроки = 2 * kПолеЯчейки + 0.8;
// The page's height the form's rows are laid on is less this (mm): the heights the spreadsheet
// and Excel's file keep are rounded, and a page filled to its last tenth would let the
// spreadsheet break it a row earlier than the form did.
constexpr double kЗапасСтраницы = 3;

// A cell's text as the spreadsheet lays it out: the text (each line of the value a paragraph,
// ended by "\n"), where each of its lines begins and ends, and the height of a line in
// millimetres.
struct СтрокиЯчейки {
    QString текст;
    QList<std::pair<qsizetype, qsizetype>> строки;  // [begin, end) of each line in the text
    double высотаСтроки = 0;

    qsizetype число() const { return строки.size(); }
    // The text of lines [first, last), the blanks at its end dropped; empty when none.
    QString часть(qsizetype first, qsizetype last) const;
};

// The lines of a cell's text `ширина` millimetres wide (its padding included) at `пунктов`
// points: each line of the value a paragraph, wrapped at blanks as the spreadsheet wraps it (a
// word wider than the cell broken), measured with the cells' font when the program can measure
// fonts; else reckoned from the widest common letters.
СтрокиЯчейки строкиЯчейки(const QString& текст, double ширина, double пунктов, bool жирный);

// A cell of a row, spanning sheet columns from one edge to another.
struct ЯчейкаЛиста {
    QString текст;
    int первая = 0;
    int графы = 1;
    QString стиль;
    double ширина = 0;
    bool жирный = false;
    double пунктов = 10;  // the font's size
};
struct СтрокаЛиста {
    QList<ЯчейкаЛиста> ячейки;
    double высота = 0;
    bool сНовойСтраницы = false;  // a page break before the row
};

// A row of the form before it is laid on pages: its cells and their lines, and the table it is
// a row of.
struct РядФормы {
    QList<ЯчейкаЛиста> ячейки;
    QList<СтрокиЯчейки> строки;  // of each cell
    int таблица = -1;            // the table's number; -1 for a heading or a paragraph
    bool шапка = false;          // the table's header row
    bool соСледующим = false;    // never the last row of a page (a heading, a table's header)
    double вместе = 0;           // the first row of a table kept together: the table's height

    qsizetype всегоСтрок() const;
    // The height in millimetres of a row holding lines [first, first + count) of every cell.
    double высота(qsizetype first, qsizetype count) const;
    СтрокаЛиста часть(qsizetype first, qsizetype count) const;
};

// The rows laid on pages `страница` millimetres high as the print breaks them: a row that does
// not fit the rest of a page continues on the next (as many of its lines as fit on this one; a
// row is never taller than a page), a table running over a page has its own header row again at
// the top of the next, a heading or a header row goes to the next page with the row after it, and a
// table kept together starts a page when it does not fit the rest of one. A row of which not a
// line fits a page is cut and said in `замечания`.
QList<СтрокаЛиста> сверстать(const QList<РядФормы>& ряды, double страница, QStringList* замечания);

}  // namespace odf_write
