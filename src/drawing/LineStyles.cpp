/*
 * Draws a plan's line in the style its text names, with its length label, and tells the label
 * placement which strokes that drawing takes. A style text is parsed into a kind and, for solid
 * lines, a width; the kind then picks the strokes in both the drawing and the stroke list, which
 * share the geometry of parallel copies and arrowheads. The two must change together, or labels
 * would keep off ink that is not where they were told. Pen settings live on the shared canvas, so
 * each branch that changes them puts back a solid pen of width 1 as needed.
 */
#include <algorithm>
#include <cmath>

#include "drawing/LineStyles.h"

#include "app/NumberText.h"
#include "app/RegionalFormat.h"
#include "app/TextHelpers.h"
#include "geometry/PlaneGeometry.h"
#include "plan/DrawingStyles.h"

namespace {

// Widths in millimetres go through inches: a 1 mm line becomes a pen of 3 on screen (2.83 points,
// rounded) and about 3.78 on paper.
constexpr double kMillimetresPerInch = 25.4;
constexpr double kPointsPerInch = 72;
constexpr double kScreenPixelsPerInch = 96;

using Pen = DrawingCanvas::PenStyle;

// A stroke from end 1 to end 2: (east, north) on the picture.
void stroke(DrawingCanvas& холст, double x1, double y1, double x2, double y2, int цвет) {
    // X is north and Y is east in a line, while a canvas point takes east first, hence the swap.
    холст.line(QPointF(y1, x1), QPointF(y2, x2), цвет);
}
void stroke(DrawingCanvas& холст, const ЛинияЧертежа& л, int цвет) { stroke(холст, л.X1, л.Y1, л.X2, л.Y2, цвет); }

// Corrects by one turn at most, so the angle must be no more than a turn outside 0..2π: -π/4
// becomes 7π/4.
double wrapped(double angle) {
    if (angle > 2 * ПИ)
        return angle - 2 * ПИ;
    if (angle < 0)
        return angle + 2 * ПИ;
    return angle;
}

// Three strokes outline the triangle without filling it, in whatever pen is set, so the caller
// sets the width beforehand.
void arrowhead(DrawingCanvas& холст, double tipX, double tipY, double dN, double dE, int цвет) {
    const УголкиСтрелки у = УголкиНаконечника(tipX, tipY, dN, dE);
    stroke(холст, у.x0, у.y0, tipX, tipY, цвет);
    stroke(холст, у.x2, у.y2, у.x0, у.y0, цвет);
    stroke(холст, у.x2, у.y2, tipX, tipY, цвет);
}

}  // namespace

double ШиринаЛинииММ(const QString& стиль) {
    // The zero in front gives an empty style something to read, and the decimal comma becomes a
    // point: «0,3» is passed on as «00.3».
    QString текст = QStringLiteral("0") + ОбрезатьПробелы(стиль);
    текст.replace(u',', u'.');
    return ЧислоТекста(текст);
}

int ШиринаПераЛинии(const QString& стиль) {
    const double мм = ШиринаЛинииММ(стиль);
    // Written as a negation so that a width that is not a number also ends here with 0.
    if (!(мм > 0))
        return 0;
    // A width above zero yields a pen of at least 1: 0.1 mm is 0.28 points and is raised to 1.
    // What is not finite is replaced before the clamp, as the cast to int needs a number in range.
    double точки = ОкруглитьКЧетному(мм / kMillimetresPerInch * kPointsPerInch, 2);
    if (!std::isfinite(точки))
        точки = 32767;
    точки = std::clamp(точки, 1.0, 32767.0);
    return static_cast<int>(std::nearbyint(точки));
}

QString ТекстДлиныЛинии(double длина) {
    // The leading space moves the figures right of the label's corner, where its dot is set.
    return QStringLiteral(" ") + ВРегиональныйРазделитель(ФиксированныйКЧетному(ОкруглитьКЧетному(длина, 2), 2));
}

