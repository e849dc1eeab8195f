#include <QHash>
#include <QString>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "plan/PointCoordinates.h"

#include "app/NumberReading.h"
#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "model/DescriptionTables.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"

namespace {

bool начинаетсяС(QStringView caption, char16_t latin, char16_t cyrillic) {
    const QString text = НадписьБезМеток(caption);
    return !text.isEmpty() && (text.front() == QChar(latin) || text.front() == QChar(cyrillic));
}

}  // namespace

QString НадписьБезМеток(QStringView caption) {
    qsizetype i = 0;
    while (i < caption.size() && (caption[i] == u'!' || caption[i] == u'*' || caption[i].isSpace()))
        ++i;
    return caption.mid(i).trimmed().toString();
}

bool КоординатаНеЗаполнена(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == u'-' || c.isSpace(); });
}

std::optional<ПоложениеТочки> ПоложениеВСтроке(const TextGrid& grid, int row, int x, int y) {
    if (!grid.contains(row, x) || !grid.contains(row, y))
        return std::nullopt;
    const std::optional<double> X = ЧислоГрафы(grid.textView(row, x));
    const std::optional<double> Y = X ? ЧислоГрафы(grid.textView(row, y)) : std::nullopt;
    if (!X || !Y)
        return std::nullopt;
    return ПоложениеТочки{*X, *Y};
}

namespace {

QStringView текстЯчейки(const TextGrid& grid, int row, int col) {
    return grid.contains(row, col) ? QStringView(grid.textView(row, col)) : QStringView();
}

// Row r as it reads alone: a point, a point that cannot be read, a separator, or a designation
// alone (a marker until the rows around it say otherwise).
СтрокаТочек строкаОтдельно(const TextGrid& grid, int r, const ПарыКоординат& пары) {
    СтрокаТочек row;
    bool filled = false;
    int firstCoordinate = grid.cols();
    for (const auto& [x, y] : пары) {
        firstCoordinate = std::min({firstCoordinate, x, y});
        const QStringView tx = текстЯчейки(grid, r, x);
        const QStringView ty = текстЯчейки(grid, r, y);
        const bool ex = КоординатаНеЗаполнена(tx);
        const bool ey = КоординатаНеЗаполнена(ty);
        const std::optional<double> vx = ex ? std::nullopt : ЧислоГрафы(tx);
        const std::optional<double> vy = ey ? std::nullopt : ЧислоГрафы(ty);
        if (ex != ey)
            row.ячейки.append({r, ex ? x : y, QString()});
        if (!ex && !vx)
            row.ячейки.append({r, x, tx.toString()});
        if (!ey && !vy)
            row.ячейки.append({r, y, ty.toString()});
        filled = filled || !ex || !ey;
        row.положения.push_back(vx && vy ? std::optional(ПоложениеТочки{*vx, *vy}) : std::nullopt);
    }
    if (!row.ячейки.isEmpty()) {
        row.вид = ВидСтрокиТочек::Нечитаемая;
        std::stable_sort(row.ячейки.begin(), row.ячейки.end(),
                         [](const ЯчейкаНеЧисло& a, const ЯчейкаНеЧисло& b) { return a.графа < b.графа; });
        return row;
    }
    if (filled) {
        row.вид = ВидСтрокиТочек::Точка;
        return row;
    }
    bool name = false;
    bool other = false;
    for (int col = 1; col < grid.cols(); ++col) {
        const bool coordinate = std::any_of(пары.begin(), пары.end(),
                                            [col](const auto& pair) { return pair.first == col || pair.second == col; });
        if (!coordinate && !КоординатаНеЗаполнена(grid.textView(r, col)))
            (col < firstCoordinate ? name : other) = true;
    }
    row.вид = other ? ВидСтрокиТочек::Нечитаемая : name ? ВидСтрокиТочек::Маркер : ВидСтрокиТочек::Разделитель;
    return row;
}

// Both coordinates of the first pair not filled: how a row without any coordinate is named.
void безКоординат(СтрокаТочек& row, int r, const ПарыКоординат& пары) {
    row.вид = ВидСтрокиТочек::Нечитаемая;
    row.положения.assign(пары.size(), std::nullopt);
    if (!пары.empty())
        row.ячейки = {{r, пары.front().first, QString()}, {r, пары.front().second, QString()}};
}

}  // namespace

