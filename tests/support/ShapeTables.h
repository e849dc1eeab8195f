#pragma once

// Point tables typed from known shapes as engineers type them. A shape is one or more contours (a
// ring of integer places, star-shaped about its centre, with holes inside it); it is typed into a
// table of closed rings (a formed plot: designation, X, Y, Mt) or into the table of an adjacent
// refined plot (designation, refined designation, existing X and Y, refined X and Y, Mt), whose
// rings are typed as pieces of boundary. The typing takes any start point and direction, markers or
// blank rows of any text between contours, rings with and without their closing rows, pieces in the
// order of the ring from any piece or the whole ring the other way, with blank rows, markers or
// nothing between them; and, one at a time, a fault: a blank row inside a ring or a piece, a point's
// name alone, a row of Mt alone, a point typed twice, a piece left out, typed the other way or out
// of its order, a ring of pieces without its last point. What the readers give over such tables
// beside the shape: ShapeTableReaders.h. Header only: the export's tests and the benchmark
// PointTableShapes share it.
//
// Left out of the typing on purpose, because the table they give is a true typing of another shape
// too: a blank row or a point's name alone inside a ring typed without its closing row (two rings
// typed without closing rows, the second named by that designation), a ring typed without its
// closing row straight before or after another contour (one ring of both; a gap before the closing
// row of the ring before it is then a ring touching it at that point), in a closed table a point's name
// alone on the first row of a ring and the closing row typed twice, each with the next contour
// straight after (the same: a ring read without its closing row, a contour starting at that point),
// a hole typed before its outer ring, a ring typed without its closing row whose first point a
// later ring passes through (двояко), and a point's name alone in the row closing a ring whose
// first point another ring shares (the same: a ring without its closing row, the name a marker).

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "plan/PointCoordinates.h"
#include "plan/TextGrid.h"

