/*
 * Finds coordinate columns by their captions, checks point tables for unreadable or faulty
 * contours, and writes their rows as spatial XML. Everything that reads coordinates starts from
 * columnsOf, which turns captions into grid column numbers. writePoints reads contours, groups
 * holes with their outer ring, picks the place the schema asks for and hands each ring to
 * writeRing, while writePointList bypasses rings. The schema tree decides element and attribute
 * names, and the export document collects origins and problems. writeBorders looks its points up
 * in the XML already built, so the points must be written before it runs.
 */
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <utility>

#include "export/PointTablesXml.h"

#include "export/PlanXmlSteps.h"
#include "export/PointContours.h"
#include "export/SchemaModel.h"
#include "export/SchemaTree.h"
#include "export/ValueText.h"
#include "geometry/TableContours.h"
#include "model/DescriptionTables.h"
#include "plan/PointCoordinates.h"
#include "plan/TextGrid.h"
#include "xml/XmlNodes.h"

using planxml::isEmptyValue;

namespace {

// Coordinates and their mean square errors are stated in centimetres in every generation.
constexpr int kCoordinateDecimals = 2;

// Overwrites an attribute that is already there and appends it otherwise, so setting the same name
// twice never leaves two of them on the node. The UTF-8 bytes sit in a named local because
// set_value takes a bare pointer, which must stay valid until pugixml has copied the text.
void setAttribute(pugi::xml_node node, const char* name, const QString& value) {
    pugi::xml_attribute a = node.attribute(name);
    const QByteArray utf8 = value.toUtf8();
    (a ? a : node.append_attribute(name)).set_value(utf8.constData());
}

// The spatial elements are named in two ways: "EntitySpatial", "SpatialElement",
// "SpelementUnit" (MP) and "Entity_Spatial", "Spatial_Element", "Spelement_Unit" (STD_MP).
const QString kEntity = QStringLiteral("EntitySpatial");
const QString kElement = QStringLiteral("SpatialElement");
const QString kUnit = QStringLiteral("SpelementUnit");

// Expects one of the three constants above: whatever is neither the entity nor the element name
// comes back as the unit's underscored form.
QString underscored(const QString& name) {
    if (name == kEntity)
        return QStringLiteral("Entity_Spatial");
    if (name == kElement)
        return QStringLiteral("Spatial_Element");
    return QStringLiteral("Spelement_Unit");
}

// The name the schema uses below `path`: the usual one or its underscored form.
QString spatialName(const SchemaModel& schema, const QString& path, const QString& name) {
    // The underscored form wins where the schema lacks the plain child and has the underscored
    // one. If it has neither, the plain name is returned, so callers get a usable name even for a
    // path the schema does not describe.
    const QString other = underscored(name);
    return !schema.node(path).child(name) && schema.node(path).child(other) ? other : name;
}

bool isSpatial(const pugi::xml_node& node, const QString& name) {
    const QString local = localName(node);
    return local == name || local == underscored(name);
}

// Returns the first matching element in either spelling, or a null node, which callers test before
// use. Text and comment nodes are passed over by the type check.
pugi::xml_node spatialChild(const pugi::xml_node& node, const QString& name) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && isSpatial(child, name))
            return child;
    return {};
}

// Where a point stands in the written XML. Ring and point count from 1 within the entity, because
// writeBorders copies them unchanged into Spatial, Point1 and Point2.
struct PointPlace {
    pugi::xml_node entity;
    int ring = 0;
    int point = 0;
};

}  // namespace

// Grid columns count from 1 and column g is described by record first + g - 1: with first = 40,
// column 3 takes its caption from record 42. The existing coordinates are tested first because
// their captions also begin with X or Y and would otherwise be taken for the main pair. The "< 0"
// guards keep the leftmost match for the other columns. A column that is not found stays -1, so
// callers test for a positive number before reading it.
PointTablesXml::Columns PointTablesXml::columnsOf(int first, int count) {
    Columns columns;
    for (int g = 1; g <= count; ++g) {
        const QString caption = plainCaption(ГрафНадпись(first + g - 1));
        if (caption.startsWith(QStringLiteral("X сущ")))
            columns.oldX = g;
        else if (caption.startsWith(QStringLiteral("Y сущ")))
            columns.oldY = g;
        // Some older tables write the axes in Cyrillic letters and the error as "квадратичная".
        else if ((caption.startsWith(u'X') || caption.startsWith(u'Х')) && columns.x < 0)
            columns.x = g;
        else if ((caption.startsWith(u'Y') || caption.startsWith(u'У')) && columns.y < 0)
            columns.y = g;
        else if ((caption.contains(QStringLiteral("квадратическая погрешн")) ||
                  caption.contains(QStringLiteral("квадратичная погрешн"))) &&
                 columns.error < 0)
            columns.error = g;
        else if (caption.contains(QStringLiteral("закреплени")) && columns.fixing < 0)
            columns.fixing = g;
    }
    return columns;
}

