/*
 * Turns the symbol text stored with a point into strokes on the canvas. The text is split into a
 * symbol name and a radius, the name is looked up in a fixed table, and the row found there picks
 * a branch both when the symbol is drawn and when its reach is measured. Drawing keeps parsed
 * texts in the pass for the next points of the same type and leaves a half-size in the pass's `s`.
 * The label is printed after the symbol, with its font and place taken from the pass.
 */
#include "drawing/PointSymbols.h"

#include "plan/DrawingStyles.h"

namespace {

constexpr int kWhite = 16777215;

// РазборСимволаТочки holds the value as an int, and the two switches below cast it back. A new
// symbol therefore needs a name in the table, a reach in ЕдиницЗнакаТочки and a branch in
// НарисоватьСимволТочки.
enum class Знак {
    Окружность,
    ОкружностьЗалитая,
    ОкружностьЗалитая3мм,
    Квадрат2мм,
    КвадратЗалитый2мм,
    Квадрат3мм,
    КвадратЗалитый3мм,
    Станция,
    КвадратПолузалитый,
    ТреугольникВверх,
    ТреугольникВниз,
    Нет,
};

// The symbol a recognised name (upper-cased) stands for.
Знак знакПоИмени(const QString& имя) {
    struct Строка {
        const char16_t* имя;
        Знак знак;
    };
    // Several names may share one symbol. The comparison is exact, so blanks and full stops count.
    static const Строка таблица[] = {
        {u"ОКРУЖН.", Знак::Окружность},
        {u"ОКРУЖ. 1 ММ С ТОЧКОЙ", Знак::Окружность},
        {u"ОКРУЖ. 2 ММ С ТОЧКОЙ", Знак::Окружность},
        {u"ОКРУЖН. ЗАЛ.", Знак::ОкружностьЗалитая},
        {u"ОКРУЖН. ЗАЛ. 3 ММ", Знак::ОкружностьЗалитая3мм},
        {u"КВАДРАТ 2 ММ", Знак::Квадрат2мм},
        {u"КВАДР. 2 ММ С ТОЧКОЙ", Знак::Квадрат2мм},
        {u"КВ.ЗАЛ. 2 ММ", Знак::КвадратЗалитый2мм},
        {u"КВАДРАТ 3 ММ", Знак::Квадрат3мм},
        {u"КВ.ЗАЛ. 3 ММ", Знак::КвадратЗалитый3мм},
        {u"СТАНЦИЯ", Знак::Станция},
        {u"КВАДРАТ ПОЛ.", Знак::КвадратПолузалитый},
        {u"ТРЕУГ. ВВЕРХ", Знак::ТреугольникВверх},
        {u"ТРЕУГ. 3 ММ С ТОЧКОЙ", Знак::ТреугольникВверх},
        {u"ТРЕУГ. ВНИЗ", Знак::ТреугольникВниз},
    };
    for (const Строка& строка : таблица)
        if (имя == строка.имя)
            return строка.знак;
    return Знак::Нет;  // "ТОЧКА", "РАДИУС", the empty name: the dot alone
}

// The symbol text: the symbol's row by the name СимволИлиРадиус finds, and the radius circle.
// The first three rows draw a circle of u, or of 2u/3 and 4u/3 (and no radius circle) when the
// text, upper-cased and untrimmed, is exactly one of the two "с точкой" names.
РазборСимволаТочки разобратьСимвол(const QString& текст) {
    РазборСимволаТочки разбор;
    const QString имя = СимволИлиРадиус(текст, разбор.радиус).toUpper();
    const Знак знак = знакПоИмени(имя);
    разбор.знак = static_cast<int>(знак);
    // "ОКРУЖН." arrives here too, but matches neither text below and so keeps the радиус that was
    // read from it.
    if (знак == Знак::Окружность) {
        const QString точно = текст.toUpper();
        if (точно == u"ОКРУЖ. 1 ММ С ТОЧКОЙ") {
            // With u = 30 this text gives a circle of radius 20, the next one a circle of 40.
            разбор.кругЕдиниц = 2.0 / 3;
            // A zero радиус keeps the last step of НарисоватьСимволТочки from adding a second
            // circle.
            разбор.радиус = 0;
        } else if (точно == u"ОКРУЖ. 2 ММ С ТОЧКОЙ") {
            разбор.кругЕдиниц = 4.0 / 3;
            разбор.радиус = 0;
        }
    }
    return разбор;
}

}  // namespace

