/*
 * Checks the point tables before a calculation uses them and refuses the run with one message that
 * names the places at fault. One check looks at single cells, the others at contours: whether they
 * close, enclose an area, stay free of crossings and give a designation to one place. Each check
 * walks all its tables, lists the first ten findings as text and goes on counting the rest, then
 * sets the status, shows the message and returns false. How a table's rows are split into contours
 * is decided in one function, which the cell and contour checks share.
 */
#include <QStringList>

#include <algorithm>
#include <utility>

#include "calc/UnreadableCells.h"

#include "app/NumberReading.h"
#include "calc/CalculationRun.h"
#include "drawing/DrawingTableList.h"
#include "geometry/DesignationPlaces.h"
#include "geometry/TableContours.h"
#include "geometry/UnclosedRings.h"
#include "plan/ElementNumber.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PointCoordinates.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"

namespace {

// A gap inside a ring, as the list of cells carries it: column 0, no text.
constexpr int kGap = 0;

// The cells of table n a calculation cannot read, row by row: the texts its number columns refuse,
// the coordinates its points leave empty (an empty text) and its gaps (column 0).
QList<ЯчейкаНеЧисло> НечитаемыеЯчейки(PlanDocument& plan, PlanDescriptions& d, int n) {
    // Three sources are merged: refused texts, then points with an empty coordinate, then gaps,
    // which come back through the separate list of row numbers.
    QList<ЯчейкаНеЧисло> cells = НедопустимыеЯчейки(plan, d, n);
    QList<int> gaps;
    cells += ПустыеКоординаты(plan, d, n, ЧтениеТаблицыТочек(plan, d, n), &gaps);
    for (const int row : gaps)
        cells.append({row, kGap, QString()});
    // Sorting by row and then column lets the message follow the table from top to bottom. A gap
    // has column 0, so it comes before other findings of the same row.
    std::stable_sort(cells.begin(), cells.end(), [](const ЯчейкаНеЧисло& a, const ЯчейкаНеЧисло& b) {
        return std::pair(a.строка, a.графа) < std::pair(b.строка, b.графа);
    });
    return cells;
}

// The refusal naming contours (or chains of pieces) by their places: `что` is wrong with them,
// the first ten places, the rest counted of `всего`, then `совет`; the status «Расчет не выполнен.».
void отказатьПоМестам(ПрогонРасчета& прогон, QStringList места, int всего, const QString& что, const QString& совет) {
    // The list holds the named places while the total counts all of them: 13 found with 10 named
    // adds a line for the remaining 3. The list is taken by value, so the extra line does not
    // reach the caller's copy.
    if (всего > места.size())
        места << QStringLiteral("и еще %1").arg(всего - места.size());
    прогон.статус(QStringLiteral("Расчет не выполнен."));
    prompter().message(QStringLiteral("Расчет не выполнен: ") + что + QStringLiteral(":\n") + места.join(u'\n') +
                           u'\n' + совет,
                       MessageButtons::Ok, MessageIcon::Warning);
}

// Each table that has a grid, with the parameters its contours are read with (its pair; open
// pieces where the table holds an adjacent plot's, in ОткрытыеКонцы) and its caption.
template <typename F>
void каждаяТаблица(ПрогонРасчета& прогон, const QList<ТаблицаКонтуровПлощади>& таблицы, F&& f) {
    PlanDescriptions& d = прогон.описания();
    for (const ТаблицаКонтуровПлощади& table : таблицы) {
        const TextGrid* grid = прогон.план().grid(table.таблица.элемент);
        if (!grid)
            continue;
        // A fresh set of parameters is built for each table, so a callback may change it without
        // affecting the next table.
        ПараметрыКонтуров parameters;
        parameters.СуществующаяПара = table.существующая;
        parameters.ОткрытыеКонцы = ЧтениеТаблицыТочек(прогон.план(), d, table.таблица.элемент).открытыеКонцы;
        f(*grid, table, parameters, НадписьБезМеток(d.ЗаклНадпись(table.таблица.поле)));
    }
}

}  // namespace