namespace shape_tables {

// A corner of a shape: its place in whole metres about the table's origin and its number.
struct Вершина {
    long long x = 0;
    long long y = 0;
    int номер = 0;
    bool operator==(const Вершина&) const = default;
};
using Кольцо = std::vector<Вершина>;  // its corners in order, the first not repeated
struct КонтурФигуры {
    Кольцо внешнее;
    std::vector<Кольцо> дыры;
};
struct Фигура {
    std::vector<КонтурФигуры> контуры;
};

// Far from the origin, as survey coordinates are.
constexpr long long kX0 = 400000, kY0 = 1200000;

inline long long двойнаяПлощадь(const Кольцо& ring) {
    long long sum = 0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const Вершина& a = ring[i];
        const Вершина& b = ring[(i + 1) % ring.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}
inline double площадьКольца(const Кольцо& ring) { return static_cast<double>(std::llabs(двойнаяПлощадь(ring))) / 2; }
inline double площадьКонтура(const КонтурФигуры& k) {
    double area = площадьКольца(k.внешнее);
    for (const Кольцо& hole : k.дыры)
        area -= площадьКольца(hole);
    return area;
}
inline double площадьФигуры(const Фигура& f) {
    double area = 0;
    for (const КонтурФигуры& k : f.контуры)
        area += площадьКонтура(k);
    return area;
}

// A ring of n corners about (cx, cy), star-shaped about it: the corners at angles spread round the
// circle, each at its own distance between rMin and rMax, no two at one place.
inline Кольцо звезда(std::mt19937& rng, long long cx, long long cy, int n, int rMin, int rMax, int& номер) {
    // No gap between corners reaches half the circle: the ring holds its centre.
    std::uniform_real_distribution<double> jitter(-0.2, 0.2);
    std::uniform_int_distribution<int> radius(rMin, rMax);
    Кольцо ring;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * (i + jitter(rng)) / n;
        const int r = radius(rng);
        const Вершина v{cx + std::llround(r * std::cos(a)), cy + std::llround(r * std::sin(a)), 0};
        if (std::none_of(ring.begin(), ring.end(), [&](const Вершина& w) { return w.x == v.x && w.y == v.y; }))
            ring.push_back(v);
    }
    for (Вершина& v : ring)
        v.номер = ++номер;
    return ring;
}

// Two contours of one plot side by side, as a surveyor draws a plot cut by a road: a rectangle and a
// second one beside it sharing a stretch of its side (from a corner of one to a point on the other's
// side, or a stretch inside both sides), or touching it at a corner only. The corners of one that lie
// on the other's shared side are typed in the other too one time in two (a junction point), and a
// place keeps its one number in both.
inline Фигура соседи(std::mt19937& rng) {
    std::uniform_int_distribution<int> size(20, 120), coin(0, 1);
    const long long w1 = size(rng), h1 = size(rng), w2 = size(rng), h2 = size(rng);
    const bool corner = rng() % 5 == 0;
    // B's lower side at y0: the two sides overlap along [max(0, y0), min(h1, y0 + h2)].
    const long long y0 = corner ? h1 : std::uniform_int_distribution<long long>(1 - h2, h1 - 1)(rng);
    const long long cx = 1000, cy = 2000;
    int номер = 0;
    std::vector<Вершина> places;
    const auto at = [&](long long x, long long y) {
        for (const Вершина& v : places)
            if (v.x == cx + x && v.y == cy + y)
                return v;
        places.push_back({cx + x, cy + y, ++номер});
        return places.back();
    };
    Кольцо a{at(0, 0), at(0, h1), at(w1, h1)};
    // A's right side from its top down, with B's corners on it where they are typed.
    const bool junctionsInA = coin(rng), junctionsInB = coin(rng);
    for (const long long y : {y0 + h2, y0})
        if (junctionsInA && y > 0 && y < h1 && !corner)
            a.push_back(at(w1, y));
    a.push_back(at(w1, 0));
    Кольцо b{at(w1, y0)};
    for (const long long y : {0LL, h1})
        if (junctionsInB && y > y0 && y < y0 + h2)
            b.push_back(at(w1, y));
    b.push_back(at(w1, y0 + h2));
    b.push_back(at(w1 + w2, y0 + h2));
    b.push_back(at(w1 + w2, y0));
    Фигура f;
    f.контуры.push_back({std::move(a), {}});
    f.контуры.push_back({std::move(b), {}});
    if (coin(rng))
        std::swap(f.контуры[0], f.контуры[1]);
    return f;
}

// One to three contours far apart, each a ring of 3 to 8 corners, some of 5 or more with a hole or
// two (well inside: no gap between the ring's corners reaches 101 degrees, so its sides keep 64 m
// from the centre, and a hole's corners lie within 18 m of it); one shape in seven two contours
// side by side (соседи).
inline Фигура фигура(std::mt19937& rng) {
    std::uniform_int_distribution<int> percent(0, 99), corners(3, 8), holeCorners(3, 5);
    if (rng() % 7 == 0)
        return соседи(rng);
    Фигура f;
    const int contours = percent(rng) < 60 ? 1 : percent(rng) < 75 ? 2 : 3;
    int номер = 0;
    for (int c = 0; c < contours; ++c) {
        КонтурФигуры k;
        const long long cx = 1000 + 1000LL * c, cy = 2000 + 700LL * c;
        for (int attempt = 0; k.внешнее.size() < 3 && attempt < 10; ++attempt)
            k.внешнее = звезда(rng, cx, cy, corners(rng), 100, 300, номер);
        const int holes = k.внешнее.size() >= 5 && percent(rng) < 35 ? 1 + (percent(rng) < 20) : 0;
        for (int h = 0; h < holes; ++h) {
            // Two holes side by side about the centre.
            const long long dx = holes == 1 ? 0 : (h == 0 ? -10 : 10);
            Кольцо hole = звезда(rng, cx + dx, cy, holeCorners(rng), 3, 8, номер);
            if (hole.size() >= 3 && двойнаяПлощадь(hole) != 0)
                k.дыры.push_back(std::move(hole));
        }
        f.контуры.push_back(std::move(k));
    }
    return f;
}

// What an engineer types, one row each.
enum class ВидРяда { Точка, Пусто, Маркер, Имя, ТолькоMt };
struct Ряд {
    ВидРяда вид = ВидРяда::Пусто;
    Вершина в;
    QString текст;  // a blank row's or a marker's text
    int кольцо = -1;  // the ring typed (an index into the typing's rings), for the faults placed in it
    int часть = -1;   // the piece of that ring
    int имя = 0;      // the number typed where it is not the corner's own (one number at two places)
};

// The kind of table typed.
enum class ВидТаблицы { Кольца, Части };

// A fault of the typing, or none.
enum class Прием {
    Верно,
    Пропуск,          // a blank row inside a ring typed with its closing row
    Имя,              // a point's name alone in place of its row
    ТолькоMt,         // a row of Mt alone
    Повтор,           // a point typed twice in a row
    ЧастьПропущена,   // a piece left out
    ЧастьОбратно,     // one piece typed the other way
    ЧастиПеремешаны,  // the pieces out of their order
    БезЗамыкания,     // a ring of pieces without its last point
    ПустаяВЧасти,     // a blank row inside a piece
    Перестановка,     // two rows of a ring swapped, the ring crossing itself
    Дважды,           // a ring typed twice (a paste done twice)
    ЗамыканиеДважды,  // the row closing a ring typed twice
    ОдинНомер,        // one number given to two places
    ПустаяИКольцо,    // a blank row inside a ring, the next ring typed straight after it
};
inline const char* имяПриема(Прием p) {
    switch (p) {
    case Прием::Верно: return "typed right";
    case Прием::Пропуск: return "a blank row inside a ring";
    case Прием::Имя: return "a point's name alone";
    case Прием::ТолькоMt: return "a row of Mt alone";
    case Прием::Повтор: return "a point typed twice";
    case Прием::ЧастьПропущена: return "a piece left out";
    case Прием::ЧастьОбратно: return "a piece reversed";
    case Прием::ЧастиПеремешаны: return "pieces shuffled";
    case Прием::БезЗамыкания: return "pieces without the last point";
    case Прием::ПустаяВЧасти: return "a blank row inside a piece";
    case Прием::Перестановка: return "two rows swapped";
    case Прием::Дважды: return "a ring typed twice";
    case Прием::ЗамыканиеДважды: return "a closing row typed twice";
    case Прием::ОдинНомер: return "one number at two places";
    case Прием::ПустаяИКольцо: return "a blank row, the next ring after";
    }
    return "";
}
constexpr int kПриемов = 15;

struct Набор {
    ВидТаблицы вид = ВидТаблицы::Кольца;
    Прием прием = Прием::Верно;
    std::vector<Ряд> ряды;
    std::vector<const Кольцо*> кольца;  // the rings typed, in order
    std::vector<bool> замкнуто;         // each typed with its closing row (a ring of pieces: back to its start)
    std::vector<int> частей;            // the pieces each ring was typed in (1 for a closed table's ring)
};

inline QString пустойТекст(std::mt19937& rng) {
    static const QStringList texts{"", " ", "-", "\u00a0", " - "};
    return texts[static_cast<int>(rng() % texts.size())];
}

// The rows between two contours, or between two pieces of one ring: blank rows of any text, a
// marker with or without a blank row before it, or nothing where the run before is closed.
inline void разделить(std::mt19937& rng, Набор& t, const QString& marker, bool nothingAllowed) {
    const int choice = static_cast<int>(rng() % 5);
    if (choice == 0 && nothingAllowed)
        return;
    if (choice <= 2 || marker.isEmpty()) {
        for (int n = 1 + (choice == 2); n > 0; --n)
            t.ряды.push_back({ВидРяда::Пусто, {}, пустойТекст(rng)});
        return;
    }
    if (choice == 4)
        t.ряды.push_back({ВидРяда::Пусто, {}, пустойТекст(rng)});
    t.ряды.push_back({ВидРяда::Маркер, {}, marker});
}

// A ring typed whole from any corner either way, with its closing row or without.
inline void набратьКольцо(std::mt19937& rng, Набор& t, const Кольцо& ring, bool closing) {
    const int index = static_cast<int>(t.кольца.size());
    t.кольца.push_back(&ring);
    t.замкнуто.push_back(closing);
    t.частей.push_back(1);
    const size_t n = ring.size(), start = rng() % n;
    const bool back = rng() % 2;
    for (size_t i = 0; i <= n; ++i) {
        if (i == n && !closing)
            break;
        const size_t at = back ? (start + n - i % n) % n : (start + i) % n;
        t.ряды.push_back({ВидРяда::Точка, ring[at], {}, index, 0});
    }
}

// A ring typed as pieces: cut at 1 to 4 corners, the pieces in the ring's order from any of them,
// the whole either way; blank rows, a marker or nothing between pieces.
inline void набратьЧасти(std::mt19937& rng, Набор& t, const Кольцо& ring) {
    const int index = static_cast<int>(t.кольца.size());
    t.кольца.push_back(&ring);
    t.замкнуто.push_back(true);
    const int n = static_cast<int>(ring.size());
    const int k = std::min(n, 1 + static_cast<int>(rng() % 4));
    std::vector<int> cuts(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        cuts[static_cast<size_t>(i)] = i;
    std::shuffle(cuts.begin(), cuts.end(), rng);
    cuts.resize(static_cast<size_t>(k));
    std::sort(cuts.begin(), cuts.end());
    std::vector<std::vector<Вершина>> pieces;
    for (int p = 0; p < k; ++p) {
        const int from = cuts[static_cast<size_t>(p)];
        const int to = k == 1 ? from + n : cuts[static_cast<size_t>((p + 1) % k)] + (p + 1 == k ? n : 0);
        std::vector<Вершина> piece;
        for (int i = from; i <= to; ++i)
            piece.push_back(ring[static_cast<size_t>(i % n)]);
        pieces.push_back(std::move(piece));
    }
    std::rotate(pieces.begin(), pieces.begin() + static_cast<long>(rng() % pieces.size()), pieces.end());
    if (rng() % 2) {
        std::reverse(pieces.begin(), pieces.end());
        for (auto& piece : pieces)
            std::reverse(piece.begin(), piece.end());
    }
    t.частей.push_back(k);
    for (int p = 0; p < k; ++p) {
        if (p > 0)
            разделить(rng, t, QStringLiteral("(%1)").arg(p + 1), true);
        for (const Вершина& v : pieces[static_cast<size_t>(p)])
            t.ряды.push_back({ВидРяда::Точка, v, {}, index, p});
    }
}

// The rows of ring `ring` (of piece `piece` when given), by their index in the typing.
inline std::vector<size_t> рядыКольца(const Набор& t, int ring, int piece = -1) {
    std::vector<size_t> rows;
    for (size_t i = 0; i < t.ряды.size(); ++i)
        if (t.ряды[i].вид == ВидРяда::Точка && t.ряды[i].кольцо == ring && (piece < 0 || t.ряды[i].часть == piece))
            rows.push_back(i);
    return rows;
}

// The corners of ring `ring` as typed: its point rows in order, a corner right after itself once,
// the closing corner left off.
inline Кольцо набранноеКольцо(const Набор& t, int ring) {
    Кольцо typed;
    for (const size_t i : рядыКольца(t, ring))
        if (typed.empty() || !(typed.back() == t.ряды[i].в))
            typed.push_back(t.ряды[i].в);
    if (typed.size() > 1 && typed.back() == typed.front())
        typed.pop_back();
    return typed;
}

// Whether a ring of whole places crosses itself: two sides that are not neighbours meet, two
// neighbours meet elsewhere than at their shared corner (one runs back along the other), or a
// corner is passed twice. Exact in integers: the truth the readers are held to.
inline bool пересекаетСебя(const Кольцо& ring) {
    const size_t n = ring.size();
    if (n < 3)
        return false;
    const auto orient = [](const Вершина& a, const Вершина& b, const Вершина& c) {
        const long long v = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        return (v > 0) - (v < 0);
    };
    const auto onSegment = [](const Вершина& a, const Вершина& b, const Вершина& p) {
        return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
               p.y <= std::max(a.y, b.y);
    };
    const auto meet = [&](const Вершина& a, const Вершина& b, const Вершина& c, const Вершина& d) {
        const int o1 = orient(a, b, c), o2 = orient(a, b, d), o3 = orient(c, d, a), o4 = orient(c, d, b);
        if (o1 != o2 && o3 != o4)
            return true;
        return (o1 == 0 && onSegment(a, b, c)) || (o2 == 0 && onSegment(a, b, d)) || (o3 == 0 && onSegment(c, d, a)) ||
               (o4 == 0 && onSegment(c, d, b));
    };
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            const Вершина &a = ring[i], &b = ring[(i + 1) % n], &c = ring[j], &d = ring[(j + 1) % n];
            if (j == i + 1 || (i == 0 && j == n - 1)) {
                // Neighbours: the far corner of one on the other's side (turning back along it).
                const Вершина& shared = j == i + 1 ? b : a;
                const Вершина& farOwn = j == i + 1 ? a : b;
                const Вершина& farOther = j == i + 1 ? d : c;
                if (orient(farOwn, shared, farOther) == 0 &&
                    (onSegment(farOwn, shared, farOther) || onSegment(shared, farOther, farOwn)))
                    return true;
                continue;
            }
            if (meet(a, b, c, d))
                return true;
        }
    return false;
}

// Puts the fault into the typing; false where this typing has no place for it.
inline bool внестиПрием(std::mt19937& rng, Набор& t, Прием p) {
    auto& rows = t.ряды;
    const int rings = static_cast<int>(t.кольца.size());
    const auto pick = [&](const std::vector<int>& from) { return from[rng() % from.size()]; };
    std::vector<int> closed, pieced, many;
    for (int r = 0; r < rings; ++r) {
        if (t.замкнуто[static_cast<size_t>(r)])
            closed.push_back(r);
        if (t.частей[static_cast<size_t>(r)] >= 2)
            pieced.push_back(r);
        if (t.частей[static_cast<size_t>(r)] >= 3)
            many.push_back(r);
    }
    const bool pieces = t.вид == ВидТаблицы::Части;
    // The row after row i is a point: no separator between.
    const auto straightOn = [&](size_t i) { return i + 1 < rows.size() && rows[i + 1].вид == ВидРяда::Точка; };
    switch (p) {
    case Прием::Верно:
        return true;
    case Прием::Пропуск:
    case Прием::ПустаяВЧасти: {
        if (pieces != (p == Прием::ПустаяВЧасти) || closed.empty())
            return false;
        const int ring = pick(closed);
        const std::vector<size_t> at = рядыКольца(t, ring);
        // Between two rows of one piece (of the ring: a ring of a closed table is one piece).
        std::vector<size_t> places;
        for (size_t i = 0; i + 1 < at.size(); ++i)
            if (at[i + 1] == at[i] + 1 && rows[at[i]].часть == rows[at[i + 1]].часть)
                places.push_back(at[i + 1]);
        if (places.empty())
            return false;
        rows.insert(rows.begin() + static_cast<long>(places[rng() % places.size()]), {ВидРяда::Пусто, {}, пустойТекст(rng)});
        return true;
    }
    case Прием::Имя: {
        // In a closed table only in a ring typed with its closing row, and not on its first row
        // where the next contour follows straight on (the ring then reads as typed without a
        // closing row, into the next).
        if (pieces ? rings == 0 : closed.empty())
            return false;
        const int ring = pieces ? static_cast<int>(rng() % static_cast<unsigned>(rings)) : pick(closed);
        const std::vector<size_t> at = рядыКольца(t, ring);
        const size_t i = at[rng() % at.size()];
        if (!pieces && i == at.front() && straightOn(at.back()))
            return false;
        // Nor in the row closing a ring whose first point another ring shares (contours side by
        // side): the ring then reads as typed without its closing row and the name alone as a marker
        // naming the contour after it, a true typing of that too.
        if (!pieces && i == at.back() && t.замкнуто[static_cast<size_t>(ring)])
            for (size_t k = 0; k < rows.size(); ++k)
                if (rows[k].вид == ВидРяда::Точка && rows[k].кольцо != ring && rows[k].в == rows[at.front()].в)
                    return false;
        rows[i].вид = ВидРяда::Имя;
        return true;
    }
    case Прием::ТолькоMt:
        rows.insert(rows.begin() + static_cast<long>(rng() % (rows.size() + 1)), Ряд{ВидРяда::ТолькоMt, {}, {}});
        return true;
    case Прием::Повтор: {
        std::vector<size_t> at;
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].вид == ВидРяда::Точка)
                at.push_back(i);
        const size_t i = at[rng() % at.size()];
        // Not the row closing a ring of a closed table with the next contour straight after: the
        // point again is the first of a contour starting there.
        if (!pieces && straightOn(i) && i == рядыКольца(t, rows[i].кольцо).back() && t.замкнуто[static_cast<size_t>(rows[i].кольцо)])
            return false;
        const Ряд again = rows[i];
        rows.insert(rows.begin() + static_cast<long>(i) + 1, again);
        return true;
    }
    case Прием::ЧастьПропущена:
    case Прием::ЧастьОбратно:
    case Прием::ЧастиПеремешаны: {
        const std::vector<int>& from = p == Прием::ЧастиПеремешаны ? many : pieced;
        if (!pieces || from.empty())
            return false;
        const int ring = pick(from);
        const int k = t.частей[static_cast<size_t>(ring)];
        // The ring's rows from its first point to its last, each piece with the rows before it.
        const std::vector<size_t> at = рядыКольца(t, ring);
        const size_t first = at.front(), last = at.back();
        std::vector<std::vector<Ряд>> piece(static_cast<size_t>(k));
        for (size_t i = first; i <= last; ++i) {
            const int q = rows[i].вид == ВидРяда::Точка ? rows[i].часть : -1;
            // Separators go with the piece after them.
            size_t owner = 0;
            if (q >= 0) {
                owner = static_cast<size_t>(q);
            } else {
                size_t j = i;
                while (j <= last && rows[j].вид != ВидРяда::Точка)
                    ++j;
                owner = static_cast<size_t>(rows[j].часть);
            }
            piece[owner].push_back(rows[i]);
        }
        if (p == Прием::ЧастьПропущена) {
            piece.erase(piece.begin() + static_cast<long>(rng() % static_cast<unsigned>(k)));
        } else if (p == Прием::ЧастьОбратно) {
            auto& one = piece[rng() % static_cast<unsigned>(k)];
            auto firstPoint = std::find_if(one.begin(), one.end(), [](const Ряд& r) { return r.вид == ВидРяда::Точка; });
            std::reverse(firstPoint, one.end());
        } else {
            // An order that is no turn of the ring's own.
            std::vector<size_t> order(static_cast<size_t>(k));
            for (size_t i = 0; i < order.size(); ++i)
                order[i] = i;
            const auto turn = [&] {
                for (size_t s = 0; s < order.size(); ++s)
                    if (order[s] == 0)
                        for (size_t i = 0; i < order.size(); ++i)
                            if (order[(s + i) % order.size()] != i)
                                return false;
                return true;
            };
            while (turn())
                std::shuffle(order.begin(), order.end(), rng);
            std::vector<std::vector<Ряд>> shuffled;
            for (size_t i : order)
                shuffled.push_back(piece[i]);
            piece = std::move(shuffled);
        }
        std::vector<Ряд> ringRows;
        for (auto& one : piece) {
            // Every piece after the first begins with a break, the first with none.
            const bool opens = !one.empty() && one.front().вид != ВидРяда::Точка;
            if (ringRows.empty() && opens)
                one.erase(one.begin(), std::find_if(one.begin(), one.end(), [](const Ряд& r) { return r.вид == ВидРяда::Точка; }));
            else if (!ringRows.empty() && !opens)
                ringRows.push_back({ВидРяда::Пусто, {}, {}});
            ringRows.insert(ringRows.end(), one.begin(), one.end());
        }
        rows.erase(rows.begin() + static_cast<long>(first), rows.begin() + static_cast<long>(last) + 1);
        rows.insert(rows.begin() + static_cast<long>(first), ringRows.begin(), ringRows.end());
        return true;
    }
    case Прием::Перестановка: {
        // Two rows of one ring, neither its first nor its closing row nor a piece's end (a swap there
        // is a ring left unclosed or pieces out of joint, met above), the ring then crossing itself
        // (a swap that leaves it simple is a true typing of another shape).
        if (rings == 0)
            return false;
        const int ring = static_cast<int>(rng() % static_cast<unsigned>(rings));
        const std::vector<size_t> at = рядыКольца(t, ring);
        std::vector<size_t> inner;
        for (size_t k = 1; k + 1 < at.size(); ++k)
            if (rows[at[k - 1]].часть == rows[at[k]].часть && rows[at[k + 1]].часть == rows[at[k]].часть &&
                !(rows[at[k]].в == rows[at.front()].в))
                inner.push_back(at[k]);
        if (!t.замкнуто[static_cast<size_t>(ring)] && !at.empty() && !pieces)
            inner.push_back(at.back());
        if (inner.size() < 2)
            return false;
        const size_t a = inner[rng() % inner.size()], b = inner[rng() % inner.size()];
        if (rows[a].в == rows[b].в)
            return false;
        std::swap(rows[a].в, rows[b].в);
        return пересекаетСебя(набранноеКольцо(t, ring));
    }
    case Прием::Дважды:
    case Прием::ЗамыканиеДважды: {
        if (closed.empty())
            return false;
        const int ring = pick(closed);
        const std::vector<size_t> at = рядыКольца(t, ring);
        const size_t first = at.front(), last = at.back();
        // In a closed table the point again straight before the next contour is that contour's
        // first point: only where a break or the table's end follows.
        if (p == Прием::ЗамыканиеДважды) {
            if (!pieces && straightOn(last))
                return false;
            rows.insert(rows.begin() + static_cast<long>(last) + 1, rows[last]);
            return true;
        }
        std::vector<Ряд> copy(rows.begin() + static_cast<long>(first), rows.begin() + static_cast<long>(last) + 1);
        for (Ряд& r : copy)
            r.кольцо = -1;
        Набор between;
        разделить(rng, between, {}, !pieces);
        copy.insert(copy.begin(), between.ряды.begin(), between.ряды.end());
        rows.insert(rows.begin() + static_cast<long>(last) + 1, copy.begin(), copy.end());
        return true;
    }
    case Прием::ОдинНомер: {
        // A point's row given the number of another corner of the shape, at another place.
        std::vector<size_t> at;
        std::vector<Вершина> corners;
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].вид == ВидРяда::Точка) {
                at.push_back(i);
                corners.push_back(rows[i].в);
            }
        const size_t i = at[rng() % at.size()];
        const Вершина& other = corners[rng() % corners.size()];
        if (other.x == rows[i].в.x && other.y == rows[i].в.y)
            return false;
        rows[i].имя = other.номер;
        return true;
    }
    case Прием::ПустаяИКольцо: {
        // A blank row inside a ring typed with its closing row, the next ring straight after that
        // closing row, typed from the point after the blank: no break between the two rings.
        if (pieces || rings < 2)
            return false;
        const int ring = static_cast<int>(rng() % static_cast<unsigned>(rings - 1));
        if (!t.замкнуто[static_cast<size_t>(ring)])
            return false;
        const std::vector<size_t> at = рядыКольца(t, ring), next = рядыКольца(t, ring + 1);
        // The rows between the two rings go: the next ring follows straight on.
        rows.erase(rows.begin() + static_cast<long>(at.back()) + 1, rows.begin() + static_cast<long>(next.front()));
        std::vector<size_t> places;
        for (size_t k = 2; k + 1 < at.size(); ++k)
            places.push_back(at[k]);
        if (places.empty())
            return false;
        rows.insert(rows.begin() + static_cast<long>(places[rng() % places.size()]), {ВидРяда::Пусто, {}, пустойТекст(rng)});
        return true;
    }
    case Прием::БезЗамыкания: {
        if (!pieces)
            return false;
        const int ring = static_cast<int>(rng() % static_cast<unsigned>(rings));
        rows.erase(rows.begin() + static_cast<long>(рядыКольца(t, ring).back()));
        return true;
    }
    }
    return false;
}

