#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "export/ExportDocument.h"
#include "export/SchemaTree.h"

class PlanDocument;
class SchemaModel;

// Writes the scheme of the plots on the cadastral plan of territory ("SchemaParcels",
// Version "01"): the approving document of the section "Схема на КПТ", and every formed plot
// of the plan with its block, area, contours, earlier numbers, zone, use and category; the
// coordinate system and the scheme's image files. The scheme's coordinates are whole
// metres: they are rounded.
class SchemeXmlWriter {
public:
    SchemeXmlWriter(const PlanDocument& plan, const SchemaModel& schema);
    std::unique_ptr<ExportDocument> write(const QString& guid);

    // The fields whose values go to a path of the scheme ("/SchemaParcels/Document/Name"),
    // for naming what is missing.
    static QList<ExportOrigin> fieldsForPath(const QString& path);

private:
    void writeParcel(pugi::xml_node parcels, int instance);
    // The first-column texts of the non-empty rows of a table of the scheme's section.
    void forEachRow(const QString& key, const std::function<void(const QString&, const ExportOrigin&)>& row) const;
    void writeField(pugi::xml_node owner, const QString& ownerPath, const QString& step, int section, int instance,
                    const QString& key, bool code = false);

    const PlanDocument& m_plan;
    const SchemaModel& m_schema;
    SchemaTree m_tree;
    ExportDocument* m_document = nullptr;
    bool m_dash = false;
};
