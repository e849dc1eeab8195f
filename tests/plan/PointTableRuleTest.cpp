#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "plan/PointCoordinates.h"
#include "plan/TextGrid.h"
#include "support/QtPrinters.h"

// Generated point tables read by ТочкиТаблицы against the rule of a point table's contours stated
// here on its own, as the engineer reads a table: what each row is and where each contour starts
// and ends.
namespace {

enum class Тип { Точка, ТолькоMt, Разделитель, Маркер };

struct Строка {
    Тип тип = Тип::Разделитель;
    int место = -1;  // a point's place, an index into the places below
    QString текст;   // a separator's or a marker's text
};

const std::pair<int, int> Места[] = {{0, 0}, {0, 20}, {20, 20}, {20, 0}, {10, 30}, {30, 10}};

struct Прочтение {
    std::vector<ВидСтрокиТочек> виды;
    std::vector<std::pair<int, int>> контуры;
    // Read as open pieces: the rings the pieces form and the chains of pieces that form none.
    std::vector<КольцоЧастей> кольца;
    std::vector<std::pair<int, int>> цепочки;
};

// The rule, stated from the engineer's side, rows counted from 0 here (row r of the grid is r - 1):
// - a contour starts at its first row that is no break (a point or a row of its Mt alone) after a
//   break or after the row that closed the contour before; its first point is its first point row;
// - a later point at the first point's place closes it there; read as open pieces, so does a point
//   that closes the ring of the pieces before it: those pieces have two free ends (the places where
//   an odd number of the ends of the pieces read since the last such ring stand), the piece starts
//   at one of them and the point stands at the other;
// - a marker ends an unclosed contour, and so does the end of the table; a run of separators ends
//   it too unless it is a gap;
// - read as rings (not as open pieces), a run of separators with no marker in it, after which rows
//   follow, is a gap (inside the ring) when the runs of points after it, taken one by one across
//   further separators (a marker or the table's end stops the looking), come back: the first run
//   that decides is one that starts at the first point (it comes back when it is that point alone or
//   when its second point comes round again before the first point does; else it is a ring of its
//   own and nothing is a gap), or one that closes on its own first point (a ring of its own: no
//   gap), or one that passes through the first point (a gap). A run that does none of these passes
//   the looking on.
// Read as open pieces, the pieces (the contours with a point) join end to start into rings, one
// chain after another: a chain starts at a piece (a piece of one point is a chain of its own) and
// takes the pieces after it until one ends at the place the chain started at (a piece that comes
// back to its own first place is a ring alone). It is a ring when every piece after the first
// starts at the place the one before it ended at, has more than one point, and, unless it closes
// the ring, ends at a place where no end of the chain's pieces stands yet; else it is a chain that
// forms no ring, and so is one that reaches the table's end. A ring names its point rows in table
// order, a row at the place of the row kept just before it left out.
Прочтение поПравилу(const std::vector<Строка>& t, bool кускам) {
    const int n = static_cast<int>(t.size());
    Прочтение result;
    for (const Строка& s : t)
        result.виды.push_back(s.тип == Тип::Точка        ? ВидСтрокиТочек::Точка
                              : s.тип == Тип::ТолькоMt    ? ВидСтрокиТочек::Нечитаемая
                              : s.тип == Тип::Разделитель ? ВидСтрокиТочек::Разделитель
                                                          : ВидСтрокиТочек::Маркер);
    const auto перерыв = [&](int i) { return t[size_t(i)].тип == Тип::Разделитель || t[size_t(i)].тип == Тип::Маркер; };
    const auto возвращается = [&](int from, int первое) {
        int i = from;
        while (i < n) {
            std::vector<int> places;
            int j = i;
            for (; j < n && !перерыв(j); ++j)
                if (t[size_t(j)].тип == Тип::Точка)
                    places.push_back(t[size_t(j)].место);
            if (!places.empty() && places[0] == первое) {
                if (places.size() == 1)
                    return true;
                for (size_t q = 2; q < places.size(); ++q) {
                    if (places[q] == первое)
                        return false;
                    if (places[q] == places[1])
                        return true;
                }
                return false;
            }
            bool through = false;
            for (size_t q = 1; q < places.size(); ++q) {
                if (places[q] == places[0])
                    return false;
                through = through || places[q] == первое;
            }
            if (through)
                return true;
            while (j < n && t[size_t(j)].тип == Тип::Разделитель)
                ++j;
            if (j >= n || t[size_t(j)].тип == Тип::Маркер)
                return false;
            i = j;
        }
        return false;
    };
    // Read as open pieces: the free ends of the pieces read since the last ring they formed.
    std::vector<int> свободные;
    const auto отметить = [&свободные](int place) {
        const auto found = std::find(свободные.begin(), свободные.end(), place);
        if (found == свободные.end())
            свободные.push_back(place);
        else
            свободные.erase(found);
    };
    int i = 0;
    while (i < n) {
        if (перерыв(i)) {
            ++i;
            continue;
        }
        const int start = i;
        int первое = -1, последнее = -1;
        int end = n - 1;
        for (int k = i; k < n;) {
            const Строка& s = t[size_t(k)];
            if (s.тип == Тип::Точка && первое >= 0)
                последнее = s.место;
            const bool ringBack = кускам && первое >= 0 && s.тип == Тип::Точка && свободные.size() == 2 &&
                                  ((свободные[0] == первое && свободные[1] == s.место) ||
                                   (свободные[1] == первое && свободные[0] == s.место));
            if ((s.тип == Тип::Точка && первое >= 0 && s.место == первое) || ringBack) {
                end = k;
                break;
            }
            if (s.тип == Тип::Точка && первое < 0)
                первое = последнее = s.место;
            if (!перерыв(k)) {
                ++k;
                continue;
            }
            int b = k;
            bool marker = false;
            for (; b < n && перерыв(b); ++b)
                marker = marker || t[size_t(b)].тип == Тип::Маркер;
            if (!кускам && первое >= 0 && !marker && b < n && возвращается(b, первое)) {
                for (int q = k; q < b; ++q)
                    result.виды[size_t(q)] = ВидСтрокиТочек::Пропуск;
                k = b;
                continue;
            }
            end = k - 1;
            break;
        }
        result.контуры.emplace_back(start + 1, end + 1);
        if (кускам && первое >= 0) {
            отметить(первое);
            отметить(последнее);
        }
        i = end + 1;
    }
    if (!кускам)
        return result;
    struct Кусок {
        int первая, последняя;  // rows of the grid
        int начало, конец;      // places of its first and last point
        bool однаТочка;
    };
    std::vector<Кусок> куски;
    for (const auto& [first, last] : result.контуры) {
        std::vector<int> points;
        for (int r = first; r <= last; ++r)
            if (t[size_t(r - 1)].тип == Тип::Точка)
                points.push_back(r);
        if (!points.empty())
            куски.push_back({first, last, t[size_t(points.front() - 1)].место, t[size_t(points.back() - 1)].место,
                             points.size() == 1});
    }
    size_t p = 0;
    while (p < куски.size()) {
        const Кусок& head = куски[p];
        if (head.однаТочка) {
            result.цепочки.emplace_back(head.первая, head.последняя);
            ++p;
            continue;
        }
        std::vector<int> встречи{head.начало, head.конец};
        int конец = head.конец, last = head.последняя;
        bool closed = head.конец == head.начало, ok = true;
        size_t q = p + 1;
        for (; q < куски.size() && !closed; ++q) {
            const Кусок& k = куски[q];
            closed = k.конец == head.начало;
            ok = ok && !k.однаТочка && k.начало == конец &&
                 (closed || std::find(встречи.begin(), встречи.end(), k.конец) == встречи.end());
            встречи.push_back(k.конец);
            конец = k.конец;
            last = k.последняя;
        }
        if (closed && ok) {
            КольцоЧастей ring{head.первая, last, {}};
            for (int r = head.первая; r <= last; ++r)
                if (t[size_t(r - 1)].тип == Тип::Точка &&
                    (ring.ряд.empty() || t[size_t(ring.ряд.back() - 1)].место != t[size_t(r - 1)].место))
                    ring.ряд.push_back(r);
            result.кольца.push_back(std::move(ring));
        } else {
            result.цепочки.emplace_back(head.первая, last);
        }
        p = q;
    }
    return result;
}

std::vector<Строка> случайнаяТаблица(std::mt19937& rng) {
    std::uniform_int_distribution<int> length(1, 14), percent(0, 99), place(0, std::size(Места) - 1);
    const QStringList separators{"", " ", "-", "\u00a0", " - "}, markers{":ЗУ1(2)", "(2)", ":ЗУ2"};
    std::vector<Строка> rows(static_cast<size_t>(length(rng)));
    std::vector<int> used;
    for (Строка& row : rows) {
        const int p = percent(rng);
        if (p < 58) {
            row.тип = Тип::Точка;
            // Often a place used before: rings close, pass through earlier first points, start again.
            row.место = !used.empty() && percent(rng) < 40 ? used[size_t(percent(rng)) % used.size()] : place(rng);
            used.push_back(row.место);
        } else if (p < 66) {
            row.тип = Тип::ТолькоMt;
        } else if (p < 88) {
            row.тип = Тип::Разделитель;
            row.текст = separators[percent(rng) % separators.size()];
        } else {
            row.тип = Тип::Маркер;
            row.текст = markers[percent(rng) % markers.size()];
        }
    }
    return rows;
}

// Columns: 1 designation, 2 X, 3 Y, 4 Mt.
TextGrid сетка(const std::vector<Строка>& rows) {
    TextGrid grid(static_cast<int>(rows.size()) + 1, 5);
    grid.setText(0, 1, "Обозначение");
    grid.setText(0, 2, "X, м");
    grid.setText(0, 3, "Y, м");
    grid.setText(0, 4, "Mt, м");
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        const Строка& row = rows[i];
        switch (row.тип) {
        case Тип::Точка:
            grid.setText(r, 1, QStringLiteral("н%1").arg(row.место + 1));
            grid.setText(r, 2, QString::number(Места[row.место].first));
            grid.setText(r, 3, QString::number(Места[row.место].second));
            grid.setText(r, 4, "0.1");
            break;
        case Тип::ТолькоMt:
            grid.setText(r, 4, "0.1");
            break;
        case Тип::Разделитель:
            grid.setText(r, 2, row.текст);
            break;
        case Тип::Маркер:
            grid.setText(r, 1, row.текст);
            break;
        }
    }
    return grid;
}