// The values must agree with the sizes drawn in НарисоватьСимволТочки. They are measured along the
// axes, so a square of half-side 1.5u counts as 1.5, not as the distance to its corner. The text
// is parsed again on each call.
double ЕдиницЗнакаТочки(const QString& типТочки) {
    const РазборСимволаТочки символ = разобратьСимвол(типТочки);
    switch (static_cast<Знак>(символ.знак)) {
    case Знак::Окружность:
        return символ.кругЕдиниц;
    case Знак::ОкружностьЗалитая:
    case Знак::Квадрат2мм:
    case Знак::КвадратЗалитый2мм:
        return 1;
    case Знак::ОкружностьЗалитая3мм:
    case Знак::Станция:
        return 2;
    case Знак::Квадрат3мм:
    case Знак::КвадратЗалитый3мм:
    case Знак::КвадратПолузалитый:
    case Знак::ТреугольникВверх:
    case Знак::ТреугольникВниз:
        return 1.5;
    case Знак::Нет:
        break;
    }
    return 0;
}

double РадиусКругаТочки(const QString& типТочки) { return разобратьСимвол(типТочки).радиус; }

void НапечататьПодписьТочки(ПроходЧертежа& проход, const ТочкаЧертежа& точка) {
    const std::optional<int> цветТочки = проход.цвет(точка.ЦветТочки);
    DrawingCanvas& холст = проход.холст;
    // The label font has to be set before its flags are read and before the blank below is
    // printed, since the blank's width depends on it.
    проход.шрифтПодписи(ПодписиТочек);
    const QFont& шрифт = холст.font();
    const bool курсив = шрифт.italic(), подчеркнутый = шрифт.underline();
    if (проход.уголПодписи) {
        холст.setTextPosition(*проход.уголПодписи);
    } else {
        // Ground X runs north and Y runs east, so Y is the horizontal coordinate.
        холст.setTextPosition(QPointF(точка.Y, точка.X));
        холст.printText(QStringLiteral(" "), true);
    }
    if (цветТочки)
        холст.setTextColour(*цветТочки);
    // The point's flags can only add a style: a label font that is already italic or underlined
    // stays so.
    холст.setItalic(точка.Курсив || курсив);
    холст.setUnderline(точка.Подчеркнутая || подчеркнутый);
    холст.printTextWithHalo(точка.Обозначение);
    // Both styles are switched off so that the next text on this canvas does not inherit them.
    холст.setItalic(false);
    холст.setUnderline(false);
}

void НарисоватьЗнакТочки(ПроходЧертежа& проход, const ТочкаЧертежа& точка) {
    НарисоватьСимволТочки(проход, точка);
    if (проход.подписи)
        НапечататьПодписьТочки(проход, точка);
}

