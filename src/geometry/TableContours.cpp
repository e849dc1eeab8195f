#include <algorithm>
#include <optional>

#include "geometry/TableContours.h"
#include "geometry/BlankCell.h"

#include "app/NumberReading.h"
#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "geometry/PlaneGeometry.h"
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

// The marker text of a blank row: its column 1, trimmed, unless that is empty.
QString текстМаркера(const TextGrid& grid, int row) {
    const QString text = ОбрезатьПробелы(grid.text(row, 1));
    return ПустаяЯчейка(text) ? QString() : text;
}

// A ring read for the containment test, with its box.
struct Кольцо {
    МассивXY точки;
    Габариты рамка;
};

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

// A ring the pieces of an adjacent plot form: its first and last row; whether it comes back to its
// first point (a lone run typed without its closing row counts as a ring, as any ring does);
// whether it runs across a break between pieces.
struct КольцоЧастей {
    int первая = 0;
    int последняя = 0;
    bool замкнуто = true;
    bool изЧастей = false;
};

// The rings the pieces (rows read as open pieces) form, in table order.
std::vector<КольцоЧастей> кольцаИзЧастей(const ТочкиТаблицы& rows) {
    std::vector<КольцоЧастей> rings;
    const int count = rows.строк();
    const auto point = [&](int r) { return rows.вид(r) == ВидСтрокиТочек::Точка; };
    int i = 1;
    while (i < count) {
        if (rows.междуКонтурами(i)) {
            ++i;
            continue;
        }
        const int pieceEnd = rows.конецКонтура(i);
        int first = i;
        while (first <= pieceEnd && !point(first))
            ++first;
        int closing = -1;
        for (int r = first + 1; first <= pieceEnd && r < count && closing < 0; ++r)
            if (point(r) && rows.строка(r).положения == rows.строка(first).положения)
                closing = r;
        if (closing >= 0) {
            rings.push_back({i, closing, true, closing > pieceEnd});
            i = closing + 1;
            continue;
        }
        bool more = false;
        for (int r = pieceEnd + 1; r < count && !more; ++r)
            more = point(r);
        rings.push_back({i, more ? count - 1 : pieceEnd, !more, more});
        i = more ? count : pieceEnd + 1;
    }
    return rings;
}

class Чтение {
public:
    Чтение(const TextGrid& grid, const ТочкиТаблицы& rows, size_t pair, int acc)
        : g(grid), строки(rows), пара(pair), A(acc) {}

