#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "export/PlanXmlWriter.h"

#include "export/AttachmentFolder.h"
#include "export/CoordSystemsXml.h"
#include "export/FragmentNames.h"
#include "export/PlanGeneration.h"
#include "export/PlanXmlSteps.h"
#include "export/PointTablesXml.h"
#include "export/RegistryForm.h"
#include "export/SchemaModel.h"
#include "export/ShippedSchemas.h"
#include "export/StoredArea.h"
#include "export/StoredRegion.h"
#include "export/ValueText.h"
#include "model/XmlVersion.h"
#include "geometry/CoordinateSystems.h"
#include "geometry/NeighbourPoints.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "app/NumberReading.h"
#include "plan/ElementNumber.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDocument.h"
#include "plan/PointCoordinates.h"
#include "platform/Paths.h"
#include "xml/XmlDocument.h"
#include "xml/XmlNodes.h"

using namespace planxml;

namespace {

// The root of the generation in force ("/MP").
QString rootPath() { return u'/' + currentPlanGeneration().root; }

// An attached file: its name and kind are attributes.
bool isAppliedFile(const SchemaNode& node) {
    return !node.complex && node.attributes.contains(QStringLiteral("Name")) &&
           node.attributes.contains(QStringLiteral("Kind"));
}

// The field of instance 1 of a section by key, "" when the set has none.
QString firstInstanceValue(const PlanDocument& plan, const char16_t* key) {
    const int d = НомерЗакладки(QString::fromUtf16(key));
    return d < 0 ? QString() : plan.value(НомерЭлемента(1, d));
}

// Of a column's several paths: the one whose first step the row already holds; for a column of
// classifier codes that chooses the kind of the row's content, the one numbered by its code;
// else the first.
QString columnAlternative(const QStringList& paths, const pugi::xml_node& row, bool coded, const QString& code) {
    if (paths.size() < 2)
        return paths.value(0);
    for (const QString& p : paths) {
        const QString first = p.section(u'/', 1, 1);
        if (!first.startsWith(u'@') && row.child(toXml(first).c_str()))
            return p;
    }
    bool number = false;
    const int n = code.toInt(&number);
    return coded && number && n >= 1 && n <= paths.size() ? paths[n - 1] : paths.first();
}

}  // namespace

QString softwareName() { return QStringLiteral("Тессера: Межевой план"); }

QString softwareVersion() {
    const QString v = QCoreApplication::applicationVersion();
    return v.isEmpty() ? QStringLiteral("1.0") : v;
}

QStringList fieldPaths(int d) {
    QStringList paths;
    const QString root = rootPath();
    for (const QString& p : ЗаклПутьXML(d).split(u' ', Qt::SkipEmptyParts))
        paths << root + p;
    return paths;
}

QString PlanXmlWriter::instancePath(int section) {
    const QString package = rootPath() + QStringLiteral("/Package/");
    switch (section) {
    case РазделОбразуемыеУчастки: return package + QStringLiteral("FormParcels/NewParcel");
    case РазделИзмененныеУчастки: return package + QStringLiteral("FormParcels/ChangeParcel");
    case РазделУточняемыеУчастки: return package + QStringLiteral("SpecifyParcel/ExistParcel");
    case РазделОбразуемыеЧасти: {
        // The older layout keeps the parts in the package itself.
        const QString listed = package + QStringLiteral("SubParcels/NewSubParcel");
        return shippedSchemaModel(currentPlanGeneration().schema).exists(listed) ? listed
                                                                                 : package + QStringLiteral("NewSubParcel");
    }
    default: return {};
    }
}

PlanXmlWriter::PlanXmlWriter(const PlanDocument& plan, const SchemaModel& schema)
    : m_plan(plan), m_schema(schema), m_tree(schema) {}

