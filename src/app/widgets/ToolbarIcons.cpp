/*
 * Finds toolbar pictures by name and draws the one that carries a version code. Names starting
 * with "tessera-" come from the program's own SVG files; other names come from the desktop theme,
 * with the shipped PNG files as the fallback. КартинкаВерсии paints its code over a picture
 * obtained the same way.
 */
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPixmap>

#include "app/widgets/ToolbarIcons.h"

namespace {

const QString кПапка = QStringLiteral(":/app/toolbar/");

bool своя(const QString& имя) { return имя.startsWith(QStringLiteral("tessera-")); }

// The shipped copy of a theme's icon, in its two sizes.
QIcon копия(const QString& имя) {
    QIcon icon;
    for (const QString& file : {имя + QStringLiteral(".png"), имя + QStringLiteral("@2x.png")})
        if (QFile::exists(кПапка + file))
            icon.addFile(кПапка + file);
    return icon;
}

}  // namespace

QIcon КартинкаКнопки(const QString& имя) {
    if (имя.isEmpty())
        return {};
    if (своя(имя)) {
        const QString file = кПапка + имя + QStringLiteral(".svg");
        // A missing file gives a null icon, which callers can test with isNull.
        return QFile::exists(file) ? QIcon(file) : QIcon();
    }
    const QIcon shipped = копия(имя);
    return QIcon::hasThemeIcon(имя) ? QIcon::fromTheme(имя, shipped) : shipped;
}

QIcon КартинкаВерсии(const QString& код) {
    QIcon icon;
    for (const int size : {24, 48}) {
        QPixmap picture = КартинкаКнопки(QStringLiteral("tessera-schema")).pixmap(size, size);
        // QPainter needs a real pixmap, so without the base picture the code is drawn on a
        // transparent one.
        if (picture.isNull()) {
            picture = QPixmap(size, size);
            picture.fill(Qt::transparent);
        }
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        QFont font = painter.font();
        font.setBold(true);
        // Size 24 gives 11 pixels and size 48 gives 22, so the text keeps its proportion to the
        // band.
        font.setPixelSize(size * 11 / 24);
        painter.setFont(font);
        const QRectF band(size * 0.08, size * 0.52, size * 0.84, size * 0.44);
        painter.setPen(QColor(0x20, 0x4a, 0x87));
        painter.setBrush(QColor(0x34, 0x65, 0xa4));
        painter.drawRoundedRect(band, size / 16.0, size / 16.0);
        painter.setPen(Qt::white);
        painter.drawText(band, Qt::AlignCenter, код);
        painter.end();
        icon.addPixmap(picture);
    }
    return icon;
}
