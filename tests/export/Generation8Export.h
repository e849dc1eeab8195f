#pragma once

// The plan's electronic document of generation 8 written and checked as the export command
// does, and its problems as text for the tests' messages.

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>
#include <string>

#include "export/ExportCheck.h"
#include "export/PlanXmlWriter.h"
#include "export/SchemaModel.h"
#include "export/ShippedSchemas.h"

inline std::unique_ptr<ExportDocument> exportGeneration8(const PlanDocument& plan) {
    const SchemaModel& schema = shippedSchemaModel(kSchemaMP08);
    EXPECT_TRUE(schema.isLoaded()) << schema.error().toStdString();
    auto document =
        PlanXmlWriter(plan, schema).write({"0c4c3d2e-1111-4222-8333-944455556666", softwareName(), softwareVersion()});
    ExportCheck(schema, shippedSchemaValidator(kSchemaMP08), planFieldsForPath).check(*document);
    return document;
}

inline QStringList problemTexts(const ExportDocument& document) {
    QStringList texts;
    for (const ExportProblem& p : document.problems)
        texts << describeProblem(p);
    return texts;
}

// The problems, then the start of the document.
inline std::string problemsOf(const ExportDocument& document) {
    return problemTexts(document).join("\n").toStdString() + "\n" + document.bytes().left(5000).toStdString();
}
