#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QString>

class QPaintDevice;

// Texts laid out once for a picture: a text's advance, the glyphs its ink is drawn from and the
// letters its halo is put together from all come from one layout, where shaping each text again
// for its size, its halo and its ink cost most of the time a picture's texts took. A layout is
// kept per font, resolution and text. It holds the font engines of the thread that laid it out:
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
    };

    // What names a font at a device's resolution in the store.
    static QString fontKey(const QFont& font, const QPaintDevice& device);
    // The shape of one line of text in the font (named by fontKey) on a device of that resolution;
    // valid until the next call.
    const Shape& shape(const QString& fontKey, const QFont& font, const QPaintDevice& device, const QString& text);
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
};