void НарисоватьСимволТочки(ПроходЧертежа& проход, const ТочкаЧертежа& точка) {
    const std::optional<int> цветТочки = проход.цвет(точка.ЦветТочки);
    DrawingCanvas& холст = проход.холст;
    const double X = точка.X, Y = точка.Y;
    // (east a, north b) from the point
    auto at = [X, Y](double a, double b) { return QPointF(Y + a, X + b); };

    // A point without a colour gets no dot, yet the text position still moves to it.
    if (цветТочки)
        холст.setPixel(at(0, 0), *цветТочки);
    else
        холст.setTextPosition(at(0, 0));
    // The 0 is never drawn with, as the function returns before the first stroke when there is no
    // colour.
    const int C = цветТочки.value_or(0);

    const double u = проход.u;
    // Set before the early return, so a colourless point also leaves a fresh size behind. Branches
    // that do not assign `s` keep this value.
    проход.s = u;
    // The key is the raw symbol text, so points of one type share a single parse while the pass
    // keeps the entry.
    auto found = проход.символыТочек.constFind(точка.ТипТочки);
    if (found == проход.символыТочек.constEnd())
        found = проход.символыТочек.insert(точка.ТипТочки, разобратьСимвол(точка.ТипТочки));
    const РазборСимволаТочки символ = *found;
    if (!цветТочки)
        return;

    switch (static_cast<Знак>(символ.знак)) {
    case Знак::Окружность:
        холст.circle(at(0, 0), символ.кругЕдиниц * u, C);
        break;
    case Знак::ОкружностьЗалитая:
    case Знак::ОкружностьЗалитая3мм: {
        const bool большая = static_cast<Знак>(символ.знак) == Знак::ОкружностьЗалитая3мм;
        холст.setFillColour(C);
        холст.setFillSolid(true);
        холст.circle(at(0, 0), большая ? 2 * u : u, C);
        // Fill must be off again before the radius circle at the end, which would otherwise cover
        // the drawing as a solid disc.
        холст.setFillSolid(false);
        if (большая)
            проход.s = 1.2 * u;
        break;
    }
    case Знак::Квадрат2мм:
        холст.box(at(-u, -u), at(u, u), C);
        break;
    case Знак::КвадратЗалитый2мм:
        холст.filledBox(at(-u, -u), at(u, u), C);
        break;
    case Знак::Квадрат3мм:
        холст.box(at(-1.5 * u, -1.5 * u), at(1.5 * u, 1.5 * u), C);
        проход.s = 1.5 * u;
        break;
    case Знак::КвадратЗалитый3мм:
        холст.filledBox(at(-1.5 * u, -1.5 * u), at(1.5 * u, 1.5 * u), C);
        проход.s = 1.5 * u;
        break;
    case Знак::Станция:
        холст.line(at(0, 2 * u), at(0, -2 * u), C);
        холст.line(at(-2 * u, 0), at(2 * u, 0), C);
        // The circle of u lies inside the cross, whose arms reach 2u. A solid fill would hide the
        // middle of the cross.
        холст.setFillSolid(false);
        холст.circle(at(0, 0), u, C);
        break;
    case Знак::КвадратПолузалитый: {
        холст.filledBox(at(-1.5 * u, -1.5 * u), at(1.5 * u, 1.5 * u), C);
        // The white lines form a right-angled triangle inside the filled square. With u = 30 the
        // square reaches 45 from the point and the triangle's corners lie at 36, which also
        // becomes the working size.
        const double s = 1.2 * u;
        проход.s = s;
        холст.line(at(s, s), at(s, -s), kWhite);
        холст.line(at(-s, -s), at(s, -s), kWhite);
        холст.line(at(-s, -s), at(s, s), kWhite);
        break;
    }
    case Знак::ТреугольникВверх: {
        const double h = 1.5 * u;
        холст.line(at(-h, -h), at(h, -h), C);
        холст.line(at(-h, -h), at(0, h), C);
        холст.line(at(0, h), at(h, -h), C);
        проход.s = h;
        break;
    }
    case Знак::ТреугольникВниз: {
        const double h = 1.5 * u;
        холст.line(at(-h, h), at(h, h), C);
        холст.line(at(-h, h), at(0, -h), C);
        холст.line(at(0, -h), at(h, h), C);
        проход.s = h;
        break;
    }
    case Знак::Нет:
        break;
    }

    // This radius is in metres and is not multiplied by u, so it keeps its ground size whatever
    // the symbol unit. It is drawn for Знак::Нет too.
    if (символ.радиус > 0)
        холст.circle(at(0, 0), символ.радиус, C);
}
