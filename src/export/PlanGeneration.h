#pragma once

#include <QString>

#include <optional>

#include "export/ShippedSchemas.h"

// The plan's electronic document of a schema generation: the shipped schema set it is
// checked against, its root element and the version it states.
struct PlanGeneration {
    int generation = 8;
    ShippedSchema schema;
    QString root;     // "MP", "STD_MP"
    QString version;  // "08"
    // The element below the root that carries GUID and Version ("eDocument"); "" for the root.
    QString identity;
    // Names its elements otherwise than the newest generation: the plan's XML texts (written
    // with the newest names) are renamed into its own (FragmentNames.h).
    bool olderNames = false;
};

// The document of the generation: 8 and 6 write MP, 4 writes STD_MP; none for the
// generations whose schema the program does not have (2, 3, 5 and any other number a plan
// file may carry).
std::optional<PlanGeneration> planGeneration(int generation);

// The document of the generation in force (ВерсияXML); generation 8 when it has none.
PlanGeneration currentPlanGeneration();

// The line the export command says for a generation without a document.
QString noSchemaText(int generation);
