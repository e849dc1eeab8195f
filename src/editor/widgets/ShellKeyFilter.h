#pragma once

#include <QObject>

#include <functional>

class CommandRegistry;
class QAbstractButton;
class QWidget;

// The keyboard table of the main window (`Form_KeyDown`): the window sees every key before
// the focused control. A key of the table (CommandTables.h) runs its registry key and is
// consumed; Delete and Insert act only over a grid or a floating cell editor, and Delete is
// consumed only when rows were deleted (otherwise, and while no operation is registered for
// it, the key reaches the control). Keys with two modifiers or more match nothing.
// Installed on the application; it acts on keys meant for its window only, never while a
// modal dialog is up, but for F1 in such a dialog: the dialog's «Помощь» is pressed (the manual
// beside the dialog at its chapter).
class ShellKeyFilter : public QObject {
    Q_OBJECT
public:
    ShellKeyFilter(QWidget* window, CommandRegistry& registry);
    ~ShellKeyFilter() override;

    // Whether a control is a grid (its name begins with "FG") or a floating cell editor
    // ("CmU2", "ICm1", "txtEdit", "CmT"), or lies inside one.
    static bool вТаблице(const QWidget* control);

    // What a double click in the cell text editor "txtEdit" runs once the click is over (the
    // click stays with the editor as well).
    void setCellEditorDoubleClick(std::function<void()> handler) { m_doubleClick = std::move(handler); }
    // What Ctrl+Tab and Ctrl+PgDn (step 1), Ctrl+Shift+Tab and Ctrl+PgUp (step -1) run: the
    // section tabs switch as a standard tab control's do.
    void setTabSwitch(std::function<void(int step)> handler) { m_tabSwitch = std::move(handler); }

    // The «Помощь» button of a dialog that the user could press (shown, enabled); nullptr when
    // it has none.
    static QAbstractButton* кнопкаПомощи(QWidget* dialog);

    // The tab step of a key: 1, -1, or 0 for a key that switches no tab.
    static int шагВкладки(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    CommandRegistry& m_registry;
    std::function<void()> m_doubleClick;
    std::function<void(int)> m_tabSwitch;
};
