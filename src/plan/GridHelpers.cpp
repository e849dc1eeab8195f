#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "plan/GridHelpers.h"

#include "app/NumberReading.h"
#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "plan/PlanDescriptions.h"
#include "plan/TextGrid.h"

namespace {

bool emptyOrDash(QStringView text) { return text.isEmpty() || text == u"-"; }

// The text at linear index row x cols + col; nothing outside the grid.
std::optional<TextGrid::TextView> linearText(const TextGrid& grid, int row, int col) {
    const long long index = static_cast<long long>(row) * grid.cols() + col;
    if (row < 0 || col < 0 || index >= static_cast<long long>(grid.rows()) * grid.cols())
        return std::nullopt;
    return grid.textView(static_cast<int>(index / grid.cols()), static_cast<int>(index % grid.cols()));
}

// The text of a cell; nothing outside the grid.
std::optional<TextGrid::TextView> cellText(const TextGrid& grid, int row, int col) {
    if (!grid.contains(row, col))
        return std::nullopt;
    return grid.textView(row, col);
}

template <typename Empty>
bool rowEmpty(const TextGrid& grid, int row, int first, int last, bool linear, Empty empty) {
    for (int col = first; col <= last; ++col) {
        const std::optional<TextGrid::TextView> text = linear ? linearText(grid, row, col) : cellText(grid, row, col);
        if (!text || !empty(*text))
            return false;
    }
    return true;
}

bool rowInside(const TextGrid& grid, int row) { return row >= 0 && row < grid.rows(); }

}  // namespace

bool ТаблицаПустая(const TextGrid* grid, int column) {
    if (!grid)
        return true;
    for (int row = 1; row < grid->rows(); ++row) {
        const bool empty = column == 0
                               ? rowEmpty(*grid, row, 1, grid->cols() - 1, false,
                                          [](QStringView text) { return text.isEmpty(); })
                               : rowEmpty(*grid, row, column, column + 1, true, emptyOrDash);
        if (!empty)
            return false;
    }
    return true;
}

bool СтолбецПуст(const TextGrid* grid, int column) {
    if (!grid)
        return true;
    if (column < 0 || column >= grid->cols())
        return false;
    for (int row = 1; row < grid->rows(); ++row)
        if (!grid->isEmpty(row, column))
            return false;
    return true;
}

bool ТаблицаПустаяДоСтолбца(const TextGrid* grid, int lastColumn) {
    if (!grid)
        return true;
    const int last = std::min(lastColumn, grid->cols() - 1);
    for (int row = 1; row < grid->rows(); ++row)
        if (!rowEmpty(*grid, row, 1, last, true, emptyOrDash))
            return false;
    return true;
}

bool СтрокаПустая(const TextGrid* grid, int row) {
    if (!grid || !rowInside(*grid, row))
        return false;
    return rowEmpty(*grid, row, 1, grid->cols() - 1, true, emptyOrDash);
}

bool СтрокаПустаяСКолонки(const TextGrid* grid, int row, bool fourColumns) {
    if (!grid)
        return true;
    if (!rowInside(*grid, row))
        return false;
    return rowEmpty(*grid, row, 2, fourColumns ? 4 : grid->cols() - 1, false, emptyOrDash);
}

bool СтрокаПустаяВСтолбцах(const TextGrid* grid, int row, bool strict, bool fourColumns, int lastColumn) {
    if (!grid)
        return true;
    if (!rowInside(*grid, row))
        return false;
    const int last = fourColumns ? 4 : std::min(lastColumn, grid->cols() - 1);
    if (strict)
        return rowEmpty(*grid, row, 1, last, false, [](QStringView text) { return text.isEmpty(); });
    return rowEmpty(*grid, row, 1, last, false, emptyOrDash);
}

bool СтрокаПустаяКоординат(const TextGrid* grid, int row, int flag) {
    if (!grid || !rowInside(*grid, row))
        return false;
    return rowEmpty(*grid, row, 1, flag > 0 ? 4 : grid->cols() - 1, true,
                    [](QStringView text) { return text.isEmpty(); });
}

void ВыделитьДиапазон(TextGrid& grid, int row, int col, int rowEnd, int colEnd) {
    if (row >= 0 && row < grid.rows())
        grid.row = row;
    if (col >= 0 && col < grid.cols())
        grid.col = col;
    if (rowEnd >= 0 && rowEnd < grid.rows())
        grid.rowSel = rowEnd;
    if (colEnd >= 0 && colEnd < grid.cols())
        grid.colSel = colEnd;
}