std::unique_ptr<ExportDocument> PlanXmlWriter::write(const PlanXmlOptions& options) {
    auto document = std::make_unique<ExportDocument>();
    m_document = document.get();
    m_pointTableProblems.clear();
    pugi::xml_node declaration = document->dom.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");
    const PlanGeneration generation = currentPlanGeneration();
    m_rootPath = u'/' + generation.root;
    m_root = document->dom.append_child(toXml(generation.root).c_str());
    pugi::xml_node identity = generation.identity.isEmpty()
                                  ? m_root
                                  : m_tree.child(m_root, m_rootPath, generation.identity);
    identity.append_attribute("GUID").set_value(toXml(options.guid).c_str());
    identity.append_attribute("Version").set_value(toXml(generation.version).c_str());
    if (m_schema.node(m_rootPath).attributes.contains(QStringLiteral("NameSoftware"))) {
        m_root.append_attribute("NameSoftware").set_value(toXml(options.nameSoftware).c_str());
        m_root.append_attribute("VersionSoftware").set_value(toXml(options.versionSoftware).c_str());
    }
    m_cut = firstInstanceValue(m_plan, u"СодОбрезать") == u"1";
    m_relativePaths = firstInstanceValue(m_plan, u"XMLПутьЗаменить") == u"1";
    m_attachmentFolder = firstInstanceValue(m_plan, u"XMLВложПапка");
    // A folder the archive would refuse keeps the document from being written, at its field.
    m_attachedPaths.emplace(*document);
    if (const int folderField = НомерЗакладки(QStringLiteral("XMLВложПапка")); folderField >= 0)
        m_attachedPaths->проверитьПапку(m_attachmentFolder, false,
                                        {НомерРаздела(ЗаклРаздел(folderField)), 1, folderField});
    m_partPaths = descriptionGivesPartPaths();
    int total = 0, done = 0;
    for (int s = 0; s < ЧислоРазделов; ++s)
        total += int(m_plan.existingInstances(s).size());
    for (int s = 0; s < ЧислоРазделов; ++s)
        for (int j : m_plan.existingInstances(s)) {
            writeInstance(s, j);
            if (m_progress && !m_progress(++done, total)) {
                m_document = nullptr;
                m_attachedPaths.reset();
                return nullptr;
            }
        }
    partsTakePlotSystem(m_root);
    moveSpatialAttributesToContours(m_root, m_tree);
    writeCoordSystems(m_plan, m_tree, *m_document, m_root, m_rootPath);
    addFixedValues(m_root, m_rootPath);
    removeEmptyOptional(m_root, m_rootPath);
    document->keepToXml10();
    m_document = nullptr;
    m_attachedPaths.reset();
    return document;
}

void PlanXmlWriter::addFixedValues(pugi::xml_node element, const QString& path) {
    const SchemaNode& node = m_schema.node(path);
    for (const SchemaChild& c : node.children) {
        if (c.minOccurs < 1 || c.inChoice || element.child(toXml(c.name).c_str()))
            continue;
        const SchemaNode& child = m_schema.node(path + u'/' + c.name);
        if (!child.complex && !child.fixedValue.isEmpty())
            setNodeText(m_tree.addChild(element, path, c.name), child.fixedValue);
    }
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && !isSpatialRing(child))
            addFixedValues(child, path + u'/' + localName(child));
}

void PlanXmlWriter::removeEmptyOptional(pugi::xml_node element, const QString& path) {
    const SchemaNode& node = m_schema.node(path);
    for (pugi::xml_node child = element.first_child(); child;) {
        pugi::xml_node next = child.next_sibling();
        if (child.type() == pugi::node_element && !isSpatialRing(child)) {
            const QString name = localName(child);
            removeEmptyOptional(child, path + u'/' + name);
            const SchemaChild* occurs = node.child(name);
            if (!child.first_child() && !child.first_attribute() && (!occurs || occurs->minOccurs == 0))
                element.remove_child(child);
        }
        child = next;
    }
}

void PlanXmlWriter::writeInstance(int section, int instance) {
    // A refined plot the user keeps out of the document.
    const int keep = НомерЗакладки(QStringLiteral("УУВыгрузитьУчасток"));
    if (section == РазделУточняемыеУчастки && keep >= 0 && ЗаклРаздел(keep) == РазделКлюч(section) &&
        m_plan.value(НомерЭлемента(instance, keep)) == u"0")
        return;
    Instance inst{section, instance, instancePath(section), {}, -1, {}};
    if (section == РазделУточняемыеУчастки)
        inst.path = refinedPlotPath(instance);
    findPartsTable(inst);
    for (int d = НачалоРаздела(section); d < НачалоРаздела(section + 1); ++d)
        if (!ЗаклПутьXML(d).isEmpty() && !writtenWithParts(inst, d) && !neighbourLeavesOut(inst, d))
            writeField(inst, d);
    if (isNeighbour(inst))
        writeNeighbourBorder(inst);
}