ЧтениеКонтуровТочек ЧтениеТаблицыТочек(PlanDocument& plan, PlanDescriptions& d, int n) {
    ЧтениеКонтуровТочек reading;
    // A negative number means there is no such table; the default reading is returned before the
    // number is used for any lookup.
    if (n < 0)
        return reading;
    const QString key = d.ЗаклИмя(ИндексОписания(n));
    if (key == u"УУТочки") {
        // Whether the pieces are open depends on a field of the same section instance as the
        // table, so two instances of the section can be read differently. Without that field in
        // the descriptions the pieces are not treated as open.
        const int kind = d.НомерЗакладки(QStringLiteral("УУЭтоСмежник"));
        reading.открытыеКонцы =
            kind >= 0 && ОткрытыеКонцыУточняемого(plan.value(НомерЭлемента(ЭкземплярЭлемента(n), kind)), d.ВерсияXML());
    }
    // For the other tables the list of drawing tables of the current XML generation decides: a
    // match on the point table's key counts only if the entry has style columns, and column 1 then
    // tells the contour of a row.
    for (const ТаблицаЧертежа& table : СписокТаблицЧертежа(d.ВерсияXML()))
        if (table.стильная && table.точки == key)
            reading.графаКонтура = 1;
    return reading;
}

// The scan does not stop at the tenth cell, because the total and the kinds of trouble in the
// heading must cover the cells that are not named too.
bool ЧислаТаблицЧитаются(ПрогонРасчета& прогон, const QList<ЧитаемаяТаблица>& таблицы, const QString& где) {
    PlanDescriptions& d = прогон.описания();
    constexpr int kNamed = 10;
    QStringList named;
    int count = 0;
    bool refused = false, empty = false, gap = false;
    for (const ЧитаемаяТаблица& table : таблицы) {
        const TextGrid* grid = прогон.план().grid(table.элемент);
        if (!grid)
            continue;
        for (const ЯчейкаНеЧисло& cell : НечитаемыеЯчейки(прогон.план(), d, table.элемент)) {
            // A gap also carries an empty text, so the column is tested first below; otherwise a
            // blank row would be counted as a point without a coordinate.
            const bool none = cell.текст.isEmpty();
            (cell.графа == kGap ? gap : none ? empty : refused) = true;
            // The count rises for each cell, but the place text is built for the first ten alone.
            // The kind was already noted above, so an eleventh cell still shows in the heading.
            if (count++ >= kNamed)
                continue;
            QString place = QStringLiteral("%1«%2», строка %3")
                                .arg(table.вкладка.isEmpty() ? QString() : table.вкладка + QStringLiteral(", "),
                                     НадписьБезМеток(d.ЗаклНадпись(table.поле)))
                                .arg(cell.строка);
            // A gap concerns the whole row and has no column of its own, so it is finished here,
            // before the column caption is looked up.
            if (cell.графа == kGap) {
                named << place + QStringLiteral(": пустая строка внутри контура");
                continue;
            }
            // The column is named by its heading in row 0 of the grid, with marks removed and
            // white space collapsed to fit one line.
            place += QStringLiteral(", графа «%1»: ").arg(НадписьБезМеток(grid->text(0, cell.графа)).simplified());
            named << place + (none ? QStringLiteral("координата точки не заполнена")
                                   : QStringLiteral("«%1» %2").arg(cell.текст, ОтказЧислаГрафы(cell.текст)));
        }
    }
    if (count == 0)
        return true;
    // With 14 cells found and 10 named, the last line tells of 4 more.
    if (count > named.size())
        named << QStringLiteral("и еще %1").arg(count - named.size());
    QStringList kinds;
    if (empty)
        kinds << QStringLiteral("точки без координаты");
    if (gap)
        kinds << QStringLiteral("пустые строки внутри контуров");
    if (refused)
        kinds << QStringLiteral("значения, которые не читаются как числа");
    // Joins the kinds into a phrase: one stands alone, two are linked by the conjunction, and with
    // three the first two are separated by a comma. The list cannot be empty here, since each
    // counted cell set one of the flags.
    const QString what = kinds.size() < 2 ? kinds.join(QString())
                                          : kinds.mid(0, kinds.size() - 1).join(QStringLiteral(", ")) +
                                                QStringLiteral(" и ") + kinds.back();
    прогон.статус(QStringLiteral("Расчет не выполнен."));
    prompter().message(QStringLiteral("Расчет не выполнен: %1 есть %2:\n").arg(где, what) + named.join(u'\n') +
                           QStringLiteral("\nИсправьте их и повторите расчет."),
                       MessageButtons::Ok, MessageIcon::Warning);
    return false;
}

// Equal bounds give the singular form, so 5 and 5 read as row 5, while 5 and 8 read as rows 5–8.
// An empty tab name leaves out the tab together with its comma.
QString МестоКонтура(const QString& вкладка, const QString& таблица, int first, int last) {
    const QString rows = first == last ? QStringLiteral("строка %1").arg(first)
                                       : QStringLiteral("строки %1–%2").arg(first).arg(last);
    return QStringLiteral("%1«%2», %3").arg(вкладка.isEmpty() ? QString() : вкладка + QStringLiteral(", "), таблица, rows);
}