void ПронумероватьСтроки(TextGrid& grid, int n, int firstRow, PlanDescriptions& descriptions) {
    const int d = n >= 0 ? ИндексОписания(n) : -1;
    const bool subObjects = d >= 0 && descriptions.ЗаклСПодобъектами(d) == QStringLiteral("1");
    PlanDescriptions::Columns columns;
    if (subObjects)
        columns = descriptions.columnsOf(d);
    for (int r = firstRow; r <= grid.rows(); ++r) {
        const int k = r - 1;
        // The number's digits written straight into the grid: a large table has a million rows.
        std::array<char16_t, 12> digits;
        grid.setText(k, 0, ЦифрыЦелого(k, digits));
        if (!subObjects)
            continue;
        for (int i = 0; i < columns.count; ++i) {
            const int col = i + 1;
            if (col >= grid.cols())
                break;
            if (ЧислоОписания(descriptions.ГрафРедактор(columns.first + i)) == 20) {
                ВыделитьДиапазон(grid, k, col, k, col);
                grid.setBackColor(k, col, ЦветЯчейкиПоддокумента);
            }
        }
    }
}

namespace {

// A number already written with two decimals as the format writes it: an optional minus,
// digits without a leading zero (but "0"), ".", two digits.
bool ВФорматеДвухЗнаков(QStringView text) {
    qsizetype i = text.startsWith(u'-') ? 1 : 0;
    const qsizetype point = text.size() - 3;
    if (point <= i || text[point] != u'.' || (text[i] == u'0' && point - i > 1))
        return false;
    for (qsizetype k = i; k < text.size(); ++k)
        if (k != point && (text[k] < u'0' || text[k] > u'9'))
            return false;
    return true;
}

// Whether a text holds a dash, looked for in place (a cell's text is short; a table has a
// million of them).
bool СДефисом(QStringView text) { return std::find(text.begin(), text.end(), u'-') != text.end(); }

// What a column's format makes of its numbers: nothing (no format), two decimals, the number
// kept as it is ("-1"), a whole number ("-2").
enum class Формат { Нет, ДваЗнака, Оставить, Целое };

Формат форматЧисел(const QString& format) {
    if (format.isEmpty())
        return Формат::Нет;
    return format == u"-1" ? Формат::Оставить : format == u"-2" ? Формат::Целое : Формат::ДваЗнака;
}

// The format of column `col` (from 1) of table n; Нет outside its columns.
Формат форматГрафы(PlanDescriptions& descriptions, int n, int col) {
    if (n < 0 || col < 1)
        return Формат::Нет;
    const PlanDescriptions::Columns columns = descriptions.columnsOf(ИндексОписания(n));
    return col - 1 < columns.count ? форматЧисел(descriptions.ГрафФормат(columns.first + col - 1)) : Формат::Нет;
}

}  // namespace

bool ЧислаГрафыСТочкой(PlanDescriptions& descriptions, int n, int col) {
    return форматГрафы(descriptions, n, col) != Формат::Нет;
}

bool ЧислаГрафыДвумяЗнаками(PlanDescriptions& descriptions, int n, int col) {
    return форматГрафы(descriptions, n, col) == Формат::ДваЗнака;
}

namespace {

// A text a two-decimal column takes: empty, dashes and blanks, or a number ЧислоГрафы reads; the
// text the format writes with nine digits or fewer before the point is one at once.
bool ТекстДвухЗнаковДопустим(QStringView text) {
    if (ВФорматеДвухЗнаков(text) && text.size() - (text.startsWith(u'-') ? 1 : 0) <= 12)
        return true;
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty() || std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c == u'-' || c.isSpace(); }))
        return true;
    return ЧислоГрафы(text).has_value();
}

}  // namespace

bool ТекстГрафыДопустим(PlanDescriptions& descriptions, int n, int col, QStringView text) {
    return форматГрафы(descriptions, n, col) != Формат::ДваЗнака || ТекстДвухЗнаковДопустим(text);
}

bool ТекстФорматаДопустим(const QString& format, QStringView text) {
    return форматЧисел(format) != Формат::ДваЗнака || ТекстДвухЗнаковДопустим(text);
}

QString ОтказГрафы(const QString& text, const QString& caption) {
    QString why = ОтказЧислаГрафы(text);
    if (why.isEmpty())
        why = QStringLiteral("не является числом");
    return QStringLiteral("Значение «%1» %2 и в графу «%3» не записано.").arg(text.trimmed(), why, caption.simplified());
}