QString PlanXmlWriter::refinedPlotPath(int instance) const {
    // The kind of refinement the user chose: the plot itself, a neighbour of formed plots or
    // of the plot, a neighbour whose area changes too; a single land use as a whole.
    const int kind = НомерЗакладки(QStringLiteral("УУЭтоСмежник"));
    QString code =
        kind < 0 ? QString() : codeOf(m_plan.value(НомерЭлемента(instance, kind)).trimmed(), ЗаклСправочник(kind));
    // The older generations tick a box for a neighbour.
    if (kind >= 0 && ЗаклВид(kind).startsWith(QStringLiteral("Галочка")))
        code = code == u"1" ? QStringLiteral("-1") : QString();
    bool formed = false;
    const int designation = НомерЗакладки(QStringLiteral("ОУНомерЗемУч"));
    for (int j : m_plan.existingInstances(РазделОбразуемыеУчастки))
        formed = formed || (designation >= 0 && !isEmptyValue(m_plan.value(НомерЭлемента(j, designation))));
    // A neighbour goes with the formed plots when the plan forms any, else into the
    // refinement's own package.
    const QString package =
        m_rootPath + QStringLiteral("/Package/") + (formed ? QStringLiteral("FormParcels") : QStringLiteral("SpecifyParcel"));
    if (code == u"-1")
        return package + QStringLiteral("/SpecifyRelatedParcel");
    if (code == u"2")
        return package + QStringLiteral("/SpecifyParcelApproximal/ExistParcel");
    const QString refinement = m_rootPath + QStringLiteral("/Package/");
    const int whole = НомерЗакладки(QStringLiteral("УУЕЗВыгружать"));
    if (whole >= 0 && m_plan.value(НомерЭлемента(instance, whole)) == u"1")
        return refinement + QStringLiteral("SpecifyParcel/ExistEZ/ExistEZParcels");
    return instancePath(РазделУточняемыеУчастки);
}

QString PlanXmlWriter::systemCodeOf(const Instance& inst, int d) const {
    for (const ПолеСистемыКоординат& field : ПоляСистемКоординат()) {
        if (ПолеКодаСистемы(field.Поле).compare(ЗаклИмя(d), Qt::CaseInsensitive) != 0)
            continue;
        const int system = НомерЗакладки(field.Поле), table = НомерЗакладки(QStringLiteral("ИДСистемыКоординат"));
        const TextGrid* grid = table < 0 ? nullptr : m_plan.grid(НомерЭлемента(1, table));
        if (system < 0 || !grid)
            return {};
        return КодСистемыИзТаблицы(*grid, m_plan.value(НомерЭлемента(inst.instance, system)));
    }
    return {};
}

QString PlanXmlWriter::chooseAlternative(const Instance& inst, const QStringList& paths) const {
    if (inst.path.isEmpty())
        return paths.value(0);
    for (const QString& p : paths)
        if (p.startsWith(inst.path + u'/') || p == inst.path)
            return p;
    // A path written below the section's usual element, moved below the instance's own when
    // the schema has it there.
    const QString usual = instancePath(inst.section);
    if (usual != inst.path)
        for (const QString& p : paths)
            if (p.startsWith(usual + u'/') && m_schema.exists(inst.path + p.mid(usual.size())))
                return inst.path + p.mid(usual.size());
    // Elsewhere in the document (a field of the section kept outside its elements); a plot of
    // another kind than the usual one takes nothing meant for the other kinds.
    if (usual == inst.path)
        return paths.value(0);
    return {};
}

QString PlanXmlWriter::codeOf(const QString& value, const QString& classifier) const {
    if (classifier.isEmpty())
        return value;
    const QString code = НайтиВКлассификаторе(value, classifier);
    return code.isEmpty() || code == u"-" ? value : code;
}

pugi::xml_node PlanXmlWriter::place(Instance& inst, const QString& path, bool freshLast) {
    if (!inst.path.isEmpty() && (path == inst.path || path.startsWith(inst.path + u'/'))) {
        if (!inst.node) {
            inst.node = m_tree.ensure(m_root, m_rootPath, inst.path.mid(m_rootPath.size()), true);
            m_document->setOrigin(inst.node, {inst.section, inst.instance});
        }
        if (path == inst.path)
            return inst.node;
        return m_tree.ensure(inst.node, inst.path, path.mid(inst.path.size()), freshLast);
    }
    return m_tree.ensure(m_root, m_rootPath, path.mid(m_rootPath.size()), freshLast);
}

