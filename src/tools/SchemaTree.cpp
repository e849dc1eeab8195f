/*
 * Turns a compiled schema into a flat list of tree nodes and, in step with it, into the HTML page.
 * ПостроитьОтКорня adds the root and hands its content to Узлы, which adds a node per element or
 * shown group; телоЭлемента then fills an element with type lines, child elements, attributes and
 * enumeration values, calling Узлы again for the children. In lazy mode that filling is put off
 * into m_отложенные until раскрыть asks for it. m_path holds the types open on the current branch
 * and ends recursive schemas, and the running counters keep the node keys apart.
 */
#include <algorithm>

#include "tools/SchemaTree.h"

#include "tools/SchemaDictionaries.h"
#include "tools/XsdModel.h"
#include "xml/XmlDocument.h"

namespace {

// ПодписьЭлемента compares this with the whole annotation text, so any change of a character here
// brings the "O " mark back to such elements.
const QString kDocumentOfAddressAct = QStringLiteral(
    "Реквизиты акта органа государственной власти или органа местного самоуправления, "
    "уполномоченного присваивать адреса земельным участкам");

// The leading whole number of a facet's text; 0 when it has none.
long long leadingNumber(const QString& text) {
    // "12.5" gives 12 and "-3" gives -3. A lone sign or a number too large for the type fails to
    // convert and gives 0, just like a text without digits.
    const QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+'))
        ++end;
    while (end < t.size() && t[end].isDigit())
        ++end;
    bool ok = false;
    const long long value = t.left(end).toLongLong(&ok);
    return ok ? value : 0;
}

QString withDocumentation(QString s, const XsdAnnotation& a) {
    if (a.hasChildren && !a.documentation.isEmpty())
        s += QStringLiteral(" / ") + a.documentation;
    return s;
}

}  // namespace

// The node list, the child lists and the key index are extended together, so one index is valid in
// all of them. A null parent key, or one not in the index, puts the node at the top level. Keys
// have to be unique, because children find their parent by key.
int ДеревоСхемы::добавить(const QString& parentKey, const QString& key, const QString& caption) {
    const int index = int(m_nodes.size());
    const int parent = parentKey.isNull() ? -1 : m_index.value(parentKey, -1);
    m_nodes.push_back({key, parent, caption, {}});
    m_children.emplace_back();
    (parent >= 0 ? m_children[size_t(parent)] : m_top).push_back(index);
    m_index.insert(key, index);
    return index;
}

pugi::xml_node ДеревоСхемы::узелСтраницы(const QString& Name, pugi::xml_node docParent, int Level, int Tip) {
    // Without a page every caller gets a null node and passes it on, so the tree code needs no
    // second path.
    return m_безСтраницы ? pugi::xml_node() : m_page.СоздатьУзелСхемы(Name, docParent, Level, Tip);
}

const std::vector<int>& ДеревоСхемы::дети(int node) const {
    static const std::vector<int> none;
    return node >= 0 && node < int(m_children.size()) ? m_children[size_t(node)] : none;
}

// Returns the half-open range of the nodes added: with 40 nodes before and 3 new ones it is {40,
// 43}. A node that was opened before, or has nothing put off, gives an empty range.
std::pair<int, int> ДеревоСхемы::раскрыть(int node) {
    const auto it = m_отложенные.find(node);
    const int first = int(m_nodes.size());
    if (it == m_отложенные.end())
        return {first, first};
    // Copied before the erase, because телоЭлемента adds the child elements to the same container.
    // The record points to a particle of the model, so the model must live as long as branches
    // remain unopened.
    const Отложенное d = *it;
    m_отложенные.erase(it);
    // Restores the branch as it was when the element was put off; otherwise the test for repeated
    // types would not see the ancestors.
    m_path = d.path;
    телоЭлемента(*d.p, d.k, node, d.Level, d.e);
    m_path.clear();
    return {first, int(m_nodes.size())};
}

