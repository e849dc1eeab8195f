/*
 * Builds the toolbar from the command table and turns presses into calls of the two callbacks
 * given at construction. Plain buttons and the items of the "Clear" menu call m_run with their
 * key, while the items of a kind's menu call m_choose with the menu's name and the item's
 * position. m_buttons and m_menus index what was built, so that later calls can find it by key or
 * name. Which item is marked is kept in the menu's actions alone, where отмеченныйПункт and
 * отметить read and set it.
 */
#include <QActionGroup>
#include <QHash>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "subdoc/widgets/SubdocToolbar.h"

#include "app/widgets/ToolbarIcons.h"
#include "subdoc/SubdocCommandTable.h"
#include "subdoc/widgets/ToolbarPictures.h"

namespace {

// The pictures of the toolbar's buttons (app/widgets/ToolbarIcons.h) as on the main window's; the
// drop-down buttons of the kinds carry the pictures of ToolbarPictures.h, a separator none.
QString значок(const QString& key) {
    static const QHash<QString, QString> icons{
        {QStringLiteral("New"), QStringLiteral("document-new")},
        {QStringLiteral("Open"), QStringLiteral("document-open")},
        {QStringLiteral("Clear"), QStringLiteral("tessera-clear")},
        {QStringLiteral("ClearReq"), QStringLiteral("tessera-clear")},
        {QStringLiteral("Save"), QStringLiteral("document-save")},
        {QStringLiteral("SaveClose"), QStringLiteral("tessera-save-close")},
        {QStringLiteral("Copy"), QStringLiteral("edit-copy")},
        {QStringLiteral("Paste"), QStringLiteral("edit-paste")},
        {QStringLiteral("Undo"), QStringLiteral("edit-undo")},
        {QStringLiteral("RAdd"), QStringLiteral("tessera-section-add")},
        {QStringLiteral("RDel"), QStringLiteral("tessera-section-remove")},
        {QStringLiteral("RowAdd"), QStringLiteral("list-add")},
        {QStringLiteral("RowDel"), QStringLiteral("list-remove")},
        {QStringLiteral("Calculate"), QStringLiteral("tessera-calculate")},
        {QStringLiteral("keyCopyXML"), QStringLiteral("tessera-copy-xml")},
        {QStringLiteral("keySim"), QStringLiteral("accessories-character-map")},
        {QStringLiteral("keyRed"), QStringLiteral("accessories-text-editor")},
        {QStringLiteral("Help"), QStringLiteral("help-contents")},
        {QStringLiteral("keyPod"), QStringLiteral("dialog-information")},
    };
    // A key that isn't in the table gives an empty string, on which построить falls back to the
    // panel picture.
    return icons.value(key);
}

}  // namespace

// The connections capture `this` but live as long as the toolbar, so this object must not go
// before the toolbar stops emitting signals.
SubdocToolbar::SubdocToolbar(QToolBar& toolbar, Run run, Choose choose)
    : m_toolbar(toolbar), m_run(std::move(run)), m_choose(std::move(choose)) {
    построить();
}

void SubdocToolbar::построить() {
    namespace К = КомандыПоддокумента;
    m_toolbar.setIconSize(QSize(24, 24));
    m_toolbar.setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const К::Кнопка& k : К::Кнопки()) {
        QAction* action = nullptr;
        if (k.вид == К::Вид::Разделитель) {
            action = m_toolbar.addSeparator();
        } else {
            action = m_toolbar.addAction(k.подсказка);
            action->setToolTip(k.подсказка);
            if (const QString icon = значок(k.ключ); !icon.isEmpty())
                action->setIcon(КартинкаКнопки(icon));
            else
                action->setIcon(КартинкаПанели(44));
            action->setCheckable(k.вид == К::Вид::Флажок);
            // Toolbar1_ButtonClick; a drop-down of kinds pops its menu up itself.
            if (k.вид != К::Вид::Меню || k.ключ == u"Clear")
                QObject::connect(action, &QAction::triggered, &m_toolbar, [this, key = k.ключ] { m_run(key); });
        }
        // Separators are named and indexed too. Inserting under a key already present replaces the
        // earlier entry, so only the last action with that key can be found.
        action->setObjectName(k.ключ);
        // A hidden button is still created and indexed, which lets добавитьМеню find it and show
        // it later.
        action->setVisible(!k.скрыта);
        m_buttons.insert(k.ключ, action);
    }
    // The drop-down of "Clear" (Toolbar1_ButtonMenuClick).
    auto* clear = new QMenu(m_toolbar.parentWidget());
    clear->setObjectName(QStringLiteral("ClearMenu"));
    for (const К::Пункт& item : К::ПунктыОчистки()) {
        QAction* a = clear->addAction(item.текст);
        a->setObjectName(item.ключ);
        QObject::connect(a, &QAction::triggered, &m_toolbar, [this, key = item.ключ] { m_run(key); });
    }
    // The command table must hold a "Clear" entry, since the action found is used without a test.
    QAction* clearButton = m_buttons.value(QStringLiteral("Clear"));
    clearButton->setMenu(clear);
    // This mode splits the button: its main part still triggers "Clear", and only the arrow opens
    // the menu. That is why "Clear" was connected above although it has a menu.
    if (auto* tool = qobject_cast<QToolButton*>(m_toolbar.widgetForAction(clearButton)))
        tool->setPopupMode(QToolButton::MenuButtonPopup);
}

// `button` must be a key from the command table. A second menu under the same name takes the place
// of the first in m_menus.
QMenu* SubdocToolbar::добавитьМеню(const QString& name, const QString& button, const QStringList& items) {
    auto* menu = new QMenu(m_toolbar.parentWidget());
    menu->setObjectName(name);
    auto* group = new QActionGroup(menu);
    group->setExclusive(true);
    for (qsizetype i = 0; i < items.size(); ++i) {
        QAction* item = menu->addAction(items.at(i));
        item->setCheckable(true);
        // Marking the first item in code emits toggled, not triggered, so m_choose isn't called
        // for the initial choice.
        item->setChecked(i == 0);
        group->addAction(item);
        // The position is captured by value and counts from 0, so the third item reports 2.
        // Picking the item already marked triggers again and repeats the call.
        QObject::connect(item, &QAction::triggered, &m_toolbar, [this, name, i] { m_choose(name, int(i)); });
    }
    m_menus.insert(name, menu);
    QAction* action = m_buttons.value(button);
    action->setMenu(menu);
    action->setVisible(true);
    action->setIcon(КартинкаПанели(44));
    // The whole button opens the menu here, as the press itself has no command of its own.
    if (auto* tool = qobject_cast<QToolButton*>(m_toolbar.widgetForAction(action)))
        tool->setPopupMode(QToolButton::InstantPopup);
    return menu;
}

// -1 stands both for an unknown menu and for a menu with nothing marked.
int SubdocToolbar::отмеченныйПункт(const QString& name) const {
    const QMenu* menu = m_menus.value(name);
    if (!menu)
        return -1;
    const QList<QAction*> items = menu->actions();
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items.at(i)->isChecked())
            return int(i);
    return -1;
}

bool SubdocToolbar::отметить(const QString& name, int item) {
    QMenu* menu = m_menus.value(name);
    // Valid positions run from 0 to size - 1: in a menu of three items, 3 and -1 are both refused
    // and the mark stays where it was.
    if (!menu || item < 0 || item >= menu->actions().size())
        return false;
    // The exclusive group unmarks the previous item. As triggered isn't emitted, m_choose doesn't
    // run, and a caller that wants the choice applied must do that itself.
    menu->actions().at(item)->setChecked(true);
    return true;
}
