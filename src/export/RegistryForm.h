#pragma once

#include <QString>
#include <QStringList>

#include <pugixml.hpp>

class SchemaModel;

// The texts the plan's editors store (a customer, a source document, an encumbrance, a
// neighbour, an object of realty) are the program's own form of the registry's elements:
// the customers stand in the list without the registry's Client element around each, a
// check box the editor shows is kept as an element of its own (XMLTextNode), the print text
// of a nested editor beside the values (XMLText), a physical person's identification as one
// group (GroupSnils) whose box says which of its parts apply. Before such a text goes into
// the electronic document it is brought into the registry's form, in place, by the table of
// rules of its kind (the name of its root):
// - a group is replaced by the parts its box chooses (SNILS, else the address and the
//   identity document);
// - an element whose box is not ticked is left out with everything in it (the map's details
//   of a source document);
// - an element takes the name its kind code chooses (an organisation, an authority, a
//   foreign organisation);
// - each row is wrapped in the element the registry repeats for it (Client), where the
//   schema of the target has that element;
// then, for every kind, the program's own elements (XMLTextNode, XMLText) are dropped, and
// an attached file gets the kind the schema requires of it ("01", an image of the
// document) when it names none.
// `targetPath` is where the text is grafted (its root fills that element or becomes its
// child); the rules that depend on the schema ask it there.
void toRegistryForm(pugi::xml_node root, const QString& targetPath, const SchemaModel& schema);

// The names of the kinds that have rules of their own beyond the common ones (for tests).
QStringList registryFormKinds();