// The flag changes just the explanation and the advice; the places, the remaining count and the
// status are handled alike in both cases.
void ОтказатьКонтурБезПлощади(ПрогонРасчета& прогон, QStringList места, int всего, bool пересекаетСебя) {
    if (пересекаетСебя) {
        отказатьПоМестам(прогон, std::move(места), всего,
                         QStringLiteral("граница контура пересекает сама себя — такой контур не имеет своей площади"),
                         QStringLiteral("Проверьте порядок точек контура (две строки могли поменяться местами) и "
                                        "повторите расчет."));
        return;
    }
    отказатьПоМестам(прогон, std::move(места), всего,
                     QStringLiteral("контур не имеет площади (в нем меньше трех разных точек или все точки лежат на "
                                    "одной прямой)"),
                     QStringLiteral("Исправьте контур и повторите расчет."));
}

namespace {

// The contours of the tables that do not come back to their first point, each named by its rows and
// where its first point comes back after an empty row; with `толькоПослеПустой` only those whose
// rows after an empty row may close them (НезамкнутыеПередПустой). Their count.
int незамкнутые(ПрогонРасчета& прогон, const QList<ТаблицаКонтуровПлощади>& таблицы, bool толькоПослеПустой,
                QStringList& named) {
    constexpr int kNamed = 10;
    int count = 0;
    каждаяТаблица(прогон, таблицы, [&](const TextGrid& grid, const ТаблицаКонтуровПлощади& table,
                                       const ПараметрыКонтуров& parameters, const QString& caption) {
        // Both searches return the same kind of record, so the naming below serves the narrow
        // question (may rows after an empty row close the contour) and the broad one (is it closed
        // at all).
        const std::vector<НезамкнутыйКонтур> open = толькоПослеПустой
                                                       ? НезамкнутыеПередПустой(grid, table.x, table.y, parameters)
                                                       : НезамкнутыеКонтуры(grid, table.x, table.y, parameters);
        for (const НезамкнутыйКонтур& contour : open) {
            // Counting goes on past the tenth contour, so the returned total may exceed the number
            // of names and the caller can state the difference.
            if (count++ >= kNamed)
                continue;
            QString place = МестоКонтура(table.таблица.вкладка, caption, contour.первая, contour.последняя);
            // A positive value is the row where the first point comes back; otherwise that part of
            // the text is left out. The note on the empty row is likewise added only when its row
            // number is known.
            if (contour.повтор > 0)
                place += QStringLiteral(": первая точка контура повторяется в строке %1").arg(contour.повтор);
            if (contour.пустая > 0)
                place += QStringLiteral(", после пустой строки %1 — если эта пустая строка стоит внутри контура, "
                                        "удалите ее")
                             .arg(contour.пустая);
            named << place;
        }
    });
    return count;
}

}  // namespace

