#include <QByteArray>
#include <QString>
#include <QStringList>

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "officetable/OfficeTable.h"

// The first table of the HTML LibreOffice makes of a text document, by grid column.

namespace {

bool Элемент(const xmlNode* node, const char* name) {
    return node && node->type == XML_ELEMENT_NODE && xmlStrcasecmp(node->name, BAD_CAST name) == 0;
}

const xmlNode* ПервыйЭлемент(const xmlNode* node, const char* name) {
    for (const xmlNode* n = node; n; n = n->next) {
        if (Элемент(n, name))
            return n;
        if (const xmlNode* inner = ПервыйЭлемент(n->children, name))
            return inner;
    }
    return nullptr;
}

const xmlNode* ПерваяТаблица(const xmlNode* node) { return ПервыйЭлемент(node, "table"); }

void ТекстДетей(const xmlNode* first, QString& out);

// The text of a node as HTML shows it: runs of blanks and line ends become one blank; a
// no-break space stays.
void ТекстУзла(const xmlNode* n, QString& out) {
    if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(n->content));
        for (const QChar c : text) {
            if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') {
                if (!out.isEmpty() && !out.endsWith(u' '))
                    out += u' ';
            } else {
                out += c;
            }
        }
    } else if (Элемент(n, "br")) {
        out += u' ';
    } else if (n->type == XML_ELEMENT_NODE && !Элемент(n, "script") && !Элемент(n, "style")) {
        ТекстДетей(n->children, out);
    }
}

void ТекстДетей(const xmlNode* first, QString& out) {
    for (const xmlNode* n = first; n; n = n->next)
        ТекстУзла(n, out);
}

bool Абзац(const xmlNode* n) {
    static const char* const names[] = {"p", "h1", "h2", "h3", "h4", "h5", "h6", "li", "pre"};
    return std::any_of(std::begin(names), std::end(names), [n](const char* name) { return Элемент(n, name); });
}

bool Обертка(const xmlNode* n) {
    static const char* const names[] = {"div", "table", "thead", "tbody", "tfoot", "tr", "td", "th", "ul", "ol", "center"};
    return std::any_of(std::begin(names), std::end(names), [n](const char* name) { return Элемент(n, name); });
}

// The paragraphs of a node; text outside paragraphs gathers in `loose` and counts as one.
void АбзацыУзла(const xmlNode* n, QStringList& paragraphs, QString& loose) {
    if (Абзац(n)) {
        if (!loose.trimmed().isEmpty())
            paragraphs << loose.trimmed();
        loose.clear();
        QString text;
        ТекстДетей(n->children, text);
        paragraphs << text.trimmed();
    } else if (Обертка(n)) {
        for (const xmlNode* child = n->children; child; child = child->next)
            АбзацыУзла(child, paragraphs, loose);
    } else {
        ТекстУзла(n, loose);
    }
}

// A cell's text: its paragraphs joined by `between` (CR, or one blank).
QString ТекстЯчейки(const xmlNode* cell, QChar between) {
    QStringList paragraphs;
    QString loose;
    for (const xmlNode* n = cell->children; n; n = n->next)
        АбзацыУзла(n, paragraphs, loose);
    if (!loose.trimmed().isEmpty())
        paragraphs << loose.trimmed();
    if (between == u' ')
        paragraphs.removeAll(QString());
    return paragraphs.join(between);
}

// A table row is never wider than this many grid columns.
constexpr int ПределСтолбцов = 1000;

// A span attribute of a cell ("rowspan", "colspan"): 1 when it is missing or no number, at most
// the limit (a document's tables have no more rows; a row is never that wide).
int Охват(const xmlNode* cell, const char* name, int limit) {
    xmlChar* value = xmlGetProp(cell, BAD_CAST name);
    if (!value)
        return 1;
    bool ok = false;
    const int span = QByteArray(reinterpret_cast<const char*>(value)).trimmed().toInt(&ok);
    xmlFree(value);
    return ok && span > 1 ? std::min(span, limit) : 1;
}

// A cell merged over rows, from the grid column where it starts: the rows still under it, the
// grid columns it is wide and its text.
struct ОхватСтрок {
    int Строк = 0;
    ЗакрытаяЯчейка Ячейка;
};

// What the reading of one table's rows carries from row to row: the cells merged from the rows
// above, by their grid column (from 0), and whether the places merged cells cover went past
// their limit (the rest of the table is then not read).
struct ЧтениеСтрок {
    std::map<int, ОхватСтрок> covered;
    bool слишкомВелика = false;
    // What stands between the paragraphs of a cell in its text.
    QChar абзацы = u'\r';
};

