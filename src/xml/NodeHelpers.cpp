#include "xml/NodeHelpers.h"

#include "xml/XmlNodes.h"

#include <cstring>
#include <string>

namespace {

// The name a node is compared by: the qualified name of an element, "#document" for the
// document; other nodes never match a step.
const char* имяУзла(const pugi::xml_node& n) {
    switch (n.type()) {
    case pugi::node_element: return n.name();
    case pugi::node_document: return "#document";
    default: return "\x01";  // no step can hold this
    }
}

struct Поиск {
    std::string последний;   // the name sought
    std::string родитель;    // the name its parent must bear
    std::string атрибут;     // in attribute mode, the attribute sought
    bool режимАтрибута = false;
    int индекс = 0;
    int счетчик = 0;         // matches met so far
    pugi::xml_node найден;

    // True when the candidate is the one asked for, which ends the search.
    bool кандидат(const pugi::xml_node& n) {
        if (счетчик == индекс) {
            найден = n;
            return true;
        }
        ++счетчик;
        return false;
    }

    bool обойти(const pugi::xml_node& s, bool начальный) {
        const bool родительИмя = родитель == имяУзла(s);
        if (режимАтрибута && родительИмя)
            for (const pugi::xml_attribute& a : s.attributes())
                if (атрибут == a.name() && кандидат(s)) return true;
        if (начальный && s.parent() && родитель == имяУзла(s.parent()) && последний == имяУзла(s) &&
            кандидат(s))
            return true;
        for (pugi::xml_node c = s.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element) continue;
            if (родительИмя && последний == c.name()) {
                if (кандидат(c)) return true;
                continue;  // nothing below a match is searched
            }
            if ((c.first_child() || c.first_attribute()) && обойти(c, false)) return true;
        }
        return false;
    }
};

}  // namespace

pugi::xml_node НайтиУзелXML(const pugi::xml_node& начало, const QString& путь, int индекс) {
    if (!начало) return {};
    const QStringList шаги = путь.split(u'/');
    Поиск поиск;
    поиск.последний = toXml(шаги.last());
    поиск.родитель = шаги.size() > 1 ? toXml(шаги[шаги.size() - 2]) : std::string();
    поиск.режимАтрибута = шаги.last().startsWith(u'@');
    if (поиск.режимАтрибута) поиск.атрибут = toXml(QString(шаги.last()).remove(u'@'));
    поиск.индекс = индекс;
    if (поиск.последний.empty() || поиск.родитель.empty()) return {};  // no node has an empty name
    поиск.обойти(начало, true);
    return поиск.найден;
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
