#pragma once

#include <QList>
#include <QString>

#include "drawing/DrawingPicture.h"
#include "drawing/LabelStyles.h"
#include "geometry/DrawingLine.h"
#include "geometry/DrawingPoint.h"

// The legend «Условные обозначения» of a printed drawing: what each line style and point symbol
// the drawing uses means, and its picture under the drawing.

// An entry of the legend «Условные обозначения»: a line style or a point symbol the picture
// draws, with its colour, and the words that say what it is.
struct ОбозначениеЧертежа {
    bool линия = false;  // a line style, else a point symbol
    QString тип;         // the style text as the tables hold it ("сплошная", "0,5", "точка", "2")
    QString цвет;
    QString текст;       // "существующая часть границы, …", "линия «пунктирная», синий"
    bool operator==(const ОбозначениеЧертежа&) const = default;
};
// The styles a picture of the model draws, each once in each role, in order of first use: the
// segments of the contours and the free lines (not "нет", not empty), then the point symbols
// (not empty). A meaning in the words of the order is given only where the program gave the
// style for it: the coordinate copy "по приказу №921" (a boundary point a black filled circle; a
// contour's segment from such a point black solid for an existing, red solid for a new part of
// the boundary). Every other style, a free line in any style, and the black circle the imports
// give every point whatever its accuracy are told by their look: "линия сплошная, черная",
// "дополнительное соединение, линия сплошная, черная", "точка «окружн.», черная".
QList<ОбозначениеЧертежа> ОбозначенияЧертежа(const МассивТочек& точки, const МассивЛиний& линии);
// The height on paper, in millimetres, of the legend of these entries `ширинаММ` wide, a long
// text wrapped over as many lines as it needs. The legend's words take the typeface of `шрифт`
// (the point labels') at 8 pt, whatever the labels' size.
double ВысотаУсловныхОбозначенийММ(const QList<ОбозначениеЧертежа>& обозначения, double ширинаММ,
                                   const СтильПодписи& шрифт = {});
// The height the legend takes at the bottom of a drawing frame of that size: the legend's
// height, or 0 when it would take more than half the frame (it is then left out).
double ВысотаУсловныхОбозначенийВРамкеММ(const QList<ОбозначениеЧертежа>& обозначения, double ширинаРамкиММ,
                                         double высотаРамкиММ, const СтильПодписи& шрифт = {});
// The legend as a picture `ширинаММ` wide: the heading «Условные обозначения» and a row per
// entry, its sample drawn as the drawing draws it on paper (a stretch of line, a symbol) and
// its words beside it. No image for an empty list.
РисунокЧертежа НарисоватьУсловныеОбозначения(const QList<ОбозначениеЧертежа>& обозначения, double ширинаММ,
                                              double точекНаДюйм, const СтильПодписи& шрифт = {});