ТочкиТаблицы::ТочкиТаблицы(const TextGrid& grid, ПарыКоординат пары, ЧтениеКонтуровТочек чтение) {
    const int rows = std::max(grid.rows(), 0);
    m_строки.resize(static_cast<size_t>(rows));
    for (int r = 1; r < rows; ++r) {
        m_строки[static_cast<size_t>(r)] = строкаОтдельно(grid, r, пары);
        if (m_строки[static_cast<size_t>(r)].вид == ВидСтрокиТочек::Нечитаемая &&
            m_строки[static_cast<size_t>(r)].ячейки.isEmpty())
            безКоординат(m_строки[static_cast<size_t>(r)], r, пары);
    }
    отметитьВнутренние(grid, пары, чтение);
    if (чтение.открытыеКонцы)
        связатьЧасти();
}

namespace {

bool разрыв(ВидСтрокиТочек вид) { return вид == ВидСтрокиТочек::Разделитель || вид == ВидСтрокиТочек::Маркер; }

// A point's positions as a key of equal points.
QString ключПоложений(const std::vector<std::optional<ПоложениеТочки>>& places) {
    QString key;
    for (const std::optional<ПоложениеТочки>& place : places)
        key += place ? QString::number(place->X, 'g', 17) + u' ' + QString::number(place->Y, 'g', 17) + u';'
                     : QStringLiteral("-;");
    return key;
}

QString имяКонтура(const TextGrid& grid, int row, int column) {
    if (column <= 0 || !grid.contains(row, column))
        return {};
    const QStringView text = grid.textView(row, column);
    return КоординатаНеЗаполнена(text) ? QString() : text.trimmed().toString();
}

// The rows as the pass over them reads them (a row it has marked a gap reads as one from then
// on): what each row is, where its point lies, and the questions the pass asks of the rows after
// a break.
class РядыКонтуров {
public:
    РядыКонтуров(const TextGrid& grid, const std::vector<СтрокаТочек>& строки, const ПарыКоординат& пары,
                 const ЧтениеКонтуровТочек& чтение)
        : m_grid(grid), m_строки(строки), m_чтение(чтение), m_rows(static_cast<int>(строки.size())),
          m_firstCoordinate(grid.cols()) {
        for (const auto& [x, y] : пары)
            m_firstCoordinate = std::min({m_firstCoordinate, x, y});
    }

    ВидСтрокиТочек kind(int r) const { return m_строки[static_cast<size_t>(r)].вид; }
    const std::vector<std::optional<ПоложениеТочки>>& place(int r) const {
        return m_строки[static_cast<size_t>(r)].положения;
    }
    QString name(int r) const { return имяКонтура(m_grid, r, m_чтение.графаКонтура); }

    // Text in a name column besides the one naming contours (column 1, or the contour column of a
    // table naming each row's contour).
    bool designatedBeside(int r) const {
        const int contourColumn = m_чтение.графаКонтура > 0 ? m_чтение.графаКонтура : 1;
        for (int col = 1; col < m_firstCoordinate && col < m_grid.cols(); ++col)
            if (col != contourColumn && !КоординатаНеЗаполнена(m_grid.textView(r, col)))
                return true;
        return false;
    }

    // A designation alone that reads as a point's own, not a contour's: text in a name column
    // besides the one naming contours (column 1, or the contour column of a table naming each
    // row's contour, which must then carry the contour's own name).
    bool pointName(int r, int first) const {
        if (kind(r) != ВидСтрокиТочек::Маркер)
            return false;
        const int contourColumn = m_чтение.графаКонтура > 0 ? m_чтение.графаКонтура : 1;
        if (m_чтение.графаКонтура > 0 && (name(r).isEmpty() || name(r) != name(first)))
            return false;
        bool designated = designatedBeside(r);
        // Where one column holds both, a point's own name («н4», «12») is told from a contour's
        // designation («:ЗУ1(2)», «(2)», a cadastral number), which always holds ":" or "(".
        if (m_чтение.графаКонтура <= 0 && !designated) {
            const QString text = m_grid.text(r, contourColumn).trimmed();
            designated = !text.isEmpty() && !text.contains(u':') && !text.contains(u'(');
        }
        return designated;
    }

