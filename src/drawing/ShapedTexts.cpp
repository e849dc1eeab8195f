/*
 * Caches text advances and glyph runs in a two-level hash, font key first and then text. Both
 * lookups go through textsOf, which remembers the last font's table and metrics so that
 * consecutive texts of one font skip the outer lookup. A text may enter with its advance alone and
 * be replaced by a full entry once its shape is asked for. One counter spans every font, and
 * reaching the limit empties the whole store.
 */
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

#include "drawing/ShapedTexts.h"

namespace {

// A layout places its glyphs on a grid of 64ths of a pixel.
constexpr int kSubpixels = 64;

}  // namespace

bool ShapedTexts::plain(const QFont& font, const QString& text) {
    return !font.underline() && !font.overline() && !font.strikeOut() && !text.isRightToLeft() &&
           std::none_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

// The resolution is part of the key because advances depend on it: one font at 96 and 300 dpi gets
// keys ending in "@96" and "@300".
QString ShapedTexts::fontKey(const QFont& font, const QPaintDevice& device) {
    return font.toString() + QStringLiteral("@%1").arg(device.logicalDpiY());
}

// The key alone decides whether the kept table and metrics are reused, so callers must pass the
// key that matches their font and device. m_last stays valid because m_fonts gains entries only
// here or just after a clear, and both reassign it.
QHash<QString, ShapedTexts::Shape>& ShapedTexts::textsOf(const QString& fontKey) {
    if (!m_last || fontKey != m_lastKey) {
        m_lastKey = fontKey;
        m_last = &m_fonts[fontKey];
        m_lastMetrics.reset();
    }
    return *m_last;
}

double ShapedTexts::advance(const QString& fontKey, const QFont& font, const QPaintDevice& device, const QString& text) {
    QHash<QString, Shape>& texts = textsOf(fontKey);
    if (const auto found = texts.constFind(text); found != texts.constEnd())
        return found->advance;
    if (m_texts >= m_most) {
        m_fonts.clear();
        m_texts = 0;
        // The clear destroyed the table `texts` refers to, so the code below goes through m_last.
        m_last = &m_fonts[fontKey];
    }
    if (!m_lastMetrics)
        m_lastMetrics.emplace(font, const_cast<QPaintDevice*>(&device));
    Shape measured;
    measured.advance = m_lastMetrics->horizontalAdvance(text);
    ++m_texts;
    return m_last->insert(text, std::move(measured))->advance;
}

const ShapedTexts::Shape& ShapedTexts::shape(const QString& fontKey, const QFont& font, const QPaintDevice& device,
                                             const QString& text) {
    QHash<QString, Shape>& texts = textsOf(fontKey);
    const auto found = texts.find(text);
    const bool measured = found != texts.end();
    if (measured && found->laidOut)
        return *found;
    if (!measured && m_texts >= m_most) {
        // Every shape given before is dropped with the store: none is held past the next call.
        m_fonts.clear();
        m_texts = 0;
        m_last = &m_fonts[fontKey];
    }
    Shape shape;
    // Set even when no runs result, so a text that can't be drawn from glyphs isn't tried again.
    shape.laidOut = true;
    bool laidOut = false;
    if (plain(font, text)) {
        QTextLayout layout(text, font, const_cast<QPaintDevice*>(&device));
        // The runs come from the shaping the layout keeps (without it they are shaped again).
        layout.setCacheEnabled(true);
        QTextOption option = layout.textOption();
        option.setTextDirection(Qt::LeftToRight);
        layout.setTextOption(option);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        if (line.isValid()) {
            laidOut = true;
            shape.advance = line.horizontalAdvance();
            const double baseline = line.y() + line.ascent();
            for (QGlyphRun run : line.glyphRuns()) {
                QList<QPointF> positions = run.positions();
                bool onGrid = !run.isRightToLeft();
                for (QPointF& at : positions) {
                    at -= QPointF(line.x(), baseline);
                    // At 64 steps a pixel, 10.5 gives 672 and passes, while 10.3 gives 659.2 and
                    // fails. One failing glyph drops every run of the text, but the layout's
                    // advance stays.
                    onGrid = onGrid && at.x() * kSubpixels == std::round(at.x() * kSubpixels) &&
                             at.y() * kSubpixels == std::round(at.y() * kSubpixels) && std::abs(at.x()) < 1e6 &&
                             std::abs(at.y()) < 1e6;
                }
                if (!onGrid) {
                    shape.runs.clear();
                    break;
                }
                run.setPositions(positions);
                shape.runs.push_back(run);
            }
        }
    }
    if (!laidOut)
        shape.advance = QFontMetricsF(font, const_cast<QPaintDevice*>(&device)).horizontalAdvance(text);
    // A text measured earlier is already counted; the insert below overwrites its entry.
    if (!measured)
        ++m_texts;
    return *m_last->insert(text, std::move(shape));
}
