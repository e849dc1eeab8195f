#pragma once

#include <functional>

#include "editor/widgets/FieldControlEvents.h"

class CommandWindow;
class QPoint;
class QComboBox;
class QWidget;

// The events of the section page's field controls, forwarded to the rules of
// FieldEventRules.h: Enter moves to the next field (`СледующееПоле`), leaving a text or list
// field cleans it (and cuts a list text to its limit), keys on a locked dialog field ask to
// empty it or press keyRed, a right click on a phrase field shows its phrase menu, a list
// rebuilds its items on focus where the plan decides them, "Найти..." and a double click
// open the classifier search (also for the cell editors' lists), a user's click on a check box applies its option, and after
// every layout the folder and adjacent-owner rules (`ПрименитьЗависимостиПолей`) run.
// The events' mechanics, Enter, the cleaning on leaving and the classifier search are the
// editor windows' one piece (FieldControlEvents.h); here are the main window's own rules, over
// its command context (CommandWindow.h).
class FieldEvents : public FieldControlEvents {
    Q_OBJECT
public:
    explicit FieldEvents(CommandWindow& window);
    ~FieldEvents() override;

    // What shows the phrase menu of field n at a screen point (the window's phrase menus);
    // without it a right click on a phrase field shows nothing.
    void setPhraseMenu(std::function<void(int n, const QPoint& at)> show) { m_phraseMenu = std::move(show); }

    // `ПрименитьЗависимостиПолей`(update).
    void ПрименитьЗависимостиПолей(bool update);

protected:
    std::optional<QString> очищенныйПриУходе(QWidget* control, int n) override;
    void focusLeft(QWidget* control, int n) override;
    void focusEntered(QWidget* control, int n) override;
    void connectControl(QWidget* control, int n) override;
    void listActivated(QComboBox* combo, int n, int index) override;
    bool другоеСобытие(QWidget* control, QObject* watched, int n, QEvent* event) override;

private:
    void fillSystemCode(int n, const QString& system);
    void boxClicked(int n);

    CommandWindow& m_window;
    std::function<void(int, const QPoint&)> m_phraseMenu;
};
