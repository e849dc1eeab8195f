#include <QRegularExpression>

#include <algorithm>

#include "export/ExportCheck.h"

#include "export/ExportDocument.h"
#include "export/PlanGeneration.h"
#include "export/PlanXmlWriter.h"
#include "export/PointTablesXml.h"
#include "export/SchemaModel.h"
#include "export/SchemaTree.h"
#include "export/ShippedSchemas.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "xml/SchemaValidator.h"
#include "xml/XmlNodes.h"

namespace {

int sectionOfKey(const QString& key) { return НомерРаздела(key); }

bool leadsTo(const QString& fieldPath, const QString& path) {
    return fieldPath == path || fieldPath.startsWith(path + u'/');
}

// The element after `node` in document order, or null at the end.
pugi::xml_node nextElement(pugi::xml_node node) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            return child;
    for (; node; node = node.parent())
        for (pugi::xml_node sibling = node.next_sibling(); sibling; sibling = sibling.next_sibling())
            if (sibling.type() == pugi::node_element)
                return sibling;
    return {};
}

// The elements of the serialized document by the line their start tag stands on. The bytes
// are the document's own serialization, so its start tags come in the DOM's document order:
// they are read off the text without parsing it again. Markup that may hold a "<" of its own
// (declaration, comment, CDATA section) is stepped over.
std::vector<std::pair<int, pugi::xml_node>> elementLines(const QByteArray& bytes, const pugi::xml_node& root) {
    std::vector<std::pair<int, pugi::xml_node>> lines;
    const QByteArrayView text(bytes);
    int line = 1;
    qsizetype at = 0;
    const auto moveTo = [&](qsizetype to) {
        line += int(text.sliced(at, to - at).count('\n'));
        at = to;
    };
    for (pugi::xml_node element = root; element;) {
        const qsizetype open = text.indexOf('<', at);
        if (open < 0 || open + 1 >= text.size())
            break;
        moveTo(open);
        const QByteArrayView rest = text.sliced(open);
        const char* end = rest.startsWith("<?")          ? "?>"
                          : rest.startsWith("<!--")      ? "-->"
                          : rest.startsWith("<![CDATA[") ? "]]>"
                          : rest[1] == '!' || rest[1] == '/' ? ">"
                                                             : nullptr;
        if (!end) {
            lines.emplace_back(line, element);
            element = nextElement(element);
            ++at;
            continue;
        }
        const qsizetype found = text.indexOf(QByteArrayView(end), open);
        moveTo(found < 0 ? text.size() : found + qsizetype(qstrlen(end)));
    }
    return lines;
}

}  // namespace

QList<ExportOrigin> planFieldsForPath(const QString& path) {
    QList<ExportOrigin> required, others;
    const SchemaModel& schema = shippedSchemaModel(currentPlanGeneration().schema);
    for (int d = 0; d < ЧислоЗакладок(); ++d) {
        if (ЗаклПутьXML(d).isEmpty())
            continue;
        const int section = sectionOfKey(ЗаклРаздел(d));
        for (const QString& p : fieldPaths(d)) {
            bool found = leadsTo(p, path);
            int column = -1;
            if (!found && path.startsWith(p + u'/')) {
                // A column of the table below its row element.
                const std::optional<int> first = НомерНачальныйТаблицы(ЗаклИмя(d));
                const QString row = schema.rowElement(p);
                const QString rowPath = row.isEmpty() ? p : p + u'/' + row;
                for (int c = first.value_or(ЧислоГраф()); !found && c < ЧислоГраф() && ГрафТаблица(c) == ЗаклИмя(d);
                     ++c)
                    for (const QString& columnPath : ГрафПутьXML(c).split(u' ', Qt::SkipEmptyParts))
                        if (leadsTo(rowPath + columnPath, path)) {
                            found = true;
                            column = c;
                            break;
                        }
            }
            if (!found)
                continue;
            const ExportOrigin origin{section, 0, d, column};
            const QString caption = column >= 0 ? ГрафНадпись(column) : ЗаклНадпись(d);
            (caption.trimmed().startsWith(u'!') ? required : others) << origin;
            break;
        }
    }
    return required + others;
}

ExportCheck::ExportCheck(const SchemaModel& schema, SchemaValidator& validator, FieldsForPath fields)
    : m_schema(schema), m_validator(validator), m_fields(std::move(fields)) {}

const QList<ExportOrigin>& ExportCheck::fieldsFor(const QString& path) {
    auto it = m_fieldsByPath.find(path);
    if (it == m_fieldsByPath.end())
        it = m_fieldsByPath.insert(path, m_fields ? m_fields(path) : QList<ExportOrigin>());
    return *it;
}