void PlanXmlWriter::writeField(Instance& inst, int d) {
    const QStringList paths = fieldPaths(d);
    ExportOrigin origin{inst.section, inst.instance, d};
    if (isTableKind(ЗаклВид(d))) {
        writeTable(inst, d, paths);
        return;
    }
    const int n = НомерЭлемента(inst.instance, d);
    QString value = m_plan.value(n);
    if (isEmptyValue(value) && ЗаклВид(d) == u"Расчет")
        value = m_plan.ТекстыРасчета(n);
    if (isEmptyValue(value)) {
        // The full conclusion the calculation composes: until it has, what the engineer typed.
        const int typed = ЗаклИмя(d) == u"ЗИПолный" ? НомерЗакладки(QStringLiteral("ЗИ")) : -1;
        if (typed >= 0 && ЗаклРаздел(typed) == ЗаклРаздел(d)) {
            value = m_plan.value(НомерЭлемента(inst.instance, typed));
            origin.field = typed;
        }
    }
    if (isEmptyValue(value))
        value = systemCodeOf(inst, d);
    if (isEmptyValue(value))
        return;
    if (!looksLikeXml(value) && ЗаклВид(d) == u"Комбо")
        value = codeOf(value.trimmed(), ЗаклСправочник(d));

    // Paths below one element share the words of the value.
    bool siblings = paths.size() > 1;
    for (const QString& p : paths)
        siblings = siblings && parentOf(p) == parentOf(paths.first());
    if (siblings && !looksLikeXml(value)) {
        QStringList parts = partsFromRecord(d, value);
        if (parts.isEmpty() && paths.size() == 2) {
            const qsizetype comma = value.indexOf(u',');
            parts = comma < 0 ? QStringList{value} : QStringList{value.left(comma), value.mid(comma + 1)};
            // A comma inside a quoted name: the name may be cut there.
            const QString name = parts.first();
            if (name.count(u'"') % 2 == 1 || name.count(u'«') > name.count(u'»'))
                m_document->addProblem(origin, QStringLiteral("наименование и адрес разделены по первой запятой, "
                                                              "но она стоит внутри кавычек: заполните сведения "
                                                              "в редакторе сведений о кадастровом инженере"));
        } else if (parts.isEmpty()) {
            parts = value.simplified().split(u' ');
            if (parts.size() > paths.size())
                m_document->addProblem(origin, QStringLiteral("в тексте больше слов (%1), чем частей (%2): какое слово "
                                                              "к какой части относится, неясно; заполните сведения "
                                                              "в редакторе сведений о кадастровом инженере")
                                                   .arg(parts.size())
                                                   .arg(paths.size()));
            while (parts.size() > paths.size())
                parts[paths.size() - 2] += u' ' + parts.takeAt(paths.size() - 1);
        }
        for (int i = 0; i < paths.size() && i < parts.size(); ++i)
            if (!isEmptyValue(parts[i]))
                writeValue(inst, paths[i], parts[i], origin);
        return;
    }
    const QString path = chooseAlternative(inst, paths);
    if (path.isEmpty()) {
        m_document->addProblem(origin, QStringLiteral("для выбранного вида уточнения границ эти сведения не выгружаются"));
        return;
    }
    // The record the record editor keeps of what it wrote into the fields that follow it (the
    // engineer's details): those fields carry the values to their own paths.
    if (ЗаклВид(d) == u"Исправить" && !looksLikeXml(value) && m_schema.node(path).complex)
        return;
    writeValue(inst, path, value, origin);
    checkStoredArea(inst, d, value, origin);
}

ЧтениеКонтуровТочек PlanXmlWriter::readingOf(const Instance& inst, int d) const {
    return ЧтениеТаблицыТочек(m_plan, inst.instance, d, ВерсияXML());
}

void PlanXmlWriter::checkStoredArea(const Instance& inst, int d, const QString& value, const ExportOrigin& origin) {
    // (A table whose points were written first is not read again.)
    const QString remark = ЗамечаниеПоляПлощади(m_plan, inst.instance, d, value, ВерсияXML(), &m_pointTableProblems);
    if (!remark.isEmpty())
        m_document->addProblem(origin, remark);
}

QStringList PlanXmlWriter::partsFromRecord(int d, const QString& value) const {
    // The engineer's record: a natural person's items are the kind, its name, then the rows
    // of the record editor (surname, first name, patronymic ... the legal entity's name and
    // address as items 9 and 10 from generation 5 on).
    const int record = НомерЗакладки(QStringLiteral("ТЛСведИн"));
    if (record < 0)
        return {};
    const QStringList items = m_plan.value(НомерЭлемента(1, record)).split(u'\'');
    if (items.value(0) != u"Ф")
        return {};
    const QString key = ЗаклИмя(d);
    if (key == u"КИФИО" && items.size() > 4) {
        const QStringList parts{items[2].trimmed(), items[3].trimmed(), items[4].trimmed()};
        // Only while the field still says what the record does.
        if (QStringList(parts).join(u' ').simplified() == value.simplified())
            return parts;
    }
    if (key == u"КИЮрЛицо" && items.size() > 10 && ВерсияXML() >= 5) {
        const QStringList parts{items[9].trimmed(), items[10].trimmed()};
        const QString joined = parts[1].isEmpty() ? parts[0] : parts[0] + QStringLiteral(", ") + parts[1];
        if (joined.simplified() == value.simplified())
            return parts;
    }
    return {};
}

