#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <vector>

// The texts of a drawing read back from a picture of it (a rendered page, the viewer's picture)
// beside the same picture with the texts empty: the ink each text adds, and the ink the texts
// took away from everything else.
namespace texts_on_picture {

inline bool белый(QRgb c) { return qRed(c) > 245 && qGreen(c) > 245 && qBlue(c) > 245; }

// Colours apart by more than a smoothing step of some channel.
inline bool разные(QRgb a, QRgb b, int допуск) {
    return std::abs(qRed(a) - qRed(b)) > допуск || std::abs(qGreen(a) - qGreen(b)) > допуск ||
           std::abs(qBlue(a) - qBlue(b)) > допуск;
}

// The pixels inked in `без` (the texts empty) whose colour differs in `с` by more than
// `допуск` levels of a channel: the ink the texts cost. A smoothed pixel beside a text drawn in
// both may differ by a few levels; ink lost differs by far more. With `сплошь`, only the pixels
// whose every neighbour that near is inked too (the inside of a symbol or a line, apart from the
// edges a page's compressed picture smudges differently beside a text).
inline int потеряно(const QImage& без, const QImage& с, int допуск = 8, int сплошь = 0) {
    if (без.size() != с.size())
        return без.width() * без.height();
    const auto чернила = [&без](int x, int y) { return разные(без.pixel(x, y), qRgb(255, 255, 255), 60); };
    int n = 0;
    for (int y = сплошь; y < без.height() - сплошь; ++y)
        for (int x = сплошь; x < без.width() - сплошь; ++x) {
            if (белый(без.pixel(x, y)) || !разные(без.pixel(x, y), с.pixel(x, y), допуск))
                continue;
            bool внутри = true;
            for (int dy = -сплошь; dy <= сплошь && внутри; ++dy)
                for (int dx = -сплошь; dx <= сплошь && внутри; ++dx)
                    внутри = чернила(x + dx, y + dy);
            n += внутри;
        }
    return n;
}

// A text's colour as the picture draws it.
struct Текст {
    QString имя;
    QRgb цвет = 0;
};

inline int квадрат(QRgb a, QRgb b) {
    const int r = qRed(a) - qRed(b), g = qGreen(a) - qGreen(b), bl = qBlue(a) - qBlue(b);
    return r * r + g * g + bl * bl;
}

// The box of each text's letters: the pixels `с` inks apart from `без`, each given to the text of
// the nearest colour when that is within `близко` (a smoothed edge, a mix with white or with the
// ink under it, is passed over), in connected pieces at least `наименьший` pixels across or down
// (not a stray pixel of a neighbour's smoothing); a pixel within `допуск` levels of `без` is the
// same ink. With `выноска` a piece that touches ink of both pictures, or is longer across or down
// than `выноска` pixels (taller than any letter), is passed over: the leader drawn from a point's
// dot to its label set out away from it, which a letter, kept off the ink by its halo where it has
// a free place, never is. With `штрих` a piece no wider (or taller) than that and three times as
// long the other way is passed over: a leader's straight stroke, drawn in its text's colour, which
// no letter is. An empty box for a text with no such ink.
inline std::vector<QRect> буквы(const QImage& без, const QImage& с, const QList<Текст>& тексты, int наименьший,
                                int близко = 90, int допуск = 8, int выноска = 0, int штрих = 0) {
    const int w = с.width(), h = с.height();
    std::vector<int> чей(static_cast<size_t>(w) * static_cast<size_t>(h), -1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb p = с.pixel(x, y);
            if (белый(p) || (без.valid(x, y) && !разные(без.pixel(x, y), p, допуск)))
                continue;
            int лучший = -1, ближе = близко * близко + 1;
            for (qsizetype t = 0; t < тексты.size(); ++t)
                if (const int d = квадрат(p, тексты[t].цвет); d < ближе) {
                    ближе = d;
                    лучший = static_cast<int>(t);
                }
            чей[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = лучший;
        }
    std::vector<QRect> рамки(static_cast<size_t>(тексты.size()));
    std::vector<char> видна(чей.size(), 0);
    for (size_t i = 0; i < чей.size(); ++i) {
        if (чей[i] < 0 || видна[i])
            continue;
        const int t = чей[i];
        QRect кусок;
        bool касается = false;
        std::vector<size_t> очередь{i};
        видна[i] = 1;
        while (!очередь.empty()) {
            const size_t c = очередь.back();
            очередь.pop_back();
            const int cx = static_cast<int>(c % static_cast<size_t>(w)), cy = static_cast<int>(c / static_cast<size_t>(w));
            кусок |= QRect(cx, cy, 1, 1);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = cx + dx, y = cy + dy;
                    if (x < 0 || y < 0 || x >= w || y >= h)
                        continue;
                    const size_t j = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
                    // Ink that both pictures hold, right beside: a letter keeps off it by its halo.
                    касается = касается || (чей[j] < 0 && !белый(с.pixel(x, y)) && без.valid(x, y) &&
                                            !разные(без.pixel(x, y), с.pixel(x, y), допуск));
                    if (!видна[j] && чей[j] == t) {
                        видна[j] = 1;
                        очередь.push_back(j);
                    }
                }
        }
        const int уже = std::min(кусок.width(), кусок.height()), длиннее = std::max(кусок.width(), кусок.height());
        const bool линия = (выноска > 0 && (касается || кусок.width() > выноска || кусок.height() > выноска)) ||
                           (штрих > 0 && уже <= штрих && длиннее >= 3 * уже);
        if ((кусок.width() >= наименьший || кусок.height() >= наименьший) && !линия)
            рамки[static_cast<size_t>(t)] |= кусок;
    }
    return рамки;
}

// The pairs of texts whose letters' boxes meet, by their names: «н1 / н2».
inline QList<QString> встречи(const QList<Текст>& тексты, const std::vector<QRect>& рамки) {
    QList<QString> пары;
    for (size_t a = 0; a < рамки.size(); ++a)
        for (size_t b = a + 1; b < рамки.size(); ++b)
            if (рамки[a].intersects(рамки[b]))
                пары << тексты[static_cast<qsizetype>(a)].имя + QStringLiteral(" / ") + тексты[static_cast<qsizetype>(b)].имя;
    return пары;
}

// The boxes, in points of the page, around the groups of the pixels `отмечен(x, y)` picks on a
// page of `ширина` by `высота` pixels rendered at `dpi`: pixels less than 6 mm apart are one group
// (cells of 3 mm, each joined with the cells two round it), each box widened by `полеМм`.
template <typename Отмечен>
QList<QRectF> группыПикселей(int ширина, int высота, int dpi, double полеМм, Отмечен отмечен) {
    const int клетка = static_cast<int>(dpi / 25.4 * 3);
    const int w = ширина / клетка + 1, h = высота / клетка + 1;
    std::vector<char> занята(static_cast<size_t>(w * h), 0);
    for (int y = 0; y < высота; ++y)
        for (int x = 0; x < ширина; ++x)
            if (отмечен(x, y))
                занята[static_cast<size_t>((y / клетка) * w + x / клетка)] = 1;
    QList<QRectF> группы;
    std::vector<char> видна(занята.size(), 0);
    for (int i = 0; i < w * h; ++i) {
        if (!занята[static_cast<size_t>(i)] || видна[static_cast<size_t>(i)])
            continue;
        QRect клетки;
        QList<int> очередь{i};
        видна[static_cast<size_t>(i)] = 1;
        while (!очередь.isEmpty()) {
            const int c = очередь.takeLast();
            клетки |= QRect(c % w, c / w, 1, 1);
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const int x = c % w + dx, y = c / w + dy;
                    const size_t j = static_cast<size_t>(y * w + x);
                    if (x >= 0 && y >= 0 && x < w && y < h && занята[j] && !видна[j]) {
                        видна[j] = 1;
                        очередь.append(y * w + x);
                    }
                }
        }
        const double пт = 72.0 / dpi * клетка, поле = полеМм / 25.4 * 72;
        группы.append(QRectF(клетки.x() * пт - поле, клетки.y() * пт - поле, клетки.width() * пт + 2 * поле,
                             клетки.height() * пт + 2 * поле));
    }
    return группы;
}

}  // namespace texts_on_picture
