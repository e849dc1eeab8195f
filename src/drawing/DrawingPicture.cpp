#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

#include "drawing/DrawingPicture.h"

#include "drawing/DrawingCanvas.h"
#include "drawing/DrawingPass.h"
#include "drawing/DrawingRoutine.h"
#include "drawing/LabelPlacementMemory.h"
#include "drawing/LineStyles.h"
#include "drawing/PointLabelPlacement.h"
#include "drawing/PointPlaces.h"
#include "drawing/PointSymbols.h"
#include "platform/TextFile.h"

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kLargestSide = 20000;
constexpr double kLargestArea = 150e6;

QFont labelFont(const СтильПодписи& стиль) {
    QFont font(стиль.шрифт.trimmed().isEmpty() ? QStringLiteral("DejaVu Sans") : стиль.шрифт.trimmed());
    font.setPointSizeF(стиль.размер > 0 && стиль.размер < 1000 ? стиль.размер : 8);
    font.setBold(стиль.жирный);
    font.setItalic(стиль.курсив);
    font.setUnderline(стиль.подчеркнутый);
    return font;
}

// Something drawn: a ground box and what it takes beyond it on paper, in millimetres.
struct Нарисованное {
    double minX, maxX, minY, maxY;
    double запад = 0, восток = 0, север = 0, юг = 0;
};

// The paper around a point's symbol: the largest symbol reaches two symbol units from its
// point, and the pen and the antialiasing a little more.
constexpr double kSymbolMm = 2 * kSymbolTwips / 1440 * kMillimetresPerInch + 0.5;
// A label's edge left free of the frame.
constexpr double kLabelPadMm = 0.5;

// A label's size in pixels of the picture, as the canvas measures its font; without the
// platform's fonts (no GUI application: a logic run of the scale) from the font's size, with
// the widest glyphs of the label fonts.
class МеркаПодписи {
public:
    МеркаПодписи(const QFont& шрифт, const QImage& device) {
        const double точек = шрифт.pointSizeF() > 0 ? шрифт.pointSizeF() : 8;
        m_пикселейНаТочку = device.dotsPerMeterX() * 0.0254 / 72;
        m_размер = точек;
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            m_метрика.emplace(шрифт, &device);
    }
    double ширина(const QString& текст) const {
        return m_метрика ? m_метрика->horizontalAdvance(текст) : текст.size() * 0.8 * m_размер * m_пикселейНаТочку;
    }
    double строка() const { return m_метрика ? m_метрика->lineSpacing() : 1.25 * m_размер * m_пикселейНаТочку; }
    // The lines the text takes wrapped at word boundaries into that width.
    int строкПриПереносе(const QString& текст, double ширина) const {
        if (m_метрика) {
            const QRectF r = m_метрика->boundingRect(QRectF(0, 0, ширина, 1e6), Qt::AlignLeft | Qt::TextWordWrap, текст);
            return std::max(1, static_cast<int>(std::lround(r.height() / m_метрика->lineSpacing())));
        }
        return std::max(1, static_cast<int>(std::ceil(this->ширина(текст) / std::max(ширина, 1.0))));
    }

private:
    std::optional<QFontMetricsF> m_метрика;
    double m_размер = 8;
    double m_пикселейНаТочку = 1;
};

// The sizes of the point labels as the picture draws them, in ground metres: `мм` millimetres of
// paper to a pixel of the measures' resolution, `k` metres of ground to a millimetre.
РазмерыПодписейТочек размерыПодписей(const МассивТочек& точки, const МеркаПодписи& прямая, const МеркаПодписи& курсив,
                                     double мм, double k) {
    // As the canvas takes them: two pixels between labels, the dot a pixel of the screen wide.
    const double метров = мм * k;
    РазмерыПодписейТочек размеры;
    размеры.пробел = прямая.ширина(QStringLiteral(" ")) * метров;
    размеры.зазор = 2 * метров;
    const double точка = kMillimetresPerInch / 96 / 2 * k;
    const double единица = kSymbolTwips / 1440 * kMillimetresPerInch * k;
    for (const ТочкаЧертежа& т : точки)
        размеры.знаки.push_back(std::max(точка, ЕдиницЗнакаТочки(т.ТипТочки) * единица));
    размеры.подпись = [&точки, &прямая, &курсив, метров](size_t i, const QString& текст) {
        const МеркаПодписи& мерка = точки[i].Курсив ? курсив : прямая;
        return QSizeF(мерка.ширина(текст) * метров, мерка.строка() * метров);
    };
    return размеры;
}