void PlanXmlWriter::writeValue(Instance& inst, const QString& path, const QString& value,
                               const ExportOrigin& origin) {
    const SchemaNode& node = m_schema.node(path);
    if (!node.found) {
        m_document->addProblem(origin, QStringLiteral("путь %1 не найден в схеме электронного документа").arg(path));
        return;
    }
    if (node.attribute) {
        pugi::xml_node owner = place(inst, parentOf(path), false);
        const std::string name = toXml(lastStep(path).mid(1));
        pugi::xml_attribute a = owner.attribute(name.c_str());
        if (!a)
            a = owner.append_attribute(name.c_str());
        a.set_value(toXml(valueForXmlAt(path, value, node, m_cut)).c_str());
        if (m_document->originOf(owner).field < 0)
            m_document->setOrigin(owner, origin);
        return;
    }
    pugi::xml_node parent = place(inst, parentOf(path), false);
    writeInto(parent, parentOf(path), lastStep(path), value, origin);
}

void PlanXmlWriter::writeInto(pugi::xml_node parent, const QString& parentPath, const QString& name,
                              const QString& value, const ExportOrigin& origin) {
    const QString path = parentPath + u'/' + name;
    const SchemaNode& node = m_schema.node(path);
    const SchemaChild* occurs = m_schema.node(parentPath).child(name);
    const std::string utf8 = toXml(name);
    pugi::xml_node target = parent.child(utf8.c_str());
    const bool repeatable = occurs && occurs->maxOccurs != 1;
    if (!target || (repeatable && (target.first_child() || target.first_attribute())))
        target = m_tree.addChild(parent, parentPath, name);
    m_document->setOrigin(target, origin);

    if (looksLikeXml(value)) {
        graftText(target, path, value, origin);
        return;
    }
    if (isAppliedFile(node)) {
        writeAppliedFile(target, value, origin);
        return;
    }
    if (!node.complex) {
        setNodeText(target, valueForXmlAt(path, value, node, m_cut));
        return;
    }
    if (node.child(QStringLiteral("Area"))) {
        const AreaText area = splitArea(value);
        setNodeText(m_tree.child(target, path, QStringLiteral("Area")),
                    valueForXml(area.area, m_schema.node(path + QStringLiteral("/Area")), m_cut));
        const SchemaNode& unit = m_schema.node(path + QStringLiteral("/Unit"));
        if (unit.found && !unit.fixedValue.isEmpty())
            setNodeText(m_tree.child(target, path, QStringLiteral("Unit")), unit.fixedValue);
        // The inaccuracy is "Innccuracy" in the older schema.
        for (const QString& name : {QStringLiteral("Inaccuracy"), QStringLiteral("Innccuracy")})
            if (!area.inaccuracy.isEmpty() && node.child(name))
                setNodeText(m_tree.child(target, path, name),
                            valueForXml(area.inaccuracy, m_schema.node(path + u'/' + name), m_cut));
        return;
    }
    const QString row = m_schema.rowElement(path);
    if (!row.isEmpty()) {
        // A list: one repeated child per item.
        static const QRegularExpression separators(QStringLiteral("[;,\\r\\n]+"));
        static const QRegularExpression fileSeparators(QStringLiteral("[;\\r\\n]+"));
        const SchemaNode& rowNode = m_schema.node(path + u'/' + row);
        const bool files = isAppliedFile(rowNode);
        for (const QString& item : value.split(files ? fileSeparators : separators, Qt::SkipEmptyParts)) {
            if (isEmptyValue(item))
                continue;
            pugi::xml_node element = m_tree.addChild(target, path, row);
            m_document->setOrigin(element, origin);
            if (files) {
                writeAppliedFile(element, item, origin);
            } else if (!rowNode.complex && rowNode.requiredAttributes.isEmpty()) {
                setNodeText(element, valueForXmlAt(path + u'/' + row, item, rowNode, m_cut));
            } else if (rowNode.attributes.contains(QStringLiteral("CadastralNumber"))) {
                element.append_attribute("CadastralNumber").set_value(toXml(item.trimmed()).c_str());
            } else if (rowNode.child(QStringLiteral("CadastralNumber"))) {
                setNodeText(m_tree.child(element, path + u'/' + row, QStringLiteral("CadastralNumber")),
                            item.trimmed());
            } else {
                m_document->addProblem(origin, QStringLiteral("значение должно быть заполнено в редакторе поля"));
            }
        }
        return;
    }
    m_document->addProblem(origin, QStringLiteral("значение должно быть заполнено в редакторе поля"));
}

