#pragma once

#include <pugixml.hpp>

struct СведенияВторого;

// ИмпортЕЗПУчастка: the entries of an older-generation unified land use (the children of its
// "SubParcels"), each into a new instance of the target section: its attributes with its own
// designation (text sections), its parts (the four parcel sections), its contour into the
// points table and, for a text section, the boundary table. Which entries come in follows the
// parts option of the choice: 0 every entry, 1 those chosen in the choice dialog, 2 none.
// `экземпляр` ends as the last instance added. False when the run must stop: the instance for
// an entry of a text section was refused (what came in stays). A cancelled choice ends the
// entries and the run goes on.
bool ИмпортЕЗПУчастка(СведенияВторого& с, const pugi::xml_node& участок, int строкаРаздела, int& экземпляр);