// Angles run from north towards east, so cosine gives the north part and a quarter turn more
// points right. At end 2 the bearing is taken backwards, which swaps the sides: there plus a
// quarter turn is left. For a line from (0, 0) to (10, 0) and t = 0.7 the right copy runs from (0,
// 0.7) to (10, 0.7).
ПараллельныеКопии ПараллельныеЛинии(double t, double x1, double y1, double x2, double y2) {
    ПараллельныеКопии копии;
    const double альфа = ДирУголXY(x1, y1, x2, y2);
    const double вправо = wrapped(альфа + ПИ / 2);
    const double влево = wrapped(альфа - ПИ / 2);
    копии.правая.X1 = x1 + t * std::cos(вправо);
    копии.правая.Y1 = y1 + t * std::sin(вправо);
    копии.левая.X1 = x1 + t * std::cos(влево);
    копии.левая.Y1 = y1 + t * std::sin(влево);
    const double бета = ДирУголXY(x2, y2, x1, y1);
    const double левоКонец = wrapped(бета + ПИ / 2);
    const double правоКонец = wrapped(бета - ПИ / 2);
    копии.левая.X2 = x2 + t * std::cos(левоКонец);
    копии.левая.Y2 = y2 + t * std::sin(левоКонец);
    копии.правая.X2 = x2 + t * std::cos(правоКонец);
    копии.правая.Y2 = y2 + t * std::sin(правоКонец);
    return копии;
}

ПараллельныеКопии ПараллельныеЛинии(ПроходЧертежа& проход, double x1, double y1, double x2, double y2) {
    проход.s = 0.7 * проход.u;
    return ПараллельныеЛинии(проход.s, x1, y1, x2, y2);
}

УголкиСтрелки УголкиНаконечника(double tipX, double tipY, double dN, double dE) {
    // The direction scaled so that its larger part is 1 in size; a zero part leaves 0.
    double n = 0, e = 0;
    // For dN = 3, dE = 4 this gives n = 0.75, e = 1. Equal parts go through the first branch, so
    // in the second dN cannot be zero. A line of no length leaves both at 0, and the corners fall
    // on the tip.
    if (std::abs(dE) >= std::abs(dN)) {
        e = dE > 0 ? 1 : dE < 0 ? -1 : 0;
        if (dE != 0)
            n = dN / std::abs(dE);
    } else {
        n = dN > 0 ? 1 : -1;
        e = dE / std::abs(dN);
    }
    constexpr double назад = 1;     // metres from the tip back to the base
    constexpr double полуширина = 1;  // metres from the axis to a corner
    // Pointing north (n = 1, e = 0) the corners are 1 back and 1 to either side. On a diagonal
    // both parts are 1, so the head comes out √2 times as long and as wide.
    return {tipX - назад * n + полуширина * e, tipY - назад * e - полуширина * n,
            tipX - назад * n - полуширина * e, tipY - назад * e + полуширина * n};
}

namespace {

// The rows of the style table, in the order they are tried.
enum Вид : int {
    Нет,
    Пунктирная,
    ДлинПунктир,
    ШирПунктир,
    Пунктир1,
    Пунктир2,
    Двойная,
    ДвПунктир,
    СтрелкаВлево,
    СтрелкаВправо,
    // Has no name in the table: it is what every text not found there becomes.
    Сплошная,
};

// The style text upper-cased (not trimmed) against the names; any other text is a solid line.
РазборСтиляЛинии разобрать(const QString& текст) {
    static const struct {
        const char16_t* имя;
        Вид вид;
    } имена[] = {
        {u"НЕТ", Нет},
        {u"", Нет},
        {u"ПУНКТИРНАЯ", Пунктирная},
        {u"ДЛИН.ПУНКТИР", ДлинПунктир},
        {u"ШИР.ПУНКТИР", ШирПунктир},
        {u"ПУНКТИР 1 Т.", Пунктир1},
        {u"ПУНКТИР 2 Т.", Пунктир2},
        {u"ДВОЙНАЯ", Двойная},
        {u"ДВ.ПУНКТИР", ДвПунктир},
        {u"СТРЕЛКА ВЛЕВО", СтрелкаВлево},
        {u"СТРЕЛКА ВПРАВО", СтрелкаВправо},
    };
    // Case does not matter but blanks do: a known name with a space after it is not matched and is
    // drawn as a solid line.
    const QString стиль = текст.toUpper();
    for (const auto& строка : имена)
        if (стиль == QStringView(строка.имя))
            return {строка.вид, 0, 0};
    return {Сплошная, ШиринаЛинииММ(текст), ШиринаПераЛинии(текст)};
}

}  // namespace

