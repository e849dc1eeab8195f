/*
 * Fills a table of boundary parts from the point table of the same section. ЧастиГраницы finds the
 * point table by the key of the side table, checks that closed rings close and have an area, asks
 * the user, and only then reads the contours and hands them to Стороны. That class goes through
 * the contours in order and writes one row per side, with title or blank rows between contours. It
 * reports which contours gave sides, and the command turns this into the status line.
 */
#include <QList>
#include <QStringList>

#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "calc/BoundaryParts.h"

#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "calc/CalculationQuestions.h"
#include "calc/CalculationRun.h"
#include "calc/UnreadableCells.h"
#include "geometry/PlaneGeometry.h"
#include "plan/ElementNumber.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/PointCoordinates.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"

namespace {

// One side table: its own key, the key of the point table it is filled from, and the field whose
// value names contours that have no name of their own.
struct ТаблицаСторон {
    const char16_t* ключ;
    const char16_t* точки;
    const char16_t* обозначение;
    // Pair tables of generation 4 read their refined pair from column 4 on.
    bool пары4;
};

constexpr std::array<ТаблицаСторон, 6> ТаблицыСторон{{
    {u"ОУГраницыЗемУч", u"ОУТочкиЗемУч", u"ОУНомерЗемУч", false},
    {u"УУГраницы", u"УУТочки", u"УУНомерЗемУч", false},
    {u"ОУГраницыЧастиЗемУч", u"ОУТочкиЧастиЗемУч", u"ОУНомерЧастиЗемУч", false},
    {u"ИУГраницыЧастиЗемУч", u"ИУГраницыЧастей", u"ИУНомерЧастиЗемУч", true},
    {u"УУГраницыЧастиЗемУч", u"УУГраницыЧасти", u"УУНомерЧастГр", true},
    {u"ОбразЧастиГраницыЧастиЗемУч", u"ОбразЧастиА", u"ОбразЧастиОЧ", false},
}};

// A cell that is neither "" nor "-", blanks around it ignored.
bool ЕстьЗначение(QStringView text) {
    // Trims blanks on the view without copying the text. Text of blanks alone leaves last below
    // first and counts as no value, and so does " - ".
    qsizetype first = 0;
    qsizetype last = text.size() - 1;
    while (first <= last && text[first] == u' ')
        ++first;
    while (last >= first && text[last] == u' ')
        --last;
    return last >= first && !(last == first && text[first] == u'-');
}

// Writes the sides of contours into one side table. It holds references to both grids and to the
// run, so it must not outlive them. The contour being worked on is cached in m_contour, so
// прочитать has to run before сторона.
class Стороны {
public:
    // `x` and `y` are the coordinate columns of the point table. A negative `shift` switches off
    // the check of the row type, `refinedNames` prefers the names in column 2, and `openEnds` lets
    // contours without area have sides.
    Стороны(ПрогонРасчета& прогон, const TextGrid& points, TextGrid& sides, int x, int y, int shift, bool refinedNames,
            bool openEnds)
        : m_прогон(прогон), m_points(points), m_sides(sides), m_x(x), m_y(y), m_shift(shift),
          m_refinedNames(refinedNames), m_openEnds(openEnds), m_empty(ТаблицаПустая(&sides, 0)) {}

