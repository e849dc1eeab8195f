#pragma once

#include <QImage>
#include <QList>
#include <QRect>

#include <functional>
#include <vector>

// The labels of a drawing as a picture shows them: the box of the ink of one colour, made of the
// connected pieces of that ink at least `наименьший` pixels across or down (the letters, not the
// point's dot in the same colour).
namespace label_ink {

inline QRect подписьЦвета(const QImage& image, const std::function<bool(QRgb)>& чернила, int наименьший) {
    const int w = image.width(), h = image.height();
    std::vector<char> видна(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    QRect подпись;
    for (int i = 0; i < w * h; ++i) {
        if (видна[static_cast<size_t>(i)] || !чернила(image.pixel(i % w, i / w)))
            continue;
        QRect кусок;
        QList<int> очередь{i};
        видна[static_cast<size_t>(i)] = 1;
        while (!очередь.isEmpty()) {
            const int c = очередь.takeLast();
            кусок |= QRect(c % w, c / w, 1, 1);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = c % w + dx, y = c / w + dy;
                    const size_t j = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
                    if (x >= 0 && y >= 0 && x < w && y < h && !видна[j] && чернила(image.pixel(x, y))) {
                        видна[j] = 1;
                        очередь.append(y * w + x);
                    }
                }
        }
        if (кусок.width() >= наименьший || кусок.height() >= наименьший)
            подпись |= кусок;
    }
    return подпись;
}

// Green, not the grey of a black letter's smoothed edge.
inline bool зеленые(QRgb c) { return qGreen(c) > 100 && qGreen(c) - qRed(c) > 60 && qGreen(c) - qBlue(c) > 60; }
inline bool красные(QRgb c) { return qRed(c) > 150 && qGreen(c) < 110 && qBlue(c) < 110; }
inline bool голубые(QRgb c) { return qBlue(c) > 150 && qRed(c) < 110; }

}  // namespace label_ink
