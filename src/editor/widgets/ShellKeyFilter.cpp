#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include "editor/widgets/ShellKeyFilter.h"

#include "editor/CommandRegistry.h"
#include "editor/CommandTables.h"
#include "editor/GridRows.h"

ShellKeyFilter::ShellKeyFilter(QWidget* window, CommandRegistry& registry)
    : QObject(window), m_window(window), m_registry(registry) {
    qApp->installEventFilter(this);
}

ShellKeyFilter::~ShellKeyFilter() {
    if (qApp)
        qApp->removeEventFilter(this);
}

bool ShellKeyFilter::вТаблице(const QWidget* control) {
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        const QString name = w->objectName();
        if (name.startsWith(QStringLiteral("FG")) || СтрокиТаблицы::РедакторЯчейки(name))
            return true;
        if (w->isWindow())
            break;
    }
    return false;
}

QAbstractButton* ShellKeyFilter::кнопкаПомощи(QWidget* dialog) {
    if (!dialog)
        return nullptr;
    const QList<QAbstractButton*> buttons = dialog->findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons)
        if (button->window() == dialog && button->isVisible() && button->isEnabled() &&
            QString(button->text()).remove(u'&') == u"Помощь")
            return button;
    return nullptr;
}

int ShellKeyFilter::шагВкладки(int key, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers m = modifiers & ~Qt::KeypadModifier;
    if (m == Qt::ControlModifier) {
        if (key == Qt::Key_Tab || key == Qt::Key_PageDown)
            return 1;
        if (key == Qt::Key_PageUp || key == Qt::Key_Backtab)
            return -1;
    }
    if (m == (Qt::ControlModifier | Qt::ShiftModifier) && (key == Qt::Key_Tab || key == Qt::Key_Backtab))
        return -1;
    return 0;
}

bool ShellKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick && m_doubleClick) {
        auto* target = qobject_cast<QWidget*>(watched);
        // The editor's own widget or its viewport.
        if (target && target->window() == m_window &&
            (target->objectName() == u"txtEdit" ||
             (target->parentWidget() && target->parentWidget()->objectName() == u"txtEdit")))
            // Once the click is over: the editor it went to may go while the sub-editor is open.
            QMetaObject::invokeMethod(this, m_doubleClick, Qt::QueuedConnection);
        return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto* target = qobject_cast<QWidget*>(watched);
    auto* key = static_cast<QKeyEvent*>(event);
    // F1 in a dialog: its «Помощь», once, at the focused control.
    if (QWidget* dialog = QApplication::activeModalWidget();
        dialog && target && key->key() == Qt::Key_F1 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        target->window() == dialog && target == (QApplication::focusWidget() ? QApplication::focusWidget() : dialog)) {
        QAbstractButton* help = кнопкаПомощи(dialog);
        if (!help)
            return false;
        if (event->type() == QEvent::KeyPress)
            help->click();
        event->accept();
        return true;
    }
    if (!target || target->window() != m_window || QApplication::activeModalWidget())
        return false;
    // The section tabs from the keyboard, wherever the focus is in the window (a grid would
    // otherwise take Ctrl+Tab and Ctrl+PgDn for its own cursor).
    if (const int step = шагВкладки(key->key(), key->modifiers()); step != 0 && m_tabSwitch) {
        if (event->type() == QEvent::KeyPress)
            m_tabSwitch(step);
        event->accept();
        return true;
    }
    const КлавишаКоманды* row = НайтиКлавишу(key->key(), key->modifiers());
    if (!row)
        return false;
    // A key the control leaves travels up to its parents: it is looked at once, at the control.
    QWidget* focus = QApplication::focusWidget();
    if (focus && target != focus && target->isAncestorOf(focus))
        return false;
    if (row->условие == УсловиеКлавиши::ВТаблице && !вТаблице(focus ? focus : target))
        return false;
    if (row->поИтогу && !m_registry.зарегистрирована(row->операция))
        return false;
    // The focused control would take a shortcut key for itself (Ctrl+C in a text box):
    // the window's table comes first, so the key arrives as a key press here.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    const QPointer<QWidget> alive(target);
    const bool acted = m_registry.выполнить(row->операция);
    // A control gone while the command's window was open (a cell editor) takes no key.
    if (row->поИтогу && !acted && alive)
        return false;
    event->accept();
    return true;
}
