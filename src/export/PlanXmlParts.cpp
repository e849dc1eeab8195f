// The parts of a plot in the plan's electronic document: the rows of a parts table become the
// part elements (formed, changed or unchanged part by the row's kind), each with the contours
// the part point tables hold under its designation.

#include <QRegularExpression>

#include "export/PlanXmlWriter.h"

#include "export/PlanXmlSteps.h"
#include "export/PointTablesXml.h"
#include "export/SchemaModel.h"
#include "geometry/TableContours.h"
#include "model/DescriptionTables.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "xml/XmlNodes.h"

using namespace planxml;

namespace {

bool hasRows(const TextGrid& grid) {
    for (int r = 1; r < grid.rows(); ++r)
        if (rowHasValue(grid, r, grid.cols()))
            return true;
    return false;
}

// The part element of a kind of part (the codes of the classifier of kinds of parts): formed,
// changed, unchanged.
QString partElementOfKind(const QString& code) {
    if (code == u"1")
        return QStringLiteral("NewSubParcel");
    if (code == u"2")
        return QStringLiteral("ExistSubParcel");
    if (code == u"3")
        return QStringLiteral("InvariableSubParcel");
    return {};
}

bool isPartsElement(const QString& path) { return lastStep(path) == u"SubParcels"; }

// The path of a column of a parts table: its record's, or where the record gives none, the
// path of the place the calculations give every parts table's first three columns (the
// part's designation, its area, the inaccuracy of the area).
QString partColumnPath(int g, int c) {
    const QString path = ГрафПутьXML(c);
    if (!path.isEmpty() || g > 3)
        return path;
    static const QString fixed[] = {QStringLiteral("/@Definition /@NumberRecord"), QStringLiteral("/Area/Area"),
                                    QStringLiteral("/Area/Inaccuracy")};
    return fixed[g - 1];
}

}  // namespace

bool planxml::descriptionGivesPartPaths() {
    for (int d = 0; d < ЧислоЗакладок(); ++d) {
        if (!isTableKind(ЗаклВид(d)) || !ЗаклПутьXML(d).endsWith(QStringLiteral("/SubParcels")))
            continue;
        const auto [first, count] = columnsOf(d);
        for (int c = first; c >= 0 && c < first + count; ++c)
            if (ГрафПутьXML(c).contains(QStringLiteral("/Area/")))
                return true;
    }
    return false;
}

void PlanXmlWriter::findPartsTable(Instance& inst) const {
    if (!m_partPaths)
        return;
    for (int d = НачалоРаздела(inst.section); d < НачалоРаздела(inst.section + 1); ++d) {
        if (!isTableKind(ЗаклВид(d)) || ЗаклПутьXML(d).isEmpty())
            continue;
        const QString path = chooseAlternative(inst, fieldPaths(d));
        const TextGrid* grid = m_plan.grid(НомерЭлемента(inst.instance, d));
        if (isPartsElement(path) && grid && hasRows(*grid)) {
            inst.partsField = d;
            inst.partsPath = path;
            return;
        }
    }
}

bool PlanXmlWriter::writtenWithParts(const Instance& inst, int d) const {
    if (inst.partsField < 0 || d == inst.partsField)
        return false;
    const QString path = chooseAlternative(inst, fieldPaths(d));
    if (!path.startsWith(inst.partsPath + u'/'))
        return false;
    const SchemaChild* part = m_schema.node(inst.partsPath).child(path.mid(inst.partsPath.size() + 1).section(u'/', 0, 0));
    return part && part->maxOccurs != 1;
}

