#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QString>

#include <optional>

#include "drawing/LabelStyles.h"
#include "drawing/ShapedTexts.h"

// What the drawing's picture and its legend measure alike: millimetres of paper, the largest
// picture made, the label fonts and the room their texts take at a picture's resolution.
namespace мерыРисунка {

inline constexpr double kМмВДюйме = 25.4;
// The largest picture: pixels a side, pixels in all.
inline constexpr double kНаибольшаяСторона = 20000;
inline constexpr double kНаибольшаяПлощадь = 150e6;

// A device of the resolution (dots per metre set) that fonts are measured on as on a picture of
// that resolution: points of paper at its dots per inch.
QImage устройство(double dpi);

// An image of a picture's size, not yet filled (null where memory is refused). A large one (a printed
// sheet's picture, tens of megabytes) takes its memory in huge pages where the system gives them
// to who asks: filled page by page in ordinary pages its memory cost more than all its drawing.
QImage изображениеРисунка(int ширина, int высота, QImage::Format формат);

// The font of a label style: DejaVu Sans for an empty font name, 8 pt for a size not set.
QFont шрифтПодписи(const СтильПодписи& стиль);

// A label's size in pixels of the picture, as the canvas measures its font; without the
// platform's fonts (no GUI application: a logic run of the scale) from the font's size, with
// the widest glyphs of the label fonts. With `формы` each text is laid out there once, for its
// size and for the picture that draws it (the store of the picture's thread).
class МеркаПодписи {
public:
    МеркаПодписи(const QFont& шрифт, const QImage& device, ShapedTexts* формы = nullptr);
    double ширина(const QString& текст) const;
    double строка() const;
    // The lines the text takes wrapped at word boundaries into that width.
    int строкПриПереносе(const QString& текст, double ширина) const;

private:
    std::optional<QFontMetricsF> m_метрика;
    QFont m_шрифт;
    QImage m_устройство;
    QString m_ключ;
    ShapedTexts* m_формы = nullptr;
    double m_размер = 8;
    double m_пикселейНаТочку = 1;
};

}  // namespace мерыРисунка