void НапечататьПодписьДлины(ПроходЧертежа& проход, const ПроходЧертежа::ПодписьДлины& подпись) {
    DrawingCanvas& холст = проход.холст;
    холст.setTextColour(подпись.цвет);
    холст.setTextPosition(подпись.угол);
    проход.шрифтПодписи(ПодписиДлин);
    холст.printTextWithHalo(подпись.текст);
    // The label's dot at its corner, which the label's ground covered.
    const QPointF дальше = холст.textPosition();
    холст.setPixel(подпись.угол, подпись.цвет);
    // Puts the text position back to where the printed text ended, so setting the dot cannot shift
    // what is printed next.
    холст.setTextPosition(дальше);
}

// Takes the line by value, so the length worked out here stays in this copy. A line whose colour
// gives nothing is left out whole, label included, while one of the style Нет draws no stroke but
// can still get its length label.
void НарисоватьЛинию(ПроходЧертежа& проход, ЛинияЧертежа линия) {
    линия.Длина = 0;
    const std::optional<int> цветЛинии = проход.цвет(линия.ЦветЛинии);
    if (!цветЛинии)
        return;
    const int C = *цветЛинии;
    DrawingCanvas& холст = проход.холст;
    // Each different style text is parsed once and kept in the pass, since many lines can share a
    // style.
    auto found = проход.стилиЛиний.constFind(линия.ТипЛинии);
    if (found == проход.стилиЛиний.constEnd())
        found = проход.стилиЛиний.insert(линия.ТипЛинии, разобрать(линия.ТипЛинии));
    const РазборСтиляЛинии стиль = *found;

    switch (стиль.вид) {
    case Нет:
        break;
    case Пунктирная:
    case ДлинПунктир:
    case Пунктир1:
    case Пунктир2:
        холст.setPenStyle(стиль.вид == Пунктирная    ? Pen::Dot
                          : стиль.вид == ДлинПунктир ? Pen::Dash
                          : стиль.вид == Пунктир1    ? Pen::DashDot
                                                     : Pen::DashDotDot);
        stroke(холст, линия, C);
        холст.setPenStyle(Pen::Solid);
        break;
    case ШирПунктир: {
        холст.setPenStyle(Pen::Dot);
        холст.setPenWidth(1);
        // The copy is shifted by a fiftieth of the unit both north and east: with u = 5, by 0.1
        // each way.
        проход.s = проход.u / 50;
        const double s = проход.s;
        stroke(холст, линия, C);
        stroke(холст, линия.X1 + s, линия.Y1 + s, линия.X2 + s, линия.Y2 + s, C);
        холст.setPenStyle(Pen::Solid);
        холст.setPenWidth(1);
        break;
    }
    case Двойная:
    case ДвПунктир: {
        const ПараллельныеКопии копии = ПараллельныеЛинии(проход, линия.X1, линия.Y1, линия.X2, линия.Y2);
        холст.setPenStyle(стиль.вид == Двойная ? Pen::Solid : Pen::Dot);
        stroke(холст, копии.правая, C);
        stroke(холст, копии.левая, C);
        холст.setPenStyle(Pen::Solid);
        break;
    }
    case СтрелкаВлево:
    case СтрелкаВправо:
        stroke(холст, линия, C);
        // Set after the shaft and before the head, so the triangle is drawn with a pen of 1. The
        // direction passed on runs from the far end towards the tip.
        холст.setPenWidth(1);
        if (стиль.вид == СтрелкаВлево)
            arrowhead(холст, линия.X1, линия.Y1, линия.X1 - линия.X2, линия.Y1 - линия.Y2, C);
        else
            arrowhead(холст, линия.X2, линия.Y2, линия.X2 - линия.X1, линия.Y2 - линия.Y1, C);
        break;
    default:
        // A solid line, as wide as the width the text starts with; on paper that width itself.
        if (проход.бумага) {
            // The cap of 1000 mm keeps a huge number in the style text from making an unbounded
            // pen. A width of zero leaves the pen as it was.
            if (стиль.миллиметров > 0 && std::isfinite(стиль.миллиметров))
                холст.setPenWidth(std::min(стиль.миллиметров, 1000.0) / kMillimetresPerInch * kScreenPixelsPerInch);
        } else if (стиль.пикселей > 0) {
            холст.setPenWidth(стиль.пикселей);
        }
        холст.setPenStyle(Pen::Solid);
        stroke(холст, линия, C);
        холст.setPenWidth(1);
        break;
    }

    // The length is worked out only when the pass prints labels and the line asks for one;
    // otherwise it stays 0.
    if (проход.подписи && линия.ПоказыватьДлину) {
        линия.Длина = ДлинаЛинии(линия);
        холст.setTextColour(C);
        const QPointF середина((линия.Y1 + линия.Y2) / 2, (линия.X1 + линия.X2) / 2);
        холст.setPixel(середина, C);
        const ПроходЧертежа::ПодписьДлины подпись{середина, ТекстДлиныЛинии(линия.Длина), C};
        // With a list given, the label waits there for its printing, so strokes drawn meanwhile do
        // not cross it; without one it is printed at once and later lines may run over it.
        if (проход.подписиДлин)
            проход.подписиДлин->push_back(подпись);
        else
            НапечататьПодписьДлины(проход, подпись);
    }
}

