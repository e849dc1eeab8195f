#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include "editor/ClipboardText.h"
#include "editor/TablePaste.h"

class EditorWindow;
class GridView;
class QWidget;

// ClipboardCore: Copy and Paste (`Копировать`, `Вставить`) over what has the focus in an editor
// window, one piece for the main window (ClipboardCommands) and a sub-document editor
// (SubdocClipboardCommands), which only register their keys and say where the status goes. A
// floating cell editor or a table field exchange blocks of cells (ВставкаВТаблицу), the table a
// clipboard gives read once (ТаблицаБуфераДляВставки); the tab strip gives its caption; a text,
// date or list field its selected text, and takes a paste at its caret.
class ClipboardCore {
public:
    // `Копировать` of the control (the focused one of the window).
    static void Копировать(EditorWindow& window, QWidget* control);
    // `Вставить`(insert) into the control: insert is set for the toolbar and Shift+Insert, clear
    // for Ctrl+V; the command puts the text in itself either way.
    static void Вставить(EditorWindow& window, QWidget* control, bool insert);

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
    // gives; other kinds take nothing, and the status says why (ОтказВставкиВПоле).
    static void вставитьВПоле(QWidget* control, const QString& kind, const QString& value);
    // What the status says where a field of the kind takes no paste: why, as far as the kind tells.
    static QString ОтказВставкиВПоле(const QString& kind);
    // What a paste writes as far as it is read before the paste's questions: the block read
    // (ПрочитатьБуфер), or, for a table of the clipboard's HTML too large to read at once into a
    // table field, the table's size alone (`размер`, РазмерТаблицыHtml) beside what was taken
    // (`взято`), read by дочитатьБуфер once the questions are answered.
    struct Вставляемое {
        ТаблицаБуфера блок;
        std::optional<ВставкаВТаблицу::РазмерБлока> размер;
        std::shared_ptr<const СодержимоеБуфера> взято;
    };
    // The table paste into the grid of table field n of the window: the cell editor `editor`
    // (nullptr: the grid itself) closes first for a block or several cells; a single value may
    // end at its caret. A block known by its size alone is read after the paste's questions.
    static void вставитьВТаблицу(EditorWindow& window, int n, const Вставляемое& что, bool insert, QWidget* editor);
    // What the paste takes of the clipboard (Clipboard::taking), taken and read off the window's
    // thread (ПрочитатьБуферВФоне) unless it is in hand and small; a large table of HTML into a
    // table field is left to read after the questions. Nothing, with the status, where there is
    // nothing to paste, it could not be taken, or the user cancelled the reading.
    static std::optional<Вставляемое> прочитатьБуфер(QWidget* окно, bool вТаблицу);
    // The reading of a large table the paste left for after its questions, off the window's thread
    // (ПрочитатьБуферВФоне); nothing, with the status, where it gives nothing to paste or the user
    // cancelled it.
    static std::optional<ТаблицаБуфера> дочитатьБуфер(QWidget* окно, const СодержимоеБуфера& взято);
};
