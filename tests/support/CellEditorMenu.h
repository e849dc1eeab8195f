#pragma once

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QWindow>

#include "support/ModalWindows.h"

namespace onscreen {

// The menu of a right click in a cell editor's text box, brought up and chosen from as the user
// does: the right button pressed over the box through its window (as the platform delivers a
// click), the item `item` (its text without «&» and the key after a Tab) made current and Enter;
// a menu without that item, or with it disabled, closed. The texts of the menu's items, empty
// when no menu came. With TESSERA_SCREENSHOT_DIR set, the window is saved there as
// <screenshot>.png and the menu as <screenshot>-menu.png.
inline QStringList chooseInEditorMenu(QLineEdit* line, const QString& item, const QString& screenshot = {}) {
    QStringList seen;
    bool done = false;
    QWidget* window = line->window();
    modal::when(
        window, [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; },
        [&] {
            done = true;
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            if (const QString folder = qEnvironmentVariable("TESSERA_SCREENSHOT_DIR");
                !screenshot.isEmpty() && !folder.isEmpty()) {
                modal::screenshot(screenshot, window);
                menu->grab().save(folder + u'/' + screenshot + QStringLiteral("-menu.png"));
            }
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions()) {
                if (action->isSeparator())
                    continue;
                const QString text = action->text().remove(u'&').section(u'\t', 0, 0);
                seen << text;
                if (text == item && action->isEnabled())
                    chosen = action;
            }
            if (!chosen) {
                menu->close();
                return;
            }
            menu->setActiveAction(chosen);
            QTest::keyClick(menu, Qt::Key_Return);
        },
        3000);
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, Qt::NoModifier,
                      line->mapTo(window, QPoint(4, line->height() / 2)));
    modal::waitFor([&] { return done; }, 4000);
    QApplication::processEvents();
    return seen;
}

}  // namespace onscreen
