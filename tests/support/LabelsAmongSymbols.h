#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>

// A drawing whose labels have no free place: a field of filled blue squares («кв.зал. 3 мм») a
// metre apart, 40 m across and 24 m down, touching each other at 1:500 on paper and on a screen
// showing some 130 m across; in it two contours of nine squares each, «:ЗУ1» and «:ЗУ2», and two
// red points «н1» and «н2» with no symbol of their own. Every place of their names and captions
// lies on squares. 20 m east of the field the same names and captions stand alone. With
// `безЗнаков` the squares are left out (the symbol «нет»), everything else the same: the ink the
// names and captions have where nothing hides them.
namespace labels_among_symbols {

inline constexpr const char* kСиний = "16711680";

// The rows as a point table takes them: contour key, name, X (north), Y (east), symbol, colour,
// line style, line colour.
inline QList<QStringList> строки(bool безЗнаков) {
    const QString знак = безЗнаков ? QStringLiteral("нет") : QStringLiteral("кв.зал. 3 мм");
    const auto в = [](double v) { return QString::number(v, 'f', 4); };
    const auto вКонтуре = [](int x, int y) -> QString {
        if (x >= 10 && x <= 12 && y >= 12 && y <= 14)
            return QStringLiteral(":ЗУ1");
        if (x >= 10 && x <= 12 && y >= 25 && y <= 27)
            return QStringLiteral(":ЗУ2");
        return {};
    };
    QList<QStringList> поле, контуры[2];
    for (int x = 0; x < 24; ++x)
        for (int y = 0; y < 40; ++y) {
            const QString ключ = вКонтуре(x, y);
            QStringList строка{ключ, "", в(1000 + x), в(2000 + y), знак, kСиний, "нет", "черный"};
            if (ключ.isEmpty())
                поле << строка;
            else
                контуры[ключ == u":ЗУ1" ? 0 : 1] << строка;
        }
    // The names first: the squares of all the points after them lie where their labels go.
    QList<QStringList> все{{"", "н1", в(1006.5), в(2006.5), "нет", "красный", "нет", "черный"},
                          {"", "н2", в(1017.5), в(2033.5), "нет", "красный", "нет", "черный"}};
    все += поле + контуры[0] + контуры[1];
    // The same names and captions 20 m east of the field, with nothing around them.
    for (int k = 0; k < 2; ++k) {
        const double север = 1003 + k * 14;
        for (int i = 0; i < 3; ++i)
            все << QStringList{k ? ":ЗУ2" : ":ЗУ1", "", в(север + i), в(2060 + i), "нет", kСиний, "нет", "черный"};
        все << QStringList{"", k ? "н2" : "н1", в(север + 4), в(2068), "нет", "красный", "нет", "черный"};
    }
    return все;
}

// How many pixels of the image are of the kind.
inline qint64 пикселей(const QImage& image, const std::function<bool(QRgb)>& какие, QRect где = {}) {
    if (где.isNull())
        где = image.rect();
    где &= image.rect();
    qint64 n = 0;
    for (int y = где.top(); y <= где.bottom(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        n += std::count_if(line + где.left(), line + где.right() + 1, какие);
    }
    return n;
}

// The ink of a red letter with its smoothed edges on white (pink), not where it took blue.
inline bool красные(QRgb c) { return qRed(c) - std::max(qGreen(c), qBlue(c)) > 60; }
// The ink of a black letter with its smoothed edges on white (grey), not where it took blue.
inline bool черные(QRgb c) {
    const int наибольший = std::max({qRed(c), qGreen(c), qBlue(c)});
    return наибольший < 160 && наибольший - std::min({qRed(c), qGreen(c), qBlue(c)}) < 40;
}
inline bool синие(QRgb c) { return qBlue(c) > 150 && qRed(c) < 110 && qGreen(c) < 110; }

}  // namespace labels_among_symbols
