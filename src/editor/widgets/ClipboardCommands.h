#pragma once

#include <QObject>
#include <QString>

#include <memory>

#include "editor/TablePaste.h"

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
// command itself puts the text in (the key and the button paste alike). The texts and the
// table paste live in the model (ClipboardText.h, TablePaste.h, CopyFromInstance.h); here
// only what has the focus and where its caret is are read, and the result shown.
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

    // --- What the sub-document editor's clipboard shares ------------------------------------
    // The focused control (or `focus`), a combo's text box standing for its combo.
    static QWidget* активный();
    static QWidget* активный(QWidget* focus);
    // A floating cell editor: "ICm1", "CmU2", "CmT", "txtEdit".
    static bool редакторЯчейки(const QString& name);
    // The selected text of a line, combo or memo box ("" for other controls); line breaks CR LF.
    static QString выделенныйТекст(QWidget* control);
    // The caret insertion into a text control (through its own insertion, so the edit reaches
    // the document); false for a control without text.
    static bool вставитьУКурсора(QWidget* control, const QString& value, int start = -1, int length = 0);
    // The paste into a field's value control of the kind: a text, date-text or list box at its
    // caret (a single-line box gets the lines joined by blanks), a date picker the date the text
    // gives; other kinds take nothing ("Вставка не выполнена.").
    static void вставитьВПоле(QWidget* control, const QString& kind, const QString& value);
    // The table paste into a grid view: the cell editor `editor` (nullptr: the grid itself)
    // closes first for a block or several cells; a single value may end at its caret.
    // `п` gives the table's key, generation and renumbering; the target and insert flag are
    // set here.
    static void вставитьВТаблицу(GridView* view, const QString& value, bool insert, QWidget* editor,
                                 ВставкаВТаблицу::Параметры п);

private:
    GridView* сеткаFG() const;
    void вставитьВТаблицу(GridView* view, const QString& value, bool insert, QWidget* editor);

    CommandWindow& m_window;
    std::unique_ptr<Clipboard> m_systemClipboard;
    std::unique_ptr<ВыборИзСписка> m_choice;
};
