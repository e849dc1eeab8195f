#pragma once

#include "geometry/DesignationStore.h"
#include "geometry/InsertOptions.h"
#include "geometry/PointRegistry.h"
#include "geometry/PointSet.h"

class ТаблицыПлана;

// The designation with the prefix "н" of new points in front, unless it already starts with
// "Н" or "н"; trimmed of blanks; "н" alone for an empty text.
QString ПрефиксН(const QString& text);

// Numbers the imported points contour by contour as the options ask: ИмпортНумерация says which
// points get a number, ИмпортПрефиксН which get the prefix, ИмпортНачальныйНомер is the next
// number and is advanced; under "Нумеровать, если нет обозначения" a number that one of `points`
// keeps as its designation is passed over. A contour's closing point repeats the number its
// contour began with.
// With ИмпортОдинНомер a point standing exactly on a point of `registry` takes its designation,
// numbers already in the registry are skipped, and every point handled is appended to it; the
// registry is neither read nor changed otherwise. The caller refills the registry first
// (ТочкиВТаблицахПрограммы), or uses the overload below. The numbers given are kept in `store`
// when there is one (an import of a million points), and then are good while it lives.
void ПронумероватьТочки(МассивТочек& points, const МассивНачал& starts, ПараметрыВставки& options,
                        РеестрТочек& registry, ХранилищеОбозначений* store = nullptr);

// The same, rebuilding the registry from the plan first when ИмпортОдинНомер is set;
// `КодРазделаУчастка` is the key of the section being edited. Returns the registry as it stands
// after the run (empty when the option is off).
РеестрТочек ПронумероватьТочки(МассивТочек& points, const МассивНачал& starts, ПараметрыВставки& options,
                               const ТаблицыПлана& plan, const QString& КодРазделаУчастка);
