/*
 * Turns the fields of a plan into the SchemaParcels tree and records which plan field the elements
 * came from. write builds the document and calls writeParcel for each formed plot; both use
 * writeField for single values and m_tree to put children in schema order. write sets m_document
 * and m_dash first, and writeField and writeParcel work only while it runs, because they reach the
 * document through m_document. fieldsForPath goes the other way, from a path of the document to
 * plan fields, by a table kept apart from the writing code.
 */
#include <QRegularExpression>

#include <cmath>

#include "export/SchemeXmlWriter.h"

#include "export/AttachedPaths.h"
#include "export/AttachmentFolder.h"
#include "export/PlanXmlSteps.h"
#include "export/PointContours.h"
#include "export/PointTablesXml.h"
#include "export/SchemaModel.h"
#include "export/ValueText.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "platform/Paths.h"
#include "xml/XmlNodes.h"

using planxml::isEmptyValue;

namespace {

const QString kRoot = QStringLiteral("/SchemaParcels");
const QString kParcel = QStringLiteral("/SchemaParcels/NewParcels/NewParcel");
// Ties coordinates to their system: Coord_System carries it as Cs_Id and the Entity_Spatial
// elements as Ent_Sys, so both sides must use the same value. Cs_Id is written even when the
// system has no name.
const QString kSystemId = QStringLiteral("ID1");

// Where each value of the scheme comes from: a path and the field of its section.
struct Source {
    const char16_t* path;
    int section;
    const char16_t* key;
};

// Only fieldsForPath reads this table. The writing code names its keys itself, so a field that
// moves to another key or path has to be changed in both places. The order of the entries counts,
// because the search can stop before the end.
const Source kSources[] = {
    {u"/SchemaParcels/Document/Name", РазделСхемаКПТ, u"СхКПТНаим"},
    {u"/SchemaParcels/Document/Number", РазделСхемаКПТ, u"СхКПТНомер"},
    {u"/SchemaParcels/Document/Date", РазделСхемаКПТ, u"СхКПТДата"},
    {u"/SchemaParcels/Document/IssueOrgans", РазделСхемаКПТ, u"СхемаКПТАвтор"},
    {u"/SchemaParcels/Coord_Systems", РазделСхемаКПТ, u"СхемаКПТСисКоор"},
    {u"/SchemaParcels/ParcelSchema_In_Block", РазделСхемаКПТ, u"ФЛЧертежКПТ"},
    {u"/SchemaParcels/NewParcels", РазделОбразуемыеУчастки, u"ОУНомерЗемУч"},
    {u"/SchemaParcels/NewParcels/NewParcel/@Definition", РазделОбразуемыеУчастки, u"ОУНомерЗемУч"},
    {u"/SchemaParcels/NewParcels/NewParcel/CadastralBlock", РазделОбразуемыеУчастки, u"ОУНомКадКвар"},
    {u"/SchemaParcels/NewParcels/NewParcel/Area", РазделОбразуемыеУчастки, u"ОУПлощадьЗемУч"},
    {u"/SchemaParcels/NewParcels/NewParcel/Contours", РазделОбразуемыеУчастки, u"ОУТочкиЗемУч"},
    {u"/SchemaParcels/NewParcels/NewParcel/Entity_Spatial", РазделОбразуемыеУчастки, u"ОУТочкиЗемУч"},
    {u"/SchemaParcels/NewParcels/NewParcel/Prev_CadastralNumbers", РазделОбразуемыеУчастки, u"ОУНомераЗемУч"},
    {u"/SchemaParcels/NewParcels/NewParcel/Note", РазделОбразуемыеУчастки, u"ОУИныеСведения"},
    {u"/SchemaParcels/NewParcels/NewParcel/TerritorialZone/AccountNumber", РазделОбразуемыеУчастки, u"ОУРеестрНомГр"},
    {u"/SchemaParcels/NewParcels/NewParcel/TerritorialZone/NameZone", РазделОбразуемыеУчастки, u"ОУВидИспИндивОб"},
    {u"/SchemaParcels/NewParcels/NewParcel/Utilization", РазделОбразуемыеУчастки, u"ОУВидИспользованияВидДок"},
    {u"/SchemaParcels/NewParcels/NewParcel/Category", РазделОбразуемыеУчастки, u"ОУКатегорияЗемель"},
};

// Halves go away from zero: "12.5" gives "13" and "-12.5" gives "-13". Text that does not read as
// a number is passed on trimmed, not turned into 0.
QString rounded(const QString& number) {
    bool ok = false;
    const double v = numberForXml(number).toDouble(&ok);
    return ok ? QString::number(std::llround(v)) : number.trimmed();
}

}  // namespace

