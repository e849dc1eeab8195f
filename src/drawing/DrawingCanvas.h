#pragma once

#include <QCache>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QMutex>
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

#include "drawing/ShapedTexts.h"

class QRawFont;

// The halos of a picture's texts, kept from text to text and picture to picture: stroking the
// outline of each text anew cost most of the time of a picture of many labels. A text's halo is
// the union of its letters' halos (the stroke of several outlines covers the union of each one's
// stroke), so each letter's halo is painted once into an image of its own, per font, resolution,
// halo width, glyph and the glyph origin's fraction of a pixel, and a text's halo is put together
// from them. On the screen (hard pixels, each in or out by its centre) a letter's origin keeps its
// fraction, a 64th of a pixel, and its halo gives the pixels of the text's own stroke; a text drawn
// again keeps its halo put together in an image of its own while the store of those has free room
// (a repaint then costs one image a text). On a smoothed picture (a printed one) a letter's origin
// is taken to the nearest quarter of a pixel and its halo, smoothed, laid over the picture: a halo
// over white paper stays the white it was, and one over ink keeps its edge within an eighth of a
// pixel of the stroke's. A text that cannot be split so (underlined, right to left, with tabs, on
// the screen a face whose letters differ from its text's outline) keeps its halo stroked whole,
// on the screen into an image of its own. Where letters lie is kept per text. Each store is
// bounded; in each the least used entries give way to new ones, but for a text's halo put together
// from its letters, kept only in free room (a picture of more texts than the store holds would
// otherwise put every one together again each time). A store names its fonts by value and keeps
// no font engine (an engine belongs to the thread that made it), and one thread at a time uses it:
// the viewer's window and the worker that places its labels share one, and so does each printed
// picture's drawing.
class KeptHalos {
public:
    KeptHalos();
    ~KeptHalos();
    KeptHalos(const KeptHalos&) = delete;
    KeptHalos& operator=(const KeptHalos&) = delete;
    // Whole texts' images.
    static constexpr qsizetype kBytes = 48 * 1024 * 1024;
    // Letters' images, and the letters of each text.
    static constexpr qsizetype kLetterBytes = 16 * 1024 * 1024;
    static constexpr qsizetype kTextBytes = 16 * 1024 * 1024;
    // The steps of a pixel a letter's origin is taken to on a smoothed picture.
    static constexpr int kSmoothSteps = 4;

    struct Halo {
        QImage image;   // white where the halo is, clear elsewhere (none for a letter without outline)
        QPoint origin;  // where the text's top left corner (a letter's whole-pixel origin) lies in the image
        bool hard = false;  // every pixel white or clear (a screen halo's)
    };

private:
    friend class DrawingCanvas;
    // One letter of a text: its glyph in a face, and its origin from the text's top left corner in
    // whole pixels and 64ths of a pixel.
    struct Letter {
        int face = 0;
        quint32 glyph = 0;
        QPoint whole;
        int x64 = 0, y64 = 0;
    };
    struct Letters {
        bool split = false;  // false: the text's halo is kept whole
        int uses = 0;
        std::vector<Letter> letters;
    };
    // A font as laid out on one device with one halo width (the store's key of the font) in one of
    // its faces (the font's own or one standing in for letters it lacks), and the outlines of the
    // glyphs met. Named by value, not by the font engine: an engine belongs to the thread that
    // made it, and the store may outlive that thread.
    struct Face {
        QString fontKey;
        QString family;
        QString style;
        double pixelSize = 0;
        int weight = 0;
        int slant = 0;
        double width = 0;
        bool smooth = false;  // its halos smoothed (a printed picture's)
        bool exact = true;    // its glyphs' outlines put together give its texts' outlines
        QHash<quint32, QPainterPath> outlines;
        QHash<quint32, QPainterPath> strokes;  // the outlines' halo strokes, unmoved
    };

    // Paints the halo of the line of text whose top left corner is at the whole pixel `at` on the
    // screen: the text's kept image; else put together from its letters' kept halos (into an image
    // of the text's own, kept while there is room, from its second picture on); else stroked whole
    // into an image that is kept. False (nothing painted) where none can be had. `fontKey` names
    // the font, the device's resolution and the halo's width; `runs` are the text's glyphs as the
    // picture lays it out (ShapedTexts), none where it is not split into letters.
    bool paintText(QPainter& painter, const QFont& font, const QFontMetricsF& deviceMetrics, const QString& fontKey,
                   const QString& text, const QList<QGlyphRun>& runs, double width, QPoint at);
    // The same on a smoothed picture, the text's top left corner at `at`: its letters' halos put
    // together where they stand, each at the nearest kSmoothSteps-th of a pixel. False (nothing
    // painted) where the text cannot be split.
    bool paintSmoothText(QPainter& painter, const QFont& font, const QFontMetricsF& deviceMetrics,
                         const QString& fontKey, const QString& text, const QList<QGlyphRun>& runs, double width,
                         QPointF at);
    // The letters of a text from its glyph runs, on the screen or on a smoothed picture.
    Letters* lettersOf(const QFont& font, const QFontMetricsF& deviceMetrics, bool smooth, const QString& fontKey,
                       const QString& key, const QString& text, const QList<QGlyphRun>& runs, double width);
    // The line of text's glyph runs (each glyph's origin from the baseline's start), each glyph a
    // letter of a face kept: false where a run or a glyph's origin cannot be split so (a face not
    // exact, right to left, beyond the device's reach, off the grid of 64ths), `letters` then left
    // part-filled.
    bool layOutLetters(const QList<QGlyphRun>& runs, double ascent, const QString& fontKey, double width, bool smooth,
                       std::vector<Letter>& letters);
    int faceOf(const QString& fontKey, const QRawFont& raw, double width, bool smooth);
    const Halo* letterHalo(const Letter& letter);
    QPainterPath outlineAt(const Letter& letter);
    void forget();

    QMutex m_lock;  // one thread at a time paints from the store
    QCache<QString, Halo> m_halos;
    QCache<QString, Letters> m_texts;
    QCache<quint64, Halo> m_letters;
    QImage m_smooth;  // where a smoothed text's letters' halos are put together
    std::vector<Face> m_faces;
    int m_lastFace = -1;
};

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
