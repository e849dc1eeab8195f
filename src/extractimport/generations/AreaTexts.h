#pragma once

#include <QString>

#include <pugixml.hpp>

class НаборСправочников;

// The area texts the extract importers write into area fields and the area cells of the parts
// tables: the number in the regional form, the unit and, where the extract gives one, the
// admissible error after "±". Numbers are read from the element texts with "," taken as ".",
// by the leading-number rule (a text without a number reads as 0). Children are elements,
// recognised by their local name, exactly.

// One area entry of an extract: the priority of its area code, the area, the unit (code or
// name), the admissible error.
struct ЗаписьПлощади {
    int приоритет = 0;
    double площадь = 0;
    QString единица;
    double погрешность = 0;
};

// The short unit name of a unit code: "кв.м" for "055", "га" for "059", else "".
QString КраткаяЕдиницаПлощади(const QString& код);

// The priority of an area code (the text of "AreaCode", exact): "009" 1, "007" 2, "002" 3,
// "008" 4, any other text 5; an entry without a code has 0.
int ПриоритетКодаПлощади(const QString& код);

// ПлощадьСЕдиницей: the "Areas" list of an older parcel or part: of its entries the first
// without a code or coded "009", else the first "007", "002", "008", else the first with any
// other code. "area unit ± error unit" (blanks kept when the unit is empty), or "area unit"
// when `безПогрешности`; the error comes from "Innccuracy" only. "" for a null node or one
// without entries.
QString ПлощадьСЕдиницей(const pugi::xml_node& площади, bool сЕдиницами, bool безПогрешности);

// ПлощадьСЕдиницей2015: one "Area" element of the 2015 extracts ("Area", "Unit",
// "Inaccuracy" or "Innccuracy"): "area unit", followed by " ± error unit" only when the
// element has an error child and `безПогрешности` is off. "" for a null node; an element
// without children gives "0 ".
QString ПлощадьСЕдиницей2015(const pugi::xml_node& площадь, bool сЕдиницами, bool безПогрешности);

// ЕдиницаПлощадиТекст: one "Area" element of the second generation, the unit named by the
// classifier "dUnit" ("055" gives "Квадратный метр"): "area unit ± error unit" always (error
// 0 without "Innccuracy"), or "area unit" when `безПогрешности`. "" for a null node or one
// without children. The classifiers are the given set, else the current one.
QString ЕдиницаПлощадиТекст(const pugi::xml_node& площадь, bool сЕдиницами, bool безПогрешности,
                            const НаборСправочников* справочники = nullptr);

// The text of a classifier entry by code and classifier name (НайтиВКлассификатореТекст) in
// the given set, else in the current one.
QString ТекстКлассификатора(const QString& код, const QString& имя, const НаборСправочников* справочники = nullptr);
