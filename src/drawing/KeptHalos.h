#pragma once

#include <QCache>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QPoint>
#include <QPointF>
#include <QString>

#include <vector>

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
    static constexpr qsizetype kBytes = 24 * 1024 * 1024;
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

// The outline of a line of text's letters with its baseline's start at `baseline`, in device
// pixels. A path's text is laid out at the screen's resolution, the device's text at its own (a
// printed picture's is finer): the outline is scaled to the text the device draws.
QPainterPath letterShapes(const QFont& font, const QFontMetricsF& deviceMetrics, const QString& text, QPointF baseline);

// The halo around the letters' shapes: their outline stroked in white as wide as the halo on
// either side, and the shapes filled: a map's halo, never a box.
void paintHalo(QPainter& painter, const QPainterPath& shapes, double width);