// The rows of a table by grid column: a merged cell's text stands in its first row and column,
// and each place it covers, to its right and in the rows below, is an empty cell known in the
// table's Закрытые, so that every later cell keeps its column. Each covered place counts against
// ЧтениеТаблицыОфиса::ПределЗакрытыхМест, whatever rows and columns it is made of: a cell merged
// over a thousand columns and as many rows as the document holds is refused at that limit.
void Строки(const xmlNode* node, ТаблицаОфиса& table, ЧтениеСтрок& reading) {
    std::map<int, ОхватСтрок>& covered = reading.covered;
    for (const xmlNode* n = node; n && !reading.слишкомВелика; n = n->next) {
        if (Элемент(n, "tr")) {
            // The cells merged from the rows above that cover this row, by their grid column (from
            // 0); those that go on below it are handed on.
            std::map<int, ОхватСтрок> above = std::move(covered);
            covered.clear();
            const int r = table.ЧислоСтрок() + 1;
            QStringList row;
            // `count` places of a merged cell at the row's end: empty cells it covers (none beyond
            // the widest row there can be).
            const auto coverPlaces = [&](int count, const ЗакрытаяЯчейка& cell) {
                for (int k = 0; k < count && row.size() < ПределСтолбцов; ++k) {
                    if (table.Закрытые.size() >= static_cast<size_t>(ЧтениеТаблицыОфиса::ПределЗакрытыхМест)) {
                        reading.слишкомВелика = true;
                        return;
                    }
                    row << QString();
                    table.Закрытые[{r, static_cast<int>(row.size())}] = cell;
                }
            };
            // The covered cells up to the grid column reached (all of them at the row's end); one
            // that a cell of the row already took the place of is only handed on.
            const auto coveredCells = [&](bool all) {
                while (!above.empty() && (all || above.begin()->first <= row.size())) {
                    const auto [start, span] = *above.begin();
                    above.erase(above.begin());
                    if (start >= row.size()) {
                        while (row.size() < start)
                            row << QString();
                        coverPlaces(span.Ячейка.Столбцов, span.Ячейка);
                    }
                    if (span.Строк > 1)
                        covered[start] = {span.Строк - 1, span.Ячейка};
                }
            };
            for (const xmlNode* c = n->children; c && !reading.слишкомВелика; c = c->next) {
                if (!Элемент(c, "td") && !Элемент(c, "th"))
                    continue;
                coveredCells(false);
                // A row is never wider than its limit, whether merged cells or plain ones filled it.
                if (row.size() >= ПределСтолбцов)
                    break;
                const int start = static_cast<int>(row.size());
                const ЗакрытаяЯчейка cell{ТекстЯчейки(c, reading.абзацы), Охват(c, "colspan", ПределСтолбцов), start + 1};
                row << cell.Текст;
                coverPlaces(cell.Столбцов - 1, cell);
                if (const int rows = Охват(c, "rowspan", 65536); rows > 1)
                    covered[start] = {rows - 1, cell};
            }
            coveredCells(true);
            table.Строки.push_back(row);
        } else if (Элемент(n, "thead") || Элемент(n, "tbody") || Элемент(n, "tfoot")) {
            Строки(n->children, table, reading);
        }
    }
}

// The grid columns of a table (its "col" elements, also inside "colgroup") narrower than a
// hundredth of the table: LibreOffice writes such a column ("0*") where the cell edges of two rows
// miss each other by a few twips. Nothing when the widths are not all given.
std::vector<bool> УзкиеСтолбцы(const xmlNode* table) {
    std::vector<double> widths;
    const auto column = [&widths](const xmlNode* col) {
        xmlChar* value = xmlGetProp(col, BAD_CAST "width");
        QByteArray width = value ? QByteArray(reinterpret_cast<const char*>(value)).trimmed() : QByteArray();
        xmlFree(value);
        while (width.endsWith('*') || width.endsWith('%'))
            width.chop(1);
        bool ok = false;
        const double w = width.toDouble(&ok);
        const int span = Охват(col, "span", ПределСтолбцов);
        for (int k = 0; k < span && widths.size() < static_cast<size_t>(ПределСтолбцов); ++k)
            widths.push_back(ok && w >= 0 ? w : -1);
    };
    for (const xmlNode* n = table->children; n; n = n->next) {
        if (Элемент(n, "col"))
            column(n);
        else if (Элемент(n, "colgroup"))
            for (const xmlNode* col = n->children; col; col = col->next)
                if (Элемент(col, "col"))
                    column(col);
    }
    double total = 0;
    for (const double w : widths) {
        if (w < 0)
            return {};
        total += w;
    }
    std::vector<bool> slivers;
    for (const double w : widths)
        slivers.push_back(total > 0 && w * 100 < total);
    return slivers;
}

