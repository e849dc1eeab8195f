#pragma once

#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include "extractimport/contours/GeometryRun.h"
#include "geometry/ContourNormalisation.h"
#include "geometry/DrawingPoint.h"

class СредаПлана;
struct ПараметрыВставки;

// The main window's readers of one parcel's geometry from an older extract, for a caller that
// holds the parcel's element and the element numbers of the target tables: the points through
// the point pipeline into a points table, then the boundary parts, in the order of those
// points, into a boundary-parts table laid out as "УУГраницы" (from, to, length, description,
// neighbours, degrees, minutes) and the contour numbers into "УУТочкиКонтуры". The places of
// the geometry are a path list: element paths ("Parcel/Entity_Spatial/Spatial_Element")
// separated by blanks. No command offers them. Nothing is reported.

// What the readers share between the point and the boundary operation.
struct ЧтениеГеометрииXML {
    МассивТочек ТочкиЧертежа;
    МассивНачал НачалаКонтуров;
    МассивОбработки КонтурОбработан;
    МассивЧастей ИмпортЗаписи;
    QStringList ИмпортНайденныеУчастки;  // "(Number_PP)" per contour, by contour number
    QStringList ИмпортНомераКонтуров;    // Number_PP per contour
    bool ИмпортКонтурРазвернут = false;
    int ЧислоПрочитанныхТочек = 0;
    int НомерКонтураЧтения = 0;
    int ЧислоЧастейГраниц = 0;
};

// Whether path P passes through the parcel element N, and the path's "Contours" level (the
// path up to that step; "" when it does not go through one).
struct ПутьУчастка {
    bool ведет = false;
    QString контуры;
};
ПутьУчастка ПутьВедетКУчастку(const pugi::xml_node& участок, const QString& путь);

// ЭтоРодительУзла: `узел` is a child of `родитель`.
bool ЭтоРодительУзла(const pugi::xml_node& родитель, const pugi::xml_node& узел);

// ПрочитатьТочкиXML: the points of every ring that the path finds at or below the geometry
// element, each ring closed by a copy of its first point.
void ПрочитатьТочкиXML(ЧтениеГеометрииXML& ч, const pugi::xml_node& геометрия, const QString& путь,
                       bool черезКонтуры);
// ПрочитатьЧастиГраницXML: the parts of one "Borders" list whose two ends are points of the
// same ring of the contour being read; each part's ends are sought among that contour's points.
void ПрочитатьЧастиГраницXML(ЧтениеГеометрииXML& ч, const pugi::xml_node& borders, int номерКонтура);
// УпорядочитьЧастиГраницПоТочкам: each ring's parts in the order of its points from its first
// point; a ring the pipeline reversed (its own flag) runs backwards with its ends exchanged.
// Parts never collected become blank records at the end; contours count from 1 afterwards.
void УпорядочитьЧастиГраницПоТочкам(ЧтениеГеометрииXML& ч);

// ИмпортТочекУчасткаXML: the points of every path that leads to the parcel, through the
// pipeline, into the points table of element number `элементТочек` (columns of X, Y, the
// designation; the accuracy and the fixing when above 0), laid in by `параметры`.
void ИмпортТочекУчасткаXML(ЧтениеГеометрииXML& ч, СредаПлана& среда, const pugi::xml_node& участок,
                           const QString& пути, int элементТочек, int графаX, int графаY, int графаОбозначения,
                           int графаТочности, int графаЗакрепления, ПараметрыВставки& параметры);
// ИмпортЧастейГраницУчасткаXML: the parts of every path that leads to the parcel, reordered to
// the points the point operation left, into the boundary table of element number
// `элементГраниц`; with `списокКонтуров` the contour numbers into "УУТочкиКонтуры" of the
// instance.
void ИмпортЧастейГраницУчасткаXML(ЧтениеГеометрииXML& ч, СредаПлана& среда, const pugi::xml_node& участок,
                                  const QString& пути, int элементГраниц, int экземпляр, bool списокКонтуров);