bool PlanXmlWriter::graftText(pugi::xml_node target, const QString& targetPath, const QString& text,
                              const ExportOrigin& origin) {
    XmlDocument fragment;
    if (!fragment.loadText(text)) {
        m_document->addProblem(origin, QStringLiteral("сведения не являются правильным XML (%1)")
                                           .arg(fragment.error().message()));
        return false;
    }
    toRegistryForm(fragment.documentElement(), targetPath, m_schema);
    for (const QString& region : регионыКодомКлассификатора(fragment.documentElement()))
        m_document->addProblem(origin, замечаниеНеизвестногоРегиона(region));
    nameGraftedFiles(fragment.documentElement());
    if (currentPlanGeneration().olderNames)
        renameFragmentForSchema(fragment.documentElement(), targetPath, m_schema);
    m_tree.graft(target, targetPath, fragment.documentElement());
    return true;
}

void PlanXmlWriter::writeTable(Instance& inst, int d, const QStringList& paths) {
    const TextGrid* grid = m_plan.grid(НомерЭлемента(inst.instance, d));
    if (!grid || grid->rows() < 2)
        return;
    const auto [first, count] = columnsOf(d);
    QString path = neighbourPath(inst, d, paths);
    if (path.isEmpty())
        path = chooseAlternative(inst, paths);
    const ExportOrigin origin{inst.section, inst.instance, d};
    if (path.isEmpty()) {
        m_document->addProblem(origin, QStringLiteral("для выбранного вида уточнения границ эти сведения не выгружаются"));
        return;
    }
    // A stored text a number column refuses (typing refuses it) is named at its cell: it goes out
    // as it stands, never cut to its leading digits nor its digit groups joined.
    for (int g = 1; g <= count && g < grid->cols(); ++g) {
        const QString& format = ГрафФормат(first + g - 1);
        if (format.isEmpty())
            continue;
        for (int r = 1; r < grid->rows(); ++r)
            if (const QString& text = grid->text(r, g); !ТекстФорматаДопустим(format, text))
                m_document->addProblem({inst.section, inst.instance, d, first + g - 1, r},
                                       QStringLiteral("значение «%1» %2").arg(text.trimmed(), ОтказЧислаГрафы(text)));
    }
    // A row of adjacent plots naming points the plot does not have speaks of another boundary.
    if (ЗаклИмя(d) == u"ОУСведСмеж")
        for (const СтрокаСмежногоВнеТаблицы& row : СмежныеВнеТаблицыОбразуемого(m_plan, inst.instance))
            m_document->addProblem({inst.section, inst.instance, d, first, row.строка},
                                   ЗамечаниеСмежногоВнеТаблицы(row.точки));
    if (d == inst.partsField) {
        writePartsTable(inst, d, path);
        return;
    }
    if (PointTablesXml::isPointTable(first, count)) {
        writePointTable(inst, d, path, *grid);
        return;
    }
    PointTablesXml points(m_tree, *m_document);
    points.setSettings(pointSettings());
    if (PointTablesXml::isBorderTable(path)) {
        const QString owner = inst.path.isEmpty() ? m_rootPath : inst.path;
        points.writeBorders(place(inst, owner, false), *grid, first, count, origin);
        return;
    }
    const QString row = m_schema.rowElement(path);
    // A table element that repeats itself (a client, an attached file) is one row each.
    const SchemaChild* self = m_schema.node(parentOf(path)).child(lastStep(path));
    const bool rowsRepeatTable = row.isEmpty() && self && self->maxOccurs != 1;
    pugi::xml_node table;
    for (int r = 1; r < grid->rows(); ++r) {
        if (!rowHasValue(*grid, r, count))
            continue;
        if (!table || rowsRepeatTable)
            table = place(inst, path, rowsRepeatTable);
        pugi::xml_node rowNode = row.isEmpty() ? table : m_tree.addChild(table, path, row);
        const QString rowPath = row.isEmpty() ? path : path + u'/' + row;
        const ExportOrigin rowOrigin{inst.section, inst.instance, d, -1, r};
        m_document->setOrigin(rowNode, rowOrigin);
        const SchemaNode& rowSchema = m_schema.node(rowPath);
        for (int g = 1; g <= count && g < grid->cols(); ++g) {
            const int c = first + g - 1;
            QString value = grid->text(r, g);
            if (isEmptyValue(value))
                continue;
            const ExportOrigin cell{inst.section, inst.instance, d, c, r};
            const QStringList columnPaths = ГрафПутьXML(c).split(u' ', Qt::SkipEmptyParts);
            if (looksLikeXml(value) && columnPaths.isEmpty()) {
                graftText(rowNode, rowPath, value, cell);
                continue;
            }
            if (columnPaths.isEmpty()) {
                // The one visible column of a list of simple values is the value itself.
                if (count == 1 && !rowSchema.complex && !row.isEmpty())
                    setNodeText(rowNode, valueForXmlAt(rowPath, value, rowSchema, m_cut));
                continue;
            }
            const bool coded = ГрафРедактор(c) == u"10";
            const QString code = coded ? codeOf(value.trimmed(), ГрафСправочник(c)) : value;
            const QString columnPath = columnAlternative(columnPaths, rowNode, coded, code);
            if (columnPaths.size() > 1 && m_schema.node(rowPath + columnPath).complex) {
                // The column chooses which kind of content the row's other columns fill.
                m_document->setOrigin(m_tree.ensure(rowNode, rowPath, columnPath, false), cell);
                continue;
            }
            writeCell(rowNode, rowPath, columnPath, value, c, cell);
        }
    }
}

