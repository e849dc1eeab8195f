#pragma once

class ПрогонРасчета;
class TextGrid;
enum class ИтогРасчета;

// The six side tables (ОУГраницыЗемУч, УУГраницы and the side tables of parts) from the point
// table before them: one row per side between consecutive points of each contour with its
// length, in generations 2 and 3 also its directional angle; title rows before the contours of
// a plot of several contours.
ИтогРасчета ЧастиГраницы(ПрогонРасчета& прогон);

// ДирекционныйУгол: the angle of the segment from point 1 to point 2 in radians, 0 up to 2π,
// from the X (north) axis clockwise towards Y (east); coincident points give π/2.
double ДирекционныйУгол(double x1, double y1, double x2, double y2);

// ТипСтрокиКоординат: 3 when the refined pair of the row (columns 5 - shift, 6 - shift) holds
// values, else 1 when the existing pair (3 - shift, 4 - shift) does, else -1.
int ТипСтрокиКоординат(const TextGrid& grid, int row, int shift);
