#include <algorithm>
#include <optional>

#include "geometry/TableContours.h"
#include "geometry/BlankCell.h"

#include "app/NumberReading.h"
#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "geometry/PlaneGeometry.h"
#include "geometry/RingTopology.h"
#include "geometry/TableRows.h"
#include "plan/PointCoordinates.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"

namespace {

const QString ПодписьXСущ = QStringLiteral("X сущ, м");


// The same as it stands in the grid where the cell needs no cleaning, as most do, else the
// cleaned copy kept in `cleaned`: valid until the grid changes or `cleaned` is written again.
QStringView очищенныйВид(const TextGrid& grid, int row, int col, QString& cleaned) {
    const TextGrid::TextView text = grid.textView(row, col);
    if (ТекстЧистый(text))
        return text;
    cleaned = ОчищенныйТекст(text.toString(), true);
    return cleaned;
}

// The marker text of a blank row: its column 1, trimmed, unless it holds nothing (blanks of any kind,
// a no-break space, dashes: what the one reading of the rows takes for nothing).
QString текстМаркера(const TextGrid& grid, int row) {
    const QString text = ОбрезатьПробелы(grid.text(row, 1));
    return КоординатаНеЗаполнена(text) ? QString() : text;
}

Габариты рамкаТочек(const МассивXY& points) {
    Габариты box;
    for (const auto& p : points) {
        box.minX = std::min(box.minX, p.X);
        box.maxX = std::max(box.maxX, p.X);
        box.minY = std::min(box.minY, p.Y);
        box.maxY = std::max(box.maxY, p.Y);
    }
    return box;
}

// The coordinate pairs a table's rows are read in: a pair table's existing pair, then its refined
// one; else the X and Y columns as passed.
ПарыКоординат парыЧтения(const TextGrid& grid, int графаX, int графаY) {
    if (grid.text(0, 3) == ПодписьXСущ)
        return {{3, 4}, {5, 6}};
    if (grid.text(0, 2) == ПодписьXСущ)
        return {{2, 3}, {4, 5}};
    return {{графаX, графаY}};
}

// The rows of a point table as the one reading of its points gives them, read as the caller reads
// its contours (closed rings, or open pieces).
class СтрокиКонтуров {
public:
    СтрокиКонтуров(const TextGrid& grid, int графаX, int графаY, bool открытыеКонцы)
        : m_точки(grid, парыЧтения(grid, графаX, графаY), ЧтениеКонтуровТочек{открытыеКонцы, 0}) {}
    // A separator or a marker: it lies between contours. A row past the last is not blank.
    bool пустая(int row) const { return m_точки.междуКонтурами(row); }
    const ТочкиТаблицы& точки() const { return m_точки; }

private:
    ТочкиТаблицы m_точки;
};

// The last row of the contour that starts at `start`; with open ends also its last row before a
// blank row, which the reading of the rows already makes the end of any contour.
int конецКонтура(const СтрокиКонтуров& rows, int start) { return rows.точки().конецКонтура(start); }

class Чтение {
public:
    Чтение(const TextGrid& grid, const ТочкиТаблицы& rows, size_t pair, int acc)
        : g(grid), строки(rows), пара(pair), A(acc) {}

    // The points of rows first..last in the pair read (a row without a position there, a pair
    // table's point on its other side only, is no point of it), and the largest error of those
    // rows when asked. A row that cannot be read is no point either: its caller names it.
    МассивXY точки(int first, int last, double* error) const {
        std::vector<int> rows;
        rows.reserve(static_cast<size_t>(std::max(0, last - first + 1)));
        for (int r = first; r <= last; ++r)
            rows.push_back(r);
        return точки(rows, error);
    }
    // The same over the rows given, in their order.
    МассивXY точки(const std::vector<int>& rows, double* error) const {
        МассивXY list;
        list.reserve(rows.size());
        for (const int r : rows) {
            const std::optional<ПоложениеТочки> position = строки.положение(r, пара);
            if (!position)
                continue;
            list.push_back({position->X, position->Y});
            if (error) {
                QString cleaned;
                const QStringView acc = очищенныйВид(g, r, A, cleaned);
                if (const std::optional<double> value = acc.isEmpty() ? std::nullopt : ЧислоГрафы(acc);
                    value && *value > *error)
                    *error = *value;
            }
        }
        return list;
    }

