#pragma once

// The cells a calculation cannot read: ЧитаемаяТаблица, ЧислаТаблицЧитаются.

#include <QList>
#include <QString>
#include <QStringList>

#include "plan/PointCoordinates.h"

class PlanDescriptions;
class PlanDocument;
class ПрогонРасчета;

// A table a calculation reads: its field's description index, the element number of its grid and,
// where the tables of several section instances are read, the tab that holds it ("Образуемые (2)").
struct ЧитаемаяТаблица {
    int поле = -1;
    int элемент = -1;
    QString вкладка;
};

// How the calculations, the drawing and the export read the rows of the point table of element n:
// open pieces in the point table of a refined plot of the adjacent kind (ОткрытыеКонцыУточняемого),
// the contour of each row by its column 1 in a drawing table with style columns, closed rings
// elsewhere. The area and accuracy of an adjacent plot read its pieces as the rings they form
// (ПараметрыКонтуров::КольцаИзЧастей where `открытыеКонцы` is set); «Части границы» reads them
// as open pieces.
ЧтениеКонтуровТочек ЧтениеТаблицыТочек(PlanDocument& plan, PlanDescriptions& d, int n);

// Whether the tables hold no text their number columns refuse (typing refuses it; an older plan or
// another program may have stored it) and no point that leaves a coordinate empty: such a text is
// never read to its leading digits nor joined into another number, an empty coordinate never read
// as 0, and no blank row inside a ring (a gap, which would split it). Else a message names every
// such cell and row (the first ten: the tab, the table, the row, the column and why), the status
// says «Расчет не выполнен.» and the calculation must not run. `где`
// says where the message looks: «в таблицах раздела».
bool ЧислаТаблицЧитаются(ПрогонРасчета& прогон, const QList<ЧитаемаяТаблица>& таблицы, const QString& где);

// A table whose contours a calculation sums into an area: the table, the X and Y columns it reads
// and whether it reads a pair table's existing pair.
struct ТаблицаКонтуровПлощади {
    ЧитаемаяТаблица таблица;
    int x = 2;
    int y = 3;
    bool существующая = false;
    // The calculation leaves its contours of no area out: only whether its pieces form rings is
    // checked.
    bool безПлощадиОпускаются = false;
};

// Whether every contour of the tables encloses an area (КонтурыБезПлощади, read as the calculation
// reads them: the pieces of an adjacent refined plot as the rings they form end to start): an area,
// its admissible error, a breakdown or an accuracy is never written from a contour of fewer than
// three distinct points or of points on one line, nor from pieces that form no ring
// (ЧастиБезКольца: a piece starting elsewhere than where the one before it ended, a piece running
// the other way, a piece of one point, a third end at one point, a chain that never comes back to
// its first point). Else a message names each such contour by its rows, each such chain at the row
// that breaks it (the first ten), the status says
// «Расчет не выполнен.» and the calculation must not run; nothing is asked or written before.
// The same for what the topology of the rings, read as the area reads them, finds wrong (ИзъяныКонтуров:
// a ring crossing itself, named by the rows of the two sides, a contour repeating or overlapping
// another of its plot) and for one designation given to two places (ОбозначенияВДвухМестах: the
// rows and both places): none of them has a figure of its own; and for a contour typed without its
// closing row whose first point comes back below after an empty row (НезамкнутыеКонтуры: the empty
// row may stand inside one ring or between two, and no figure is taken from either reading).
bool КонтурыИмеютПлощадь(ПрогонРасчета& прогон, const QList<ТаблицаКонтуровПлощади>& таблицы);

// Whether every contour of the tables, read as closed rings (НезамкнутыеКонтуры; a table of open
// pieces has none), comes back to its first point: the sides of a boundary are never written from a
// contour whose closing side is not known, nor from a table that reads as rings only once an empty
// row inside one is taken out. Else a message names each such contour by its rows (the first ten),
// and where its first point comes back in a later row after an empty row, that empty row; the
// status says «Расчет не выполнен.» and the calculation must not run; nothing is asked or written
// before.
bool КонтурыЗамкнуты(ПрогонРасчета& прогон, const QList<ТаблицаКонтуровПлощади>& таблицы);

// Where a contour (or a chain of pieces) stands: the tab when given, the table, its rows.
QString МестоКонтура(const QString& вкладка, const QString& таблица, int first, int last);
// The refusal of a contour of no area (or, with `пересекаетСебя`, of rings crossing themselves): the
// message naming `места` (the first ten, the rest counted of `всего`), the status «Расчет не выполнен.».
void ОтказатьКонтурБезПлощади(ПрогонРасчета& прогон, QStringList места, int всего, bool пересекаетСебя = false);
