#pragma once

// Drawings for the label placement to work through: crowded ones made from a seed (piles of
// points, shared places, long and multi-line names, contours with their strokes and captions,
// free lines, rings, length figures, a frame cutting the area) and a given model's points at the
// viewer's fitted view. Header only: the drawing tests and the benchmarks share it.

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "drawing/ContourAreas.h"
#include "drawing/LabelObstacles.h"
#include "drawing/LabelSizes.h"
#include "drawing/PointSymbols.h"
#include "geometry/DrawingLine.h"
#include "geometry/DrawingPoint.h"

// What the placement is given.
struct ЧертежДляПодписей {
    МассивТочек точки;
    double допуск = 0;
    РазмерыПодписейТочек размеры;
    std::vector<ПодписьКонтура> контуры;
};

namespace crowded_drawings {

// A label's size in the units given: each line of its text `буква` wide a letter, `строка` high.
inline QSizeF размерТекста(const QString& текст, double буква, double строка) {
    const QStringList строки = текст.split(u'\n');
    qsizetype длиннее = 0;
    for (const QString& с : строки)
        длиннее = std::max(длиннее, с.size());
    return {static_cast<double>(длиннее) * буква, static_cast<double>(строки.size()) * строка};
}

// The points' contours one after another (a run of one contour key): the box of each run with
// its caption's size, its closed rings and its text.
inline std::vector<ПодписьКонтура> подписиКонтуров(const МассивТочек& точки, double буква, double строка) {
    std::vector<ПодписьКонтура> контуры;
    size_t первая = 0;
    for (size_t i = 0; i < точки.size(); ++i) {
        const ТочкаЧертежа& т = точки[i];
        if (i == 0 || т.КлючКонтура != точки[i - 1].КлючКонтура) {
            const double много = std::numeric_limits<double>::max();
            контуры.push_back({много, -много, много, -много, размерТекста(т.КлючКонтура, буква, строка), {}, т.КлючКонтура});
            первая = i;
        }
        ПодписьКонтура& к = контуры.back();
        if (i + 1 == точки.size() || точки[i + 1].КлючКонтура != т.КлючКонтура)
            к.кольца = КольцаКонтура(точки, первая, i);
        if (!std::isfinite(т.X) || !std::isfinite(т.Y))
            continue;
        к.запад = std::min(к.запад, т.Y);
        к.восток = std::max(к.восток, т.Y);
        к.юг = std::min(к.юг, т.X);
        к.север = std::max(к.север, т.X);
    }
    return контуры;
}

// A number from the seeded stream, 0 .. 1 (the same on every platform: the stream's raw words).
class Поток {
public:
    explicit Поток(unsigned семя) : m_г(семя) {}
    double доля() { return static_cast<double>(m_г()) / 4294967296.0; }
    double от(double a, double b) { return a + (b - a) * доля(); }
    int до(int n) { return static_cast<int>(m_г() % static_cast<std::uint32_t>(n)); }
    bool раз(double вероятность) { return доля() < вероятность; }

private:
    std::mt19937 m_г;
};

inline QString имяТочки(Поток& п, int номер) {
    switch (п.до(8)) {
    case 0: return QStringLiteral("н%1-длинное-обозначение-%2").arg(номер).arg(п.до(1000));
    case 1: return QStringLiteral("н%1\nвторая строка").arg(номер);
    case 2: return QStringLiteral("  %1  ").arg(номер);
    default: return QStringLiteral("н%1").arg(номер);
    }
}

}  // namespace crowded_drawings

