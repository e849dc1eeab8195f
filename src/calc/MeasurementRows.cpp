/*
 * Turns the sums gathered by the contour walk into rows of the target table. Each row, whether for
 * a plot, a contour or an access entry, is built as column and text pairs and goes through
 * записатьСтроку, which drops it when a row with the same key is already there. The keys are
 * counted in m_ключиСтрок at the first look-up and must follow each write after that. завершить
 * works on the finished table and changes cells without updating the keys, so it has to come after
 * the last write.
 */
#include <algorithm>

#include "calc/MeasurementRun.h"

#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "calc/CalculationRun.h"
#include "plan/ElementNumber.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"

const QString ТекстПогрешностиИзмерений = QStringLiteral(
    "В одной или нескольких таблицах координат точек не указана средняя квадратическая погрешность положения "
    "точек границ по одному или нескольким контурам, при расчете использовано значение по умолчанию 0.1. Введите "
    "нужное значение в таблицу и повторите расчет при необходимости.");

namespace {

const QString НеЗаполнено = QStringLiteral("Обозначение не заполнено");
const QString ЗемлиОбщегоПользования = QStringLiteral("земли общего пользования");
const QString ГеодезическийМетод = QStringLiteral("Геодезический метод");

QString Обозначение(const QString& text) { return text.isEmpty() ? НеЗаполнено : text; }

// A lone dash counts as empty too: завершить writes dashes into a table that got no data.
bool ПустаяЯчейка(const QString& text) {
    const QString t = ОбрезатьПробелы(text);
    return t.isEmpty() || t == u"-";
}

// The area item of a formula text stands right after a root sign: "<sqrt>" followed by the
// area as a whole number token. Only that item takes the new area; the same digits elsewhere
// (the factor 3.5, the error, the result) stay.
QString ЗаменитьПлощадьВФормуле(const QString& formula, const QString& oldArea, const QString& newArea) {
    const QString tag = QStringLiteral("<sqrt>");
    QStringList olds{ОбрезатьПробелы(oldArea)};
    // The formula may spell the area with a point where the cell has a comma, so "1234,5" is also
    // looked for as "1234.5".
    if (olds[0].contains(u','))
        olds << QString(olds[0]).replace(u',', u'.');
    QString text = formula;
    for (const QString& old : olds) {
        const QString item = tag + old;
        for (qsizetype at = text.indexOf(item); at >= 0; at = text.indexOf(item, at + 1)) {
            const qsizetype after = at + item.size();
            // The match must end where the number ends: an old area of 123 must not be replaced
            // inside "<sqrt>1234" or "<sqrt>123.5".
            const bool whole = after >= text.size() || !(text[after].isDigit() || text[after] == u'.' || text[after] == u',');
            if (!whole)
                continue;
            // Only the digits after the tag are exchanged, and the first whole match ends the
            // search, so a later root with the same number keeps its text.
            text.replace(at + tag.size(), old.size(), newArea);
            return text;
        }
    }
    return text;
}

}  // namespace

QString РасчетИзмерений::участокЧасти() const { return Обозначение(m_родитель); }

// Reuses the last row when it is blank, otherwise appends one. Row 0 is the header, so a grid with
// fewer than two rows is extended without looking at its last row.
int РасчетИзмерений::взятьСтроку() {
    TextGrid& grid = *m_таблица;
    if (grid.rows() < 2 || !СтрокаПустаяВСтолбцах(&grid, grid.rows() - 1, false, false, 90))
        grid.setRows(grid.rows() + 1);
    return grid.rows() - 1;
}

// Column 0 takes no part in the comparison. A grid of three columns gives a key of two texts, one
// of five or more columns a key of four.
QStringList РасчетИзмерений::ключСтроки(int row) const {
    const TextGrid& grid = *m_таблица;
    const int last = std::min(grid.cols() - 1, 4);
    QStringList key;
    for (int c = 1; c <= last; ++c)
        key << grid.text(row, c);
    return key;
}

// Must give the same length and order as ключСтроки, or equal rows would not be recognised. A
// column without a cell counts as an empty text, and cells past the last column are ignored just
// as they are when written.
QStringList РасчетИзмерений::ключЯчеек(const Ячейки& cells) const {
    const int last = std::min(m_таблица->cols() - 1, 4);
    QStringList key;
    for (int c = 1; c <= last; ++c) {
        const auto cell = std::find_if(cells.begin(), cells.end(), [c](const auto& p) { return p.first == c; });
        key << (cell == cells.end() ? QString() : cell->second);
    }
    return key;
}