// A negative first record means there is no table, and it is rejected before any caption is looked
// up. Existing coordinates alone do not make a point table: the main X and Y must both be found.
bool PointTablesXml::isPointTable(int first, int count) {
    if (first < 0)
        return false;
    const Columns c = columnsOf(first, count);
    return c.x > 0 && c.y > 0;
}

// Row 0 and the designation column are left out, so a grid that merely lists designations counts
// as having no points.
bool PointTablesXml::hasPoints(const TextGrid& grid) {
    for (int r = 1; r < grid.rows(); ++r)
        for (int g = 2; g < grid.cols(); ++g)
            if (!isEmptyValue(grid.text(r, g)))
                return true;
    return false;
}

QList<ЯчейкаНеЧисло> PointTablesXml::unreadablePoints(const TextGrid& grid, int first, int count,
                                                      const ЧтениеКонтуровТочек& reading,
                                                      std::vector<ЦепочкаБезКольца>* chains,
                                                      std::vector<ДваМестаОбозначения>* doubled) {
    const Columns c = columnsOf(first, count);
    ПарыКоординат pairs;
    if (c.oldX > 0 && c.oldY > 0)
        pairs.emplace_back(c.oldX, c.oldY);
    if (c.x > 0 && c.y > 0)
        pairs.emplace_back(c.x, c.y);
    // Without a complete pair nothing is read, and `chains` and `doubled` keep whatever the caller
    // had in them.
    if (pairs.empty())
        return {};
    // Orders the pairs left to right by their X column: existing coordinates in columns 5 and 6
    // with new ones in 3 and 4 give (3, 4), (5, 6). The designation columns are worked out from
    // the pairs on the next line, which has to come before the pairs are moved into `points`.
    std::sort(pairs.begin(), pairs.end());
    const std::vector<ГрафаОбозначения> designations = ГрафыОбозначений(pairs);
    const ТочкиТаблицы points(grid, std::move(pairs), reading);
    if (chains)
        *chains = points.цепочкиБезКольца();
    if (doubled)
        *doubled = ОбозначенияВДвухМестах(grid, points, designations);
    QList<ЯчейкаНеЧисло> cells = points.нечитаемые();
    for (const int row : points.пропуски())
        cells.append({row, 0, QString()});
    // Gaps were appended after the unreadable cells, so the list is brought back into row order
    // here. The sort is stable to keep the reading's own order among cells of one row.
    std::stable_sort(cells.begin(), cells.end(),
                     [](const ЯчейкаНеЧисло& a, const ЯчейкаНеЧисло& b) { return a.строка < b.строка; });
    return cells;
}

// The key is compared exactly, including case. A new table whose contours enclose areas has to be
// added to this list to be recognised.
bool PointTablesXml::holdsAreas(const QString& key) {
    static const QStringList keys{QStringLiteral("ОУТочкиЗемУч"),    QStringLiteral("УУТочки"),
                                  QStringLiteral("ОбразЧастиА"),     QStringLiteral("ОУТочкиЧастиЗемУч"),
                                  QStringLiteral("ИУГраницыЧастей"), QStringLiteral("ИУГраницыЧасти"),
                                  QStringLiteral("УУГраницыЧасти"),  QStringLiteral("УУУГраницыЧасти"),
                                  QStringLiteral("ОЧГраницыЧасти")};
    return keys.contains(key);
}

