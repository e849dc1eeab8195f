#pragma once

// The drawing model of a large plan for the viewer's benchmarks: `points` points in contours of
// ten (ellipses 30 by 50 m keyed ":ЗУ0", ":ЗУ1", ...), a contour a cell of 50 by 80 m, about 1.6
// times as many columns of cells as rows; the points named «н1», «н2», ..., taking the symbols in
// turn, black, joined by solid red lines.

#include <cmath>

#include "geometry/PointSet.h"
#include "plan/DrawingStyles.h"

inline НаборТочек largeDrawingModel(int points) {
    НаборТочек model;
    const QList<СимволТочки>& symbols = ТаблицаСимволовТочек();
    const int contours = points / 10;
    const int columns = static_cast<int>(std::ceil(std::sqrt(contours * 1.6)));
    for (int k = 0; k < contours; ++k)
        for (int i = 0; i < 10; ++i) {
            const double a = 2 * 3.14159265358979 * i / 10;
            ТочкаЧертежа p;
            p.X = 5000 + (k / columns) * 80.0 + 15 * std::cos(a);
            p.Y = 7000 + (k % columns) * 50.0 + 25 * std::sin(a);
            p.КлючКонтура = QStringLiteral(":ЗУ%1").arg(k);
            p.Обозначение = QStringLiteral("н%1").arg(k * 10 + i + 1);
            p.ТипТочки = symbols[(k + i) % symbols.size()].имя;
            p.ЦветТочки = QStringLiteral("черный");
            p.ТипЛинии = QStringLiteral("сплошная");
            p.ЦветЛинии = QStringLiteral("красный");
            model.ТочкиЧертежа.push_back(p);
        }
    return model;
}
