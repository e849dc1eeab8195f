#pragma once

#include <QString>

// Reads a stored address XML (`<Address>` or `<Location>`, names without prefix or with
// the prefix adrInp2: or adrInp4:, taken as written without any namespace declaration)
// into a record of 17 items: KLADR, OKATO, PostalCode, Region, District, City, Locality,
// Street, Level1, Level2, Apartment, Level3, UrbanDistrict, SovietVillage, Note, Other,
// OKTMO. A level reads as its name or value, a blank and its type («Ленина ул», «5 д»);
// `Region` as the name after "98!" (any "xx!" prefix) or, for a code, the region's name
// from the classifier dRegionsRF. In mode 4 the note is not read on its own: it follows the
// other text in item 15 after ", ".
//
// "", "-", text that is not XML and any other root give the empty text and leave
// `russianFederation` alone; an address read sets it to whether the text holds a
// `RussianFederation` element.
QString ЗагрузитьАдресXML(const QString& текст, int режим, bool* russianFederation = nullptr);