QList<ExportOrigin> SchemeXmlWriter::fieldsForPath(const QString& path) {
    QList<ExportOrigin> found;
    for (const Source& s : kSources) {
        const QString p = QString::fromUtf16(s.path);
        // An entry matches when it equals the path or lies below or above it:
        // "/SchemaParcels/Document" gathers the fields of Name, Number, Date and IssueOrgans.
        if (p == path || p.startsWith(path + u'/') || path.startsWith(p + u'/')) {
            const int d = НомерЗакладки(QString::fromUtf16(s.key));
            // The instance is 0 because a path names no particular plot.
            if (d >= 0)
                found << ExportOrigin{s.section, 0, d};
            if (p == path || path.startsWith(p + u'/'))
                break;
        }
    }
    return found;
}

SchemeXmlWriter::SchemeXmlWriter(const PlanDocument& plan, const SchemaModel& schema)
    : m_plan(plan), m_schema(schema), m_tree(schema) {}

// An unknown key or an empty value returns before anything is created, parent elements included.
// Callers rely on this: they test whether the element exists to learn whether the field had a
// value.
void SchemeXmlWriter::writeField(pugi::xml_node owner, const QString& ownerPath, const QString& step, int section,
                                 int instance, const QString& key, bool code) {
    const int d = НомерЗакладки(key);
    if (d < 0)
        return;
    QString value = m_plan.value(НомерЭлемента(instance, d)).trimmed();
    if (isEmptyValue(value))
        return;
    // The classifier's answer replaces the text; when it finds nothing or answers "-", the plan's
    // own text is written.
    if (code) {
        const QString found = НайтиВКлассификаторе(value, ЗаклСправочник(d));
        if (!found.isEmpty() && found != u"-")
            value = found;
    }
    const ExportOrigin origin{section, instance, d};
    const QString path = ownerPath + u'/' + step;
    const qsizetype at = step.indexOf(u'@');
    // In "Utilization/@ByDoc" the "@" is at 12, so left(11) is the element "Utilization" and
    // mid(13) the attribute "ByDoc". In "@Definition" it is at 0, and the attribute goes on the
    // owner itself.
    if (at >= 0) {
        pugi::xml_node element = at == 0 ? owner : m_tree.ensure(owner, ownerPath, step.left(at - 1), false);
        // append_attribute does not look for an attribute of that name, so writing the same step
        // twice on one element would duplicate it.
        element.append_attribute(toXml(step.mid(at + 1)).c_str())
            .set_value(toXml(valueForXmlAt(path, value, m_schema.node(path), false)).c_str());
        m_document->setOrigin(element, origin);
        return;
    }
    pugi::xml_node node = m_tree.ensure(owner, ownerPath, step, false);
    m_document->setOrigin(node, origin);
    setNodeText(node, valueForXmlAt(path, value, m_schema.node(path), false));
}

// Reads instance 1 of the table, from row 1 on and from column 1, which is why a grid of fewer
// than two columns is refused. An unknown key or a missing table means no calls of `row`. The
// origin carries the row number, so each element made can be traced to its own row.
void SchemeXmlWriter::forEachRow(const QString& key,
                                 const std::function<void(const QString&, const ExportOrigin&)>& row) const {
    const int d = НомерЗакладки(key);
    const TextGrid* grid = d < 0 ? nullptr : m_plan.grid(НомерЭлемента(1, d));
    if (!grid || grid->cols() < 2)
        return;
    for (int r = 1; r < grid->rows(); ++r)
        if (!isEmptyValue(grid->text(r, 1)))
            row(grid->text(r, 1).trimmed(), {РазделСхемаКПТ, 1, d, -1, r});
}

