/*
 * Builds the editor window's toolbar and connects its keys to the code that serves them. Buttons
 * come from the command table, and a pressed button or an item of the "Clear" menu only hands its
 * key to the command dispatch, where the handlers registered here do the work. The menus of kinds
 * bypass the dispatch: their items call выбратьПункт, which stores the choice, changes the
 * button's picture and shows the current section again. A kind's menu can be attached only after
 * the buttons exist, because addMenu looks its button up by key.
 */
#include <QActionGroup>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "subdoc/widgets/SubdocEditorWindow.h"

#include "app/widgets/ToolbarIcons.h"
#include "editor/CommandRegistry.h"
#include "editor/SectionEditorEngine.h"
#include "subdoc/SubdocCommandTable.h"
#include "subdoc/widgets/SubdocClipboardCommands.h"
#include "subdoc/widgets/SubdocCommands.h"
#include "subdoc/widgets/SubdocCopyCommand.h"
#include "subdoc/widgets/ToolbarPictures.h"

namespace {

// The pictures of the toolbar's buttons (app/widgets/ToolbarIcons.h) as on the main window's; the
// drop-down buttons of the kinds carry the pictures of ToolbarPictures.h, a separator none.
QString значок(const QString& key) {
    // Built once, on the first call. A key that is not listed gives an empty string, which
    // buildToolbar takes as the sign to use a picture from ToolbarPictures.h instead.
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
    return icons.value(key);
}

}  // namespace

// The handlers capture the window and read m_clipboard and m_editor only when a command runs, so
// the section editor need not exist yet when they are registered.
void SubdocEditorWindow::wireCommands() {
    m_clipboard = new SubdocClipboardCommands(*this);
    buildToolbar();
    wireNestedEditing();
    // Clearing ("ClearReq" of a request clears as "Clear" does), the clipboard, the rows.
    CommandRegistry& commands = m_commands->registry();
    // The first element fixes the type of the list as a pair of const char* and int, so the others
    // can be plain braces. The mode is copied into each handler: "keyClearPrint", for example,
    // ends in ОчиститьПоля(0).
    for (const auto& [key, mode] : {std::pair{"Clear", -1}, {"ClearReq", -1}, {"keyClear", -1}, {"keyClearPrint", 0},
                                    {"keyClearXML", 1}})
        commands.зарегистрировать(QString::fromUtf8(key), [this, mode] { ОчиститьПоля(mode); });
    commands.зарегистрировать(QStringLiteral("Copy"), [this] { m_clipboard->Копировать(); });
    // Every paste puts the text in itself, so that the clipboard is never rewritten.
    commands.зарегистрировать(QStringLiteral("Paste"), [this] { m_clipboard->Вставить(true); });
    commands.зарегистрировать(КомандыПоддокумента::ВставитьКлавишей, [this] { m_clipboard->Вставить(true); });
    // The row handlers return a result to the dispatch; without a section editor the && stops
    // before the call and the result is false.
    commands.зарегистрироватьСИтогом(QStringLiteral("RowAdd"), [this] { return m_editor && m_editor->ВставитьСтроки(); });
    commands.зарегистрироватьСИтогом(QStringLiteral("RowDel"),
                                     [this] { return m_editor && m_editor->УдалитьСтроки(false); });
    // The keyboard deletion has a key of its own because it passes true to УдалитьСтроки where the
    // button passes false.
    commands.зарегистрироватьСИтогом(КомандыПоддокумента::УдалитьСтрокиКлавишей,
                                     [this] { return m_editor && m_editor->УдалитьСтроки(true); });
    new SubdocCopyCommand(*this);  // keyCopyXML, the copy of a document's details
}

// Goes through the table in its order, which becomes the order on the toolbar. Separators are
// entered in m_buttons like the buttons, so they too can be found by key and hidden.
void SubdocEditorWindow::buildToolbar() {
    namespace К = КомандыПоддокумента;
    m_toolbar->setIconSize(QSize(24, 24));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const К::Кнопка& k : К::Кнопки()) {
        QAction* action = nullptr;
        if (k.вид == К::Вид::Разделитель) {
            action = m_toolbar->addSeparator();
        } else {
            action = m_toolbar->addAction(k.подсказка);
            action->setToolTip(k.подсказка);
            // 44 is also the picture выбратьПункт computes for item 0, so a button of kinds starts
            // with the picture of its first kind.
            if (const QString icon = значок(k.ключ); !icon.isEmpty())
                action->setIcon(КартинкаКнопки(icon));
            else
                action->setIcon(КартинкаПанели(44));
            // A check button is connected like a plain one: each click flips its state and then
            // sends its key.
            action->setCheckable(k.вид == К::Вид::Флажок);
            // Toolbar1_ButtonClick; a drop-down of kinds pops its menu up itself.
            if (k.вид != К::Вид::Меню || k.ключ == u"Clear")
                connect(action, &QAction::triggered, this, [this, key = k.ключ] { m_commands->выполнить(key); });
        }
        action->setObjectName(k.ключ);
        // Hidden buttons are created all the same, so that the load can show them later, as
        // addMenu does with setVisible(true).
        action->setVisible(!k.скрыта);
        m_buttons.insert(k.ключ, action);
    }
    // The drop-down of "Clear" (Toolbar1_ButtonMenuClick).
    auto* clear = new QMenu(this);
    clear->setObjectName(QStringLiteral("ClearMenu"));
    for (const К::Пункт& item : К::ПунктыОчистки()) {
        QAction* a = clear->addAction(item.текст);
        a->setObjectName(item.ключ);
        // The item's key is copied into the handler, since the loop's reference does not outlive
        // this pass.
        connect(a, &QAction::triggered, this, [this, key = item.ключ] { m_commands->выполнить(key); });
    }
    // The table must hold a "Clear" entry, as the action found here is used without a check.
    QAction* clearButton = m_buttons.value(QStringLiteral("Clear"));
    clearButton->setMenu(clear);
    // MenuButtonPopup splits the button: its main part still triggers "Clear", and only the arrow
    // opens the menu.
    if (auto* tool = qobject_cast<QToolButton*>(m_toolbar->widgetForAction(clearButton)))
        tool->setPopupMode(QToolButton::MenuButtonPopup);
}