// A crowded drawing of about `точек` points from `семя`: contours of 3 to 12 points around a few
// centres (piles a label high), every other one closed (its first point again), some points at
// one place with others, some without a name or with blanks, a pair without finite coordinates,
// free lines with length figures (each text its own), rings, the captions of the contours and,
// for an odd seed, a frame over the middle of the area. Labels are a unit high and 0.6 a letter;
// a name is never used at two places.
inline ЧертежДляПодписей ТесныйЧертеж(unsigned семя, int точек) {
    using namespace crowded_drawings;
    Поток п(семя);
    ЧертежДляПодписей ч;
    const double сторона = std::sqrt(static_cast<double>(точек)) * 1.5;
    const int центров = std::max(1, точек / 40);
    std::vector<QPointF> центры;
    for (int c = 0; c < центров; ++c)
        центры.emplace_back(п.от(0, сторона), п.от(0, сторона));
    int номер = 0, контур = 0;
    while (static_cast<int>(ч.точки.size()) < точек) {
        const QPointF ц = центры[static_cast<size_t>(п.до(центров))];
        const int вКонтуре = 3 + п.до(10);
        const double радиус = п.от(0.2, 4);
        const QString ключ = QStringLiteral(":ЗУ%1").arg(++контур);
        for (int k = 0; k < вКонтуре; ++k) {
            ТочкаЧертежа т;
            if (!ч.точки.empty() && п.раз(0.12)) {
                // At the place of a point before it, or a hair beside it.
                const ТочкаЧертежа& прежняя = ч.точки[static_cast<size_t>(п.до(static_cast<int>(ч.точки.size())))];
                т.X = прежняя.X + (п.раз(0.5) ? 0 : 0.01);
                т.Y = прежняя.Y;
            } else {
                const double угол = 2 * 3.14159265358979 * k / вКонтуре;
                т.X = ц.y() + радиус * std::cos(угол) + п.от(-0.5, 0.5);
                т.Y = ц.x() + радиус * std::sin(угол) + п.от(-0.5, 0.5);
            }
            т.КлючКонтура = ключ;
            ++номер;
            т.Обозначение = п.раз(0.06) ? (п.раз(0.5) ? QString() : QStringLiteral("   ")) : имяТочки(п, номер);
            ч.точки.push_back(т);
        }
        // Every other contour closed, its first point again (a ring whose caption keeps inside it).
        if (контур % 2 == 0)
            ч.точки.push_back(ч.точки[ч.точки.size() - static_cast<size_t>(вКонтуре)]);
    }
    ТочкаЧертежа безКоординат;
    безКоординат.X = std::numeric_limits<double>::quiet_NaN();
    безКоординат.Y = 3;
    безКоординат.Обозначение = QStringLiteral("без координат");
    ч.точки.insert(ч.точки.begin() + static_cast<std::ptrdiff_t>(ч.точки.size() / 2), безКоординат);
    ч.допуск = семя % 3 == 0 ? 0.05 : 0;

    РазмерыПодписейТочек& р = ч.размеры;
    р.подпись = [](size_t, const QString& текст) { return размерТекста(текст, 0.6, 1); };
    р.пробел = 0.3;
    р.зазор = 0.05;
    р.кайма = 0.03;
    for (size_t i = 0; i < ч.точки.size(); ++i)
        р.знаки.push_back(п.раз(0.2) ? 0 : п.от(0.05, 0.35));
    // The contours' sides, free lines with their length figures, rings.
    for (size_t i = 0; i + 1 < ч.точки.size(); ++i)
        if (ч.точки[i].КлючКонтура == ч.точки[i + 1].КлючКонтура)
            р.штрихи.push_back({QPointF(ч.точки[i].Y, ч.точки[i].X), QPointF(ч.точки[i + 1].Y, ч.точки[i + 1].X), 0.02});
    for (int l = 0; l < точек / 20; ++l) {
        const QPointF a(п.от(0, сторона), п.от(0, сторона));
        const QPointF b = a + QPointF(п.от(-6, 6), п.от(-6, 6));
        р.штрихи.push_back({a, b, 0.03});
        if (п.раз(0.5)) {
            const QPointF с = (a + b) / 2;
            р.длины.push_back({с.x(), с.x() + 3, с.y() - 0.8, с.y()});
            р.текстыДлин.push_back(QStringLiteral("%1,00").arg(р.длины.size()));
        }
    }
    for (int k = 0; k < точек / 30; ++k)
        р.кольца.push_back({QPointF(п.от(0, сторона), п.от(0, сторона)), п.от(0.5, 3), 0.02});
    if (семя % 2 == 1)
        р.рамка = РазмерыПодписейТочек::Рамка{сторона * 0.15, сторона * 0.85, сторона * 0.1, сторона * 0.9};
    ч.контуры = подписиКонтуров(ч.точки, 0.6, 1);
    return ч;
}

// A model's points as the viewer shows them fitted into a picture `ширина` by `высота` pixels
// (a tenth of margin), `масштаб` times as many ground metres a pixel as the fit gives: labels
// 14 pixels a line and 7 a letter, a blank of 4, two pixels kept free, a pixel of halo beyond
// them; each point's symbol as drawn at that size, the contours' sides and the symbols' circles
// as the drawing inks them, and the captions of the contours in the labels' size.
inline ЧертежДляПодписей ЧертежНаЭкране(const МассивТочек& точки, int ширина, int высота, double масштаб = 1) {
    using namespace crowded_drawings;
    ЧертежДляПодписей ч;
    ч.точки = точки;
    const double много = std::numeric_limits<double>::max();
    double запад = много, восток = -много, юг = много, север = -много;
    for (const ТочкаЧертежа& т : точки)
        if (std::isfinite(т.X) && std::isfinite(т.Y))
            запад = std::min(запад, т.Y), восток = std::max(восток, т.Y), юг = std::min(юг, т.X),
            север = std::max(север, т.X);
    const double пиксель =
        масштаб * std::max((восток - запад) * 1.1 / ширина, (север - юг) * 1.1 / высота);
    // The symbol unit: 50 twips at 15 twips a pixel.
    const double u = пиксель * kSymbolTwips / 15;
    ч.допуск = пиксель * 0.5 / 25.4 * 96;
    РазмерыПодписейТочек& р = ч.размеры;
    р.подпись = [пиксель](size_t, const QString& текст) { return размерТекста(текст, 7 * пиксель, 14 * пиксель); };
    р.пробел = 4 * пиксель;
    р.зазор = 2 * пиксель;
    р.кайма = пиксель;
    for (const ТочкаЧертежа& т : точки)
        р.знаки.push_back(std::max(пиксель / 2, ЕдиницЗнакаТочки(т.ТипТочки) * u));
    МеркиЧернил мерки;
    мерки.u = u;
    мерки.пиксель = пиксель;
    мерки.длина = [пиксель](const QString& текст) { return размерТекста(текст, 7 * пиксель, 14 * пиксель); };
    ДобавитьЧернилаЧертежа(р, точки, {}, мерки);
    ч.контуры = подписиКонтуров(точки, 7 * пиксель, 14 * пиксель);
    return ч;
}
