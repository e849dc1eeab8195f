#include "drawing/PointSymbols.h"

#include "plan/DrawingStyles.h"

namespace {

constexpr int kWhite = 16777215;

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

}  // namespace

void НарисоватьЗнакТочки(ПроходЧертежа& проход, const ТочкаЧертежа& точка) {
    const std::optional<int> цветТочки = ЦветКакЦелое(ЦветПоИмени(точка.ЦветТочки));
    DrawingCanvas& холст = проход.холст;
    const double X = точка.X, Y = точка.Y;
    // (east a, north b) from the point
    auto at = [X, Y](double a, double b) { return QPointF(Y + a, X + b); };

    if (цветТочки)
        холст.setPixel(at(0, 0), *цветТочки);
    else
        холст.setTextPosition(at(0, 0));
    const int C = цветТочки.value_or(0);

    if (проход.подписи) {
        проход.шрифтПодписи(ПодписиТочек);
        const QFont шрифт = холст.font();
        холст.printText(QStringLiteral(" "), true);
        if (цветТочки)
            холст.setTextColour(C);
        холст.setItalic(точка.Курсив || шрифт.italic());
        холст.setUnderline(точка.Подчеркнутая || шрифт.underline());
        холст.printText(точка.Обозначение);
        холст.setItalic(false);
        холст.setUnderline(false);
    }

    const double u = проход.u;
    проход.s = u;
    double радиус = 0;
    const QString имя = СимволИлиРадиус(точка.ТипТочки, радиус).toUpper();
    if (!цветТочки)
        return;

    switch (знакПоИмени(имя)) {
    case Знак::Окружность: {
        // The two "с точкой" circles are smaller and have no radius circle, but only when the
        // text is exactly their name.
        const QString текст = точка.ТипТочки.toUpper();
        double r = u;
        if (текст == u"ОКРУЖ. 1 ММ С ТОЧКОЙ") {
            r = 2 * u / 3;
            радиус = 0;
        } else if (текст == u"ОКРУЖ. 2 ММ С ТОЧКОЙ") {
            r = 4 * u / 3;
            радиус = 0;
        }
        холст.circle(at(0, 0), r, C);
        break;
    }
    case Знак::ОкружностьЗалитая:
    case Знак::ОкружностьЗалитая3мм: {
        const bool большая = знакПоИмени(имя) == Знак::ОкружностьЗалитая3мм;
        холст.setFillColour(C);
        холст.setFillSolid(true);
        холст.circle(at(0, 0), большая ? 2 * u : u, C);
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
        холст.setFillSolid(false);
        холст.circle(at(0, 0), u, C);
        break;
    case Знак::КвадратПолузалитый: {
        холст.filledBox(at(-1.5 * u, -1.5 * u), at(1.5 * u, 1.5 * u), C);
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

    if (радиус > 0)
        холст.circle(at(0, 0), радиус, C);
}
