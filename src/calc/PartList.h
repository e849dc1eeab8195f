#pragma once

#include <QString>

class ПрогонРасчета;
enum class ИтогРасчета;

// The table of general information about the parts of plots (ОбразЧастиБ, ОУСведенияОЧастях,
// ИУСведенияОЧастях, УУЧасти) from the point table of the part boundaries of the same section
// instance: a row per part with its area, its error and the defaults of the generation, a row
// per contour of a part of several contours; in generations 6 and 8 then the parts of the
// table of refined part boundaries.
ИтогРасчета СписокЧастей(ПрогонРасчета& прогон);

// The type of a part: "Образуемая" when its base designation holds "чзу" (letter case
// ignored), else "Изменяемая".
QString ТипЧасти(const QString& основа);

// The encumbrance a new part row gets: other restrictions and encumbrances of rights, not
// registered.
extern const QString ОбременениеXML;
extern const QString ОбременениеЗапись;
