/*
 * Fills a toolbar from a table of button descriptions and runs registry commands when its buttons
 * or menu items are used. While the bar is built, the action of each button and menu item gets its
 * command key as a dynamic property, so a click needs only the action to find what to run. Button
 * clicks pass through runButton and drop-down clicks through ButtonMenuClick; both end in the
 * command registry. Lookups by key use hashes filled during the build, and a key they do not hold
 * is ignored.
 */
#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "editor/widgets/CommandBar.h"

#include "app/widgets/ToolbarIcons.h"
#include "editor/CommandRegistry.h"
#include "editor/CommandTables.h"

namespace {

const char* const кСвойствоОперации = "operation";
const char* const кСвойствоМетки = "label";

// A menu caption shows "&" as written.
QString caption(const QString& text) { return QString(text).replace(u'&', QStringLiteral("&&")); }

}  // namespace

CommandBar::CommandBar(QToolBar* bar, CommandRegistry& registry, QWidget* window)
    : QObject(window), m_bar(bar), m_registry(registry), m_window(window) {
    // Pictures without captions; the tooltip names the command.
    m_bar->setIconSize(QSize(24, 24));
    m_bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const КнопкаПанели& b : КнопкиПанели()) {
        if (b.стиль == СтильКнопки::Разделитель) {
            QAction* separator = m_bar->addSeparator();
            // Only a separator with a key can be found later through button(); it carries no
            // command, so running it does nothing.
            if (!b.ключ.isEmpty()) {
                separator->setObjectName(b.ключ);
                m_buttons.insert(b.ключ, separator);
            }
            continue;
        }
        addButton(b);
    }
}

void CommandBar::setButtonLabel(const QString& key, const QString& label) {
    QAction* action = m_buttons.value(key);
    // An equal label means the picture is already in place, so it is not built again.
    if (!action || action->property(кСвойствоМетки).toString() == label)
        return;
    action->setIcon(КартинкаВерсии(label));
    action->setProperty(кСвойствоМетки, label);
}

QAction* CommandBar::addButton(const КнопкаПанели& b) {
    auto* action = new QAction(КартинкаКнопки(b.значок), b.подсказка, m_bar);
    action->setObjectName(b.ключ);
    action->setToolTip(b.подсказка);
    action->setProperty(кСвойствоОперации, b.операция);
    action->setCheckable(b.стиль == СтильКнопки::Флажок);
    m_bar->addAction(action);
    action->setVisible(!b.скрыта);
    m_buttons.insert(b.ключ, action);
    connect(action, &QAction::triggered, this, [this, key = b.ключ] { runButton(key); });

    if (b.стиль == СтильКнопки::Меню) {
        auto* menu = new QMenu(m_window);
        menu->setObjectName(b.ключ + QStringLiteral("Menu"));
        for (const ПунктМеню& p : b.пункты) {
            QAction* item = p.разделитель() ? menu->addSeparator() : menu->addAction(caption(p.текст));
            if (!p.ключ.isEmpty())
                item->setObjectName(p.ключ);
            item->setProperty(кСвойствоОперации, p.операция);
            item->setVisible(!p.скрыт);
            // A key met again in a later menu keeps its first item here, yet the later item still
            // runs its own command from its property.
            if (!p.ключ.isEmpty() && !m_items.contains(p.ключ))
                m_items.insert(p.ключ, item);
        }
        action->setMenu(menu);
        // The tool button exists only after addAction; in this mode its face still triggers the
        // button's command and the arrow opens the menu.
        if (auto* tool = qobject_cast<QToolButton*>(m_bar->widgetForAction(action)))
            tool->setPopupMode(QToolButton::MenuButtonPopup);
        connect(menu, &QMenu::triggered, this, &CommandBar::ButtonMenuClick);
        m_menus.insert(b.ключ, menu);
    }
    return action;
}

void CommandBar::ButtonClick(const QString& key) {
    QAction* action = m_buttons.value(key);
    if (!action)
        return;
    // toggle() does not emit triggered, so the command runs once, from the call below, and already
    // sees the new state.
    if (action->isCheckable())
        action->toggle();
    runButton(key);
}

void CommandBar::runButton(const QString& key) {
    const QAction* action = m_buttons.value(key);
    if (!action)
        return;
    const QString operation = action->property(кСвойствоОперации).toString();
    if (!operation.isEmpty())
        m_registry.выполнить(operation);
}

void CommandBar::ButtonMenuClick(QAction* item) {
    if (!item)
        return;
    const QString operation = item->property(кСвойствоОперации).toString();
    if (!operation.isEmpty())
        m_registry.выполнить(operation);
    if (m_afterMenu)
        m_afterMenu(item);
}
