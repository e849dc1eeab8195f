#include "geometry/UnclosedRings.h"

#include "plan/PointCoordinates.h"
#include "plan/TextGrid.h"

std::vector<НезамкнутыйКонтур> НезамкнутыеПередПустой(const TextGrid& grid, int графаX, int графаY,
                                                      const ПараметрыКонтуров& параметры) {
    std::vector<НезамкнутыйКонтур> found;
    const std::vector<НезамкнутыйКонтур> open = НезамкнутыеКонтуры(grid, графаX, графаY, параметры);
    if (open.empty())
        return found;
    // Which rows are points, in the pairs the contours are read in.
    ПарыКоординат pairs{{графаX, графаY}};
    if (grid.text(0, 3) == u"X сущ, м")
        pairs = {{3, 4}, {5, 6}};
    else if (grid.text(0, 2) == u"X сущ, м")
        pairs = {{2, 3}, {4, 5}};
    const ТочкиТаблицы rows(grid, pairs);
    for (const НезамкнутыйКонтур& contour : open) {
        if (contour.повтор <= 0 || contour.пустая <= 0)
            continue;
        int first = contour.пустая + 1;
        while (first < rows.строк() && rows.вид(first) != ВидСтрокиТочек::Точка)
            ++first;
        if (first != contour.повтор)
            found.push_back(contour);
    }
    return found;
}
