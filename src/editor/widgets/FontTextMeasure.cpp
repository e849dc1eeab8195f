/*
 * Measures text in a widget font line by line and scales the pixel result to twips.
 */
#include <QStringList>

#include <algorithm>

#include "editor/widgets/FontTextMeasure.h"

namespace {
QStringList linesOf(const QString& text) {
    // Both line endings become one, so no stray \r is measured; an empty text still splits into
    // one line.
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
}
}  // namespace

double FontTextMeasure::width(const QString& text) const {
    double widest = 0;
    for (const QString& line : linesOf(text))
        widest = std::max(widest, m_metrics.horizontalAdvance(line));
    return widest * ТвиповНаПиксель;
}

double FontTextMeasure::height(const QString& text) const {
    return static_cast<double>(linesOf(text).size()) * m_metrics.lineSpacing() * ТвиповНаПиксель;
}
