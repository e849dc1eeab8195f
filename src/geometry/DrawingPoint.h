#pragma once

#include <QString>

#include <vector>

// One point as it travels outside a grid cell: through the drawing model, through every
// coordinate and extract import, the point registry of the plan and the contour sort.
// X is the north coordinate and Y the east coordinate, in metres.
struct ТочкаЧертежа {
    // Element key of the point table the drawing model read the point from; empty for imports.
    QString КлючТаблицы;
    // Grid row of that table; the drawing model writes the point's styles back to it.
    int СтрокаТаблицы = 0;
    // Index of the point at the other end of the line drawn from this one (set by the viewer).
    int СледующаяТочка = 0;
    // The viewer changed the symbol, colours or label flags; only such points are written back.
    bool Изменена = false;
    double X = 0;
    double Y = 0;
    // Designation, for example 12, or н5 for a new point.
    QString Обозначение;
    // Consecutive points with one key belong to one contour: a parcel designation, a contour
    // number "(1)", marker texts joined with "&&", a split-off run marked "|||" and a count.
    QString КлючКонтура;
    // Point symbol name, or a circle radius in metres written as a number.
    QString ТипТочки;
    QString ЦветТочки;
    // Style of the line to the next point of the contour; "нет" means no line.
    QString ТипЛинии;
    QString ЦветЛинии;
    bool Подчеркнутая = false;
    bool Курсив = false;
    // Mean square error of the point position, metres.
    double Погрешность = 0;
    // How the point is fixed on the ground (the height H for the Ukrainian exchange file).
    QString Закрепление;
    // Index of the ring of the point within its parcel geometry, from 0.
    int НомерКольца = 0;
    // Ordinal number of the point in the extract.
    int ПорядковыйНомер = 0;
    // Running number of the element list the point was read from in the current extract import.
    int НомерКонтураИмпорта = 0;
    // On the first point of a contour: the contour is not a closed ring; it is neither
    // normalised nor given a closing row.
    bool НеНормализовать = false;
    QString Примечание;
    // Radius of a circle object as text; empty for ordinary points.
    QString Радиус;
    // The mean square error as the extract wrote it.
    QString ПогрешностьТекст;
    // X and Y cell texts as read from a point table (kept by the contour sort).
    QString XТекст;
    QString YТекст;
    // Point identifier of the Ukrainian exchange file.
    int КодТочки = 0;

    bool operator==(const ТочкаЧертежа&) const = default;
};

// Two records stand on the same place when their X and Y doubles are exactly equal.
inline bool ОднаТочка(const ТочкаЧертежа& a, const ТочкаЧертежа& b) {
    return a.X == b.X && a.Y == b.Y;
}

using МассивТочек = std::vector<ТочкаЧертежа>;

// The upper bound of a point array: -1 when it holds no point.
inline int ВГраницаТочек(const МассивТочек& points) {
    return static_cast<int>(points.size()) - 1;
}