    // In a table naming each row's contour, the contour's own name alone right before the row that
    // closes its ring (rows that cannot be read between them or not).
    bool contourNameBeforeClosing(int r, int first) const {
        if (m_чтение.графаКонтура <= 0 || kind(r) != ВидСтрокиТочек::Маркер || name(r).isEmpty() ||
            name(r) != name(first))
            return false;
        int next = r + 1;
        while (next < m_rows && kind(next) == ВидСтрокиТочек::Нечитаемая)
            ++next;
        return next < m_rows && kind(next) == ВидСтрокиТочек::Точка && name(next) == name(first) &&
               place(next) == place(first);
    }

    // A point's designation alone (pointName) that is a point of the open contour without
    // coordinates: the ring closes after it; or the contour's own name alone right before the row
    // closing its ring (contourNameBeforeClosing).
    bool pointOf(int r, int first) const {
        if (!pointName(r, first))
            return contourNameBeforeClosing(r, first);
        // ... standing inside the ring: the run after it (other points' designations alone in it
        // too) comes back to the ring's first point.
        for (int k = r + 1; k < m_rows && (!разрыв(kind(k)) || pointName(k, first)); ++k)
            if (kind(k) == ВидСтрокиТочек::Точка && (name(k) != name(first) || place(k) == place(first)))
                return name(k) == name(first);
        return false;
    }

    // Read as open pieces, a designation alone right after a point of a piece that is a point's own
    // name: text in a name column besides column 1, or in column 1 a point's designation («4»,
    // «н4»: a number, «н» before it or not). A piece's marker («(2)», «:ЗУ1», a cadastral number)
    // still ends the piece.
    bool pointOfPiece(int r) const {
        if (kind(r) != ВидСтрокиТочек::Маркер || r < 2)
            return false;
        const ВидСтрокиТочек before = kind(r - 1);
        if (before != ВидСтрокиТочек::Точка && before != ВидСтрокиТочек::Нечитаемая)
            return false;
        if (designatedBeside(r))
            return true;
        QStringView text = QStringView(m_grid.textView(r, 1)).trimmed();
        if (!text.isEmpty() && (text.front() == u'н' || text.front() == u'Н'))
            text = text.mid(1);
        return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
    }

    // Whether a point after row `from` repeats the first point of row `first`. The rows of each
    // point are gathered at the first such question, so that a break after a run whose first point
    // never comes back is passed at once (a table of unclosed contours is read in one pass); a
    // table of closed rings never asks.
    bool comesBack(int from, int first) {
        if (!m_rowsOf) {
            m_rowsOf.emplace();
            for (int r = 1; r < m_rows; ++r)
                if (kind(r) == ВидСтрокиТочек::Точка)
                    (*m_rowsOf)[ключПоложений(place(r))].push_back(r);
        }
        const auto same = m_rowsOf->constFind(ключПоложений(place(first)));
        return same != m_rowsOf->constEnd() && std::upper_bound(same->begin(), same->end(), from) != same->end();
    }

