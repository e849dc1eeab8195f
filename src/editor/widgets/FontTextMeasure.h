#pragma once

#include <QFontMetricsF>

#include "editor/PageLayout.h"

// Text extents in a widget font, in twips (15 a pixel): the width of the widest line and
// the height of all lines (one line for an empty text).
class FontTextMeasure : public TextMeasure {
public:
    explicit FontTextMeasure(const QFont& font) : m_metrics(font) {}
    double width(const QString& text) const override;
    double height(const QString& text) const override;

private:
    QFontMetricsF m_metrics;
};