// A table of points: what cannot be read and every contour of no area named, then the points
// written, the pieces of an adjacent plot as the rings they form.
void PlanXmlWriter::writePointTable(Instance& inst, int d, const QString& path, const TextGrid& grid) {
    const auto [first, count] = columnsOf(d);
    const ExportOrigin origin{inst.section, inst.instance, d};
    PointTablesXml points(m_tree, *m_document);
    // A point that leaves a coordinate empty (a row of its Mt or its fixing alone) is named at
    // its cell, a blank row inside a ring at its row, never left out in silence. The table of an
    // adjacent refined plot holds open pieces.
    const ЧтениеКонтуровТочек reading = readingOf(inst, d);
    std::vector<ЦепочкаБезКольца> chains;
    // (One designation at two places is named in the tables of plots and parts.)
    const bool areas = PointTablesXml::holdsAreas(ЗаклИмя(d));
    std::vector<ДваМестаОбозначения> doubled;
    const QList<ЯчейкаНеЧисло> unreadable =
        PointTablesXml::unreadablePoints(grid, first, count, reading, &chains, areas ? &doubled : nullptr);
    m_pointTableProblems.insert(НомерЭлемента(inst.instance, d), !unreadable.isEmpty());
    for (const ЯчейкаНеЧисло& cell : unreadable)
        if (cell.графа == 0)
            m_document->addProblem({inst.section, inst.instance, d, -1, cell.строка},
                                   QStringLiteral("пустая строка внутри контура"));
        else if (cell.текст.isEmpty())
            m_document->addProblem({inst.section, inst.instance, d, first + cell.графа - 1, cell.строка},
                                   QStringLiteral("координата точки не заполнена"));
    // Where they are written as rings, pieces of an adjacent plot that form no ring end to start are
    // named at the piece that breaks the chain (or at the chain's last point), nothing of them
    // written. A changed stretch of a border is a list of points, no ring.
    const QString owner = parentOf(path);
    const bool pointList = m_schema.node(path).child(QStringLiteral("OldOrdinate")) != nullptr;
    if (!pointList)
        for (const ЦепочкаБезКольца& chain : chains)
            m_document->addProblem({inst.section, inst.instance, d, -1, chain.строка},
                                   QStringLiteral("части границы не образуют замкнутый контур: ") + ОписаниеЦепочки(chain));
    // A plot's or part's contour of no area is named by its rows; the pieces of an adjacent plot
    // are written as the rings they form.
    if (areas)
        for (const auto& [from, to] : PointTablesXml::contoursWithoutArea(grid, first, count, reading.открытыеКонцы))
            m_document->addProblem({inst.section, inst.instance, d, -1, from},
                                   QStringLiteral("контур не имеет площади (строки %1–%2): в нем меньше трех "
                                                  "разных точек или все точки лежат на одной прямой")
                                       .arg(from)
                                       .arg(to));
    // One designation at two different places of a plot's or part's table is named at the row that
    // gives it the second place, with both rows and places.
    for (const ДваМестаОбозначения& places : doubled)
        m_document->addProblem({inst.section, inst.instance, d, first + places.графа - 1, places.другая},
                               ОписаниеДвухМест(places) +
                                   QStringLiteral(": у точек в разных местах должны быть разные обозначения — "
                                                  "переименуйте одну из них или исправьте координаты"));
    // A ring crossing itself, a contour repeating or overlapping another of its plot: named by its rows.
    if (areas)
        for (const ИзъянКонтура& fault : PointTablesXml::contourFaults(grid, first, count, reading.открытыеКонцы))
            m_document->addProblem({inst.section, inst.instance, d, -1, fault.первая}, ОписаниеИзъяна(fault));
    PointTablesXml::Settings settings = pointSettings();
    settings.ringsOfPieces = reading.открытыеКонцы;
    points.setSettings(settings);
    if (!PointTablesXml::hasPoints(grid))
        return;
    if (pointList) {
        points.writePointList(place(inst, owner, false), owner, lastStep(path), grid, first, count, origin);
        return;
    }
    points.writePoints(place(inst, owner, false), owner, lastStep(path), grid, first, count, origin);
}

