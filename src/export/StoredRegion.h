#pragma once

#include <QString>
#include <QStringList>

#include <pugixml.hpp>

// An address whose region came as a name (an extract's address, a record of the address
// window whose region is no code) keeps it in the plan as "98!" and the name. The registry
// takes only the region's code: every `Region` of the text below `root` that holds such a
// name gets the code the regions' classifier (dRegionsRF) gives the name. The plan keeps
// what it stores; this is the document's form only.
// Returns the names the classifier does not know; their `Region` holds the name alone.
QStringList регионыКодомКлассификатора(pugi::xml_node root);

// The remark for a region name the classifier does not know: the name and the way to the
// code, in the user's words.
QString замечаниеНеизвестногоРегиона(const QString& имя);
