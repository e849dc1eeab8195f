#pragma once

#include <QString>
#include <QStringList>

// Files and folders chosen for a table cell (attached documents, images) and a folder for a
// folder field, through fileChooser(); questions through prompter(), status texts through
// statusSink(). Paths use "/". A cell holding "" or "-" counts as empty.

// The remembered folder of rasters and attachments (User\sOpenRisPath): where the choosers
// start, and the folder of the last chosen file.
QString& ПапкаРастровПоследняя();

// What a file chooser gives the cell: `ячейка` the new text of the current cell (its own
// text when nothing was chosen or the user declined), `новыеСтроки` the paths that go into
// new rows appended at the end of the table, in the same column.
struct ФайлыДляЯчейки {
    QString ячейка;
    QStringList новыеСтроки;
    bool выбраны = false;  // something was chosen and accepted
};

// Where the file chooser is opened from: the "Содержание" tab with generation 8 chooses
// documents (PDF, XML, ZIP); other tabs from generation 5 a document image (PDF); otherwise
// images.
struct КонтекстВыбора {
    bool вкладкаСодержание = false;
    int версияXML = 8;
};

// `ВыбратьФайлДляЯчейки`. With `severalInCell` (generations below 5, no length limit) the
// paths stand in the one cell joined by "|": a cell holding text asks whether to add (Yes:
// its text, "|" and the paths), replace (No) or leave it (Cancel); the joined list that an
// empty cell would give ("|a|b") loses its first "|". Otherwise one file a cell: the
// first accepted file goes into the cell, the others into new rows; a cell holding text asks
// whether to overwrite it: No keeps it and every chosen file gets a new row. A file that
// does not exist or whose name holds a forbidden character is named and skipped.
ФайлыДляЯчейки ВыбратьФайлДляЯчейки(const QString& cellText, bool severalInCell, const КонтекстВыбора& context);

// `ВыбратьИзображениеДляЯчейки` with the follow-up of the list's file item: one image into
// the cell (the overwrite question when it holds text), several: the first into the cell
// (or, answering No to "В эту строку уже был добавлен файл...", into a new row), the others
// into new rows.
ФайлыДляЯчейки ВыбратьИзображениеДляЯчейки(const QString& cellText);

// `ВыбратьПапкуДляЯчейки`: a folder for a cell (`fieldKey` empty) or for a folder field; its
// path, or `currentText` when cancelled, declined or empty.
QString ВыбратьПапкуДляЯчейки(const QString& currentText, const QString& fieldKey = QString());
