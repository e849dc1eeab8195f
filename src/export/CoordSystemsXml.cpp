/*
 * Builds the document's list of coordinate systems and turns the names held in EntSys into
 * identifiers of that list. Names are gathered first from the plan's table, then from the
 * references already written in the tree, so the spatial elements must be in place before the
 * call. A name's position in the gathered list is its identifier.
 */
#include <QStringList>

#include "export/CoordSystemsXml.h"

#include "export/ExportDocument.h"
#include "export/SchemaModel.h"
#include "export/SchemaTree.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "xml/XmlNodes.h"

namespace {

const QString kList = QStringLiteral("CoordSystems");
const QString kSystem = QStringLiteral("CoordSystem");

QStringList tableNames(const PlanDocument& plan) {
    QStringList names;
    const int d = НомерЗакладки(QStringLiteral("ИДСистемыКоординат"));
    if (d < 0)
        return names;
    const TextGrid* grid = plan.grid(НомерЭлемента(1, d));
    // Row 0 is passed over and the name is read from column 1; blanks, "-" and repeats are
    // dropped, since a repeat would shift the later identifiers.
    for (int r = 1; grid && r < grid->rows(); ++r) {
        const QString name = grid->cols() > 1 ? grid->text(r, 1).trimmed() : QString();
        if (!name.isEmpty() && name != u"-" && !names.contains(name))
            names << name;
    }
    return names;
}

}  // namespace

void writeCoordSystems(const PlanDocument& plan, const SchemaTree& tree, ExportDocument& document,
                       pugi::xml_node root, const QString& rootPath) {
    const SchemaModel& schema = tree.schema();
    const QString listPath = rootPath + u'/' + kList;
    const QString systemPath = listPath + u'/' + kSystem;
    // A schema without the list or without CsId leaves the references as names.
    if (!schema.node(rootPath).child(kList) || !schema.node(systemPath).attributes.contains(QStringLiteral("CsId")))
        return;
    QStringList names = tableNames(plan);
    // The set is used twice: to collect names here and to rewrite the same attributes below.
    const pugi::xpath_node_set references = root.select_nodes(".//@EntSys");
    for (const pugi::xpath_node& ref : references) {
        const QString name = fromXml(ref.attribute().value()).trimmed();
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    if (names.isEmpty())
        return;
    pugi::xml_node list = tree.child(root, rootPath, kList);
    const int d = НомерЗакладки(QStringLiteral("ИДСистемыКоординат"));
    document.setOrigin(list, {РазделИсходныеДанные, 1, d});
    for (int i = 0; i < names.size(); ++i) {
        pugi::xml_node system = tree.addChild(list, listPath, kSystem);
        system.append_attribute("Name").set_value(toXml(names[i]).c_str());
        system.append_attribute("CsId").set_value(toXml(QStringLiteral("ID%1").arg(i + 1)).c_str());
    }
    // With the table "A", "B" and a plot naming "C", the references become ID1, ID2 and ID3. An
    // empty reference is not in the list and stays empty.
    for (const pugi::xpath_node& ref : references) {
        const qsizetype at = names.indexOf(fromXml(ref.attribute().value()).trimmed());
        if (at >= 0)
            ref.attribute().set_value(toXml(QStringLiteral("ID%1").arg(at + 1)).c_str());
    }
}