    // Writes the sides of every contour that has them; gives the rows of the contours written and
    // of those read without a side.
    struct Итог {
        QList<std::pair<int, int>> записаны;
        QList<std::pair<int, int>> безСторон;
    };
    Итог заполнить(СписокКонтуров& контуры) {
        Итог итог;
        // Only contours of positive area, or of zero area with sides, count here; one of negative
        // area does not. Titles are written only when there is more than one, so a single contour
        // with an inner one gets none.
        int outer = 0;
        for (const КонтурТаблицы& k : контуры)
            if (k.Площадь > 0 || (k.Площадь == 0 && естьСтороны(k)))
                ++outer;
        const bool multi = outer > 1;
        bool firstPass = true;
        const int lastContour = static_cast<int>(контуры.size()) - 1;
        for (int i = 0; i <= lastContour; ++i) {
            const КонтурТаблицы& k = контуры[static_cast<size_t>(i)];
            // Decides both whether the title is still due and into which of the two lists the
            // contour goes.
            int written = 0;
            if (естьСтороны(k)) {
                прочитать(k);
                // The last row starts no side: in a closed contour it repeats the first point, in
                // an open one the line ends there.
                for (int j = k.ПерваяСтрока; j < k.ПоследняяСтрока; ++j)
                    written += сторона(k, j, multi && firstPass && written == 0) ? 1 : 0;
            }
            (written > 0 ? итог.записаны : итог.безСторон)
                .append({k.ПерваяСтрока, k.Прочитан ? k.ПоследняяСтрока : k.ПерваяСтрока});
            if (i < lastContour) {
                // The added row separates the contours. If the next one has a different name, its
                // title is written into this row; otherwise the row stays blank, because the next
                // side adds a row of its own.
                if (!m_empty)
                    добавитьСтроку();
                const КонтурТаблицы& next = контуры[static_cast<size_t>(i + 1)];
                if (multi && next.Обозначение != k.Обозначение && (next.Площадь != 0 || естьСтороны(next)))
                    заголовки(next, false);
            }
            firstPass = false;
        }
        return итог;
    }

    // The first row of the side table this run wrote into, -1 before any.
    int перваяЗаписанная() const { return m_firstWritten; }

private:
    // A ring without area gives no sides. An open boundary of an adjacent plot is no ring: one
    // on a straight line (every boundary of two points) has area 0 and still has its sides.
    bool естьСтороны(const КонтурТаблицы& k) const {
        // At least two rows are needed, which also guarantees that m_contour has a first and a
        // last entry.
        return k.ПоследняяСтрока > k.ПерваяСтрока && (k.Площадь != 0 || (m_openEnds && k.Прочитан));
    }

    void добавитьСтроку() { m_sides.setRows(m_sides.rows() + 1); }
    int последняя() const { return m_sides.rows() - 1; }
    // Records the first row written. The table stops counting as empty only with the first text
    // that is not empty, so until then the existing last row is reused instead of a new one being
    // added.
    void записать(int row, int col, const QString& text) {
        m_sides.setText(row, col, text);
        if (m_firstWritten < 0)
            m_firstWritten = row;
        if (!text.isEmpty())
            m_empty = false;
    }

    // None when the row has no coordinates of its own kind or they cannot be read; such a row
    // neither starts nor ends a side.
    std::optional<ПоложениеТочки> положение(int row) const {
        if (m_shift >= 0 && ТипСтрокиКоординат(m_points, row, m_shift) == -1)
            return std::nullopt;
        return ПоложениеВСтроке(m_points, row, m_x, m_y);
    }
    // The name in column 2 goes before the one in column 1, unless it is blank or "-".
    QString обозначение(int row) const {
        if (m_refinedNames) {
            const QString refined = ОбрезатьПробелы(m_points.text(row, 2));
            if (!refined.isEmpty() && refined != u"-")
                return refined;
        }
        return ОбрезатьПробелы(m_points.text(row, 1));
    }
    bool строкаЗаголовка(int row) const {
        return row >= 1 && ЕстьЗначение(m_points.textView(row, 1)) && СтрокаПустаяСКолонки(&m_points, row, false);
    }

    // The sheet heading is looked for two rows above the contour's first point, so for a contour
    // starting at row 5 in row 3. If there is one, it takes the current last row and the contour's
    // name the row after it. `withFirstStep` opens a new row first; between contours the
    // separating row already serves.
    void заголовки(const КонтурТаблицы& k, bool withFirstStep) {
        if (withFirstStep && !m_empty)
            добавитьСтроку();
        // A contour starting at row 2 would look at row 0, which строкаЗаголовка refuses.
        if (k.ПерваяСтрока > 1 && строкаЗаголовка(k.ПерваяСтрока - 2)) {
            добавитьСтроку();
            записать(последняя() - 1, 1, ОбрезатьПробелы(m_points.text(k.ПерваяСтрока - 2, 1)));
        }
        записать(последняя(), 1, k.Обозначение);
    }

