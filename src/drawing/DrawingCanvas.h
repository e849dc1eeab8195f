#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPoint>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "drawing/KeptHalos.h"
#include "drawing/ShapedTexts.h"

// The picture the drawing is painted on: an image with a coordinate system of the user's
// choosing and the drawing state of the viewer's picture box. Points are given as
// (horizontal, vertical) user coordinates; the drawing uses east and north in metres, with
// north growing upwards (top > bottom).
//
// Sizes: a "pixel" is a pixel of the screen picture, 1/96 inch; on an image of another
// resolution (a printed picture at 300 dots per inch) pen widths and dots in pixels are scaled
// to keep their size on paper. A twip is 1/1440 inch.
//
// Every operation takes finite user coordinates only and clips its figure to the image before
// it reaches QPainter, so coordinates of any size (1e15 metres, a zoom of a millionth) give a
// picture or nothing, never a huge or non-finite device coordinate. While the coordinate
// system is unusable (never set, not finite, of zero size, or the image is empty) every
// drawing operation does nothing.
class DrawingCanvas {
public:
    // The platform's five standard pen styles.
    enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot };

    // Paints on the image, whose resolution is taken from its dots per metre (96 dpi when the
    // image has none). Antialiasing suits printed pictures; the screen picture draws hard pixels.
    explicit DrawingCanvas(QImage& image, bool antialiased = false);
    ~DrawingCanvas();
    DrawingCanvas(const DrawingCanvas&) = delete;
    DrawingCanvas& operator=(const DrawingCanvas&) = delete;

    // Outer size of the picture in twips (0 for an empty image).
    double widthTwips() const;
    double heightTwips() const;
    // Device pixels per screen pixel (1 on a 96 dpi image).
    double pixelScale() const { return m_pixelScale; }
    double dotsPerInch() const { return m_dpi; }
    QSize size() const { return m_size; }

    // Fills the picture with white.
    void clear();
    // User coordinates of the picture's edges; false (and nothing drawn until the next call)
    // when they are not finite or give no extent.
    bool setScale(double left, double top, double right, double bottom);
    bool scaleUsable() const { return m_usable; }
    double scaleLeft() const { return m_left; }
    double scaleTop() const { return m_top; }
    double scaleRight() const { return m_right; }
    double scaleBottom() const { return m_bottom; }

    // A straight line in the current pen style and width.
    void line(QPointF a, QPointF b, int colour);
    // The outline of the rectangle with corners a and b, in the current pen.
    void box(QPointF a, QPointF b, int colour);
    // The rectangle with corners a and b filled with the colour (both corners included).
    void filledBox(QPointF a, QPointF b, int colour);
    // A circle; the radius is in horizontal user units. Filled with the fill colour while the
    // fill style is solid.
    void circle(QPointF centre, double radius, int colour);
    // One dot of the pen's width; the text position moves to it.
    void setPixel(QPointF p, int colour);

    void setTextPosition(QPointF p) { m_textPosition = p; }
    QPointF textPosition() const { return m_textPosition; }
    // Draws the text with its top-left corner at the text position in the text colour and
    // font, then moves the text position to the start of the next line (the left edge, one
    // line lower), or with stayOnLine behind the text.
    void printText(const QString& text, bool stayOnLine = false);
    // The same, moving to the next line, with a halo: a thin white outline (kHaloMm of paper, a
    // device pixel at least) is cleared around the letters' shapes first, so that a line or a symbol
    // drawn there before never hides a letter, while all of it beyond that outline stays.
    void printTextWithHalo(const QString& text);
    // The store of halos the texts take theirs from, its owner's for the pictures it draws (none:
    // the canvas keeps one of its own for its picture).
    void keepHalos(KeptHalos* halos) { m_halos = halos; }
    // The texts laid out, its owner's for the pictures it draws on this thread (none: the canvas
    // keeps its own for its picture); the picture's labels are measured from the same store.
    void shareShapes(ShapedTexts* shapes) { m_shapes = shapes; }
    ShapedTexts& shapedTexts();
    static constexpr double kHaloMm = 0.25;
    // The halo's width in device pixels: kHaloMm of paper, a device pixel at least; on a picture
    // of that resolution.
    double haloPixels() const { return haloPixelsAt(m_dpi); }
    static double haloPixelsAt(double dpi) { return std::max(1.0, kHaloMm / 25.4 * dpi); }
    // The room one line of the text takes in the current font, in user units: its advance and
    // the line's height.
    QSizeF textSize(const QString& text);
    // The same in device pixels (a text's pixels do not change with the scale), and pixels in
    // user units as textSize gives them. Only where the scale is usable.
    QSizeF textPixels(const QString& text);
    QSizeF inUserUnits(QSizeF pixels) const { return {pixels.width() / std::abs(m_sx), pixels.height() / std::abs(m_sy)}; }

    void setPenStyle(PenStyle style);
    // Width in pixels; a pen wider than one pixel is always solid.
    void setPenWidth(double pixels);
    PenStyle penStyle() const { return m_penStyle; }
    double penWidth() const { return m_penWidth; }
    void setFillSolid(bool solid) { m_fillSolid = solid; }
    void setFillColour(int colour) { m_fillColour = colour; }
    bool fillSolid() const { return m_fillSolid; }
    void setTextColour(int colour) { m_textColour = colour; }
    int textColour() const { return m_textColour; }
    // The font of the texts; italic and underline change the current font.
    void setFont(const QFont& font);
    QFont font() const { return m_font; }
    void setItalic(bool on);
    void setUnderline(bool on);

    // Draws the whole image stretched into the rectangle whose top-left corner is
    // (left, top) and whose extent is (width, height) in user units; a height against the
    // vertical direction of the coordinates draws downwards from top; never mirrored.
    void paintPicture(const QImage& image, double left, double top, double width, double height);

    // The device position of a user point (not clipped); for tests and the callers' hit tests.
    QPointF toDevice(QPointF p) const;
    // User units per device pixel along each axis (positive).
    double userPerPixelX() const { return m_usable ? 1 / std::abs(m_sx) : 0; }
    double userPerPixelY() const { return m_usable ? 1 / std::abs(m_sy) : 0; }