    // The corners of contour k's ring for the geometry engine, with the row of each: its points in
    // order, a point typed again right after itself taken once, the closing point (the first again)
    // left off, its row kept as the row closing the ring (-1 for a ring typed without it).
    struct Углы {
        МассивXY углы;
        std::vector<int> строки;
        int замыкающая = -1;
    };
    Углы углы(const КонтурТаблицы& k) const {
        std::vector<int> rows = k.Ряд;
        if (rows.empty())
            for (int r = k.ПерваяСтрока; r <= k.ПоследняяСтрока; ++r)
                rows.push_back(r);
        Углы ring;
        for (const int r : rows) {
            const std::optional<ПоложениеТочки> position = строки.положение(r, пара);
            if (!position)
                continue;
            if (!ring.углы.empty() && ring.углы.back().X == position->X && ring.углы.back().Y == position->Y)
                continue;
            ring.углы.push_back({position->X, position->Y});
            ring.строки.push_back(r);
        }
        if (ring.углы.size() > 1 && ring.углы.back().X == ring.углы.front().X && ring.углы.back().Y == ring.углы.front().Y) {
            ring.углы.pop_back();
            ring.замыкающая = ring.строки.back();
            ring.строки.pop_back();
        }
        return ring;
    }

    const TextGrid& g;
    const ТочкиТаблицы& строки;
    size_t пара;
    int A;
};

// Reads rows i..end into entry e, its area as an outer boundary's (the kind is decided when every
// contour is read, by kindsAndOrder).
void прочитатьКонтур(Чтение& reading, КонтурыТаблицы& entries, size_t e, int i, int end) {
    КонтурТаблицы& entry = entries[e];
    entry.ПоследняяСтрока = end;
    entry.Погрешность = -2;
    entry.Прочитан = true;
    // The largest error over every row of it; a ring of pieces over its points, each once.
    МассивXY list = reading.точки(i, end, &entry.Погрешность);
    if (!entry.Ряд.empty())
        list = reading.точки(entry.Ряд, nullptr);
    const int lastPoint = static_cast<int>(list.size()) - 1;
    entry.Площадь = ОкруглитьКЧетному(ПлощадьКонтура(list, 0, lastPoint), 2);
    entry.СоотношениеСторон = СоотношениеСторон(рамкаТочек(list));
    entry.Внешний = 1;
}

// The plot a designation names: its base, trimmed (as the contours are grouped by plot).
QString ключУчастка(const QString& designation) { return ОбрезатьПробелы(ОсноваОбозначения(designation)); }

// The topology of the rings read, as the geometry engine answers it, and the kind of each contour.
// A ring of an area whose sides cross is named (Самопересечение) and lies in no other. A ring that
// repeats or overlaps an earlier ring of its plot (its designation's base) is named (Повтор,
// Перекрытие); rings of other plots (parts of a plot may share ground) are only tested for lying
// inside. A ring lying inside an odd number of the others is an inner boundary (a hole; an island
// in a hole is outer again): inside means its region lies in the other's (its boundary may run
// along the other's); a ring touching another from outside is a contour of its own. The rings counted
// are every ring before it and the rings after it of its own designation, so a hole listed before
// its outer boundary is a hole all the same. A hole's enclosing outer boundary is the smallest
// outer ring it lies in.
void kindsAndOrder(const Чтение& reading, КонтурыТаблицы& entries) {
    // The entries of an area, in order, and those of no area whose points do not lie on one line (a
    // ring crossing itself whose lobes cancel out): these are only tested for crossing.
    std::vector<size_t> read;
    std::vector<Чтение::Углы> corners;
    for (size_t e = 0; e < entries.size(); ++e) {
        if (!entries[e].Прочитан || entries[e].БезКольца)
            continue;
        Чтение::Углы ring = reading.углы(entries[e]);
        if (entries[e].Площадь == 0 && НаОднойПрямой(ring.углы))
            continue;
        read.push_back(e);
        corners.push_back(std::move(ring));
    }
    std::vector<МассивXY> rings;
    rings.reserve(corners.size());
    for (const Чтение::Углы& ring : corners)
        rings.push_back(ring.углы);
    const ТопологияКолец topology(rings);
    std::vector<bool> crossing(read.size(), false);
    for (size_t i = 0; i < read.size(); ++i) {
        const std::optional<ПересечениеСторон> at = topology.пересечение(i);
        // A ring of no area takes no part in the tests of lying inside.
        crossing[i] = entries[read[i]].Площадь == 0;
        if (!at)
            continue;
        crossing[i] = true;
        const Чтение::Углы& ring = corners[i];
        const size_t n = ring.строки.size();
        const auto end = [&](size_t side) {
            return side + 1 < n ? ring.строки[side + 1] : ring.замыкающая >= 0 ? ring.замыкающая : ring.строки[0];
        };
        КонтурТаблицы& entry = entries[read[i]];
        entry.Изъян = ИзъянКонтура{ВидИзъяна::Самопересечение, entry.ПерваяСтрока, entry.ПоследняяСтрока,
                                    ring.строки[at->сторона], end(at->сторона), ring.строки[at->другая], end(at->другая)};
    }
    std::vector<QString> plots;
    plots.reserve(read.size());
    for (const size_t e : read)
        plots.push_back(ключУчастка(entries[e].Обозначение));
    std::vector<std::vector<size_t>> enclosing(entries.size());
    for (size_t i = 0; i < read.size(); ++i) {
        if (crossing[i])
            continue;
        const size_t e = read[i];
        for (size_t j = 0; j < read.size(); ++j) {
            const size_t k = read[j];
            if (j == i || crossing[j])
                continue;
            const bool ownPlot = plots[j] == plots[i];
            if (k > e && !ownPlot)
                continue;
            const РасположениеКолец where = topology.расположение(i, j);
            if (where == РасположениеКолец::Внутри && (k < e || entries[k].Обозначение == entries[e].Обозначение))
                enclosing[e].push_back(k);
            else if (k < e && ownPlot && !entries[e].Изъян &&
                     (where == РасположениеКолец::Совпадают || where == РасположениеКолец::Перекрываются))
                entries[e].Изъян = ИзъянКонтура{where == РасположениеКолец::Совпадают ? ВидИзъяна::Повтор : ВидИзъяна::Перекрытие,
                                                entries[e].ПерваяСтрока, entries[e].ПоследняяСтрока,
                                                entries[k].ПерваяСтрока, entries[k].ПоследняяСтрока};
        }
    }
    for (size_t e = 0; e < entries.size(); ++e) {
        if (enclosing[e].size() % 2 == 0)
            continue;
        entries[e].Площадь = -entries[e].Площадь;
        entries[e].Внешний = 0;
    }
    for (size_t e = 0; e < entries.size(); ++e) {
        if (entries[e].Внешний == 1)
            continue;
        for (const size_t k : enclosing[e])
            if (entries[k].Внешний == 1 &&
                (entries[e].Охватывающий < 0 ||
                 entries[k].Площадь < entries[static_cast<size_t>(entries[e].Охватывающий)].Площадь))
                entries[e].Охватывающий = static_cast<int>(k);
    }
}

// Entry e breaks the order of the contours' numbering.
bool нарушаетПорядок(const КонтурыТаблицы& entries, size_t e) {
    const КонтурТаблицы& entry = entries[e];
    if (e == 0 || !entry.Прочитан)
        return false;
    const КонтурТаблицы& before = entries[e - 1];
    if (ОсноваОбозначения(entry.Обозначение) != ОсноваОбозначения(before.Обозначение))
        return false;
    // An outer boundary after its own hole, listed first.
    if (entry.Внешний == 1 && before.Внешний == 0 && before.Охватывающий == static_cast<int>(e))
        return false;
    if (entry.Внешний == 1)
        return entry.Обозначение == before.Обозначение;
    return entry.Обозначение != before.Обозначение;
}

QString текстВопроса(const ПараметрыКонтуров& p) {
    QString text = QStringLiteral("Порядок нумерации контуров, внутренних и внешних границ контуров нарушен");
    if (!p.ЗаголовокРаздела.isEmpty())
        text += QStringLiteral(" в таблице \"%1\" в разделе \"%2\"").arg(p.ЗаголовокТаблицы, p.ЗаголовокРаздела);
    return text + QStringLiteral(". Исправить?");
}

void перенумеровать(TextGrid& grid, КонтурыТаблицы& entries, const QString& defaultDesignation) {
    QString base = defaultDesignation;
    if (base.isEmpty()) {
        for (const auto& entry : entries) {
            if (!entry.Обозначение.isEmpty()) {
                base = entry.Обозначение;
                break;
            }
        }
    }
    base = ОсноваОбозначения(base);
    int n = 0;
    const bool redraw = grid.redraw();
    grid.setRedraw(false);
    for (auto& entry : entries) {
        const QString own = ОсноваОбозначения(entry.Обозначение);
        if (!own.isEmpty() && own != base) {
            base = own;
            n = 0;
        }
        if (entry.Внешний == 1)
            ++n;
        entry.Обозначение = base + u'(' + QString::number(n) + u')';
        if (entry.Прочитан && entry.Внешний == 1) {
            if (entry.ПерваяСтрока == 1) {
                grid.insertRow(1);
                for (auto& other : entries) {
                    ++other.ПерваяСтрока;
                    if (other.Прочитан)
                        ++other.ПоследняяСтрока;
                    if (other.Изъян)
                        for (int* row : {&other.Изъян->первая, &other.Изъян->последняя, &other.Изъян->a,
                                         &other.Изъян->b, &other.Изъян->c, &other.Изъян->d})
                            *row += *row > 0;
                }
            }
            grid.setText(entry.ПерваяСтрока - 1, 1, entry.Обозначение);
        } else if (entry.ПерваяСтрока - 1 >= 1) {
            // The caption row above a first contour is never a marker row.
            grid.setText(entry.ПерваяСтрока - 1, 1, QString());
        }
    }
    grid.setRedraw(redraw);
}

// When the contours break the order of their numbering, asks whether to renumber them and does on
// Yes.
void проверитьПорядок(TextGrid& g, КонтурыТаблицы& entries, const ПараметрыКонтуров& параметры, Prompter& asker) {
    bool violation = false;
    for (size_t e = 0; e < entries.size(); ++e)
        violation = нарушаетПорядок(entries, e) || violation;
    if (violation
        && asker.message(текстВопроса(параметры), MessageButtons::YesNo, MessageIcon::Question, {}, Answer::Yes)
               == Answer::Yes)
        перенумеровать(g, entries, параметры.ОбозначениеПоУмолчанию);
}

}  // namespace