// The first call counts the rows already in the table, so rows kept from before the run also block
// duplicates. Counts are needed, not a plain set, because the user's table may hold equal rows.
bool РасчетИзмерений::естьТакаяСтрока(const Ячейки& cells) {
    if (!m_ключиСтрок) {
        m_ключиСтрок.emplace();
        for (int r = 1; r < m_таблица->rows(); ++r)
            ++(*m_ключиСтрок)[ключСтроки(r)];
    }
    return m_ключиСтрок->value(ключЯчеек(cells)) > 0;
}

void РасчетИзмерений::записатьСтроку(const Ячейки& cells) {
    // This look-up also creates m_ключиСтрок, which the steps below use without checking.
    if (естьТакаяСтрока(cells))
        return;
    const int rowsBefore = m_таблица->rows();
    const int row = взятьСтроку();
    // A row number below the old row count means a blank row is being reused, and its key has been
    // counted. It is taken out before the texts change: with one blank row the count goes from 1
    // to 0 and the key is erased.
    if (row < rowsBefore) {
        const auto old = m_ключиСтрок->find(ключСтроки(row));
        if (old != m_ключиСтрок->end() && --*old == 0)
            m_ключиСтрок->erase(old);
    }
    for (const auto& [column, text] : cells)
        if (column < m_таблица->cols())
            m_таблица->setText(row, column, text);
    // The key is read back from the grid and not from the cells, so it matches what the row really
    // holds, including columns that were not written.
    ++(*m_ключиСтрок)[ключСтроки(row)];
}

// Writes the row of the plot or part summed so far; the key and the kind of table decide the
// columns. The caller resets the sums afterwards if another plot follows.
void РасчетИзмерений::строкаУчастка(ВидСтрокиУчастка вид) {
    const QString label = Обозначение(m_обозначениеУчастка);
    Ячейки cells;
    if (ключПлощади()) {
        const bool части = m_ключ == u"ИРТочностьПлощадиЧастей";
        if (m_таблицаЧастей)
            cells = {{1, участокЧасти()}, {2, label}};
        else
            cells = {{1, label}};
        // K comes from the points collected for the whole plot; without the МПФормула setting no
        // points are collected and K is 1.
        const double K = m_настройки.МПФормула ? СоотношениеСторонТочек(m_точкиУчастка) : 1;
        cells.emplace_back(части ? 3 : 2, ЦелаяЗапись(m_площадьУчастка));
        // When no formula can be formed the cell stays empty, but the row with the area is still
        // written.
        cells.emplace_back(части ? 4 : 3, ФормулаУчастка(m_погрешностьУчастка, m_площадьУчастка, K, m_настройки, вид)
                                              .value_or(QString()));
    } else if (m_ключ == u"ДУДоступ") {
        cells = {{1, label}, {2, ЗемлиОбщегоПользования}};
    } else if (m_таблицаЧастей) {
        cells = {{1, участокЧасти()}, {2, label}, {3, ФормулаТочек(m_погрешностьУчастка, m_настройки.Cформула)}};
    } else if (m_ключ == u"ИРМетод") {
        cells = {{1, label}, {m_настройки.версияXML >= 5 ? 3 : 2, ГеодезическийМетод}};
    } else {
        // The point accuracy of plots moves from column 2 to column 3 at version 6, while the
        // method above moves at version 5.
        const int column = m_ключ == u"ИРТочностьТочек" && m_настройки.версияXML < 6 ? 2 : 3;
        cells = {{1, label}, {column, ФормулаТочек(m_погрешностьУчастка, m_настройки.Cформула)}};
    }
    записатьСтроку(cells);
}

