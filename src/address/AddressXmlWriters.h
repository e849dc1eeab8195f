#pragma once

#include <QString>

#include "address/AddressFields.h"

// The address XML writers. Each returns the compact XML text of one element (no
// declaration, no white space between elements), or ОтказАдреса ("Error!") when the user
// answered No to one of their questions (asked through the prompter, in the order the
// elements are written), in which case nothing is to be stored. The element names, their
// order and attributes are fixed by the templates below; a writer only fills and removes.

// The older template: root `Location` with `Code_OKATO`, `Code_KLADR`, `Postal_Code`,
// `Region`, `District`, `City`, `Urban_District`, `Soviet_Village`, `Locality`, `Street`,
// `Level1`, `Level2`, `Level3`, `Apartment`, `Other`, `Note`.
extern const char* const ШаблонАдресаСтарый;

// Writes the older template from a record of 16 items (a shorter record has the missing
// items empty, a longer one is read to item 15). An item that is empty or "-" removes its
// element, except `Region`, which always holds the region's code. The type words of the
// named levels and the default types are written in lower case.
QString АдресXMLСтарый(const QString& запись, int версияXML);

// Writes the newer templates from the dialog's fields: `<Location>` with `adrInp4:`
// children and no namespace declaration in mode 3; `<Address>` otherwise, with
// `<RussianFederation>` before `Region` at generation 8 when the box is shown and ticked.
// Mode 4 writes no `Note`. A dash is a value. An address with no code, region, level, note
// or other text gives the empty text without any question.
QString АдресXML(const ПоляАдреса& поля, int режим, int версияXML);

// Splits a numbered level (kinds 7 to 10) into its type and value as the writers do; false
// when the user refused the default type of a single word.
bool РазделитьНомерУровня(const QString& текст, int вид, bool строчныеТипы, QString& тип, QString& значение);
