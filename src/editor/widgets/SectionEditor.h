#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "editor/FieldAvailabilityRun.h"
#include "editor/GridCellEditing.h"
#include "editor/GridRows.h"
#include "editor/SectionEditorEngine.h"
#include "editor/widgets/CellEditorDelegate.h"
#include "editor/widgets/FieldControls.h"
#include "editor/widgets/SectionEditorControls.h"
#include "editor/widgets/SectionLayoutPlugin.h"
#include "editor/widgets/SectionTabBar.h"
#include "plan/PlanDocument.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QScrollBar;
class QTabBar;
class FieldAvailabilityControls;
class GridView;
class HintFollower;
class HintPanel;
class EditorWheelFilter;
class SectionColumnWidths;
class SectionFieldControls;
class SectionGridEvents;
class SectionPageLayout;

// The section editor of the main window: the tab strip of section instances, the page
// frame with the field rows of the instance on the page, the page scroll bar and the row
// spinner of tables. It shows and edits the plan through the engine: the engine decides
// which instance is shown, this widget holds the controls of the fields (SectionFieldControls:
// made for an instance when it is first laid out or first asked for), lays them out in twips
// (15 a pixel) on the page (SectionPageLayout) with the widths of the grids' columns
// (SectionColumnWidths), and answers the grids' events and the row commands (SectionGridEvents).
//
// It is also the controls side of the field availability rules (ЭлементыДоступности): after
// every layout of an instance, and whenever a controlling field of a shown instance changes,
// the rules of the generation in force enable or grey its dependent fields. And it holds
// the hint panel Frm2, which the window arrangement puts under the tab strip while it is
// switched on, and which follows the focus through Подсказка.
class SectionEditor : public QWidget, public SectionEditorView, public SectionEditorControls, private PlanObserver {
    Q_OBJECT
public:
    explicit SectionEditor(SectionEditorEngine& engine, QWidget* parent = nullptr);
    ~SectionEditor() override;

    SectionEditorEngine& engine() override { return m_engine; }
    QWidget& editorWidget() override { return *this; }

    // Элемент: mode 0 the value control of element n (nullptr for "Расчет", whose value is
    // the plan's calculated text), 1 the caption label, 2 the hint label, 3 the button;
    // nullptr for -1, a missing control or another mode.
    QWidget* Элемент(int n, int mode = 0) override;
    GridView* gridOf(int n) override;

    QTabBar* tabBar() const override { return m_tabs; }
    // Gives the keyboard focus to the first field of the page that takes it (the window's
    // start and every change of tab do); false when the page has none.
    bool focusFirstField();
    QGroupBox* page() const override { return m_frame; }
    QScrollBar* pageScrollBar() const override { return m_scroll; }
    QScrollBar* rowSpinner() const { return m_spinner; }

    // ШиринаГраф: the width pass over every grid (see ColumnWidths.h). `width` -1 recomputes
    // the columns; `byDescription` may be set by the call.
    void ШиринаГраф(double width, bool& byDescription, bool keep);
    // ТекущаяШиринаТаблицы: the width of a laid-out table grid, -1 when none qualifies.
    double ТекущаяШиринаТаблицы() const;
    // The width of a grid in twips as last laid out.
    double gridWidthOf(int n) const;

    // The layout's plug-in (not owned); null for none.
    void setLayoutPlugin(SectionLayoutPlugin* plugin);
    // --- Table rows and cell editors -----------------------------------------------------
    // The row commands (RowAdd, Insert; RowDel, Delete: `checkContents` for Delete without
    // modifiers) on the grid in use: the focused grid, or the grid FGIndex when a floating
    // cell editor has the focus; false (nothing done) otherwise.
    bool ВставитьСтроки();
    bool УдалитьСтроки(bool checkContents);
    // The rules the row commands of every grid follow (the main window's until set).
    void setRowRules(const СтрокиТаблицы::Правила& rules);
    // What the cell editors of every grid call for a document column's typed key (keyRed)
    // and for the list item "Найти..." (the classifier search); until given, they say in the
    // status bar that it is not available yet.
    void setCellEditorCommands(std::function<void()> editDocument, CellEditorDelegate::Hooks::Поиск searchClassifier);

