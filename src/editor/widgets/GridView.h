#pragma once

#include <QPoint>
#include <QTableView>

#include <functional>

#include "editor/GridRows.h"

class CellEditorDelegate;
class PlanDescriptions;
class PlanDocument;
class TextGrid;
class TextGridModel;

// The grid of a table field: a view over the plan's text grid of its element. The grid's
// caption row and row-number column are the view's headers (the captions whole, wrapped,
// the row as high as they need: CaptionHeader); column widths follow the
// grid's widths in twips (15 twips a pixel) and widths the user drags go back into it; the
// current cell and the selection are kept in the grid as the commands read them.
class GridView : public QTableView {
    Q_OBJECT
public:
    GridView(PlanDocument& plan, int elementNumber, QWidget* parent = nullptr);

    using QTableView::edit;

    int elementNumber() const { return m_element; }
    TextGrid* grid() const;
    TextGridModel* gridModel() const { return m_model; }

    // Column widths from the grid (twips) to the view, and the caption row's height.
    void applyColumnWidths();
    // The height in pixels of the caption row of a grid shown in `font`: one grid line, or
    // more where a caption needs more lines in its column.
    static int captionRowHeight(const TextGrid& grid, const QFont& font);
    // Moves the current cell to a grid cell (row 1 .., column 1 ..).
    void setCurrentGridCell(int row, int col);
    // Commits and closes the floating cell editor when one is open.
    void closeFloatingEditor();
    // Whether a floating cell editor is open over the current cell.
    bool floatingEditorOpen() const { return state() == EditingState; }
    // Closes the floating cell editor cancelling its edit: the cell holds again what it held
    // as the editor was laid (CellEditorDelegate::cancel); the grid keeps the focus.
    void cancelFloatingEditor();
    // The text of the fixed cells: active while the instance exists, greyed otherwise.
    void setFixedTextActive(bool active);
    // The cell where the selection of several cells began (row, column in grid numbers): the
    // cell the mouse went down on before a drag, or the current cell before a Shift+click or
    // Shift+arrows. The grid's current cell otherwise, and whenever that start lies outside
    // the block the grid holds selected.
    QPoint selectionStart() const;
    // The current cell and the selection the grid holds shown as they are (a command set them
    // in the grid: the pasted block), so that what is seen selected is what a copy takes.
    void showGridSelection() { restoreCurrentCell(); }

    // The floating cell editors over the description records: once given, entering a cell
    // (a click, a key, a move by a command while the grid has the focus) lays the editor of
    // its column over it, and the grid's keys work (Enter, Insert, Delete with a selection
    // of several cells, Shift+Delete).
    void setCellEditors(CellEditorDelegate* delegate, PlanDescriptions* descriptions);
    CellEditorDelegate* cellEditors() const { return m_delegate; }
    // The row commands on this grid (RowAdd and Insert: insert; RowDel, Delete and Shift+
    // Delete: delete, `checkContents` for Delete); true when the table changed.
    bool insertRows();
    bool deleteRows(bool checkContents);
    // The rules of the row commands (the main window's until set).
    void setRowRules(const СтрокиТаблицы::Правила& rules) { m_rowRules = rules; }
    // Appends an empty row and makes its first cell current.
    void appendRow();
    // Applies a key's move: a new row, or the current cell, then the editor of that cell.
    void moveTo(int row, int col, bool appendRow);

signals:
    // A cell of the grid was entered (row and column in grid numbers).
    void cellEntered(int elementNumber, int row, int col);

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void columnResized(int logicalIndex, int oldSize, int newSize);

    // The other end of the selection, as the grid keeps it: the selected cell farthest from the
    // current one.
    void takeSelectionCorner();
    // The current cell and selection from the grid, after the model was reset.
    void restoreCurrentCell();

    PlanDocument& m_plan;
    int m_element;
    CellEditorDelegate* m_delegate = nullptr;
    PlanDescriptions* m_descriptions = nullptr;
    bool m_moving = false;
    // While the mouse button is held (a click or a drag over a block of cells) the floating
    // editor waits; it is laid when the button comes up over one cell.
    bool m_mouseHeld = false;
    bool m_editOnRelease = false;
    // The start of the selection (column x, row y) and whether a move of the current cell now
    // stretches the selection from it (Shift held, or the mouse dragged) rather than starting anew.
    QPoint m_selectionStart;
    bool m_stretching = false;
    TextGridModel* m_model;
    bool m_applying = false;
    СтрокиТаблицы::Правила m_rowRules;
};