bool ТаблицаСПарами(const TextGrid& grid) {
    return grid.text(0, 3) == ПодписьXСущ || grid.text(0, 2) == ПодписьXСущ;
}

bool СтрокаКонтураПуста(const TextGrid& grid, int row) {
    if (row < 0 || row >= grid.rows())
        return false;
    for (int c = 2; c < grid.cols(); ++c) {
        if (!ПустаяЯчейка(grid.textView(row, c)))
            return false;
    }
    return true;
}

QString ОсноваОбозначения(const QString& designation) {
    const qsizetype at = designation.indexOf(u'(');
    return at < 0 ? designation : designation.left(at);
}

int КонецКонтура(const TextGrid& grid, int графаX, int графаY, int start, bool, bool открытыеКонцы) {
    if (grid.rows() < 2)
        return grid.rows() - 1;
    return конецКонтура(СтрокиКонтуров(grid, графаX, графаY, открытыеКонцы), start);
}

namespace {

// Tidies the blank rows (РасставитьПустыеСтроки); the rows of the grid after, each the row it was
// before (-1 for a blank row inserted).
std::vector<int> расставить(TextGrid* grid, int графаX, int графаY, bool открытыеКонцы) {
    std::vector<int> same;
    if (grid)
        for (int r = 0; r < grid->rows(); ++r)
            same.push_back(r);
    if (!grid || grid->rows() < 2)
        return same;
    const int rows = grid->rows();
    std::optional<СтрокиКонтуров> read(std::in_place, *grid, графаX, графаY, открытыеКонцы);
    auto blank = [&](int r) { return read->пустая(r); };
    auto col1Empty = [&](int r) { return ПустаяЯчейка(grid->textView(r, 1)); };

    // Collapsing pass over the row order: `order` holds the rows kept so far, `cur` the row
    // examined, `next` the first row not yet looked at.
    std::vector<int> order;
    order.reserve(static_cast<size_t>(rows) + 1);
    order.push_back(0);
    std::optional<int> cur = 1;
    int next = 2;
    bool stopped = false;
    while (cur) {
        const size_t count = order.size() + 1 + static_cast<size_t>(rows - next);
        if (count == 2) {
            stopped = true;
            break;
        }
        if (next >= rows) {
            if (blank(*cur))
                cur.reset();
            break;
        }
        if (blank(*cur) && blank(next)) {
            if (col1Empty(next)) {
                ++next;
                continue;
            }
            if (col1Empty(*cur)) {
                cur = next++;
                continue;
            }
        }
        order.push_back(*cur);
        cur = next++;
    }
    if (cur)
        order.push_back(*cur);
    for (int r = next; r < rows; ++r)
        order.push_back(r);

    if (!stopped && order.size() > 1 && blank(order[1]) && col1Empty(order[1]))
        order.erase(order.begin() + 1);

    ПереставитьСтроки(*grid, order);
    if (stopped)
        return order;

    // Separating pass: a blank row after every contour that runs straight into the next.
    read.emplace(*grid, графаX, графаY, открытыеКонцы);
    std::vector<int> withBlanks;
    withBlanks.reserve(static_cast<size_t>(grid->rows()) + 16);
    const int count = grid->rows();
    for (int r = 0; r < 1 && r < count; ++r)
        withBlanks.push_back(r);
    bool inserted = false;
    int i = 1;
    while (i < count) {
        if (blank(i)) {
            withBlanks.push_back(i++);
            continue;
        }
        const int j = конецКонтура(*read, i);
        for (int r = i; r <= j && r < count; ++r)
            withBlanks.push_back(r);
        if (i < j && j != count - 1 && !blank(j + 1)) {
            withBlanks.push_back(-1);
            inserted = true;
        }
        i = std::max(j + 1, i + 1);
    }
    if (!inserted)
        return order;
    ПереставитьСтроки(*grid, withBlanks);
    std::vector<int> before;
    before.reserve(withBlanks.size());
    for (const int r : withBlanks)
        before.push_back(r < 0 ? -1 : order[static_cast<size_t>(r)]);
    return before;
}

}  // namespace

