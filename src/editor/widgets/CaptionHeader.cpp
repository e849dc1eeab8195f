#include "editor/widgets/CaptionHeader.h"

#include "editor/PageLayout.h"
#include "plan/TextGrid.h"

#include <QApplication>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>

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

}  // namespace

CaptionHeader::CaptionHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setDefaultAlignment(Qt::AlignCenter);
    setTextElideMode(Qt::ElideNone);
    // A click on a caption selects its column, as the grid's own header does.
    setSectionsClickable(true);
}

int CaptionHeader::captionHeight(const QString& caption, const QFont& font, int width) {
    QString text = caption;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return static_cast<int>(std::ceil(textHeight(text, font, width - 2 * кПоле))) + 2 * кПоле;
}

int CaptionHeader::neededHeight(const TextGrid& grid, const QFont& font, int lineHeight) {
    int height = lineHeight;
    for (int col = 1; col < grid.cols(); ++col) {
        const int width = static_cast<int>(std::lround(grid.colWidth(col) / ТвиповНаПиксель));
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
    painter->setFont(font());
    painter->setPen(colour.canConvert<QColor>() ? colour.value<QColor>() : palette().color(QPalette::ButtonText));
    painter->setClipRect(rect);
    painter->drawText(QRectF(rect.adjusted(кПоле, кПоле, -кПоле, -кПоле)), text, wrapping());
    painter->restore();
}
