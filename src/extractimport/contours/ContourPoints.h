#pragma once

#include <QHash>
#include <QString>

#include <pugixml.hpp>

#include <map>
#include <utility>

#include "extractimport/contours/GeometryRun.h"

// The contour point readers: one contour element of an extract ("Entity_Spatial",
// "EntitySpatial", lower case "entity_spatial") into point records, each ring closed, then
// delivered: straight into a part's points and boundary tables while ИмпортКонтурЧасти is
// raised, otherwise appended to the object's points (at ИмпортЧислоТочек) with the sides of
// the contour appended to ИмпортЗаписи. No dialog, no message.

// What reading a contour changed of the file's order and designations.
struct ЧтениеКонтура {
    // The outer boundary was read after a ring inside it and was put first: each old ring number
    // with its new one.
    bool кольцаПереставлены = false;
    std::map<int, int> номераКолец;
    // The places whose designation, an ordinal alone, already named another place (or whose
    // ordinal the object set aside before).
    int снятоОбозначений = 0;
    // The attribute of a point's own number in the layout the ordinals were read from
    // ("Num_Geopoint", "NumGeopoint"); empty when the contour gave no ordinal attribute.
    QString атрибутНомера;
};

// The points of one contour in the given layout, rings one after another, each closed by
// its layout's rule, the ring that encloses the others first whatever the file's order. X and Y
// read "," as the decimal separator in every layout. Where a contour gives a point no number of
// its own ("num_geopoint", "NumGeopoint"), only its ordinal ("ord_nmb", "OrdNmb", or the unit's
// "SuNmb", "Su_Nmb", which the registry's schemas call the order of the walk too), the point takes
// the designation the contour (or the object, in `места`, which takes the contour's) already
// gives its place; at a place not yet named its ordinal is its designation, unless that already
// names another place or the object set aside the ordinal at this place before: then the point is
// left without one, to the numbering, and the place is remembered in `места`.
МассивТочек ТочкиКонтура(const pugi::xml_node& контур, const QString& ключ, int номерКонтура,
                         РаскладкаКонтура раскладка);
// The same into `точки` (its old points dropped, its room kept for the next contour).
ЧтениеКонтура ТочкиКонтура(const pugi::xml_node& контур, const QString& ключ, int номерКонтура,
                           РаскладкаКонтура раскладка, МассивТочек& точки, МестаОбозначений* места = nullptr);

// ИмпортТочекКонтура (and the second-generation reader, by the run's layout): reads the
// contour into ТочкиКонтураИмпорта and delivers it with its sides ("Borders"); its ordinals are
// named as the lower-case reader names them; a change of the rings' order is noted in the run's
// Замечания.
void ИмпортТочекКонтура(ГеометрияИмпорта& г, const pugi::xml_node& контур, const QString& ключ, int экземпляр);

// ИмпортТочекКонтураВыписка: the lower-case layout; no sides, the contour counter stays. Its
// ordinals that would name a second place of the object are left to the numbering; that and a
// change of the rings' order are noted in the run's Замечания.
void ИмпортТочекКонтураВыписка(ГеометрияИмпорта& г, const pugi::xml_node& контур, const QString& ключ,
                               int экземпляр);

// The point pipeline over a list: a ring in a hole of its contour made a contour of its own
// (ContourIslands.h, said in the run's Замечания), X and Y exchanged when asked, the ring starts, the north-west
// start and clockwise direction, the numbering, all by the run's options. Under "Нумеровать, если
// нет обозначения" the points without a designation at a place whose ordinal the object set aside
// take one number, the one the first of them is given.
void КонвейерТочек(ГеометрияИмпорта& г, МассивТочек& точки, МассивНачал& начала, МассивОбработки& обработка);
