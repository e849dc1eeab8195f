#include <algorithm>

#include "geometry/UnclosedRings.h"

#include "plan/PointCoordinates.h"
#include "plan/TextGrid.h"

namespace {

// The areas of the contours of the grid as the calculations read them, in order of size.
std::vector<double> площадиКонтуров(const TextGrid& grid, int графаX, int графаY, const ПараметрыКонтуров& параметры) {
    std::vector<double> areas;
    for (const КонтурТаблицы& k : КонтурыСтрокТаблицы(grid, графаX, графаY, 0, параметры))
        areas.push_back(k.Площадь);
    std::sort(areas.begin(), areas.end());
    return areas;
}

// The coordinate pairs the contours are read in: a pair table's existing and refined pairs.
ПарыКоординат пары(const TextGrid& grid, int графаX, int графаY) {
    if (grid.text(0, 3) == u"X сущ, м")
        return {{3, 4}, {5, 6}};
    if (grid.text(0, 2) == u"X сущ, м")
        return {{2, 3}, {4, 5}};
    return {{графаX, графаY}};
}

}  // namespace

std::vector<НезамкнутыйКонтур> НезамкнутыеПередПустой(const TextGrid& grid, int графаX, int графаY,
                                                      const ПараметрыКонтуров& параметры) {
    std::vector<НезамкнутыйКонтур> found;
    std::vector<double> asRead;
    for (const НезамкнутыйКонтур& contour : НезамкнутыеКонтуры(grid, графаX, графаY, параметры)) {
        if (contour.повтор <= 0 || contour.пустая <= 0)
            continue;
        // The table read with that empty row taken out (the ring it stood in then closed), beside the
        // table as it is read.
        TextGrid without = grid;
        without.setChangeHandler({});
        without.removeRow(contour.пустая);
        // That reading is one only where the contour after the ring it closes is closed too (or there
        // is none): a ring typed without its closing row and the next typed from its first point
        // would leave that next one short of its first point.
        const int closing = contour.повтор - 1;
        int next = -1;
        const ТочкиТаблицы rows(without, пары(without, графаX, графаY));
        for (const auto& [first, last] : rows.контуры())
            if (first > closing && (next < 0 || first < next))
                next = first;
        const std::vector<НезамкнутыйКонтур> stillOpen = НезамкнутыеКонтуры(without, графаX, графаY, параметры);
        // The first point right after the empty row: a contour may start there.
        const ТочкиТаблицы asTyped(grid, пары(grid, графаX, графаY));
        int afterEmpty = contour.пустая + 1;
        while (afterEmpty < asTyped.строк() && asTyped.вид(afterEmpty) != ВидСтрокиТочек::Точка)
            ++afterEmpty;
        if (afterEmpty == contour.повтор && next > 0 &&
            std::any_of(stillOpen.begin(), stillOpen.end(), [&](const НезамкнутыйКонтур& k) { return k.первая == next; }))
            continue;
        if (asRead.empty())
            asRead = площадиКонтуров(grid, графаX, графаY, параметры);
        if (площадиКонтуров(without, графаX, графаY, параметры) != asRead)
            found.push_back(contour);
    }
    return found;
}
