#include <QStringList>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "editor/ClipboardText.h"

#include "app/LoadingScope.h"
#include "officetable/OfficeTable.h"
#include "platform/Clipboard.h"
#include "editor/TablePaste.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

QString ТекстБлока(const TextGrid& grid, int r1, int c1, int r2, int c2) {
    if (r2 < r1)
        std::swap(r1, r2);
    if (c2 < c1)
        std::swap(c1, c2);
    QString text;
    for (int r = r1; r <= r2; ++r) {
        if (r > r1)
            text += QStringLiteral("\r\n");
        for (int c = c1; c <= c2; ++c) {
            if (c > c1)
                text += QLatin1Char('\t');
            text += grid.text(r, c);
        }
    }
    return text;
}

QString CopyClipboard(const TextGrid& grid, const std::optional<QString>& editorSelection,
                      const std::optional<QPoint>& начало) {
    int r1 = grid.row, c1 = grid.col, r2 = grid.rowSel, c2 = grid.colSel;
    if (r1 != r2 || c1 != c2) {
        if (prompter().message(QStringLiteral("Скопировать все выделенные ячейки - нажмите \"Да\", скопировать "
                                              "только содержимое одной ячейки - нажмите \"Нет\"?"),
                               MessageButtons::YesNo, MessageIcon::Question) == Answer::No) {
            if (начало) {
                r1 = начало->y();
                c1 = начало->x();
            }
            r2 = r1;
            c2 = c1;
        }
    }
    if (r1 == r2 && c1 == c2)
        return editorSelection ? *editorSelection : grid.text(r1, c1);
    // The block is read with the grid's events silent; the loading flag is given back as it was
    // found, so that a copy inside a loading does not end its silence.
    const ИдетЗагрузкаНаВремя loading;
    return ТекстБлока(grid, r1, c1, r2, c2);
}

void ПоложитьВБуфер(const std::optional<QString>& text) {
    // A copy that takes nothing (no text selected) leaves the clipboard as it was and says so.
    if (!text || text->isEmpty()) {
        statusSink().showStatus(QStringLiteral("Копирование в буфер обмена не выполнено."));
        return;
    }
    clipboard().clear();
    clipboard().setText(*text);
    statusSink().showStatus(QStringLiteral("Копирование в буфер обмена выполнено."));
}

void ВставитьУКурсора(ТекстСКурсором& control, const QString& value) {
    const int start = std::clamp(control.начало, 0, static_cast<int>(control.текст.size()));
    const int length = std::clamp(control.длина, 0, static_cast<int>(control.текст.size()) - start);
    control.текст = control.текст.left(start) + value + control.текст.mid(start + length);
    control.начало = start + static_cast<int>(value.size());
    control.длина = 0;
    statusSink().showStatus(QStringLiteral("Вставка успешно выполнена."));
}

std::optional<QString> ТекстДляВставки(const std::optional<QString>& clipboardText) {
    if (!clipboardText || clipboardText->isEmpty())
        return std::nullopt;
    QString value = *clipboardText;
    value.remove(QChar(30));
    return value;
}

std::optional<ТаблицаБуфера> ПрочитатьБуфер(const СодержимоеБуфера& буфер, bool вТаблицу, QString& отказ,
                                            const std::atomic<bool>* стоп) {
    if (буфер.текст)
        return вТаблицу ? ТаблицаБуфераДляВставки(*буфер.текст, буфер.html, стоп) : ТаблицаБуфера{*буфер.текст, {}, {}, {}};
    // A clipboard of HTML alone (a page of a browser, a table of a word processor) is read: its
    // first table, else its paragraphs.
    if (буфер.html.trimmed().isEmpty()) {
        отказ = QStringLiteral("Буфер обмена пуст. Вставка не выполнена.");
        return std::nullopt;
    }
    ТаблицаБуфера table = ТаблицаБуфераДляВставки(QString(), буфер.html, стоп);
    if (table.текст.isEmpty())
        table.текст = ЧтениеТаблицыОфиса::АбзацыHtml(буфер.html).join(QStringLiteral("\r\n"));
    const std::optional<QString> text = ТекстДляВставки(table.текст);
    if (!text) {
        отказ = QStringLiteral("В буфере обмена только HTML без текста. Вставка не выполнена.");
        return std::nullopt;
    }
    table.текст = *text;
    if (!вТаблицу) {
        table.примечание.clear();
        table.объединения.clear();
    }
    return table;
}