std::unique_ptr<ExportDocument> SchemeXmlWriter::write(const QString& guid) {
    auto document = std::make_unique<ExportDocument>();
    // The helpers get a plain pointer while `document` keeps ownership. It is cleared before the
    // return, since the caller then decides how long the document lives.
    m_document = document.get();
    const int dash = НомерЗакладки(QStringLiteral("XMLПрочеркСхемаКПТ"));
    // Has to be known before the plots are written: writeParcel reads it to put "-" where some
    // fields are empty.
    m_dash = dash >= 0 && m_plan.value(НомерЭлемента(1, dash)) == u"1";
    pugi::xml_node declaration = document->dom.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");
    pugi::xml_node root = document->dom.append_child("SchemaParcels");
    pugi::xml_node edoc = root.append_child("eDocument");
    edoc.append_attribute("Version").set_value("01");
    edoc.append_attribute("GUID").set_value(toXml(guid).c_str());

    const int s = РазделСхемаКПТ;
    if (m_plan.ЭкземплярыРазделов(s, 1)) {
        pugi::xml_node doc = m_tree.child(root, kRoot, QStringLiteral("Document"));
        const QString docPath = kRoot + QStringLiteral("/Document");
        writeField(doc, docPath, QStringLiteral("Name"), s, 1, QStringLiteral("СхКПТНаим"));
        // The second field is used only when the first was empty and so left no Name element.
        if (!doc.child("Name"))
            writeField(doc, docPath, QStringLiteral("Name"), s, 1, QStringLiteral("СхКПТНаимXML"));
        writeField(doc, docPath, QStringLiteral("Number"), s, 1, QStringLiteral("СхКПТНомер"));
        writeField(doc, docPath, QStringLiteral("Date"), s, 1, QStringLiteral("СхКПТДата"));
        forEachRow(QStringLiteral("СхемаКПТАвтор"), [&](const QString& text, const ExportOrigin& origin) {
            // Requested inside the callback, so that a table without filled rows leaves no empty
            // IssueOrgans. Later rows get the element the first one made.
            pugi::xml_node organs = m_tree.child(doc, docPath, QStringLiteral("IssueOrgans"));
            pugi::xml_node organ = organs.append_child("IssueOrgan");
            setNodeText(organ, text);
            m_document->setOrigin(organ, origin);
        });
        m_document->setOrigin(doc, {s, 1});
    }
    pugi::xml_node parcels = m_tree.child(root, kRoot, QStringLiteral("NewParcels"));
    for (int j : m_plan.existingInstances(РазделОбразуемыеУчастки))
        writeParcel(parcels, j);
    // writeParcel adds a NewParcel for every instance, so the list is empty only when the plan has
    // no formed plots.
    if (!parcels.first_child())
        root.remove_child(parcels);

    const int system = НомерЗакладки(QStringLiteral("СхемаКПТСисКоор"));
    // Requested after NewParcels, yet its place comes from the schema order in m_tree, not from
    // the order of these calls.
    pugi::xml_node systems = m_tree.child(root, kRoot, QStringLiteral("Coord_Systems"));
    pugi::xml_node cs = systems.append_child("Coord_System");
    const QString systemName = system < 0 ? QString() : m_plan.value(НомерЭлемента(1, system)).trimmed();
    if (!isEmptyValue(systemName))
        cs.append_attribute("Name").set_value(toXml(systemName).c_str());
    cs.append_attribute("Cs_Id").set_value(toXml(kSystemId).c_str());
    m_document->setOrigin(systems, {s, 1, system});

    // The scheme's images are named where its package puts them (the folder of «Имя вложенной
    // папки в ZIP-архиве схемы на КПТ»).
    const int folderField = НомерЗакладки(QStringLiteral("XMLВложПапкаКПТ"));
    const QString folder = folderField < 0 ? QString() : m_plan.value(НомерЭлемента(1, folderField));
    // What the scheme's archive would refuse keeps the document from being written.
    ПутиВложенийВыгрузки attached(*document);
    if (folderField >= 0)
        attached.проверитьПапку(folder, true, {НомерРаздела(ЗаклРаздел(folderField)), 1, folderField});
    forEachRow(QStringLiteral("ФЛЧертежКПТ"), [&](const QString& text, const ExportOrigin& origin) {
        pugi::xml_node block = m_tree.child(root, kRoot, QStringLiteral("ParcelSchema_In_Block"));
        pugi::xml_node file = block.append_child("AppliedFile");
        // The same name is given to `attached` with the file's path on disk and written into the
        // XML, so the two agree.
        const QString name = ПутьВложения(folder, Paths::fileNameOf(text));
        attached.назвать(Paths::resolveStoredPath(text.trimmed(), Paths::inDataRoot(ИменаПапок::Растры)), name, origin);
        file.append_attribute("Name").set_value(toXml(name).c_str());
        m_document->setOrigin(file, origin);
    });
    document->keepToXml10();
    m_document = nullptr;
    return document;
}