// An HTML text parsed without the network and without complaint; nothing when it is none.
std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> РазобратьHtml(const QByteArray& html) {
    const int options = HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_RECOVER;
    return {htmlReadMemory(html.constData(), static_cast<int>(html.size()), "table.html", "UTF-8", options), &xmlFreeDoc};
}

}  // namespace

QStringList ЧтениеТаблицыОфиса::АбзацыHtml(const QByteArray& html) {
    QStringList paragraphs;
    const auto doc = РазобратьHtml(html);
    const xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!root)
        return paragraphs;
    const xmlNode* body = ПервыйЭлемент(root, "body");
    QString loose;
    for (const xmlNode* n = body ? body->children : root; n; n = n->next)
        if (!Элемент(n, "head"))
            АбзацыУзла(n, paragraphs, loose);
    if (!loose.trimmed().isEmpty())
        paragraphs << loose.trimmed();
    paragraphs.removeAll(QString());
    return paragraphs;
}

namespace {

// The rows of one table, its paragraphs in a cell set apart by `between`; nothing when its
// merged cells cover too many places (`tooLarge` then set).
std::optional<ТаблицаОфиса> ПрочитатьТаблицу(const xmlNode* table, QChar between, bool* tooLarge) {
    ТаблицаОфиса result;
    ЧтениеСтрок reading;
    reading.абзацы = between;
    Строки(table->children, result, reading);
    if (reading.слишкомВелика) {
        if (tooLarge)
            *tooLarge = true;
        return std::nullopt;
    }
    result.УбратьСтолбцы(УзкиеСтолбцы(table));
    return result;
}

// What lies outside the tables of an HTML body: the tables that lie in no other (the first
// one kept), and the paragraphs before the first and after it.
struct ВнеТаблиц {
    const xmlNode* первая = nullptr;
    int таблиц = 0;
    QStringList до;
    QStringList после;
    QString loose;

    void абзац(const QString& text) {
        if (const QString simple = text.simplified(); !simple.isEmpty())
            (первая ? после : до) << simple;
    }
    void закончитьТекст() {
        абзац(loose);
        loose.clear();
    }
};

void ОбойтиВнеТаблиц(const xmlNode* n, ВнеТаблиц& s) {
    for (; n; n = n->next) {
        if (Элемент(n, "table")) {
            s.закончитьТекст();
            if (!s.первая)
                s.первая = n;
            ++s.таблиц;
        } else if (Элемент(n, "head") || Элемент(n, "script") || Элемент(n, "style")) {
            continue;
        } else if (Абзац(n) && !ПерваяТаблица(n->children)) {
            s.закончитьТекст();
            QString text;
            ТекстДетей(n->children, text);
            s.абзац(text);
        } else if (n->type == XML_ELEMENT_NODE && (Обертка(n) || ПерваяТаблица(n->children))) {
            s.закончитьТекст();
            ОбойтиВнеТаблиц(n->children, s);
            s.закончитьТекст();
        } else {
            ТекстУзла(n, s.loose);
        }
    }
}

}  // namespace

std::optional<ТаблицаОфиса> ЧтениеТаблицыОфиса::ИзHtml(const QByteArray& html, bool* tooLarge) {
    if (tooLarge)
        *tooLarge = false;
    const auto doc = РазобратьHtml(html);
    if (!doc)
        return std::nullopt;
    const xmlNode* table = ПерваяТаблица(xmlDocGetRootElement(doc.get()));
    if (!table)
        return std::nullopt;
    return ПрочитатьТаблицу(table, u'\r', tooLarge);
}

ТаблицаHtmlБуфера ЧтениеТаблицыОфиса::ИзHtmlБуфера(const QByteArray& html) {
    ТаблицаHtmlБуфера result;
    const auto doc = РазобратьHtml(html);
    const xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!root)
        return result;
    ВнеТаблиц s;
    const xmlNode* body = ПервыйЭлемент(root, "body");
    ОбойтиВнеТаблиц(body ? body->children : root, s);
    s.закончитьТекст();
    if (!s.первая)
        return result;
    result.Таблица = ПрочитатьТаблицу(s.первая, u' ', nullptr);
    result.Таблиц = s.таблиц;
    result.ТекстДо = s.до;
    result.ТекстПосле = s.после;
    return result;
}