// A ring typed without its closing row whose first point a later ring passes through (not starting
// there), with an empty row between: the empty row may stand inside one ring that those rows close,
// or between two contours; the readers name it. Left out of the typing (a true typing of either).
inline bool двояко(const Набор& t) {
    for (size_t r = 0; r < t.кольца.size(); ++r) {
        if (t.замкнуто[r])
            continue;
        const std::vector<size_t> own = рядыКольца(t, static_cast<int>(r));
        for (size_t q = r + 1; q < t.кольца.size(); ++q) {
            const std::vector<size_t> later = рядыКольца(t, static_cast<int>(q));
            for (size_t k = 1; k < later.size(); ++k)
                if (!own.empty() && t.ряды[later[k]].в == t.ряды[own.front()].в)
                    return true;
        }
    }
    return false;
}

// A shape typed into a table of its kind with that fault (or none).
inline std::optional<Набор> набрать(std::mt19937& rng, const Фигура& f, ВидТаблицы вид, Прием прием) {
    Набор t;
    t.вид = вид;
    t.прием = прием;
    const bool pieces = вид == ВидТаблицы::Части;
    const QString base = pieces ? QStringLiteral(":1") : QStringLiteral(":ЗУ1");
    // A ring of a closed table is typed without its closing row one time in eight, and then with a
    // break on both sides of it; a closed ring may run straight into the next.
    const auto closing = [&] { return pieces || rng() % 8 != 0; };
    for (size_t c = 0; c < f.контуры.size(); ++c) {
        const КонтурФигуры& k = f.контуры[c];
        bool closed = closing();
        if (c > 0 || rng() % 3 == 0)
            разделить(rng, t, c == 0 ? QString() : QStringLiteral("%1(%2)").arg(base).arg(c + 1),
                      c > 0 && t.замкнуто.back() && closed);
        if (pieces)
            набратьЧасти(rng, t, k.внешнее);
        else
            набратьКольцо(rng, t, k.внешнее, closed);
        for (const Кольцо& hole : k.дыры) {
            // A hole after its ring, blank rows before it (or nothing between closed rings).
            closed = closing();
            разделить(rng, t, {}, t.замкнуто.back() && closed);
            if (pieces)
                набратьЧасти(rng, t, hole);
            else
                набратьКольцо(rng, t, hole, closed);
        }
    }
    if (двояко(t) || !внестиПрием(rng, t, прием))
        return std::nullopt;
    return t;
}