QString ExportCheck::captionOf(const QString& path) const {
    const QString doc = m_schema.node(path).documentation;
    return doc.isEmpty() ? path.mid(path.lastIndexOf(u'/') + 1) : doc;
}

void ExportCheck::reportMissing(ExportDocument& document, pugi::xml_node element, const QString& missingPath) {
    const ExportOrigin owner = document.originOf(element);
    const SchemaNode& missing = m_schema.node(missingPath);
    // A kind of package content that the schema asks for in every document (the older layout
    // lists each kind as required), not a value left out of the plan's fields.
    const PlanGeneration generation = currentPlanGeneration();
    const QString package = u'/' + generation.root + QStringLiteral("/Package");
    const QString kind = missingPath.mid(package.size() + 1);
    const SchemaChild* required = m_schema.node(package).child(kind);
    if (missingPath.startsWith(package + u'/') && !kind.contains(u'/') && required && required->minOccurs > 0 &&
        !required->inChoice) {
        document.addProblem({}, QStringLiteral("не заполнены сведения «%1»: схема версии %2 требует их в каждом документе")
                                    .arg(captionOf(missingPath), generation.version));
        return;
    }
    bool choice = missing.complex;
    for (const SchemaChild& c : missing.children)
        choice = choice && c.inChoice;
    if (choice) {
        // One of several kinds of content is needed: name the kinds.
        QStringList kinds;
        for (const SchemaChild& c : missing.children)
            kinds << u'«' + captionOf(missingPath + u'/' + c.name) + u'»';
        document.addProblem(owner, QStringLiteral("не заполнены сведения «%1»: нужно одно из: %2")
                                       .arg(captionOf(missingPath), kinds.join(QStringLiteral(", "))));
        return;
    }
    const QList<ExportOrigin>& fields = fieldsFor(missingPath);
    QList<ExportOrigin> named;
    for (const ExportOrigin& f : fields)
        if (named.isEmpty() || (f.field >= 0 && ЗаклНадпись(f.field).trimmed().startsWith(u'!')))
            named << f;
    if (named.isEmpty()) {
        document.addProblem(owner, QStringLiteral("не заполнены обязательные сведения «%1»").arg(captionOf(missingPath)));
        return;
    }
    for (ExportOrigin f : named) {
        f.instance = f.section == owner.section ? std::max(owner.instance, 1) : 1;
        if (f.column >= 0 && f.section == owner.section && f.field == owner.field)
            f.row = owner.row;
        document.addProblem(f, QStringLiteral("не заполнено"));
    }
}

void ExportCheck::checkRequired(ExportDocument& document, pugi::xml_node element, const QString& path) {
    const SchemaNode& node = m_schema.node(path);
    if (!node.found)
        return;
    bool reported = false;
    for (const QString& a : node.requiredAttributes)
        if (!element.attribute(toXml(a).c_str())) {
            reportMissing(document, element, path + QStringLiteral("/@") + a);
            reported = true;
        }
    bool anyChild = false, pureChoice = !node.children.isEmpty();
    for (const SchemaChild& c : node.children) {
        const bool present = bool(element.child(toXml(c.name).c_str()));
        anyChild = anyChild || present;
        pureChoice = pureChoice && c.inChoice;
        if (!present && c.minOccurs > 0 && !c.inChoice) {
            reportMissing(document, element, path + u'/' + c.name);
            reported = true;
        }
    }
    if (pureChoice && !anyChild) {
        QStringList kinds;
        for (const SchemaChild& c : node.children)
            kinds << u'«' + captionOf(path + u'/' + c.name) + u'»';
        document.addProblem(document.originOf(element), QStringLiteral("не заполнены сведения «%1»: нужно одно из: %2")
                                                            .arg(captionOf(path), kinds.join(QStringLiteral(", "))));
        reported = true;
    }
    if (reported)
        m_reported << element.internal_object();
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element || isSpatialRing(child))
            continue;
        checkRequired(document, child, path + u'/' + localName(child));
    }
}

