#pragma once

#include <QTableView>

#include <functional>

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
    // The text of the fixed cells: active while the instance exists, greyed otherwise.
    void setFixedTextActive(bool active);

signals:
    // A cell of the grid was entered (row and column in grid numbers).
    void cellEntered(int elementNumber, int row, int col);

protected:
    void changeEvent(QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    void columnResized(int logicalIndex, int oldSize, int newSize);

    PlanDocument& m_plan;
    int m_element;
    TextGridModel* m_model;
    bool m_applying = false;
};
