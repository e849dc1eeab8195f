#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "calc/SchemeFormedPlots.h"

#include "app/TextHelpers.h"
#include "calc/CalculationQuestions.h"
#include "calc/CalculationRun.h"
#include "calc/UnreadableCells.h"
#include "drawing/DrawingTableList.h"
#include "drawing/PlanDrawingSource.h"
#include "geometry/PlaneGeometry.h"
#include "geometry/PointSet.h"
#include "geometry/RingTopology.h"
#include "model/SectionTable.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PointCoordinates.h"
#include "plan/TextGrid.h"

namespace {

bool совпадает(const ТочкаЧертежа& a, const ТочкаЧертежа& b) {
    return a.Обозначение == b.Обозначение && a.X == b.X && a.Y == b.Y;
}

double доСотых(double value) { return std::round(value * 100.0) / 100.0; }

// The rings of the model's points, in order; an entry's rows are model indexes here. With the
// contour of each point (the one reading of its table, КонтурыТочекМодели) a ring is the points of
// one contour.
КонтурыТаблицы Кольца(const МассивТочек& точки, const std::vector<int>* контурТочки) {
    КонтурыТаблицы кольца;
    if (контурТочки) {
        for (size_t i = 0; i < точки.size(); ++i) {
            if (i == 0 || (*контурТочки)[i] != (*контурТочки)[i - 1]) {
                КонтурТаблицы ring;
                ring.Обозначение = точки[i].КлючКонтура;
                ring.ПерваяСтрока = static_cast<int>(i);
                ring.Прочитан = true;
                кольца.push_back(ring);
            }
            КонтурТаблицы& ring = кольца.back();
            ring.ПоследняяСтрока = static_cast<int>(i);
            ring.Площадь = доСотых(ПлощадьКонтура(точки, ring.ПерваяСтрока, ring.ПоследняяСтрока));
        }
        return кольца;
    }
    const int last = static_cast<int>(точки.size()) - 1;
    КонтурТаблицы текущее;
    текущее.Обозначение = точки[0].КлючКонтура;
    текущее.Прочитан = true;
    int i = 1;
    while (i <= last) {
        const int first = текущее.ПерваяСтрока;
        const bool closes = совпадает(точки[static_cast<size_t>(i)], точки[static_cast<size_t>(first)]);
        const bool newKey = !closes && точки[static_cast<size_t>(i)].КлючКонтура != текущее.Обозначение;
        if (!closes && !newKey && i < last) {
            ++i;
            continue;
        }
        // A point of another key belongs to the next ring, not to this one.
        текущее.ПоследняяСтрока = newKey ? i - 1 : i;
        текущее.Площадь = доСотых(ПлощадьКонтура(точки, first, текущее.ПоследняяСтрока));
        кольца.push_back(текущее);
        const int next = newKey ? i : i + 1;
        if (next >= last) {
            // A single point left at the end starts no ring.
            return кольца;
        }
        текущее = КонтурТаблицы{};
        текущее.Обозначение = точки[static_cast<size_t>(next)].КлючКонтура;
        текущее.ПерваяСтрока = next;
        текущее.Прочитан = true;
        i = next + 1;
    }
    // Only one point: one ring of it, of no area.
    кольца.push_back(текущее);
    return кольца;
}

// The places of model points first..last.
МассивXY местаТочек(const МассивТочек& точки, int first, int last) {
    МассивXY places;
    for (int i = std::max(first, 0); i <= last && i < static_cast<int>(точки.size()); ++i)
        places.push_back({точки[static_cast<size_t>(i)].X, точки[static_cast<size_t>(i)].Y});
    return places;
}

// Changes the sign of ring i once for every earlier ring named `plot` that holds it, as the geometry
// engine answers (its region inside the other's; a ring touching it from outside is not); true when
// one did.
bool внутриУчастка(КонтурыТаблицы& кольца, const МассивТочек& точки, int i, const QString& plot) {
    const int first = кольца[static_cast<size_t>(i)].ПерваяСтрока;
    if (first + 1 >= static_cast<int>(точки.size()))
        return false;
    const МассивXY own = местаТочек(точки, first, кольца[static_cast<size_t>(i)].ПоследняяСтрока);
    bool inside = false;
    for (int v = i - 1; v >= 0; --v) {
        const КонтурТаблицы& ring = кольца[static_cast<size_t>(v)];
        if (ring.Обозначение != plot)
            continue;
        if (РасположениеТочек(own, местаТочек(точки, ring.ПерваяСтрока, ring.ПоследняяСтрока)) == РасположениеКолец::Внутри) {
            кольца[static_cast<size_t>(i)].Площадь = -кольца[static_cast<size_t>(i)].Площадь;
            inside = true;
        }
    }
    return inside;
}

bool участок(const QString& designation) {
    return designation.toUpper().contains(QStringLiteral(":ЗУ")) && !designation.contains(u'/');
}

// The contour of each point of the model as the one reading of its point table divides the table
// (ТочкиТаблицы, read as the drawing reads it): the points of one contour share a number.
std::vector<int> КонтурыТочекМодели(ПрогонРасчета& прогон, const МассивТочек& точки) {
    std::vector<int> контур(точки.size(), -1);
    QHash<QString, std::vector<std::pair<int, int>>> contoursOf;
    QHash<QString, int> firstOf;
    QSet<QString> keys;
    for (const ТочкаЧертежа& point : точки)
        keys.insert(point.КлючТаблицы);
    int next = 0;
    for (const ТаблицаЧертежа& table : СписокТаблицЧертежа(прогон.версия())) {
        const int n = keys.contains(table.точки) ? прогон.поле(table.точки) : -1;
        const TextGrid* grid = n < 0 ? nullptr : прогон.план().grid(n);
        if (!grid || contoursOf.contains(table.точки))
            continue;
        const ТочкиТаблицы rows(*grid, {{table.x, table.y}}, ЧтениеТаблицыТочек(прогон.план(), прогон.описания(), n));
        contoursOf.insert(table.точки, rows.контуры());
        firstOf.insert(table.точки, next);
        next += static_cast<int>(rows.контуры().size());
    }
    for (size_t i = 0; i < точки.size(); ++i) {
        const auto found = contoursOf.constFind(точки[i].КлючТаблицы);
        if (found == contoursOf.constEnd())
            continue;
        const int row = точки[i].СтрокаТаблицы;
        for (size_t k = 0; k < found->size(); ++k)
            if ((*found)[k].first <= row && row <= (*found)[k].second)
                контур[i] = firstOf.value(точки[i].КлючТаблицы) + static_cast<int>(k);
    }
    return контур;
}

// Whether every ring the table would sum into a plot's area encloses one: the rings are marked
// on a copy of the table's shape, and each of no area is named by the rows of its table.
bool КольцаУчастковИмеютПлощадь(ПрогонРасчета& прогон, const TextGrid& target, const МассивТочек& точки,
                                const std::vector<int>& контурТочки) {
    TextGrid scratch(2, target.cols());
    КонтурыТаблицы rings;
    if (!ОбозначенияИПлощади(scratch, точки, rings, &контурТочки))
        return true;
    PlanDescriptions& d = прогон.описания();
    constexpr int kNamed = 10;
    QStringList named, crossing;
    int count = 0, crossed = 0;
    for (const КонтурТаблицы& ring : rings) {
        if (ring.СоотношениеСторон != 1)
            continue;
        // A ring crossing itself has no area of its own either, whatever its sum gives.
        const bool crosses = КольцоПересекаетСебя(местаТочек(точки, ring.ПерваяСтрока, ring.ПоследняяСтрока));
        if (ring.Площадь != 0 && !crosses)
            continue;
        const ТочкаЧертежа& first = точки[static_cast<size_t>(ring.ПерваяСтрока)];
        const ТочкаЧертежа& last = точки[static_cast<size_t>(ring.ПоследняяСтрока)];
        const int field = first.КлючТаблицы.isEmpty() ? -1 : d.НомерЗакладки(first.КлючТаблицы);
        const QString place = МестоКонтура({}, field < 0 ? first.КлючТаблицы : НадписьБезМеток(d.ЗаклНадпись(field)),
                                           first.СтрокаТаблицы, last.СтрокаТаблицы);
        if (crosses && crossed++ < kNamed)
            crossing << place;
        else if (!crosses && count++ < kNamed)
            named << place;
    }
    if (crossed > 0) {
        ОтказатьКонтурБезПлощади(прогон, crossing, crossed, true);
        return false;
    }
    if (count == 0)
        return true;
    ОтказатьКонтурБезПлощади(прогон, named, count);
    return false;
}

}  // namespace

