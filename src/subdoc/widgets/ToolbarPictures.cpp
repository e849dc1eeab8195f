/*
 * Paints small 32 by 32 icons with QPainter and hands them out by number. КартинкаПанели sets up a
 * transparent pixmap, antialiasing and a thin dark pen, then passes its painter to one drawing
 * function. Those functions set only their own brushes, so the outline is the same in all the
 * pictures.
 */
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "subdoc/widgets/ToolbarPictures.h"

namespace {

constexpr int кРазмер = 32;

void человек(QPainter& p) {
    p.setBrush(QColor(0x2e, 0x6d, 0xb4));
    p.drawEllipse(QRectF(10.5, 3.5, 11, 11));
    QPainterPath body;
    body.moveTo(5.5, 29.5);
    body.cubicTo(5.5, 19, 10, 16.5, 16, 16.5);
    body.cubicTo(22, 16.5, 26.5, 19, 26.5, 29.5);
    body.closeSubpath();
    p.drawPath(body);
}

void организация(QPainter& p) {
    p.setBrush(QColor(0x8a, 0x5a, 0x2b));
    p.drawRect(QRectF(6.5, 5.5, 19, 24));
    p.setBrush(QColor(0xf4, 0xe3, 0xa1));
    // The windows start at x 9.5, 15 and 20.5 and the last ends at 23.5, inside the wall's right
    // edge at 25.5; the lowest row ends at 22.5, above the door at 24.5.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            p.drawRect(QRectF(9.5 + col * 5.5, 8.5 + row * 5.5, 3, 3));
    p.setBrush(QColor(0x4a, 0x2f, 0x14));
    p.drawRect(QRectF(14, 24.5, 4, 5));
}

void орган(QPainter& p) {
    p.setBrush(QColor(0x7a, 0x7a, 0x86));
    QPainterPath roof;
    roof.moveTo(3.5, 11.5);
    roof.lineTo(16, 3.5);
    roof.lineTo(28.5, 11.5);
    roof.closeSubpath();
    p.drawPath(roof);
    p.setBrush(QColor(0xd8, 0xd8, 0xe0));
    for (int col = 0; col < 4; ++col)
        p.drawRect(QRectF(6.5 + col * 5.5, 13.5, 3, 11));
    p.setBrush(QColor(0x7a, 0x7a, 0x86));
    p.drawRect(QRectF(3.5, 25.5, 25, 4));
}

void иностранная(QPainter& p) {
    p.setBrush(QColor(0x3c, 0x9a, 0x5f));
    p.drawEllipse(QRectF(3.5, 3.5, 25, 25));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(10.5, 3.5, 11, 25));
    p.drawLine(QPointF(3.5, 16), QPointF(28.5, 16));
    p.drawLine(QPointF(6, 9.5), QPointF(26, 9.5));
    p.drawLine(QPointF(6, 22.5), QPointF(26, 22.5));
}

}  // namespace

QIcon КартинкаПанели(int number) {
    if (number < 44 || number > 47)
        return {};
    QPixmap pixmap(кРазмер, кРазмер);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1.2));
    switch (number) {
    case 44: человек(p); break;
    case 45: организация(p); break;
    case 46: орган(p); break;
    // Only 47 arrives here, since the guard above has turned away numbers outside 44 to 47.
    default: иностранная(p); break;
    }
    // The painter lets go of the pixmap before the icon takes it.
    p.end();
    return QIcon(pixmap);
}