void PlanXmlWriter::writePartsTable(Instance& inst, int d, const QString& path) {
    const TextGrid* grid = m_plan.grid(НомерЭлемента(inst.instance, d));
    const auto [first, count] = columnsOf(d);
    int kindColumn = -1, designationColumn = -1, errorColumn = -1;
    for (int g = 1; g <= count && g < grid->cols(); ++g) {
        const int c = first + g - 1;
        if (ГрафСправочник(c).startsWith(QStringLiteral("dChast")))
            kindColumn = g;
        if (partColumnPath(g, c).contains(QStringLiteral("/@Definition")))
            designationColumn = g;
        if (partColumnPath(g, c).endsWith(QStringLiteral("/Inaccuracy")))
            errorColumn = g;
    }
    const QString single = m_schema.rowElement(path);
    pugi::xml_node table = place(inst, path, false);
    pugi::xml_node part;
    QString partPath, base;
    int contourRow = 0;
    for (int r = 1; r < grid->rows(); ++r) {
        if (!rowHasValue(*grid, r, count))
            continue;
        const ExportOrigin rowOrigin{inst.section, inst.instance, d, -1, r};
        const QString designation = designationColumn > 0 ? grid->text(r, designationColumn).trimmed() : QString();
        const QString kind = kindColumn > 0 ? grid->text(r, kindColumn).trimmed() : QString();
        // A contour row of the part above ("чзу1(2)" below "чзу1"): the inaccuracy of the
        // contour's area.
        if (part && isEmptyValue(kind) && designation != base &&
            ОсноваОбозначения(designation).trimmed().compare(base, Qt::CaseInsensitive) == 0) {
            ++contourRow;
            pugi::xml_node contour = part.child("Contours").first_child();
            for (int k = 1; contour && k < contourRow; ++k)
                contour = contour.next_sibling();
            if (!contour) {
                m_document->addProblem(rowOrigin, QStringLiteral("контур %1 не найден в таблице точек частей").arg(designation));
                continue;
            }
            m_document->setOrigin(contour, rowOrigin);
            const QString error = errorColumn > 0 ? grid->text(r, errorColumn) : QString();
            const QString contourPath = partPath + QStringLiteral("/Contours/") + localName(contour);
            if (!isEmptyValue(error) && m_schema.exists(contourPath + QStringLiteral("/Area/Inaccuracy")))
                writeCell(contour, contourPath, QStringLiteral("/Area/Inaccuracy"), error, first + errorColumn - 1,
                          {inst.section, inst.instance, d, first + errorColumn - 1, r});
            continue;
        }
        QString name = single;
        if (name.isEmpty()) {
            name = kindColumn > 0 ? partElementOfKind(codeOf(kind, ГрафСправочник(first + kindColumn - 1))) : QString();
            if (name.isEmpty() || !m_schema.node(path).child(name)) {
                m_document->addProblem({inst.section, inst.instance, d, kindColumn > 0 ? first + kindColumn - 1 : -1, r},
                                       QStringLiteral("вид части не выбран или не предусмотрен для этого участка"));
                part = {};
                continue;
            }
        }
        part = m_tree.addChild(table, path, name);
        partPath = path + u'/' + name;
        base = ОсноваОбозначения(designation).trimmed();
        contourRow = 0;
        m_document->setOrigin(part, rowOrigin);
        for (int g = 1; g <= count && g < grid->cols(); ++g) {
            const int c = first + g - 1;
            const QString value = grid->text(r, g);
            if (isEmptyValue(value))
                continue;
            const QString columnPath = partColumnPath(g, c);
            if (columnPath.isEmpty()) {
                // A characteristic written by its editor and kept without a path of its own.
                if (looksLikeXml(value))
                    graftText(part, partPath, value, {inst.section, inst.instance, d, c, r});
                continue;
            }
            // The first of the column's paths the kind of part has; none: the kind has no place
            // for the value (an unchanged part's area is given without its inaccuracy).
            for (const QString& alternative : columnPath.split(u' ', Qt::SkipEmptyParts)) {
                if (m_schema.exists(partPath + alternative)) {
                    writeCell(part, partPath, alternative, value, c, {inst.section, inst.instance, d, c, r});
                    break;
                }
            }
        }
        if (!writePartSpatial(inst, part, partPath, base) && m_schema.node(partPath).child(QStringLiteral("EntitySpatial")))
            m_document->addProblem(rowOrigin, QStringLiteral("точки части %1 не найдены в таблицах точек частей")
                                                  .arg(designation.isEmpty() ? QString() : u'«' + designation + u'»'));
    }
}

bool PlanXmlWriter::writePartSpatial(const Instance& inst, pugi::xml_node part, const QString& partPath,
                                     const QString& base) {
    const int begin = НачалоРаздела(inst.section), end = НачалоРаздела(inst.section + 1);
    // The designation of the contours no title row designates: the section's field of the
    // part's designation.
    QString designation;
    for (int f = begin; f < end && designation.isEmpty(); ++f) {
        const QStringList paths = fieldPaths(f);
        if (paths.contains(partPath + QStringLiteral("/@Definition")) ||
            paths.contains(partPath + QStringLiteral("/@NumberRecord")))
            designation = m_plan.value(НомерЭлемента(inst.instance, f)).trimmed();
    }
    PointTablesXml points(m_tree, *m_document);
    points.setSettings(pointSettings());
    int written = 0;
    for (int t = begin; t < end; ++t) {
        if (!isTableKind(ЗаклВид(t)) || ЗаклПутьXML(t).isEmpty())
            continue;
        const QString path = chooseAlternative(inst, fieldPaths(t));
        if (path != partPath + QStringLiteral("/EntitySpatial") && path != partPath + QStringLiteral("/Contours"))
            continue;
        const TextGrid* grid = m_plan.grid(НомерЭлемента(inst.instance, t));
        const auto [first, count] = columnsOf(t);
        if (!grid || !PointTablesXml::isPointTable(first, count) || !PointTablesXml::hasPoints(*grid))
            continue;
        written += points.writePoints(part, partPath, QStringLiteral("Contours"), *grid, first, count,
                                      {inst.section, inst.instance, t}, {base, designation});
    }
    if (written == 0)
        return false;
    // The coordinate system of the part's contours: the section's fields for the parts, or else
    // the one the plot's own contours are given in.
    static const QRegularExpression partSpatial(QStringLiteral("SubParcel/EntitySpatial/@(\\w+)$"));
    const pugi::xpath_node_set entities = part.select_nodes(".//EntitySpatial");
    for (int f = begin; f < end; ++f) {
        const QString value = m_plan.value(НомерЭлемента(inst.instance, f)).trimmed();
        if (isEmptyValue(value))
            continue;
        for (const QString& p : fieldPaths(f)) {
            const QRegularExpressionMatch m = partSpatial.match(p);
            if (!m.hasMatch())
                continue;
            const std::string name = toXml(m.captured(1));
            for (const pugi::xpath_node& e : entities)
                if (!e.node().attribute(name.c_str()))
                    e.node().append_attribute(name.c_str()).set_value(toXml(value).c_str());
        }
    }
    return true;
}

void PlanXmlWriter::partsTakePlotSystem(pugi::xml_node root) {
    // Parts whose coordinate system no field names are given in the one of their plot's own
    // contours.
    for (const pugi::xpath_node& parts : root.select_nodes("//SubParcels")) {
        const pugi::xml_node plot = parts.node().parent();
        const pugi::xml_node system =
            plot.select_node("EntitySpatial[@CsCode] | Contours/*/EntitySpatial[@CsCode]").node();
        if (!system)
            continue;
        for (const pugi::xpath_node& e : parts.node().select_nodes(".//EntitySpatial[not(@CsCode)]")) {
            e.node().append_attribute("CsCode").set_value(system.attribute("CsCode").value());
            if (system.attribute("Name") && !e.node().attribute("Name"))
                e.node().append_attribute("Name").set_value(system.attribute("Name").value());
        }
    }
}