void РасчетИзмерений::строкиПоКонтурам() {
    if (!m_строкиПоКонтурам)
        return;
    // The entries are taken out before any early return below, so those of one group cannot leak
    // into the next.
    std::vector<ЗаписьКонтура> entries;
    entries.swap(m_записи);
    // A single contour would only repeat the row of its plot.
    if (entries.size() < 2)
        return;
    const int v = m_настройки.версияXML;
    const bool площади = ключПлощади();
    for (const ЗаписьКонтура& entry : entries) {
        const QString& d = entry.обозначение;
        // A designation without a bracket names no separate contour: "12(1)" gets a row, "12" does
        // not. An empty one is kept and shown as not filled in.
        if (!d.isEmpty() && !d.contains(u'('))
            continue;
        Ячейки cells;
        if (m_ключ == u"ИРТочностьПлощади") {
            cells = {{1, Обозначение(d)}, {2, entry.поле1}, {3, entry.поле2}};
        } else if (m_ключ == u"ИРТочностьПлощадиЧастей") {
            cells = {{1, участокЧасти()}, {2, Обозначение(d)}, {3, entry.поле1}, {4, entry.поле2}};
        } else if (m_ключ == u"ИРТочностьТочекЧастей") {
            cells = {{1, участокЧасти()}, {2, Обозначение(d)}, {3, entry.поле1}};
        } else if (m_ключ == u"ДУДоступ") {
            cells = {{1, Обозначение(d)}, {2, ЗемлиОбщегоПользования}};
        } else if ((m_ключ == u"ИРТочностьТочек" && v >= 6) || (m_ключ == u"ИРМетод" && v >= 5)) {
            // For "12(1)" the bracket is at 2, giving "12" in column 1 and "12(1)" in column 2.
            // After the check above only an empty designation can come here without a bracket.
            const qsizetype bracket = d.indexOf(u'(');
            if (bracket < 0)
                cells = {{1, НеЗаполнено}, {3, entry.поле1}};
            else
                cells = {{1, d.left(bracket)}, {2, d}, {3, entry.поле1}};
        } else {
            cells = {{1, Обозначение(d)}, {2, entry.поле1}};
        }
        записатьСтроку(cells);
        // The area goes below zero when the inner rings outweigh the outer one. The warning
        // appears even if the row was dropped as a duplicate.
        if (площади && ЧислоЦеликом(entry.поле1).value_or(0) < 0)
            prompter().message(QStringLiteral("Расчетное значение площади контура ") +
                                   (m_ключ == u"ИРТочностьПлощадиЧастей" ? QStringLiteral("части ") : QString()) + u'"' +
                                   Обозначение(d) + QStringLiteral("\" отрицательное. Проверьте правильность ввода координат."),
                               MessageButtons::Ok, MessageIcon::Warning);
    }
}

// Works from the fields of the changed plot and not from contours, since this source has no point
// table. From version 5 a contour list such as "12(1), 12(2)" can add one row for each item. The
// question is put only when there is such a list, and its answer also holds for the groups walked
// later.
void РасчетИзмерений::строкиДоступаИзмененного(int instance) {
    const QString plot = m_прогон.значениеЭкземпляра(QStringLiteral("ИУНомерЗемУч"), instance);
    if (!ПустаяЯчейка(plot))
        записатьСтроку({{1, plot}, {2, ЗемлиОбщегоПользования}});
    if (m_настройки.версияXML < 5)
        return;
    const QString contours = m_прогон.значениеЭкземпляра(QStringLiteral("ИУНомКонтЗУ"), instance);
    if (ПустаяЯчейка(contours))
        return;
    if (!m_вопросЗадан)
        спроситьСтрокиПоКонтурам();
    if (!m_строкиПоКонтурам)
        return;
    for (const QString& item : contours.split(u','))
        if (!ПустаяЯчейка(item))
            записатьСтроку({{1, ОбрезатьПробелы(item)}, {2, ЗемлиОбщегоПользования}});
}

void РасчетИзмерений::завершить() {
    TextGrid& grid = *m_таблица;
    // Only the header and one blank row: dashes show that the table was left without data on
    // purpose.
    if (grid.rows() == 2 && СтрокаПустаяВСтолбцах(&grid, 1, false, false, 90)) {
        grid.setText(1, 1, QStringLiteral("-"));
        if (grid.cols() > 2)
            grid.setText(1, 2, QStringLiteral("-"));
    }
    if (ключПлощади()) {
        const bool части = m_ключ == u"ИРТочностьПлощадиЧастей";
        const int designation = части ? 2 : 1;
        const int area = части ? 3 : 2;
        const int formula = части ? 4 : 3;
        for (int r = 1; r < grid.rows(); ++r) {
            const QString old = grid.text(r, area);
            // Contour rows, known by the bracket in the designation, keep their two decimals;
            // other areas become whole numbers. This also reaches rows that stood in the table
            // before the run.
            if (ПустаяЯчейка(old) || grid.text(r, designation).contains(u'('))
                continue;
            const std::optional<double> number = ЧислоЦеликом(old);
            // Text that is not a number stays as it is and is passed over by the next check.
            const QString whole = number ? ЦелаяЗапись(*number) : old;
            if (whole == old)
                continue;
            grid.setText(r, area, whole);
            // The formula has to show the same area as its cell, so the number under its root is
            // changed along with it.
            if (formula < grid.cols())
                grid.setText(r, formula, ЗаменитьПлощадьВФормуле(grid.text(r, formula), old, whole));
        }
    }
    // The walk can set the flag for the access and method tables too, but those show no error
    // value, so the notice would mean nothing there.
    if (m_прогон.ПогрешностьПоУмолчанию && m_ключ != u"ДУДоступ" && m_ключ != u"ИРМетод")
        prompter().message(ТекстПогрешностиИзмерений, MessageButtons::Ok, MessageIcon::Information);
    НормализоватьЧислаТаблицы(m_прогон.план(), m_прогон.описания(), m_элемент);
    m_прогон.среда().ПронумероватьСтроки(grid, m_элемент);
}
