#pragma once

#include <pugixml.hpp>

#include <vector>

#include "extractimport/contours/GeometryColumns.h"
#include "extractimport/run/ZoneChoice.h"
#include "geometry/PointTableWriter.h"
#include "xml/XmlDocument.h"

class ImportRun;
class ИсточникИзвлечения;
class ГеометрияИмпорта;
class СредаПлана;

// The cadastral block's boundary, the zones and the administrative boundaries of an extract
// (2015 generation: "SpatialData", "Bounds", "Zones"; lower-case schemas: "spatial_data",
// "zones_and_territories_boundaries" and the four kinds of boundary records) into the points
// table of a drawing section: listed, chosen in "Параметры импорта КПТ" and read into one
// section instance. Every bound and zone is listed and read as its own element: its own
// number and its own contour.

// One bound or zone of the document: its element, its number as the document gives it.
struct ГраницаИлиЗона {
    pugi::xml_node узел;
    QString номер;
};

// What the document holds of these objects, read from its scanned ranges (the documents are
// held here while the nodes are used).
struct ГраницыЗоныИзвлечения {
    bool строчная = false;
    bool естьУзлы = false;      // any of the family's nodes is there
    pugi::xml_node квартал;     // the block-boundary node
    QString ключКвартала;
    bool естьЗоны = false;      // the zones node is there
    std::vector<ГраницаИлиЗона> границы;  // lower case: subject, municipal, locality, coastline
    std::vector<ГраницаИлиЗона> зоны;
    std::vector<XmlDocument> документы;
};
ГраницыЗоныИзвлечения СобратьГраницыЗоны(const ИсточникИзвлечения& источник, bool строчная);

// ВыборГраницЗон and ВыборГраницЗонВыписка: the labels of the bounds and zones (their number,
// else "Граница " / "Зона " and the place in one count that runs from the bounds into the
// zones) into `выбор`, "Параметры импорта КПТ" shown; 1 when it was confirmed with something
// asked for, else 2. The family is the one the objects were gathered for.
int ВыборГраницЗон(ImportRun& run, ВыборЗон& выбор, const ГраницыЗоныИзвлечения& объекты);

// ГрафРазделПуст: no field of the instance holds data; a date, a check box, a numbered table,
// a label or a separator never counts.
bool ГрафРазделПуст(СредаПлана& среда, const QString& ключРаздела, int экземпляр);

// The columns of ЗаписатьТочкиГраниц by the target: a drawing section takes the contour key
// in column 1 and the four styles in 5 to 8.
ГрафыЗаписиТочек ГрафыТочекГраниц(const ЦельТочекИмпорта& цель);

// ЗаписатьТочкиГраниц: the gathered points through the point pipeline into the points table
// of the selected tab's section, instance `экземпляр`. Nothing gathered leaves it as it was.
void ЗаписатьТочкиГраниц(ГеометрияИмпорта& г, int экземпляр);

enum class ИтогГраницЗон {
    НетОбъектов,   // the tab takes no such import, or the document has none: nothing shown
    Отказ,         // the choice was declined (Отмена, or nothing asked for): nothing imported
    Импортировано, // the chosen objects were read into the instance
};

// ИмпортГраницИЗон: the block boundary, then the chosen zones, then the chosen bounds, all into
// one instance: `экземпляр` when it holds no data, else a new instance of the section, whose
// number `экземпляр` then takes. The family is the run's (ИмпортСхемаСтрочная). The caller
// decides what a refusal means to its run: with parcels already in, the run stays done.
ИтогГраницЗон ИмпортГраницИЗон(ГеометрияИмпорта& г, const ИсточникИзвлечения& источник, int& экземпляр);
