#pragma once

#include <QList>
#include <QString>
#include <QStringView>

class СредаПлана;

// Reading a plan file (`ФайлПлана`) into the open plan.
//
// The file is Windows-1251 text, one record a line of double-quoted items: the header,
// then "Раздел" lines (which instances of a section exist and are to be printed),
// "Растр" lines (the raster of a section instance) and one line per field value and
// per table cell:
//   value line: section key, instance, field key, value ("<ENTER>" for a line break,
//               quotes doubled once more than the line's quoting needs);
//   cell line:  section key, instance, table key, row, column key, cell text ("<ENTER>"
//               for a line break); a row that is not a whole number from 1 up passes the
//               line over, so the caption row is never written from the file.
// Lines that do not fit are passed over, and so are counted: the status bar says how many,
// and the protocol "Протокол открытия плана.txt" of the program folder which (by number, as
// they stand), together with the lines cut inside a quoted item, whose last item is read
// only as far as the line goes. The file is then not saved over before a copy of it is kept
// in the user's data folder. The section and raster lines
// are taken first, wherever they stand, so that every instance is built before its values
// are filled in; a later section line for the same section replaces an earlier one. A value or
// cell line of an instance that was not built (one its section line does not declare) is a
// damaged line. The generation is chosen by the title section's "МПВерсияXML" line of instance
// "1" alone; any other line of that key is a damaged line.
namespace ЧтениеПлана {

// A line of the file that the reading passed over, or took only as far as it goes.
struct СтрокаСОшибкой {
    int номер = 0;          // from 1
    bool частично = false;  // taken, but cut inside a quoted item
    QString текст;          // as the protocol shows it
};

// The protocol of the lines passed over, in the program folder.
inline const QString ФайлПротоколаОткрытия = QStringLiteral("Протокол открытия плана.txt");

// `Открыть`: checks the path and the file (a file in which no line is a plan line, no
// section, raster, value or cell line of the current description, is refused and the plan
// on screen keeps its name; a file that is UTF-8, with a byte-order mark or with non-ASCII
// text that decodes cleanly, is read as UTF-8 and the status bar says so), settles the
// plan's schema generation (the version pass, skipped when `force` is set on entry; a
// version no generation answers to is named in its message), resets the editor, builds
// the sections and fills
// every field and cell, lays the tabs out, and leaves the plan with no unsaved changes
// (unless it took the current generation or was converted from the 2017 generation, which
// also sets `force` on return). Progress and the outcome go to the status bar, failures
// to message boxes, as the system words them. A plan that a save in place left torn (older than
// its newest copy in "Резервные копии", or holding a line cut in the middle while a copy is
// kept) is named, and the copy is offered: opened in its place when the user takes it.
void Открыть(СредаПлана& среда, const QString& path, bool& force);

// The reading of a plan's text without the checks of the path and the file: the version
// pass (unless `force`), the editor reset and the loading pass with the end of reading.
// `Открыть` runs it on the file's text; benchmarks and tests run it on a text directly.
// Returns the lines passed over or cut.
QList<СтрокаСОшибкой> ЗагрузитьТекст(СредаПлана& среда, QStringView text, bool& force);

}  // namespace ЧтениеПлана