// Looks at the main X and Y pair and not at the existing coordinates. A table lacking either
// column yields an empty list, the same answer as a table whose contours all enclose an area.
std::vector<std::pair<int, int>> PointTablesXml::contoursWithoutArea(const TextGrid& grid, int first, int count,
                                                                     bool ringsOfPieces) {
    const Columns c = columnsOf(first, count);
    if (c.x <= 0 || c.y <= 0)
        return {};
    ПараметрыКонтуров parameters;
    parameters.КольцаИзЧастей = ringsOfPieces;
    return КонтурыБезПлощади(grid, c.x, c.y, parameters);
}

std::vector<ИзъянКонтура> PointTablesXml::contourFaults(const TextGrid& grid, int first, int count, bool ringsOfPieces) {
    const Columns c = columnsOf(first, count);
    if (c.x <= 0 || c.y <= 0)
        return {};
    ПараметрыКонтуров parameters;
    parameters.КольцаИзЧастей = ringsOfPieces;
    return ИзъяныКонтуров(grid, c.x, c.y, parameters);
}

bool PointTablesXml::isBorderTable(const QString& path) { return path.endsWith(QStringLiteral("/Borders")); }

// Reads the contours, drops those of other parts, then writes either a list of contours, the
// owner's own spatial element, or both. Which of these happens depends on the table step, the
// number of groups and what the schema requires. The result counts groups, so holes are not
// included.
int PointTablesXml::writePoints(pugi::xml_node owner, const QString& ownerPath, const QString& tableStep,
                                const TextGrid& source, int first, int count, const ExportOrigin& origin,
                                const PartFilter& part) {
    const Columns columns = columnsOf(first, count);
    // A null base, not merely an empty one, means no filtering. In that case the fallback
    // designation for the contours comes from the owner's Definition attribute, which therefore
    // has to be set before this call.
    const QString designation = part.base.isNull() ? attributeText(owner, "Definition") : part.defaultDesignation;
    // Filled by the contour reading below. The rings are written from this grid and not from
    // `source`, since the row numbers in the contours are used as rows of it.
    TextGrid grid;
    const auto contours =
        КонтурыТаблицыТочек(source, columns.x, columns.y, columns.error, designation, grid, m_settings.ringsOfPieces);
    // An outer contour with the holes that follow it.
    std::vector<std::vector<КонтурТочек>> groups;
    // The sequence outer, hole, hole, outer gives two groups of three and one contours. A hole
    // that comes before any outer contour opens a group of its own, which also keeps back() valid
    // on the first pass.
    for (const КонтурТочек& k : contours) {
        if (k.внешний || groups.empty())
            groups.emplace_back();
        groups.back().push_back(k);
    }
    // Only the contours of one part: those whose designation has the part's as its base.
    if (!part.base.isNull())
        std::erase_if(groups, [&part](const std::vector<КонтурТочек>& group) {
            // The group is judged by its first contour alone, so holes stay with their outer ring
            // whatever their own designations are.
            return ОсноваОбозначения(group.front().обозначение).trimmed().compare(part.base, Qt::CaseInsensitive) != 0;
        });
    // Leaves before any node is created, so an owner without matching contours gets no empty
    // spatial element.
    if (groups.empty())
        return 0;
    const SchemaModel& schema = m_tree.schema();
    const QString entityStep = spatialName(schema, ownerPath, kEntity);
    // One contour goes into the owner's own spatial element where the schema lets the list of
    // contours out.
    const SchemaChild* list = schema.node(ownerPath).child(QStringLiteral("Contours"));
    // A member of a choice does not count as required even with minOccurs above 0, because another
    // branch may stand in its place.
    const bool listRequired = list && list->minOccurs > 0 && !list->inChoice;
    // Where the schema asks for both the list and the owner's own spatial element, the owner's
    // holds every ring and the list the contours of a plot of several (none of a plot of one,
    // where the list may stay empty).
    const SchemaChild* own = schema.node(ownerPath).child(entityStep);
    const bool bothRequired = listRequired && own && own->minOccurs > 0 && !own->inChoice;
    // One group with an optional list and an own element available skips this block and goes to
    // the owner's element. Two groups, or one group where the owner has no spatial element in the
    // schema, are listed here.
    if (tableStep == u"Contours" && !(groups.size() == 1 && !listRequired && own)) {
        const QString contoursPath = ownerPath + QStringLiteral("/Contours");
        const QString row = schema.rowElement(contoursPath);
        pugi::xml_node list = m_tree.child(owner, ownerPath, QStringLiteral("Contours"));
        const SchemaChild* rows = schema.node(contoursPath).child(row);
        // With both required and a single group, the list element made above stays empty if its
        // rows may be absent. If the schema demands at least one row, the contour is written here
        // and again in the owner's element.
        const bool listed = !(bothRequired && groups.size() == 1 && rows && rows->minOccurs == 0);
        int number = 0;
        for (const auto& group : listed ? groups : decltype(groups){}) {
            pugi::xml_node contour = m_tree.addChild(list, contoursPath, row);
            m_document.setOrigin(contour, origin);
            const QString contourPath = contoursPath + u'/' + row;
            if (schema.node(contourPath).attributes.contains(QStringLiteral("Definition")))
                setAttribute(contour, "Definition", group.front().обозначение);
            // The contour of a part is known by its ordinal number.
            if (schema.node(contourPath).attributes.contains(QStringLiteral("Number")))
                setAttribute(contour, "Number", QString::number(++number));
            if (schema.node(contourPath).child(QStringLiteral("Area"))) {
                // The contour's area: the outer ring less its holes.
                double area = 0;
                // The sign of the stored area is ignored and the outer flag alone decides between
                // adding and subtracting: an outer ring of -500 with a hole of 120.5 gives 379.50.
                for (const КонтурТочек& k : group)
                    area += k.внешний ? std::abs(k.площадь) : -std::abs(k.площадь);
                pugi::xml_node areaNode = m_tree.child(contour, contourPath, QStringLiteral("Area"));
                setNodeText(areaNode.append_child("Area"), QString::number(area, 'f', 2));
                const SchemaNode& unit = schema.node(contourPath + QStringLiteral("/Area/Unit"));
                if (!unit.fixedValue.isEmpty())
                    setNodeText(areaNode.append_child("Unit"), unit.fixedValue);
            }
            const QString contourEntity = spatialName(schema, contourPath, kEntity);
            pugi::xml_node entity = m_tree.child(contour, contourPath, contourEntity);
            for (const КонтурТочек& k : group)
                writeRing(entity, contourPath + u'/' + contourEntity, grid, columns, k, origin);
        }
        // With both required, control falls through so that the owner's element receives the rings
        // as well.
        if (!bothRequired)
            return int(groups.size());
    }
    pugi::xml_node entity = m_tree.child(owner, ownerPath, entityStep);
    const QString path = ownerPath + u'/' + entityStep;
    m_document.setOrigin(entity, origin);
    // The groups are flattened into one element, each outer ring followed by its holes.
    // writeBorders later numbers rings by this order.
    for (const auto& group : groups)
        for (const КонтурТочек& k : group)
            writeRing(entity, path, grid, columns, k, origin);
    return int(groups.size());
}