    // Whether the separators starting at row `from` lie inside the ring of row `first`, judged run
    // by run after them.
    bool inside(int from, int first) const {
        const QString key = name(first);
        std::optional<int> pieceFirst, restFirst;
        bool found = false;
        const auto startsAtFirst = [&] { return pieceFirst && place(*pieceFirst) == place(first); };
        // The run that ends here comes back: through the first point, or as that point alone.
        const auto back = [&] { return pieceFirst && (found || (startsAtFirst() && !restFirst)); };
        for (int k = from; k < m_rows; ++k) {
            const ВидСтрокиТочек v = kind(k);
            if (v == ВидСтрокиТочек::Разделитель) {
                if (back())
                    return true;
                if (startsAtFirst())
                    return false;
                pieceFirst.reset();
                continue;
            }
            if (v == ВидСтрокиТочек::Маркер && !pointOf(k, first))
                return back();
            if (v != ВидСтрокиТочек::Точка)
                continue;
            if (name(k) != key)
                return back();
            if (!pieceFirst) {
                pieceFirst = k;
                continue;
            }
            if (startsAtFirst()) {
                if (!restFirst) {
                    restFirst = k;
                    continue;
                }
                if (place(k) == place(first))
                    return false;
                if (place(k) == place(*restFirst))
                    return true;
                continue;
            }
            if (place(k) == place(*pieceFirst))
                return false;
            found = found || place(k) == place(first);
        }
        return back();
    }

private:
    const TextGrid& m_grid;
    const std::vector<СтрокаТочек>& m_строки;
    const ЧтениеКонтуровТочек& m_чтение;
    int m_rows;
    int m_firstCoordinate;
    std::optional<QHash<QString, std::vector<int>>> m_rowsOf;
};

}  // namespace

// One pass over the rows, in table order, that decides both what each row between two runs of
// points is and where each contour starts and ends, so that every reader sees the same contours.
// A contour starts at its first row after a break (a separator or a marker) or after the row that
// closed the one before, and ends at the first later point repeating its first point (its first
// row that is a point: a row of its Mt alone before it does not count). An unclosed contour ends
// before the next break, and a marker always ends it. A run of separators after an unclosed run
// lies inside the ring (a gap) where the rows read on past it come back to the ring's first point:
// a later run passing through that point, a lone row repeating it, or a run starting with it whose
// rest closes on its own first point (then the first point closes the ring and the rest is the
// next contour). A run that closes on its own first point, or starts at the ring's first point
// and goes on without closing, is a ring of its own. A caller that reads open pieces never reads
// a ring across a break, and a piece also ends where it closes the ring of the pieces before it
// (it starts at one of their two free ends and comes to the other; the rows after it are the next
// piece); a table that names each row's contour ends a contour at a point of another contour. A
// designation alone with text besides the column naming contours (a point's own designation; in a
// table naming each row's contour, beside the contour's own name, or the contour's own name alone
// right before the row closing its ring; in a table of one name column, a name that is no
// contour's designation) inside a ring (the run after it closes the ring) is a point without
// coordinates, not a marker; so is, read as open pieces, a point's own designation alone right
// after a point of a piece.
void ТочкиТаблицы::отметитьВнутренние(const TextGrid& grid, const ПарыКоординат& пары, const ЧтениеКонтуровТочек& чтение) {
    const int rows = строк();
    РядыКонтуров ряды(grid, m_строки, пары, чтение);
    m_контуры.clear();
    // Read as open pieces, the free ends of the pieces read since the last ring they formed closed
    // (see связатьЧасти: an end that meets another end is no longer free): a piece that starts at
    // one of two free ends and comes to the other closes the ring, and ends there.
    using Положения = std::vector<std::optional<ПоложениеТочки>>;
    std::vector<Положения> freeEnds;
    const auto toggle = [&freeEnds](const Положения& place) {
        const auto found = std::find(freeEnds.begin(), freeEnds.end(), place);
        if (found == freeEnds.end())
            freeEnds.push_back(place);
        else
            freeEnds.erase(found);
    };
    std::optional<int> start, first, lastPoint;
    const auto close = [&](int last) {
        if (start)
            m_контуры.emplace_back(*start, std::max(last, *start));
        if (чтение.открытыеКонцы && first && lastPoint) {
            toggle(ряды.place(*first));
            toggle(ряды.place(*lastPoint));
        }
        start.reset();
        first.reset();
        lastPoint.reset();
    };
    const auto closesRing = [&](const Положения& from, const Положения& to) {
        return freeEnds.size() == 2 &&
               ((freeEnds[0] == from && freeEnds[1] == to) || (freeEnds[1] == from && freeEnds[0] == to));
    };
    for (int r = 1; r < rows; ++r) {
        СтрокаТочек& row = m_строки[static_cast<size_t>(r)];
        if (row.вид == ВидСтрокиТочек::Точка) {
            if (first && ряды.name(r) != ряды.name(*first))
                close(r - 1);
            if (!start)
                start = r;
            lastPoint = r;
            if (!first) {
                first = r;
                continue;
            }
            if (row.положения == ряды.place(*first) ||
                (чтение.открытыеКонцы && closesRing(ряды.place(*first), row.положения)))
                close(r);
            continue;
        }
        if (row.вид == ВидСтрокиТочек::Нечитаемая) {
            if (!start)
                start = r;
            continue;
        }
        if ((first && ряды.pointOf(r, *first)) || (чтение.открытыеКонцы && start && ряды.pointOfPiece(r))) {
            безКоординат(row, r, пары);
            continue;
        }
        int end = r;
        bool marker = false;
        while (end < rows && разрыв(ряды.kind(end))) {
            marker = marker || ряды.kind(end) == ВидСтрокиТочек::Маркер;
            ++end;
        }
        if (!чтение.открытыеКонцы && first && !marker && end < rows && ряды.comesBack(r, *first) && ряды.inside(r, *first)) {
            for (int k = r; k < end; ++k)
                m_строки[static_cast<size_t>(k)].вид = ВидСтрокиТочек::Пропуск;
        } else {
            close(r - 1);
        }
        r = end - 1;
    }
    close(rows - 1);
}

