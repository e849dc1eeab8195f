#pragma once

#include <QHash>
#include <QList>
#include <QPersistentModelIndex>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

#include "editor/GridCellEditing.h"

class PlanDescriptions;
class PlanDocument;
class QComboBox;
class QContextMenuEvent;
class TextGrid;
class НаборСправочников;
class СпискиЗначений;

// The floating cell editors of a grid, laid over the current cell when it is edited, chosen
// by the cell editor of the cell's column record: the text box "txtEdit" (no editor, or 20,
// read-only when the column names a sub-dialog), the style combos "ICm1" (1 point symbol,
// 2 line type, 3 colour; their last items ask for a radius, a width or a palette colour),
// the point-reference combo "CmU2" (4: the points of the paired point table; any other code
// with nothing in it) and the list combo "CmT" (10) with the items of the column's list
// editor: the user's list and the classifier's entries.
//
// Typed text and list values go into the cell at once; the column's limit stops further
// typing (a chosen list item is cut to it) but never cuts a longer text the cell holds
// already. The style and point combos are written when the cell is left, painted as their
// values say; the cell is then tidied and the table's numbers take their formats. An editor
// left as it was laid writes nothing: passing through a cell is no edit; nor does one that
// is hidden while its cell no longer holds what the editor last gave it (a paste, a row
// command). The keys move the current cell as the tables of GridCellEditing say; a list
// choice follows its rule (files, a file or folder, a whole row, the classifier search, a
// plain value).
//
// A right click in an editor's text box shows the box's editing menu, whose «Вырезать»,
// «Копировать» and «Вставить» are the copy and paste of the window the grid stands in
// (CellEditorMenu.h), as its keys and toolbar run them: a table on the clipboard goes into the
// cells from this one, never into this cell alone.
//
// A dialog asked for from an editor (a question, an input box, a chooser, the classifier
// search, the sub-editor of keyRed) runs at the next turn of the event loop, once the
// editor's own event is over: the editor may go while a modal window has the focus (its
// cell written by the dialog, the grid reset), so the dialog works on what was kept of the
// cell before it (its model index, the text at entry, the list's items), writes its result
// into the cell through the model and lays the editor over the cell again where the editing
// goes on. An editor is never closed because a modal window over its own window took the
// focus.
class CellEditorDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    struct Column {
        int editor = 0;      // ГрафРедактор read as a number
        int maxLength = 0;   // ГрафМаксДлина, 0 for none
        QString classifier;  // ГрафСправочник
        int record = -1;     // the column record, whose list editor `CmT`(record) this is
        // The first column of the geodetic basis and of the coordinate systems: its items
        // are whole rows, their cells joined by "|"; with keepLastColumn the grid's last
        // column is not filled from them.
        bool wholeRows = false;
        bool keepLastColumn = false;
    };

    // What the editors need of other parts of the program. Where nothing is given, the
    // command says in the status bar that it is not available yet.
    struct Hooks {
        // keyRed: the sub-editor of the current cell of a document column.
        std::function<void()> editDocument;
        // "Найти...": the classifier search over a list combo's items: the item of the entry
        // chosen, nothing when the search was cancelled.
        using Поиск = std::function<std::optional<QString>(const QStringList& items, const QString& caption,
                                                             const QString& classifier)>;
        Поиск searchClassifier;
        // Moves the current cell after a key (the view lays the next editor).
        std::function<void(const ЯчейкиТаблицы::Переход&)> move;
        // Where a key moves the current cell, for another editor's key tables; nothing (or
        // no rule): КлавишаРедактора.
        std::function<std::optional<ЯчейкиТаблицы::Переход>(const TextGrid&, ЯчейкиТаблицы::Клавиша, bool textEditor,
                                                             bool caretAtEnd, bool caretAtStart)>
            keyRule;
    };

    // `lists`: the item lists of the plan's list editors (nullptr: classifiers only).
    CellEditorDelegate(QList<Column> columns, const НаборСправочников* classifiers, QObject* parent = nullptr,
                       const СпискиЗначений* lists = nullptr);

    // The plan, the description records and the grid's element number: without them the
    // editors only write texts.
    void setContext(PlanDocument* plan, PlanDescriptions* descriptions, int element);
    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    // The commands of other parts alone (the move stays the view's).
    void setCommands(std::function<void()> editDocument, Hooks::Поиск searchClassifier) {
        m_hooks.editDocument = std::move(editDocument);
        m_hooks.searchClassifier = std::move(searchClassifier);
    }

    void setKeyRule(decltype(Hooks::keyRule) rule) { m_hooks.keyRule = std::move(rule); }
    // The item lists of the list editors (nullptr: classifiers only); read as an editor opens.
    void setLists(const СпискиЗначений* lists) { m_lists = lists; }

    // Escape of the main window: the editor commits and closes as leaving its cell closes it,
    // without a move. What was typed or pasted stays in the cell; a text the column refuses goes
    // back to the cell's text at entry and the status says why, as Return does. A cell that
    // holds its text at entry again (put back, or typed back) leaves no unsaved change: when the
    // plan had none as the editor was laid, it has none again. A cell that a command wrote
    // meanwhile keeps what it holds.
    void commitAndClose(QWidget* editor);
    // The edit cancelled (GridView::cancelFloatingEditor, a sub-document editor's Escape): the
    // editor closes without writing, and a cell its typing wrote through gets back its text at
    // entry; a plan that had no unsaved change as the editor was laid has none again. A cell
    // that a command wrote meanwhile keeps what it holds.
    void revertAndClose(QWidget* editor);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    TextGrid* grid() const;
    // The editor's text written through to its cell (cut to the limit).
    void writeThrough(QWidget* editor, const QModelIndex& index, const QString& text, int maxLength) const;
    // The menu of a right click in the editor's text box (CellEditorMenu.h); false (the box's
    // own menu) for an editor outside an editor window.
    bool editMenu(QWidget* editor, const QContextMenuEvent* event);
    void styleItemChosen(QComboBox* combo, int item, int code);
    void listItemChosen(QComboBox* combo, int item, const Column& column);
    // Commits the editor, closes it and moves as the key says.
    void finish(QWidget* editor, const ЯчейкиТаблицы::Переход& move);
    // Closes the editor without writing it (the cell was written otherwise).
    void drop(QWidget* editor);
    // A dialog of the editor over `cell`: the editor is closed without writing, and `dialog`
    // runs at the next turn of the event loop while the cell (still valid) and this delegate
    // are there; `dialog` never touches the editor.
    void dialogLater(QWidget* editor, std::function<void(const QPersistentModelIndex& cell)> dialog);
    // The editor laid over the cell again (the editing goes on there).
    void enterAgain(const QPersistentModelIndex& cell);
    // Moves on from the cell as a key of a style combo does (СледующаяЯчейка).
    void nextCell(const QPersistentModelIndex& cell);
    // The leave step's tidying of a cell and the number formats of the table.
    void tidyCell(TextGrid& grid, int row, int col) const;
    // The choice of a whole-row item (see ЗаполнитьСтроку); false for an item without "|".
    bool spreadRow(QWidget* editor, const QString& item, const QModelIndex& index, bool keepLastColumn) const;
    void notAvailable(const QString& what) const;

    QList<Column> m_columns;
    const НаборСправочников* m_classifiers;
    const СпискиЗначений* m_lists;
    PlanDocument* m_plan = nullptr;
    PlanDescriptions* m_descriptions = nullptr;
    int m_element = -1;
    Hooks m_hooks;
    mutable QHash<QWidget*, QPersistentModelIndex> m_cells;
};
