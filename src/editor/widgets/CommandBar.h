#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

class CommandRegistry;
class QAction;
class QMenu;
class QToolBar;
class QWidget;

// The toolbar Toolbar1 and its drop-down menus built from the command tables
// (CommandTables.h): every button and item is an action named after its key (objectName),
// whose tooltip or text is the table's; a click runs the registry key the table names
// (`Toolbar1_ButtonClick`, `Toolbar1_ButtonMenuClick`). Check buttons change their state
// before their command runs. Buttons and items the window keeps hidden exist, invisible.
class CommandBar : public QObject {
    Q_OBJECT
public:
    CommandBar(QToolBar* bar, CommandRegistry& registry, QWidget* window);

    // The button of a key; nullptr for none.
    QAction* button(const QString& key) const { return m_buttons.value(key); }
    // Gives the version button the picture of a generation's code ("08"); the code is kept in
    // the button's "label" property.
    void setButtonLabel(const QString& key, const QString& label);
    // The drop-down menu of a button's key; nullptr for none.
    QMenu* menu(const QString& key) const { return m_menus.value(key); }
    // The drop-down item of a key (the first in toolbar order); nullptr for none.
    QAction* item(const QString& key) const { return m_items.value(key); }

    // `Toolbar1_ButtonClick`: presses the button of a key. A check button changes state
    // first; an unknown key does nothing.
    void ButtonClick(const QString& key);
    // The command of a button as if it had been clicked, without changing a check state.
    void runButton(const QString& key);
    // `Toolbar1_ButtonMenuClick`: the item's command; then `recentCheck`, whatever the key.
    void ButtonMenuClick(QAction* item);
    // What runs after every drop-down click (the recent-plan check of the Open menu).
    void setAfterMenuClick(std::function<void(QAction*)> check) { m_afterMenu = std::move(check); }

private:
    QAction* addButton(const struct КнопкаПанели& b);

    QToolBar* m_bar;
    CommandRegistry& m_registry;
    QWidget* m_window;
    QHash<QString, QAction*> m_buttons;
    QHash<QString, QMenu*> m_menus;
    QHash<QString, QAction*> m_items;
    std::function<void(QAction*)> m_afterMenu;
};
