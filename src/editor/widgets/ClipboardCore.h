#pragma once

#include <QString>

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
    // The table paste into the grid of table field n of the window: the cell editor `editor`
    // (nullptr: the grid itself) closes first for a block or several cells; a single value may
    // end at its caret. `примечание` follows the status where something was pasted; `объединения`
    // are the block's cells merged over rows (ТаблицаБуфера).
    static void вставитьВТаблицу(EditorWindow& window, int n, const QString& value, bool insert, QWidget* editor,
                                 const QString& примечание = {},
                                 const std::vector<ВставкаВТаблицу::ОбъединениеСтрок>& объединения = {});
    // What the paste writes (ПрочитатьБуфер): the clipboard taken (Clipboard::taking) and read off
    // the window's thread (ПрочитатьБуферВФоне), unless it is in hand and small; nothing, with the
    // status, where there is nothing to paste, it could not be taken, or the user cancelled the
    // reading.
    static std::optional<ТаблицаБуфера> прочитатьБуфер(QWidget* окно, bool вТаблицу);
};
