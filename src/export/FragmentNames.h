#pragma once

#include <QString>

#include <pugixml.hpp>

class SchemaModel;

// The XML texts of a plan (documents, addresses written by their editors) carry the element
// names of the newest generation; the older STD_MP layout names the same things otherwise.
// Renames such a fragment, in place, into the names the schema has below `targetPath`, where
// the fragment is to be grafted:
// - a root that the target cannot hold as a child takes the target's own name (an Address
//   into Location, a Document into DocCategory), so that it fills the target;
// - a name the schema does not know there takes the schema's name that differs only in case
//   and underscores (PostalCode: Postal_Code, CodeDocument: Code_Document), or its older name
//   (OKATO: Code_OKATO, KLADR: Code_KLADR); a repeated element the older layout keeps in a
//   list goes into that list (AppliedFile into AppliedFiles);
// - the prefixes of the editors' templates ("adrInp4:") are dropped;
// - the identifiers the older layout has no place for (FIAS, OKTMO, RussianFederation and
//   the address's AddressOrLocation) are left out; anything else unknown stays, for the
//   schema check to name.
void renameFragmentForSchema(pugi::xml_node root, const QString& targetPath, const SchemaModel& schema);
