#include <QBuffer>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "drawing/DrawingPicture.h"

#include "drawing/DrawingCanvas.h"
#include "drawing/DrawingPass.h"
#include "drawing/DrawingRoutine.h"
#include "drawing/LabelObstacles.h"
#include "drawing/LabelPlacementMemory.h"
#include "drawing/LineStyles.h"
#include "drawing/PictureMeasures.h"
#include "drawing/PointLabelPlacement.h"
#include "drawing/PointPlaces.h"
#include "drawing/PointSymbols.h"
#include "platform/TextFile.h"

namespace {

// Something drawn: a ground box and what it takes beyond it on paper, in millimetres.
struct Нарисованное {
    double minX, maxX, minY, maxY;
    double запад = 0, восток = 0, север = 0, юг = 0;
};

// The paper around a point's symbol: the largest symbol reaches two symbol units from its
// point, and the pen and the antialiasing a little more.
constexpr double kSymbolMm = 2 * kSymbolTwips / 1440 * мерыРисунка::kМмВДюйме + 0.5;
// A label's edge left free of the frame.
constexpr double kLabelPadMm = 0.5;

// The resolution of the picture, 300 dots per inch where the parameters give none that is usable.
double точекНаДюйм(const ПараметрыРисункаЧертежа& параметры) {
    return параметры.точекНаДюйм > 0 && std::isfinite(параметры.точекНаДюйм) ? параметры.точекНаДюйм : 300;
}

QList<Нарисованное> нарисованное(const МассивТочек& точки, const МассивЛиний& линии, const РастрРаздела& растр,
                                 const ПараметрыРисункаЧертежа& параметры, double N, ПамятьРасстановки& память);
Габариты габаритыПриМасштабе(const QList<Нарисованное>& список, double N);

// The box of what is drawn at 1:N without the labels, in ground metres: the frame stands centred
// on it before the labels are placed.
Габариты габаритыБезПодписей(const МассивТочек& точки, const МассивЛиний& линии, const РастрРаздела& растр,
                             const ПараметрыРисункаЧертежа& параметры, double N, ПамятьРасстановки& память) {
    ПараметрыРисункаЧертежа безПодписей = параметры;
    безПодписей.подписи = false;
    return габаритыПриМасштабе(нарисованное(точки, линии, растр, безПодписей, N, память), N);
}

// The frame at 1:N in ground metres, centred on what is drawn without the labels, a label's pad
// inside its edge: where the labels are kept. Nothing without a frame or a scale.
std::optional<РазмерыПодписейТочек::Рамка> рамкаПодписей(const МассивТочек& точки, const МассивЛиний& линии,
                                                      const РастрРаздела& растр,
                                                      const ПараметрыРисункаЧертежа& параметры, double N,
                                                      ПамятьРасстановки& память) {
    const double k = N / 1000;
    if (!(параметры.ширинаММ > 0) || !(параметры.высотаММ > 0) || !std::isfinite(параметры.ширинаММ + параметры.высотаММ))
        return std::nullopt;
    const Габариты г = габаритыБезПодписей(точки, линии, растр, параметры, N, память);
    if (!(г.minX <= г.maxX) || !(г.minY <= г.maxY) || !std::isfinite(г.minX + г.maxX + г.minY + г.maxY))
        return std::nullopt;
    const double cX = (г.minX + г.maxX) / 2, cY = (г.minY + г.maxY) / 2;
    const double w = (параметры.ширинаММ / 2 - kLabelPadMm) * k, h = (параметры.высотаММ / 2 - kLabelPadMm) * k;
    if (!(w > 0) || !(h > 0))
        return std::nullopt;
    return РазмерыПодписейТочек::Рамка{cY - w, cY + w, cX - h, cX + h};
}

// The point labels placed as the picture places them at 1:N (a millimetre of paper is N / 1000
// metres) in its frame, once for a scale: kept in `память` for the next step that asks at that
// scale.
std::shared_ptr<const РасстановкаПодписейТочек> расстановкаПриМасштабе(const МассивТочек& точки, const МассивЛиний& линии,
                                                                    const РастрРаздела& растр,
                                                                    const ПараметрыРисункаЧертежа& параметры,
                                                                    double N, ПамятьРасстановки& память) {
    const double k = N > 0 && std::isfinite(N) ? N / 1000 : 0;
    if (!параметры.подписи || !(k > 0) || ВГраницаТочек(точки) < 0)
        return std::make_shared<const РасстановкаПодписейТочек>();
    // On paper: a pixel of the picture's resolution, a pixel of the screen 1/96 inch, the symbol
    // unit 50 twips of paper.
    МерыПодписейРисунка меры;
    меры.dpi = точекНаДюйм(параметры);
    меры.формы = параметры.формы.get();
    const double метров = мерыРисунка::kМмВДюйме / меры.dpi * k;
    меры.пиксель = метров;
    меры.вЕдиницах = [метров](QSizeF пикселей) { return пикселей * метров; };
    меры.экранныйПиксель = мерыРисунка::kМмВДюйме / 96 * k;
    меры.u = kSymbolTwips / 1440 * мерыРисунка::kМмВДюйме * k;
    меры.мм = k;
    меры.подписи = параметры.подписи;
    меры.допуск = ДопускМестаТочек(N);
    for (int вид : {ПодписиТочек, ПодписиУчастков, ПодписиДлин})
        меры.шрифты[static_cast<size_t>(вид)] = мерыРисунка::шрифтПодписи(параметры.стилиПодписей[static_cast<size_t>(вид)]);
    меры.масштабX = N;
    меры.масштабY = N;
    меры.ключ = QStringLiteral("%1|%2x%3").arg(параметры.сокращатьНомера).arg(параметры.ширинаММ).arg(параметры.высотаММ);
    // The frame the labels are kept inside.
    меры.рамка = рамкаПодписей(точки, линии, растр, параметры, N, память);
    const std::vector<КонтурЧертежа> контуры = КонтурыЧертежа(точки, параметры.сокращатьНомера);
    return РасставитьПодписиРисунка(точки, линии, контуры, меры, &память);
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
    const double dpi = точекНаДюйм(параметры);
    const QImage device = мерыРисунка::устройство(dpi);
    const double ммНаТочку = мерыРисунка::kМмВДюйме / dpi;
    const мерыРисунка::МеркаПодписи меркаУчастков(мерыРисунка::шрифтПодписи(параметры.стилиПодписей[ПодписиУчастков]), device,
                                                  параметры.формы.get());
    const double k = N > 0 && std::isfinite(N) ? N / 1000 : 0;
    const std::shared_ptr<const РасстановкаПодписейТочек> расставлены = расстановкаПриМасштабе(точки, линии, растр, параметры, N, память);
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

МасштабВРамку ПодобратьМасштабВРамку(const МассивТочек& точки, const МассивЛиний& линии, const РастрРаздела& растр,
                                      const ПараметрыРисункаЧертежа& параметры) {
    МасштабВРамку итог;
    ПамятьРасстановки своя;
    ПамятьРасстановки& память = параметры.память ? *параметры.память : своя;
    // The ground extents alone: no scale, so no labels to place.
    const QList<Нарисованное> список = нарисованное(точки, линии, растр, параметры, 0, память);
    if (список.isEmpty() || !(параметры.ширинаММ > 0) || !(параметры.высотаММ > 0))
        return итог;
    const Габариты земля = габаритыПриМасштабе(список, 0);
    double dX = std::abs(земля.maxX - земля.minX);
    double dY = std::abs(земля.maxY - земля.minY);
    if (!(dX > 0) || dX > 1e14)
        dX = 1;
    if (!(dY > 0) || dY > 1e14)
        dY = 1;
    const double начало = ОкруглитьМасштаб(МасштабПоРамке(dX, dY, параметры.ширинаММ, параметры.высотаММ, 1000));
    итог.знаменатель = начало;
    // The labels no scale holds: wider or taller on paper than the frame within its pads.
    const double ширинаМм = параметры.ширинаММ - 2 * kLabelPadMm, высотаМм = параметры.высотаММ - 2 * kLabelPadMm;
    const auto шире = [&](const QSizeF& размерМм) { return размерМм.width() > ширинаМм || размерМм.height() > высотаМм; };
    // How many labels and captions the frame cuts at 1:N but for those no scale holds; the
    // symbols the frame cuts count as many as there are labels.
    const auto обрезано = [&](double N) -> qsizetype {
        const QList<Нарисованное> всё = нарисованное(точки, линии, растр, параметры, N, память);
        if (помещается(всё, N, параметры.ширинаММ, параметры.высотаММ))
            return 0;
        const double k = N / 1000;
        const Габариты г = габаритыБезПодписей(точки, линии, растр, параметры, N, память);
        if ((г.maxY - г.minY) / k > параметры.ширинаММ || (г.maxX - г.minX) / k > параметры.высотаММ)
            return std::numeric_limits<qsizetype>::max();
        const double cX = (г.minX + г.maxX) / 2, cY = (г.minY + г.maxY) / 2;
        const QRectF рамка(QPointF(cY - параметры.ширинаММ / 2 * k, cX - параметры.высотаММ / 2 * k),
                           QSizeF(параметры.ширинаММ * k, параметры.высотаММ * k));
        const std::shared_ptr<const РасстановкаПодписейТочек> р = расстановкаПриМасштабе(точки, линии, растр, параметры, N, память);
        qsizetype всего = 0;
        const auto считать = [&](QPointF угол, QSizeF размер) {
            if (!шире(размер / k) && !рамка.contains(QRectF(QPointF(угол.x(), угол.y() - размер.height()), размер)))
                ++всего;
        };
        for (size_t i = 0; i < р->углы.size(); ++i)
            if (р->углы[i] && р->подписи[i])
                считать(*р->углы[i], р->размеры[i]);
        const std::vector<КонтурЧертежа> контуры = КонтурыЧертежа(точки, параметры.сокращатьНомера);
        const double dpi = точекНаДюйм(параметры);
        const мерыРисунка::МеркаПодписи меркаКонтуров(мерыРисунка::шрифтПодписи(параметры.стилиПодписей[ПодписиУчастков]),
                                                      мерыРисунка::устройство(dpi), параметры.формы.get());
        const double метров = мерыРисунка::kМмВДюйме / dpi * k;
        for (size_t j = 0; j < контуры.size() && j < р->углыКонтуров.size(); ++j)
            if (!контуры[j].текст.isEmpty())
                считать(р->углыКонтуров[j], QSizeF(меркаКонтуров.ширина(контуры[j].текст) * метров, меркаКонтуров.строка() * метров));
        return всего;
    };
    const qsizetype вНачале = обрезано(начало);
    if (вНачале == 0)
        return итог;
    {
        const std::shared_ptr<const РасстановкаПодписейТочек> р = расстановкаПриМасштабе(точки, линии, растр, параметры, начало, память);
        for (size_t i = 0; i < р->углы.size(); ++i)
            if (р->углы[i] && р->подписи[i] && шире(р->размеры[i] / (начало / 1000)))
                итог.шире << *р->подписи[i];
    }
    // Coarser scales, half as large again each step, until nothing is cut; then the smallest of
    // the rounded scales between the last that cut and the first that does not. A coarser scale
    // leaves the drawing smaller and more of the frame around it: where a step cuts no fewer
    // labels than the fewest so far, the crowd of the labels cuts them, not the frame, and no
    // scale will hold them (each coarser step only piles them closer and costs more to place: a
    // pile of 50,000 took seconds and hundreds of megabytes a step): the finest scale that cut the
    // fewest, `всеВнутри` clear; so too where the drawing gets smaller on paper than a millimetre.
    double меньше = начало, больше = 0;
    qsizetype меньшеВсего = вНачале;
    double лучший = начало;
    for (double N = ОкруглитьМасштаб(начало * 1.5);; N = ОкруглитьМасштаб(N * 1.5)) {
        const qsizetype сколько = обрезано(N);
        if (сколько == 0) {
            больше = N;
            break;
        }
        меньше = N;
        const bool сПользой = сколько < меньшеВсего;
        if (сПользой) {
            меньшеВсего = сколько;
            лучший = N;
        }
        if (std::max(dX, dY) * 1000 / N < 1 || !std::isfinite(N)) {
            итог.знаменатель = N;
            итог.всеВнутри = false;
            return итог;
        }
        if (!сПользой) {
            итог.знаменатель = лучший;
            итог.всеВнутри = false;
            return итог;
        }
    }
    while (true) {
        double N = ОкруглитьМасштаб((меньше + больше) / 2);
        if (N <= меньше)
            N = ОкруглитьМасштаб(меньше + 0.5);
        if (N >= больше)
            break;
        (обрезано(N) == 0 ? больше : меньше) = N;
    }
    итог.знаменатель = больше;
    return итог;
}

double МасштабРисункаВРамку(const МассивТочек& точки, const МассивЛиний& линии, const РастрРаздела& растр,
                            const ПараметрыРисункаЧертежа& параметры) {
    return ПодобратьМасштабВРамку(точки, линии, растр, параметры).знаменатель;
}

РисунокЧертежа НарисоватьРисунокЧертежа(const МассивТочек& точки, const МассивЛиний& линии,
                                        const РастрРаздела& растр, const QImage& изображениеРастра,
                                        const ПараметрыРисункаЧертежа& заданные) {
    РисунокЧертежа результат;
    // Each text laid out once: for its size while the labels are placed, its halo and its ink.
    ПараметрыРисункаЧертежа параметры = заданные;
    if (!параметры.формы)
        параметры.формы = std::make_shared<ShapedTexts>();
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
    const double ширина = std::round(параметры.ширинаММ / мерыРисунка::kМмВДюйме * dpi);
    const double высота = std::round(параметры.высотаММ / мерыРисунка::kМмВДюйме * dpi);
    if (ширина < 1 || высота < 1) {
        результат.ошибка = QStringLiteral("Размер рисунка чертежа должен быть больше нуля.");
        return результат;
    }
    if (ширина > мерыРисунка::kНаибольшаяСторона || высота > мерыРисунка::kНаибольшаяСторона || ширина * высота > мерыРисунка::kНаибольшаяПлощадь) {
        результат.ошибка = QStringLiteral("Рисунок чертежа слишком велик: %1 × %2 точек.")
                               .arg(static_cast<qint64>(ширина))
                               .arg(static_cast<qint64>(высота));
        return результат;
    }
    QImage image = мерыРисунка::изображениеРисунка(static_cast<int>(ширина), static_cast<int>(высота), QImage::Format_RGB32);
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
        холст.shareShapes(параметры.формы.get());
        const МассивТочек& свои = точки;  // the picture leaves the model's next-point indexes alone
        // The labels placed once for the scale: the extents and the picture take the same.
        ПамятьРасстановки своя;
        ПамятьРасстановки& память = параметры.память ? *параметры.память : своя;
        // Centred on all it draws when that fits the frame; else on what it draws without the
        // labels, as the frame stood while they were placed, so that those kept inside stay in.
        const QList<Нарисованное> всё = нарисованное(свои, линии, растр, параметры, N, память);
        const Габариты г = помещается(всё, N, параметры.ширинаММ, параметры.высотаММ)
                               ? габаритыПриМасштабе(всё, N)
                               : габаритыБезПодписей(свои, линии, растр, параметры, N, память);
        if (г.minX <= г.maxX && г.minY <= г.maxY) {
            // Ground metres across the whole image: its size on paper at 1:N.
            const double земляШирина = image.width() / dpi * 0.0254 * N;
            const double земляВысота = image.height() / dpi * 0.0254 * N;
            const double cX = (г.minX + г.maxX) / 2;
            const double cY = (г.minY + г.maxY) / 2;
            const double left = cY - земляШирина / 2;
            const double right = cY + земляШирина / 2;
            ПараметрыКадра кадра;
            кадра.знаменатель = N;
            кадра.подписи = параметры.подписи;
            кадра.расстановка = расстановкаПриМасштабе(свои, линии, растр, параметры, N, память);
            кадра.шрифтыБумаги = std::array<QFont, 3>{мерыРисунка::шрифтПодписи(параметры.стилиПодписей[0]),
                                                      мерыРисунка::шрифтПодписи(параметры.стилиПодписей[1]),
                                                      мерыРисунка::шрифтПодписи(параметры.стилиПодписей[2])};
            const РасстановкаПодписейТочек подписи =
                НарисоватьКадр(холст, свои, линии, растр, изображениеРастра,
                               {left, cX + земляВысота / 2, right, cX - земляВысота / 2}, кадра, параметры.сокращатьНомера)
                    .расстановка;
            результат.соединенныеПодписи = подписи.соединенные;
            результат.подписиПоверх = подписи.поверх;
            // What each label prints over besides other labels, the labels grouped by it.
            const auto поКинду = [](std::vector<std::pair<int, QStringList>>& группы, int под, const QString& текст) {
                for (auto& [какое, тексты] : группы)
                    if (какое == под) {
                        тексты << текст;
                        return;
                    }
                группы.push_back({под, QStringList{текст}});
            };
            // A text on another text does not read: it is said so, not as printed over.
            constexpr int тексты = РасстановкаПодписейТочек::kТексты;
            for (size_t i = 0; i < подписи.подПодписями.size(); ++i)
                if (const int под = подписи.подПодписями[i] & ~тексты;
                    под && подписи.подписи[i] && !подписи.поверх.contains(*подписи.подписи[i]))
                    поКинду(результат.подписиПоверхЧернил, под, *подписи.подписи[i]);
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
            холст.setFont((*кадра.шрифтыБумаги)[ПодписиУчастков]);
            for (size_t j = 0; j < контуры.size() && j < подписи.углыКонтуров.size(); ++j) {
                if (контуры[j].текст.isEmpty())
                    continue;
                const QSizeF размер = холст.textSize(контуры[j].текст);
                const QPointF угол = подписи.углыКонтуров[j];
                if (!рамка.contains(QRectF(QPointF(угол.x(), угол.y() - размер.height()), размер)))
                    результат.подписиЗаРамкой << контуры[j].текст;
            }
            for (size_t i = 0; i < подписи.контурыПоверх.size() && i < подписи.подКонтурами.size(); ++i) {
                const size_t j = подписи.контурыПоверх[i];
                if (const int под = подписи.подКонтурами[i] & ~тексты; под && j < контуры.size() &&
                                                                        !контуры[j].текст.isEmpty() &&
                                                                        !подписи.контурыНеЧитаются.contains(контуры[j].текст))
                    поКинду(результат.подписиКонтуровПоверх, под, контуры[j].текст);
            }
            результат.подписиКонтуровНеЧитаются = подписи.контурыНеЧитаются;
            результат.подписиДлинНеЧитаются = подписи.длиныНеЧитаются;
            результат.подписиКонтуровВынесены = подписи.контурыВынесены;
            результат.подписиКонтуровВСоседних = подписи.контурыВСоседних;
        }
    }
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
