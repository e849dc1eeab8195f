#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "drawing/StylePictures.h"

namespace {

// Symbols are drawn on a 16 x 16 design grid centred at (8, 8) and scaled to the picture's
// size. The unit u is the symbol half-size the drawing uses; the larger symbols reach 2u.
constexpr double u = 3.5;
constexpr double центр = 8.0;

QImage пустаяКартинка(QSize размер) {
    QImage image(размер, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void круг(QPainter& p, double r, bool залитый) {
    p.setBrush(залитый ? QBrush(Qt::black) : Qt::NoBrush);
    p.drawEllipse(QPointF(центр, центр), r, r);
}

void квадрат(QPainter& p, double h, bool залитый) {
    p.setBrush(залитый ? QBrush(Qt::black) : Qt::NoBrush);
    p.drawRect(QRectF(центр - h, центр - h, 2 * h, 2 * h));
}

void треугольник(QPainter& p, double h, bool вверх) {
    p.setBrush(Qt::NoBrush);
    const double основание = вверх ? центр + h : центр - h;
    const double вершина = вверх ? центр - h : центр + h;
    p.drawPolygon(QPolygonF({QPointF(центр - h, основание), QPointF(центр + h, основание), QPointF(центр, вершина)}));
}

void точкаВЦентре(QPainter& p, double r = 1.1) {
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(центр, центр), r, r);
}

void нарисоватьСимвол(QPainter& p, int код) {
    switch (код) {
    case 1:  // окружн.
        круг(p, u, false);
        break;
    case 2:  // окружн. зал.
        круг(p, u, true);
        break;
    case 12:  // окружн. зал. 3 мм
        круг(p, 2 * u, true);
        break;
    case 3:  // квадрат 2 мм
        квадрат(p, u, false);
        break;
    case 4:  // кв.зал. 2 мм
        квадрат(p, u, true);
        break;
    case 5:  // квадрат 3 мм
        квадрат(p, 1.5 * u, false);
        break;
    case 6:  // кв.зал. 3 мм
        квадрат(p, 1.5 * u, true);
        break;
    case 7:  // точка
        точкаВЦентре(p, 1.6);
        break;
    case 8:  // станция: a cross through a circle
        p.drawLine(QPointF(центр, центр - 2 * u), QPointF(центр, центр + 2 * u));
        p.drawLine(QPointF(центр - 2 * u, центр), QPointF(центр + 2 * u, центр));
        круг(p, u, false);
        break;
    case 9: {  // квадрат пол.: a square with its upper-left half filled
        const double h = 1.5 * u;
        p.setBrush(Qt::black);
        p.drawPolygon(QPolygonF({QPointF(центр - h, центр - h), QPointF(центр + h, центр - h),
                                 QPointF(центр - h, центр + h)}));
        квадрат(p, h, false);
        break;
    }
    case 10:  // треуг. вверх
        треугольник(p, 1.5 * u, true);
        break;
    case 11:  // треуг. вниз
        треугольник(p, 1.5 * u, false);
        break;
    case 13:  // треуг. 3 мм с точкой
        треугольник(p, 1.5 * u, true);
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(центр, центр + 0.6), 1.1, 1.1);
        break;
    case 14:  // квадр. 2 мм с точкой
        квадрат(p, u, false);
        точкаВЦентре(p);
        break;
    case 15:  // окруж. 1 мм с точкой
        круг(p, 2 * u / 3 + 0.6, false);
        точкаВЦентре(p, 0.9);
        break;
    case 16:  // окруж. 2 мм с точкой
        круг(p, 4 * u / 3 + 0.4, false);
        точкаВЦентре(p);
        break;
    default:
        break;
    }
}

// A horizontal stroke across the picture at height y with a dash pattern in pixels (empty for
// a solid line).
void штрих(QPainter& p, double x1, double x2, double y, const QList<qreal>& узор, double ширина = 1.0) {
    QPen pen(Qt::black, ширина, Qt::SolidLine, Qt::FlatCap);
    if (!узор.isEmpty()) {
        QList<qreal> вЕдиницахПера;
        for (qreal длина : узор)
            вЕдиницахПера << длина / ширина;
        pen.setDashPattern(вЕдиницахПера);
    }
    p.setPen(pen);
    p.drawLine(QPointF(x1, y), QPointF(x2, y));
}

// A line with an open arrowhead at one end; the stroke stops at the head's base.
void стрелка(QPainter& p, double x1, double x2, double y, bool влево) {
    const double острие = влево ? x1 : x2;
    const double основание = влево ? x1 + 7 : x2 - 7;
    штрих(p, влево ? основание : x1, влево ? x2 : основание, y, {});
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygonF({QPointF(острие, y), QPointF(основание, y - 3.5), QPointF(основание, y + 3.5)}));
}

}  // namespace

