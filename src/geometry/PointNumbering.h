#pragma once

#include <QSet>
#include <QString>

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
// `оставленные`, when given, are the designations the import keeps (ОставленныеОбозначения of all
// its points), for an import numbered contour by contour; else those of `points`.
void ПронумероватьТочки(МассивТочек& points, const МассивНачал& starts, ПараметрыВставки& options,
                        РеестрТочек& registry, ХранилищеОбозначений* store = nullptr,
                        const QSet<QString>* оставленные = nullptr);

// A designation that "Нумеровать, если нет обозначения" numbers: empty or "0", blanks aside.
bool БезОбозначения(const QString& designation);
// A designation an imported point keeps, as it will stand (with the prefix when every point gets
// it), in lower case, as the plan's designations are compared.
QString ОставленноеОбозначение(const QString& designation, const ПараметрыВставки& options);
// The designations the points keep under "Нумеровать, если нет обозначения" (ОставленноеОбозначение
// of each); none when no point is to be numbered.
QSet<QString> ОставленныеОбозначения(const МассивТочек& points, const ПараметрыВставки& options);

// The same, rebuilding the registry from the plan first when ИмпортОдинНомер is set;
// `КодРазделаУчастка` is the key of the section being edited. Returns the registry as it stands
// after the run (empty when the option is off).
РеестрТочек ПронумероватьТочки(МассивТочек& points, const МассивНачал& starts, ПараметрыВставки& options,
                               const ТаблицыПлана& plan, const QString& КодРазделаУчастка);
