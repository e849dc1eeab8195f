#pragma once

#include <QString>

#include <functional>

class CommandRegistry;
class SectionEditorEngine;
class StatusSink;
struct ПараметрыВставки;
class СредаПлана;

// What the editor's commands use of the window they serve: the section editor engine over
// the current plan and description tables, the plan environment that plan files are read and
// written through, the registry where commands are registered and run by key, the status sink,
// and the few operations of the window itself (its caption, the focus of the first field, the
// text of the plan-name box). The main window implements it; a test gives a small window of its
// own.
class CommandContext {
public:
    virtual ~CommandContext() = default;

    // The engine of the section editor.
    virtual SectionEditorEngine& editorEngine() const = 0;
    // The plan environment of the window (the plan-file commands').
    virtual СредаПлана& planEnvironment() const = 0;
    // The registry of the window's commands.
    virtual CommandRegistry& commands() const = 0;
    // Where status texts go.
    virtual StatusSink& statusSink() const = 0;
    // The insertion options that the imports started from the window run with.
    virtual ПараметрыВставки& insertOptions() = 0;

    // Sets the caption from the plan-name box and the plan's unsaved changes.
    virtual void ЗаголовокОкна() = 0;
    // Puts the focus on the first field of the current page.
    virtual void ФокусПервогоПоля() = 0;
    // The text of the plan-name box; showing a text there does not count as the user's typing.
    virtual QString текстИмениПлана() const = 0;
    virtual void показатьТекстИмениПлана(const QString& text) = 0;
    // Called with the box's text whenever it changes (typed or shown).
    virtual void следитьЗаИменемПлана(std::function<void(const QString&)> follower) = 0;
    // Presses the command button of a key as the user would (a check button changes its state
    // first); an unknown key does nothing.
    virtual void нажатьКнопку(const QString& key) = 0;
};
