#pragma once

#include <pugixml.hpp>

// Tests of the parcel nodes of an extract, shared by the importers and the choosers. Names
// are local names (prefix ignored), compared exactly; a null node gives false.

// ЕстьКоординаты: a child "Entity_Spatial" or "EntitySpatial".
bool ЕстьКоординаты(const pugi::xml_node& узел);
// ЕстьГеометрия: a child "Entity_Spatial" or "EntitySpatial"; or under a child "Contours", a
// contour with a child "Entity_Spatial", "EntitySpatial" or "entity_spatial"; or the same
// under the first child of a child "contours_location". A direct child "entity_spatial"
// alone does not count.
bool ЕстьГеометрия(const pugi::xml_node& узел);
// ЕстьEntitySpatial: a direct child "EntitySpatial" (this spelling only), which is where the
// importer of the entries of a unified land use reads them.
bool ЕстьEntitySpatial(const pugi::xml_node& узел);
// ЭтоДочерний: the node's parent is that very node.
bool ЭтоДочерний(const pugi::xml_node& родитель, const pugi::xml_node& узел);
// ЭтоЕЗП: the parcel is a unified land use: its attribute "Name", or without one its first
// child element "Name", is exactly "02".
bool ЭтоЕЗП(const pugi::xml_node& участок);