void РасставитьПустыеСтроки(TextGrid* grid, int графаX, int графаY, bool открытыеКонцы) {
    расставить(grid, графаX, графаY, открытыеКонцы);
}

std::vector<std::pair<int, int>> КонтурыБезПлощади(const TextGrid& grid, int графаX, int графаY,
                                                   const ПараметрыКонтуров& параметры) {
    std::vector<std::pair<int, int>> none;
    const СтрокиКонтуров read(grid, графаX, графаY, параметры.ОткрытыеКонцы || параметры.КольцаИзЧастей);
    const size_t pair = ТаблицаСПарами(grid) && !параметры.СуществующаяПара ? 1 : 0;
    const Чтение reading(grid, read.точки(), pair, 0);
    // A ring crossing itself whose lobes cancel out is named by the topology of the rings instead.
    const auto noArea = [](const МассивXY& list) {
        return !list.empty() && ОкруглитьКЧетному(ПлощадьКонтура(list, 0, static_cast<int>(list.size()) - 1), 2) == 0 &&
               !КольцоПересекаетСебя(list);
    };
    if (параметры.КольцаИзЧастей) {
        for (const КольцоЧастей& ring : read.точки().кольцаЧастей())
            if (noArea(reading.точки(ring.ряд, nullptr)))
                none.emplace_back(ring.первая, ring.последняя);
        return none;
    }
    for (const auto& [first, last] : read.точки().контуры())
        if (noArea(reading.точки(first, last, nullptr)))
            none.emplace_back(first, last);
    return none;
}

