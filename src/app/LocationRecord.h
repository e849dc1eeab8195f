#pragma once

#include <QString>

#include "app/AddressRecord.h"

// ЗаписьАдресаИзXML: the older address record (16 items joined by "'") made from the address
// XML of a sub-document's address field whose root is "Location". Items in the order Code_KLADR,
// Code_OKATO, Postal_Code, the region's name (from the code in "Region" by `названиеРегиона`),
// District, City, Locality, Street, Level1, Level2, Apartment, Level3, Urban_District,
// Soviet_Village, Note, Other: the first element of that name anywhere in the text; with
// attributes its "Name", "Value" and "Type" joined by a blank, else its text; each trimmed.
// An empty text, "-", a text that is no XML or another root gives "".
QString ЗаписьАдресаИзXML(const QString& текст, const НазваниеРегиона& названиеРегиона);