// Follows НарисоватьЛинию without a canvas. `мм` is the size of a paper millimetre in drawing
// units; when it is absent the widths are the screen's, in pixels of size `пиксель`. Colour is not
// looked at, so a line that would not be drawn for want of one still yields strokes.
std::vector<ШтрихЛинии> ШтрихиЛинии(const ЛинияЧертежа& линия, double u, double пиксель, std::optional<double> мм) {
    const РазборСтиляЛинии стиль = разобрать(линия.ТипЛинии);
    const double тонкая = пиксель / 2;
    const auto штрих = [](const ЛинияЧертежа& л, double полуширина) {
        return ШтрихЛинии{л.X1, л.Y1, л.X2, л.Y2, полуширина};
    };
    switch (стиль.вид) {
    case Нет:
        return {};
    case Двойная:
    case ДвПунктир: {
        // The factor 0.7 has to match the one used in drawing, as no pass is at hand here to take
        // the offset from.
        const ПараллельныеКопии копии = ПараллельныеЛинии(0.7 * u, линия.X1, линия.Y1, линия.X2, линия.Y2);
        return {штрих(копии.правая, тонкая), штрих(копии.левая, тонкая)};
    }
    case ШирПунктир:
        // The stroke and its copy a fiftieth of the unit north and east: the stroke that much wider.
        return {штрих(линия, тонкая + u / 50)};
    case СтрелкаВлево:
    case СтрелкаВправо: {
        const bool влево = стиль.вид == СтрелкаВлево;
        const double tipX = влево ? линия.X1 : линия.X2, tipY = влево ? линия.Y1 : линия.Y2;
        const double dN = влево ? линия.X1 - линия.X2 : линия.X2 - линия.X1;
        const double dE = влево ? линия.Y1 - линия.Y2 : линия.Y2 - линия.Y1;
        const УголкиСтрелки у = УголкиНаконечника(tipX, tipY, dN, dE);
        // The shaft comes first, then the three sides of the head, the same strokes `arrowhead`
        // draws.
        return {штрих(линия, тонкая), ШтрихЛинии{у.x0, у.y0, tipX, tipY, тонкая}, ШтрихЛинии{у.x2, у.y2, у.x0, у.y0, тонкая},
                ШтрихЛинии{у.x2, у.y2, tipX, tipY, тонкая}};
    }
    case Сплошная: {
        double полуширина = тонкая;
        // On paper 0.5 mm with *мм = 0.5 gives a half-width of 0.125, but not less than half a
        // pixel. The screen branch needs no such floor, because a pen above 0 is at least one
        // pixel wide.
        if (мм && стиль.миллиметров > 0 && std::isfinite(стиль.миллиметров))
            полуширина = std::max(тонкая, std::min(стиль.миллиметров, 1000.0) * *мм / 2);
        else if (!мм && стиль.пикселей > 0)
            полуширина = стиль.пикселей * пиксель / 2;
        return {штрих(линия, полуширина)};
    }
    default:
        // Dotted and dashed kinds count as one unbroken stroke, so a label keeps off their gaps as
        // well.
        return {штрих(линия, тонкая)};
    }
}
