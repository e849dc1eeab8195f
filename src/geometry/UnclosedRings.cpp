#include "geometry/UnclosedRings.h"

#include <algorithm>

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
        if (asRead.empty())
            asRead = площадиКонтуров(grid, графаX, графаY, параметры);
        if (площадиКонтуров(without, графаX, графаY, параметры) != asRead)
            found.push_back(contour);
    }
    return found;
}