// The measures of the point labels' fonts at the picture's resolution.
struct МеркиТочек {
    explicit МеркиТочек(const ПараметрыРисункаЧертежа& параметры)
        : dpi(параметры.точекНаДюйм > 0 && std::isfinite(параметры.точекНаДюйм) ? параметры.точекНаДюйм : 300),
          device(устройство(dpi)), шрифт(labelFont(параметры.стилиПодписей[ПодписиТочек])), курсив(сКурсивом(шрифт)),
          прямая(шрифт, device), наклонная(курсив, device) {}
    // Fonts measured as the canvas measures them: points of paper at the picture's resolution.
    static QImage устройство(double dpi) {
        QImage device(1, 1, QImage::Format_RGB32);
        device.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
        device.setDotsPerMeterY(device.dotsPerMeterX());
        return device;
    }
    static QFont сКурсивом(QFont f) {
        f.setItalic(true);
        return f;
    }
    double dpi;
    QImage device;
    QFont шрифт, курсив;
    МеркаПодписи прямая, наклонная;
};

// The point labels placed as the picture places them at 1:N (a millimetre of paper is N / 1000
// metres), once for a scale: kept in `память` for the next step that asks at that scale.
std::shared_ptr<const РасстановкаПодписейТочек> расстановкаПриМасштабе(const МассивТочек& точки,
                                                                    const ПараметрыРисункаЧертежа& параметры,
                                                                    double N, ПамятьРасстановки& память) {
    const double k = N > 0 && std::isfinite(N) ? N / 1000 : 0;
    if (!параметры.подписи || !(k > 0) || ВГраницаТочек(точки) < 0)
        return std::make_shared<const РасстановкаПодписейТочек>();
    const МеркиТочек мерки(параметры);
    const QFont шрифтКонтуров = labelFont(параметры.стилиПодписей[ПодписиУчастков]);
    const ПамятьРасстановки::Ключ ключ{N, N, ДопускМестаТочек(N),
                                       мерки.шрифт.toString() + u'|' + шрифтКонтуров.toString() +
                                           QStringLiteral("@%1|%2").arg(мерки.dpi).arg(параметры.сокращатьНомера)};
    return память.расстановка(точки, ключ, [&] {
        const double метров = kMillimetresPerInch / мерки.dpi * k;
        const МеркаПодписи меркаКонтуров(шрифтКонтуров, мерки.device);
        std::vector<ПодписьКонтура> подписиКонтуров;
        for (const КонтурЧертежа& к : КонтурыЧертежа(точки, параметры.сокращатьНомера))
            подписиКонтуров.push_back({к.рамка.minY, к.рамка.maxY, к.рамка.minX, к.рамка.maxX,
                                       к.текст.isEmpty() ? QSizeF()
                                                         : QSizeF(меркаКонтуров.ширина(к.текст) * метров,
                                                                  меркаКонтуров.строка() * метров)});
        return РасставитьПодписиТочек(точки, ДопускМестаТочек(N),
                                      размерыПодписей(точки, мерки.прямая, мерки.наклонная, kMillimetresPerInch / мерки.dpi, k),
                                      подписиКонтуров);
    });
}

