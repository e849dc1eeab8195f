#pragma once

#include <pugixml.hpp>

#include <cstring>

// True when the exchange log's element has this name.
inline bool ЭтоУзел(const pugi::xml_node& node, const char* name) { return std::strcmp(node.name(), name) == 0; }
