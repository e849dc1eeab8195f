#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QRgb>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "geometry/DrawingPoint.h"

// Contours' captions read back from a picture of a drawing (a rendered page, the viewer's
// picture): the words of the captions' colour, each as a box of its letters, and the contours as
// the engineer typed them, to tell whether each caption lies inside its own contour. Header only:
// the drawing's and the print's tests share it.
namespace captions_on_picture {

// A contour typed as its corners, east and north (the drawing's ground), closed implicitly.
struct Контур {
    QString ключ;
    std::vector<QPointF> углы;
};

// The drawing's points of the contours, in their order, each closed by its first corner again:
// unnamed red dots joined by red solid sides (the closing point's line "нет", as the model leaves
// it), so that on a picture the only ink of the captions' colour is theirs and their leaders'.
inline МассивТочек точкиКонтуров(const std::vector<Контур>& контуры) {
    МассивТочек точки;
    for (const Контур& к : контуры)
        for (size_t i = 0; i <= к.углы.size(); ++i) {
            ТочкаЧертежа т;
            т.КлючКонтура = к.ключ;
            т.Y = к.углы[i % к.углы.size()].x();
            т.X = к.углы[i % к.углы.size()].y();
            т.ТипТочки = QStringLiteral("нет");
            т.ЦветТочки = QStringLiteral("красный");
            т.ТипЛинии = i == к.углы.size() ? QStringLiteral("нет") : QStringLiteral("сплошная");
            т.ЦветЛинии = QStringLiteral("красный");
            точки.push_back(т);
        }
    return точки;
}

// Whether the point lies inside the polygon, by the count of sides crossed.
inline bool внутри(const std::vector<QPointF>& углы, QPointF p) {
    bool в = false;
    for (size_t i = 0, n = углы.size(), k = n - 1; i < n; k = i++) {
        const QPointF a = углы[i], b = углы[k];
        if ((a.y() > p.y()) != (b.y() > p.y()) && p.x() < a.x() + (p.y() - a.y()) * (b.x() - a.x()) / (b.y() - a.y()))
            в = !в;
    }
    return в;
}

// Whether a box of ground lies inside the polygon: its corners and middle inside and no corner of
// the polygon inside the box (the polygons here are convex but for a notch a corner would show).
inline bool рамкаВнутри(const std::vector<QPointF>& углы, const QRectF& р) {
    for (const QPointF p : {р.topLeft(), р.topRight(), р.bottomLeft(), р.bottomRight(), р.center()})
        if (!внутри(углы, p))
            return false;
    return std::none_of(углы.begin(), углы.end(), [&р](QPointF у) { return р.contains(у); });
}
// Whether any of the box lies inside the polygon.
inline bool заходит(const std::vector<QPointF>& углы, const QRectF& р) {
    for (const QPointF p : {р.topLeft(), р.topRight(), р.bottomLeft(), р.bottomRight(), р.center()})
        if (внутри(углы, p))
            return true;
    return std::any_of(углы.begin(), углы.end(), [&р](QPointF у) { return р.contains(у); });
}

// The words of the pixels `свой(x, y)` picks inside `где`: connected pieces no longer across or
// down than `длиннее` pixels (a letter, not a leader or a side), and with `годен` those it takes
// (not a short leader's stroke), pieces nearer than `слитно` pixels across and overlapping down
// joined into one word; each word's box, from the west.
inline std::vector<QRect> слова(const QImage& картинка, QRect где, int слитно, int длиннее,
                                const std::function<bool(int, int)>& свой,
                                const std::function<bool(const QRect&)>& годен = {}) {
    где = где.intersected(картинка.rect());
    const int w = где.width(), h = где.height();
    std::vector<char> видна(static_cast<size_t>(std::max(0, w * h)), 0);
    std::vector<QRect> куски;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (видна[static_cast<size_t>(y * w + x)] || !свой(где.x() + x, где.y() + y))
                continue;
            QRect кусок;
            std::vector<QPoint> очередь{QPoint(x, y)};
            видна[static_cast<size_t>(y * w + x)] = 1;
            while (!очередь.empty()) {
                const QPoint p = очередь.back();
                очередь.pop_back();
                кусок |= QRect(p, QSize(1, 1));
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = p.x() + dx, ny = p.y() + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || видна[static_cast<size_t>(ny * w + nx)] ||
                            !свой(где.x() + nx, где.y() + ny))
                            continue;
                        видна[static_cast<size_t>(ny * w + nx)] = 1;
                        очередь.push_back(QPoint(nx, ny));
                    }
            }
            if (кусок.width() <= длиннее && кусок.height() <= длиннее && (!годен || годен(кусок.translated(где.topLeft()))))
                куски.push_back(кусок.translated(где.topLeft()));
        }
    // Pieces of one word: near across, overlapping down, joined until none joins.
    std::vector<QRect> итог;
    for (const QRect& кусок : куски) {
        QRect слово = кусок;
        for (bool соединили = true; соединили;) {
            соединили = false;
            for (auto it = итог.begin(); it != итог.end(); ++it)
                if (it->adjusted(-слитно, 0, слитно, 0).intersects(слово)) {
                    слово |= *it;
                    итог.erase(it);
                    соединили = true;
                    break;
                }
        }
        итог.push_back(слово);
    }
    std::sort(итог.begin(), итог.end(), [](const QRect& a, const QRect& b) { return a.x() < b.x(); });
    return итог;
}