QColor ЦветИзЗначения(int значение) {
    return QColor(значение & 0xFF, (значение >> 8) & 0xFF, (значение >> 16) & 0xFF);
}

int ЗначениеЦвета(const QColor& цвет) { return цвет.red() + 256 * цвет.green() + 65536 * цвет.blue(); }

QImage КартинкаСимволаТочки(int код, QSize размер) {
    if (код < 1 || код > ЧислоСимволовТочек || размер.isEmpty())
        return QImage();
    QImage image = пустаяКартинка(размер);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(размер.width() / 16.0, размер.height() / 16.0);
    p.setPen(QPen(Qt::black, 1.1));
    нарисоватьСимвол(p, код);
    return image;
}

QImage КартинкаТипаЛинии(int код, QSize размер) {
    if (код < 1 || код > ЧислоТиповЛиний || размер.isEmpty())
        return QImage();
    QImage image = пустаяКартинка(размер);
    QPainter p(&image);
    // Lines are drawn on a 48 x 16 design grid; horizontal strokes stay crisp on pixel rows.
    p.scale(размер.width() / 48.0, размер.height() / 16.0);
    const double x1 = 2;
    const double x2 = 46;
    const double y = 8.5;
    const QList<qreal> точки = {1.5, 2.5};
    const QList<qreal> штрихи = {7, 3};
    switch (код) {
    case 1:  // сплошная
        штрих(p, x1, x2, y, {});
        break;
    case 2:  // пунктирная
        штрих(p, x1, x2, y, точки);
        break;
    case 3:  // двойная
        штрих(p, x1, x2, y - 2.5, {});
        штрих(p, x1, x2, y + 2.5, {});
        break;
    case 4:  // дв.пунктир
        штрих(p, x1, x2, y - 2.5, точки);
        штрих(p, x1, x2, y + 2.5, точки);
        break;
    case 5:  // длин.пунктир
        штрих(p, x1, x2, y, штрихи);
        break;
    case 6:  // шир.пунктир: the dotted stroke drawn wide
        штрих(p, x1, x2, y, {2.5, 2.5}, 2.5);
        break;
    case 7:  // пунктир 1 т.
        штрих(p, x1, x2, y, {7, 2.5, 1.5, 2.5});
        break;
    case 8:  // пунктир 2 т.
        штрих(p, x1, x2, y, {7, 2.5, 1.5, 2.5, 1.5, 2.5});
        break;
    case 9:  // стрелка влево
        p.setRenderHint(QPainter::Antialiasing);
        стрелка(p, x1, x2, y, true);
        break;
    case 10:  // стрелка вправо
        p.setRenderHint(QPainter::Antialiasing);
        стрелка(p, x1, x2, y, false);
        break;
    default:
        break;
    }
    return image;
}

QImage КартинкаОбразцаЦвета(int номер, QSize размер) {
    const QList<ЭлементСтиля>& цвета = ЭлементыЦветов();
    if (номер < 1 || номер > ЧислоОбразцовЦвета || размер.isEmpty())
        return QImage();
    int значение = 0;
    for (const ЭлементСтиля& элемент : цвета)
        if (элемент.картинка == номер)
            значение = ЦветКакЦелое(ЦветПоИмени(элемент.текст)).value_or(0);
    QImage image = пустаяКартинка(размер);
    QPainter p(&image);
    p.setPen(QPen(QColor(96, 96, 96), 1));
    p.setBrush(ЦветИзЗначения(значение));
    p.drawRect(QRect(1, 1, размер.width() - 3, размер.height() - 3));
    return image;
}

QImage КартинкаСтиля(ВидСтиля вид, int номер) {
    switch (вид) {
    case ВидСтиля::СимволТочки:
        return КартинкаСимволаТочки(номер);
    case ВидСтиля::ТипЛинии:
        return КартинкаТипаЛинии(номер);
    case ВидСтиля::Цвет:
        break;
    }
    return КартинкаОбразцаЦвета(номер);
}

QImage КартинкаПоТексту(ВидСтиля вид, const QList<ЭлементСтиля>& элементы, const QString& текст) {
    const int номер = НомерКартинкиПоТексту(элементы, текст);
    return номер > 0 ? КартинкаСтиля(вид, номер) : QImage();
}
