/*
 * Carries a window's place between the pixels Qt works in and the twips in which places are stored
 * and calculated. Restoring turns the monitors' work areas into twips, lets
 * РассчитатьПоложениеОкна choose the place, and applies the result to the window in pixels. Saving
 * goes the other way, from the window's state and normal rectangle to ЗаписатьПоложениеОкна. The
 * search for the nearest monitor serves both restoring and ОбластьЭкрана.
 */
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <limits>

#include "app/widgets/WindowPlacer.h"

namespace {

// The edges are left + width and top + height because QRect::right() and bottom() lie one pixel
// short: a screen 1920 wide at 0 gives Right 1920, not 1919.
Область areaOf(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

// The inverse of areaOf in pixels: Область has exclusive right and bottom edges, QRect inclusive
// corners, hence the - 1.
QRect pixelsOf(const Область& twipsArea) {
    return QRect(QPoint(int(twipsArea.Left / ТвиповНаПиксель), int(twipsArea.Top / ТвиповНаПиксель)),
                 QPoint(int(twipsArea.Right / ТвиповНаПиксель) - 1, int(twipsArea.Bottom / ТвиповНаПиксель) - 1));
}

Область primaryArea() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? areaOf(screen->availableGeometry()) : Область{0, 0, 1024, 768};
}

// The screen that holds most of the rectangle, or the one closest to it.
QScreen* nearestScreen(const QRect& rect) {
    QScreen* best = QGuiApplication::primaryScreen();
    // Starting below zero lets the first screen win even with no overlap; without screens the
    // primary one, possibly null, is returned.
    qint64 bestOverlap = -1;
    double bestDistance = std::numeric_limits<double>::max();
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect geometry = screen->geometry();
        const QRect overlap = geometry.intersected(rect);
        const qint64 area = overlap.isEmpty() ? 0 : qint64(overlap.width()) * overlap.height();
        const QPoint d = geometry.center() - rect.center();
        const double distance = std::hypot(double(d.x()), double(d.y()));
        // The centre distance decides only between equal overlaps, so for a window outside all
        // monitors, where each area is 0, the closest one wins.
        if (area > bestOverlap || (area == bestOverlap && distance < bestDistance)) {
            best = screen;
            bestOverlap = area;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

Область ОбластьЭкрана(const QWidget* window, bool primaryOnly) {
    if (primaryOnly || QGuiApplication::screens().size() < 2 || !window)
        return primaryArea();
    QScreen* screen = nearestScreen(window->frameGeometry());
    return screen ? areaOf(screen->availableGeometry()) : primaryArea();
}

void ВосстановитьПоложениеОкна(QWidget* window, const QString& prefix) {
    const Область primary = ВТвипы(primaryArea());
    const ПоложениеОкна place = РассчитатьПоложениеОкна(prefix, primary, [](const Область& windowTwips) {
        if (QGuiApplication::screens().size() < 2)
            return ВТвипы(primaryArea());
        QScreen* screen = nearestScreen(pixelsOf(windowTwips));
        return ВТвипы(screen ? areaOf(screen->availableGeometry()) : primaryArea());
    });
    // The minimised and maximised flags go first, so that the move and resize set the normal
    // place; maximising comes last, and the window can later return to that place.
    window->setWindowState(window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    // Rounded, not cut: pixels turned to twips and back may come out as 99.999, which must stay
    // 100.
    window->move(int(std::lround(place.Left / ТвиповНаПиксель)), int(std::lround(place.Top / ТвиповНаПиксель)));
    window->resize(int(std::lround(place.Width / ТвиповНаПиксель)), int(std::lround(place.Height / ТвиповНаПиксель)));
    if (place.State == СостояниеОкна::Развернутое)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

void СохранитьПоложениеОкна(const QWidget* window, const QString& prefix, bool alwaysNormal) {
    ПоложениеОкна place;
    const Qt::WindowStates states = window->windowState();
    if (states & Qt::WindowMinimized)
        place.State = СостояниеОкна::Свернутое;
    else if (states & Qt::WindowMaximized)
        place.State = СостояниеОкна::Развернутое;
    // A maximised window keeps the place it returns to; a normal one its own.
    const QRect normal = (states & (Qt::WindowMaximized | Qt::WindowFullScreen)) ? window->normalGeometry()
                                                                                 : QRect(window->pos(), window->size());
    place.Left = normal.x() * ТвиповНаПиксель;
    place.Top = normal.y() * ТвиповНаПиксель;
    place.Width = normal.width() * ТвиповНаПиксель;
    place.Height = normal.height() * ТвиповНаПиксель;
    ЗаписатьПоложениеОкна(prefix, place, alwaysNormal);
}