// Appends the ring first, fills it row by row, and afterwards removes it, closes it or reports it
// depending on how many points were written. Names and attributes are resolved against the schema
// up front, so the row loop does not search it again.
void PointTablesXml::writeRing(pugi::xml_node entity, const QString& entityPath, const TextGrid& grid,
                               const Columns& columns, const КонтурТочек& contour, const ExportOrigin& origin) {
    const int firstRow = contour.перваяСтрока, lastRow = contour.последняяСтрока;
    const QString& designation = contour.обозначение;
    const SchemaModel& schema = m_tree.schema();
    const QString elementName = spatialName(schema, entityPath, kElement);
    const QString elementPathText = entityPath + u'/' + elementName;
    const QString unitName = spatialName(schema, elementPathText, kUnit);
    const std::string unitUtf8 = toXml(unitName);
    const QString unitPath = elementPathText + u'/' + unitName;
    const SchemaNode& unit = schema.node(unitPath);
    pugi::xml_node ring = m_tree.addChild(entity, entityPath, elementName);
    // The ordinate elements of a point and the attributes each takes, read once per ring.
    // An attribute's name as the schema writes it ("NumGeopoint" or "Num_Geopoint"); "" when
    // the ordinate has none.
    struct Ordinate {
        std::string name;
        bool old = false;
        std::string number, prefix, error, fixing;
    };
    std::vector<Ordinate> ordinates;
    for (const SchemaChild& child : unit.children) {
        const bool old = child.name == u"OldOrdinate";
        if (child.name != u"Ordinate" && child.name != u"NewOrdinate" && !old)
            continue;
        const QStringList attributes = schema.node(unitPath + u'/' + child.name).attributes;
        // Prefers the plain spelling, then the underscored one. An empty result tells the row loop
        // to leave that attribute out, because the schema does not list it for this ordinate.
        const auto named = [&attributes](const char* plain, const char* underscored) {
            return attributes.contains(QLatin1String(plain))         ? std::string(plain)
                   : attributes.contains(QLatin1String(underscored)) ? std::string(underscored)
                                                                     : std::string();
        };
        ordinates.push_back({toXml(child.name), old, named("NumGeopoint", "Num_Geopoint"),
                             named("PointPref", "Point_Pref"), named("DeltaGeopoint", "Delta_Geopoint"),
                             named("GeopointZacrep", "Geopoint_Zacrep")});
    }
    const char* typeUnit = unit.attributes.contains(QStringLiteral("Type_Unit")) ? "Type_Unit" : "TypeUnit";
    int written = 0;
    int firstPointRow = -1, lastPointRow = -1;
    // An explicit row sequence takes precedence, since a ring joined from pieces need not run
    // through consecutive rows. Otherwise the rows from first to last are taken, starting no
    // earlier than 1 because row 0 holds no point.
    std::vector<int> rows = contour.ряд;
    if (rows.empty())
        for (int r = std::max(firstRow, 1); r <= lastRow; ++r)
            rows.push_back(r);
    for (const int r : rows) {
        if (r < 1 || r >= grid.rows())
            continue;
        const QString& x = grid.text(r, columns.x);
        const QString& y = grid.text(r, columns.y);
        // A row is passed over when both coordinates are empty, such as a title or blank row. With
        // one of them filled it is still written as a point.
        if (isEmptyValue(x) && isEmptyValue(y))
            continue;
        // The first and last rows that gave a point are remembered separately from the contour's
        // bounds, which may fall on rows without coordinates. The closing test below needs real
        // points.
        if (firstPointRow < 0)
            firstPointRow = r;
        lastPointRow = r;
        ExportOrigin place = origin;
        place.row = r;
        pugi::xml_node point = ring.append_child(unitUtf8.c_str());
        m_document.setOrigin(point, place);
        point.append_attribute(typeUnit).set_value("Точка");
        const PointName name = splitPointName(grid.text(r, columns.name));
        const QString error = columns.error > 0 ? grid.text(r, columns.error) : QString();
        const QString fixing = columns.fixing > 0 ? grid.text(r, columns.fixing) : QString();
        for (const Ordinate& o : ordinates) {
            const QString ox = o.old ? (columns.oldX > 0 ? grid.text(r, columns.oldX) : QString()) : x;
            const QString oy = o.old ? (columns.oldY > 0 ? grid.text(r, columns.oldY) : QString()) : y;
            // A point without an existing X gets no old ordinate, while its other ordinates are
            // still written.
            if (o.old && isEmptyValue(ox))
                continue;
            pugi::xml_node ordinate = point.append_child(o.name.c_str());
            setAttribute(ordinate, "X", decimalForXml(ox, kCoordinateDecimals));
            setAttribute(ordinate, "Y", decimalForXml(oy, kCoordinateDecimals));
            if (!o.number.empty() && !name.number.isEmpty())
                setAttribute(ordinate, o.number.c_str(), name.number);
            if (!o.prefix.empty() && !name.prefix.isEmpty())
                setAttribute(ordinate, o.prefix.c_str(), name.prefix);
            if (!o.error.empty() && !isEmptyValue(error))
                setAttribute(ordinate, o.error.c_str(), decimalForXml(error, kCoordinateDecimals));
            if (!o.fixing.empty() && !isEmptyValue(fixing))
                setAttribute(ordinate, o.fixing.c_str(), fixing.trimmed());
        }
        ++written;
    }
    // The ring was appended before its rows were known to hold points, so an empty one is taken
    // out again and no problem is reported for it.
    if (written == 0) {
        entity.remove_child(ring);
        return;
    }
    // The ends are compared as the text that goes into the XML and not as the cells' raw text, so
    // a ring counts as closed exactly when its exported coordinates repeat.
    const auto coordinate = [&grid](int r, int c) { return decimalForXml(grid.text(r, c), kCoordinateDecimals); };
    bool closed = coordinate(firstPointRow, columns.x) == coordinate(lastPointRow, columns.x) &&
                  coordinate(firstPointRow, columns.y) == coordinate(lastPointRow, columns.y);
    // Three distinct points are the least that can be closed: the copy makes four, which passes
    // the test below. Two points are left as they are and reported.
    if (!closed && m_settings.closeRings && written >= 3) {
        // The ring closed in the document by its first point again.
        pugi::xml_node first = ring.first_child();
        // append_copy duplicates the point with its ordinates and attributes, but the origin is
        // kept by the document outside the XML and has to be carried over separately.
        pugi::xml_node again = ring.append_copy(first);
        m_document.setOrigin(again, m_document.originOf(first));
        closed = true;
        ++written;
    }
    // The count is needed besides the closing test: a lone point equals itself, and A, B, A ends
    // where it began with three points, yet neither is a ring. The ring stays in the XML and the
    // problem points at its last row.
    if (!closed || written < 4) {
        ExportOrigin place = origin;
        place.row = lastPointRow;
        m_document.addProblem(place, QStringLiteral("контур %1 не замкнут: последняя точка должна повторять первую")
                                         .arg(designation.isEmpty() ? QString() : u'«' + designation + u'»'));
    }
}

