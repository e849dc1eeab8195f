#pragma once

#include <QString>

#include <pugixml.hpp>

// The key of one contour of "Contours": N(Number_PP), else N(NumberRecord), else (second
// generation) N(Number_Record), else N; lower case: N(the first "number_pp" inside the
// contour), else N.
QString КлючКонтураУчастка(const QString& номер, const pugi::xml_node& контур, bool строчная);
