#pragma once

#include <QMainWindow>

#include <functional>
#include <memory>

#include "mainwindow/widgets/ShellWindow.h"
#include "mainwindow/widgets/SubsystemCommands.h"
#include "geometry/InsertOptions.h"
#include "model/GenerationSwitch.h"
#include "platform/Service.h"

class CommandBar;
class EditCommand;
class CommandRegistry;
class ExportCommands;
class FieldEvents;
class HintPanel;
class PlanFileCommands;
class ShellCommands;
class ShellKeyFilter;
class QAction;
class QLabel;
class QLineEdit;
class QTabBar;
class QToolBar;
class RecordAddressEntry;
class DocumentRowChooser;
class SectionEditor;
class SectionEditorEngine;
class StatusBarSink;
class StatusBarWait;

// The main window Form1, the application's frame: the toolbar with the plan-name box on
// top, the tab strip of the plan's sections over the section area, and the status bar
// whose first panel is the program's status sink. The section editor fills the tab strip
// and the section area.
//
// Its commands come from the command tables (editor/CommandTables.h): the toolbar, its
// drop-down menus and the keyboard table run keys of the window's CommandRegistry, where
// the plan-file commands (PlanFileCommands), the window's own commands (ShellCommands) and
// every subsystem's commands (ЗарегистрироватьКомандыПодсистем) register their operations;
// a key with no operation yet answers «Команда "<name>" пока недоступна.».
// The command objects see the window only through the context it implements (ShellWindow.h,
// CommandWindow.h, editor/CommandContext.h), never through this header.
//
// Its load reads the user's folders, fills the address element types
// (ЗаполнитьТаблицыТиповАдреса), builds the description tables with ВерсияXML = 8,
// makes generation 8 current through the generation switch (ИзменитьВерсиюXML) and creates
// a new plan (СоздатьФайл); its first activation opens the plan named on the command line,
// or else the example plan of the plans folder. Closing the window with unsaved changes
// asks whether to save them, and Cancel keeps it open and writes no setting; otherwise the
// folders, the two panel switches and the window's place are stored. The hint panel Frm2
// lies under the tab strip while "keyPod" is down (User\fghjk), the exchange panel
// frmPortal above it while "keyPortal" is down (User\PanelPortal, pressed by default).
class MainWindow : public QMainWindow, public ShellWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Sets the caption from the plan-name box, the plan's unsaved changes, the program
    // title and version.
    void ЗаголовокОкна() override;
    // Where the caption learns whether the plan has unsaved changes (the plan document's
    // ПланИзменен); without one it has none.
    void setPlanChangedQuery(std::function<bool()> query) { m_planChanged = std::move(query); }

    // `ОбзорПоля`: the browse button of element n (EditCommand::ОбзорПоля).
    void ОбзорПоля(int n);
    // `Toolbar1_ButtonClick`: presses the toolbar button of a key, as other windows press
    // the main window's buttons (a check button changes its state first); an unknown key
    // does nothing.
    void Toolbar1_ButtonClick(const QString& key);
    // The registry of the window's commands: a subsystem registers the operation of its
    // key here (CommandRegistry.h, SubsystemCommands.h).
    CommandRegistry& commands() const override { return *m_commands; }
    // The XML exports the export keys run.
    ExportCommands& exportCommands() const { return *m_exportCommands; }
    // The toolbar's buttons and drop-down items built from the command tables.
    CommandBar& commandTable() const override { return *m_commandBar; }
    // The window's own commands: the exchange panel, the version and phrase menus, keyRed,
    // auto-save.
    ShellCommands& shell() const { return *m_shell; }
    // The keyboard table.
    ShellKeyFilter& keyFilter() const { return *m_keyFilter; }
    // The edit command `Редактирование` and its hand-off.
    EditCommand& editCommand() const override { return *m_edit; }
    // The events of the field controls.
    FieldEvents& fieldEvents() const { return *m_fieldEvents; }
    // The plan-file commands: New, Open with the recent plans, Save, Save as.
    PlanFileCommands& planCommands() const override { return *m_planCommands; }
    // The objects of the subsystems' commands whose services the window installs.
    const SubsystemServices& subsystemServices() const { return m_subsystems; }
    // "Параметры вставки" that the imports started from this window are run with: their
    // defaults at the window's start, then as the dialog of a run last wrote them.
    ПараметрыВставки& insertOptions() override { return m_insertOptions; }

    // Toolbar1: the command buttons go here, before the plan-name frame.
    QToolBar* commandBar() const override { return m_toolBar; }
    // TextFile: the plan-name box on the toolbar.
    QLineEdit* planNameBox() const { return m_planName; }
    // TS1: one tab per section instance.
    QTabBar* tabBar() const { return m_tabs; }
    // The area under the tab strip where the current section's fields are laid out.
    QWidget* sectionArea() const { return m_sectionArea; }
    // SB1's first panel.
    StatusBarSink& statusPanel() const { return *m_status; }
    // The section editor under the toolbar and its engine.
    SectionEditor* sectionEditor() const override { return m_editor; }
    SectionEditorEngine& editorEngine() const override { return *m_engine; }
    // keyPod: the check button that shows and hides the hint panel.
    QAction* hintPanelButton() const { return m_keyPod; }
    HintPanel* hintPanel() const;
    // The panel of the status bar that names the plan's generation.
    QLabel* versionPanel() const { return m_versionPanel; }
    // What the generation switch last told the window (the version button's picture and
    // tooltip, the check marks of the version menu, the purpose phrases).
    const ВидВерсииОкна& видВерсии() const { return m_versionView; }

    // What the window gives its commands (CommandWindow): the plan-file commands' plan
    // environment, the status panel, the first field's focus, the plan-name box, the toolbar's
    // buttons and itself as the owner of their dialogs.
    СредаПлана& planEnvironment() const override;
    StatusSink& statusSink() const override;
    void ФокусПервогоПоля() override;
    QString текстИмениПлана() const override;
    void показатьТекстИмениПлана(const QString& text) override;
    void следитьЗаИменемПлана(std::function<void(const QString&)> follower) override;
    void нажатьКнопку(const QString& key) override { Toolbar1_ButtonClick(key); }
    QWidget* окно() override { return this; }
    bool открытьПланСоСтороны(const QString& path) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The services the window provides to the program's logic while it is open, installed in
    // one place once the window's command objects are made: its own (the status bar, the
    // address dialog of the record editor, the document chooser, the coordinate copy dialog,
    // the help command of the choice dialog, the version follower) and those its command
    // objects serve (the phrase menus and drawing hand-overs, the export's problem window, the
    // subsystems' SubsystemServices). main.cpp installs the program-wide ones.
    void installServices();
    void показатьВерсию(const ВидВерсииОкна& вид);
    std::array<bool, ПунктовМенюВерсий> отметкиВерсий() const;

    QToolBar* m_toolBar;
    std::unique_ptr<CommandRegistry> m_commands;
    CommandBar* m_commandBar = nullptr;
    ShellKeyFilter* m_keyFilter = nullptr;
    FieldEvents* m_fieldEvents = nullptr;
    std::unique_ptr<ShellCommands> m_shell;
    std::unique_ptr<EditCommand> m_edit;
    QAction* m_keyPod = nullptr;
    QLineEdit* m_planName;
    QLabel* m_versionPanel = nullptr;
    ВидВерсииОкна m_versionView;
    QTabBar* m_tabs;
    QWidget* m_sectionArea;
    std::unique_ptr<StatusBarSink> m_status;
    std::unique_ptr<StatusBarWait> m_wait;
    std::function<bool()> m_planChanged;
    std::unique_ptr<SectionEditorEngine> m_engine;
    SectionEditor* m_editor = nullptr;
    class CaptionFollower;
    std::unique_ptr<CaptionFollower> m_captionFollower;
    class VersionFollower;
    std::unique_ptr<VersionFollower> m_versionFollower;
    std::unique_ptr<PlanFileCommands> m_planCommands;
    std::unique_ptr<ExportCommands> m_exportCommands;
    std::unique_ptr<RecordAddressEntry> m_recordAddress;
    std::unique_ptr<DocumentRowChooser> m_documentChooser;
    // The objects of the subsystems' commands that serve the program (the window's children).
    SubsystemServices m_subsystems;
    ПараметрыВставки m_insertOptions;
    // Ends before the services above go.
    std::unique_ptr<ServiceScopes> m_services;
    // The services the command objects serve (m_shell's, m_exportCommands', m_subsystems', the
    // version follower's), ended first: before those objects go, the window's children last.
    ServiceScopes m_commandServices;
    bool m_activationQueued = false;
};