    // Number of field controls created so far (all instances).
    int controlCount() const;

    // --- Field availability ---------------------------------------------------------------
    // ДоступностьПолей(n) over these controls (FieldAvailabilityRun.h): n = 0 for the rules of
    // the selected tab's instance, otherwise the element number of a controlling field.
    QList<ШагДоступности> ДоступностьПолей(int n);
    // The controls as the rules see them (ЭлементыДоступности): the enabled state of a value
    // control; a part of a field enabled or greyed (the value control, except the line of a
    // separator; the caption; the hint label; the browse button; the text colour of a
    // grid's fixed cells); the floating cell editors hidden. Values are never touched.
    ЭлементыДоступности& элементыДоступности();

    // --- The hint panel -------------------------------------------------------------------
    // Frm2 with its text box Text11.
    HintPanel* hintPanel() const { return m_hintPanel; }
    // The pressed state of the panel's switch (keyPod): the window is laid out again, and
    // when the panel is now shown it is filled for what has the focus (Подсказка(-2)).
    void setHintPanelShown(bool shown);
    bool hintPanelShown() const;
    // ОкноЗагружено: until the window has loaded, the panel does not follow the focus.
    void setWindowLoaded(bool loaded);
    // Подсказка(id): -3 the listing of the selected tab's section, -2 what has the focus
    // (the column of a focused cell editor), an element number the hint of that field.
    void Подсказка(int id);

    // --- The exchange panel -----------------------------------------------------------------
    // frmPortal (the main window's; the editor becomes its parent): the window arrangement
    // puts it above the tab strip while it is shown (keyPortal down).
    void setPortalPanel(QWidget* panel);
    void setPortalShown(bool shown);

    // What runs after every layout of a page, beside the availability rules (the field
    // dependencies of the shell).
    void setLayoutFollower(std::function<void()> follower) { m_afterLayout = std::move(follower); }
    bool portalShown() const { return m_portalShown; }

    // SectionEditorView
    void tabsRebuilt() override;
    void tabSelected(int index) override;
    int scrollValue() const override;
    void setScrollValue(int value) override;
    void showSection(const QString& key, int instance) override;
    void instanceBuilt(int s, int j) override;
    void clearControls() override;
    void hideFloatingEditors() override;
    void setFrameCaption(const QString& caption) override;
    double gridWidth() const override;
    void showSectionHint() override;
    void columnWidthsFromDescription() override;
    void listsChanged() override;

signals:
    // The browse button of element n was pressed.
    void fieldButtonClicked(int elementNumber);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // PageDown and PageUp that a field leaves (a text box has no pages) scroll the page.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The plug-in's own list items of the list fields, when it has a plug-in.
    FieldControls::ListItems fieldLists() const;
    // PlanObserver
    void valueChanged(int n) override;
    void instancesChanged(int s) override;

    void tabClicked(int index);
    void relayout();
    void arrangeWindow();

    SectionEditorEngine& m_engine;
    PlanDocument& m_plan;
    PlanDescriptions& m_descriptions;
    SectionTabBar* m_tabs;
    QFrame* m_tabBody;
    QGroupBox* m_frame;
    QScrollBar* m_scroll;
    QScrollBar* m_spinner;
    bool m_settingTabs = false;
    std::unique_ptr<SectionFieldControls> m_fields;
    std::unique_ptr<SectionGridEvents> m_grids;
    std::unique_ptr<SectionColumnWidths> m_widths;
    std::unique_ptr<SectionPageLayout> m_page;
    EditorWheelFilter* m_wheel = nullptr;
    HintPanel* m_hintPanel;
    QWidget* m_portal = nullptr;
    std::function<void()> m_afterLayout;
    bool m_portalShown = false;
    std::unique_ptr<FieldAvailabilityControls> m_availability;
    std::unique_ptr<HintFollower> m_hints;
    SectionLayoutPlugin* m_plugin = nullptr;
};