void PlanXmlWriter::writeCell(pugi::xml_node rowNode, const QString& rowPath, const QString& columnPath, QString value,
                              int c, const ExportOrigin& cell) {
    if (ГрафРедактор(c) == u"10")
        value = codeOf(value.trimmed(), ГрафСправочник(c));
    const QString full = rowPath + columnPath;
    const QString owner = parentOf(full);
    pugi::xml_node ownerNode = m_tree.ensure(rowNode, rowPath, owner.mid(rowPath.size()), false);
    if (lastStep(full).startsWith(u'@')) {
        const std::string name = toXml(lastStep(full).mid(1));
        // An attached file is named by its file name.
        const bool fileName = lastStep(full) == u"@Name" && isAppliedFile(m_schema.node(owner));
        pugi::xml_attribute attribute = ownerNode.attribute(name.c_str());
        if (!attribute)
            attribute = ownerNode.append_attribute(name.c_str());
        attribute.set_value(
                toXml(fileName ? attachedFileName(value, cell) : valueForXmlAt(full, value, m_schema.node(full), m_cut))
                    .c_str());
        m_document->setOrigin(ownerNode, cell);
    } else {
        writeInto(ownerNode, owner, lastStep(full), value, cell);
    }
}

PointTablesXml::Settings PlanXmlWriter::pointSettings() const {
    return {firstInstanceValue(m_plan, u"МПXMLЗамыкать") == u"1", firstInstanceValue(m_plan, u"XMLПрочеркГраницы") == u"1"};
}

void PlanXmlWriter::writeAppliedFile(pugi::xml_node element, const QString& stored, const ExportOrigin& origin) {
    // An element written twice keeps one attribute of each name.
    for (const char* name : {"Kind", "Name"})
        if (!element.attribute(name))
            element.append_attribute(name);
    element.attribute("Kind").set_value("01");
    element.attribute("Name").set_value(toXml(attachedFileName(stored, origin)).c_str());
}

QString PlanXmlWriter::attachedFileName(const QString& stored, const ExportOrigin& origin) {
    const QString text = stored.trimmed();
    // A name alone is a file of the rasters folder; a path written on Windows falls back there.
    const QString path = Paths::resolveStoredPath(text, Paths::inDataRoot(ИменаПапок::Растры));
    if (!QFileInfo(path).isFile())
        m_document->addMissingFile(origin, QStringLiteral("приложенный файл «%1» не найден").arg(path));
    const QString name = pathInPackage(path);
    if (m_attachedPaths)
        m_attachedPaths->назвать(path, name, origin);
    return name;
}

QString PlanXmlWriter::pathInPackage(const QString& path) const {
    // A document handed in without an archive (a single point in the folder field) has its
    // files beside it: by their names, or, when the plan asks for relative paths, by their path
    // below the document's folder.
    if (ПапкаВложений(m_attachmentFolder).isEmpty() && m_relativePaths && !m_folder.isEmpty()) {
        const QString relative = QDir(m_folder).relativeFilePath(path);
        if (!relative.startsWith(QStringLiteral("..")) && !QFileInfo(relative).isAbsolute())
            return relative;
    }
    // Else where the package puts them: in the folder the field names.
    return ПутьВложения(m_attachmentFolder, Paths::fileNameOf(path));
}

void PlanXmlWriter::nameGraftedFiles(pugi::xml_node node) {
    // The files a document's editor names (by a name alone or a full path) are named as the
    // package holds them, like the plan's own.
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        const QString name = QString::fromUtf8(child.name()).section(u':', -1);
        pugi::xml_attribute file = child.attribute("Name");
        if ((name == u"AppliedFile" || name == u"AppliedFilePDF") && file && !isEmptyValue(QString::fromUtf8(file.value()))) {
            const QString stored = QString::fromUtf8(file.value()).trimmed();
            const QString path = Paths::resolveStoredPath(stored, Paths::inDataRoot(ИменаПапок::Растры));
            const QString named = pathInPackage(path);
            if (m_attachedPaths && m_document)
                m_attachedPaths->назвать(path, named, m_document->originOf(child));
            file.set_value(toXml(named).c_str());
        }
        nameGraftedFiles(child);
    }
}