private:
    struct FontEntry {
        QFont font;
        QFontMetricsF metrics;
        double blankWidth;
        QString haloKey;  // the font, resolution and halo width the halos are kept under
        QString shapeKey;  // the font and resolution the texts are laid out under
    };
    const FontEntry& currentFont();
    void applyPen(int colour);
    bool devicePoint(QPointF p, QPointF& device) const;
    bool clipLine(QPointF& a, QPointF& b) const;
    QPointF snap(QPointF device) const;
    void writeText(const QString& text, bool stayOnLine, bool halo);
    // The ink of a line of text with its baseline's start at `baseline`: from its glyph runs, as
    // QPainter::drawText draws them (the start taken to 64ths of a pixel as it takes it), else by
    // drawText itself.
    void drawInk(const ShapedTexts::Shape& shape, QPointF baseline, const QString& text);
    void hugeCircle(QPointF centre, double radius, int colour);

    QImage& m_image;
    QPainter m_painter;
    QSize m_size;
    double m_dpi = 96;
    double m_pixelScale = 1;
    bool m_antialiased = false;

    bool m_usable = false;
    double m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
    double m_sx = 0, m_sy = 0;
    double m_margin = 0;

    PenStyle m_penStyle = PenStyle::Solid;
    double m_penWidth = 1;
    bool m_fillSolid = false;
    int m_fillColour = 0;
    int m_textColour = 0;
    QPointF m_textPosition;
    QFont m_font;
    std::vector<FontEntry> m_fonts;
    int m_fontIndex = -1;
    KeptHalos* m_halos = nullptr;
    std::unique_ptr<KeptHalos> m_ownHalos;
    ShapedTexts* m_shapes = nullptr;
    std::unique_ptr<ShapedTexts> m_ownShapes;
};
