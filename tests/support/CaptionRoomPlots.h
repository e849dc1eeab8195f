#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

#include "support/CaptionsOnPicture.h"

// Drawings whose contours' captions have no room where they usually stand but room farther away,
// for the tests that place them (the placement alone, the printed picture, the viewer): each
// drawing as the rows of its point table (contour key, name, X north, Y east, symbol, colour,
// line style, line colour) and line table (the ends as rows «Строка N», style, colour, length
// shown), with its plots as the engineer typed them. Ground metres around (0, 0); at 1:500 a
// caption of four or five letters in the print's 8 points is about 4.5 m by 1.7 m, as in the
// viewer at the sizes the tests open it.
namespace caption_room_plots {

using captions_on_picture::Контур;

struct Чертеж {
    std::vector<Контур> контуры;  // the plots, in the table's order
    QList<QStringList> точки;
    QList<QStringList> линии;
};

inline QString в(double v) { return QString::number(v, 'f', 4); }

// A rectangle from its west, south, east and north sides.
inline std::vector<QPointF> прямоугольник(double запад, double юг, double восток, double север) {
    return {{запад, юг}, {восток, юг}, {восток, север}, {запад, север}};
}

// The plots' rows: red sides, no symbols, each closed by its first corner again (the closing
// point's line "нет", as the model leaves it); named corners when `имена`.
inline QList<QStringList> строкиКонтуров(const std::vector<Контур>& контуры) {
    QList<QStringList> строки;
    for (const Контур& к : контуры)
        for (size_t i = 0; i <= к.углы.size(); ++i) {
            const QPointF у = к.углы[i % к.углы.size()];
            строки << QStringList{к.ключ, "", в(у.y()), в(у.x()), "нет", "красный",
                                  i == к.углы.size() ? "нет" : "сплошная", "красный"};
        }
    return строки;
}

// A free line from (запад, север) to (восток, север), grey: its two ends as white points without a
// key, symbol or name, and the line between them, its length shown or not.
inline void линия(Чертеж& ч, QPointF a, QPointF b, bool длина = false, const QString& цвет = QStringLiteral("8421504")) {
    const qsizetype строка = ч.точки.size() + 1;
    for (const QPointF p : {a, b})
        ч.точки << QStringList{"", "", в(p.y()), в(p.x()), "нет", "16777215", "нет", "16777215"};
    ч.линии << QStringList{QStringLiteral("Строка %1").arg(строка), QStringLiteral("Строка %1").arg(строка + 1),
                           "сплошная", цвет, длина ? "1" : ""};
}

// Grey lines one metre apart across `запад`..`восток` from `от` north to `до` (hatching along a
// road, a ditch): no caption fits between them, a leader crosses them.
inline void штриховка(Чертеж& ч, double запад, double восток, double от, double до) {
    for (double север = от; север <= до + 1e-9; север += 1)
        линия(ч, {запад, север}, {восток, север});
}

// Two white points without symbols that widen the drawing's box to `запад`..`восток` by
// `юг`..`север`: the room the viewer shows around the plots.
inline void края(Чертеж& ч, double запад, double юг, double восток, double север) {
    ч.точки << QStringList{"", "", в(юг), в(запад), "нет", "16777215", "нет", "16777215"}
            << QStringList{"", "", в(север), в(восток), "нет", "16777215", "нет", "16777215"};
}

// The drawing with its contours' keys empty: no captions, the rest as it stands.
inline Чертеж безПодписей(Чертеж ч) {
    for (QStringList& строка : ч.точки)
        строка[0].clear();
    return ч;
}

// The ground box of the drawing: its white points at the edges (края).
inline QRectF земля(const Чертеж& ч) {
    double запад = 1e300, восток = -1e300, юг = 1e300, север = -1e300;
    for (const QStringList& строка : ч.точки) {
        запад = std::min(запад, строка[3].toDouble());
        восток = std::max(восток, строка[3].toDouble());
        юг = std::min(юг, строка[2].toDouble());
        север = std::max(север, строка[2].toDouble());
    }
    return QRectF(QPointF(запад, юг), QPointF(восток, север));
}

// A mosaic of small plots: strips 3 m wide (:ЗУ97, :ЗУ96), between them a 2 m square :ЗУ99 at
// the mosaic's south edge under a strip :ЗУ98 2 m wide, and a large plot :ЗУ1 east of them; south
// of the mosaic hatching 11 m deep. None of the small plots holds its caption; the square's has no
// free place nearer than beyond the hatching (around it the strips, the plot above, the lines),
// and there it stands with a leader straight down across no other plot.
inline Чертеж мозаика() {
    Чертеж ч;
    ч.контуры = {{":ЗУ97", прямоугольник(0, 0, 3, 30)}, {":ЗУ99", прямоугольник(3, 0, 5, 2)},
                 {":ЗУ98", прямоугольник(3, 2, 5, 30)}, {":ЗУ96", прямоугольник(5, 0, 8, 30)},
                 {":ЗУ1", прямоугольник(8, 0, 40, 30)}};
    ч.точки = строкиКонтуров(ч.контуры);
    штриховка(ч, -12, 52, -11, -1);
    края(ч, -20, -30, 60, 40);
    return ч;
}

// Ten plots 2.5 m wide and 60 m long side by side (:ЗУ21 .. :ЗУ30), none holding its caption: the
// nearest room of the middle ones lies beyond the row's east or west end, across up to four
// plots; the room over and under the row is farther but reached across none.
inline Чертеж рядУзких() {
    Чертеж ч;
    for (int k = 0; k < 10; ++k)
        ч.контуры.push_back({QStringLiteral(":ЗУ%1").arg(21 + k), прямоугольник(2.5 * k, 0, 2.5 * (k + 1), 60)});
    ч.точки = строкиКонтуров(ч.контуры);
    края(ч, -12, -14, 37, 74);
    return ч;
}

// A strip 5 m wide and 70 m long (:ЗУ5) whose middle 36 m is crossed by grey lines 2 m apart: its
// caption finds no room at the middle nor within six of its heights around it, and fits inside
// farther along; under and over it neighbours (:ЗУ6, :ЗУ7), the caption has no room beside nearer
// than the strip's ends.
inline Чертеж полоса() {
    Чертеж ч;
    ч.контуры = {{":ЗУ5", прямоугольник(0, 0, 70, 5)},
                 {":ЗУ6", прямоугольник(0, -20, 70, 0)},
                 {":ЗУ7", прямоугольник(0, 5, 70, 25)}};
    ч.точки = строкиКонтуров(ч.контуры);
    for (double восток = 17; восток <= 53 + 1e-9; восток += 2)
        линия(ч, {восток, 0.3}, {восток, 4.7});
    края(ч, -10, -30, 80, 35);
    return ч;
}

// A plot :ЗУ1 16 m by 3.3 m, east of it a plot :ЗУ2 as low, around them hatching 11 m deep (north
// and south across, west along); under the plot's north west corner a pile of five blue points
// named п1..п5 within 0.2 m, one label of their five names about 14 m long whose only place free
// of the lines is in the plot, over the caption at the plot's middle. The names outrank the
// caption, which finds no room left inside the plot, nor beside it nearer than beyond the
// hatching: there it stands, with a leader across the lines.
inline Чертеж уголПодКучей() {
    Чертеж ч;
    ч.контуры = {{":ЗУ1", прямоугольник(0, 0, 16, 3.3)}, {":ЗУ2", прямоугольник(16, 0, 60, 3.3)}};
    ч.точки = строкиКонтуров(ч.контуры);
    for (int k = 0; k < 5; ++k)
        ч.точки << QStringList{"", QStringLiteral("п%1").arg(k + 1), в(3.0 - 0.04 * k), в(0.3 + 0.04 * k), "нет",
                               "16711680", "нет", "16711680"};
    штриховка(ч, -12, 60, -11, -1);
    штриховка(ч, -12, 60, 4.3, 14.3);
    for (double запад = -1; запад >= -11 - 1e-9; запад -= 1)
        линия(ч, {запад, -0.5}, {запад, 3.8});
    края(ч, -25, -25, 70, 28);
    return ч;
}

// A plot :ЗУ4 8 m by 3.5 m crossed 2 m from its south side by a grey line 60 m long whose length
// «60,00» is shown at the line's middle, 3 m from the plot's west side: the caption finds no room
// inside but on the figure, west and east of the plot its neighbours (:ЗУ8, :ЗУ9, as low and
// crossed by the line too: their captions beside their west and east ends), south of it another
// (:ЗУ10) and north of it hatching 11 m deep; beyond the hatching it stands with a leader straight
// up, the figure read apart.
inline Чертеж подписьНаДлине() {
    Чертеж ч;
    ч.контуры = {{":ЗУ4", прямоугольник(0, 0, 8, 3.5)},
                 {":ЗУ8", прямоугольник(-25, 0, 0, 3.5)},
                 {":ЗУ9", прямоугольник(8, 0, 35, 3.5)},
                 {":ЗУ10", прямоугольник(-25, -30, 35, 0)}};
    ч.точки = строкиКонтуров(ч.контуры);
    линия(ч, {-27, 2}, {33, 2}, true, QStringLiteral("зеленый"));
    штриховка(ч, -30, 40, 4.5, 14.5);
    края(ч, -35, -40, 45, 30);
    return ч;
}

// A 3 m square :ЗУ99 in the middle of a block of five rows of five plots (the columns and rows
// 6, 6, 3, 6 and 6 m wide), each of the others holding its short caption («:А» .. «:Э»): the
// square's caption has no place a leader reaches across one other plot, and lies over its
// neighbours, on no text, said so.
inline Чертеж окруженный() {
    Чертеж ч;
    const double края_[6] = {0, 6, 12, 15, 21, 27};
    const QString буквы = QStringLiteral("АБВГДЕЖИКЛМНОПРСТУФХЦЧШЭ");
    int буква = 0;
    for (int ряд = 0; ряд < 5; ++ряд)
        for (int столбец = 0; столбец < 5; ++столбец) {
            const QString ключ = ряд == 2 && столбец == 2 ? QStringLiteral(":ЗУ99") : QStringLiteral(":") + буквы[буква++];
            ч.контуры.push_back({ключ, прямоугольник(края_[столбец], края_[4 - ряд], края_[столбец + 1], края_[5 - ряд])});
        }
    ч.точки = строкиКонтуров(ч.контуры);
    края(ч, -15, -15, 42, 42);
    return ч;
}

}  // namespace caption_room_plots
