#pragma once

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QScrollBar>
#include <QString>
#include <QWidget>

// Whether a text is read whole where the user looks: no part of the widget hidden by its
// parents or the window's edge, and its text inside the room the widget has (a label's text laid
// out at its width, wrapped when it wraps; a text box that needs no scrolling either way).
namespace whole_text {

// The widget shown, and no part of it cut off by a parent (or by the window's edge).
inline bool видимЦеликом(const QWidget* w) {
    if (!w->isVisible() || w->rect().isEmpty())
        return false;
    QRect shown = w->rect();
    for (const QWidget* c = w; !c->isWindow() && c->parentWidget(); c = c->parentWidget()) {
        shown.translate(c->pos());
        shown &= c->parentWidget()->rect();
    }
    return shown.size() == w->size();
}

// Why a label does not show its whole text ("" when it does).
inline QString меткаНеЦеликом(const QLabel* label) {
    QApplication::processEvents();
    if (!видимЦеликом(label))
        return QStringLiteral("the label is not wholly visible");
    const int margin = label->margin() + (label->indent() > 0 ? label->indent() : 0);
    const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    const QRect needed = label->fontMetrics().boundingRect(
        room, int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0), label->text());
    if (needed.width() > room.width() || needed.height() > room.height())
        return QStringLiteral("the text needs %1 x %2, the label has %3 x %4")
            .arg(needed.width())
            .arg(needed.height())
            .arg(room.width())
            .arg(room.height());
    return {};
}

// Why a text box does not show its whole text ("" when it does).
inline QString полеНеЦеликом(const QAbstractScrollArea* box) {
    QApplication::processEvents();
    if (!видимЦеликом(box))
        return QStringLiteral("the box is not wholly visible");
    if (box->horizontalScrollBar()->maximum() > 0)
        return QStringLiteral("the text runs beyond the box's width");
    if (box->verticalScrollBar()->maximum() > 0)
        return QStringLiteral("the text runs below the box");
    return {};
}

}  // namespace whole_text