bool ОбозначенияИПлощади(TextGrid& target, const МассивТочек& точки, КонтурыТаблицы& контуры,
                         const std::vector<int>* контурТочки) {
    if (точки.empty() || target.cols() < 5)
        return false;
    контуры = Кольца(точки, контурТочки && контурТочки->size() == точки.size() ? контурТочки : nullptr);
    // Marking: plots, their holes and the unnamed rings inside them.
    QString plot = контуры.back().Обозначение;
    for (int i = 0; i < static_cast<int>(контуры.size()); ++i) {
        КонтурТаблицы& ring = контуры[static_cast<size_t>(i)];
        const bool previousMarked = i > 0 && контуры[static_cast<size_t>(i - 1)].СоотношениеСторон == 1;
        ring.СоотношениеСторон = 0;
        if (участок(ring.Обозначение)) {
            if (i > 0 && ring.Обозначение == plot && previousMarked)
                внутриУчастка(контуры, точки, i, plot);
            plot = ring.Обозначение;
            контуры[static_cast<size_t>(i)].СоотношениеСторон = 1;
        } else if (ring.Обозначение.isEmpty() && i > 0) {
            if (!previousMarked) {
                plot.clear();
            } else if (внутриУчастка(контуры, точки, i, plot)) {
                контуры[static_cast<size_t>(i)].СоотношениеСторон = 1;
                контуры[static_cast<size_t>(i)].Обозначение = plot;
            } else {
                plot.clear();
            }
        }
    }
    // The rows: one per plot, its rings summed.
    QString previous;
    int firstWritten = -1;
    for (const КонтурТаблицы& ring : std::as_const(контуры)) {
        if (ring.СоотношениеСторон != 1)
            continue;
        const int bracket = static_cast<int>(ring.Обозначение.indexOf(u'('));
        const QString name = bracket < 0 ? ring.Обозначение : ring.Обозначение.left(bracket);
        const int firstRow = точки[static_cast<size_t>(ring.ПерваяСтрока)].СтрокаТаблицы;
        const int lastRow = точки[static_cast<size_t>(ring.ПоследняяСтрока)].СтрокаТаблицы;
        if (name != previous || firstWritten < 0) {
            if (target.rows() < 2 || !СтрокаПустая(&target, target.rows() - 1))
                target.setRows(target.rows() + 1);
            const int row = target.rows() - 1;
            if (firstWritten < 0)
                firstWritten = row;
            target.setText(row, 1, name);
            target.setText(row, 2, QString::number(ring.Площадь, 'g', 15));
            target.setText(row, 3, QString::number(firstRow));
            target.setText(row, 4, QString::number(lastRow));
            previous = name;
        } else {
            const int row = target.rows() - 1;
            const double sum = ring.Площадь + QString(target.text(row, 2)).replace(u',', u'.').toDouble();
            target.setText(row, 2, QString::number(sum, 'g', 15));
            target.setText(row, 4, QString::number(lastRow));
        }
    }
    if (firstWritten < 0)
        return false;
    for (int row = firstWritten; row < target.rows(); ++row) {
        QString area = QString::number(QString(target.text(row, 2)).replace(u',', u'.').toDouble(), 'g', 15);
        target.setText(row, 2, ОкруглитьДоЦелого(area));
    }
    return true;
}