// A picture's pixels taken to the ground by its red sides: the box of the largest connected red
// ink inside `где` (the contours' sides, not a legend's sample of them) is the box of the
// contours' corners `земля` (east, north; north upwards), each side of it half a line's width
// beyond them. Nothing where no red pixel is found.
struct Наземь {
    QRectF пиксели;  // the red ink's box, its lines' middles
    QRectF земля;
    QPointF operator()(QPointF p) const {
        return {земля.left() + (p.x() - пиксели.left()) / пиксели.width() * земля.width(),
                земля.bottom() - (p.y() - пиксели.top()) / пиксели.height() * земля.height()};
    }
    QRectF operator()(const QRect& р) const {
        return QRectF((*this)(QPointF(р.left(), р.top())), (*this)(QPointF(р.right() + 1, р.bottom() + 1))).normalized();
    }
};
inline bool красный(QRgb c) { return qRed(c) > 150 && qGreen(c) < 110 && qBlue(c) < 110; }
inline bool черный(QRgb c) { return qRed(c) < 90 && qGreen(c) < 90 && qBlue(c) < 90; }
inline std::optional<Наземь> поКрасным(const QImage& картинка, QRect где, const QRectF& земля) {
    const std::vector<QRect> куски = слова(картинка, где, 0, std::max(картинка.width(), картинка.height()),
                                           [&картинка](int x, int y) { return красный(картинка.pixel(x, y)); });
    const auto больший = std::max_element(куски.begin(), куски.end(), [](const QRect& a, const QRect& b) {
        return static_cast<qint64>(a.width()) * a.height() < static_cast<qint64>(b.width()) * b.height();
    });
    if (больший == куски.end())
        return std::nullopt;
    // A line's ink spreads half its width beyond the corner it runs to: the middle of the edge
    // pixels.
    return Наземь{QRectF(*больший).adjusted(0.5, 0.5, -0.5, -0.5), земля};
}
// The box of the contours' corners.
inline QRectF земляКонтуров(const std::vector<Контур>& контуры) {
    double запад = 1e300, восток = -1e300, юг = 1e300, север = -1e300;
    for (const Контур& к : контуры)
        for (const QPointF у : к.углы) {
            запад = std::min(запад, у.x());
            восток = std::max(восток, у.x());
            юг = std::min(юг, у.y());
            север = std::max(север, у.y());
        }
    return QRectF(QPointF(запад, юг), QPointF(восток, север));
}

}  // namespace captions_on_picture
