#pragma once

#include "model/GenerationSwitch.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class HintPanel;
class PlanFileCommands;
class QAction;
class QLabel;
class QLineEdit;
class QTabBar;
class QToolBar;
class RecordAddressEntry;
class SectionEditor;
class SectionEditorEngine;
class StatusBarSink;

// The main window Form1, the application's frame: the toolbar with the plan-name box on
// top, the tab strip of the plan's sections over the section area, and the status bar
// whose first panel is the program's status sink. The section editor fills the tab strip
// and the section area; the commands fill the toolbar.
//
// Its load builds the description tables with ВерсияXML = 8, makes generation 8 current
// through the generation switch (ИзменитьВерсиюXML) and creates a new plan (СоздатьФайл);
// its first activation opens the plan named on the command line, or else the example
// plan of the plans folder. The plan-file commands (PlanFileCommands) put their buttons
// first on the toolbar and keep the plan-name box in step with the plan's file; closing
// the window with unsaved changes asks whether to save them, and Cancel keeps it open. The window shows
// what the switch sets of it (ОкноВерсии): for now the generation in a panel of the status
// bar. The hint panel Frm2 lies under the tab strip while the toolbar's check button
// "keyPod" is down; its state is kept in the user settings (User\fghjk).
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Sets the caption from the plan-name box, the plan's unsaved changes, the program
    // title and version.
    void ЗаголовокОкна();
    // Where the caption learns whether the plan has unsaved changes (the plan document's
    // ПланИзменен); without one it has none.
    void setPlanChangedQuery(std::function<bool()> query) { m_planChanged = std::move(query); }

    // `Toolbar1_ButtonClick`: runs the command of a toolbar button by its key, as other
    // windows press the main window's buttons; a key without a command does nothing.
    void Toolbar1_ButtonClick(const QString& key);
    // The plan-file commands: New, Open with the recent plans, Save, Save as.
    PlanFileCommands& planCommands() const { return *m_planCommands; }

    // Toolbar1: the command buttons go here, before the plan-name frame.
    QToolBar* commandBar() const { return m_toolBar; }
    // TextFile: the plan-name box on the toolbar.
    QLineEdit* planNameBox() const { return m_planName; }
    // TS1: one tab per section instance.
    QTabBar* tabBar() const { return m_tabs; }
    // The area under the tab strip where the current section's fields are laid out.
    QWidget* sectionArea() const { return m_sectionArea; }
    // SB1's first panel.
    StatusBarSink& statusPanel() const { return *m_status; }
    // The section editor under the toolbar and its engine.
    SectionEditor* sectionEditor() const { return m_editor; }
    SectionEditorEngine& editorEngine() const { return *m_engine; }
    // keyPod: the check button that shows and hides the hint panel.
    QAction* hintPanelButton() const { return m_keyPod; }
    HintPanel* hintPanel() const;
    // The panel of the status bar that names the plan's generation.
    QLabel* versionPanel() const { return m_versionPanel; }
    // What the generation switch last told the window (the version button's picture and
    // tooltip, the check marks of the version menu, the purpose phrases).
    const ВидВерсииОкна& видВерсии() const { return m_versionView; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void показатьВерсию(const ВидВерсииОкна& вид);

    QToolBar* m_toolBar;
    QAction* m_keyPod = nullptr;
    QLineEdit* m_planName;
    QLabel* m_versionPanel = nullptr;
    ВидВерсииОкна m_versionView;
    QTabBar* m_tabs;
    QWidget* m_sectionArea;
    std::unique_ptr<StatusBarSink> m_status;
    std::function<bool()> m_planChanged;
    std::unique_ptr<SectionEditorEngine> m_engine;
    SectionEditor* m_editor = nullptr;
    class CaptionFollower;
    std::unique_ptr<CaptionFollower> m_captionFollower;
    class VersionFollower;
    std::unique_ptr<VersionFollower> m_versionFollower;
    std::unique_ptr<PlanFileCommands> m_planCommands;
    std::unique_ptr<RecordAddressEntry> m_recordAddress;
    bool m_activationQueued = false;
};
