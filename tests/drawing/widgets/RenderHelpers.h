#pragma once

// Small helpers of the drawing tests: a model rendered into an image as the viewer does, the
// device pixel of a ground point, and pixel counts.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>

#include <cmath>
#include <optional>

#include "drawing/DrawingCanvas.h"
#include "drawing/DrawingRoutine.h"
#include "drawing/ViewState.h"

namespace render {

inline const QString kWhite = QStringLiteral("16777215");

inline ТочкаЧертежа point(double X, double Y, const QString& key = {}, const QString& designation = {},
                          const QString& symbol = {}, const QString& colour = QStringLiteral("черный"),
                          const QString& lineStyle = QStringLiteral("сплошная"),
                          const QString& lineColour = QStringLiteral("красный")) {
    ТочкаЧертежа p;
    p.X = X;
    p.Y = Y;
    p.КлючКонтура = key;
    p.Обозначение = designation;
    p.ТипТочки = symbol;
    p.ЦветТочки = colour;
    p.ТипЛинии = lineStyle;
    p.ЦветЛинии = lineColour;
    return p;
}

// Two white points without symbols at opposite corners: they set the extents and leave nothing
// visible (their segment has the style "нет", their key and designations are empty).
inline МассивТочек frame(double minX, double minY, double maxX, double maxY) {
    return {point(minX, minY, {}, {}, {}, kWhite, QStringLiteral("нет")),
            point(maxX, maxY, {}, {}, {}, kWhite, QStringLiteral("нет"))};
}

inline ЛинияЧертежа line(double x1, double y1, double x2, double y2, const QString& style,
                         const QString& colour = QStringLiteral("красный"), bool showLength = false) {
    ЛинияЧертежа l;
    l.X1 = x1;
    l.Y1 = y1;
    l.X2 = x2;
    l.Y2 = y2;
    l.ТипЛинии = style;
    l.ЦветЛинии = colour;
    l.ПоказыватьДлину = showLength;
    return l;
}

struct Rendered {
    QImage image;
    std::optional<QString> status;
    double left = 0, top = 0, right = 0, bottom = 0;
    bool usable = false;

    // Device position of a ground point (north X, east Y).
    QPointF device(double X, double Y) const {
        return {(Y - left) * image.width() / (right - left), (X - top) * image.height() / (bottom - top)};
    }
    // The pixel a ground point falls in.
    QPoint pixel(double X, double Y) const {
        const QPointF d = device(X, Y);
        return {static_cast<int>(std::floor(d.x())), static_cast<int>(std::floor(d.y()))};
    }
    // Pixels per metre.
    double scale() const { return image.width() / (right - left); }
    // The symbol unit in pixels: 50 twips at 15 twips a pixel.
    static constexpr double unitPixels() { return 50.0 / 15.0; }
    QRgb at(QPoint p) const { return image.pixel(p); }
    bool inked(QPoint p) const { return image.valid(p) && (image.pixel(p) & 0xFFFFFF) != 0xFFFFFF; }
    // The colour is found at the pixel of a ground point or next to it (lines between snapped
    // ends may pass a pixel aside).
    bool near(double X, double Y, QRgb colour) const {
        const QPoint c = pixel(X, Y);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (image.valid(c + QPoint(dx, dy)) && image.pixel(c + QPoint(dx, dy)) == colour)
                    return true;
        return false;
    }
};

inline Rendered draw(МассивТочек& points, const МассивЛиний& lines, СостояниеВида view = {},
                     QSize size = QSize(801, 601), const РастрРаздела& raster = {}, const QImage& rasterImage = {},
                     bool shorten = false, СостояниеВида* viewOut = nullptr) {
    Rendered r;
    r.image = QImage(size, QImage::Format_RGB32);
    if (!r.image.isNull())
        r.image.fill(Qt::gray);
    {
        DrawingCanvas canvas(r.image);
        r.status = НарисоватьЧертеж(canvas, points, lines, raster, rasterImage, view, shorten);
        r.left = canvas.scaleLeft();
        r.top = canvas.scaleTop();
        r.right = canvas.scaleRight();
        r.bottom = canvas.scaleBottom();
        r.usable = canvas.scaleUsable();
    }
    if (viewOut)
        *viewOut = view;
    return r;
}

inline int countColour(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

// Text is drawn smoothed: its pixels are dark rather than exactly black.
inline bool dark(QRgb c) { return qRed(c) < 128 && qGreen(c) < 128 && qBlue(c) < 128; }
inline int countDark(const QImage& image, QRect area) {
    int n = 0;
    area = area.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += dark(image.pixel(x, y));
    return n;
}

inline int countInked(const QImage& image, QRect area) {
    int n = 0;
    area = area.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return n;
}

inline constexpr QRgb kRed = 0xFFFF0000;
inline constexpr QRgb kBlack = 0xFF000000;
inline constexpr QRgb kHighlight = 0xFF8080FF;

}  // namespace render
