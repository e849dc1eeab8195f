#pragma once

#include <QObject>
#include <QString>

#include <memory>

class Clipboard;
class ВыборИзСписка;
class GridView;
class CommandWindow;
class QWidget;

// The main window's Copy and Paste, the symbol insertion and the copy from another tab, over
// what has the focus; they use the window through its command context (CommandWindow.h). Registered in the window's command registry for "Copy" (the
// toolbar button, Ctrl+C, Ctrl+Insert), "Paste" (the toolbar button, Shift+Insert),
// "PasteKey" (Ctrl+V) and "keyCopyFrom".
//
// The window's keyboard table takes Ctrl+V before the focused control sees it, so the
// command itself puts the text in (the key and the button paste alike). Copy and Paste are the
// editor windows' one piece (ClipboardCore.h), which a sub-document editor runs as well; the
// texts and the table paste live in the model (ClipboardText.h, TablePaste.h, CopyFromInstance.h).
class ClipboardCommands : public QObject {
    Q_OBJECT
public:
    explicit ClipboardCommands(CommandWindow& window);
    ~ClipboardCommands() override;

    // Registers the commands in the window's registry.
    void registerCommands();
    // What the commands serve the program while the main window is open (it installs them,
    // MainWindow::installServices): the system clipboard and the choice dialog as the
    // calculations' list choice (calc/ListChoice.h).
    Clipboard& systemClipboard() const { return *m_systemClipboard; }
    ВыборИзСписка& listChoice() const { return *m_choice; }

    // `Копировать`.
    void Копировать();
    // `Вставить`(insert).
    void Вставить(bool insert);
    // `ВставитьСИМВ`: the tag of a symbol (such as "<sqrt>") at the caret of the focused
    // field or cell editor, into a date field, or into the selected cells of the grid in
    // use. For a combo box the selection remembered before the symbol dialog opened
    // (КомбоНачалоВыделения, КомбоДлинаВыделения) is replaced. `target`: the control that had
    // the focus when the symbol dialog opened (the focus may not be back when it returns);
    // nullptr: the focused control.
    void ВставитьСИМВ(const QString& text, QWidget* target = nullptr);
    int КомбоНачалоВыделения = -1;
    int КомбоДлинаВыделения = 0;
    // `CopyFrom`(False).
    void CopyFrom();

private:
    GridView* сеткаFG() const;

    CommandWindow& m_window;
    std::unique_ptr<Clipboard> m_systemClipboard;
    std::unique_ptr<ВыборИзСписка> m_choice;
};
