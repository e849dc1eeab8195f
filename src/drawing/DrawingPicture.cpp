#include "drawing/DrawingPicture.h"

#include "drawing/DrawingCanvas.h"
#include "drawing/DrawingPass.h"
#include "drawing/DrawingRoutine.h"
#include "platform/TextFile.h"

#include <QBuffer>

#include <cmath>

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kSymbolTwips = 50;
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

}  // namespace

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
        Габариты г = ГабаритыЧертежа(свои, линии, растр);
        if (г.minX > г.maxX || г.minY > г.maxY) {
            г = Габариты{};
            for (const ЛинияЧертежа& л : линии) {
                г.minX = std::min({г.minX, л.X1, л.X2});
                г.maxX = std::max({г.maxX, л.X1, л.X2});
                г.minY = std::min({г.minY, л.Y1, л.Y2});
                г.maxY = std::max({г.maxY, л.Y1, л.Y2});
            }
        }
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
            проход.бумага = true;
            проход.шрифтыПодписей = std::array<QFont, 3>{labelFont(параметры.стилиПодписей[0]),
                                                         labelFont(параметры.стилиПодписей[1]),
                                                         labelFont(параметры.стилиПодписей[2])};
            холст.setFont((*проход.шрифтыПодписей)[ПодписиТочек]);
            if (растр.Зарегистрирован)
                холст.paintPicture(изображениеРастра, растр.МинY, растр.МаксX, растр.МаксY - растр.МинY,
                                   -(растр.МаксX - растр.МинX));
            НарисоватьСодержимое(проход, свои, линии, параметры.сокращатьНомера);
        }
    }
    результат.изображение = image;
    return результат;
}

bool ЗаписатьРисунокЧертежа(const QString& путь, const QImage& рисунок, QString& ошибка) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (рисунок.isNull() || !рисунок.save(&buffer, "PNG")) {
        ошибка = QStringLiteral("Не удалось записать рисунок чертежа «%1»: нет изображения.").arg(путь);
        return false;
    }
    QString причина;
    if (!TextFile::writeBytes(путь, bytes, &причина)) {
        ошибка = QStringLiteral("Не удалось записать рисунок чертежа «%1»: %2").arg(путь, причина);
        return false;
    }
    return true;
}
