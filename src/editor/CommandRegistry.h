#pragma once

#include <QHash>
#include <QString>

#include <functional>

// The main window's commands by key: every toolbar button, drop-down item and key of the
// keyboard table names a key of this registry (see CommandTables.h), and running the key
// runs the operation registered for it.
//
// How a subsystem plugs its command in: one call, once the main window exists,
//
//     window.commands().зарегистрировать(QStringLiteral("Calculate"), [&window] { ... });
//
// The natural place for that line is ЗарегистрироватьКомандыПодсистем (widgets/
// SubsystemCommands.cpp), which the main window calls after its own commands; each
// subsystem has a marked place there. The key is the one CommandTables.h lists as the
// operation of the button, item or key (for instance "Calculate" serves the toolbar button
// and F9 alike). A later registration for the same key replaces the earlier one.
//
// A key that has no operation yet answers with one shared line,
// «Команда "<name>" пока недоступна.», in an information box and in the status bar
// (КомандаНедоступна), where <name> is the command's caption from the tables. So a command
// of a subsystem that is not built yet is never a silent no-op.
//
// An operation whose caller needs to know whether it acted (Delete over a grid is consumed
// only when rows were deleted) registers with зарегистрироватьСИтогом.
class CommandRegistry {
public:
    using Операция = std::function<void()>;
    using ОперацияСИтогом = std::function<bool()>;
    // The caption a key shows in the shared "not available" line.
    using Имена = std::function<QString(const QString& key)>;

    CommandRegistry();

    void зарегистрировать(const QString& key, Операция operation);
    void зарегистрироватьСИтогом(const QString& key, ОперацияСИтогом operation);
    void снять(const QString& key);
    bool зарегистрирована(const QString& key) const;

    // Runs the operation of the key: its result (true for an operation without one); for
    // a key without an operation the shared line, and false.
    bool выполнить(const QString& key);

    // Where the captions of the keys come from (by default the command tables).
    void setNames(Имена names) { m_names = std::move(names); }
    QString имя(const QString& key) const;

private:
    QHash<QString, ОперацияСИтогом> m_operations;
    Имена m_names;
};

// The shared answer of a command that has no operation yet: «Команда "<name>" пока
// недоступна.» in an information box (the prompter) and in the status bar.
void КомандаНедоступна(const QString& name);
// The text of that line.
QString ТекстНедоступнойКоманды(const QString& name);
