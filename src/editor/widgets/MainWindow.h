#pragma once

#include <QMainWindow>

#include <functional>
#include <memory>

class QLineEdit;
class QTabBar;
class QToolBar;
class SectionEditor;
class SectionEditorEngine;
class StatusBarSink;

// The main window Form1, the application's frame: the toolbar with the plan-name box on
// top, the tab strip of the plan's sections over the section area, and the status bar
// whose first panel is the program's status sink. The section editor fills the tab strip
// and the section area; the commands fill the toolbar.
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

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QToolBar* m_toolBar;
    QLineEdit* m_planName;
    QTabBar* m_tabs;
    QWidget* m_sectionArea;
    std::unique_ptr<StatusBarSink> m_status;
    std::function<bool()> m_planChanged;
    std::unique_ptr<SectionEditorEngine> m_engine;
    SectionEditor* m_editor = nullptr;
    class CaptionFollower;
    std::unique_ptr<CaptionFollower> m_captionFollower;
};
