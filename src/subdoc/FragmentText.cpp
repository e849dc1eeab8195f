/*
 * Turns XML fragments stored as text, where "<ENTER>" stands for a line break, into short
 * captions. The path is: declare the placeholder prefixes on the root tag, swap "<ENTER>" for real
 * line breaks in a copy, parse it, bound its depth, then flatten the elements recursively. The
 * scanners that find the root tag work on the raw text, so they must step over "<ENTER>"
 * themselves. СводкаФрагмента leaves the declarations in the caller's text, while the text form of
 * СводкаУзла works on a copy.
 */
#include <QStringList>

#include "subdoc/FragmentText.h"

#include "subdoc/SubdocXml.h"
#include "xml/XmlDocument.h"
#include "xml/XmlNodes.h"

const char* const ПрефиксыФрагмента[16] = {"GKN1", "Person2", "Org2", "Gov2", "Foreign1", "adrInp4",
                                           "Qua1", "Not1", "Doc4", "tns", "Doc2", "DocI3",
                                           "DocI5", "Doc1", "Zon2", "zone4"};

namespace {

const QString Перенос = QStringLiteral("<ENTER>");

// The position of the root start tag's "<": past white space, an XML declaration,
// processing instructions and comments; -1 when the text has no tag.
qsizetype началоКорня(const QString& t) {
    qsizetype i = 0;
    while (i < t.size()) {
        if (t.at(i).isSpace()) {
            ++i;
        } else if (t.mid(i, Перенос.size()) == Перенос) {
            // The marker begins with "<" as well, so it has to be tested before the last branch,
            // which would take it for the root tag.
            i += Перенос.size();
        } else if (t.mid(i, 2) == u"<?") {
            const qsizetype end = t.indexOf(QStringLiteral("?>"), i);
            if (end < 0)
                return -1;
            i = end + 2;
        } else if (t.mid(i, 4) == u"<!--") {
            const qsizetype end = t.indexOf(QStringLiteral("-->"), i);
            if (end < 0)
                return -1;
            i = end + 3;
        } else {
            return t.at(i) == u'<' ? i : -1;
        }
    }
    return -1;
}

// Where declarations go: the position of the root start tag's closing ">" (or of the "/" of
// "/>"), quotes and "<ENTER>" inside the tag skipped; -1 when the tag does not end.
qsizetype конецТегаКорня(const QString& t, qsizetype start) {
    QChar quote;
    for (qsizetype i = start + 1; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'<' && t.mid(i, Перенос.size()) == Перенос) {
            // Stops on the marker's last character, since the loop's ++i moves past it; otherwise
            // its ">" would be taken for the end of the tag.
            i += Перенос.size() - 1;
        } else if (c == u'>') {
            // For "<a/>" this gives the index of "/", so that inserted text lands before it and
            // the tag stays self-closing.
            return i > start && t.at(i - 1) == u'/' ? i - 1 : i;
        }
    }
    return -1;
}

// Recurses through СводкаУзла, which passes false, so the switch elements are left out only
// directly under the root. Children "A", "-" and "B" give "A, B".
QString сводка(const pugi::xml_node& корень, bool безПереключателей) {
    const pugi::xml_node first = корень.first_child();
    // Only the first child decides: an element that starts with text is taken whole, and one
    // without children also ends here.
    if (!first || first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata) {
        const QString text = nodeText(корень);
        return text == u"-" ? QString() : text;
    }
    QStringList части;
    for (pugi::xml_node child = first; child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        if (безПереключателей && localName(child) == u"XMLTextNode")
            continue;
        const QString часть = СводкаУзла(child);
        if (!часть.isEmpty() && часть != u"-")
            части.append(часть);
    }
    return части.join(QStringLiteral(", "));
}

}  // namespace

qsizetype МестоОбъявленийКорня(const QString& текст) {
    const qsizetype корень = началоКорня(текст);
    return корень < 0 ? -1 : конецТегаКорня(текст, корень);
}

void ОбъявитьПрефиксыФрагмента(QString& текст) {
    if (текст.isEmpty() || !текст.contains(u':'))
        return;
    // The prefix table has Zon2 but no Zon1, so the rename must come before the loop for these
    // names to get a declaration.
    текст.replace(QStringLiteral("Zon1:"), QStringLiteral("Zon2:"));
    for (const char* prefix : ПрефиксыФрагмента) {
        const QString p = QString::fromLatin1(prefix);
        const QString объявление = QStringLiteral(" xmlns:") + p + QStringLiteral("=\"") + p + u'"';
        const qsizetype u = текст.indexOf(u'<' + p + u':');
        if (u < 0)
            continue;
        const qsizetype d = текст.indexOf(объявление.mid(1));
        const qsizetype корень = началоКорня(текст);
        // An existing declaration is enough unless an element before it already uses the prefix.
        // When that element is the root itself, the declaration may stand later in the same tag,
        // so nothing is added.
        if (d >= 0 && !(u < d && u != корень))
            continue;
        // Searched anew for each prefix, because the previous insertion has shifted the end of the
        // tag.
        const qsizetype место = корень < 0 ? -1 : конецТегаКорня(текст, корень);
        if (место >= 0)
            текст.insert(место, объявление);
    }
}

QString СводкаУзла(const pugi::xml_node& узел) {
    if (узел.type() != pugi::node_element)
        return {};
    return сводка(узел, false);
}

QString СводкаУзла(const QString& текст) {
    QString копия = текст;
    ОбъявитьПрефиксыФрагмента(копия);
    XmlDocument document;
    // Left in place, "<ENTER>" would parse as an element that is never closed. The depth limit
    // also bounds the recursion of сводка.
    if (!document.loadText(копия.replace(QStringLiteral("<ENTER>"), QStringLiteral("\r\n"))) ||
        nestedDeeperThan(document.documentElement(), SubdocXml::ПредельнаяВложенность))
        return {};
    return СводкаУзла(document.documentElement());
}

QString СводкаФрагмента(QString& текст) {
    if (текст.isEmpty())
        return {};
    ОбъявитьПрефиксыФрагмента(текст);
    // The caller's text keeps its "<ENTER>" markers and gains only the declarations; the line
    // breaks go into this copy.
    QString копия = текст;
    XmlDocument document;
    if (!document.loadText(копия.replace(QStringLiteral("<ENTER>"), QStringLiteral("\r\n"))) ||
        nestedDeeperThan(document.documentElement(), SubdocXml::ПредельнаяВложенность))
        return ТекстДобавленыСведения;
    const QString result = сводка(document.documentElement(), true);
    return result.isEmpty() ? ТекстДобавленыСведения : result;
}

QString ПодписьБезОтметки(const QString& подпись) {
    // A caption of just "! " comes back unchanged, and one without the mark is not trimmed.
    if (подпись.size() > 2 && подпись.startsWith(QStringLiteral("! ")))
        return подпись.mid(2).trimmed();
    return подпись;
}
