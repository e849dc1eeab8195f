#pragma once

#include <QString>

#include <pugixml.hpp>

#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

// The address of a parcel of an extract as the importers of the 2015 and second generations
// read it: one (name, value) pair per child of the address element, in document order. Text
// children (`текстовые` names) give their text; "Region" the region's name from "dRegionsRF";
// the places (District, City, Urban_District, UrbanDistrict, Soviet_Village, SovietVillage,
// Locality, Street) their Name, a blank and their Type; the levels (Level1 to Level3,
// Apartment) their Value, a blank and their Type, each empty unless both attributes are there;
// any other child an empty pair.
using ЧастиАдреса = std::vector<std::pair<QString, QString>>;
ЧастиАдреса ЧастиАдресаВыписки(const pugi::xml_node& адрес, std::initializer_list<const char16_t*> текстовые);

// The display text: the values that are not empty, of names other than `скрытые`, joined by
// "," (no blank).
QString ТекстАдресаВыписки(const ЧастиАдреса& части, std::initializer_list<const char16_t*> скрытые);

// The 16-item record (items separated by "'") in the order of `порядок`, each the value of
// the first pair of its name; from generation 5 on turned into the address XML.
QString ЗаписьАдресаВыписки(const ЧастиАдреса& части, const std::array<const char16_t*, 16>& порядок, int версия);