    // The points of rows first..last in the pair read (a row without a position there, a pair
    // table's point on its other side only, is no point of it), and the largest error of those
    // rows when asked. A row that cannot be read is no point either: its caller names it.
    МассивXY точки(int first, int last, double* error) const {
        МассивXY list;
        list.reserve(static_cast<size_t>(std::max(0, last - first + 1)));
        for (int r = first; r <= last; ++r) {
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

    // Keeps the points just read for contour k as its ring, or forgets its ring when they are
    // not the rows the ring stands for.
    void запомнить(size_t k, const МассивXY& points, bool wholeContour) {
        if (кольца.size() <= k)
            кольца.resize(k + 1);
        if (wholeContour)
            кольца[k] = Кольцо{points, рамкаТочек(points)};
        else
            кольца[k].reset();
    }

    const Кольцо& кольцо(const КонтурыТаблицы& entries, size_t k) {
        if (кольца.size() <= k)
            кольца.resize(k + 1);
        if (!кольца[k]) {
            Кольцо ring;
            ring.точки = точки(entries[k].ПерваяСтрока, entries[k].ПоследняяСтрока, nullptr);
            ring.рамка = рамкаТочек(ring.точки);
            кольца[k] = std::move(ring);
        }
        return *кольца[k];
    }

    const TextGrid& g;
    const ТочкиТаблицы& строки;
    size_t пара;
    int A;
    std::vector<std::optional<Кольцо>> кольца;
};

bool вРамке(const Габариты& box, const ТочкаXY& p) {
    return p.X >= box.minX && p.X <= box.maxX && p.Y >= box.minY && p.Y <= box.maxY;
}

bool внутри(const Кольцо& ring, const ТочкаXY& p) {
    if (ring.точки.empty() || !вРамке(ring.рамка, p))
        return false;
    return ТочкаВнутриКонтура(ring.точки, p, 0, static_cast<int>(ring.точки.size()) - 1);
}

// Reads rows i..end into entry e, its area as an outer boundary's (the kind is decided when every
// contour is read, by kindsAndOrder).
void прочитатьКонтур(Чтение& reading, КонтурыТаблицы& entries, size_t e, int i, int end) {
    КонтурТаблицы& entry = entries[e];
    entry.ПоследняяСтрока = end;
    entry.Погрешность = -2;
    entry.Прочитан = true;
    const МассивXY list = reading.точки(i, end, &entry.Погрешность);
    // The ring of this contour, for the containment test of the contours after it.
    reading.запомнить(e, list, i == entry.ПерваяСтрока);
    const int lastPoint = static_cast<int>(list.size()) - 1;
    entry.Площадь = ОкруглитьКЧетному(ПлощадьКонтура(list, 0, lastPoint), 2);
    entry.СоотношениеСторон = СоотношениеСторон(рамкаТочек(list));
    entry.Внешний = 1;
}

// Ring e lies inside ring k: its first two points lie within k's.
bool кольцоВнутри(Чтение& reading, const КонтурыТаблицы& entries, size_t e, size_t k) {
    const Кольцо& ring = reading.кольцо(entries, e);
    if (ring.точки.size() < 2)
        return false;
    const Кольцо& outer = reading.кольцо(entries, k);
    return внутри(outer, ring.точки[0]) && внутри(outer, ring.точки[1]);
}

// The kind of each contour read: a ring inside an odd number of the others is an inner boundary
// (a hole; an island in a hole is outer again). The rings counted are every ring before it and
// the rings after it of its own designation, so a hole listed before its outer boundary is a hole
// all the same. A hole's enclosing outer boundary is the smallest outer ring it lies in.
void kindsAndOrder(Чтение& reading, КонтурыТаблицы& entries) {
    std::vector<std::vector<size_t>> enclosing(entries.size());
    for (size_t e = 0; e < entries.size(); ++e) {
        if (!entries[e].Прочитан || entries[e].Площадь == 0)
            continue;
        for (size_t k = 0; k < entries.size(); ++k) {
            if (k == e || !entries[k].Прочитан || entries[k].Площадь == 0)
                continue;
            if (k > e && entries[k].Обозначение != entries[e].Обозначение)
                continue;
            if (кольцоВнутри(reading, entries, e, k))
                enclosing[e].push_back(k);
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

void РасставитьПустыеСтроки(TextGrid* grid, int графаX, int графаY, bool открытыеКонцы) {
    if (!grid || grid->rows() < 2)
        return;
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
        return;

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
    if (inserted)
        ПереставитьСтроки(*grid, withBlanks);
}

std::vector<std::pair<int, int>> КонтурыБезПлощади(const TextGrid& grid, int графаX, int графаY,
                                                   const ПараметрыКонтуров& параметры) {
    std::vector<std::pair<int, int>> none;
    const СтрокиКонтуров read(grid, графаX, графаY, параметры.ОткрытыеКонцы || параметры.КольцаИзЧастей);
    const size_t pair = ТаблицаСПарами(grid) && !параметры.СуществующаяПара ? 1 : 0;
    const Чтение reading(grid, read.точки(), pair, 0);
    std::vector<std::pair<int, int>> contours = read.точки().контуры();
    if (параметры.КольцаИзЧастей) {
        contours.clear();
        for (const КольцоЧастей& ring : кольцаИзЧастей(read.точки()))
            if (ring.замкнуто)
                contours.emplace_back(ring.первая, ring.последняя);
    }
    for (const auto& [first, last] : contours) {
        const МассивXY list = reading.точки(first, last, nullptr);
        if (!list.empty() &&
            ОкруглитьКЧетному(ПлощадьКонтура(list, 0, static_cast<int>(list.size()) - 1), 2) == 0)
            none.emplace_back(first, last);
    }
    return none;
}

std::vector<std::pair<int, int>> ЧастиБезКольца(const TextGrid& grid, int графаX, int графаY,
                                                const ПараметрыКонтуров& параметры) {
    std::vector<std::pair<int, int>> open;
    if (!параметры.КольцаИзЧастей)
        return open;
    for (const КольцоЧастей& ring : кольцаИзЧастей(СтрокиКонтуров(grid, графаX, графаY, true).точки()))
        if (!ring.замкнуто)
            open.emplace_back(ring.первая, ring.последняя);
    return open;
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

КонтурыТаблицы КонтурыИзТаблицы(TextGrid* grid, int& графаX, int& графаY, int графаПогрешности,
                                const ПараметрыКонтуров& параметры, Prompter& asker) {
    КонтурыТаблицы entries;
    if (!grid)
        return entries;
    const bool pieces = параметры.ОткрытыеКонцы || параметры.КольцаИзЧастей;
    РасставитьПустыеСтроки(grid, графаX, графаY, pieces);
    TextGrid& g = *grid;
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
        // Each ring its pieces form, named by the marker before its first row.
        bool formed = false;
        for (const КольцоЧастей& ring : кольцаИзЧастей(read.точки())) {
            if (ring.первая > 1 && blank(ring.первая - 1)) {
                const QString marker = текстМаркера(g, ring.первая - 1);
                if (!marker.isEmpty())
                    current = marker;
            }
            entries.push_back({current, ring.первая});
            if (ring.последняя > ring.первая)
                прочитатьКонтур(reading, entries, entries.size() - 1, ring.первая, ring.последняя);
            formed = formed || ring.изЧастей;
        }
        kindsAndOrder(reading, entries);
        if (!formed)
            проверитьПорядок(g, entries, параметры, asker);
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
    if (!параметры.ОткрытыеКонцы)
        проверитьПорядок(g, entries, параметры, asker);
    return entries;
}