QList<ЯчейкаНеЧисло> НедопустимыеЯчейки(PlanDocument& plan, PlanDescriptions& descriptions, int n) {
    QList<ЯчейкаНеЧисло> cells;
    const TextGrid* grid = n < 0 ? nullptr : plan.grid(n);
    if (!grid)
        return cells;
    std::vector<int> columns;
    for (int col = 1; col < grid->cols(); ++col)
        if (форматГрафы(descriptions, n, col) == Формат::ДваЗнака)
            columns.push_back(col);
    for (int row = 1; row < grid->rows() && !columns.empty(); ++row)
        for (const int col : columns)
            if (const TextGrid::TextView text = grid->textView(row, col); !ТекстДвухЗнаковДопустим(text))
                cells.append({row, col, text.toString()});
    return cells;
}

void НормализоватьЧислаТаблицы(PlanDocument& plan, PlanDescriptions& descriptions, int n) {
    if (n < 0)
        return;
    TextGrid* grid = plan.grid(n);
    if (!grid)
        return;
    const bool redraw = grid->redraw();
    grid->setRedraw(false);
    const PlanDescriptions::Columns columns = descriptions.columnsOf(ИндексОписания(n));
    // The columns' formats looked up once; the cells then visited row by row, where a row's
    // cells lie together (a large table is hundreds of thousands of rows).
    const int cols = grid->cols();
    std::vector<Формат> formats(size_t(std::max(cols, 0)), Формат::Нет);
    for (int col = 1; col < cols && col - 1 < columns.count; ++col)
        formats[size_t(col)] = форматЧисел(descriptions.ГрафФормат(columns.first + col - 1));
    // A cell with a text other than a lone dash, not already in its two-decimal form.
    const auto number = [&](int row, int col, TextGrid::TextView cellText, Формат f) {
        if (cellText == u"-")
            return;
        const bool keep = f == Формат::Оставить, whole = f == Формат::Целое;
        // The decimal comma made a point in a copy aside (a number's text is short); the cell
        // then written once, with the text it ends with.
        QVarLengthArray<char16_t, 64> copy;
        copy.append(cellText.utf16(), cellText.size());
        const auto comma = std::find(copy.begin(), copy.end(), u',');
        const bool hadComma = comma != copy.end();
        std::replace(comma, copy.end(), u',', u'.');
        const QStringView text(copy.data(), copy.size());
        const auto writePoints = [&] {
            if (hadComma)
                grid->setText(row, col, text);
        };
        if (keep || (!whole && ВФорматеДвухЗнаков(text)))
            return writePoints();
        // The whole text as one number (digit groups and an exponent too); a text that is no
        // number, or in a two-decimal column one beyond the bound, stays as it is: it is never
        // cut to its leading digits.
        const std::optional<double> read = whole ? ЧислоСГруппами(text) : ЧислоГрафы(text);
        if (!read)
            return;
        const double value = *read;
        if (value == 0)
            return writePoints();
        // Two decimals of the number read (blanks at its ends do not change it).
        QString written = whole ? ОкруглитьДоЦелого(ТекстЧислаСТочкой(value)) : ФиксированныйОтНуля(value, 2);
        if (written == text)
            return writePoints();
        grid->setText(row, col, written.replace(u',', u'.'));
    };
    for (int row = 1; row < grid->rows(); ++row)
        for (int col = 1; col < cols; ++col) {
            // Empty cells (most cells of a point table) are passed at once, and so are numbers
            // their two-decimal format has written already (most numbers of a large table).
            TextGrid::TextView text = grid->textView(row, col);
            if (text.isEmpty())
                continue;
            const Формат format = formats[size_t(col)];
            if (format != Формат::Нет && !(format == Формат::ДваЗнака && ВФорматеДвухЗнаков(text))) {
                number(row, col, text, format);
                text = grid->textView(row, col);
            }
            // Only a text with a dash can clean to a lone dash: the others are not cleaned at all.
            if (СДефисом(text) && text != u"-" && ОчиститьТекстЯчейки(text.toString(), false) == QStringLiteral("-"))
                grid->setText(row, col, QStringLiteral("-"));
        }
    grid->setRedraw(redraw);
}

void ОчиститьТаблицу(TextGrid& grid, int n, PlanDescriptions& descriptions) {
    while (grid.rows() > 2)
        grid.removeRow(grid.rows() - 1);
    if (grid.rows() < 2)
        grid.setRows(2);
    for (int col = 1; col < grid.cols(); ++col) {
        grid.setText(1, col, QString());
        grid.setPicture(1, col, -1);
    }
    ПронумероватьСтроки(grid, n, 2, descriptions);
}