// The pieces joined end to start into rings, one chain after another in table order: a chain starts
// at a piece and takes the pieces after it until one ends at the chain's first point (a piece that
// comes back to its own first point is a ring alone). Each piece after the first must start at the
// point where the one before it ended: the first piece that starts elsewhere breaks the chain and is
// named (and whether it runs the other way, ending where it should start); so is a piece of one
// point, and a piece ending at a point where two pieces of the chain already meet (more than two
// ends at one point). A chain that reaches the table's end without coming back forms no ring and is
// named at its last point. A piece of one point first is named alone. A piece without any point
// (rows that cannot be read alone) neither joins nor breaks a chain: its rows are named as such.
void ТочкиТаблицы::связатьЧасти() {
    struct Часть {
        int первая, последняя;  // its rows
        int начало, конец;      // its first and last point rows
    };
    std::vector<Часть> parts;
    for (const auto& [first, last] : m_контуры) {
        int a = first;
        while (a <= last && вид(a) != ВидСтрокиТочек::Точка)
            ++a;
        if (a > last)
            continue;
        int b = last;
        while (вид(b) != ВидСтрокиТочек::Точка)
            --b;
        parts.push_back({first, last, a, b});
    }
    const auto same = [this](int a, int b) { return строка(a).положения == строка(b).положения; };
    const auto key = [this](int row) { return ключПоложений(строка(row).положения); };
    // The point row right before a piece of one point, where it stands at the same place (the row
    // closing a ring typed again), else 0.
    const auto повтор = [&](int row) {
        int before = row - 1;
        while (before >= 1 && вид(before) != ВидСтрокиТочек::Точка && вид(before) != ВидСтрокиТочек::Разделитель &&
               вид(before) != ВидСтрокиТочек::Маркер)
            --before;
        return before >= 1 && вид(before) == ВидСтрокиТочек::Точка && same(before, row) ? before : 0;
    };
    size_t i = 0;
    while (i < parts.size()) {
        const Часть& head = parts[i];
        if (head.начало == head.конец) {
            m_цепочки.push_back({ОбрывЦепочки::ОднаТочка, head.первая, head.последняя, head.начало, повтор(head.начало), 0});
            ++i;
            continue;
        }
        КольцоЧастей ring{head.первая, head.последняя, {}};
        int end = head.конец;
        bool closed = same(end, head.начало);
        // The points where two ends of the chain's pieces meet (and its first point), each with the
        // row of the first end there.
        QHash<QString, int> meets;
        meets.insert(key(head.начало), head.начало);
        if (!closed)
            meets.insert(key(end), end);
        std::optional<ЦепочкаБезКольца> broken;
        size_t j = i + 1;
        for (; j < parts.size() && !closed; ++j) {
            const Часть& piece = parts[j];
            closed = same(piece.конец, head.начало);
            if (!broken) {
                ЦепочкаБезКольца chain;
                if (piece.начало == piece.конец) {
                    chain = {ОбрывЦепочки::ОднаТочка, 0, 0, piece.начало, повтор(piece.начало), 0};
                } else if (!same(piece.начало, end)) {
                    chain = {same(piece.конец, end) ? ОбрывЦепочки::Обратная : ОбрывЦепочки::НачалоНеТам, 0, 0,
                             piece.начало, end, 0};
                    for (size_t k = j + 1; k < parts.size() && chain.вид == ОбрывЦепочки::НачалоНеТам &&
                                           chain.продолжение == 0;
                         ++k)
                        if (same(parts[k].начало, end))
                            chain.продолжение = parts[k].начало;
                } else if (!closed && meets.contains(key(piece.конец))) {
                    chain = {ОбрывЦепочки::Развилка, 0, 0, piece.конец, meets.value(key(piece.конец)), 0};
                } else {
                    meets.insert(key(piece.конец), piece.конец);
                }
                if (chain.строка > 0)
                    broken = chain;
            }
            end = piece.конец;
            ring.последняя = piece.последняя;
        }
        if (closed && !broken) {
            // Each point once, in table order: a row repeating the point just before it (a piece's
            // first point after the piece that ended there, a point typed twice) is left out.
            for (int r = ring.первая; r <= ring.последняя; ++r)
                if (вид(r) == ВидСтрокиТочек::Точка && (ring.ряд.empty() || !same(r, ring.ряд.back())))
                    ring.ряд.push_back(r);
            m_кольца.push_back(std::move(ring));
        } else {
            ЦепочкаБезКольца chain =
                broken.value_or(ЦепочкаБезКольца{ОбрывЦепочки::НеВозвращается, 0, 0, end, head.начало, 0});
            chain.первая = ring.первая;
            chain.последняя = ring.последняя;
            m_цепочки.push_back(chain);
        }
        i = j;
    }
}