namespace {

// The text of the cells read as a spreadsheet writes them: the cells of a row joined by Tabs,
// the rows by CR LF; the text itself where no cell came in quotes.
QString безКавычек(const QString& text) {
    const ВставкаВТаблицу::ЯчейкиТекста ячейки = ВставкаВТаблицу::ЯчейкиБуфера(text);
    if (!ячейки.вКавычках)
        return text;
    QStringList rows;
    for (const QStringList& row : ячейки.строки)
        rows << row.join(u'\t');
    return rows.join(QStringLiteral("\r\n"));
}

}  // namespace

QString ВОднуСтроку(const QString& text) { return ВставкаВТаблицу::СтрокиБуфера(безКавычек(text)).join(u' '); }

QString ВМногострочноеПоле(const QString& text) { return безКавычек(text); }

namespace {

// A table's rows as a spreadsheet copies them: rows set apart by CR LF, cells by a Tab, a cell
// holding a line break, a Tab or a double quote at its start in quotes (its quotes doubled).
QString ТекстТаблицы(const ТаблицаОфиса& table) {
    const int columns = table.ЧислоСтолбцов();
    QStringList rows;
    for (int r = 1; r <= table.ЧислоСтрок(); ++r) {
        QStringList cells;
        for (int c = 1; c <= columns; ++c) {
            QString cell = table.Ячейка(r, c);
            if (cell.contains(u'\r') || cell.contains(u'\n') || cell.contains(u'\t') || cell.startsWith(u'"'))
                cell = u'"' + cell.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
            cells << cell;
        }
        rows << cells.join(u'\t');
    }
    return rows.join(QStringLiteral("\r\n"));
}

// Rows of cells as they compare: each cell's blanks made one (a no-break space among them), the
// empty cells at a row's end and the empty rows at the end left out.
QList<QStringList> какСравнить(QList<QStringList> rows) {
    for (QStringList& row : rows) {
        for (QString& cell : row)
            cell = cell.simplified();
        while (!row.isEmpty() && row.last().isEmpty())
            row.removeLast();
    }
    while (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();
    return rows;
}

// Whether the text is the table tab for tab and line for line (a spreadsheet's copy: its text
// holds the cells as the sheet shows them).
bool ТекстЭтаТаблица(const QString& text, const ТаблицаОфиса& table) {
    // The table's width counted once: it is a walk over every row.
    const int columns = table.ЧислоСтолбцов();
    QList<QStringList> cells;
    for (int r = 1; r <= table.ЧислоСтрок(); ++r) {
        QStringList row;
        for (int c = 1; c <= columns; ++c)
            row << table.Ячейка(r, c);
        cells << row;
    }
    const QList<QStringList> expected = какСравнить(cells);
    if (expected.isEmpty())
        return false;
    // A table with a cell filled beyond its first column is no text without a Tab (a word
    // processor's text of it, one cell a line): told without reading that text into cells.
    const bool wide = std::any_of(expected.begin(), expected.end(), [](const QStringList& row) { return row.size() > 1; });
    if (wide && !text.contains(u'\t'))
        return false;
    return какСравнить(ВставкаВТаблицу::ЯчейкиБуфера(text).строки) == expected;
}

// Whether the HTML has a table's tag, in small or capital letters.
bool естьТаблица(const QByteArray& html) {
    for (qsizetype i = html.indexOf('<'); i >= 0 && i + 6 <= html.size(); i = html.indexOf('<', i + 1))
        if (qstrnicmp(html.constData() + i + 1, "table", 5) == 0)
            return true;
    return false;
}

// The spans of a cell among its tag's attributes [begin, end): "colspan" and "rowspan" (colspan="3",
// rowspan=2), each 1 where it is missing or no number, at most its limit. Only the attributes' "="
// are looked at, each with the name before it.
std::pair<int, int> охватыЯчейки(const char* begin, const char* end, int columnLimit, int rowLimit) {
    std::pair<int, int> spans{1, 1};
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    for (const char* eq = static_cast<const char*>(std::memchr(begin, '=', static_cast<size_t>(end - begin))); eq;
         eq = static_cast<const char*>(std::memchr(eq + 1, '=', static_cast<size_t>(end - eq - 1)))) {
        const char* nameEnd = eq;
        while (nameEnd > begin && blank(nameEnd[-1]))
            --nameEnd;
        const char* name = nameEnd;
        while (name > begin && letter(name[-1]))
            --name;
        if (nameEnd - name != 7)
            continue;
        const bool columns = qstrnicmp(name, "colspan", 7) == 0;
        if (!columns && qstrnicmp(name, "rowspan", 7) != 0)
            continue;
        const int limit = columns ? columnLimit : rowLimit;
        const char* v = eq + 1;
        while (v < end && (blank(*v) || *v == '"' || *v == '\''))
            ++v;
        long value = 0;
        for (; v < end && *v >= '0' && *v <= '9' && value <= limit; ++v)
            value = value * 10 + (*v - '0');
        (columns ? spans.first : spans.second) = value > 1 ? static_cast<int>(std::min<long>(value, limit)) : 1;
    }
    return spans;
}

}  // namespace

std::optional<ВставкаВТаблицу::РазмерБлока> РазмерТаблицыHtml(const QByteArray& html) {
    // The limits of the table's reading: a row no wider than a thousand places, a cell merged over
    // no more rows than a document holds.
    constexpr int кСтолбцов = 1000, кСтрок = 65536;
    const char* const data = html.constData();
    const qsizetype size = html.size();
    int depth = 0, rows = 0, width = 0, column = 0;
    bool found = false, inRow = false;
    // By grid column: the rows below the current one that a cell merged from above still covers.
    std::vector<int> covered;
    const auto endRow = [&] {
        if (!inRow)
            return;
        int w = column;
        for (size_t k = static_cast<size_t>(column); k < covered.size(); ++k)
            if (covered[k] > 0)
                w = static_cast<int>(k) + 1;
        width = std::max(width, std::min(w, кСтолбцов));
        for (int& left : covered)
            left = std::max(left - 1, 0);
        inRow = false;
    };
    for (qsizetype i = html.indexOf('<'); i >= 0; i = html.indexOf('<', i + 1)) {
        qsizetype j = i + 1;
        const bool closing = j < size && data[j] == '/';
        if (closing)
            ++j;
        qsizetype k = j;
        while (k < size && ((data[k] >= 'a' && data[k] <= 'z') || (data[k] >= 'A' && data[k] <= 'Z') ||
                            (data[k] >= '0' && data[k] <= '9')))
            ++k;
        const auto is = [&](const char* name) {
            return k - j == static_cast<qsizetype>(qstrlen(name)) && qstrnicmp(data + j, name, k - j) == 0;
        };
        if (is("table")) {
            if (!closing) {
                if (found && depth == 0)
                    break;
                found = true;
                ++depth;
            } else if (depth > 0 && --depth == 0) {
                break;
            }
            continue;
        }
        if (depth != 1 || closing)
            continue;
        if (is("tr")) {
            endRow();
            inRow = true;
            ++rows;
            column = 0;
        } else if (inRow && (is("td") || is("th"))) {
            while (static_cast<size_t>(column) < covered.size() && covered[static_cast<size_t>(column)] > 0)
                ++column;
            qsizetype end = html.indexOf('>', k);
            if (end < 0)
                end = size;
            const auto [columns, spanned] = охватыЯчейки(data + k, data + end, кСтолбцов, кСтрок);
            if (column >= кСтолбцов)
                continue;
            if (covered.size() < static_cast<size_t>(column + columns))
                covered.resize(static_cast<size_t>(column + columns), 0);
            if (spanned > 1)
                for (int c = column; c < column + columns; ++c)
                    covered[static_cast<size_t>(c)] = spanned;
            column += columns;
        }
    }
    endRow();
    if (!found || rows == 0)
        return std::nullopt;
    return ВставкаВТаблицу::РазмерБлока{rows, width};
}

namespace {

// The table's cells merged over rows, each by the place of its first row and column in the table's
// text and the rows and cells it covers there.
std::vector<ВставкаВТаблицу::ОбъединениеСтрок> ОбъединенияСтрок(const ТаблицаОфиса& table) {
    std::map<std::pair<int, int>, ВставкаВТаблицу::ОбъединениеСтрок> merged;
    for (const auto& [place, cover] : table.Закрытые) {
        const auto [r, c] = place;
        if (cover.Строка < 1 || cover.Строка >= r || cover.Начало < 1)
            continue;
        ВставкаВТаблицу::ОбъединениеСтрок& m = merged[{cover.Строка, cover.Начало}];
        m.строка = cover.Строка - 1;
        m.ячейка = cover.Начало - 1;
        m.строк = std::max(m.строк, r - cover.Строка + 1);
        m.ячеек = std::max(m.ячеек, cover.Столбцов);
    }
    std::vector<ВставкаВТаблицу::ОбъединениеСтрок> result;
    for (const auto& [start, m] : merged)
        result.push_back(m);
    return result;
}

// A text left out, for the status: its paragraphs one after another, cut after 60 characters.
QString вКавычках(const QStringList& paragraphs) {
    QString text = paragraphs.join(u' ');
    if (text.size() > 60)
        text = text.left(59).trimmed() + u'…';
    return u'«' + text + u'»';
}

}  // namespace

ТаблицаБуфера ТаблицаБуфераДляВставки(const QString& text, const QByteArray& html, const std::atomic<bool>* стоп) {
    ТаблицаБуфера result{text, {}, {}, {}};
    if (!естьТаблица(html))
        return result;
    const ТаблицаHtmlБуфера found = ЧтениеТаблицыОфиса::ИзHtmlБуфера(html, стоп);
    if (!found.Таблица || found.Таблица->ЧислоСтрок() == 0)
        return result;
    // The text and the table have the same rows and cells either way.
    result.объединения = ОбъединенияСтрок(*found.Таблица);
    if (ТекстЭтаТаблица(text, *found.Таблица))
        return result;
    result.текст = ТекстТаблицы(*found.Таблица);
    const bool before = !found.ТекстДо.isEmpty(), after = !found.ТекстПосле.isEmpty();
    if (before && after)
        result.примечание = QStringLiteral(" Текст перед таблицей и после нее не вставлен: %1; %2.")
                                .arg(вКавычках(found.ТекстДо), вКавычках(found.ТекстПосле));
    else if (before)
        result.примечание = QStringLiteral(" Текст перед таблицей не вставлен: %1.").arg(вКавычках(found.ТекстДо));
    else if (after)
        result.примечание = QStringLiteral(" Текст после таблицы не вставлен: %1.").arg(вКавычках(found.ТекстПосле));
    if (found.Таблиц > 1)
        result.примечание += QStringLiteral(" Таблиц в буфере обмена: %1, вставлена первая, остальные не вставлены.")
                                 .arg(found.Таблиц);
    return result;
}

QString ТекстHtmlБуфера(const QByteArray& html) {
    const ТаблицаБуфера table = ТаблицаБуфераДляВставки(QString(), html);
    if (!table.текст.isEmpty())
        return table.текст;
    return ЧтениеТаблицыОфиса::АбзацыHtml(html).join(QStringLiteral("\r\n"));
}
