#include <functional>

#include "subdoc/SubdocXml.h"

#include "subdoc/FragmentText.h"
#include "xml/XmlDocument.h"
#include "xml/XmlNodes.h"

namespace SubdocXml {

QString безПутиДокументов(QString путь) {
    путь.remove(QStringLiteral("Input_Data/Documents/"));
    путь.remove(QStringLiteral("InputData/Documents/"));
    return путь;
}

QString имяКорня(const QString& код) {
    const QString path = безПутиДокументов(код);
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString подготовить(const QString& id) {
    const QString path = безПутиДокументов(id);
    const qsizetype amp = path.indexOf(u'&');
    return amp < 0 ? path : path.left(amp);
}

namespace {

// A character XML 1.0 cannot hold: the controls below the blank other than tab, line feed
// and carriage return, U+FFFE and U+FFFF, and half of a surrogate pair standing alone.
bool запрещенВXml(const QString& value, qsizetype i) {
    const char16_t c = value[i].unicode();
    if (c < 0x20)
        return c != u'\t' && c != u'\n' && c != u'\r';
    if (c == 0xFFFE || c == 0xFFFF)
        return true;
    if (QChar::isHighSurrogate(c))
        return i + 1 >= value.size() || !QChar::isLowSurrogate(value[i + 1].unicode());
    if (QChar::isLowSurrogate(c))
        return i == 0 || !QChar::isHighSurrogate(value[i - 1].unicode());
    return false;
}

// Unlike escapeXml (xml/XmlNodes.h), line breaks and tabs of an element's text stay as they
// are: the stored text keeps the CR LF of its values as the registry program writes them. In
// an attribute they are written as character references, which a reader keeps (a line break
// written as it is comes back as a blank). A vertical tab or a form feed (from a word
// processor) becomes a line break; the other characters XML cannot hold are dropped, and
// counted in `убрано`.
void escape(QString& out, const QString& value, bool attribute, int& убрано) {
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (запрещенВXml(value, i)) {
            ++убрано;
            if (c == u'\v' || c == u'\f')
                out += attribute ? QLatin1String("&#13;&#10;") : QLatin1String("\r\n");
            continue;
        }
        switch (c.unicode()) {
        case u'&': out += QLatin1String("&amp;"); break;
        case u'<': out += QLatin1String("&lt;"); break;
        case u'>': out += QLatin1String("&gt;"); break;
        case u'"':
            if (attribute)
                out += QLatin1String("&quot;");
            else
                out += c;
            break;
        case u'\r':
        case u'\n':
        case u'\t':
            if (attribute)
                out += QStringLiteral("&#%1;").arg(int(c.unicode()));
            else
                out += c;
            break;
        default: out += c;
        }
    }
}

void write(QString& out, const pugi::xml_node& node, int& убрано) {
    switch (node.type()) {
    case pugi::node_pcdata: escape(out, fromXml(node.value()), false, убрано); return;
    case pugi::node_cdata: {
        // A section of raw text cannot hold what XML forbids either.
        const QString value = fromXml(node.value());
        QString kept;
        for (qsizetype i = 0; i < value.size(); ++i) {
            if (!запрещенВXml(value, i)) {
                kept += value[i];
                continue;
            }
            ++убрано;
            if (value[i] == u'\v' || value[i] == u'\f')
                kept += QLatin1String("\r\n");
        }
        out += QLatin1String("<![CDATA[") + kept + QLatin1String("]]>");
        return;
    }
    case pugi::node_element: break;
    default: return;
    }
    const QString name = fromXml(node.name());
    out += u'<' + name;
    for (const pugi::xml_attribute& a : node.attributes()) {
        out += u' ' + fromXml(a.name()) + QLatin1String("=\"");
        escape(out, fromXml(a.value()), true, убрано);
        out += u'"';
    }
    if (!node.first_child()) {
        out += QLatin1String("/>");
        return;
    }
    out += u'>';
    for (const pugi::xml_node& child : node.children())
        write(out, child, убрано);
    out += QLatin1String("</") + name + u'>';
}

}  // namespace

QString текст(const pugi::xml_node& узел, int* убрано) {
    QString out;
    int count = 0;
    write(out, узел, count);
    if (убрано)
        *убрано = count;
    return out;
}

bool разобрать(XmlDocument& документ, QString текст) {
    текст.replace(QStringLiteral("<ENTER>"), QStringLiteral("\r\n"));
    ОбъявитьПрефиксыФрагмента(текст);
    return документ.loadText(текст) && документ.documentElement() &&
           !nestedDeeperThan(документ.documentElement(), ПредельнаяВложенность);
}

std::vector<pugi::xml_node> всеПоПути(const pugi::xml_node& документ, const QStringList& шаги) {
    std::vector<pugi::xml_node> found;
    if (шаги.isEmpty())
        return found;
    const std::string last = toXml(шаги.last());
    std::function<void(const pugi::xml_node&)> visit = [&](const pugi::xml_node& node) {
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
            if (child.name() == last) {
                pugi::xml_node up = child.parent();
                bool match = true;
                for (qsizetype i = шаги.size() - 2; i >= 0 && match; --i, up = up.parent())
                    match = up.type() == pugi::node_element && fromXml(up.name()) == шаги.at(i);
                if (match)
                    found.push_back(child);
            }
            visit(child);
        }
    };
    visit(документ);
    return found;
}

std::vector<pugi::xml_node> поАбсолютномуПути(const pugi::xml_node& документ, const QStringList& шаги) {
    std::vector<pugi::xml_node> found;
    std::vector<std::string> names;
    for (const QString& step : шаги)
        names.push_back(toXml(step));
    std::function<void(const pugi::xml_node&, size_t)> visit = [&](const pugi::xml_node& node, size_t depth) {
        for (pugi::xml_node child = node.child(names[depth].c_str()); child;
             child = child.next_sibling(names[depth].c_str())) {
            if (depth + 1 == names.size())
                found.push_back(child);
            else
                visit(child, depth + 1);
        }
    };
    if (!names.empty())
        visit(документ, 0);
    return found;
}

pugi::xml_node дочерний(const pugi::xml_node& узел, const QString& имя) {
    return узел.child(toXml(имя).c_str());
}

bool естьДочерниеЭлементы(const pugi::xml_node& узел) {
    for (const pugi::xml_node& child : узел.children())
        if (child.type() == pugi::node_element)
            return true;
    return false;
}

pugi::xml_node последнийДочерний(const pugi::xml_node& узел) {
    pugi::xml_node child = узел.last_child();
    while (child && child.type() != pugi::node_element)
        child = child.previous_sibling();
    return child;
}

}  // namespace SubdocXml
