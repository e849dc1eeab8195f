#pragma once

#include <QString>

#include "drawing/DrawingPass.h"
#include "geometry/DrawingPoint.h"

// The symbol unit is the ground length of this many twips of the picture's width.
inline constexpr double kSymbolTwips = 50;

// `НарисоватьЗнакТочки`: draws one point of the drawing: its dot in the point colour; while
// labels are on, a blank and its designation (italic and underlined as its flags say, in the
// point colour); its symbol, measured in the symbol unit u; and, when its symbol text holds a
// radius, a circle of that radius in metres. The working size of the pass becomes the symbol's
// half-size (u, 1.2u or 1.5u).
void НарисоватьЗнакТочки(ПроходЧертежа& проход, const ТочкаЧертежа& точка);

// How far a point's symbol reaches from its point, in symbol units (the dot alone: 0).
double ЕдиницЗнакаТочки(const QString& типТочки);