QString ОписаниеЦепочки(const ЦепочкаБезКольца& цепочка) {
    switch (цепочка.вид) {
    case ОбрывЦепочки::НачалоНеТам: {
        QString text = QStringLiteral("строка %1: часть границы начинается не в той точке, где закончилась "
                                      "предыдущая часть (строка %2)")
                           .arg(цепочка.строка)
                           .arg(цепочка.другая);
        if (цепочка.продолжение > 0)
            text += QStringLiteral("; с той точки начинается часть в строке %1").arg(цепочка.продолжение);
        return text;
    }
    case ОбрывЦепочки::Обратная:
        return QStringLiteral("строка %1: часть границы набрана в обратном направлении: она заканчивается там, где "
                              "закончилась предыдущая часть (строка %2)")
            .arg(цепочка.строка)
            .arg(цепочка.другая);
    case ОбрывЦепочки::Развилка:
        return QStringLiteral("строка %1: часть границы заканчивается в точке, где уже сходятся две части (строка %2)")
            .arg(цепочка.строка)
            .arg(цепочка.другая);
    case ОбрывЦепочки::ОднаТочка:
        if (цепочка.другая > 0)
            return QStringLiteral("строка %1 повторяет точку строки %2: замыкающая строка контура набрана дважды — "
                                  "удалите строку %1")
                .arg(цепочка.строка)
                .arg(цепочка.другая);
        return QStringLiteral("строка %1: часть границы из одной точки не образует замкнутый контур — допишите "
                              "остальные точки этой части или удалите строку")
            .arg(цепочка.строка);
    case ОбрывЦепочки::НеВозвращается:
        break;
    }
    return QStringLiteral("строка %1: последняя часть границы заканчивается не в первой точке первой части (строка %2)")
        .arg(цепочка.строка)
        .arg(цепочка.другая);
}

bool ТочкиТаблицы::междуКонтурами(int row) const {
    return row >= 1 && row < строк() && разрыв(вид(row));
}

