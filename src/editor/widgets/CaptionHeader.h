#pragma once

#include <QHeaderView>

class QFont;
class TextGrid;

// The caption row of a grid: every caption whole, wrapped at word boundaries and centred (a
// word wider than its column makes the caption's font smaller, to three quarters at most;
// a column narrower than its longest word at that size is shown as wide as that word, so
// that no word breaks), in as many lines as the longest caption needs; the row is as high as
// that (at least one grid line). The model gives each caption as its column's tooltip.
class CaptionHeader : public QHeaderView {
public:
    explicit CaptionHeader(QWidget* parent = nullptr);

    // The height in pixels the caption row of the grid needs in `font`, its columns as wide
    // as the grid's widths (twips, 15 a pixel), never below `lineHeight`.
    static int neededHeight(const TextGrid& grid, const QFont& font, int lineHeight);
    // The height in pixels of a caption wrapped into a column `width` pixels wide, margins included.
    static int captionHeight(const QString& caption, const QFont& font, int width);
    // The width in pixels a column shows: `width`, or the width of the caption's longest word
    // in the smallest caption font with the margins when that is wider.
    static int shownWidth(const QString& caption, const QFont& font, int width);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};
