#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TextGrid;

// The text of the default tables file, which gives the tables of a new plan their
// rows: anything before the first "|" is ignored; each block after a "|" is a table
// key, CR LF and the rows text (anything after a second line break is ignored); rows are
// separated by "*" and every cell of a row is preceded by "//". Nothing escapes the
// separators.
namespace ТекстТаблицПоУмолчанию {

struct Блок {
    QString ключ;
    // One entry per row; the cells of a row go to grid columns 1, 2, ... A row without
    // "//" has no cells but still counts as a row.
    QList<QStringList> строки;
};

// The blocks of a file's text in file order. A block without a line break or without
// rows is left out. Text that is empty or only CR LF gives no block.
QList<Блок> Разобрать(const QString& text);

// Appends one table to the text in the file's grammar: CR LF, "|", the key, CR LF and
// its data rows (rows 1 to the last, "*" between rows, "//" before each cell of columns
// 1 to the last). The header row and the row numbers are not written.
void ДобавитьТаблицу(QString& text, const QString& key, const TextGrid& grid);

}  // namespace ТекстТаблицПоУмолчанию
