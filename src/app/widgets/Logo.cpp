/*
 * Draws the logo with QPainter from coordinates given as fractions of the side, so one set of
 * numbers serves different sizes, and encodes the same drawing as PNG in memory.
 */
#include <QBuffer>
#include <QPainter>
#include <QPolygonF>

#include "app/widgets/Logo.h"

QPixmap ЛоготипПрограммы(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x28, 0x60, 0x5F));
    painter.drawRoundedRect(QRectF(0, 0, s, s), s * 0.12, s * 0.12);
    // Plots of a block: irregular tiles with light boundaries.
    const QColor fills[] = {QColor(0xE8, 0xD9, 0xA8), QColor(0xB5, 0xD3, 0x9B), QColor(0xF2, 0xF2, 0xEC),
                            QColor(0x9F, 0xC5, 0xC4), QColor(0xD9, 0xB8, 0x8C)};
    // Neighbouring tiles repeat the same corners, so they meet without gaps; all five share (0.50,
    // 0.45). Tile i takes fills[i], so both arrays and the loop's 5 must change together.
    const QPolygonF tiles[] = {
        QPolygonF({{0.12, 0.12}, {0.55, 0.12}, {0.50, 0.45}, {0.12, 0.52}}),
        QPolygonF({{0.55, 0.12}, {0.88, 0.12}, {0.88, 0.40}, {0.50, 0.45}}),
        QPolygonF({{0.12, 0.52}, {0.50, 0.45}, {0.45, 0.88}, {0.12, 0.88}}),
        QPolygonF({{0.50, 0.45}, {0.88, 0.40}, {0.88, 0.70}, {0.60, 0.72}}),
        QPolygonF({{0.60, 0.72}, {0.88, 0.70}, {0.88, 0.88}, {0.45, 0.88}, {0.50, 0.45}}),
    };
    // At size 100 the boundary is 2.5 wide and the corner (0.55, 0.12) lands at (55, 12).
    painter.setPen(QPen(QColor(0xFF, 0xFF, 0xFF), s * 0.025));
    for (int i = 0; i < 5; ++i) {
        QPolygonF tile;
        for (const QPointF& p : tiles[i])
            tile << QPointF(p.x() * s, p.y() * s);
        painter.setBrush(fills[i]);
        painter.drawPolygon(tile);
    }
    // Boundary points.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xB0, 0x20, 0x20));
    for (const QPointF& p : {QPointF(0.50, 0.45), QPointF(0.55, 0.12), QPointF(0.60, 0.72), QPointF(0.88, 0.40)})
        painter.drawEllipse(QPointF(p.x() * s, p.y() * s), s * 0.035, s * 0.035);
    return pixmap;
}

QByteArray ЛоготипPng(int size) {
    QByteArray bytes;
    // The buffer writes into bytes itself, so the array holds the PNG once save returns.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ЛоготипПрограммы(size).save(&buffer, "PNG");
    return bytes;
}
