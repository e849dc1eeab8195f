// A neighbour whose borders are refined with the plan's plot: its points go where the kind of
// refinement of its border says (the whole border, a changed stretch from point to point, the
// new contours of a plot of several contours, an excluded contour).

#include "export/PlanXmlWriter.h"

#include "export/PlanXmlSteps.h"
#include "export/PointTablesXml.h"
#include "export/SchemaModel.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "xml/XmlNodes.h"

using namespace planxml;

namespace {

const QString kSpatial = QStringLiteral("/EntitySpatial");
const QString kSpatialAttribute = QStringLiteral("/EntitySpatial/@");

}  // namespace

bool PlanXmlWriter::isNeighbour(const Instance& inst) const {
    return inst.section == РазделУточняемыеУчастки && inst.path.endsWith(QStringLiteral("/SpecifyRelatedParcel"));
}

QString PlanXmlWriter::neighbourKind(int instance) const {
    const int d = НомерЗакладки(QStringLiteral("УУТипСмежника"));
    if (d < 0)
        return {};
    const QString code = codeOf(m_plan.value(НомерЭлемента(instance, d)).trimmed(), ЗаклСправочник(d));
    return code == u"1" || code == u"2" || code == u"3" || code == u"4" ? code : QString();
}

// The part of a path of the refined plot's spatial description below the plot's element
// ("/EntitySpatial", "/EntitySpatial/Borders", "/Contours"), "" for other paths.
static QString spatialRest(const QString& usual, const QStringList& paths) {
    for (const QString& p : paths)
        if (p.startsWith(usual + kSpatial) || p.startsWith(usual + QStringLiteral("/Contours")))
            return p.mid(usual.size());
    return {};
}

QString PlanXmlWriter::neighbourPath(const Instance& inst, int d, const QStringList& paths) const {
    if (!isNeighbour(inst))
        return {};
    const QString rest = spatialRest(instancePath(inst.section), paths);
    const auto [first, count] = columnsOf(d);
    const bool points = isTableKind(ЗаклВид(d)) && PointTablesXml::isPointTable(first, count);
    const bool borders = !rest.isEmpty() && PointTablesXml::isBorderTable(rest);
    if (rest.isEmpty() || (!points && !borders))
        return {};
    const QString kind = neighbourKind(inst.instance);
    QString mapped;
    if (kind == u"1")
        mapped = points ? QStringLiteral("/AllBorder/EntitySpatial") : QStringLiteral("/AllBorder/EntitySpatial/Borders");
    else if (kind == u"2" && points)
        mapped = QStringLiteral("/ChangeBorder");
    else if (kind == u"3")
        mapped = points ? QStringLiteral("/Contours") : QStringLiteral("/Contours/NewContour/EntitySpatial/Borders");
    else if (kind == u"4" && points)
        mapped = QStringLiteral("/DeleteAllBorder");
    return mapped.isEmpty() || !m_schema.exists(inst.path + mapped) ? QString() : inst.path + mapped;
}

bool PlanXmlWriter::neighbourLeavesOut(const Instance& inst, int d) const {
    if (!isNeighbour(inst))
        return false;
    const QString rest = spatialRest(instancePath(inst.section), fieldPaths(d));
    // The coordinate system goes onto every spatial element the kind of refinement has.
    if (rest.startsWith(kSpatialAttribute))
        return true;
    // Without a kind of refinement the points have no place; the kind's field says so.
    return !rest.isEmpty() && neighbourKind(inst.instance).isEmpty();
}

void PlanXmlWriter::writeNeighbourBorder(Instance& inst) {
    const int kind = НомерЗакладки(QStringLiteral("УУТипСмежника"));
    if (kind >= 0 && neighbourKind(inst.instance).isEmpty())
        m_document->addProblem({inst.section, inst.instance, kind},
                               QStringLiteral("не выбран вид уточнения границ смежного участка"));
    if (!inst.node)
        return;
    const QString usual = instancePath(inst.section);
    const pugi::xpath_node_set entities = inst.node.select_nodes(".//EntitySpatial");
    for (int f = НачалоРаздела(inst.section); f < НачалоРаздела(inst.section + 1); ++f) {
        const QString value = m_plan.value(НомерЭлемента(inst.instance, f)).trimmed();
        if (isEmptyValue(value))
            continue;
        for (const QString& p : fieldPaths(f)) {
            if (!p.startsWith(usual + kSpatialAttribute))
                continue;
            const std::string name = toXml(p.mid(usual.size() + kSpatialAttribute.size()));
            for (const pugi::xpath_node& e : entities)
                if (!e.node().attribute(name.c_str()))
                    e.node().append_attribute(name.c_str()).set_value(toXml(value).c_str());
        }
    }
}
