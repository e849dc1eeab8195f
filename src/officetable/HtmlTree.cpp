#include <QByteArray>
#include <QString>

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "officetable/HtmlTree.h"

namespace {

using Тег = ДеревоHtml::Тег;

// The tag of an element by its name (the parser gives names in small letters).
Тег ТегИмени(const char* name) {
    static const std::pair<const char*, Тег> tags[] = {
        {"html", Тег::Html},   {"head", Тег::Head},         {"body", Тег::Body},   {"table", Тег::Table},
        {"thead", Тег::Thead}, {"tbody", Тег::Tbody},       {"tfoot", Тег::Tfoot}, {"tr", Тег::Tr},
        {"td", Тег::Td},       {"th", Тег::Th},             {"col", Тег::Col},     {"colgroup", Тег::Colgroup},
        {"p", Тег::P},         {"h1", Тег::Заголовок},      {"h2", Тег::Заголовок}, {"h3", Тег::Заголовок},
        {"h4", Тег::Заголовок}, {"h5", Тег::Заголовок},     {"h6", Тег::Заголовок}, {"li", Тег::Li},
        {"pre", Тег::Pre},     {"br", Тег::Br},             {"div", Тег::Div},     {"ul", Тег::Ul},
        {"ol", Тег::Ol},       {"center", Тег::Center},     {"script", Тег::Script}, {"style", Тег::Style},
    };
    for (const auto& [tagName, tag] : tags)
        if (qstricmp(name, tagName) == 0)
            return tag;
    return Тег::Другой;
}

// A span written in an attribute: the number, 1 where it is no number.
int Число(const char* value) {
    bool ok = false;
    const int number = QByteArray(value).trimmed().toInt(&ok);
    return ok ? number : 1;
}

// A width written in an attribute ("51*", "20%", "120"): the number, -1 where it is none or
// below 0.
double Ширина(const char* value) {
    QByteArray width = QByteArray(value).trimmed();
    while (width.endsWith('*') || width.endsWith('%'))
        width.chop(1);
    bool ok = false;
    const double w = width.toDouble(&ok);
    return ok && w >= 0 ? w : -1;
}

}  // namespace

// The tree as the parser's events build it: the open elements, each with its last child so far.
struct ПостроениеДереваHtml {
    ДеревоHtml& дерево;
    struct Открытый {
        int узел;
        int последний;
    };
    // The document itself stands first: its children are the text's top nodes.
    std::vector<Открытый> открытые{{ДеревоHtml::Нет, ДеревоHtml::Нет}};
    int первыйВерхний = ДеревоHtml::Нет;
    // The text has outgrown the counts a node keeps (two gigabytes): the rest is left out.
    bool переполнено = false;

    int добавить(const ДеревоHtml::Узел& node) {
        auto& nodes = дерево.m_узлы;
        if (nodes.size() >= static_cast<size_t>(std::numeric_limits<int>::max()))
            return ДеревоHtml::Нет;
        const int n = static_cast<int>(nodes.size());
        nodes.push_back(node);
        Открытый& parent = открытые.back();
        if (parent.последний != ДеревоHtml::Нет)
            nodes[static_cast<size_t>(parent.последний)].следующий = n;
        else if (parent.узел != ДеревоHtml::Нет)
            nodes[static_cast<size_t>(parent.узел)].первый = n;
        else
            первыйВерхний = n;
        parent.последний = n;
        return n;
    }

    void начало(const xmlChar* name, const xmlChar** attributes) {
        ДеревоHtml::Узел node;
        node.тег = ТегИмени(reinterpret_cast<const char*>(name));
        const bool cell = node.тег == Тег::Td || node.тег == Тег::Th;
        const bool column = node.тег == Тег::Col;
        for (const xmlChar** a = attributes; (cell || column) && a && a[0]; a += 2) {
            const char* attribute = reinterpret_cast<const char*>(a[0]);
            const char* value = a[1] ? reinterpret_cast<const char*>(a[1]) : "";
            if (cell && qstricmp(attribute, "rowspan") == 0)
                node.строк = Число(value);
            else if (cell && qstricmp(attribute, "colspan") == 0)
                node.столбцов = Число(value);
            else if (column && qstricmp(attribute, "span") == 0)
                node.столбцов = Число(value);
            else if (column && qstricmp(attribute, "width") == 0)
                node.ширина = Ширина(value);
        }
        открытые.push_back({добавить(node), ДеревоHtml::Нет});
    }

    void конец() {
        // The parser closes what it opened, those it closes by itself included; the document
        // stays.
        if (открытые.size() > 1)
            открытые.pop_back();
    }

