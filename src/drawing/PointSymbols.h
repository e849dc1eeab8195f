#pragma once

#include <QString>

#include "drawing/DrawingPass.h"
#include "geometry/DrawingPoint.h"

// The symbol unit is the ground length of this many twips of the picture's width.
inline constexpr double kSymbolTwips = 50;

// `НарисоватьЗнакТочки`: draws one point of the drawing: its dot in the point colour, its
// symbol, measured in the symbol unit u, and, when its symbol text holds a radius, a circle of
// that radius in metres (НарисоватьСимволТочки); then, while labels are on, its label over them
// (НапечататьПодписьТочки). The working size of the pass becomes the symbol's half-size (u, 1.2u
// or 1.5u).
void НарисоватьЗнакТочки(ПроходЧертежа& проход, const ТочкаЧертежа& точка);
// The point's dot, symbol and radius circle alone; the text position moves to the point.
void НарисоватьСимволТочки(ПроходЧертежа& проход, const ТочкаЧертежа& точка);
// The point's label alone: its designation, italic and underlined as its flags say, in the point
// colour, its top left corner at the pass's `уголПодписи`, else one blank to the right of the
// point with its top at the point's height; with a halo, so that a symbol or a line under it never
// hides a letter and stays whole beyond the letters' thin outline.
void НапечататьПодписьТочки(ПроходЧертежа& проход, const ТочкаЧертежа& точка);

// How far a point's symbol reaches from its point, in symbol units (the dot alone: 0).
double ЕдиницЗнакаТочки(const QString& типТочки);
// The radius in metres of the circle a point's symbol text holds beside its symbol; 0 for none.
double РадиусКругаТочки(const QString& типТочки);
