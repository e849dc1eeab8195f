#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

#include "plan/DrawingStyles.h"

// The pictures of the drawing styles, the three image lists of the forms that show style
// combos: (1) the 16 point symbols, (2) the 10 line types, (3) the 6 colour swatches, each
// indexed by the style's code (picture index) from 1. The pictures are drawn here, in black
// on a transparent background, so that each stays recognisable at grid-cell size.

// Picture sizes in pixels for grid cells and combos.
inline constexpr QSize РазмерКартинкиСимвола{16, 16};
inline constexpr QSize РазмерКартинкиЛинии{48, 16};
inline constexpr QSize РазмерОбразцаЦвета{16, 16};

// The colour of a colour value R + 256*G + 65536*B (higher bits ignored).
QColor ЦветИзЗначения(int значение);
// The colour value of a colour.
int ЗначениеЦвета(const QColor& цвет);

// A point symbol by its code (1..16); a null image for any other code.
QImage КартинкаСимволаТочки(int код, QSize размер = РазмерКартинкиСимвола);
// A line type by its code (1..10); a null image for any other code.
QImage КартинкаТипаЛинии(int код, QSize размер = РазмерКартинкиЛинии);
// A colour swatch by its picture index (1..6, the order of the colour combo); null otherwise.
QImage КартинкаОбразцаЦвета(int номер, QSize размер = РазмерОбразцаЦвета);

// The picture with that index in the image list of a kind of style (`ImageToch`(kind)); a
// null image for an index the list does not have. This is what a cell's picture index and a
// combo item's picture index stand for.
QImage КартинкаСтиля(ВидСтиля вид, int номер);

// `КартинкаПоТексту` over the item list of a style combo: the picture of the first item whose
// text equals the given text, both upper-cased; a null image when that item has no picture or
// no item matches.
QImage КартинкаПоТексту(ВидСтиля вид, const QList<ЭлементСтиля>& элементы, const QString& текст);
