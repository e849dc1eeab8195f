#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class QPaintDevice;

// Texts laid out once for a picture: the glyphs a text's ink is drawn from and the letters its
// halo is put together from come from one layout, where shaping each text again for its halo and
// its ink cost most of the time a picture's texts took; its advance is measured once (a text only
// measured, as most of those tried while labels are placed, is not laid out). A layout is kept
// per font, resolution and text. It holds the font engines of the thread that laid it out:
// one thread uses a store (a picture's drawing, its labels' placement and its canvas).
class ShapedTexts {
public:
    // Keeps up to `most` texts; past them it starts anew.
    explicit ShapedTexts(qsizetype most = 200'000) : m_most(most) {}

    struct Shape {
        // The line's advance, as QFontMetricsF::horizontalAdvance gives it on the device.
        double advance = 0;
        // The glyph runs, each glyph's origin from the start of the text's baseline, in whole
        // 64ths of a pixel (where the layout places them); none where the text is not drawn from
        // its glyphs: a line over, under or through it, a control character, right to left.
        QList<QGlyphRun> runs;
        // Whether the runs are known: a text only measured (a label placed but not drawn, one of
        // the forms a label is tried in) is not laid out until it is drawn.
        bool laidOut = false;
    };

    // What names a font at a device's resolution in the store.
    static QString fontKey(const QFont& font, const QPaintDevice& device);
    // The shape of one line of text in the font (named by fontKey) on a device of that resolution;
    // valid until the next call.
    const Shape& shape(const QString& fontKey, const QFont& font, const QPaintDevice& device, const QString& text);
    // The advance of one line of text, as QFontMetricsF::horizontalAdvance gives it on the device:
    // a text laid out already gives its layout's, any other its font's measure, without laying it
    // out (many more texts are measured while labels are placed than are drawn).
    double advance(const QString& fontKey, const QFont& font, const QPaintDevice& device, const QString& text);
    // Whether a text in the font is drawn from its glyphs alone (no line over, under or through
    // it, no control character) and so may be laid out into runs.
    static bool plain(const QFont& font, const QString& text);

private:
    qsizetype m_most;
    QHash<QString, QHash<QString, Shape>> m_fonts;
    qsizetype m_texts = 0;
    // The font looked up last, looked at first (a picture's texts come in runs of one font).
    QString m_lastKey;
    QHash<QString, Shape>* m_last = nullptr;
    // The measure of the font looked up last, made when a text of it is first measured.
    std::optional<QFontMetricsF> m_lastMetrics;

    // The texts of the font named by `fontKey`, the store started anew when it holds its most.
    QHash<QString, Shape>& textsOf(const QString& fontKey);
};