QString показать(const std::vector<Строка>& rows) {
    QStringList text;
    for (const Строка& row : rows)
        text << (row.тип == Тип::Точка          ? QStringLiteral("н%1").arg(row.место + 1)
                 : row.тип == Тип::ТолькоMt      ? QStringLiteral("Mt")
                 : row.тип == Тип::Разделитель   ? QStringLiteral("_")
                                                 : QStringLiteral("«%1»").arg(row.текст));
    return text.join(' ');
}

}  // namespace

// Twenty thousand tables drawn with a fixed seed (points at six places, often a place used before,
// rows of Mt alone, separators of nothing, blanks, dashes or no-break spaces, markers), each read
// as rings and as open pieces: the kind of every row, the contours' rows and, read as open pieces,
// the rings the pieces form end to start (each point once) and the chains that form none are those
// the rule gives.
TEST(PointTableRule, GeneratedTablesReadAsTheRuleSays) {
    std::mt19937 rng(154);
    int failures = 0;
    int gaps = 0, closed = 0;  // tables read with a gap, with a contour closed by its first point
    int joined = 0, chains = 0;  // rings of two pieces or more, chains of pieces that form none
    for (int n = 0; n < 20000 && failures < 5; ++n) {
        const std::vector<Строка> rows = случайнаяТаблица(rng);
        const TextGrid grid = сетка(rows);
        for (const bool кускам : {false, true}) {
            const Прочтение expected = поПравилу(rows, кускам);
            const ТочкиТаблицы points(grid, {{2, 3}}, ЧтениеКонтуровТочек{кускам, 0});
            std::vector<ВидСтрокиТочек> kinds;
            for (int r = 1; r < grid.rows(); ++r)
                kinds.push_back(points.вид(r));
            std::vector<std::pair<int, int>> chainRows;
            for (const ЦепочкаБезКольца& chain : points.цепочкиБезКольца())
                chainRows.emplace_back(chain.первая, chain.последняя);
            const bool same = kinds == expected.виды && points.контуры() == expected.контуры &&
                              points.кольцаЧастей() == expected.кольца && chainRows == expected.цепочки;
            EXPECT_TRUE(same) << (кускам ? "pieces: " : "rings: ") << показать(rows).toStdString();
            if (!same) {
                ++failures;
                continue;
            }
            gaps += !points.пропуски().isEmpty();
            chains += static_cast<int>(chainRows.size());
            for (const КольцоЧастей& ring : points.кольцаЧастей())
                joined += points.конецКонтура(ring.первая) < ring.последняя;
            // Every contour ends where its first row says.
            for (const auto& [first, last] : points.контуры()) {
                EXPECT_EQ(points.конецКонтура(first), last) << показать(rows).toStdString();
                closed += last > first && points.вид(last) == ВидСтрокиТочек::Точка &&
                          points.строка(last).положения == points.строка(first).положения;
            }
        }
    }
    // The drawing reaches the cases the rule is about.
    EXPECT_GT(gaps, 500);
    EXPECT_GT(closed, 2000);
    EXPECT_GT(joined, 100);
    EXPECT_GT(chains, 2000);
}
