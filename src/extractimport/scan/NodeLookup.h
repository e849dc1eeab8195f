#pragma once

#include <QString>

#include <pugixml.hpp>

// НайтиУзелПоИмени: the element number `индекс` (0 = first) at or below `начало` whose local
// name is the last step of the path and whose parent's local name is the step before it
// (empty for a one-step path); earlier steps are ignored, prefixes play no part
// ("adrOut3:Region" is found by "Address/Region", never by "Address/adrOut3:Region"). With
// "@Name" as the last step the matches are the elements named like the step before it that
// carry an attribute of that local name, and the element is returned. Matches come in
// document order: the start node's attributes, the start node itself, then its descendants;
// the inside of a matching element is not searched. A null node when there is none. The walk
// keeps its own counter and stack, so any depth is safe.
pugi::xml_node НайтиУзелПоИмени(const pugi::xml_node& начало, const QString& путь, int индекс);
