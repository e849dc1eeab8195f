/*
 * Supplies the fonts, text measures and image memory for pictures. A one-pixel image carrying a
 * resolution can stand for the whole picture when a font is measured. МеркаПодписи takes its scale
 * from such a device and measures in one of three ways: through a store of laid out texts, through
 * Qt's font metrics, or by an estimate from the point size when no GUI application runs.
 */
#include <QCoreApplication>
#include <QGuiApplication>

#ifdef __linux__
#include <sys/mman.h>
#endif

#include <algorithm>
#include <cmath>

#include "drawing/PictureMeasures.h"

namespace мерыРисунка {

// QImage keeps whole dots per metre, so the resolution is slightly rounded: 96 dpi is 3779.53,
// stored as 3780, which reads back as 96.012 dpi.
QImage устройство(double dpi) {
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
    device.setDotsPerMeterY(device.dotsPerMeterX());
    return device;
}

namespace {

#ifdef MADV_HUGEPAGE
// From this size on a picture's memory is asked for in huge pages.
constexpr qsizetype kБольшойРисунок = 16 * 1024 * 1024;

// What munmap needs to give a mapping back; QImage hands its cleanup function a single pointer.
struct Отображение {
    void* адрес;
    size_t байт;
};

// QImage calls this when the last copy sharing the pixels is gone, so the mapping outlives the
// image first returned.
void освободить(void* что) {
    const auto* отображение = static_cast<Отображение*>(что);
    munmap(отображение->адрес, отображение->байт);
    delete отображение;
}
#endif

}  // namespace

QImage изображениеРисунка(int ширина, int высота, QImage::Format формат) {
#ifdef MADV_HUGEPAGE
    const int глубина = QImage::toPixelFormat(формат).bitsPerPixel();
    // Lines aligned to 4 bytes, as QImage keeps its own.
    const qsizetype строка = (qsizetype(ширина) * глубина + 31) / 32 * 4;
    // Computed in qsizetype so that large sizes do not overflow int. At 32 bits a line of 4000
    // pixels takes 16000 bytes: 1100 lines (17,600,000) reach the limit of 16,777,216, 1000 lines
    // do not.
    if (ширина > 0 && высота > 0 && строка > 0 && строка * высота >= kБольшойРисунок) {
        const size_t байт = static_cast<size_t>(строка) * static_cast<size_t>(высота);
        void* адрес = mmap(nullptr, байт, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (адрес != MAP_FAILED) {
            // Refused by a system without them: ordinary pages all the same.
            madvise(адрес, байт, MADV_HUGEPAGE);
            auto* отображение = new Отображение{адрес, байт};
            QImage image(static_cast<uchar*>(адрес), ширина, высота, строка, формат, освободить, отображение);
            if (!image.isNull())
                return image;
            // With no image holding the memory, the record and the mapping are released here
            // before the ordinary image is tried.
            delete отображение;
            munmap(адрес, байт);
        }
    }
#endif
    return QImage(ширина, высота, формат);
}

QFont шрифтПодписи(const СтильПодписи& стиль) {
    QFont font(стиль.шрифт.trimmed().isEmpty() ? QStringLiteral("DejaVu Sans") : стиль.шрифт.trimmed());
    font.setPointSizeF(стиль.размер > 0 && стиль.размер < 1000 ? стиль.размер : 8);
    font.setBold(стиль.жирный);
    font.setItalic(стиль.курсив);
    font.setUnderline(стиль.подчеркнутый);
    return font;
}

МеркаПодписи::МеркаПодписи(const QFont& шрифт, const QImage& device, ShapedTexts* формы) {
    // A font sized in pixels reports a point size of -1, hence the 8.
    const double точек = шрифт.pointSizeF() > 0 ? шрифт.pointSizeF() : 8;
    m_пикселейНаТочку = device.dotsPerMeterX() * 0.0254 / 72;
    m_размер = точек;
    // Font metrics need a QGuiApplication; the cast gives null for a plain core application and
    // for none. The store, which is not owned, is used only in this case too.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        m_метрика.emplace(шрифт, &device);
        if (формы) {
            m_шрифт = шрифт;
            m_устройство = device;
            m_ключ = ShapedTexts::fontKey(шрифт, device);
            m_формы = формы;
        }
    }
}

// The estimate for 10 characters at 8 pt on a 96 dpi device: 10 * 0.8 * 8 * 1.33, about 85 pixels.
double МеркаПодписи::ширина(const QString& текст) const {
    if (m_формы)
        return m_формы->advance(m_ключ, m_шрифт, m_устройство, текст);
    return m_метрика ? m_метрика->horizontalAdvance(текст) : текст.size() * 0.8 * m_размер * m_пикселейНаТочку;
}

double МеркаПодписи::строка() const { return m_метрика ? m_метрика->lineSpacing() : 1.25 * m_размер * m_пикселейНаТочку; }

int МеркаПодписи::строкПриПереносе(const QString& текст, double ширина) const {
    if (m_метрика) {
        // The height of 1e6 leaves the wrapped text room, so its true height divided by the line
        // spacing gives the lines; an empty text still counts as one.
        const QRectF r = m_метрика->boundingRect(QRectF(0, 0, ширина, 1e6), Qt::AlignLeft | Qt::TextWordWrap, текст);
        return std::max(1, static_cast<int>(std::lround(r.height() / m_метрика->lineSpacing())));
    }
    // About 85 pixels of text in a width of 40 make 3 lines. A width below 1 counts as 1, which
    // avoids dividing by zero.
    return std::max(1, static_cast<int>(std::ceil(this->ширина(текст) / std::max(ширина, 1.0))));
}

}  // namespace мерыРисунка