namespace {

// "Строка <n>: <complaint>": the line a complaint of the validator names.
const QRegularExpression& complaintLine() {
    static const QRegularExpression line(QStringLiteral("^Строка (\\d+): (.*)$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    return line;
}

// The element whose start tag stands last on or before `line`, null before the first.
pugi::xml_node elementOfLine(const std::vector<std::pair<int, pugi::xml_node>>& lines, int line) {
    auto it = std::upper_bound(lines.begin(), lines.end(), line, [](int l, const auto& entry) { return l < entry.first; });
    return it == lines.begin() ? pugi::xml_node() : std::prev(it)->second;
}

// The element a complaint is about and its words without the line. A complaint about an
// element's content comes at its end: the element it names.
std::pair<pugi::xml_node, QString> placeOfComplaint(const QString& error,
                                                    const std::vector<std::pair<int, pugi::xml_node>>& lines) {
    const QRegularExpressionMatch m = complaintLine().match(error);
    if (!m.hasMatch())
        return {pugi::xml_node(), error};
    const QString message = m.captured(2);
    pugi::xml_node element = elementOfLine(lines, m.captured(1).toInt());
    static const QRegularExpression named(QStringLiteral("^Element '([^']+)'"));
    const QString name = named.match(message).captured(1);
    for (pugi::xml_node up = element; !name.isEmpty() && up && up.type() == pugi::node_element; up = up.parent())
        if (localName(up) == name)
            return {up, message};
    return {element, message};
}

// Whether a complaint is the type's own about a value a facet's complaint about the same element
// named just before (it adds nothing); a facet's complaint becomes `lastFacet`.
bool repeatsFacet(pugi::xml_node element, const QString& message, std::pair<const void*, QString>& lastFacet) {
    static const QRegularExpression facetValue(QStringLiteral("\\[facet '[^']+'\\] The value '([^']*)'"));
    static const QRegularExpression typeValue(QStringLiteral("'([^']*)' is not a valid value of the"));
    const QRegularExpressionMatch facet = facetValue.match(message), type = typeValue.match(message);
    if (facet.hasMatch()) {
        lastFacet = {element.internal_object(), facet.captured(1)};
        return false;
    }
    return type.hasMatch() && lastFacet.first == element.internal_object() && lastFacet.second == type.captured(1);
}

}  // namespace

bool ExportCheck::check(ExportDocument& document) {
    m_reported.clear();
    m_fieldsByPath.clear();
    const pugi::xml_node root = document.dom.document_element();
    // An unloaded schema says nothing of the document: its cause alone, no remark made from it.
    if (!m_schema.isLoaded() || !m_validator.isLoaded()) {
        const QString cause = !m_schema.isLoaded() ? m_schema.error() : m_validator.errors().join(QStringLiteral("; "));
        document.addProblem({}, QStringLiteral("схема электронного документа не загружена: %1").arg(cause));
        return false;
    }
    checkRequired(document, root, u'/' + localName(root));
    // One element a line, so that each complaint's line ties it to its element; the added
    // white space between elements changes nothing the schema checks.
    const QByteArray bytes = document.bytes(true);
    if (validate(bytes))
        return document.problems.empty();
    if (m_canceled)
        return false;
    const ElementLines lines = elementLines(bytes, root);
    if (!m_validator.wellFormed())
        reportUnreadable(document, lines);
    else
        reportComplaints(document, lines);
    return false;
}

bool ExportCheck::validate(const QByteArray& bytes) {
    m_canceled = false;
    bool stopped = false;
    const SchemaValidator::Progress progress = [this, &stopped](qint64 read, qint64 total) {
        stopped = stopped || (m_progress && !m_progress(read, total));
        return !stopped;
    };
    if (m_validator.validateStream(bytes, progress))
        return true;
    m_canceled = stopped;
    return false;
}

void ExportCheck::reportUnreadable(ExportDocument& document, const ElementLines& lines) {
    // The text cannot be read back at all: where the reading stopped, never offered for writing.
    document.notWritable = true;
    // Each place where the reading stopped; the message alone when none is known.
    QString placeless;
    bool placed = false;
    for (const QString& error : m_validator.errors()) {
        const QRegularExpressionMatch m = complaintLine().match(error);
        const pugi::xml_node element = m.hasMatch() ? elementOfLine(lines, m.captured(1).toInt()) : pugi::xml_node();
        const QString words = unreadableWords(m.hasMatch() ? m.captured(2) : error);
        if (element && !document.originOf(element).isNull()) {
            document.addProblem(document.originOf(element), words);
            placed = true;
        } else if (placeless.isEmpty()) {
            placeless = words;
        }
    }
    if (!placed)
        document.addProblem({}, placeless.isEmpty() ? unreadableWords({}) : placeless);
}

void ExportCheck::reportComplaints(ExportDocument& document, const ElementLines& lines) {
    // A document wrong in every point would give a complaint a point: the first ones are
    // enough to act on.
    constexpr qsizetype kMostComplaints = 300;
    const QStringList& errors = m_validator.errors();
    if (errors.size() > kMostComplaints)
        document.addProblem({}, QStringLiteral("схема нашла замечаний: %1; показаны первые %2")
                                    .arg(errors.size()).arg(kMostComplaints));
    std::pair<const void*, QString> lastFacet;
    for (const QString& error : errors.mid(0, kMostComplaints))
        reportComplaint(document, error, lines, lastFacet);
}

void ExportCheck::reportComplaint(ExportDocument& document, const QString& error, const ElementLines& lines,
                                  std::pair<const void*, QString>& lastFacet) {
    auto [element, message] = placeOfComplaint(error, lines);
    const bool missing = message.contains(QStringLiteral("Missing child element")) ||
                         message.contains(QStringLiteral("is required but missing"));
    if (missing && element && m_reported.contains(element.internal_object()))
        return;
    const QString path = elementPath(element);
    if (missing && element && reportMissingNamed(document, element, path, message))
        return;
    if (reportMissingBefore(document, element, message) || repeatsFacet(element, message, lastFacet))
        return;
    const ExportOrigin origin = originOfComplaint(document, element, path, message);
    QString words = plainWords(message, path);
    // The field's caption names the place already; the schema's own caption is left out.
    // An element inside the field's own XML (the code «КЛАДР» of an address) keeps its
    // caption: the field's caption alone would not say what the value was wanted for.
    if (origin.field >= 0 && words.startsWith(u'«') && !message.contains(QStringLiteral("attribute '")) &&
        (document.hasOwnOrigin(element) || origin.column >= 0))
        words = words.mid(words.indexOf(QStringLiteral("»: ")) + 3);
    document.addProblem(origin, words);
}

bool ExportCheck::reportMissingNamed(ExportDocument& document, pugi::xml_node element, const QString& path,
                                     const QString& message) {
    static const QRegularExpression expected(QStringLiteral("Expected is (?:one of )?\\( ?([^)]+)\\)"));
    static const QRegularExpression attribute(QStringLiteral("attribute '([^']+)' is required"));
    const QRegularExpressionMatch e = expected.match(message), a = attribute.match(message);
    if (e.hasMatch()) {
        // Of the elements that may come next, the first one the schema requires.
        const QStringList names = e.captured(1).split(u',', Qt::SkipEmptyParts);
        QString name = names.value(0).trimmed();
        for (const QString& n : names) {
            const SchemaChild* c = m_schema.node(path).child(n.trimmed());
            if (c && c->minOccurs > 0 && !c->inChoice) {
                name = n.trimmed();
                break;
            }
        }
        reportMissing(document, element, path + u'/' + name);
        return true;
    }
    if (a.hasMatch()) {
        reportMissing(document, element, path + QStringLiteral("/@") + a.captured(1));
        return true;
    }
    return false;
}

bool ExportCheck::reportMissingBefore(ExportDocument& document, pugi::xml_node element, const QString& message) {
    static const QRegularExpression unexpected(
        QStringLiteral("This element is not expected\\.(?: Expected is (?:one of )?\\( ?([^)]+)\\))?"));
    const QRegularExpressionMatch u = unexpected.match(message);
    if (!u.hasMatch() || !element || element.parent().type() != pugi::node_element)
        return false;
    const pugi::xml_node parent = element.parent();
    // What follows a missing required element already listed says nothing new.
    if (m_reported.contains(parent.internal_object()))
        return true;
    const QString parentPath = elementPath(parent);
    for (const QString& n : u.captured(1).split(u',', Qt::SkipEmptyParts)) {
        const SchemaChild* c = m_schema.node(parentPath).child(n.trimmed());
        if (c && c->minOccurs > 0 && !c->inChoice && !parent.child(toXml(n.trimmed()).c_str())) {
            // The element the schema wants here is missing: named by the fields that fill it.
            reportMissing(document, parent, parentPath + u'/' + n.trimmed());
            m_reported << parent.internal_object();
            return true;
        }
    }
    return false;
}

ExportOrigin ExportCheck::originOfComplaint(ExportDocument& document, pugi::xml_node element, const QString& path,
                                            QString& message) {
    ExportOrigin origin = document.originOf(element);
    static const QRegularExpression attributeName(QStringLiteral("attribute '([^']+)'"));
    const QRegularExpressionMatch named = attributeName.match(message);
    if (!named.hasMatch() || !m_fields)
        return origin;
    // The field that fills the attribute, in the element's instance.
    const QList<ExportOrigin>& fields = fieldsFor(path + QStringLiteral("/@") + named.captured(1));
    if (!fields.isEmpty() && fields.first().column < 0) {
        const int instance = fields.first().section == origin.section ? origin.instance : 1;
        origin = fields.first();
        origin.instance = std::max(instance, 1);
        message.replace(named.captured(0), QString());
    }
    return origin;
}
