#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CommandBar;
class CommandWindow;
class QAction;
class QMenu;
class СредаПлана;

// The plan-file commands of the main window: the operations of the registry keys "New",
// "Open", "Save" and "SaveAs" (their buttons, items and keys are the window's command
// tables), the recent plans after the designed items of the Open drop-down; the plan name box TextFile kept in step with the plan's file both ways;
// the question about unsaved changes when the window closes; and the plan the window opens
// at its first activation (the plan named on the command line, else the example plan of
// the plans folder).
//
// The commands themselves are those of the plan files (КомандыПлана, СоздатьФайл, Открыть).
// They run over the window's plan environment, which answers the window caption, the
// recent-plan menu and the hiding of the floating cell editors with the window's own.
class PlanFileCommands {
public:
    // Over the window's command context (CommandWindow.h) and the toolbar whose buttons and
    // drop-downs of "New", "Open" and "Save" they take.
    PlanFileCommands(CommandWindow& window, CommandBar& bar);
    ~PlanFileCommands();

    // The window's plan environment: the editor's, with the window's caption and menus.
    СредаПлана& environment();

    // The toolbar buttons "New", "Open", "Save" (of the window's command table).
    QAction* button(const QString& key) const;
    // The drop-down menus of "Open" and "Save"; nullptr for another key.
    QMenu* menu(const QString& key) const;
    // `ЧислоПунктовОткрыть`: the designed items of the Open menu; the separator and the
    // recent plans stand after them.
    int ЧислоПунктовОткрыть() const;
    // The recent plans the Open menu shows, newest first, and their menu items.
    QStringList recentPlans() const;
    QList<QAction*> recentItems() const;

    // `Toolbar1_ButtonClick` for the keys of these buttons; false for any other key.
    bool ButtonClick(const QString& key);
    // The recent-plan check that follows every drop-down click: an item of the Open menu
    // after its designed items and the separator opens its plan.
    void ButtonMenuClick(QAction* item);

    // A plan opened from another window (the exchange window's keyOpen): the question about
    // unsaved changes first (Cancel opens nothing), then the plan read with its schema-version
    // check while ИдетСозданиеПлана is raised. False when the user cancelled.
    bool ОткрытьСоСтороны(const QString& path);

    // The load's new plan (`СоздатьФайл` while ИдетСозданиеПлана is raised).
    void НовыйПланПриЗагрузке();
    // `Form_QueryUnload`: with unsaved changes, asks whether to save them; false when the
    // user cancels (the window stays open) or the save fails.
    bool ЗакрытиеРазрешено();

    // The first activation: opens the plan given by setStartPlan, else the example plan
    // "План 1_2017.vmr" of the plans folder when it exists (while ИдетСозданиеПлана is
    // raised). Runs once; later calls do nothing.
    void ПерваяАктивация();
    // What the first activation shows after the plan (the tips window at the program's
    // start); nothing when unset.
    void setStartTips(std::function<void()> tips) { m_startTips = std::move(tips); }
    bool activated() const { return m_activated; }
    // A plan to open at the first activation instead of the example plan; after the first
    // activation it opens once the event loop runs.
    void setStartPlan(const QString& path);

    // The plan name box shows the plan's name (the plan's файл().TextFile), and the caption follows.
    void ПоказатьИмяПлана();
    // Called after a plan-file command (New, Open, a recent plan, Save, Save as) that leaves
    // the plan without unsaved changes: the plan was saved or replaced.
    void setPlanSettled(std::function<void()> settled) { m_settled = std::move(settled); }
    // The Open menu's recent plans: a separator after the designed items, then every
    // non-empty entry, newest first.
    void ПоказатьПоследниеФайлы(const QStringList& entries);

private:
    class WindowEnvironment;

    void создатьКнопки();
    void открытьНачальныйПлан();
    void открыть(const QString& path);
    // After a command: the name shown, and a plan left without changes reported settled.
    void послеКоманды();

    CommandWindow& m_window;
    CommandBar& m_bar;
    std::unique_ptr<WindowEnvironment> m_environment;
    QAction* m_new = nullptr;
    QAction* m_open = nullptr;
    QAction* m_save = nullptr;
    QMenu* m_openMenu = nullptr;
    QMenu* m_saveMenu = nullptr;
    int m_designedOpenItems = 0;
    bool m_activated = false;
    bool m_showingName = false;
    std::function<void()> m_settled;
    std::function<void()> m_startTips;
    QString m_startPlan;
};
