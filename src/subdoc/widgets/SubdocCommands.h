#pragma once

#include <QObject>

#include <functional>

#include "editor/CommandRegistry.h"

class QWidget;
class SubdocShellWindow;

// The command dispatch of the sub-document editor: the toolbar's buttons, the items of its
// drop-downs and the keys the window sees before the focused control all run the operation of
// their key in one registry (the keys and captions of SubdocCommandTable.h). The window's own
// commands are registered here; the editing commands of other parts of the program plug in
// with one line each,
//
//     window.команды().registry().зарегистрировать(QStringLiteral("RowAdd"), [&window] { ... });
//
// and a key that has no operation yet answers with the shared line «Команда "<caption>" пока
// недоступна.» (in the window's status bar and an information box). A later registration for
// the same key replaces the earlier one.
//
// keyRed (the edit button, also pressed by the field and cell handlers) opens the editor of
// the field or cell with the focus: the browse button of a fill-in pair ("Исправить" and its
// read-only print field), the nested editor under a floating cell editor (Редактирование),
// else the field's own browse action (ОбзорЗначения). Both are given by setters.
class SubdocCommands : public QObject {
    Q_OBJECT
public:
    explicit SubdocCommands(SubdocShellWindow& window);
    ~SubdocCommands() override;

    CommandRegistry& registry() { return m_registry; }

    // Toolbar1_ButtonClick and Toolbar1_ButtonMenuClick: the operation of the key, or the
    // shared line; its outcome (false for a key without an operation).
    bool выполнить(const QString& key);
    // The same once the current event is over (the cell editors press keyRed from inside their
    // own events, and the command hides them).
    void выполнитьПозже(const QString& key);

    // keyRed.
    void Редактировать();
    // Редактирование(itsCopy): the nested editor of the current field or cell; ОбзорЗначения(n):
    // the browse button of element n. Until set, each says it is not available yet.
    void setNestedEditing(std::function<void(bool itsCopy)> editing) { m_editing = std::move(editing); }
    void setBrowse(std::function<void(int n)> browse) { m_browse = std::move(browse); }
    void Редактирование(bool itsCopy);
    void ОбзорЗначения(int n);

    // The window's own focused control (its active control); a list's edit box stands for
    // the list.
    QWidget* активный() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void зарегистрироватьСвои();
    void недоступна(const QString& name);
    bool удалитьСертификат();
    void показатьМеню(const QString& button, const QString& menu);
    bool клавиша(QWidget* target, class QKeyEvent* key, bool override);

    SubdocShellWindow& m_window;
    CommandRegistry m_registry;
    std::function<void(bool)> m_editing;
    std::function<void(int)> m_browse;
};
