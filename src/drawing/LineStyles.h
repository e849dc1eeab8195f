#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "drawing/DrawingPass.h"
#include "geometry/DrawingLine.h"

// The lines of the drawing in the program's line styles (the names of ТипыЛиний, any letter
// case, or a width in millimetres), with their length labels.

// The pen width in pixels of a style text that starts with a width in millimetres: the
// millimetres in points, rounded to 2 decimals, kept within 1..32767, rounded to whole pixels
// (halves to even): "0,25" and 0.5 give 1, 1 gives 3, 2 gives 6, "3" gives 8. 0 for a text
// that holds no positive width ("сплошная", "").
int ШиринаПераЛинии(const QString& стиль);
// The width in millimetres a style text starts with ("," read as "."); 0 when none.
double ШиринаЛинииММ(const QString& стиль);

// The text of a length label: a blank and the length with two decimals and a decimal comma
// (" 12,35", " 0,00").
QString ТекстДлиныЛинии(double длина);

// `ПараллельныеЛинии`: the copies of a double line at distance t on its right and its left as
// seen from end 1 towards end 2 (ends north, east). Coincident ends give the same north-south
// stroke of length 2t for both.
struct ПараллельныеКопии {
    ЛинияЧертежа правая;
    ЛинияЧертежа левая;
};
ПараллельныеКопии ПараллельныеЛинии(double t, double x1, double y1, double x2, double y2);
// The same at t = 0.7u of the pass, which becomes its working size.
ПараллельныеКопии ПараллельныеЛинии(ПроходЧертежа& проход, double x1, double y1, double x2, double y2);

// The two back corners of an arrowhead of 1 m with its tip at (north, east) and the direction
// (dN, dE) from the tail to the tip; a zero direction puts both corners on the tip.
struct УголкиСтрелки {
    double x0, y0, x2, y2;
};
УголкиСтрелки УголкиНаконечника(double tipX, double tipY, double dN, double dE);

// `НарисоватьЛинию`: draws a line (a copy of the record) in its style and colour, and, while
// labels are on and its length is to be shown, its length at its middle, with a halo (kept
// in the pass's `подписиДлин` instead while that is set). The length label leaves the text colour
// at the line's colour.
void НарисоватьЛинию(ПроходЧертежа& проход, ЛинияЧертежа линия);
// A length label: its text with a halo in its colour with its top left corner at the
// line's middle, and the dot there.
void НапечататьПодписьДлины(ПроходЧертежа& проход, const ПроходЧертежа::ПодписьДлины& подпись);

// A stroke a line draws, ends (north, east) as a line's, with half the width it takes on the
// picture: what the labels keep off.
struct ШтрихЛинии {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double полуширина = 0;
};
// The strokes of a line in its style, whatever its colour: the line itself, both copies of a
// double line, the shifted copy of a wide dotted line, an arrowhead's sides; none for "нет".
// `пиксель` is the ground length of a pixel of the screen (1/96 inch on paper), `u` the symbol
// unit; with `мм` (ground metres a millimetre of paper) a width in millimetres is a width on
// paper, else the style's width in pixels.
std::vector<ШтрихЛинии> ШтрихиЛинии(const ЛинияЧертежа& линия, double u, double пиксель, std::optional<double> мм);