// Everything the picture draws at 1:N, with the room its symbols and labels take on paper.
QList<Нарисованное> нарисованное(const МассивТочек& точки, const МассивЛиний& линии, const РастрРаздела& растр,
                                 const ПараметрыРисункаЧертежа& параметры, double N, ПамятьРасстановки& память) {
    QList<Нарисованное> список;
    const Габариты г = ГабаритыЧертежа(точки, линии, растр);  // the raster and the radius circles
    if (г.minX <= г.maxX && г.minY <= г.maxY)
        список.append({г.minX, г.maxX, г.minY, г.maxY});
    for (const ЛинияЧертежа& л : линии)
        if (std::isfinite(л.X1) && std::isfinite(л.X2) && std::isfinite(л.Y1) && std::isfinite(л.Y2))
            список.append({std::min(л.X1, л.X2), std::max(л.X1, л.X2), std::min(л.Y1, л.Y2), std::max(л.Y1, л.Y2),
                           kSymbolMm / 2, kSymbolMm / 2, kSymbolMm / 2, kSymbolMm / 2});
    const int n = ВГраницаТочек(точки);
    if (n < 0)
        return список;
    const double dpi = параметры.точекНаДюйм > 0 && std::isfinite(параметры.точекНаДюйм) ? параметры.точекНаДюйм : 300;
    const QImage device = МеркиТочек::устройство(dpi);
    const double ммНаТочку = kMillimetresPerInch / dpi;
    const МеркаПодписи меркаУчастков(labelFont(параметры.стилиПодписей[ПодписиУчастков]), device);
    const double k = N > 0 && std::isfinite(N) ? N / 1000 : 0;
    const std::shared_ptr<const РасстановкаПодписейТочек> расставлены = расстановкаПриМасштабе(точки, параметры, N, память);
    const РасстановкаПодписейТочек& расстановка = *расставлены;
    for (int i = 0; i <= n; ++i) {
        const ТочкаЧертежа& т = точки[static_cast<size_t>(i)];
        if (!std::isfinite(т.X) || !std::isfinite(т.Y))
            continue;
        Нарисованное о{т.X, т.X, т.Y, т.Y, kSymbolMm, kSymbolMm, kSymbolMm, kSymbolMm};
        if (const std::optional<QPointF> угол = расстановка.углы.empty() ? std::nullopt : расстановка.углы[static_cast<size_t>(i)]) {
            // The label's box where it is placed, from its point, in millimetres of paper.
            const QSizeF размер = расстановка.размеры[static_cast<size_t>(i)];
            о.запад = std::max(о.запад, (т.Y - угол->x()) / k + kLabelPadMm);
            о.восток = std::max(о.восток, (угол->x() + размер.width() - т.Y) / k + kLabelPadMm);
            о.север = std::max(о.север, (угол->y() - т.X) / k + kLabelPadMm);
            о.юг = std::max(о.юг, (т.X - угол->y() + размер.height()) / k + kLabelPadMm);
        }
        список.append(о);
    }
    // The contours' captions: where they are placed at the scale, else from their contours'
    // centres, to the east and south.
    if (!параметры.подписи)
        return список;
    const std::vector<КонтурЧертежа> контуры = КонтурыЧертежа(точки, параметры.сокращатьНомера);
    for (size_t j = 0; j < контуры.size(); ++j) {
        const Габариты& к = контуры[j].рамка;
        const QString& текст = контуры[j].текст;
        if (текст.isEmpty() || !(к.minX <= к.maxX) || !std::isfinite(к.minX + к.maxX + к.minY + к.maxY))
            continue;
        if (j < расстановка.углыКонтуров.size()) {
            const QPointF угол = расстановка.углыКонтуров[j];
            const double w = меркаУчастков.ширина(текст) * ммНаТочку * k, h = меркаУчастков.строка() * ммНаТочку * k;
            список.append({угол.y() - h, угол.y(), угол.x(), угол.x() + w, kLabelPadMm, kLabelPadMm, kLabelPadMm,
                           kLabelPadMm});
            continue;
        }
        const double cX = (к.minX + к.maxX) / 2;
        const double cY = (к.minY + к.maxY) / 2;
        список.append({cX, cX, cY, cY, 0, меркаУчастков.ширина(текст) * ммНаТочку + kLabelPadMm, 0,
                       меркаУчастков.строка() * ммНаТочку + kLabelPadMm});
    }
    return список;
}

// The box of what is drawn at 1:N, in ground metres.
Габариты габаритыПриМасштабе(const QList<Нарисованное>& список, double N) {
    Габариты г;
    const double k = N / 1000;
    for (const Нарисованное& о : список) {
        г.minX = std::min(г.minX, о.minX - о.юг * k);
        г.maxX = std::max(г.maxX, о.maxX + о.север * k);
        г.minY = std::min(г.minY, о.minY - о.запад * k);
        г.maxY = std::max(г.maxY, о.maxY + о.восток * k);
    }
    return г;
}

bool помещается(const QList<Нарисованное>& список, double N, double ширинаММ, double высотаММ) {
    const Габариты г = габаритыПриМасштабе(список, N);
    return (г.maxY - г.minY) * 1000 / N <= ширинаММ && (г.maxX - г.minX) * 1000 / N <= высотаММ;
}

}  // namespace

double МасштабПоРамке(double dX, double dY, double ширина, double высота, double единицВМетре) {
    if (высота / ширина > dX / dY)
        return dY / (ширина / единицВМетре);
    return dX / (высота / единицВМетре);
}

double ОкруглитьМасштаб(double s) {
    int i = 0;
    while (s >= 100) {
        s = s / 10;
        ++i;
    }
    const double whole = std::floor(s);
    s = whole + (s > whole ? 1 : 0);
    return s * std::pow(10.0, i);
}

Габариты ГабаритыРисунка(const МассивТочек& точки, const МассивЛиний& линии, const РастрРаздела& растр,
                         const ПараметрыРисункаЧертежа& параметры) {
    const double N = параметры.знаменательМасштаба;
    ПамятьРасстановки своя;
    ПамятьРасстановки& память = параметры.память ? *параметры.память : своя;
    return габаритыПриМасштабе(нарисованное(точки, линии, растр, параметры, N, память), N);
}

