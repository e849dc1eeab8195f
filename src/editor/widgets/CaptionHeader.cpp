#include <QApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QList>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>

#include "editor/widgets/CaptionHeader.h"

#include "editor/PageLayout.h"
#include "plan/TextGrid.h"

namespace {

// Space between a caption and the edges of its cell, in pixels.
constexpr int кПоле = 3;

QTextOption wrapping() {
    QTextOption option(Qt::AlignCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// The caption's height laid out in lines no wider than `width`.
qreal textHeight(const QString& text, const QFont& font, qreal width) {
    QTextLayout layout(text, font);
    layout.setTextOption(wrapping());
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max<qreal>(width, 1));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

// The widest word of a caption in `font`.
qreal widestWord(const QString& text, const QFont& font) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const QString& word : text.split(blanks, Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

// The smallest font of a caption: three quarters of the header's, at least 6 points.
QFont smallestFont(const QFont& font) {
    QFont smallest = font;
    if (font.pointSizeF() > 0)
        smallest.setPointSizeF(std::max<qreal>(font.pointSizeF() * 0.75, 6));
    return smallest;
}

// The font of a caption laid out in lines no wider than `width`: the header's, made smaller
// (to three quarters of it at most) where a word is wider than the column, so that words stay
// whole where they can; a word still too wide breaks at any character.
QFont captionFont(const QString& text, const QFont& font, qreal width) {
    if (font.pointSizeF() <= 0 || widestWord(text, font) <= width)
        return font;
    QFont smaller = font;
    const qreal floor = smallestFont(font).pointSizeF();
    for (qreal size = font.pointSizeF() - 0.5; size > floor; size -= 0.5) {
        smaller.setPointSizeF(size);
        if (widestWord(text, smaller) <= width)
            return smaller;
    }
    smaller.setPointSizeF(floor);
    return smaller;
}

}  // namespace

CaptionHeader::CaptionHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setDefaultAlignment(Qt::AlignCenter);
    setTextElideMode(Qt::ElideNone);
    // A click on a caption selects its column, as the grid's own header does.
    setSectionsClickable(true);
}

int CaptionHeader::captionHeight(const QString& caption, const QFont& font, int width) {
    // Every instance of a table has the same captions in the same widths: each is wrapped
    // and measured once.
    struct Measured {
        QFont font;
        int width = 0;
        int height = 0;
    };
    static QHash<QString, QList<Measured>> measured;
    QList<Measured>& known = measured[caption];
    for (const Measured& m : std::as_const(known))
        if (m.width == width && m.font == font)
            return m.height;
    QString text = caption;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const int inner = width - 2 * кПоле;
    const int height = static_cast<int>(std::ceil(textHeight(text, captionFont(text, font, inner), inner))) + 2 * кПоле;
    if (known.size() >= 16)
        known.removeFirst();
    known.append({font, width, height});
    return height;
}

int CaptionHeader::shownWidth(const QString& caption, const QFont& font, int width) {
    if (width <= 0 || caption.trimmed().isEmpty())
        return width;
    const int word = static_cast<int>(std::ceil(widestWord(caption, smallestFont(font)))) + 2 * кПоле + 1;
    return std::max(width, word);
}

int CaptionHeader::neededHeight(const TextGrid& grid, const QFont& font, int lineHeight) {
    int height = lineHeight;
    for (int col = 1; col < grid.cols(); ++col) {
        const int width = shownWidth(grid.text(0, col), font,
                                     static_cast<int>(std::lround(grid.colWidth(col) / ТвиповНаПиксель)));
        if (width <= 0 || grid.text(0, col).trimmed().isEmpty())
            continue;
        height = std::max(height, captionHeight(grid.text(0, col), font, width));
    }
    return height;
}

void CaptionHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!rect.isValid())
        return;
    // The frame and background as the style draws them, the caption drawn here, wrapped.
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = logicalIndex;
    option.text.clear();
    option.textAlignment = Qt::AlignCenter;
    painter->save();
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    painter->restore();

    QString text = model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString() : QString();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.isEmpty())
        return;
    const QVariant colour = model()->headerData(logicalIndex, orientation(), Qt::ForegroundRole);
    painter->save();
    const QRect inner = rect.adjusted(кПоле, кПоле, -кПоле, -кПоле);
    painter->setFont(captionFont(text, font(), inner.width()));
    painter->setPen(colour.canConvert<QColor>() ? colour.value<QColor>() : palette().color(QPalette::ButtonText));
    painter->setClipRect(rect);
    painter->drawText(QRectF(inner), text, wrapping());
    painter->restore();
}
