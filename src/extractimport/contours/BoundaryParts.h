#pragma once

#include <pugixml.hpp>

#include <map>
#include <optional>

#include "extractimport/contours/GeometryRun.h"

// The sides of the contours read from an extract ("Borders" beside the rings): reading them
// against the points read, putting them into the order of the points after the pipeline, and
// writing them into the boundary tables. Nothing is reported.

// The side of one child of "Borders" whose ends ("Point1", "Point2" with the ring "Spatial")
// are both among the points carrying the key; nothing when either end is missing. `номераКолец`
// turns the ring numbers of the file into those of the points when their rings were reordered.
std::optional<ЧастьГраницы> ЧастьИзЭлемента(const pugi::xml_node& border, const МассивТочек& точки,
                                            const QString& ключ, int номерКонтура,
                                            const std::map<int, int>& номераКолец = {});

// ИмпортЧастейГраницыЭлемента: the sides of the contour into ЧастиГраницыЭлемента.
void ИмпортЧастейГраницыЭлемента(ГеометрияИмпорта& г, const pugi::xml_node& borders, int номерКонтура,
                                 const МассивТочек& точки, const QString& ключ);
// ИмпортЧастейГраницыОбщий: the sides onto ИмпортЗаписи from position ИмпортЧислоЗаписей, the
// ends looked up among the object's points; ИмпортЧислоЗаписей becomes the new count.
void ИмпортЧастейГраницыОбщий(ГеометрияИмпорта& г, const pugi::xml_node& borders, int номерКонтура,
                              const QString& ключ);

// The reorder of the sides to the order of the points after the pipeline. Each ring's sides
// start at the side leaving the ring's first point and keep their stored cyclic order, or,
// for a ring the normalisation reversed, run backwards with their ends exchanged. A ring's
// reversal is its own entry of `обработка`, found by the ring's start in `начала`; a ring with
// no entry was not reversed. Sides never collected become blank entries at the end.
// `элемент`: the variant of one contour (the ring counter moves on at every ring start).
// Returns the contour keys in point order, one per contour. `найден` gets the reversal state
// of the last contour processed.
QStringList УпорядочитьЧасти(МассивЧастей& части, const МассивТочек& точки, const МассивНачал& начала,
                             const МассивОбработки& обработка, bool элемент, bool& найден);

// УпорядочитьЧастиГраницы over the object's points and ИмпортЗаписи (ИмпортНайденныеУчастки).
void УпорядочитьЧастиГраницы(ГеометрияИмпорта& г);
// УпорядочитьЧастиГраницыЭлемента over the contour's points and ЧастиГраницыЭлемента
// (КлючиКолецЭлемента).
void УпорядочитьЧастиГраницыЭлемента(ГеометрияИмпорта& г);

// The sides of the contour just written into a part's tables, into the part's boundary table
// ("ОУГраницыЧастиЗемУч" under "ОбразуемыеУчастки", else "УУГраницыЧастиЗемУч").
void ЗаписатьГраницыЧасти(ГеометрияИмпорта& г, int экземпляр);

// The object's sides (ИмпортЗаписи, already reordered) appended to a boundary table: a heading
// row per contour from ИмпортНайденныеУчастки (none for an empty heading over an empty table),
// one row per side; columns 6 and 7 (the direction angle) below generation 4 only. With
// `кольца` an inner ring of a contour may get an empty row before it, by the option
// "Вставлять пустую строку после контура".
void ЗаписатьГраницы(ГеометрияИмпорта& г, TextGrid& grid, int элемент, bool кольца);

// The boundary table of a section by its row in the import section tables ("" for none).
QString ТаблицаГраницРаздела(int строкаРаздела);

// ЗаполнитьГраницы: the points of one object (gathered in the run's points) through the
// pipeline into the points table of the section instance, then its sides into the section's
// boundary table. Nothing when no point was gathered.
void ЗаполнитьГраницы(ГеометрияИмпорта& г, int строкаРаздела, int экземпляр);