int ТочкиТаблицы::конецКонтура(int start) const {
    for (const auto& [first, last] : m_контуры)
        if (first <= start && start <= last)
            return last;
    // A row between contours: the rows after it up to the next break.
    const int last = строк() - 1;
    for (int r = start + 1; r <= last; ++r)
        if (междуКонтурами(r))
            return r - 1;
    return std::max(last, start);
}

const СтрокаТочек& ТочкиТаблицы::строка(int row) const {
    static const СтрокаТочек separator;
    return row >= 0 && row < строк() ? m_строки[static_cast<size_t>(row)] : separator;
}

std::optional<ПоложениеТочки> ТочкиТаблицы::положение(int row, size_t пара) const {
    const СтрокаТочек& r = строка(row);
    if (r.вид != ВидСтрокиТочек::Точка || пара >= r.положения.size())
        return std::nullopt;
    return r.положения[пара];
}

std::optional<ПоложениеТочки> ТочкиТаблицы::положениеПары(int row, size_t пара) const {
    const СтрокаТочек& r = строка(row);
    return пара < r.положения.size() ? r.положения[пара] : std::nullopt;
}

QList<int> ТочкиТаблицы::пропуски() const {
    QList<int> rows;
    for (int r = 1; r < строк(); ++r)
        if (вид(r) == ВидСтрокиТочек::Пропуск)
            rows.append(r);
    return rows;
}

QList<ЯчейкаНеЧисло> ТочкиТаблицы::нечитаемые() const {
    QList<ЯчейкаНеЧисло> cells;
    for (const СтрокаТочек& row : m_строки)
        if (row.вид == ВидСтрокиТочек::Нечитаемая)
            cells += row.ячейки;
    return cells;
}

ПарыКоординат ПарыКоординатТаблицы(const TextGrid& grid, PlanDescriptions& descriptions, int n) {
    const PlanDescriptions::Columns columns = descriptions.columnsOf(ИндексОписания(n));
    const auto caption = [&](int col) { return descriptions.ГрафНадпись(columns.first + col - 1); };
    ПарыКоординат pairs;
    for (int col = 1; col + 1 < grid.cols() && col < columns.count; ++col)
        if (ЧислаГрафыДвумяЗнаками(descriptions, n, col) && ЧислаГрафыДвумяЗнаками(descriptions, n, col + 1) &&
            начинаетсяС(caption(col), u'X', u'Х') && начинаетсяС(caption(col + 1), u'Y', u'У'))
            pairs.emplace_back(col, col + 1);
    return pairs;
}

QList<ЯчейкаНеЧисло> ПустыеКоординаты(PlanDocument& plan, PlanDescriptions& descriptions, int n,
                                     const ЧтениеКонтуровТочек& чтение, QList<int>* пропуски) {
    QList<ЯчейкаНеЧисло> cells;
    const TextGrid* grid = n < 0 ? nullptr : plan.grid(n);
    if (!grid)
        return cells;
    ПарыКоординат pairs = ПарыКоординатТаблицы(*grid, descriptions, n);
    if (pairs.empty())
        return cells;
    const ТочкиТаблицы points(*grid, std::move(pairs), чтение);
    for (const ЯчейкаНеЧисло& cell : points.нечитаемые())
        if (cell.текст.isEmpty())
            cells.append(cell);
    if (пропуски)
        *пропуски = points.пропуски();
    return cells;
}

bool ОткрытыеКонцыУточняемого(const QString& вид, int версияXML) {
    const QString value = ОбрезатьПробелы(вид);
    if (версияXML < 4 || value.isEmpty() || value == u"-")
        return false;
    if (версияXML == 4)
        return ЧислоЦеликом(value).value_or(0) != 0;
    QString code = НайтиВКлассификаторе(value, версияXML == 5 ? QStringLiteral("dVidUU") : QStringLiteral("dVidUU2017"));
    if (code.isEmpty() && ЧислоЦеликом(value))
        code = value;
    return !code.isEmpty() && ЧислоЦеликом(code).value_or(0) != 0;
}
