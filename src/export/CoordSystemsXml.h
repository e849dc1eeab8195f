#pragma once

#include <QString>

#include <pugixml.hpp>

class ExportDocument;
class PlanDocument;
class SchemaTree;

// Documents whose root lists the coordinate systems (CoordSystems/CoordSystem with @Name and
// the identifier @CsId) refer to them from each spatial element by identifier (@EntSys).
// The plan names a system by its name: the names of the table "ИДСистемыКоординат" of the
// source data, then any other name a plot chose, become the list in their order with the
// identifiers "ID1", "ID2", ...; every @EntSys is replaced by the identifier of its name.
// Nothing is done for a root without such a list.
void writeCoordSystems(const PlanDocument& plan, const SchemaTree& tree, ExportDocument& document,
                       pugi::xml_node root, const QString& rootPath);
