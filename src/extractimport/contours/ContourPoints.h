#pragma once

#include "extractimport/contours/GeometryRun.h"

#include <pugixml.hpp>

// The contour point readers: one contour element of an extract ("Entity_Spatial",
// "EntitySpatial", lower case "entity_spatial") into point records, each ring closed, then
// delivered: straight into a part's points and boundary tables while ИмпортКонтурЧасти is
// raised, otherwise appended to the object's points (at ИмпортЧислоТочек) with the sides of
// the contour appended to ИмпортЗаписи. No dialog, no message.

// The points of one contour in the given layout, rings one after another, each closed by
// its layout's rule. X and Y read "," as the decimal separator in every layout.
МассивТочек ТочкиКонтура(const pugi::xml_node& контур, const QString& ключ, int номерКонтура,
                         РаскладкаКонтура раскладка);
// The same into `точки` (its old points dropped, its room kept for the next contour).
void ТочкиКонтура(const pugi::xml_node& контур, const QString& ключ, int номерКонтура, РаскладкаКонтура раскладка,
                  МассивТочек& точки);

// ИмпортТочекКонтура (and the second-generation reader, by the run's layout): reads the
// contour into ТочкиКонтураИмпорта and delivers it with its sides ("Borders").
void ИмпортТочекКонтура(ГеометрияИмпорта& г, const pugi::xml_node& контур, const QString& ключ, int экземпляр);

// ИмпортТочекКонтураВыписка: the lower-case layout; no sides, the contour counter stays.
void ИмпортТочекКонтураВыписка(ГеометрияИмпорта& г, const pugi::xml_node& контур, const QString& ключ,
                               int экземпляр);

// The point pipeline over a list: X and Y exchanged when asked, the ring starts, the north-west
// start and clockwise direction, the numbering, all by the run's options.
void КонвейерТочек(ГеометрияИмпорта& г, МассивТочек& точки, МассивНачал& начала, МассивОбработки& обработка);
