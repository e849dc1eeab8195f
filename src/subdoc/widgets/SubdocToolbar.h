#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;
class QToolBar;

// SubdocToolbar: the sub-document editor's toolbar Toolbar1 and what hangs on it: a button a key
// of КомандыПоддокумента::Кнопки (its picture, the hidden ones kept for the kinds that show
// them), the drop-down of "Clear" and the drop-down menus of a kind's variants ("ОПФ1", "Точки1",
// "Линии1", "ЗИ1", one item marked). A pressed button or item runs its key through the window's
// dispatch; an item marked in a kind's menu goes to the window's choice.
class SubdocToolbar {
public:
    using Run = std::function<void(const QString& key)>;
    using Choose = std::function<void(const QString& menu, int item)>;
    // Fills `toolbar` (the window's) with every button.
    SubdocToolbar(QToolBar& toolbar, Run run, Choose choose);

    QToolBar* toolBar() const { return &m_toolbar; }
    // A button by its key ("Save", "keyDeclarant", ...); nullptr for none.
    QAction* кнопка(const QString& key) const { return m_buttons.value(key); }
    // A kind's drop-down menu by its name; nullptr for none.
    QMenu* меню(const QString& name) const { return m_menus.value(name); }
    // The menu `name` with `items` (the first marked) on the button `button`, which it shows.
    QMenu* добавитьМеню(const QString& name, const QString& button, const QStringList& items);
    // The item marked in a menu, -1 when none.
    int отмеченныйПункт(const QString& menu) const;
    // Marks `item` of the menu; false when the menu has no such item.
    bool отметить(const QString& menu, int item);

private:
    void построить();

    QToolBar& m_toolbar;
    Run m_run;
    Choose m_choose;
    QHash<QString, QAction*> m_buttons;
    QHash<QString, QMenu*> m_menus;
};