QString ДеревоСхемы::ТипРусский(const QString& name) {
    static const std::pair<const char*, const char*> table[] = {
        {"string", "строка"},
        {"date", "дата"},
        {"anySimpleType", "любой простой тип"},
        {"decimal", "десятичное число"},
        {"integer", "целое число"},
        {"int", "целое число"},
        {"IDREF", "ссылка (ID)"},
        {"positiveInteger", "целое положительное число (1, 2, 3... >0)"},
        {"boolean", "логический тип (0-нет или 1-да)"},
    };
    // The name is compared trimmed and without regard to case or namespace; a name not in the
    // table comes back unchanged.
    const QString trimmed = name.trimmed();
    for (const auto& [schemaName, text] : table)
        if (trimmed.compare(QLatin1String(schemaName), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(text);
    return name;
}

QString ДеревоСхемы::ПодписьЭлемента(const XsdParticle& p) const {
    // A group has no element, so its caption starts empty and takes the particle's own annotation.
    // It stays empty when there are no marks and no documentation, which Узлы relies on.
    const XsdElement* e = p.kind == XsdParticle::Kind::Element ? p.element : nullptr;
    QString s = e ? e->name : QString();
    const QString ns = e ? e->ns : QString();
    if (!ns.isEmpty())
        if (const QString prefix = m_dict.ПрефиксПространства(ns); !prefix.isEmpty())
            s = prefix + u':' + s;
    const XsdAnnotation& a = e ? e->annotation : p.annotation;
    // Marks are put in front one after another: a required element "Area" with prefix "p5" and at
    // most 3 occurrences becomes "O M3 p5:Area". A maximum of -1 gives a plain "M " without a
    // number.
    if (p.maxOccurs == -1)
        s = QStringLiteral("M ") + s;
    if (p.maxOccurs > 1)
        s = u'M' + QString::number(p.maxOccurs) + u' ' + s;
    const bool unmarked = s == u"DocUtilization" || s == u"DocCategory"
                          || (s == u"Document" && a.text == kDocumentOfAddressAct);
    if (p.minOccurs == 1 && !unmarked)
        s = QStringLiteral("O ") + s;
    return withDocumentation(s, a);
}

QString ДеревоСхемы::ПодписьАтрибута(const XsdAttribute& a) const {
    // A required attribute "Code" reads "AO Code", an optional one "A Code".
    const QString m = QStringLiteral("A") + (a.required ? QStringLiteral("O") : QString()) + u' ';
    return withDocumentation(m + a.name, a.annotation);
}

QString ДеревоСхемы::ПодписьЗначения(const QString& value, const QString& typeName) {
    // The lookup is limited to the type's name; for a type without a name it takes the code from
    // any type.
    const QString comment = m_dict.ПолучитьКоммент(value, typeName).trimmed();
    return comment.isEmpty() ? value : value + QStringLiteral(" / ") + comment;
}

void ДеревоСхемы::ПостроитьОтКорня(const XsdElement& root, const QString& КореньСхемы) {
    const pugi::xml_node div = m_page.Каркас();
    const pugi::xml_node container = узелСтраницы(root.name, div, 1, СтраницаСхемы::Элемент);
    // The root's key is its name, and the calls below pass that name as the parent key.
    добавить(QString(), КореньСхемы, КореньСхемы);
    const XsdType* type = root.type;
    if (type && type->complex && type->contentModel) {
        const QString mark = type->contentModel->kind == XsdParticle::Kind::Choice ? QStringLiteral("У") : QString();
        // The root does not go through телоЭлемента, so its type is put on the path here; an
        // element below that has the same type is then recognised as a repeat.
        m_path.push_back(type);
        Узлы(type->contentModel->particles, КореньСхемы, 1, mark, container);
        m_path.pop_back();
    }
    атрибуты(type, КореньСхемы, container, 1, true);
}

void ДеревоСхемы::атрибуты(const XsdType* type, const QString& k, pugi::xml_node e, int Level, bool root) {
    if (!type || !type->complex)
        return;
    int i = 0;
    for (const XsdAttribute& a : type->attributes) {
        // Other elements' attributes draw on the counter that Узлы uses for elements, so both can
        // share the "Ch" form without clashing.
        const QString key = root ? QStringLiteral("ChAN") + QString::number(++i)
                                 : QStringLiteral("Ch%1N%2").arg(Level).arg(++m_counter);
        const QString caption = ПодписьАтрибута(a);
        добавить(k, key, caption);
        // An element handled at Level 1 stands on page level 2, its attributes on 3 and their type
        // lines on 4. The root stands on level 1, so its attributes go on 2.
        const int level = root ? 2 : Level + 2;
        const pugi::xml_node container = узелСтраницы(caption, e, level, СтраницаСхемы::Атрибут);
        ОписаниеТипа(a.type, a.fixedValue, key, container, level + 1);
        ДобавитьПеречисления(a.type, key, container, level + 1);
    }
}

void ДеревоСхемы::Узлы(const std::vector<XsdParticle>& ElCollec, QString sTreeNode, int Level, QString sAddText,
                       pugi::xml_node docParent) {
    for (const XsdParticle& p : ElCollec) {
        // A choice has no node of its own: its particles go under the current parent, and the
        // elements among them are captioned with "У" in front.
        if (p.kind == XsdParticle::Kind::Choice) {
            Узлы(p.particles, sTreeNode, Level, QStringLiteral("У"), docParent);
            continue;
        }
        if (p.kind == XsdParticle::Kind::Sequence) {
            // A sequence that is a branch of a choice gets a group node, "УО" when its minOccurs
            // is 1. The group now carries the mark, so it is cleared for the elements inside.
            if (sAddText == u"У") {
                const QString caption = (p.minOccurs == 1 ? QStringLiteral("УО") : QStringLiteral("У"))
                                        + QStringLiteral(" (Группа)");
                const QString key = QStringLiteral("Ch%1N%2").arg(Level).arg(++m_counter);
                добавить(sTreeNode, key, caption);
                docParent = узелСтраницы(caption, docParent, Level + 1, СтраницаСхемы::Элемент);
                sTreeNode = key;
                ++Level;
                sAddText.clear();
            }
            if (p.minOccurs != 1 || p.maxOccurs != 1) {
                // With minOccurs 0 and maxOccurs 5 and no documentation, q is "МН" and t is "M5 ",
                // which gives "МН (Последовательность узлов)M5 ". With maxOccurs 1 instead, t is
                // empty and the elements go straight under the current parent.
                QString q = p.maxOccurs > 1 ? QStringLiteral("М") : QString();
                if (p.minOccurs == 0)
                    q += u'Н';
                const QString t = ПодписьЭлемента(p);
                if (!t.isEmpty()) {
                    const QString caption = q + QStringLiteral(" (Последовательность узлов)") + t;
                    const QString key = QStringLiteral("Ch%1N%2").arg(Level).arg(++m_counter);
                    добавить(sTreeNode, key, caption);
                    docParent = узелСтраницы(caption, docParent, Level + 1, СтраницаСхемы::Элемент);
                    sTreeNode = key;
                    ++Level;
                }
                Узлы(p.particles, sTreeNode, Level, QString(), docParent);
            } else {
                Узлы(p.particles, sTreeNode, Level, sAddText, docParent);
            }
            continue;
        }
        // A wildcard or an all-group has no declaration to show: the rest of this list stops
        // here; the lists around it go on.
        if (p.kind != XsdParticle::Kind::Element || !p.element)
            return;
        const QString k = QStringLiteral("Ch%1N%2").arg(Level).arg(++m_counter);
        const QString caption = sAddText + ПодписьЭлемента(p);
        const int node = добавить(sTreeNode, k, caption);
        const pugi::xml_node e = узелСтраницы(caption, docParent, Level + 1, СтраницаСхемы::Элемент);
        // The path is stored by value, since m_path changes as the walk goes on. The page
        // container is kept too, so the later content lands in its place.
        if (m_лениво)
            m_отложенные.insert(node, {&p, k, Level, e, m_path});
        else
            телоЭлемента(p, k, node, Level, e);
    }
}

void ДеревоСхемы::телоЭлемента(const XsdParticle& p, const QString& k, int node, int Level, pugi::xml_node e) {
    const XsdType* type = p.element->type;
    const bool content = type && type->complex && type->contentModel && !type->contentModel->particles.empty();
    // The type lines come before the content and are added even when the content is cut off below;
    // the same holds for the attributes and values after it.
    ОписаниеТипа(type, p.element->fixedValue, k, e, Level + 2);
    if (content) {
        const auto cut = [this, node](const QString& why) {
            if (node >= 0)
                m_nodes[size_t(node)].tooltip = why;
        };
        if (Level >= МаксВложенностьXml) {
            // A chain of declarations deeper than outside XML may nest is not followed further.
            cut(QStringLiteral("Элементы схемы вложены глубже %1 уровней: содержимое здесь не показано.")
                    .arg(МаксВложенностьXml));
        } else if (std::find(m_path.begin(), m_path.end(), type) != m_path.end()) {
            // Types are compared by address and only along the branch. If type T holds an element
            // of type T, the inner one is shown without its content, while the same type in a
            // neighbouring branch is shown in full. A type without a name needs the other wording.
            cut(type->name.isEmpty()
                    ? QStringLiteral("Содержимое этого элемента уже показано выше по ветви и здесь не повторяется.")
                    : QStringLiteral("Содержимое типа «%1» уже показано выше по ветви и здесь не повторяется.")
                          .arg(type->name));
        } else {
            const QString mark = type->contentModel->kind == XsdParticle::Kind::Choice ? QStringLiteral("У") : QString();
            // Must be matched by the pop after the walk, or later branches would take this type
            // for an ancestor.
            m_path.push_back(type);
            Узлы(type->contentModel->particles, k, Level + 1, mark, e);
            m_path.pop_back();
        }
    }
    атрибуты(type, k, e, Level, false);
    ДобавитьПеречисления(type, k, e, Level + 2);
}

QString ДеревоСхемы::префиксТипа(const XsdType& type) const {
    if (type.ns.isEmpty())
        return {};
    // Types of the "xs" namespace get no prefix, because the dictionary answers "" for it;
    // otherwise the colon is included.
    const QString prefix = m_dict.ПрефиксПространства(type.ns);
    return prefix.isEmpty() ? QString() : prefix + u':';
}

void ДеревоСхемы::ОписаниеТипа(const XsdType* type, const std::optional<QString>& fixedValue, const QString& key,
                               pugi::xml_node docParent, int Level) {
    // Each fact is written twice: with the schema's own terms in the tree and in Russian on the
    // page.
    const auto line = [&](const QString& tree, const QString& page) {
        const QString lineKey = QStringLiteral("Type") + QString::number(++m_typeCounter);
        добавить(key, lineKey, tree);
        узелСтраницы(page, docParent, Level, СтраницаСхемы::Описание);
    };
    if (type) {
        // Base types come first, so the lines run from the most distant ancestor down to the type
        // itself.
        for (const XsdType* base : type->baseTypes)
            ОписаниеБазовогоТипа(base, key, 1, docParent, Level);
        const QString prefix = префиксТипа(*type);
        if (!type->name.isEmpty())
            line(QStringLiteral("Type: ") + prefix + type->name,
                 QStringLiteral("Тип: ") + prefix + ТипРусский(type->name));
        if (type->totalDigits && leadingNumber(*type->totalDigits) > 0)
            line(QStringLiteral("totalDigits: ") + *type->totalDigits,
                 QStringLiteral("Максимальное количество цифр: ") + *type->totalDigits);
        // Zero is a meaningful limit here, unlike for totalDigits, so it is shown. A text without
        // a number also counts as 0 and passes.
        if (type->fractionDigits && leadingNumber(*type->fractionDigits) >= 0)
            line(QStringLiteral("fractionDigits: ") + *type->fractionDigits,
                 QStringLiteral("Цифр в дробной части не более: ") + *type->fractionDigits);
        if (type->minLength && leadingNumber(*type->minLength) >= 0)
            line(QStringLiteral("MinLength: ") + *type->minLength,
                 QStringLiteral("Минимальное количество символов: ") + *type->minLength);
        if (type->maxLength && leadingNumber(*type->maxLength) > 0)
            line(QStringLiteral("MaxLength: ") + *type->maxLength,
                 QStringLiteral("Максимальное количество символов: ") + *type->maxLength);
        for (qsizetype i = 0; i < type->patterns.size(); ++i)
            line(QStringLiteral("Patterns%1: ").arg(i + 1) + type->patterns[i],
                 QStringLiteral("Шаблон проверки %1: ").arg(i + 1) + type->patterns[i]);
    }
    // Outside the test of the type, so a fixed value is shown even for a declaration without one.
    if (fixedValue && !fixedValue->isEmpty())
        line(QStringLiteral("fixedValue: ") + *fixedValue, QStringLiteral("Фиксированное значение: ") + *fixedValue);
}

void ДеревоСхемы::ОписаниеБазовогоТипа(const XsdType* type, const QString& key, int depth, pugi::xml_node docParent,
                                       int Level) {
    // The depth limit ends the recursion even on an extremely long chain of base types.
    if (!type || depth > МаксВложенностьXml)
        return;
    const auto line = [&](const QString& tree, const QString& page) {
        // The "b" separates these keys from those of ОписаниеТипа: depth 1 with counter 5 gives
        // "Type1b5", where "Type15" could be taken already.
        const QString lineKey = QStringLiteral("Type%1b%2").arg(depth).arg(++m_baseCounter);
        добавить(key, lineKey, tree);
        узелСтраницы(page, docParent, Level, СтраницаСхемы::Описание);
    };
    // Recursing before writing puts the farthest base first: for C based on B based on A the lines
    // are "baseType2: A", "baseType1: B", then "Type: C", all under the same node.
    for (const XsdType* base : type->baseTypes)
        ОписаниеБазовогоТипа(base, key, depth + 1, docParent, Level);
    const QString d = QString::number(depth);
    const QString prefix = префиксТипа(*type);
    if (!type->name.isEmpty())
        line(QStringLiteral("baseType") + d + QStringLiteral(": ") + prefix + type->name,
             QStringLiteral("Базовый тип (") + d + QStringLiteral("): ") + prefix + ТипРусский(type->name));
    if (type->totalDigits && leadingNumber(*type->totalDigits) > 0)
        line(QStringLiteral("totalDigits") + d + QStringLiteral(": ") + *type->totalDigits,
             QStringLiteral("Максимальное количество цифр (") + d + QStringLiteral("): ") + *type->totalDigits);
    if (type->fractionDigits && leadingNumber(*type->fractionDigits) >= 0)
        line(QStringLiteral("fractionDigits") + d + QStringLiteral(": ") + *type->fractionDigits,
             QStringLiteral("Цифр в дробной части не более (") + d + QStringLiteral("): ") + *type->fractionDigits);
    if (type->minLength && leadingNumber(*type->minLength) >= 0)
        line(QStringLiteral("MinLength") + d + QStringLiteral(": ") + *type->minLength,
             QStringLiteral("Минимальное количество символов (") + d + QStringLiteral("): ") + *type->minLength);
    if (type->maxLength && leadingNumber(*type->maxLength) > 0)
        line(QStringLiteral("MaxLength") + d + QStringLiteral(": ") + *type->maxLength,
             QStringLiteral("Максимальное количество символов (") + d + QStringLiteral("): ") + *type->maxLength);
    // Patterns are numbered from 1 within their type; the depth appears on the page but not in the
    // tree's label.
    for (qsizetype i = 0; i < type->patterns.size(); ++i)
        line(QStringLiteral("Patterns%1: ").arg(i + 1) + type->patterns[i],
             QStringLiteral("Шаблон проверки (") + d + u')' + QString::number(i + 1) + QStringLiteral(": ")
                 + type->patterns[i]);
}

void ДеревоСхемы::ДобавитьПеречисления(const XsdType* type, const QString& sTreeNode, pugi::xml_node docChild,
                                       int Level) {
    if (!type)
        return;
    for (const QString& value : type->enumeration) {
        // The parent's key is part of the value's key, and the counter runs on across all types,
        // so repeated values still get different keys.
        const QString key = sTreeNode + u'E' + QString::number(++m_valueCounter);
        const QString caption = ПодписьЗначения(value, type->name);
        добавить(sTreeNode, key, caption);
        узелСтраницы(caption, docChild, Level, СтраницаСхемы::Значение);
    }
}