// Hangs a menu of mutually exclusive items on an existing button and shows that button. The
// button's key must be in m_buttons. An item's position in the list is its number everywhere else,
// so the order of the items matters.
QMenu* SubdocEditorWindow::addMenu(const QString& name, const QString& button, const QStringList& items) {
    auto* menu = new QMenu(this);
    menu->setObjectName(name);
    // The exclusive group unticks the former item when another is ticked, so at most one is
    // marked. It belongs to the menu and is deleted with it.
    auto* group = new QActionGroup(menu);
    group->setExclusive(true);
    for (qsizetype i = 0; i < items.size(); ++i) {
        QAction* item = menu->addAction(items.at(i));
        item->setCheckable(true);
        // The first item starts ticked, before its handler is connected.
        item->setChecked(i == 0);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, name, i] { выбратьПункт(name, int(i)); });
    }
    m_menus.insert(name, menu);
    QAction* action = m_buttons.value(button);
    action->setMenu(menu);
    action->setVisible(true);
    action->setIcon(КартинкаПанели(44));
    // InstantPopup opens the menu on a press anywhere on the button, unlike the split button of
    // "Clear".
    if (auto* tool = qobject_cast<QToolButton*>(m_toolbar->widgetForAction(action)))
        tool->setPopupMode(QToolButton::InstantPopup);
    return menu;
}

int SubdocEditorWindow::отмеченныйПункт(const QString& name) const {
    const QMenu* menu = m_menus.value(name);
    // An unknown name gives -1, the same answer as a menu with nothing ticked.
    if (!menu)
        return -1;
    const QList<QAction*> items = menu->actions();
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items.at(i)->isChecked())
            return int(i);
    return -1;
}

// Ticks an item in any of the menus, but only "ОПФ1" and "Точки1" go on to store a declarant
// choice. Item 2 of "ОПФ1", for instance, stores 2, gives keyDeclarant picture 46, scrolls to the
// top and marks the document changed. An unknown menu or a number outside the list does nothing.
void SubdocEditorWindow::выбратьПункт(const QString& name, int item) {
    QMenu* menu = m_menus.value(name);
    if (!menu || item < 0 || item >= menu->actions().size())
        return;
    // setChecked does not emit triggered, so this does not call the method again through the
    // item's handler.
    menu->actions().at(item)->setChecked(true);
    if (name != u"ОПФ1" && name != u"Точки1")
        return;
    // Choosing the marked kind again changes nothing.
    if (m_values.выборЗаявителя == item && !m_filling)
        return;
    // While the window is being filled, an equal choice also gets here, so the button's picture
    // and the section are brought into line with the loaded value.
    m_values.выборЗаявителя = item;
    // МенюВидаЗаявителя: the button shows the chosen kind.
    if (QAction* button = m_buttons.value(name == u"ОПФ1" ? QStringLiteral("keyDeclarant") : QStringLiteral("keyDeclarantReq")))
        button->setIcon(КартинкаПанели(44 + item));
    // Without an engine or a shown section there is nothing to lay out again; the stored choice is
    // enough.
    if (m_engine && !m_engine->ПоказанныйРаздел.isEmpty()) {
        // The kind of an application's declarant is shown from the top; a request's declarant
        // keeps the scroll position.
        if (name == u"ОПФ1")
            m_editor->setScrollValue(0);
        m_engine->ПоказатьПоказанный();
    }
    // A choice made by the window's own filling is not an edit by the user.
    if (!m_filling)
        установитьИзменен(true);
}

// Works by key alone and does not look at whether the button is visible or enabled.
bool SubdocEditorWindow::Toolbar1_ButtonClick(const QString& key) { return m_commands->выполнить(key); }
