#include <QStringList>

#include <string>
#include <vector>

#include "xml/NodeHelpers.h"

#include "xml/XmlNodes.h"

namespace {

// The name an exact search compares a node by: the qualified name of an element, "#document"
// for the document; other nodes never match a step.
const char* имяУзла(const pugi::xml_node& n) {
    switch (n.type()) {
    case pugi::node_element: return n.name();
    case pugi::node_document: return "#document";
    default: return "\x01";  // no step can hold this
    }
}

// Names compared as the document writes them, prefix included.
struct ПолныеИмена {
    std::string последний, родитель, атрибут;
    bool равно(const pugi::xml_node& n, const std::string& имя) const { return имя == имяУзла(n); }
    bool атрибутРавен(const pugi::xml_attribute& a) const { return атрибут == a.name(); }
};

// Names compared by their local part; a node other than an element has the empty name.
struct МестныеИмена {
    QString последний, родитель, атрибут;
    bool равно(const pugi::xml_node& n, const QString& имя) const {
        return (n.type() == pugi::node_element ? localName(n) : QString()) == имя;
    }
    bool атрибутРавен(const pugi::xml_attribute& a) const {
        return localName(QStringView(fromXml(a.name()))) == атрибут;
    }
};

// The one walk of both searches: the start node's attributes, the start node itself, then its
// descendants in document order, the inside of a match never searched. The walk keeps its own
// stack, so any depth is safe.
template <class Имена>
pugi::xml_node найти(const Имена& имена, bool режимАтрибута, const pugi::xml_node& начало, int индекс) {
    int счетчик = 0;  // matches met so far
    pugi::xml_node найден;
    // True when the candidate is the one asked for, which ends the search.
    auto кандидат = [&](const pugi::xml_node& n) {
        if (счетчик == индекс) {
            найден = n;
            return true;
        }
        ++счетчик;
        return false;
    };
    auto атрибуты = [&](const pugi::xml_node& n) {
        if (!режимАтрибута || !имена.равно(n, имена.родитель))
            return false;
        for (const pugi::xml_attribute& a : n.attributes())
            if (имена.атрибутРавен(a) && кандидат(n))
                return true;
        return false;
    };

    if (атрибуты(начало))
        return найден;
    if (!режимАтрибута && начало.parent() && имена.равно(начало, имена.последний) &&
        имена.равно(начало.parent(), имена.родитель) && кандидат(начало))
        return найден;
    std::vector<pugi::xml_node> стек{начало.first_child()};
    while (!стек.empty()) {
        const pugi::xml_node c = стек.back();
        if (!c) {
            стек.pop_back();
            continue;
        }
        стек.back() = c.next_sibling();
        if (c.type() != pugi::node_element)
            continue;
        if (!режимАтрибута && имена.равно(c, имена.последний) && имена.равно(c.parent(), имена.родитель)) {
            if (кандидат(c))
                return найден;
            continue;
        }
        if (c.first_child() || c.first_attribute()) {
            if (атрибуты(c))
                return найден;
            стек.push_back(c.first_child());
        }
    }
    return {};
}

}  // namespace

pugi::xml_node НайтиУзелXML(const pugi::xml_node& начало, const QString& путь, int индекс) {
    if (!начало) return {};
    const QStringList шаги = путь.split(u'/');
    ПолныеИмена имена;
    имена.последний = toXml(шаги.last());
    имена.родитель = шаги.size() > 1 ? toXml(шаги[шаги.size() - 2]) : std::string();
    const bool режимАтрибута = шаги.last().startsWith(u'@');
    if (режимАтрибута) имена.атрибут = toXml(QString(шаги.last()).remove(u'@'));
    if (имена.последний.empty() || имена.родитель.empty()) return {};  // no node has an empty name
    return найти(имена, режимАтрибута, начало, индекс);
}

pugi::xml_node НайтиУзелПоИмени(const pugi::xml_node& начало, const QString& путь, int индекс) {
    if (путь.isEmpty() || !начало)
        return {};
    const QStringList шаги = путь.split(u'/');
    МестныеИмена имена;
    имена.последний = шаги.last();
    имена.родитель = шаги.size() > 1 ? шаги.at(шаги.size() - 2) : QString();
    const bool режимАтрибута = имена.последний.startsWith(u'@');
    if (режимАтрибута)
        имена.атрибут = имена.последний.remove(u'@');
    if (имена.последний.isEmpty() && !режимАтрибута)
        return {};  // no element has an empty name
    return найти(имена, режимАтрибута, начало, индекс);
}

QString ПутьУзла(const pugi::xml_node& узел) {
    if (!узел) return {};
    constexpr int предел = 2000;
    QString путь = nodeName(узел);
    pugi::xml_node n = узел;
    int шагов = 0;
    while (n.parent() && n.parent().type() != pugi::node_document && шагов < предел) {
        n = n.parent();
        путь.prepend(nodeName(n) + u'/');
        ++шагов;
    }
    return шагов >= предел ? QString() : путь;
}

QString ПутьУзлаДо(const pugi::xml_node& элемент, const QString& предок) {
    if (!элемент) return {};
    QString путь;
    pugi::xml_node n = элемент;
    for (;;) {
        путь.prepend(u'/' + ЭлементПути(localName(n)));
        const pugi::xml_node родитель = n.parent();
        if (!родитель || родитель.type() != pugi::node_element) break;  // the document element
        if (localName(родитель) == предок) {
            путь.prepend(u'/' + ЭлементПути(localName(родитель)));
            break;
        }
        n = родитель;
    }
    return путь.mid(1);
}

QString ЭлементПути(const QString& подпись) {
    auto обрезать = [](const QString& t) {
        qsizetype a = 0, b = t.size();
        while (a < b && t[a] == u' ')
            ++a;
        while (b > a && t[b - 1] == u' ')
            --b;
        return t.mid(a, b - a);
    };
    if (обрезать(подпись).isEmpty()) return {};
    const qsizetype косая = подпись.indexOf(u'/');
    const QString часть = косая >= 0 ? обрезать(подпись.left(косая)) : подпись;
    QString слово = часть.mid(часть.lastIndexOf(u' ') + 1);
    if ((подпись.size() > 2 && подпись.startsWith(QLatin1String("A "))) ||
        (подпись.size() > 3 && подпись.startsWith(QLatin1String("AO "))))
        слово.prepend(u'@');
    return слово;
}

QString ПутьУзлаДерева(const QStringList& подписиОтКорня) {
    QString путь;
    for (const QString& подпись : подписиОтКорня)
        путь += u'/' + ЭлементПути(подпись);
    return путь.mid(1);
}