std::vector<ЦепочкаБезКольца> ЧастиБезКольца(const TextGrid& grid, int графаX, int графаY,
                                             const ПараметрыКонтуров& параметры) {
    if (!параметры.КольцаИзЧастей)
        return {};
    return СтрокиКонтуров(grid, графаX, графаY, true).точки().цепочкиБезКольца();
}

std::vector<НезамкнутыйКонтур> НезамкнутыеКонтуры(const TextGrid& grid, int графаX, int графаY,
                                                 const ПараметрыКонтуров& параметры) {
    std::vector<НезамкнутыйКонтур> open;
    if (параметры.ОткрытыеКонцы || параметры.КольцаИзЧастей)
        return open;
    const СтрокиКонтуров read(grid, графаX, графаY, false);
    const ТочкиТаблицы& rows = read.точки();
    const auto point = [&](int r) { return rows.вид(r) == ВидСтрокиТочек::Точка; };
    for (const auto& [first, last] : rows.контуры()) {
        int start = first;
        while (start <= last && !point(start))
            ++start;
        if (start > last)
            continue;
        if (last > start && point(last) && rows.строка(last).положения == rows.строка(start).положения)
            continue;
        НезамкнутыйКонтур contour{first, last};
        for (int r = last + 1; r < rows.строк() && contour.повтор < 0; ++r) {
            if (contour.пустая < 0 && rows.вид(r) == ВидСтрокиТочек::Разделитель)
                contour.пустая = r;
            if (point(r) && rows.строка(r).положения == rows.строка(start).положения)
                contour.повтор = r;
        }
        if (contour.повтор < 0)
            contour.пустая = -1;
        open.push_back(contour);
    }
    return open;
}

