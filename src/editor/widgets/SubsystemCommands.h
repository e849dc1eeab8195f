#pragma once

class MainWindow;

// Registers the commands of the subsystems in the main window's CommandRegistry, after the
// window's own commands. Each subsystem adds its registrations at its marked place in
// SubsystemCommands.cpp, one call per key:
//
//     window.commands().зарегистрировать(QStringLiteral("Calculate"), [&window] { ... });
//
// The keys are those of the command tables (editor/CommandTables.h); a key left out keeps
// answering «Команда "<name>" пока недоступна.».
void ЗарегистрироватьКомандыПодсистем(MainWindow& window);
