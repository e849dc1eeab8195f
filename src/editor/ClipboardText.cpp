#include <QStringList>

#include <algorithm>
#include <optional>

#include "editor/ClipboardText.h"

#include "app/Globals.h"
#include "coordimport/OfficeTable.h"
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
    const QString text = ТекстБлока(grid, r1, c1, r2, c2);
    ИдетЗагрузка = false;
    return text;
}

void ПоложитьВБуфер(const std::optional<QString>& text) {
    if (!text) {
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

std::optional<QString> ТекстБуфераДляВставки() {
    std::optional<QString> taken = ТекстДляВставки(clipboard().text());
    if (taken)
        return taken;
    // A clipboard of HTML alone (a page of a browser, a table of a word processor) is read.
    const QString html = clipboard().html();
    if (html.trimmed().isEmpty()) {
        statusSink().showStatus(QStringLiteral("Буфер обмена пуст. Вставка не выполнена."));
        return std::nullopt;
    }
    taken = ТекстДляВставки(ТекстHtmlБуфера(html));
    if (!taken)
        statusSink().showStatus(QStringLiteral("В буфере обмена только HTML без текста. Вставка не выполнена."));
    return taken;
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
// holding a line break, a Tab or a double quote in quotes (its quotes doubled).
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

// The lines of a text that hold something, each with its blanks (a Tab, a no-break space among
// them) made one.
QStringList строкиСТекстом(const QStringList& lines) {
    QStringList result;
    for (const QString& line : lines)
        if (const QString simple = line.simplified(); !simple.isEmpty())
            result << simple;
    return result;
}

// Whether the table's cells, read row by row and each by its paragraphs, are the text's lines: a
// word processor's plain text of a table is one cell a line (a cell of two paragraphs two lines).
bool ЯчейкиПострочно(const ТаблицаОфиса& table, const QString& text) {
    QStringList cells;
    for (int r = 1; r <= table.ЧислоСтрок(); ++r)
        for (int c = 1; c <= table.ЧислоСтолбцов(); ++c)
            if (!table.Закрыта(r, c))
                cells << table.Ячейка(r, c).split(u'\r');
    const QStringList lines = строкиСТекстом(ВставкаВТаблицу::СтрокиБуфера(text));
    return !lines.isEmpty() && строкиСТекстом(cells) == lines;
}

std::optional<ТаблицаОфиса> таблицаHtml(const QString& html) {
    if (!html.contains(QStringLiteral("<table"), Qt::CaseInsensitive))
        return std::nullopt;
    std::optional<ТаблицаОфиса> table = ЧтениеТаблицыОфиса::ИзHtml(html.toUtf8());
    if (!table || table->ЧислоСтрок() == 0)
        return std::nullopt;
    return table;
}

}  // namespace

QString ТекстТаблицыБуфера(const QString& text, const QString& html) {
    const std::optional<ТаблицаОфиса> table = таблицаHtml(html);
    return table && ЯчейкиПострочно(*table, text) ? ТекстТаблицы(*table) : text;
}

QString ТекстБуфераДляТаблицы(const QString& text) { return ТекстТаблицыБуфера(text, clipboard().html()); }

QString ТекстHtmlБуфера(const QString& html) {
    if (const std::optional<ТаблицаОфиса> table = таблицаHtml(html))
        return ТекстТаблицы(*table);
    return ЧтениеТаблицыОфиса::АбзацыHtml(html.toUtf8()).join(QStringLiteral("\r\n"));
}