void PointTablesXml::writePointList(pugi::xml_node owner, const QString& ownerPath, const QString& step,
                                    const TextGrid& grid, int first, int count, const ExportOrigin& origin) {
    const Columns columns = columnsOf(first, count);
    const SchemaModel& schema = m_tree.schema();
    const SchemaChild* occurs = schema.node(ownerPath).child(step);
    // A step the schema allows once, or does not know, collects all points in one element. Any
    // other maximum gives an element per point.
    const bool perPoint = occurs && occurs->maxOccurs != 1;
    const QString path = ownerPath + u'/' + step;
    const bool typed = schema.node(path).attributes.contains(QStringLiteral("TypeUnit"));
    const QStringList newAttributes = schema.node(path + QStringLiteral("/NewOrdinate")).attributes;
    const auto cell = [&grid](int r, int column) { return column > 0 ? grid.text(r, column) : QString(); };
    pugi::xml_node single;
    for (int r = 1; r < grid.rows(); ++r) {
        const QString x = cell(r, columns.x), y = cell(r, columns.y);
        QString oldX = cell(r, columns.oldX), oldY = cell(r, columns.oldY);
        if (isEmptyValue(x) && isEmptyValue(y) && isEmptyValue(oldX) && isEmptyValue(oldY))
            continue;
        ExportOrigin place = origin;
        place.row = r;
        pugi::xml_node unit;
        if (perPoint) {
            unit = m_tree.addChild(owner, ownerPath, step);
            if (typed)
                unit.append_attribute("TypeUnit").set_value("Точка");
        } else {
            // Created at the first filled row, so a table without points leaves no element behind.
            if (!single)
                single = m_tree.child(owner, ownerPath, step);
            unit = single;
        }
        m_document.setOrigin(unit, place);
        // An excluded point is an existing one wherever its coordinates are given.
        if (!perPoint && isEmptyValue(oldX) && isEmptyValue(oldY)) {
            // In the single-element form no NewOrdinate is written, so coordinates standing in the
            // main columns would be lost. A row with X 10.00 and Y 20.00 and no existing pair
            // becomes an OldOrdinate with those values.
            oldX = x;
            oldY = y;
        }
        const PointName name = splitPointName(grid.text(r, columns.name));
        // Shared by both kinds of ordinate, so it sets just what they have in common. Prefix,
        // error and fixing are added below for the new ordinate if the schema lists them.
        const auto ordinateOf = [&](const char* element, const QString& ox, const QString& oy) {
            pugi::xml_node ordinate = unit.append_child(element);
            m_document.setOrigin(ordinate, place);
            setAttribute(ordinate, "X", decimalForXml(ox, kCoordinateDecimals));
            setAttribute(ordinate, "Y", decimalForXml(oy, kCoordinateDecimals));
            if (!name.number.isEmpty())
                setAttribute(ordinate, "NumGeopoint", name.number);
            return ordinate;
        };
        if (!isEmptyValue(oldX) || !isEmptyValue(oldY))
            ordinateOf("OldOrdinate", oldX, oldY);
        // With an element per point, a row holding only existing coordinates ends here with its
        // OldOrdinate, one holding only new coordinates gets only NewOrdinate, and one with both
        // gets the two in that order.
        if (!perPoint || (isEmptyValue(x) && isEmptyValue(y)))
            continue;
        pugi::xml_node ordinate = ordinateOf("NewOrdinate", x, y);
        if (!name.prefix.isEmpty() && newAttributes.contains(QStringLiteral("PointPref")))
            setAttribute(ordinate, "PointPref", name.prefix);
        if (!isEmptyValue(cell(r, columns.error)) && newAttributes.contains(QStringLiteral("DeltaGeopoint")))
            setAttribute(ordinate, "DeltaGeopoint", decimalForXml(cell(r, columns.error), kCoordinateDecimals));
        if (!isEmptyValue(cell(r, columns.fixing)) && newAttributes.contains(QStringLiteral("GeopointZacrep")))
            setAttribute(ordinate, "GeopointZacrep", cell(r, columns.fixing).trimmed());
    }
}