ИтогРасчета ОбразуемыеУчасткиСхемы(ПрогонРасчета& прогон) {
    const КонтекстРасчета& c = прогон.контекст();
    TextGrid* target = прогон.план().grid(c.элемент);
    // The model of the section instance on the tab, every point and line table of it.
    const QString section = прогон.описания().ЗаклРаздел(c.индексОписания);
    QString caption = РазделЯрлык(НомерРаздела(section));
    if (прогон.экземпляр() > 1)
        caption += QStringLiteral(" (%1)").arg(прогон.экземпляр());
    НаборТочек набор;
    bool found = false;
    ПостроитьМодельЧертежа(набор, прогон.план(), section, caption, found);
    // The rings are the contours the one reading of the point table gives. A plot's ring of no
    // area is named by its rows before anything is asked or written.
    const std::vector<int> контурТочки = КонтурыТочекМодели(прогон, набор.ТочкиЧертежа);
    if (target && !КольцаУчастковИмеютПлощадь(прогон, *target, набор.ТочкиЧертежа, контурТочки))
        return ИтогРасчета::Прервать;
    if (!СпроситьОчиститьТаблицу(прогон.среда(), target, c.элемент, c.надпись) || !target)
        return ИтогРасчета::Прервать;
    if (ОбозначенияИПлощади(*target, набор.ТочкиЧертежа, прогон.контуры, &контурТочки))
        прогон.план().УстановитьПланИзменен(true);
    if (прогон.план().ПланИзменен())
        прогон.пронумеровать(c.элемент);
    return ИтогРасчета::ОбщийКонец;
}
