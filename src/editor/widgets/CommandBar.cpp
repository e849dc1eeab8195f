#include "editor/widgets/CommandBar.h"

#include "editor/CommandRegistry.h"
#include "editor/CommandTables.h"

#include <QAction>
#include <QFont>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>

namespace {

const char* const кСвойствоОперации = "operation";
const char* const кСвойствоМетки = "label";

// The picture of a button: the theme's icon of its name, else its short label drawn in a
// frame, so that every button stays recognisable on a desktop without an icon theme.
QIcon buttonIcon(const КнопкаПанели& b, int size) {
    if (!b.значок.isEmpty() && QIcon::hasThemeIcon(b.значок))
        return QIcon::fromTheme(b.значок);
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(60, 80, 120));
    painter.setBrush(QColor(232, 238, 248));
    painter.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), 3, 3);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(b.метка.size() > 2 ? size * 5 / 16 : size * 7 / 16);
    painter.setFont(font);
    painter.setPen(QColor(20, 40, 90));
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, b.метка);
    return QIcon(picture);
}

// A menu caption shows "&" as written.
QString caption(const QString& text) { return QString(text).replace(u'&', QStringLiteral("&&")); }

}  // namespace

CommandBar::CommandBar(QToolBar* bar, CommandRegistry& registry, QWidget* window)
    : QObject(window), m_bar(bar), m_registry(registry), m_window(window) {
    for (const КнопкаПанели& b : КнопкиПанели()) {
        if (b.стиль == СтильКнопки::Разделитель) {
            QAction* separator = m_bar->addSeparator();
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
    if (!action || action->property(кСвойствоМетки).toString() == label)
        return;
    for (const КнопкаПанели& b : КнопкиПанели())
        if (b.ключ == key) {
            КнопкаПанели shown = b;
            shown.метка = label;
            action->setIcon(buttonIcon(shown, 24));
            action->setProperty(кСвойствоМетки, label);
            return;
        }
}

QAction* CommandBar::addButton(const КнопкаПанели& b) {
    auto* action = new QAction(buttonIcon(b, 24), b.подсказка, m_bar);
    action->setProperty(кСвойствоМетки, b.метка);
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
            if (!p.ключ.isEmpty() && !m_items.contains(p.ключ))
                m_items.insert(p.ключ, item);
        }
        action->setMenu(menu);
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