namespace {

bool rowHoldsOnlyFirstColumn(const TextGrid& grid, int r) {
    for (int c = 2; c < grid.cols(); ++c)
        if (!isEmptyValue(grid.text(r, c)))
            return false;
    return true;
}

}  // namespace

// Works in two passes: it indexes the points found in the XML below `scope`, then resolves each
// table row's two ends against that index and adds a Border to the entity holding them.
void PointTablesXml::writeBorders(pugi::xml_node scope, const TextGrid& grid, int first, int count,
                                  const ExportOrigin& origin) {
    // Every point written below the scope by its designation.
    QHash<QString, PointPlace> places;
    for (pugi::xpath_node found : scope.select_nodes(".//EntitySpatial|.//Entity_Spatial")) {
        const pugi::xml_node entity = found.node();
        int ring = 0;
        for (pugi::xml_node element = entity.first_child(); element; element = element.next_sibling()) {
            if (!isSpatial(element, kElement))
                continue;
            // Counts rings alone, so other children of the entity, such as Borders, do not shift
            // the numbers.
            ++ring;
            int point = 0;
            for (pugi::xml_node unit = element.first_child(); unit; unit = unit.next_sibling()) {
                if (!isSpatial(unit, kUnit))
                    continue;
                ++point;
                const pugi::xml_node ordinate = unit.first_child();
                // Rebuilds the designation as the table writes it: prefix "н" and number "12" give
                // "н12". Both spellings can be joined blindly because writeRing gives an ordinate
                // at most one of each.
                const QString name = attributeText(ordinate, "PointPref") + attributeText(ordinate, "Point_Pref") +
                                     attributeText(ordinate, "NumGeopoint") +
                                     attributeText(ordinate, "Num_Geopoint");
                // The first place wins. In a closed ring н1, н2, н3, н4, н1 the repeated point
                // would otherwise move н1 from position 1 to 5.
                if (!places.contains(name))
                    places.insert(name, {entity, ring, point});
            }
        }
    }
    for (int r = 1; r < grid.rows(); ++r) {
        const QString from = grid.text(r, 1).trimmed(), to = grid.cols() > 2 ? grid.text(r, 2).trimmed() : QString();
        if (isEmptyValue(from) && isEmptyValue(to))
            continue;
        ExportOrigin place = origin;
        place.row = r;
        // Without a prefix in the document a point is known by its number alone.
        const auto find = [&places](const QString& point) {
            const auto found = places.constFind(point);
            // The full designation is tried first, so the bare number serves only when the exact
            // name is not in the index.
            return found != places.cend() ? found : places.constFind(splitPointName(point).number);
        };
        // A heading the calculation writes before a contour's sides (the plot's or the contour's
        // designation in the first column alone, «:1», «:ЗУ1(2)») names no point, though its number
        // may be a point's.
        if (isEmptyValue(to) && !places.contains(from) && rowHoldsOnlyFirstColumn(grid, r))
            continue;
        const auto a = find(from), b = find(to);
        // The end checks come first because the iterators are dereferenced after them. Both points
        // must share entity and ring, since a Border has one Spatial number for its two points. A
        // row that fails is reported and skipped, and the rest of the table goes on.
        if (a == places.cend() || b == places.cend() || a->entity != b->entity || a->ring != b->ring) {
            m_document.addProblem(place, QStringLiteral("точки %1 - %2 не найдены на одном контуре таблицы точек")
                                             .arg(from, to));
            continue;
        }
        const QString entityPath = elementPath(a->entity);
        const QString bordersPath = entityPath + QStringLiteral("/Borders");
        pugi::xml_node borders = m_tree.child(a->entity, entityPath, QStringLiteral("Borders"));
        pugi::xml_node border = m_tree.addChild(borders, bordersPath, QStringLiteral("Border"));
        m_document.setOrigin(border, place);
        // A side from the third to the fourth point of the second ring is written as Spatial 2,
        // Point1 3, Point2 4.
        setAttribute(border, "Spatial", QString::number(a->ring));
        setAttribute(border, "Point1", QString::number(a->point));
        setAttribute(border, "Point2", QString::number(b->point));
        const QString borderPath = bordersPath + QStringLiteral("/Border");
        // Requested before the columns are read, so a border whose remaining cells are all empty
        // still has its Edge.
        m_tree.child(border, borderPath, QStringLiteral("Edge"));
        // Columns 1 and 2 are the end points already used above. The loop stops at the shorter of
        // the described columns and the grid's own.
        for (int g = 3; g <= count && g < grid.cols(); ++g) {
            const int c = first + g - 1;
            const QString path = ГрафПутьXML(c);
            QString text = grid.text(r, g);
            // The dash has to be put in before the empty-cell test, which would otherwise skip the
            // column. It applies to paths ending in /Definition; other empty cells write nothing.
            if (isEmptyValue(text) && m_settings.dashForEmptyDefinition && path.endsWith(QStringLiteral("/Definition")))
                text = QStringLiteral("-");
            else if (path.isEmpty() || isEmptyValue(text))
                continue;
            // Splits the column's path at its last slash: "/Edge/Length" gives the steps "/Edge"
            // and the name "Length". The steps are joined to the border's path without a
            // separator, so the path has to begin with a slash.
            const QString steps = path.left(path.lastIndexOf(u'/'));
            const QString parentPath = borderPath + steps;
            pugi::xml_node parent = m_tree.ensure(border, borderPath, steps, false);
            const QString name = path.mid(path.lastIndexOf(u'/') + 1);
            pugi::xml_node value = m_tree.child(parent, parentPath, name);
            ExportOrigin cell = place;
            cell.column = c;
            m_document.setOrigin(value, cell);
            setNodeText(value, valueForXml(text, m_tree.schema().node(parentPath + u'/' + name), false));
        }
    }
}

