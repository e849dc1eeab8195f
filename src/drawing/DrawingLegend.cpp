#include <QPainter>

#include <algorithm>
#include <cmath>

#include "drawing/DrawingLegend.h"

#include "drawing/DrawingCanvas.h"
#include "drawing/DrawingPass.h"
#include "drawing/DrawingRoutine.h"
#include "drawing/LineStyles.h"
#include "drawing/PictureMeasures.h"
#include "drawing/PointSymbols.h"

namespace {

// The styles the program itself gives a meaning, in the words of the order's legend: the
// coordinate copy "по приказу №921" draws every boundary point a black filled circle, the
// existing boundary a black solid line and the new one a red solid line. Such a line means a
// part of the boundary only as a contour's segment from a point of the copy's style; a free
// line (an extra connection) never does. The black circle the imports give every point,
// whatever its accuracy, and any other style are told by their look.
constexpr char16_t kЗнакКопии[] = u"окружн. зал.";
constexpr char16_t kЧерный[] = u"черный";

struct СмыслЛинии {
    const char16_t* цвет;
    const char16_t* текст;
};
constexpr СмыслЛинии kСмыслыЛиний[] = {
    {kЧерный,
     u"существующая часть границы, имеющиеся в ЕГРН сведения о которой достаточны для определения ее местоположения"},
    {u"красный", u"вновь образованная часть границы, сведения о которой достаточны для определения ее местоположения"},
};
constexpr char16_t kСмыслТочкиКопии[] =
    u"характерная точка границы, сведения о которой позволяют однозначно определить ее положение на местности";

bool равны(const QString& a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A point drawn in the coordinate copy's style.
bool точкаКопии(const ТочкаЧертежа& т) {
    return равны(т.ТипТочки.trimmed(), kЗнакКопии) && равны(т.ЦветТочки.trimmed(), kЧерный);
}

// A colour's name as it agrees with "линия" and "точка": "черный" gives "черная", "синий"
// "синяя", "голубой" "голубая"; a name of another form stays as it is.
QString цветЖенскийРод(const QString& цвет) {
    const QString c = цвет.toLower();
    if (c.endsWith(QStringLiteral("ый")) || c.endsWith(QStringLiteral("ой")))
        return c.chopped(2) + QStringLiteral("ая");
    if (c.endsWith(QStringLiteral("ий")))
        return c.chopped(2) + QStringLiteral("яя");
    return c;
}

}  // namespace

QList<ОбозначениеЧертежа> ОбозначенияЧертежа(const МассивТочек& точки, const МассивЛиний& линии) {
    QList<ОбозначениеЧертежа> линииСписок;
    QList<ОбозначениеЧертежа> точкиСписок;
    // A style drawn in a role: a contour's segment (`смыслГраницы` when its start point has the
    // copy's style), a free line, a point.
    enum class Роль { Отрезок, Соединение, Точка };
    const auto добавить = [](QList<ОбозначениеЧертежа>& список, Роль роль, const QString& тип, const QString& цвет,
                             bool смыслГраницы) {
        const QString t = тип.trimmed();
        if (t.isEmpty() || t.compare(QStringLiteral("нет"), Qt::CaseInsensitive) == 0)
            return;
        const bool линия = роль != Роль::Точка;
        ОбозначениеЧертежа о{линия, t, цвет.trimmed(), {}};
        if (роль == Роль::Точка) {
            if (равны(t, kЗнакКопии) && равны(о.цвет, kЧерный))
                о.текст = QString::fromUtf16(kСмыслТочкиКопии);
        } else if (смыслГраницы && равны(t, u"сплошная")) {
            for (const СмыслЛинии& с : kСмыслыЛиний)
                if (равны(о.цвет, с.цвет))
                    о.текст = QString::fromUtf16(с.текст);
        }
        if (о.текст.isEmpty()) {
            double радиус = 0;
            QString вид;
            if (линия) {
                const double мм = ШиринаЛинииММ(t);
                вид = мм > 0 ? QStringLiteral("линия толщиной %1 мм").arg(QString::number(мм).replace(u'.', u','))
                             : QStringLiteral("линия %1").arg(t.toLower());
            } else {
                const QString символ = СимволИлиРадиус(t, радиус);
                if (символ.isEmpty() || символ == u"радиус")
                    вид = QStringLiteral("окружность радиусом %1 м").arg(QString::number(радиус).replace(u'.', u','));
                else if (радиус > 0)
                    вид = QStringLiteral("точка «%1» с окружностью радиусом %2 м")
                              .arg(символ, QString::number(радиус).replace(u'.', u','));
                else
                    вид = QStringLiteral("точка «%1»").arg(символ);
            }
            о.текст = (роль == Роль::Соединение ? QStringLiteral("дополнительное соединение, ") : QString()) + вид +
                      (о.цвет.isEmpty() ? QString() : QStringLiteral(", ") + цветЖенскийРод(о.цвет));
        }
        for (const ОбозначениеЧертежа& было : std::as_const(список))
            if (было.тип.compare(о.тип, Qt::CaseInsensitive) == 0 &&
                было.цвет.compare(о.цвет, Qt::CaseInsensitive) == 0 && было.текст == о.текст)
                return;
        список.append(о);
    };
    // Contour segments: a point's line style runs to the next point of its contour.
    for (size_t i = 0; i + 1 < точки.size(); ++i)
        if (точки[i + 1].КлючКонтура == точки[i].КлючКонтура)
            добавить(линииСписок, Роль::Отрезок, точки[i].ТипЛинии, точки[i].ЦветЛинии, точкаКопии(точки[i]));
    for (const ЛинияЧертежа& л : линии)
        добавить(линииСписок, Роль::Соединение, л.ТипЛинии, л.ЦветЛинии, false);
    for (const ТочкаЧертежа& т : точки)
        добавить(точкиСписок, Роль::Точка, т.ТипТочки, т.ЦветТочки, false);
    return линииСписок + точкиСписок;
}

namespace {
constexpr double kRowMm = 7;
constexpr double kSampleMm = 18;

// The font of the legend's words: the point labels' typeface at the legend's own 8 pt, whatever
// the labels' size (labels set large would push the legend out of its frame).
QFont шрифтОбозначений(const СтильПодписи& шрифт) {
    QFont font = мерыРисунка::шрифтПодписи(шрифт);
    font.setPointSizeF(8.0);
    return font;
}

// The width of the legend's words beside their samples, in millimetres.
double ширинаСлов(double ширинаММ) { return std::clamp(ширинаММ, 40.0, 600.0) - (6 + kSampleMm); }

// The height of each entry's row on paper: a line's row, or as many lines as its words wrap to.
QList<double> высотыСтрок(const QList<ОбозначениеЧертежа>& обозначения, double ширинаММ, const СтильПодписи& шрифт) {
    QList<double> высоты;
    const QFont font = шрифтОбозначений(шрифт);
    // Measured at the resolution of the printed pictures.
    constexpr double пикселейВМм = 300 / мерыРисунка::kМмВДюйме;
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(static_cast<int>(std::lround(300 / 0.0254)));
    device.setDotsPerMeterY(device.dotsPerMeterX());
    const мерыРисунка::МеркаПодписи мерка(font, device);
    const double ширина = ширинаСлов(ширинаММ) * пикселейВМм;
    for (const ОбозначениеЧертежа& о : обозначения) {
        const QString текст = QStringLiteral("— ") + о.текст;
        const int строк = мерка.строкПриПереносе(текст, ширина);
        высоты.append(std::max(kRowMm, строк * мерка.строка() / пикселейВМм + 2));
    }
    return высоты;
}

// The legend's height from its rows' heights: the heading's row, the rows and a margin.
double высотаПоСтрокам(const QList<double>& высоты) {
    double h = kRowMm + 2;
    for (double строка : высоты)
        h += строка;
    return h;
}

}  // namespace

double ВысотаУсловныхОбозначенийММ(const QList<ОбозначениеЧертежа>& обозначения, double ширинаММ,
                                   const СтильПодписи& шрифт) {
    if (обозначения.isEmpty())
        return 0;
    return высотаПоСтрокам(высотыСтрок(обозначения, ширинаММ, шрифт));
}

double ВысотаУсловныхОбозначенийВРамкеММ(const QList<ОбозначениеЧертежа>& обозначения, double ширинаРамкиММ,
                                         double высотаРамкиММ, const СтильПодписи& шрифт) {
    const double h = ВысотаУсловныхОбозначенийММ(обозначения, ширинаРамкиММ, шрифт);
    return h <= высотаРамкиММ / 2 ? h : 0;
}

РисунокЧертежа НарисоватьУсловныеОбозначения(const QList<ОбозначениеЧертежа>& обозначения, double ширинаММ,
                                              double точекНаДюйм, const СтильПодписи& шрифт) {
    РисунокЧертежа результат;
    if (обозначения.isEmpty())
        return результат;
    const double dpi = точекНаДюйм > 0 && std::isfinite(точекНаДюйм) ? точекНаДюйм : 300;
    const double ширина = std::round(std::clamp(ширинаММ, 40.0, 600.0) / мерыРисунка::kМмВДюйме * dpi);
    const QList<double> высоты = высотыСтрок(обозначения, ширинаММ, шрифт);
    QList<double> верх{kRowMm + 1};  // the top of each row, under the heading
    for (double h : высоты)
        верх.append(верх.last() + h);
    const double высотаММ = высотаПоСтрокам(высоты);
    const double высота = std::round(высотаММ / мерыРисунка::kМмВДюйме * dpi);
    if (ширина * высота > мерыРисунка::kНаибольшаяПлощадь || высота > мерыРисунка::kНаибольшаяСторона) {
        результат.ошибка = QStringLiteral("Условных обозначений слишком много для рисунка.");
        return результат;
    }
    QImage image(static_cast<int>(ширина), static_cast<int>(высота), QImage::Format_RGB32);
    if (image.isNull()) {
        результат.ошибка = QStringLiteral("Недостаточно памяти для рисунка условных обозначений.");
        return результат;
    }
    const int dotsPerMetre = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    const double ширинаНаБумаге = image.width() / dpi * мерыРисунка::kМмВДюйме;
    {
        // Ground units are millimetres of paper, north upwards from the picture's bottom.
        DrawingCanvas холст(image, true);
        холст.setScale(0, высотаММ, ширинаНаБумаге, 0);
        ПроходЧертежа проход(холст);
        проход.u = ширинаНаБумаге / холст.widthTwips() * kSymbolTwips;
        проход.подписи = false;
        проход.бумага = true;
        for (int i = 0; i < обозначения.size(); ++i) {
            const ОбозначениеЧертежа& о = обозначения[i];
            const double x = высотаММ - верх[i] - высоты[i] / 2;
            if (о.линия) {
                ЛинияЧертежа л;
                л.X1 = x;
                л.X2 = x;
                л.Y1 = 2;
                л.Y2 = 2 + kSampleMm;
                л.ТипЛинии = о.тип;
                л.ЦветЛинии = о.цвет;
                НарисоватьЛинию(проход, л);
            } else {
                ТочкаЧертежа т;
                т.X = x;
                т.Y = 2 + kSampleMm / 2;
                т.ТипТочки = о.тип;
                т.ЦветТочки = о.цвет;
                НарисоватьЗнакТочки(проход, т);
            }
        }
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = шрифтОбозначений(шрифт);
    // Points of the font are points of paper at the picture's resolution.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pointSizeF() / 72 * dpi))));
    const double пиксельМм = dpi / мерыРисунка::kМмВДюйме;
    QFont жирный = font;
    жирный.setBold(true);
    painter.setPen(Qt::black);
    painter.setFont(жирный);
    painter.drawText(QRectF(2 * пиксельМм, 0, image.width() - 4 * пиксельМм, kRowMm * пиксельМм),
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Условные обозначения"));
    painter.setFont(font);
    for (int i = 0; i < обозначения.size(); ++i) {
        const QRectF row((4 + kSampleMm) * пиксельМм, верх[i] * пиксельМм, ширинаСлов(ширинаММ) * пиксельМм,
                         высоты[i] * пиксельМм);
        painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                         QStringLiteral("— ") + обозначения[i].текст);
    }
    painter.end();
    результат.изображение = image;
    return результат;
}