// The numbers as engineers type them: whole, with two decimals, with a decimal comma.
inline QString число(std::mt19937& rng, long long value) {
    switch (rng() % 3) {
    case 0: return QString::number(value);
    case 1: return QString::number(value) + QStringLiteral(".00");
    default: return QString::number(value) + QStringLiteral(",00");
    }
}

// The table's columns: X, Y and Mt read, and the coordinate pairs a row is read in.
struct Графы {
    int x = 2, y = 3, mt = 4;
    ПарыКоординат пары;
    ЧтениеКонтуровТочек чтение;
};
inline Графы графы(ВидТаблицы вид) {
    if (вид == ВидТаблицы::Части)
        return {5, 6, 7, {{3, 4}, {5, 6}}, {true, 0}};
    return {2, 3, 4, {{2, 3}}, {}};
}

// The grid of a typing. In the table of pieces a point's name stands in both designation columns,
// and a new point (an odd number) has no existing coordinates.
inline TextGrid сетка(std::mt19937& rng, const Набор& t) {
    const bool pieces = t.вид == ВидТаблицы::Части;
    const QStringList captions = pieces ? QStringList{"", "Обозначение", "Обозначение уточ.", "X сущ, м", "Y сущ, м",
                                                      "X уточ, м", "Y уточ, м", "Mt, м"}
                                        : QStringList{"", "Обозначение", "X, м", "Y, м", "Mt, м"};
    TextGrid grid(static_cast<int>(t.ряды.size()) + 1, static_cast<int>(captions.size()));
    for (int c = 1; c < captions.size(); ++c)
        grid.setText(0, c, captions[c]);
    const Графы g = графы(t.вид);
    for (size_t i = 0; i < t.ряды.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        const Ряд& row = t.ряды[i];
        const QString name = (pieces ? QString() : QStringLiteral("н")) + QString::number(row.имя ? row.имя : row.в.номер);
        switch (row.вид) {
        case ВидРяда::Точка:
        case ВидРяда::Имя:
            grid.setText(r, 1, name);
            if (pieces)
                grid.setText(r, 2, name);
            if (row.вид == ВидРяда::Имя)
                break;
            grid.setText(r, g.x, число(rng, kX0 + row.в.x));
            grid.setText(r, g.y, число(rng, kY0 + row.в.y));
            if (pieces) {
                const bool fresh = row.в.номер % 2 == 1;
                grid.setText(r, 3, fresh ? QStringLiteral("-") : число(rng, kX0 + row.в.x));
                grid.setText(r, 4, fresh ? QStringLiteral("-") : число(rng, kY0 + row.в.y));
            }
            if (row.в.номер % 3 != 0)
                grid.setText(r, g.mt, QStringLiteral("0.1"));
            break;
        case ВидРяда::Пусто:
            grid.setText(r, 1 + static_cast<int>(rng() % static_cast<unsigned>(captions.size() - 1)), row.текст);
            break;
        case ВидРяда::Маркер:
            grid.setText(r, 1, row.текст);
            break;
        case ВидРяда::ТолькоMt:
            grid.setText(r, g.mt, QStringLiteral("0.05"));
            break;
        }
    }
    return grid;
}

// One table a draw: the shape, the kind of table, the fault.
struct Случай {
    Фигура фигура;
    Набор набор;
    TextGrid сетка;
};
inline Случай случай(std::mt19937& rng) {
    while (true) {
        Фигура f = фигура(rng);
        const ВидТаблицы вид = rng() % 2 ? ВидТаблицы::Части : ВидТаблицы::Кольца;
        // Half typed right, the rest with one fault each.
        const Прием прием = rng() % 2 ? Прием::Верно : static_cast<Прием>(1 + rng() % (kПриемов - 1));
        if (std::optional<Набор> t = набрать(rng, f, вид, прием)) {
            TextGrid grid = сетка(rng, *t);
            return {std::move(f), std::move(*t), std::move(grid)};
        }
    }
}

// A table as text, for a failure's message.
inline QString показать(const TextGrid& grid) {
    QStringList rows;
    for (int r = 1; r < grid.rows(); ++r) {
        QStringList cells;
        for (int c = 1; c < grid.cols(); ++c)
            cells << grid.text(r, c);
        rows << QString::number(r) + QStringLiteral(": ") + cells.join(QStringLiteral(" | "));
    }
    return rows.join(u'\n');
}

}  // namespace shape_tables