// `j` is the plot's instance in the plan. Two steps depend on earlier ones: the contours read the
// Definition attribute back from the element, and Utilization is written only if no
// TerritorialZone was made.
void SchemeXmlWriter::writeParcel(pugi::xml_node parcels, int j) {
    const int s = РазделОбразуемыеУчастки;
    // addChild and not child, which would return the first plot's element again for the second
    // plot.
    pugi::xml_node parcel = m_tree.addChild(parcels, kRoot + QStringLiteral("/NewParcels"), QStringLiteral("NewParcel"));
    m_document->setOrigin(parcel, {s, j});
    writeField(parcel, kParcel, QStringLiteral("@Definition"), s, j, QStringLiteral("ОУНомерЗемУч"));
    writeField(parcel, kParcel, QStringLiteral("CadastralBlock"), s, j, QStringLiteral("ОУНомКадКвар"));

    const int areaField = НомерЗакладки(QStringLiteral("ОУПлощадьЗемУч"));
    const QString area = areaField < 0 ? QString() : m_plan.value(НомерЭлемента(j, areaField));
    if (!isEmptyValue(area)) {
        pugi::xml_node a = m_tree.child(parcel, kParcel, QStringLiteral("Area"));
        m_document->setOrigin(a, {s, j, areaField});
        // The outer Area holds an inner Area and a Unit. The stored text can carry an inaccuracy
        // as well; splitArea separates it, and only the area is written here.
        setNodeText(a.append_child("Area"), rounded(splitArea(area).area));
        setNodeText(a.append_child("Unit"), QStringLiteral("055"));
    }

    const int pointsField = НомерЗакладки(QStringLiteral("ОУТочкиЗемУч"));
    const TextGrid* source = pointsField < 0 ? nullptr : m_plan.grid(НомерЭлемента(j, pointsField));
    const std::optional<int> first = pointsField < 0 ? std::nullopt : НомерНачальныйТаблицы(ЗаклИмя(pointsField));
    if (source && first && PointTablesXml::hasPoints(*source)) {
        const ExportOrigin origin{s, j, pointsField};
        const int x = 2, y = 3, error = 4;
        TextGrid tidied;
        // Points at the tidied copy and not at the plan's table, because the row numbers in
        // `contours` are used as rows of that copy.
        const TextGrid* grid = &tidied;
        const auto contours = КонтурыТаблицыТочек(*source, x, y, error, attributeText(parcel, "Definition"), tidied);
        {
            // Writes one ring as one Spatial_Element. Its rows are kept between 1 and the last row
            // of the grid, and a row is skipped only when both X and Y are empty.
            auto ring = [&](pugi::xml_node entity, const КонтурТочек& k) {
                pugi::xml_node element = entity.append_child("Spatial_Element");
                for (int r = std::max(k.перваяСтрока, 1); r <= k.последняяСтрока && r < grid->rows(); ++r) {
                    if (isEmptyValue(grid->text(r, x)) && isEmptyValue(grid->text(r, y)))
                        continue;
                    pugi::xml_node unit = element.append_child("Spelement_Unit");
                    unit.append_attribute("Type_Unit").set_value("Точка");
                    pugi::xml_node ordinate = unit.append_child("NewOrdinate");
                    ordinate.append_attribute("X").set_value(toXml(rounded(grid->text(r, x))).c_str());
                    ordinate.append_attribute("Y").set_value(toXml(rounded(grid->text(r, y))).c_str());
                    // Column 1 holds the point's name, of which only the number part is written;
                    // without one the attribute is left out.
                    const QString number = splitPointName(grid->text(r, 1)).number;
                    if (!number.isEmpty())
                        ordinate.append_attribute("Num_Geopoint").set_value(toXml(number).c_str());
                    m_document->setOrigin(unit, {s, j, pointsField, -1, r});
                }
            };
            int outer = 0;
            for (const КонтурТочек& k : contours)
                outer += k.внешний ? 1 : 0;
            // With one outer ring or none, all rings share a single Entity_Spatial: an outer ring
            // with two inner ones gives three Spatial_Elements in it.
            if (outer <= 1) {
                pugi::xml_node entity = m_tree.child(parcel, kParcel, QStringLiteral("Entity_Spatial"));
                entity.append_attribute("Ent_Sys").set_value(toXml(kSystemId).c_str());
                m_document->setOrigin(entity, origin);
                for (const КонтурТочек& k : contours)
                    ring(entity, k);
            } else {
                pugi::xml_node list = m_tree.child(parcel, kParcel, QStringLiteral("Contours"));
                m_document->setOrigin(list, origin);
                pugi::xml_node entity;
                for (const КонтурТочек& k : contours) {
                    // An outer ring opens a new Contour and the inner rings after it join that
                    // one, so the order of `contours` decides which contour a hole belongs to.
                    // Outer, inner, outer gives two Contours, with two rings and one. The test of
                    // `entity` makes a leading inner ring open a Contour as well, since there is
                    // no node yet to add it to.
                    if (k.внешний || !entity) {
                        pugi::xml_node contour = list.append_child("Contour");
                        contour.append_attribute("Definition").set_value(toXml(k.обозначение).c_str());
                        entity = contour.append_child("Entity_Spatial");
                        entity.append_attribute("Ent_Sys").set_value(toXml(kSystemId).c_str());
                    }
                    ring(entity, k);
                }
            }
        }
    }

    const int previous = НомерЗакладки(QStringLiteral("ОУНомераЗемУч"));
    const QString numbers = previous < 0 ? QString() : m_plan.value(НомерЭлемента(j, previous));
    static const QRegularExpression separators(QStringLiteral("[;,\\s]+"));
    // A run of separators counts as one: "A; B,C" gives A, B and C.
    for (const QString& number : numbers.split(separators, Qt::SkipEmptyParts)) {
        if (isEmptyValue(number))
            continue;
        pugi::xml_node list = m_tree.child(parcel, kParcel, QStringLiteral("Prev_CadastralNumbers"));
        setNodeText(list.append_child("CadastralNumber"), number);
        m_document->setOrigin(list, {s, j, previous});
    }
    writeField(parcel, kParcel, QStringLiteral("Note"), s, j, QStringLiteral("ОУИныеСведения"));
    // The dash fills in only for a Note that writeField left out, so a real value is never
    // overwritten.
    if (m_dash && !parcel.child("Note"))
        setNodeText(m_tree.child(parcel, kParcel, QStringLiteral("Note")), QStringLiteral("-"));
    // The scheme takes either the territorial zone or the permitted use by the document.
    writeField(parcel, kParcel, QStringLiteral("TerritorialZone/AccountNumber"), s, j, QStringLiteral("ОУРеестрНомГр"));
    writeField(parcel, kParcel, QStringLiteral("TerritorialZone/NameZone"), s, j, QStringLiteral("ОУВидИспИндивОб"));
    // The zone exists when at least one of the two fields above had a value, and it then rules out
    // Utilization.
    if (pugi::xml_node zone = parcel.child("TerritorialZone")) {
        // One of the two children may still be missing; with the dash setting on it is added as
        // "-", in its schema place.
        if (m_dash)
            for (const char* name : {"AccountNumber", "NameZone"})
                if (!zone.child(name))
                    setNodeText(m_tree.child(zone, kParcel + QStringLiteral("/TerritorialZone"), QString::fromLatin1(name)),
                                QStringLiteral("-"));
    } else {
        writeField(parcel, kParcel, QStringLiteral("Utilization/@ByDoc"), s, j, QStringLiteral("ОУВидИспользованияВидДок"));
        if (!parcel.child("Utilization") && m_dash)
            m_tree.child(parcel, kParcel, QStringLiteral("Utilization")).append_attribute("ByDoc").set_value("-");
    }
    // The last argument asks writeField to replace the category's text by what the classifier
    // gives for it.
    writeField(parcel, kParcel, QStringLiteral("Category/@Category"), s, j, QStringLiteral("ОУКатегорияЗемель"), true);
}
