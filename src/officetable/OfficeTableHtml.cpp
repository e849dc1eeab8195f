#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "officetable/OfficeTable.h"

#include "officetable/HtmlTree.h"

// The first table of the HTML LibreOffice makes of a text document, by grid column.

namespace {

using Тег = ДеревоHtml::Тег;
constexpr int Нет = ДеревоHtml::Нет;

// The first element of the tag among the node, its siblings after it and their descendants, in
// the order of the text.
int ПервыйЭлемент(const ДеревоHtml& tree, int node, Тег tag) {
    for (int n = node; n != Нет; n = tree.узел(n).следующий) {
        if (tree.элемент(n, tag))
            return n;
        if (const int inner = ПервыйЭлемент(tree, tree.узел(n).первый, tag); inner != Нет)
            return inner;
    }
    return Нет;
}

int ПерваяТаблица(const ДеревоHtml& tree, int node) { return ПервыйЭлемент(tree, node, Тег::Table); }

void ТекстДетей(const ДеревоHtml& tree, int first, QString& out);

// The text of a node as HTML shows it: runs of blanks and line ends become one blank; a
// no-break space stays.
void ТекстУзла(const ДеревоHtml& tree, int n, QString& out) {
    const Тег tag = tree.узел(n).тег;
    if (tag == Тег::Текст) {
        const QString text = tree.текст(n);
        for (const QChar c : text) {
            if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') {
                if (!out.isEmpty() && !out.endsWith(u' '))
                    out += u' ';
            } else {
                out += c;
            }
        }
    } else if (tag == Тег::Br) {
        out += u' ';
    } else if (tag != Тег::Script && tag != Тег::Style) {
        ТекстДетей(tree, tree.узел(n).первый, out);
    }
}

void ТекстДетей(const ДеревоHtml& tree, int first, QString& out) {
    for (int n = first; n != Нет; n = tree.узел(n).следующий)
        ТекстУзла(tree, n, out);
}

bool Абзац(const ДеревоHtml& tree, int n) {
    const Тег tag = tree.узел(n).тег;
    return tag == Тег::P || tag == Тег::Заголовок || tag == Тег::Li || tag == Тег::Pre;
}

bool Обертка(const ДеревоHtml& tree, int n) {
    switch (tree.узел(n).тег) {
    case Тег::Div:
    case Тег::Table:
    case Тег::Thead:
    case Тег::Tbody:
    case Тег::Tfoot:
    case Тег::Tr:
    case Тег::Td:
    case Тег::Th:
    case Тег::Ul:
    case Тег::Ol:
    case Тег::Center: return true;
    default: return false;
    }
}

// The paragraphs of a node; text outside paragraphs gathers in `loose` and counts as one.
void АбзацыУзла(const ДеревоHtml& tree, int n, QStringList& paragraphs, QString& loose) {
    if (Абзац(tree, n)) {
        if (!loose.trimmed().isEmpty())
            paragraphs << loose.trimmed();
        loose.clear();
        QString text;
        ТекстДетей(tree, tree.узел(n).первый, text);
        paragraphs << text.trimmed();
    } else if (Обертка(tree, n)) {
        for (int child = tree.узел(n).первый; child != Нет; child = tree.узел(child).следующий)
            АбзацыУзла(tree, child, paragraphs, loose);
    } else {
        ТекстУзла(tree, n, loose);
    }
}

// A cell's text: its paragraphs joined by `between` (CR, or one blank).
QString ТекстЯчейки(const ДеревоHtml& tree, int cell, QChar between) {
    QStringList paragraphs;
    QString loose;
    for (int n = tree.узел(cell).первый; n != Нет; n = tree.узел(n).следующий)
        АбзацыУзла(tree, n, paragraphs, loose);
    if (!loose.trimmed().isEmpty())
        paragraphs << loose.trimmed();
    if (between == u' ')
        paragraphs.removeAll(QString());
    return paragraphs.join(between);
}

// A table row is never wider than this many grid columns.
constexpr int ПределСтолбцов = 1000;

// A span of a cell ("rowspan", "colspan") or a column ("span"): 1 when it is missing or no number,
// at most the limit (a document's tables have no more rows; a row is never that wide).
int Охват(int span, int limit) { return span > 1 ? std::min(span, limit) : 1; }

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
void Строки(const ДеревоHtml& tree, int node, ТаблицаОфиса& table, ЧтениеСтрок& reading) {
    std::map<int, ОхватСтрок>& covered = reading.covered;
    for (int n = node; n != Нет && !reading.слишкомВелика; n = tree.узел(n).следующий) {
        if (tree.элемент(n, Тег::Tr)) {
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
            for (int c = tree.узел(n).первый; c != Нет && !reading.слишкомВелика; c = tree.узел(c).следующий) {
                if (!tree.элемент(c, Тег::Td) && !tree.элемент(c, Тег::Th))
                    continue;
                coveredCells(false);
                // A row is never wider than its limit, whether merged cells or plain ones filled it.
                if (row.size() >= ПределСтолбцов)
                    break;
                const int start = static_cast<int>(row.size());
                const ЗакрытаяЯчейка cell{ТекстЯчейки(tree, c, reading.абзацы),
                                          Охват(tree.узел(c).столбцов, ПределСтолбцов), start + 1, r};
                row << cell.Текст;
                coverPlaces(cell.Столбцов - 1, cell);
                if (const int rows = Охват(tree.узел(c).строк, 65536); rows > 1)
                    covered[start] = {rows - 1, cell};
            }
            coveredCells(true);
            table.Строки.push_back(row);
        } else if (tree.элемент(n, Тег::Thead) || tree.элемент(n, Тег::Tbody) || tree.элемент(n, Тег::Tfoot)) {
            Строки(tree, tree.узел(n).первый, table, reading);
        }
    }
}