    // The rows of a contour read once: usable or not, and their coordinates.
    struct Точка {
        bool пригодна = false;
        double x = 0;
        double y = 0;
    };
    void прочитать(const КонтурТаблицы& k) {
        // The index is the row less the contour's first row. assign also resets old entries, so an
        // unusable row keeps zeros and not values of the contour before.
        m_contour.assign(static_cast<size_t>(k.ПоследняяСтрока - k.ПерваяСтрока + 1), {});
        for (int row = k.ПерваяСтрока; row <= k.ПоследняяСтрока; ++row) {
            Точка& point = m_contour[static_cast<size_t>(row - k.ПерваяСтрока)];
            const std::optional<ПоложениеТочки> position = положение(row);
            point.пригодна = position.has_value();
            if (position) {
                point.x = position->X;
                point.y = position->Y;
            }
        }
        m_closed = замкнут(k);
    }

    // A closed contour's last row repeats its first point; an open one ends elsewhere.
    bool замкнут(const КонтурТаблицы&) const {
        // Coordinates are compared exactly. Two unusable ends both hold zeros and therefore count
        // as closed.
        const Точка& first = m_contour.front();
        const Точка& last = m_contour.back();
        return first.пригодна == last.пригодна && first.x == last.x && first.y == last.y;
    }

    // The side that starts at row j; its end is sought within the contour, in a closed contour
    // wrapping from its last row back to its first. An open contour has no closing side. True when
    // a side was written.
    bool сторона(const КонтурТаблицы& k, int j, bool titles) {
        const int span = static_cast<int>(m_contour.size());
        const Точка& start = m_contour[static_cast<size_t>(j - k.ПерваяСтрока)];
        if (!start.пригодна)
            return false;
        int end = -1;
        // In a closed contour the search may pass the last row and go on from the first. With rows
        // 1 to 5, where 1 and 5 are unusable, the side from row 4 skips offsets 4 and 0 and ends
        // at row 2. An open contour has only the rows after the start, so the remainder never
        // wraps.
        const int steps = m_closed ? span : span - (j - k.ПерваяСтрока);
        for (int step = 1; step < steps; ++step) {
            const int offset = (j - k.ПерваяСтрока + step) % span;
            if (m_contour[static_cast<size_t>(offset)].пригодна) {
                end = k.ПерваяСтрока + offset;
                break;
            }
        }
        if (end < 0)
            return false;
        const Точка& finish = m_contour[static_cast<size_t>(end - k.ПерваяСтрока)];
        const double x1 = start.x;
        const double y1 = start.y;
        const double x2 = finish.x;
        const double y2 = finish.y;
        // A point typed twice in a row is one corner: no side of no length between its rows.
        if (x1 == x2 && y1 == y2)
            return false;
        // The titles wait until a side is certain, so a contour whose rows give no side leaves no
        // title behind.
        if (titles)
            заголовки(k, true);
        // In an empty table the first side goes into the existing last row; later sides each add
        // one.
        if (!m_empty)
            добавитьСтроку();
        const int row = последняя();
        записать(row, 1, обозначение(j));
        записать(row, 2, обозначение(end));
        записать(row, 3, ТекстРасстояния(x1, y1, x2, y2));
        записать(row, 4, QStringLiteral("-"));
        // Only versions 2 and 3 get the direction, as whole degrees and minutes. The minutes are
        // cut, not rounded: 120.75 degrees gives 120 and 45.
        if (m_прогон.версия() == 2 || m_прогон.версия() == 3) {
            const double d = ДирекционныйУгол(x1, y1, x2, y2) * 180 / ПИ;
            const double degrees = std::trunc(d);
            записать(row, 6, QString::number(static_cast<long long>(degrees)));
            записать(row, 7, QString::number(static_cast<long long>(std::trunc((d - degrees) * 60))));
        }
        return true;
    }

