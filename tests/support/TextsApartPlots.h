#pragma once

#include <QList>
#include <QRgb>
#include <QString>
#include <QStringList>

#include <cmath>

#include "geometry/DrawingLine.h"
#include "geometry/DrawingPoint.h"
#include "support/TextsOnPicture.h"

// Small drawings whose texts (names, captions, length figures) must find room among each other
// and the rest of the ink, for the tests that read them back from the printed pages and from the
// viewer: each text in a colour of its own, far from the others and from white, and two white
// points without symbols far out that hold the drawing's centre where it stands with the texts
// and without them.
namespace texts_apart_plots {

// The rows of a point table (contour key, name, X north, Y east, symbol, colour, line style, line
// colour) and of its line table (the ends as rows of the point table «Строка N», style, colour,
// length shown), with the texts the drawing prints and their colours.
struct Чертеж {
    QList<QStringList> точки;
    QList<QStringList> линии;
    QList<texts_on_picture::Текст> тексты;
};

// The colours of the texts as a colour cell names them (red + 256 green + 65536 blue) and as they
// print: full colours, each farther from another's smoothed edge (its mix with white) than half
// the way.
struct Цвет {
    const char* ячейка;
    QRgb rgb;
};
inline const Цвет kКрасный{"красный", qRgb(255, 0, 0)};
inline const Цвет kЗеленый{"зеленый", qRgb(0, 255, 0)};
inline const Цвет kСиний{"16711680", qRgb(0, 0, 255)};
inline const Цвет kЛиловый{"16711935", qRgb(255, 0, 255)};
inline const Цвет kБирюзовый{"16776960", qRgb(0, 255, 255)};
// A caption prints in black; the lines are grey, no text's colour.
inline const QRgb kЧерный = qRgb(0, 0, 0);
inline constexpr const char* kСерый = "8421504";
inline constexpr const char* kБелый = "16777215";

inline QString в(double v) { return QString::number(v, 'f', 4); }

// The two white points that hold the centre: `полуширина` and `полувысота` metres east and north
// of the centre (1000, 2000) and as far west and south.
inline QList<QStringList> края(double полувысота, double полуширина) {
    return {{"", "", в(1000 - полувысота), в(2000 - полуширина), "нет", kБелый, "нет", kБелый},
            {"", "", в(1000 + полувысота), в(2000 + полуширина), "нет", kБелый, "нет", kБелый}};
}

// The drawing with every name and caption empty (the length figures stay, they are the lines').
inline Чертеж безТекстов(Чертеж ч) {
    for (QStringList& строка : ч.точки) {
        строка[0].clear();
        строка[1].clear();
    }
    return ч;
}

// A contour 6 m by 4 m (12 mm by 8 mm at 1:500) of four filled circles named н1..н4, and in its
// middle a point т5 with a filled circle of its own: the caption «:ЗУ1» has no room at the
// contour's centre, where it usually stands, and little around it.
inline Чертеж малыйКонтур() {
    Чертеж ч;
    ч.точки = края(15, 20);
    ч.точки << QStringList{"", "т5", в(1000), в(2000), "окружн. зал.", kБирюзовый.ячейка, "нет", kСерый};
    const double углы[5][2] = {{1002, 1997}, {1002, 2003}, {998, 2003}, {998, 1997}, {1002, 1997}};
    const Цвет* цвета[4] = {&kКрасный, &kЗеленый, &kСиний, &kЛиловый};
    for (int k = 0; k < 5; ++k)
        ч.точки << QStringList{":ЗУ1", QStringLiteral("н%1").arg(k % 4 + 1), в(углы[k][0]), в(углы[k][1]),
                               "окружн. зал.", цвета[k % 4]->ячейка, "сплошная", kСерый};
    ч.тексты = {{"н1", kКрасный.rgb}, {"н2", kЗеленый.rgb}, {"н3", kСиний.rgb},
                {"н4", kЛиловый.rgb}, {"т5", kБирюзовый.rgb}, {":ЗУ1", kЧерный}};
    return ч;
}

// A free line 20 m long across the east (40 mm at 1:500) with its length «20,00» shown at its
// middle, and two points with long names beside that middle: н7 just north of the line, whose
// usual place (right below) covers the line and the length figure, and н8 just south of it,
// whose usual place covers the length figure.
inline Чертеж длинаПодИменем() {
    Чертеж ч;
    ч.точки = края(15, 25);
    ч.точки << QStringList{"", "", в(1000), в(1990), "нет", kБелый, "нет", kБелый}
            << QStringList{"", "", в(1000), в(2010), "нет", kБелый, "нет", kБелый}
            << QStringList{"", "н7 пункт ОМС 4517", в(1000.6), в(1997), "окружн. зал.", kКрасный.ячейка, "нет", kСерый}
            << QStringList{"", "н8 пункт ОМС 4518", в(999.2), в(1999), "окружн. зал.", kСиний.ячейка, "нет", kСерый};
    // The line between the third and fourth rows, in the length figure's colour.
    ч.линии = {{"Строка 3", "Строка 4", "сплошная", kЗеленый.ячейка, "1"}};
    ч.тексты = {{"н7 пункт ОМС 4517", kКрасный.rgb}, {"н8 пункт ОМС 4518", kСиний.rgb}, {"20,00", kЗеленый.rgb}};
    return ч;
}

// A contour whose four corners, filled circles named н101..н104, stand a symbol's reach inside a
// frame `ширинаМм` by `высотаМм` at 1:500, and a point н105 in its middle: each corner's name has
// room only toward the drawing. The names are as wide as each other, н105's the one no edge is
// near.
inline Чертеж углыРамки(double ширинаМм, double высотаМм) {
    // The frame's half in metres at 1:500 less the symbol's reach on paper (2.3 mm) and a little.
    const double x = (высотаМм / 2 - 2.4) * 0.5, y = (ширинаМм / 2 - 2.4) * 0.5;
    Чертеж ч;
    ч.точки << QStringList{"", "н105", в(1000), в(2000), "окружн. зал.", kБирюзовый.ячейка, "нет", kСерый};
    const double углы[5][2] = {{1000 + x, 2000 - y}, {1000 + x, 2000 + y}, {1000 - x, 2000 + y},
                               {1000 - x, 2000 - y}, {1000 + x, 2000 - y}};
    const Цвет* цвета[4] = {&kКрасный, &kЗеленый, &kСиний, &kЛиловый};
    for (int k = 0; k < 5; ++k)
        ч.точки << QStringList{":ЗУ1", QStringLiteral("н%1").arg(101 + k % 4), в(углы[k][0]), в(углы[k][1]),
                               "окружн. зал.", цвета[k % 4]->ячейка, "сплошная", kСерый};
    ч.тексты = {{"н101", kКрасный.rgb}, {"н102", kЗеленый.rgb}, {"н103", kСиний.rgb},
                {"н104", kЛиловый.rgb}, {"н105", kБирюзовый.rgb}, {":ЗУ1", kЧерный}};
    return ч;
}

// A pile of `имен` points named п1, п2, ... within 0.75 mm of paper at 1:500: in a circle 0.36 m
// across around the first, so that every point is within half a millimetre of it and their names
// are one place's, ten to a label in their order, each label at the first point of its ten. The
// points of each ten take a colour of their own, and so does its label. No symbols, no lines.
inline Чертеж куча(int имен) {
    const Цвет черный{"черный", kЧерный};
    const Цвет* цвета[6] = {&kКрасный, &kЗеленый, &kСиний, &kЛиловый, &kБирюзовый, &черный};
    Чертеж ч;
    ч.точки = края(15, 30);
    QStringList десяток;
    for (int k = 0; k < имен; ++k) {
        const double r = имен > 1 ? 0.18 * std::sqrt(static_cast<double>(k) / (имен - 1)) : 0, угол = k * 2.4;
        const QString имя = QStringLiteral("п%1").arg(k + 1);
        ч.точки << QStringList{"", имя, в(1000 + r * std::cos(угол)), в(2000 + r * std::sin(угол)), "нет",
                               цвета[(k / 10) % 6]->ячейка, "нет", kСерый};
        десяток << имя;
        if (десяток.size() == 10 || k + 1 == имен) {
            const QString подпись = десяток.size() > 1 ? десяток.first() + QStringLiteral(" (") +
                                                            десяток.mid(1).join(QStringLiteral(", ")) + u')'
                                                      : десяток.first();
            ч.тексты << texts_on_picture::Текст{подпись, цвета[(k / 10) % 6]->rgb};
            десяток.clear();
        }
    }
    return ч;
}

// The drawing as the model holds it, for the viewer: the points of the rows, the lines between
// the rows they name.
inline МассивТочек точкиЧертежа(const Чертеж& ч) {
    МассивТочек точки;
    for (const QStringList& с : ч.точки) {
        ТочкаЧертежа т;
        т.КлючКонтура = с[0];
        т.Обозначение = с[1];
        т.X = с[2].toDouble();
        т.Y = с[3].toDouble();
        т.ТипТочки = с[4];
        т.ЦветТочки = с[5];
        т.ТипЛинии = с[6];
        т.ЦветЛинии = с[7];
        точки.push_back(т);
    }
    // A contour's last point ends it, as the model builder leaves it.
    for (size_t i = 0; i < точки.size(); ++i)
        if (i + 1 == точки.size() || точки[i + 1].КлючКонтура != точки[i].КлючКонтура)
            точки[i].ТипЛинии = QStringLiteral("нет");
    return точки;
}
inline МассивЛиний линииЧертежа(const Чертеж& ч) {
    МассивЛиний линии;
    const auto строка = [&ч](const QString& ссылка) { return ч.точки[ссылка.section(u' ', 1).toInt() - 1]; };
    for (const QStringList& с : ч.линии) {
        ЛинияЧертежа л;
        л.X1 = строка(с[0])[2].toDouble();
        л.Y1 = строка(с[0])[3].toDouble();
        л.X2 = строка(с[1])[2].toDouble();
        л.Y2 = строка(с[1])[3].toDouble();
        л.ТипЛинии = с[2];
        л.ЦветЛинии = с[3];
        л.ПоказыватьДлину = !с[4].isEmpty();
        линии.push_back(л);
    }
    return линии;
}

}  // namespace texts_apart_plots