// The grid columns of a table (its "col" elements, also inside "colgroup") narrower than a
// hundredth of the table: LibreOffice writes such a column ("0*") where the cell edges of two rows
// miss each other by a few twips. Nothing when the widths are not all given.
std::vector<bool> УзкиеСтолбцы(const ДеревоHtml& tree, int table) {
    std::vector<double> widths;
    const auto column = [&widths, &tree](int col) {
        const int span = Охват(tree.узел(col).столбцов, ПределСтолбцов);
        for (int k = 0; k < span && widths.size() < static_cast<size_t>(ПределСтолбцов); ++k)
            widths.push_back(tree.узел(col).ширина);
    };
    for (int n = tree.узел(table).первый; n != Нет; n = tree.узел(n).следующий) {
        if (tree.элемент(n, Тег::Col))
            column(n);
        else if (tree.элемент(n, Тег::Colgroup))
            for (int col = tree.узел(n).первый; col != Нет; col = tree.узел(col).следующий)
                if (tree.элемент(col, Тег::Col))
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

}  // namespace

QStringList ЧтениеТаблицыОфиса::АбзацыHtml(const QByteArray& html) {
    QStringList paragraphs;
    const ДеревоHtml tree = ДеревоHtml::Разобрать(html);
    const int root = tree.корень();
    if (root == Нет)
        return paragraphs;
    const int body = ПервыйЭлемент(tree, root, Тег::Body);
    QString loose;
    for (int n = body != Нет ? tree.узел(body).первый : root; n != Нет; n = tree.узел(n).следующий)
        if (!tree.элемент(n, Тег::Head))
            АбзацыУзла(tree, n, paragraphs, loose);
    if (!loose.trimmed().isEmpty())
        paragraphs << loose.trimmed();
    paragraphs.removeAll(QString());
    return paragraphs;
}

namespace {

// The rows of one table, its paragraphs in a cell set apart by `between`; nothing when its
// merged cells cover too many places (`tooLarge` then set).
std::optional<ТаблицаОфиса> ПрочитатьТаблицу(const ДеревоHtml& tree, int table, QChar between, bool* tooLarge) {
    ТаблицаОфиса result;
    ЧтениеСтрок reading;
    reading.абзацы = between;
    Строки(tree, tree.узел(table).первый, result, reading);
    if (reading.слишкомВелика) {
        if (tooLarge)
            *tooLarge = true;
        return std::nullopt;
    }
    result.УбратьСтолбцы(УзкиеСтолбцы(tree, table));
    return result;
}

// What lies outside the tables of an HTML body: the tables that lie in no other (the first
// one kept), and the paragraphs before the first and after it.
struct ВнеТаблиц {
    int первая = Нет;
    int таблиц = 0;
    QStringList до;
    QStringList после;
    QString loose;

    void абзац(const QString& text) {
        if (const QString simple = text.simplified(); !simple.isEmpty())
            (первая != Нет ? после : до) << simple;
    }
    void закончитьТекст() {
        абзац(loose);
        loose.clear();
    }
};

void ОбойтиВнеТаблиц(const ДеревоHtml& tree, int n, ВнеТаблиц& s) {
    for (; n != Нет; n = tree.узел(n).следующий) {
        const Тег tag = tree.узел(n).тег;
        const int children = tree.узел(n).первый;
        if (tag == Тег::Table) {
            s.закончитьТекст();
            if (s.первая == Нет)
                s.первая = n;
            ++s.таблиц;
        } else if (tag == Тег::Head || tag == Тег::Script || tag == Тег::Style) {
            continue;
        } else if (Абзац(tree, n) && ПерваяТаблица(tree, children) == Нет) {
            s.закончитьТекст();
            QString text;
            ТекстДетей(tree, children, text);
            s.абзац(text);
        } else if (tag != Тег::Текст && (Обертка(tree, n) || ПерваяТаблица(tree, children) != Нет)) {
            s.закончитьТекст();
            ОбойтиВнеТаблиц(tree, children, s);
            s.закончитьТекст();
        } else {
            ТекстУзла(tree, n, s.loose);
        }
    }
}

}  // namespace

std::optional<ТаблицаОфиса> ЧтениеТаблицыОфиса::ИзHtml(const QByteArray& html, bool* tooLarge) {
    if (tooLarge)
        *tooLarge = false;
    const ДеревоHtml tree = ДеревоHtml::Разобрать(html);
    const int table = ПерваяТаблица(tree, tree.корень());
    if (table == Нет)
        return std::nullopt;
    return ПрочитатьТаблицу(tree, table, u'\r', tooLarge);
}

ТаблицаHtmlБуфера ЧтениеТаблицыОфиса::ИзHtmlБуфера(const QByteArray& html, const std::atomic<bool>* стоп) {
    ТаблицаHtmlБуфера result;
    const ДеревоHtml tree = ДеревоHtml::Разобрать(html, стоп);
    const int root = tree.корень();
    if (root == Нет || (стоп && стоп->load()))
        return result;
    ВнеТаблиц s;
    const int body = ПервыйЭлемент(tree, root, Тег::Body);
    ОбойтиВнеТаблиц(tree, body != Нет ? tree.узел(body).первый : root, s);
    s.закончитьТекст();
    if (s.первая == Нет)
        return result;
    result.Таблица = ПрочитатьТаблицу(tree, s.первая, u' ', nullptr);
    result.Таблиц = s.таблиц;
    result.ТекстДо = s.до;
    result.ТекстПосле = s.после;
    return result;
}
