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
// One filter on the application sees the events of every field control of its window, which
// it uses through the window's command context (CommandWindow.h).
class FieldEvents : public FieldControlEvents {
    Q_OBJECT
public:
    explicit FieldEvents(CommandWindow& window);
    ~FieldEvents() override;

    // What shows the phrase menu of field n at a screen point (the window's phrase menus);
    // without it a right click on a phrase field shows nothing.
    void setPhraseMenu(std::function<void(int n, const QPoint& at)> show) { m_phraseMenu = std::move(show); }

    // `СледующееПоле`(n).
    void СледующееПоле(int n);
    // `ПрименитьЗависимостиПолей`(update).
    void ПрименитьЗависимостиПолей(bool update);
    // `НайтиВСправочнике` for the list field of element n: the search window over the
    // current classifiers; the chosen entry selected in the list, and on cancel the field's
    // text as it was. `prefix` limits the codes.
    void НайтиВСправочнике(QComboBox* combo, int n, const QString& prefix);
    // The same for the list editor of a grid cell (the cell editors' "Найти...") over its
    // items: the column's classifier; the item of the chosen entry, nothing when cancelled.
    std::optional<QString> НайтиВСправочникеЯчейки(const QStringList& items, const QString& caption,
                                                   const QString& classifier);

protected:
    QWidget* элемент(int n) const override;
    PlanDescriptions& описание() const override;
    PlanDocument& документ() const override;
    void перейтиДалее(int n) override { СледующееПоле(n); }
    void нажатьРедактировать() override;
    void focusLeft(QWidget* control, int n) override;
    void focusEntered(QWidget* control, int n) override;
    void connectControl(QWidget* control, int n) override;
    bool другоеСобытие(QWidget* control, QObject* watched, int n, QEvent* event) override;

private:
    void listActivated(QComboBox* combo, int n, int index);
    void fillSystemCode(int n, const QString& system);
    void boxClicked(int n);
    QString searchPrefix(int d) const;

    CommandWindow& m_window;
    std::function<void(int, const QPoint&)> m_phraseMenu;
};
