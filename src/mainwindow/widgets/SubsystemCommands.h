#pragma once

#include <QString>

#include <functional>

class ClipboardCommands;
class DocumentCopyCommand;
class ExportCommands;
class PortalPanel;
class CommandWindow;
class XmlEditorOpener;
class ЗаполнениеСпискаФайлов;
class ПодписаниеДокумента;
struct НомераЗапросовПлана;

// The objects of the subsystems' commands that serve the program while the window is open,
// each made as the window's child: the window installs what they serve in its scopes
// (MainWindow::installServices), which end before its children go.
struct SubsystemServices {
    // The system clipboard and the calculations' list choice.
    ClipboardCommands* clipboard = nullptr;
    // The main window as the copy of document details reads it.
    DocumentCopyCommand* documentCopy = nullptr;
    // The program's XML text editor.
    XmlEditorOpener* xmlEditor = nullptr;
    // The XML text editor's signing of a saved document.
    ПодписаниеДокумента* editorSigning = nullptr;
    // The package file list the calculation fills.
    ЗаполнениеСпискаФайлов* packageFiles = nullptr;
    // The exchange log's request numbers of the window's plan, for the sub-document editor.
    НомераЗапросовПлана* requestNumbers = nullptr;
    // What keeps the send panel in step with the exchange log (its counts and buttons set, the
    // status text returned); the window hands it to its panel.
    std::function<QString(PortalPanel&)> sendingStatus;
};

// Registers the commands of the subsystems in the main window's CommandRegistry, after the
// window's own commands; they use the window through its command context (CommandWindow.h)
// and export through `exports`. Each subsystem adds its registrations at its marked place in
// SubsystemCommands.cpp, one call per key:
//
//     window.commands().зарегистрировать(QStringLiteral("Calculate"), [&window] { ... });
//
// The keys are those of the command tables (editor/CommandTables.h); a key left out keeps
// answering «Команда "<name>" пока недоступна.». An object that also serves the program is
// given back in SubsystemServices for the window to install, never installed here.
SubsystemServices ЗарегистрироватьКомандыПодсистем(CommandWindow& window, ExportCommands& exports);