    void текст(const xmlChar* characters, int length) {
        if (length <= 0 || переполнено)
            return;
        auto& text = дерево.m_текст;
        if (text.size() + static_cast<size_t>(length) > static_cast<size_t>(std::numeric_limits<int>::max())) {
            переполнено = true;
            return;
        }
        const int start = static_cast<int>(text.size());
        text.insert(text.end(), characters, characters + length);
        // The parser gives a run of text in pieces: they make one node.
        const int last = открытые.back().последний;
        if (last != ДеревоHtml::Нет) {
            ДеревоHtml::Узел& previous = дерево.m_узлы[static_cast<size_t>(last)];
            if (previous.тег == Тег::Текст && previous.начало + previous.длина == start) {
                previous.длина += length;
                return;
            }
        }
        ДеревоHtml::Узел node;
        node.тег = Тег::Текст;
        node.начало = start;
        node.длина = length;
        добавить(node);
    }
};

namespace {

ПостроениеДереваHtml& построение(void* context) {
    return *static_cast<ПостроениеДереваHtml*>(static_cast<htmlParserCtxtPtr>(context)->_private);
}

void началоЭлемента(void* context, const xmlChar* name, const xmlChar** attributes) {
    построение(context).начало(name, attributes);
}

void конецЭлемента(void* context, const xmlChar*) { построение(context).конец(); }

void символы(void* context, const xmlChar* characters, int length) { построение(context).текст(characters, length); }

}  // namespace

QString ДеревоHtml::текст(int n) const {
    const Узел& node = узел(n);
    return QString::fromUtf8(m_текст.data() + node.начало, node.длина);
}

ДеревоHtml ДеревоHtml::Разобрать(const QByteArray& html, const std::atomic<bool>* стоп) {
    ДеревоHtml tree;
    if (html.isEmpty() || html.size() > std::numeric_limits<int>::max())
        return tree;
    // The library's globals set up before its parser (a paste reads off the window's thread);
    // once they are, this returns at once.
    xmlInitParser();
    // Room for the nodes and the text at once: an office suite's HTML is some tens of bytes a node
    // and less text than markup. A block is only paid for as it is filled, and never copied on.
    tree.m_узлы.reserve(static_cast<size_t>(html.size() / 24) + 16);
    tree.m_текст.reserve(static_cast<size_t>(html.size()) + 16);
    // The parser's own events for everything but the elements and the text, which build the tree
    // (the text of a script or a style is text of its element, as the parser's document has it).
    htmlSAXHandler handler;
    std::memset(&handler, 0, sizeof handler);
    handler.startElement = началоЭлемента;
    handler.endElement = конецЭлемента;
    handler.characters = символы;
    handler.ignorableWhitespace = символы;
    handler.cdataBlock = символы;
    handler.initialized = 1;
    const std::unique_ptr<htmlParserCtxt, decltype(&htmlFreeParserCtxt)> context(htmlNewParserCtxt(),
                                                                                 &htmlFreeParserCtxt);
    if (!context || !context->sax)
        return tree;
    std::memcpy(context->sax, &handler, sizeof handler);
    ПостроениеДереваHtml building{tree};
    context->_private = &building;
    const int options = HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_RECOVER;
    // The text handed to the parser piece by piece, which it converts and lets go as it reads
    // on: a text of tens of megabytes is not copied whole, nor twice (as a text in memory is,
    // once as it stands and once converted).
    struct Чтение {
        const QByteArray& html;
        const std::atomic<bool>* стоп;
        qsizetype прочитано = 0;
    } reading{html, стоп};
    const auto read = [](void* context, char* buffer, int length) -> int {
        auto& r = *static_cast<Чтение*>(context);
        if (r.стоп && r.стоп->load())
            return -1;
        const int n = static_cast<int>(std::min<qsizetype>(length, r.html.size() - r.прочитано));
        std::memcpy(buffer, r.html.constData() + r.прочитано, static_cast<size_t>(n));
        r.прочитано += n;
        return n;
    };
    // No document is built (the events build the tree instead): the reading gives back nothing.
    if (htmlDocPtr none = htmlCtxtReadIO(context.get(), read, nullptr, &reading, "table.html", "UTF-8", options))
        xmlFreeDoc(none);
    for (int n = building.первыйВерхний; n != Нет; n = tree.узел(n).следующий)
        if (tree.узел(n).тег != Тег::Текст) {
            tree.m_корень = n;
            break;
        }
    return tree;
}
