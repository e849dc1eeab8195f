#pragma once

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QWindow>

#include <memory>

#include "support/ModalWindows.h"

namespace onscreen {

// When the menu's own window takes the activation of the window the box stands in: never (as
// the platforms that keep a menu off the keyboard do), or after the item was chosen and the menu
// closed (as one that hands a menu's window the keyboard does late on a busy machine).
enum class MenuActivation { None, LateAfterTheChoice };

// The menu of a right click in a cell editor's text box, brought up and chosen from as the user
// does: the right button pressed over the box through its window (as the platform delivers a
// click), the item `item` (its text without «&» and the key after a Tab) made current and Enter;
// a menu without that item, or with it disabled, closed. The texts of the menu's items, empty
// when no menu came (a failure says so). With TESSERA_SCREENSHOT_DIR set, the window is saved
// there as <screenshot>.png and the menu as <screenshot>-menu.png.
inline QStringList chooseInEditorMenu(QLineEdit* line, const QString& item, const QString& screenshot = {},
                                      MenuActivation activation = MenuActivation::None) {
    struct Chosen {
        QStringList seen;
        bool done = false;
    };
    // Shared with the look that chooses: it may run after a wait gave up.
    const auto chosen = std::make_shared<Chosen>();
    const QPointer<QWidget> window = line->window();
    modal::when(
        window, [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; },
        [chosen, window, item, screenshot, activation] {
            chosen->done = true;
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            if (const QString folder = qEnvironmentVariable("TESSERA_SCREENSHOT_DIR");
                !screenshot.isEmpty() && !folder.isEmpty()) {
                modal::screenshot(screenshot, window);
                menu->grab().save(folder + u'/' + screenshot + QStringLiteral("-menu.png"));
            }
            QAction* choice = nullptr;
            for (QAction* action : menu->actions()) {
                if (action->isSeparator())
                    continue;
                const QString text = action->text().remove(u'&').section(u'\t', 0, 0);
                chosen->seen << text;
                if (text == item && action->isEnabled())
                    choice = action;
            }
            if (!choice) {
                menu->close();
                return;
            }
            if (activation == MenuActivation::LateAfterTheChoice) {
                // The item's signal comes once the menu has closed, before its owner runs it.
                const QPointer<QMenu> late(menu);
                QObject::connect(choice, &QAction::triggered, menu, [late] { QApplication::setActiveWindow(late); },
                                 Qt::SingleShotConnection);
            }
            menu->setActiveAction(choice);
            QTest::keyClick(menu, Qt::Key_Return);
        });
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, Qt::NoModifier,
                      line->mapTo(window, QPoint(4, line->height() / 2)));
    modal::waitFor([chosen] { return chosen->done; }, QStringLiteral("the menu of a right click in the cell editor"));
    QApplication::processEvents();
    return chosen->seen;
}

}  // namespace onscreen
