#pragma once

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

#include <cstring>

#include "app/Globals.h"

// True when the exchange log's element has this name.
inline bool ЭтоУзел(const pugi::xml_node& node, const char* name) { return std::strcmp(node.name(), name) == 0; }

// The text of the element's attribute ("" when it has none).
inline QString значениеАтрибута(const pugi::xml_node& node, const char* attribute) {
    return QString::fromUtf8(node.attribute(attribute).value());
}

// The name of the log's plan records ("vmrfiles").
inline QByteArray имяЗаписиПлана() { return РасширениеПлана.toLower().toUtf8() + "files"; }