КонтурыТаблицы КонтурыИзТаблицы(TextGrid* grid, int& графаX, int& графаY, int графаПогрешности,
                                const ПараметрыКонтуров& параметры) {
    return КонтурыИзТаблицы(grid, графаX, графаY, графаПогрешности, параметры, prompter());
}

namespace {

// The contours of a grid whose blank rows are tidied, as КонтурыИзТаблицы reads them, with the
// topology of their rings; `спросить` says whether their numbering is one to ask about.
КонтурыТаблицы прочитатьКонтуры(const TextGrid& g, int& графаX, int& графаY, int графаПогрешности,
                                const ПараметрыКонтуров& параметры, bool& спросить) {
    КонтурыТаблицы entries;
    спросить = false;
    const bool pieces = параметры.ОткрытыеКонцы || параметры.КольцаИзЧастей;
    const int rows = g.rows();
    const СтрокиКонтуров read(g, графаX, графаY, pieces);
    auto blank = [&](int r) { return read.пустая(r); };

    int i = 1;
    while (i < rows && blank(i))
        ++i;
    if (i >= rows)
        return entries;

    QString current = параметры.ОбозначениеПоУмолчанию;
    if (i > 1) {
        const QString marker = текстМаркера(g, i - 1);
        if (!marker.isEmpty())
            current = marker;
    }

    bool pair = false;
    bool existing = параметры.СуществующаяПара;
    if (g.text(0, 3) == ПодписьXСущ) {
        pair = true;
        графаX = existing ? 3 : 5;
        графаY = existing ? 4 : 6;
    } else if (g.text(0, 2) == ПодписьXСущ) {
        pair = true;
        графаX = existing ? 2 : 4;
        графаY = existing ? 3 : 5;
    }

    Чтение reading(g, read.точки(), pair && !existing ? 1 : 0, графаПогрешности);
    if (параметры.КольцаИзЧастей) {
        // Each ring its pieces form end to start, each point once, and each chain of pieces that
        // forms none read whole over its rows (БезКольца: a calculation that sums areas names it
        // before, see ЧастиБезКольца), in table order, each named by the marker before its first row.
        struct Ряды {
            int первая, последняя;
            const std::vector<int>* ряд;
        };
        std::vector<Ряды> spans;
        for (const КольцоЧастей& ring : read.точки().кольцаЧастей())
            spans.push_back({ring.первая, ring.последняя, &ring.ряд});
        for (const ЦепочкаБезКольца& chain : read.точки().цепочкиБезКольца())
            spans.push_back({chain.первая, chain.последняя, nullptr});
        std::sort(spans.begin(), spans.end(), [](const Ряды& a, const Ряды& b) { return a.первая < b.первая; });
        bool formed = false;
        for (const Ряды& span : spans) {
            if (span.первая > 1 && blank(span.первая - 1)) {
                const QString marker = текстМаркера(g, span.первая - 1);
                if (!marker.isEmpty())
                    current = marker;
            }
            entries.push_back({current, span.первая});
            entries.back().БезКольца = !span.ряд;
            if (span.ряд)
                entries.back().Ряд = *span.ряд;
            if (span.последняя > span.первая)
                прочитатьКонтур(reading, entries, entries.size() - 1, span.первая, span.последняя);
            formed = formed || span.последняя > read.точки().конецКонтура(span.первая);
        }
        kindsAndOrder(reading, entries);
        спросить = !formed;
        return entries;
    }
    entries.push_back({current, i});
    const int last = rows - 1;
    while (true) {
        const size_t e = entries.size() - 1;
        const int end = конецКонтура(read, i);
        if (end > i)
            прочитатьКонтур(reading, entries, e, i, end);
        if (end >= last)
            break;
        i = std::max(end, i) + 1;
        if (!blank(i))
            continue;
        while (i + 1 < rows && blank(i + 1))
            ++i;
        if (i + 1 >= rows)
            break;  // only blank rows follow: no further contour
        const QString marker = текстМаркера(g, i);
        if (!marker.isEmpty())
            current = marker;
        ++i;
        entries.push_back({current, i});
    }

    kindsAndOrder(reading, entries);
    // Open pieces are no contours to number: nothing asked, no marker written for them.
    спросить = !параметры.ОткрытыеКонцы;
    return entries;
}

}  // namespace