// One pass gathers four kinds of findings in separate lists and counters, and the refusals
// afterwards are tried in a fixed order. The first kind that has findings gives the message and
// ends the check, so a table with several kinds of trouble reports them over successive runs.
bool КонтурыИмеютПлощадь(ПрогонРасчета& прогон, const QList<ТаблицаКонтуровПлощади>& таблицы) {
    constexpr int kNamed = 10;
    QStringList named, chains, faults, places;
    int count = 0, open = 0, faulty = 0, twice = 0;
    каждаяТаблица(прогон, таблицы, [&](const TextGrid& grid, const ТаблицаКонтуровПлощади& table,
                                       ПараметрыКонтуров& parameters, const QString& caption) {
        // The flag moves from one reading to the other: pieces that are open for the table in
        // general are joined into rings here, since an area needs rings. Leaving both set would
        // ask for two readings at once.
        parameters.КольцаИзЧастей = parameters.ОткрытыеКонцы;
        parameters.ОткрытыеКонцы = false;
        const QString where = QStringLiteral("%1«%2», ").arg(
            table.таблица.вкладка.isEmpty() ? QString() : table.таблица.вкладка + QStringLiteral(", "), caption);
        for (const ЦепочкаБезКольца& chain : ЧастиБезКольца(grid, table.x, table.y, parameters))
            if (open++ < kNamed)
                chains << where + ОписаниеЦепочки(chain);
        // The topology of the rings, as the contours are read for the area.
        for (const ИзъянКонтура& fault : ИзъяныКонтуров(grid, table.x, table.y, parameters))
            if (faulty++ < kNamed)
                faults << where + ОписаниеИзъяна(fault);
        // One designation, one place: in the pairs the table is read in.
        const int n = table.таблица.элемент;
        // Designations are compared over the coordinate pairs the table is described with; the
        // pair passed in by the caller serves when the description gives none.
        ПарыКоординат pairs = ПарыКоординатТаблицы(grid, прогон.описания(), n);
        if (pairs.empty())
            pairs = {{table.x, table.y}};
        const ЧтениеКонтуровТочек reading = ЧтениеТаблицыТочек(прогон.план(), прогон.описания(), n);
        for (const ДваМестаОбозначения& two :
             ОбозначенияВДвухМестах(grid, ТочкиТаблицы(grid, pairs, reading), ГрафыОбозначений(pairs)))
            if (twice++ < kNamed)
                places << where + ОписаниеДвухМест(two);
        // This leaves the callback for the current table, not the whole check. Chains, ring faults
        // and repeated designations have been gathered by now, so just the search for contours
        // without area is skipped.
        if (table.безПлощадиОпускаются)
            return;
        for (const auto& [first, last] : КонтурыБезПлощади(grid, table.x, table.y, parameters))
            if (count++ < kNamed)
                named << МестоКонтура(table.таблица.вкладка, caption, first, last);
    });
    // Chains come first in the order of refusals: while the pieces form no ring, there is no
    // complete boundary to take an area from.
    if (open > 0) {
        отказатьПоМестам(прогон, chains, open,
                         QStringLiteral("части границы не образуют замкнутый контур (каждая часть должна начинаться в "
                                        "точке, где закончилась предыдущая, а последняя — заканчиваться в первой "
                                        "точке первой части)"),
                         QStringLiteral("Наберите части по порядку обхода контура, каждую от точки, где закончилась "
                                        "предыдущая (точку стыка частей набирают в обеих частях), и допишите "
                                        "пропущенную часть; если контур набран целиком одной частью, удалите пустую "
                                        "строку внутри него. Затем повторите расчет."));
        return false;
    }
    // A contour typed without its closing row whose first point comes back below, after an empty
    // row: that row may stand inside one ring (its rows after it then close it) or between two; no
    // figure is taken from either reading.
    QStringList unclosed;
    // This is a second pass over the tables with parameters built anew, so open pieces are read as
    // open here and not as rings. It runs only once no broken chain was found.
    if (const int ambiguous = незамкнутые(прогон, таблицы, true, unclosed); ambiguous > 0) {
        отказатьПоМестам(прогон, unclosed, ambiguous,
                         QStringLiteral("контур не замкнут (его последняя строка не повторяет первую точку контура), "
                                        "а его первая точка повторяется ниже, после пустой строки: неясно, стоит ли "
                                        "эта пустая строка внутри контура"),
                         QStringLiteral("Если пустая строка стоит внутри контура, удалите ее; если это разные "
                                        "контуры, замкните каждый строкой с его первой точкой. Затем повторите "
                                        "расчет."));
        return false;
    }
    // Contours without area are reported ahead of crossings and overlaps, even if both were found
    // in the same pass.
    if (count > 0) {
        ОтказатьКонтурБезПлощади(прогон, named, count);
        return false;
    }
    if (faulty > 0) {
        отказатьПоМестам(прогон, faults, faulty,
                         QStringLiteral("граница контура пересекает сама себя, повторяет или перекрывает другой контур "
                                        "того же участка — такой контур не имеет своей площади"),
                         QStringLiteral("Исправьте порядок точек или удалите лишний контур и повторите расчет. Контуры, "
                                        "которые только касаются друг друга по стороне или в точке, — это разные "
                                        "контуры участка, а не внутренние границы."));
        return false;
    }
    // Reached when the contours themselves raised no objection; what remains is a designation
    // shared by points in different places.
    if (twice > 0) {
        отказатьПоМестам(прогон, places, twice,
                         QStringLiteral("одно обозначение дано разным точкам (у каждой точки участка свой номер)"),
                         QStringLiteral("Дайте точке в одной из строк свой номер (или исправьте ее координаты, если "
                                        "это та же точка) и повторите расчет."));
        return false;
    }
    return true;
}

// The broad search is used here, so a contour is refused for not returning to its first point even
// if no later row repeats that point. Area and crossings are not examined; a caller that needs
// those must also run the area check.
bool КонтурыЗамкнуты(ПрогонРасчета& прогон, const QList<ТаблицаКонтуровПлощади>& таблицы) {
    QStringList named;
    const int count = незамкнутые(прогон, таблицы, false, named);
    if (count == 0)
        return true;
    // The total is passed separately from the names, because the list stops at ten.
    отказатьПоМестам(прогон, named, count,
                     QStringLiteral("контур не замкнут (его последняя строка не повторяет первую точку контура), и "
                                    "сторона от последней точки к первой неизвестна"),
                     QStringLiteral("Замкните каждый контур строкой с его первой точкой и повторите расчет."));
    return false;
}
