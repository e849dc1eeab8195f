#pragma once

#include <vector>

#include "geometry/DrawingLine.h"
#include "geometry/DrawingPoint.h"

// Plane geometry of survey coordinates: X north, Y east, metres; angles in radians from north
// clockwise towards east. Free functions without state that never change their arguments,
// except the `last` index of the box functions, which -1 turns into the array's upper bound.

// The constant the program has always used for π (not the double nearest to π).
inline constexpr double ПИ = 3.14159265358979;
// The distance from a segment when the perpendicular foot misses it.
inline constexpr double РасстояниеМимо = 1e9;

// Direction angle from point a to point b, in [0, 2π); coincident points give π/2.
double ДирУгол(const ТочкаЧертежа& from, const ТочкаЧертежа& to);
double ДирУголXY(double x1, double y1, double x2, double y2);
// The same on a coordinate table: table[0] holds the X values and table[1] the Y values,
// indexed by point. An index outside the table gives π/2.
double ДирУголМассив(const std::vector<std::vector<double>>& table, int from, int to);

// Distance between two points rounded to two decimals, halves to the even neighbour
// (0.125 gives 0.12, 0.375 gives 0.38); 0 when the arithmetic fails.
double Расстояние(double x1, double y1, double x2, double y2);
// Расстояние written with two decimals ("5.00"), as QString::number(Расстояние(...), 'f', 2).
QString ТекстРасстояния(double x1, double y1, double x2, double y2);
double ДлинаЛинии(const ЛинияЧертежа& line);

// Unrounded distance of a point from a segment, or 1e9 when the perpendicular foot falls
// outside it; 0 when the arithmetic fails.
double РасстояниеДоОтрезка(double x1, double y1, double x2, double y2, const ТочкаЧертежа& point);
double РасстояниеДоЛинии(const ЛинияЧертежа& line, const ТочкаЧертежа& point);

// A bare place: the rings of a point table read for their areas and containment.
struct ТочкаXY {
    double X = 0;
    double Y = 0;
};
using МассивXY = std::vector<ТочкаXY>;

// Area of the ring first..last (closed implicitly), unrounded, whatever its direction.
double ПлощадьКонтура(const МассивТочек& points, int first, int last);
double ПлощадьКонтура(const МассивXY& points, int first, int last);

// True when the point lies inside the ring first..last or on its boundary.
bool ТочкаВнутриКонтура(const МассивТочек& points, const ТочкаЧертежа& point, int first, int last);
bool ТочкаВнутриКонтура(const МассивXY& points, const ТочкаXY& point, int first, int last);

// Bounding box of a range; a point whose ТипТочки holds a radius widens it by that radius.
// An empty range leaves the start values (min 1e15, max -1e15).
struct Габариты {
    double minX = 1e15;
    double maxX = -1e15;
    double minY = 1e15;
    double maxY = -1e15;
};
Габариты ГабаритыТочек(const МассивТочек& points, int first, int& last);

// Aspect ratio K of the bounding box of the range: the longer rounded extent over the shorter,
// 0 when either rounded extent is 0.
double СоотношениеСторон(const МассивТочек& points, int first, int& last);
// The same for a box already measured.
double СоотношениеСторон(const Габариты& box);

// The circle radius written in a point's ТипТочки, or 0 when it holds none.
double РадиусТипаТочки(const QString& pointType);