    ПрогонРасчета& m_прогон;
    const TextGrid& m_points;
    TextGrid& m_sides;
    int m_x;
    int m_y;
    // Moves the columns that ТипСтрокиКоординат looks at; negative means that the row type is not
    // checked.
    int m_shift;
    bool m_refinedNames;
    bool m_openEnds;
    // True while the side table holds no text, whether cleared or new; it decides if a row must be
    // added before writing.
    bool m_empty;
    bool m_closed = true;
    int m_firstWritten = -1;
    // The rows of the current contour, overwritten by прочитать for the next one.
    std::vector<Точка> m_contour;
};

}  // namespace

// The direction from the first point to the second in radians, counted from the X axis towards Y,
// from 0 to below a full turn. The sharp angle `base` is placed in its quadrant by the signs of dx
// and dy: dx -1 and dy 1 give ПИ - ПИ / 4, which is 135 degrees.
double ДирекционныйУгол(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    // Equal X would divide by zero, so a right angle is set directly; with dy below 0 the second
    // branch turns it into 270 degrees.
    const double base = x1 == x2 ? ПИ / 2 : std::fabs(std::atan(dy / dx));
    if (x1 == x2 && y1 == y2)
        return ПИ / 2;
    if (dx < 0 && dy >= 0)
        return ПИ - base;
    if (dx <= 0 && dy < 0)
        return base + ПИ;
    if (dx > 0 && dy < 0)
        return 6.28318530717958 - base;
    return base;
}

// Tells which coordinate pair a row holds: 3 for the later columns, which win when both are
// filled, 1 for the earlier ones, -1 for neither. A shift of 1 moves the tested columns one to the
// left, from 5 and 6 to 4 and 5.
int ТипСтрокиКоординат(const TextGrid& grid, int row, int shift) {
    if (!grid.isEmpty(row, 5 - shift) && grid.textView(row, 6 - shift) != u"-")
        return 3;
    if (!grid.isEmpty(row, 3 - shift) && grid.textView(row, 4 - shift) != u"-")
        return 1;
    return -1;
}

