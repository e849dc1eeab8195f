#pragma once

#include <QList>
#include <QString>

#include <array>

#include "editor/TabList.h"

class PlanDescriptions;
class PlanDocument;

// What the engine asks of the window that shows the section editor. The engine keeps the
// state and the rules; the view places and shows controls.
class SectionEditorView {
public:
    virtual ~SectionEditorView() = default;
    // The engine's tab list was rebuilt; the current tab is the engine's selectedTab()
    // (-1: none). No tab click follows from this.
    virtual void tabsRebuilt() = 0;
    // The engine selected another tab (its click has run or is running).
    virtual void tabSelected(int index) = 0;
    // The page scroll bar: its value, and setting it without a layout.
    virtual int scrollValue() const = 0;
    virtual void setScrollValue(int value) = 0;
    // Lays the page out for an instance (ПоказатьРаздел); the engine's flags say how.
    virtual void showSection(const QString& key, int instance) = 0;
    // Controls for the fields of an instance that the model has just built.
    virtual void instanceBuilt(int s, int j) = 0;
    // Removes every control of every instance (the editor reset).
    virtual void clearControls() = 0;
    // Hides the floating cell editors and the browse buttons.
    virtual void hideFloatingEditors() = 0;
    virtual void setFrameCaption(const QString& caption) = 0;
    // The width of the page's grids in twips (the window's inner width less 975).
    virtual double gridWidth() const = 0;
    // The hint of the selected tab's section in the hint panel.
    virtual void showSectionHint() {}
    // ШиринаГраф(-1, True, False): every grid's columns anew from the description.
    virtual void columnWidthsFromDescription() {}
    // The user's value lists (спискиЗначений) changed: the list controls offer them anew.
    virtual void listsChanged() {}
};

// The section editor's engine: which instance is on the page, the tab list and the
// selected tab, the remembered scroll positions, and the operations of the tab strip and
// of the editor reset. It works on the plan model and the description records; widgets
// reach it through SectionEditorView.
class SectionEditorEngine {
public:
    SectionEditorEngine(PlanDocument& plan, PlanDescriptions& descriptions);

    PlanDocument& plan() { return m_plan; }
    PlanDescriptions& descriptions() { return m_descriptions; }
    void setView(SectionEditorView* view) { m_view = view; }

    // --- Tabs ---------------------------------------------------------------------------
    const QList<SectionTab>& tabs() const { return m_tabs; }
    int selectedTab() const { return m_selected; }
    // The section and instance of the selected tab (-1 and 1 when none is selected).
    int текущийРаздел() const;
    int текущийЭкземпляр() const;
    QString текущийКлюч() const;
    // The user picks a tab: its BeforeClick (the position of the tab left) and its click.
    void выбратьВкладку(int index);
    // A command selects a tab: the click runs when the selection changes.
    void выбратьВкладкуКомандой(int index);
    // TS1_Click: shows the selected tab's instance.
    void TS1_Click();
    // The index of the last tab of a section key, -1 when none.
    int последняяВкладкаРаздела(const QString& key) const;

    // --- Building ------------------------------------------------------------------------
    // ОчиститьРедактор: the plan and the controls emptied, instance 1 of the sections of a
    // new plan, the raster records and scroll positions erased, one tab per section.
    void ОчиститьРедактор();
    // ПостроитьРаздел: (false, any) builds every instance; (true, s >= 0) the newest
    // instance of s; (true, negative) only renews the tab list.
    void ПостроитьРаздел(bool onlyOne, int s);
    // The editor's part of a new plan: reset, full build, every tab laid out once while
    // the tabs are rebuilt, the first tab selected and shown; no unsaved change.
    void ПостроитьНовыйПлан();
    // ПеренумероватьТаблицы: renumbers every grid whose last row lacks its own number.
    void ПеренумероватьТаблицы();
    // Lays every tab's instance out once (taking it off the page while the program-wide
    // ИдетПерестройкаВкладок is raised) and selects the first tab, as after reading a plan.
    void ПоказатьВсеВкладки();

    // --- State of the page ------------------------------------------------------------------
    // While the program-wide ИдетПерестройкаВкладок (app/Globals.h) is raised, a layout only
    // takes an instance off the page.
    QString ПоказанныйРаздел;
    int ПоказанныйЭкземпляр = 0;
    bool ВключатьОтсутствующиеЭкземпляры = false;
    // Element number of the last element that the latest layout kept on the page.
    int ПоследнийЭлементСтраницы = 0;
    // Element number of the grid whose cell was entered last.
    int FGIndex = 0;
    // Set by the importers around their additions: no carry-over offer then.
    bool ИмпортДобавляетРаздел = false;
    // While an addition runs: its quiet flag.
    bool РазделДобавляется = false;

    int ПозицияПрокрутки(int s, int j) const;
    void УстановитьПозициюПрокрутки(int s, int j, int value);

    // ПоказатьРаздел through the view; an instance of 0 becomes 1 (and the caller's too).
    void ПоказатьРаздел(const QString& key, int& instance);
    void ПоказатьПоказанный() { ПоказатьРаздел(ПоказанныйРаздел, ПоказанныйЭкземпляр); }

    // The question that offers to add an absent instance (ПодтвердитьНеобязательныйРаздел).
    void ПодтвердитьНеобязательныйРаздел(int s, int j);

    SectionEditorView* view() const { return m_view; }

private:
    void rebuildTabs();

    PlanDocument& m_plan;
    PlanDescriptions& m_descriptions;
    SectionEditorView* m_view = nullptr;
    QList<SectionTab> m_tabs;
    int m_selected = -1;
    std::array<std::array<int, 301>, 21> m_positions{};
};