КонтурыТаблицы КонтурыИзТаблицы(TextGrid* grid, int& графаX, int& графаY, int графаПогрешности,
                                const ПараметрыКонтуров& параметры, Prompter& asker) {
    if (!grid)
        return {};
    РасставитьПустыеСтроки(grid, графаX, графаY, параметры.ОткрытыеКонцы || параметры.КольцаИзЧастей);
    bool ask = false;
    КонтурыТаблицы entries = прочитатьКонтуры(*grid, графаX, графаY, графаПогрешности, параметры, ask);
    // Contours the topology names are refused by every reader: their numbering is not asked about,
    // nor the table changed for it.
    const bool faults = std::any_of(entries.begin(), entries.end(), [](const КонтурТаблицы& k) { return k.Изъян.has_value(); });
    if (ask && !faults)
        проверитьПорядок(*grid, entries, параметры, asker);
    return entries;
}

КонтурыТаблицы КонтурыСтрокТаблицы(const TextGrid& grid, int& графаX, int& графаY, int графаПогрешности,
                                   const ПараметрыКонтуров& параметры) {
    TextGrid tidied = grid;
    tidied.setChangeHandler({});  // the copy is no part of the plan
    const std::vector<int> before = расставить(&tidied, графаX, графаY, параметры.ОткрытыеКонцы || параметры.КольцаИзЧастей);
    bool ask = false;
    КонтурыТаблицы entries = прочитатьКонтуры(tidied, графаX, графаY, графаПогрешности, параметры, ask);
    // Every row a contour names is a point's, or the row after its last, which the tidying keeps.
    const auto row = [&](int& r) {
        if (r >= 0 && r < static_cast<int>(before.size()) && before[static_cast<size_t>(r)] >= 0)
            r = before[static_cast<size_t>(r)];
    };
    for (КонтурТаблицы& k : entries) {
        row(k.ПерваяСтрока);
        row(k.ПоследняяСтрока);
        for (int& r : k.Ряд)
            row(r);
        if (k.Изъян)
            for (int* r : {&k.Изъян->первая, &k.Изъян->последняя, &k.Изъян->a, &k.Изъян->b, &k.Изъян->c, &k.Изъян->d})
                row(*r);
    }
    return entries;
}

std::vector<ИзъянКонтура> ИзъяныКонтуров(const TextGrid& grid, int графаX, int графаY, const ПараметрыКонтуров& параметры) {
    std::vector<ИзъянКонтура> found;
    for (const КонтурТаблицы& k : КонтурыСтрокТаблицы(grid, графаX, графаY, 0, параметры))
        if (k.Изъян)
            found.push_back(*k.Изъян);
    return found;
}

QString ОписаниеИзъяна(const ИзъянКонтура& изъян) {
    const QString rows = QStringLiteral("строки %1–%2").arg(изъян.первая).arg(изъян.последняя);
    const auto contour = [](int first, int last) { return QStringLiteral("контур в строках %1–%2").arg(first).arg(last); };
    switch (изъян.вид) {
    case ВидИзъяна::Самопересечение:
        return rows + QStringLiteral(": стороны контура между строками %1 и %2 и между строками %3 и %4 пересекаются "
                                     "(граница пересекает сама себя: проверьте порядок точек, две строки могли "
                                     "поменяться местами)")
                          .arg(изъян.a).arg(изъян.b).arg(изъян.c).arg(изъян.d);
    case ВидИзъяна::Повтор:
        return rows + QStringLiteral(": контур повторяет %1 (набран дважды): удалите лишнюю копию").arg(contour(изъян.a, изъян.b));
    case ВидИзъяна::Перекрытие:
        return rows + QStringLiteral(": контур перекрывает %1 (контуры одного участка не должны заходить друг на "
                                     "друга)")
                          .arg(contour(изъян.a, изъян.b));
    }
    return rows;
}
