#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

#include "editor/widgets/CellEditorMenu.h"

#include "editor/widgets/EditorWindow.h"
#include "platform/Clipboard.h"

void МенюРедактораЯчейки(QLineEdit* line, EditorWindow& window, const QPoint& at) {
    const bool writable = !line->isReadOnly() && line->isEnabled();
    const bool selected = line->hasSelectedText();
    QMenu menu(line);
    menu.setObjectName(QStringLiteral("cellEditorMenu"));
    const auto add = [&menu](const char* name, const QString& text, bool enabled) {
        QAction* action = menu.addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setEnabled(enabled);
    };
    add("edit-undo", QStringLiteral("Отменить"), writable && line->isUndoAvailable());
    add("edit-redo", QStringLiteral("Повторить"), writable && line->isRedoAvailable());
    menu.addSeparator();
    add("edit-cut", QStringLiteral("Вырезать"), writable && selected);
    add("edit-copy", QStringLiteral("Копировать"), selected);
    add("edit-paste", QStringLiteral("Вставить"), writable);
    add("edit-delete", QStringLiteral("Удалить"), writable && selected);
    menu.addSeparator();
    add("select-all", QStringLiteral("Выделить все"), !line->text().isEmpty());
    // The box may go while the menu is open (its cell written by another command).
    const QPointer<QLineEdit> alive(line);
    const QAction* chosen = menu.exec(at);
    if (!alive)
        return;
    // A platform that hands the menu's window the keyboard may do so late on a busy machine, once
    // the menu has closed: the box's window takes the activation back, so that the edit goes on
    // and the item chosen reaches the box.
    if (const QWidget* active = QApplication::activeWindow();
        active && active != line->window() && active->windowType() == Qt::Popup)
        QApplication::setActiveWindow(line->window());
    if (!chosen)
        return;
    const QString what = chosen->objectName();
    if (what == u"edit-undo") {
        line->undo();
    } else if (what == u"edit-redo") {
        line->redo();
    } else if (what == u"edit-delete") {
        line->del();
    } else if (what == u"select-all") {
        line->selectAll();
    } else if (what == u"edit-copy" || what == u"edit-paste") {
        line->setFocus();
        window.выполнитьКоманду(what == u"edit-copy" ? QStringLiteral("Copy") : QStringLiteral("Paste"));
    } else if (what == u"edit-cut") {
        // The window's copy, then the text it took goes from the box (a copy of the grid's
        // cells, or none, leaves the box as it is).
        const QString taken = line->selectedText();
        line->setFocus();
        window.выполнитьКоманду(QStringLiteral("Copy"));
        if (alive && line->hasSelectedText() && line->selectedText() == taken && clipboard().text() == taken)
            line->del();
    }
}

EditorWindow* ОкноРедактора(QWidget* editor) {
    for (QWidget* w = editor; w; w = w->parentWidget())
        if (auto* window = dynamic_cast<EditorWindow*>(w))
            return window;
    return nullptr;
}
