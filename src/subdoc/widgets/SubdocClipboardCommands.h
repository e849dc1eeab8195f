#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

#include "platform/Clipboard.h"

class SubdocCommandWindow;
class QWidget;

// Copy and Paste of the sub-document editor (`Копировать`, `Вставить`) over what has the
// focus in its window: the editor windows' one piece (ClipboardCore.h), which the main window
// runs as well; the outcome goes to the window's status bar.
//
// Keys (through the window's command dispatch): Ctrl+C and Ctrl+Insert copy; Ctrl+V and
// Shift+Insert paste (the command puts the text in itself and the key goes no further, so the
// clipboard is never rewritten: a single-line field takes the pasted lines joined by blanks).
class SubdocClipboardCommands : public QObject {
    Q_OBJECT
public:
    explicit SubdocClipboardCommands(SubdocCommandWindow& window);
    ~SubdocClipboardCommands() override;

    // `Копировать`.
    void Копировать();
    // `Вставить`(ins): ins is set for the toolbar and Shift+Insert; the command inserts the text
    // itself either way.
    void Вставить(bool ins);

private:
    // The focused control of this window, nullptr when the focus is elsewhere.
    QWidget* активный() const;

    SubdocCommandWindow& m_window;
    std::optional<Service<Clipboard>::Scope> m_systemClipboard;
};
