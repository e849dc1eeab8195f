#pragma once

#include <QString>

#include <utility>
#include <vector>

// One point as it travels outside a grid cell: through the drawing model, through every
// coordinate and extract import, the point registry of the plan and the contour sort.
// X is the north coordinate and Y the east coordinate, in metres.
struct ТочкаЧертежа {
    // Element key of the point table the drawing model read the point from; empty for imports.
    QString КлючТаблицы;
    // Grid row of that table; the drawing model writes the point's styles back to it. (An office
    // table import keeps here the row of the file a point it names in a warning was read from.)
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

    // Member by member, each text by its pointers: contours are rotated and reversed point by
    // point, a million points at a time, and the three moves of the general swap cost several
    // times as much.
    friend void swap(ТочкаЧертежа& a, ТочкаЧертежа& b) noexcept {
        using std::swap;
        a.КлючТаблицы.swap(b.КлючТаблицы);
        swap(a.СтрокаТаблицы, b.СтрокаТаблицы);
        swap(a.СледующаяТочка, b.СледующаяТочка);
        swap(a.Изменена, b.Изменена);
        swap(a.X, b.X);
        swap(a.Y, b.Y);
        a.Обозначение.swap(b.Обозначение);
        a.КлючКонтура.swap(b.КлючКонтура);
        a.ТипТочки.swap(b.ТипТочки);
        a.ЦветТочки.swap(b.ЦветТочки);
        a.ТипЛинии.swap(b.ТипЛинии);
        a.ЦветЛинии.swap(b.ЦветЛинии);
        swap(a.Подчеркнутая, b.Подчеркнутая);
        swap(a.Курсив, b.Курсив);
        swap(a.Погрешность, b.Погрешность);
        a.Закрепление.swap(b.Закрепление);
        swap(a.НомерКольца, b.НомерКольца);
        swap(a.ПорядковыйНомер, b.ПорядковыйНомер);
        swap(a.НомерКонтураИмпорта, b.НомерКонтураИмпорта);
        swap(a.НеНормализовать, b.НеНормализовать);
        a.Примечание.swap(b.Примечание);
        a.Радиус.swap(b.Радиус);
        a.ПогрешностьТекст.swap(b.ПогрешностьТекст);
        a.XТекст.swap(b.XТекст);
        a.YТекст.swap(b.YТекст);
        swap(a.КодТочки, b.КодТочки);
    }
};
// A member added to the point is added to its swap too: this size says that the list above is
// whole (thirteen texts and the numbers and flags between them, on a 64-bit system).
static_assert(sizeof(void*) != 8 || sizeof(ТочкаЧертежа) == 13 * sizeof(QString) + 72,
              "a member of ТочкаЧертежа changed: swap() names every member");

// Two records stand on the same place when their X and Y doubles are exactly equal.
inline bool ОднаТочка(const ТочкаЧертежа& a, const ТочкаЧертежа& b) {
    return a.X == b.X && a.Y == b.Y;
}

using МассивТочек = std::vector<ТочкаЧертежа>;

// The upper bound of a point array: -1 when it holds no point.
inline int ВГраницаТочек(const МассивТочек& points) {
    return static_cast<int>(points.size()) - 1;
}
