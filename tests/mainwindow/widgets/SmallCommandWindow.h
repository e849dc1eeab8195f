#pragma once

#include <QApplication>
#include <QStringList>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

#include "editor/CommandRegistry.h"
#include "editor/EditorPlanEnvironment.h"
#include "editor/SectionEditorEngine.h"
#include "editor/widgets/CommandBar.h"
#include "editor/widgets/CommandWindow.h"
#include "mainwindow/widgets/EditCommand.h"
#include "mainwindow/widgets/PlanFileCommands.h"
#include "editor/widgets/SectionEditor.h"
#include "mainwindow/widgets/ShellWindow.h"
#include "geometry/InsertOptions.h"
#include "plan/PlanDocument.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "support/SampleDescriptions.h"
#include "support/WidgetDriving.h"

// A small window for the editor's commands: the sample descriptions and a new plan in a section
// editor of its own, a command registry, a status sink and a prompter that record what they are
// given. The window operations are counted (the caption, the first field's focus) or kept (the
// plan-name box's text, the buttons pressed, the plans handed over), so that a test sees what a
// command asked of its window; its edit command is the real one over it. `Context` is the
// interface it gives: CommandWindow, or ShellWindow (SmallShellWindow below).
template <class Context>
class SmallWindowOf : public Context {
public:
    // `more` adds fields to the sample descriptions before the new plan is built.
    explicit SmallWindowOf(const std::function<void(SampleDescriptions&)>& more = {})
        : engine(plan, descriptions), environment(engine) {
        SettingsStore::setValue("User", "QNewPart", "0");
        if (more)
            more(descriptions);
        host.setObjectName(QStringLiteral("SmallCommandWindow"));
        host.setWindowTitle(QStringLiteral("Окно команд"));
        editor = new SectionEditor(engine);
        auto* layout = new QVBoxLayout(&host);
        layout->addWidget(editor);
        host.resize(900, 700);
        host.show();
        engine.ПостроитьНовыйПлан();
    }

    SectionEditorEngine& editorEngine() const override { return engine; }
    СредаПлана& planEnvironment() const override { return environment; }
    CommandRegistry& commands() const override { return registry; }
    StatusSink& statusSink() const override { return status; }
    ПараметрыВставки& insertOptions() override { return options; }
    void ЗаголовокОкна() override { ++captions; }
    void ФокусПервогоПоля() override {
        ++firstFieldFocuses;
        editor->focusFirstField();
    }
    QString текстИмениПлана() const override { return planName; }
    void показатьТекстИмениПлана(const QString& text) override {
        planName = text;
        if (nameFollower)
            nameFollower(text);
    }
    void следитьЗаИменемПлана(std::function<void(const QString&)> follower) override {
        nameFollower = std::move(follower);
    }
    void нажатьКнопку(const QString& key) override {
        pressed << key;
        registry.выполнить(key);
    }
    QWidget* окно() override { return &host; }
    SectionEditor* sectionEditor() const override { return editor; }
    EditCommand& editCommand() const override { return edit; }
    bool открытьПланСоСтороны(const QString& path) override {
        handedOver << path;
        return true;
    }

    // Gives the control the keyboard focus in the active window; false when the platform gives
    // none.
    bool focus(QWidget* control) { return ДатьФокус(control); }

    TemporarySettings settings;
    ScriptedPrompter prompter;
    mutable RecordingStatusSink status;
    SampleDescriptions descriptions;
    mutable PlanDocument plan;
    mutable SectionEditorEngine engine;
    mutable EditorPlanEnvironment environment;
    mutable CommandRegistry registry;
    ПараметрыВставки options;
    QWidget host;
    SectionEditor* editor = nullptr;
    int captions = 0;
    int firstFieldFocuses = 0;
    QString planName = QStringLiteral("План 1");
    QStringList pressed;
    // The plans other windows handed over.
    QStringList handedOver;
    mutable EditCommand edit{*this};
    std::function<void(const QString&)> nameFollower;
};

using SmallCommandWindow = SmallWindowOf<CommandWindow>;

// The small window with a toolbar of the command tables and its plan-file commands, for the
// window's own commands (ShellCommands).
class SmallShellWindow final : public SmallWindowOf<ShellWindow> {
public:
    SmallShellWindow() : bar(toolbar, registry, &host), files(*this, bar) {}

    QToolBar* commandBar() const override { return toolbar; }
    CommandBar& commandTable() const override { return bar; }
    PlanFileCommands& planCommands() const override { return files; }

    QToolBar* toolbar = new QToolBar(&host);
    mutable CommandBar bar;
    mutable PlanFileCommands files;
};