bool isSpatialRing(const pugi::xml_node& node) { return node.type() == pugi::node_element && isSpatial(node, kElement); }

// Goes depth first, so nested owners are settled before their parent. The recursive call removes
// nodes only among the child's own children, which leaves the sibling walk here valid. Spatial
// elements themselves are not entered.
void moveSpatialAttributesToContours(pugi::xml_node node, const SchemaTree& tree) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element || isSpatial(child, kEntity))
            continue;
        moveSpatialAttributesToContours(child, tree);
    }
    pugi::xml_node single = spatialChild(node, kEntity);
    pugi::xml_node contours = node.child("Contours");
    // An own element that holds rings is real content and stays untouched, as does one without a
    // Contours list beside it.
    if (!single || !contours || spatialChild(single, kElement))
        return;
    for (pugi::xml_node contour : contours.children()) {
        pugi::xml_node entity = spatialChild(contour, kEntity);
        if (!entity)
            continue;
        // An attribute the contour's entity already has is kept, and just the missing ones are
        // copied.
        for (pugi::xml_attribute a : single.attributes())
            if (!entity.attribute(a.name()))
                entity.append_attribute(a.name()).set_value(a.value());
    }
    // Removed after the loop and not inside it, because every contour reads its attributes from
    // this node.
    node.remove_child(single);
}