ИтогРасчета ЧастиГраницы(ПрогонРасчета& прогон) {
    const КонтекстРасчета& c = прогон.контекст();
    const ТаблицаСторон* found = nullptr;
    for (const ТаблицаСторон& t : ТаблицыСторон)
        if (c.ключ == QStringView(t.ключ))
            found = &t;
    // An element that is no side table ends here, before any question.
    if (!found)
        return ИтогРасчета::ОбщийКонец;
    const ТаблицаСторон& table = *found;
    PlanDocument& plan = прогон.план();
    const int pointsNumber = прогон.поле(QString::fromUtf16(table.точки));
    TextGrid* points = pointsNumber < 0 ? nullptr : plan.grid(pointsNumber);
    const bool refinedPoints = QStringView(table.точки) == u"УУТочки";
    const bool pairs4 = table.пары4 && c.версияXML == 4;
    // Columns of X, Y and the error. The shift matches them: 5 - 0 and 5 - 1 give the X column of
    // the refined points and of the version 4 pairs. Other tables have a single pair, so -1 turns
    // the type check off.
    const std::array<int, 3> columns = refinedPoints ? std::array{5, 6, 7} : pairs4 ? std::array{4, 5, 6} : std::array{2, 3, 4};
    const int shift = refinedPoints ? 0 : pairs4 ? 1 : -1;
    const bool openEnds = points && ЧтениеТаблицыТочек(plan, прогон.описания(), pointsNumber).открытыеКонцы;
    // A table of closed rings gives its sides only when it reads as rings that close and enclose an
    // area: a contour that does not (an empty row inside a ring splits it so) is named before
    // anything is asked, and nothing is written.
    if (points && !openEnds) {
        const QList<ТаблицаКонтуровПлощади> read{
            {{ИндексОписания(pointsNumber), pointsNumber, {}}, columns[0], columns[1], false}};
        if (!КонтурыЗамкнуты(прогон, read) || !КонтурыИмеютПлощадь(прогон, read))
            return ИтогРасчета::Прервать;
    }
    // No is the default answer, and only Yes goes on to the question about clearing the table.
    if (prompter().message(QStringLiteral("Заполнить таблицу данными из предыдущей таблицы данного раздела?"),
                           MessageButtons::YesNo, MessageIcon::Question, {}, Answer::No) != Answer::Yes)
        return ИтогРасчета::ОбщийКонец;
    TextGrid* sides = plan.grid(c.элемент);
    if (!sides)
        return ИтогРасчета::ОбщийКонец;
    if (!СпроситьОчиститьТаблицу(прогон.среда(), sides, c.элемент, c.надпись))
        return ИтогРасчета::Прервать;

    // Drawing is off while rows are added one by one and goes back to its former state afterwards;
    // there is no return in between, so it cannot stay off.
    const bool redraw = sides->redraw();
    sides->setRedraw(false);
    Стороны::Итог written;
    int firstRow = -1;
    if (points) {
        НормализоватьЧислаТаблицы(plan, прогон.описания(), pointsNumber);
        ЗапросКонтуров запрос;
        // The same X and Y columns go to the reader and to Стороны, so the contours' row ranges
        // and the sides come from the same coordinates.
        запрос.столбецX = columns[0];
        запрос.столбецY = columns[1];
        запрос.столбецПогрешности = columns[2];
        запрос.параметры.ОбозначениеПоУмолчанию = прогон.значение(QString::fromUtf16(table.обозначение));
        запрос.параметры.ОткрытыеКонцы = openEnds;
        прогон.контуры = чтениеКонтуров().прочитать(*points, запрос);
        НормализоватьЧислаТаблицы(plan, прогон.описания(), pointsNumber);
        прогон.среда().ПронумероватьСтроки(*points, pointsNumber);
        ПроверитьВнутренниеГраницы(прогон.контуры);
        Стороны filling(прогон, *points, *sides, columns[0], columns[1], shift, refinedPoints, openEnds);
        written = filling.заполнить(прогон.контуры);
        firstRow = filling.перваяЗаписанная();
    }
    sides->setRedraw(redraw);
    прогон.пронумеровать(c.элемент);
    НормализоватьЧислаТаблицы(plan, прогон.описания(), c.элемент);
    // Set even when no side was written, since the table may have been cleared by then.
    plan.УстановитьПланИзменен(true);
    // What was written: the rows and contours of this run, and the contours read that gave no side.
    if (written.записаны.isEmpty()) {
        прогон.статус(QStringLiteral("Таблица не заполнена: в предыдущей таблице раздела нет точек контура."));
        return ИтогРасчета::ОбщийКонец;
    }
    // firstRow is not negative here, because a contour listed as written has at least one row. The
    // count runs from that row to the end of the table and so includes titles and separating rows:
    // first row 1 in a table of 5 rows gives 4.
    QString status = QStringLiteral("Части границы рассчитаны по координатам точек: строк %1, контуров %2.")
                         .arg(sides->rows() - firstRow)
                         .arg(written.записаны.size());
    if (!written.безСторон.isEmpty()) {
        QStringList rows;
        // A contour of a single row, or one that was not read, has equal ends and is shown as one
        // number; others appear as a range such as 5–8.
        for (const auto& [first, last] : written.безСторон)
            rows << (first == last ? QString::number(first) : QStringLiteral("%1–%2").arg(first).arg(last));
        status += QStringLiteral(" Без сторон (меньше двух точек): строки %1.").arg(rows.join(QStringLiteral(", ")));
    }
    прогон.статус(status);
    return ИтогРасчета::ОбщийКонец;
}