double МасштабРисункаВРамку(const МассивТочек& точки, const МассивЛиний& линии, const РастрРаздела& растр,
                            const ПараметрыРисункаЧертежа& параметры) {
    ПамятьРасстановки своя;
    ПамятьРасстановки& память = параметры.память ? *параметры.память : своя;
    // The ground extents alone: no scale, so no labels to place.
    const QList<Нарисованное> список = нарисованное(точки, линии, растр, параметры, 0, память);
    if (список.isEmpty() || !(параметры.ширинаММ > 0) || !(параметры.высотаММ > 0))
        return 0;
    const Габариты земля = габаритыПриМасштабе(список, 0);
    double dX = std::abs(земля.maxX - земля.minX);
    double dY = std::abs(земля.maxY - земля.minY);
    if (!(dX > 0) || dX > 1e14)
        dX = 1;
    if (!(dY > 0) || dY > 1e14)
        dY = 1;
    const double начало = ОкруглитьМасштаб(МасштабПоРамке(dX, dY, параметры.ширинаММ, параметры.высотаММ, 1000));
    // What stays on paper at any scale: the widest reach to either side, for a label may stand on
    // either side of its point.
    double поперек = 0, вдоль = 0;
    for (const Нарисованное& о : нарисованное(точки, линии, растр, параметры, начало, память)) {
        поперек = std::max({поперек, о.запад, о.восток});
        вдоль = std::max({вдоль, о.север, о.юг});
    }
    const double свободноШирина = параметры.ширинаММ - 2 * поперек;
    const double свободноВысота = параметры.высотаММ - 2 * вдоль;
    if (!(свободноШирина > 0) || !(свободноВысота > 0))
        return начало;
    // At this scale the ground spans and the widest reaches together fit: the search ends there.
    const double предел = ОкруглитьМасштаб(std::max({dY * 1000 / свободноШирина, dX * 1000 / свободноВысота, начало}));
    double N = начало;
    while (N < предел &&
           !помещается(нарисованное(точки, линии, растр, параметры, N, память), N, параметры.ширинаММ, параметры.высотаММ))
        N = ОкруглитьМасштаб(N + 0.5);
    return std::min(N, предел);
}

РисунокЧертежа НарисоватьРисунокЧертежа(const МассивТочек& точки, const МассивЛиний& линии,
                                        const РастрРаздела& растр, const QImage& изображениеРастра,
                                        const ПараметрыРисункаЧертежа& параметры) {
    РисунокЧертежа результат;
    const double N = параметры.знаменательМасштаба;
    const double dpi = параметры.точекНаДюйм;
    if (!(N > 0) || !std::isfinite(N)) {
        результат.ошибка = QStringLiteral("Масштаб рисунка чертежа должен быть больше нуля.");
        return результат;
    }
    if (!(dpi > 0) || !std::isfinite(dpi) || !(параметры.ширинаММ > 0) || !(параметры.высотаММ > 0) ||
        !std::isfinite(параметры.ширинаММ) || !std::isfinite(параметры.высотаММ)) {
        результат.ошибка = QStringLiteral("Размер рисунка чертежа должен быть больше нуля.");
        return результат;
    }
    const double ширина = std::round(параметры.ширинаММ / kMillimetresPerInch * dpi);
    const double высота = std::round(параметры.высотаММ / kMillimetresPerInch * dpi);
    if (ширина < 1 || высота < 1) {
        результат.ошибка = QStringLiteral("Размер рисунка чертежа должен быть больше нуля.");
        return результат;
    }
    if (ширина > kLargestSide || высота > kLargestSide || ширина * высота > kLargestArea) {
        результат.ошибка = QStringLiteral("Рисунок чертежа слишком велик: %1 × %2 точек.")
                               .arg(static_cast<qint64>(ширина))
                               .arg(static_cast<qint64>(высота));
        return результат;
    }
    QImage image(static_cast<int>(ширина), static_cast<int>(высота), QImage::Format_RGB32);
    if (image.isNull()) {
        результат.ошибка = QStringLiteral("Недостаточно памяти для рисунка чертежа %1 × %2 точек.")
                               .arg(static_cast<qint64>(ширина))
                               .arg(static_cast<qint64>(высота));
        return результат;
    }
    const int dotsPerMetre = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);

    {
        DrawingCanvas холст(image, true);
        МассивТочек свои = точки;  // the picture leaves the model's next-point indexes alone
        // The labels placed once for the scale: the extents and the picture take the same.
        ПамятьРасстановки своя;
        ПамятьРасстановки& память = параметры.память ? *параметры.память : своя;
        const Габариты г = габаритыПриМасштабе(нарисованное(свои, линии, растр, параметры, N, память), N);
        if (г.minX <= г.maxX && г.minY <= г.maxY) {
            // Ground metres across the whole image: its size on paper at 1:N.
            const double земляШирина = image.width() / dpi * 0.0254 * N;
            const double земляВысота = image.height() / dpi * 0.0254 * N;
            const double cX = (г.minX + г.maxX) / 2;
            const double cY = (г.minY + г.maxY) / 2;
            const double left = cY - земляШирина / 2;
            const double right = cY + земляШирина / 2;
            холст.setScale(left, cX + земляВысота / 2, right, cX - земляВысота / 2);

            ПроходЧертежа проход(холст);
            проход.u = (right - left) / холст.widthTwips() * kSymbolTwips;
            if (!std::isfinite(проход.u))
                проход.u = 0;
            проход.подписи = параметры.подписи;
            проход.допускМест = ДопускМестаТочек(N);
            проход.расстановка = расстановкаПриМасштабе(свои, параметры, N, память);
            проход.бумага = true;
            проход.шрифтыПодписей = std::array<QFont, 3>{labelFont(параметры.стилиПодписей[0]),
                                                         labelFont(параметры.стилиПодписей[1]),
                                                         labelFont(параметры.стилиПодписей[2])};
            холст.setFont((*проход.шрифтыПодписей)[ПодписиТочек]);
            if (растр.Зарегистрирован)
                холст.paintPicture(изображениеРастра, растр.МинY, растр.МаксX, растр.МаксY - растр.МинY,
                                   -(растр.МаксX - растр.МинX));
            const РасстановкаПодписейТочек подписи = НарисоватьСодержимое(проход, свои, линии, параметры.сокращатьНомера);
            результат.соединенныеПодписи = подписи.соединенные;
            результат.подписиПоверх = подписи.поверх;
            результат.подписиПоверхЗнаков = подписи.поверхЗнаков;
            // A label the frame's edge cuts is told, never cut silently.
            const QRectF рамка(QPointF(left, cX - земляВысота / 2), QPointF(right, cX + земляВысота / 2));
            for (size_t i = 0; i < подписи.углы.size(); ++i) {
                if (!подписи.углы[i] || !подписи.подписи[i])
                    continue;
                const QSizeF размер = подписи.размеры[i];
                const QRectF подпись(QPointF(подписи.углы[i]->x(), подписи.углы[i]->y() - размер.height()), размер);
                if (!рамка.contains(подпись))
                    результат.подписиЗаРамкой << *подписи.подписи[i];
            }
            const std::vector<КонтурЧертежа> контуры = КонтурыЧертежа(свои, параметры.сокращатьНомера);
            for (size_t j : подписи.контурыПоверх)
                if (j < контуры.size() && !контуры[j].текст.isEmpty())
                    результат.подписиКонтуровПоверх << контуры[j].текст;
        }
    }
    результат.изображение = image;
    return результат;
}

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
    QFont font = labelFont(шрифт);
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
    constexpr double пикселейВМм = 300 / kMillimetresPerInch;
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(static_cast<int>(std::lround(300 / 0.0254)));
    device.setDotsPerMeterY(device.dotsPerMeterX());
    const МеркаПодписи мерка(font, device);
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
    const double ширина = std::round(std::clamp(ширинаММ, 40.0, 600.0) / kMillimetresPerInch * dpi);
    const QList<double> высоты = высотыСтрок(обозначения, ширинаММ, шрифт);
    QList<double> верх{kRowMm + 1};  // the top of each row, under the heading
    for (double h : высоты)
        верх.append(верх.last() + h);
    const double высотаММ = высотаПоСтрокам(высоты);
    const double высота = std::round(высотаММ / kMillimetresPerInch * dpi);
    if (ширина * высота > kLargestArea || высота > kLargestSide) {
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
    const double ширинаНаБумаге = image.width() / dpi * kMillimetresPerInch;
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
    const double пиксельМм = dpi / kMillimetresPerInch;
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

bool ЗаписатьРисунокЧертежа(const QString& путь, const QImage& рисунок, QString* error) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (рисунок.isNull() || !рисунок.save(&buffer, "PNG")) {
        if (error)
            *error = QStringLiteral("Не удалось записать рисунок чертежа «%1»: нет изображения.").arg(путь);
        return false;
    }
    QString причина;
    if (!TextFile::writeBytes(путь, bytes, &причина)) {
        if (error)
            *error = QStringLiteral("Не удалось записать рисунок чертежа «%1»: %2").arg(путь, причина);
        return false;
    }
    return true;
}
