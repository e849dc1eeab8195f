/*
 * Shows one table of the plan as a Qt table view and keeps the plan's TextGrid in step with the
 * view's current cell, selection and column widths. Grid row 0 and column 0 hold captions and
 * become the headers, so model indexes are one less than grid numbers. Moves of the current cell
 * are written to the grid first, then announced, and may open the floating cell editor. Row
 * commands change the grid and then put the view's current cell back from it. Two flags separate
 * the view's own changes from the user's: m_applying for widths and m_moving for the current cell.
 */
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <utility>

#include <cmath>

#include "editor/widgets/GridView.h"

#include "editor/PageLayout.h"
#include "editor/GridCellEditing.h"
#include "editor/GridRows.h"
#include "editor/widgets/CaptionHeader.h"
#include "editor/widgets/CellEditorDelegate.h"
#include "editor/widgets/TextGridModel.h"
#include "plan/PlanDocument.h"

namespace {
// Rounds to the nearest pixel, so a round trip is not exact: at 15 twips a pixel, 100 twips become
// 7 pixels, which convert back to 105.
int toPixels(int twips) { return static_cast<int>(std::lround(twips / ТвиповНаПиксель)); }
int toTwips(int pixels) { return static_cast<int>(std::lround(pixels * ТвиповНаПиксель)); }
}  // namespace

GridView::GridView(PlanDocument& plan, int elementNumber, QWidget* parent)
    : QTableView(parent), m_plan(plan), m_element(elementNumber), m_model(new TextGridModel(plan, elementNumber, this)) {
    setHorizontalHeader(new CaptionHeader(this));
    setModel(m_model);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Lets narrow columns keep their width instead of being widened to the style's minimum.
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(toPixels(static_cast<int>(page::ВысотаЛинии)));
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &GridView::columnResized);
    // A model reset drops the view's current cell and selection. Slots run in the order of
    // connection, so the widths are laid first and the cell is then restored from the grid.
    connect(m_model, &QAbstractItemModel::modelReset, this, &GridView::applyColumnWidths);
    connect(m_model, &QAbstractItemModel::modelReset, this, &GridView::restoreCurrentCell);
    applyColumnWidths();
}

// Looked up in the plan at each call rather than stored; callers must allow for null.
TextGrid* GridView::grid() const { return m_plan.grid(m_element); }

int GridView::captionRowHeight(const TextGrid& grid, const QFont& font) {
    return CaptionHeader::neededHeight(grid, font, toPixels(static_cast<int>(page::ВысотаЛинии)));
}

void GridView::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    // Shown widths and the caption height are measured with the header's font, so a new font
    // requires laying them again.
    if (event->type() == QEvent::FontChange)
        applyColumnWidths();
}

void GridView::applyColumnWidths() {
    const TextGrid* g = grid();
    if (!g)
        return;
    // Resizing sections here fires sectionResized; the flag keeps rounded or caption-adjusted
    // widths from overwriting the grid's own.
    m_applying = true;
    for (int col = 1; col < g->cols(); ++col) {
        const int width = CaptionHeader::shownWidth(g->text(0, col), horizontalHeader()->font(), toPixels(g->colWidth(col)));
        // A column whose shown width is zero or less is hidden, and comes back once it has a width
        // again.
        horizontalHeader()->setSectionHidden(col - 1, width <= 0);
        if (width > 0)
            horizontalHeader()->resizeSection(col - 1, width);
    }
    // Grid column 0 is the row header, kept at least one pixel wide.
    verticalHeader()->setFixedWidth(std::max(toPixels(g->colWidth(0)), 1));
    horizontalHeader()->setFixedHeight(captionRowHeight(*g, horizontalHeader()->font()));
    m_applying = false;
}

void GridView::columnResized(int logicalIndex, int oldSize, int newSize) {
    if (m_applying || newSize == oldSize)
        return;
    // Only a resize from outside applyColumnWidths reaches the grid, in twips; section 0 is grid
    // column 1.
    if (TextGrid* g = grid())
        g->setColWidth(logicalIndex + 1, toTwips(newSize));
}

void GridView::setCurrentGridCell(int row, int col) {
    // Takes grid numbers. A cell outside the data area gives an invalid index and the call does
    // nothing.
    const QModelIndex cell = m_model->index(row - 1, col - 1);
    if (cell.isValid())
        setCurrentIndex(cell);
}

void GridView::closeFloatingEditor() {
    if (state() != EditingState || !selectionModel())
        return;
    // Leaving the cell commits the editor's text and closes it; the selected block stays what
    // it was (the commands that close the editor first read it afterwards).
    TextGrid* g = grid();
    // Saved because currentChanged collapses the grid's selection to a single cell when the index
    // returns.
    const int rowSel = g ? g->rowSel : 0, colSel = g ? g->colSel : 0;
    const QModelIndex cell = currentIndex();
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
    // Committing may have replaced the grid or moved its current cell; the block is put back only
    // if neither happened, and clamped in case the table has shrunk.
    if (g && grid() == g && g->row == TextGridModel::gridRow(cell) && g->col == TextGridModel::gridCol(cell)) {
        g->rowSel = std::clamp(rowSel, 0, g->rows() - 1);
        g->colSel = std::clamp(colSel, 0, g->cols() - 1);
    }
}

void GridView::cancelFloatingEditor() {
    if (state() != EditingState || !m_delegate)
        return;
    // Discards the edit, unlike closeFloatingEditor, and returns the keyboard to the grid.
    if (QWidget* editor = indexWidget(currentIndex()))
        m_delegate->revertAndClose(editor);
    setFocus();
}

void GridView::setFixedTextActive(bool active) { m_model->setFixedTextActive(active); }

QPoint GridView::selectionStart() const {
    const TextGrid* g = grid();
    if (!g)
        return {};
    // Points hold the column in x and the row in y.
    const QPoint current(g->col, g->row);
    const int top = std::min(g->row, g->rowSel), bottom = std::max(g->row, g->rowSel);
    const int left = std::min(g->col, g->colSel), right = std::max(g->col, g->colSel);
    const QPoint start = m_selectionStart;
    // A null point means no start was recorded, and a start outside the selected block is stale.
    // With rows 2 to 5 selected, a start in row 7 is dropped and the current cell is returned.
    if (start.isNull() || start.y() < top || start.y() > bottom || start.x() < left || start.x() > right)
        return current;
    return start;
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    TextGrid* g = grid();
    if (!g || !current.isValid())
        return;
    // Every move first collapses the selection to the new cell; a block that already contains the
    // cell is taken over again below.
    g->row = g->rowSel = TextGridModel::gridRow(current);
    g->col = g->colSel = TextGridModel::gridCol(current);
    // The start moves with the cell unless a drag or Shift is stretching the selection.
    if (!m_stretching || m_selectionStart.isNull())
        m_selectionStart = QPoint(g->col, g->row);
    // A drag or Shift+click sets the selected block before it moves the current cell into it:
    // the block's far corner stays the other end of the selection.
    if (selectionModel() && selectionModel()->isSelected(current))
        takeSelectionCorner();
    // Sent after the grid's row, column and corner are set, so receivers can read them.
    emit cellEntered(m_element, g->row, g->col);
    // The floating editor follows the current cell while the user moves in the grid (the
    // first current cell that the grid's focus sets is no move).
    if (m_delegate && !m_moving && previous.isValid() && hasFocus() && state() != EditingState) {
        // An editor opened under a held button would get in the way of dragging a block, so
        // opening waits for the release.
        if (m_mouseHeld)
            m_editOnRelease = true;
        else
            edit(current, QAbstractItemView::AllEditTriggers, nullptr);
    }
}

void GridView::mousePressEvent(QMouseEvent* event) {
    // Set before the base handler, which moves the current cell and so reaches currentChanged,
    // where these flags are read.
    m_mouseHeld = event->button() == Qt::LeftButton;
    m_editOnRelease = false;
    // A press starts a selection at its cell; Shift+click stretches the one there is.
    m_stretching = event->modifiers().testFlag(Qt::ShiftModifier);
    QTableView::mousePressEvent(event);
    // From here until release, a left-button move counts as a drag and stretches the selection.
    m_stretching = m_mouseHeld;
}

void GridView::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    m_stretching = false;
    if (event->button() != Qt::LeftButton)
        return;
    m_mouseHeld = false;
    // Reading the request also clears it, so one press opens at most one editor.
    const bool open = std::exchange(m_editOnRelease, false);
    // A block dragged or Shift+clicked stays selected for the commands (F9 numbers it); a click
    // on one cell lays its editor.
    const TextGrid* g = grid();
    if (open && g && g->row == g->rowSel && g->col == g->colSel && hasFocus() && state() != EditingState &&
        currentIndex().isValid())
        edit(currentIndex(), QAbstractItemView::AllEditTriggers, nullptr);
}

void GridView::setCellEditors(CellEditorDelegate* delegate, PlanDescriptions* descriptions) {
    m_delegate = delegate;
    m_descriptions = descriptions;
    setItemDelegate(delegate);
    CellEditorDelegate::Hooks hooks;
    // Lets the cell editor ask for a move to another cell, or for a new row, through the same path
    // as Enter in the grid.
    hooks.move = [this](const ЯчейкиТаблицы::Переход& move) { moveTo(move.строка, move.столбец, move.добавитьСтроку); };
    delegate->setHooks(std::move(hooks));
    // Adds a click on an already selected cell to the triggers that open an editor.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
}

bool GridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    TextGrid* g = grid();
    // The view asks with no trigger on every press and move of the mouse: no cell is entered.
    if (!m_descriptions || !g || !index.isValid() || trigger == QAbstractItemView::NoEditTriggers)
        return QTableView::edit(index, trigger, event);
    // Entering the cell: the column's editor, or none (a loading plan, the attachments of
    // generations 2 and 3); a hidden column opens the one to its left.
    const int col = g->col;
    // The grid must point at the requested cell before ВойтиВЯчейку looks at it, since that call
    // works on the grid's position and may change the column.
    g->row = TextGridModel::gridRow(index);
    g->col = TextGridModel::gridCol(index);
    const ЯчейкиТаблицы::Вход entry = ЯчейкиТаблицы::ВойтиВЯчейку(*g, m_element, *m_descriptions);
    if (!entry.открыть) {
        g->col = col;
        return false;
    }
    QModelIndex target = index;
    // If column 4 is asked for and the grid comes back with column 3, the editor opens at model
    // column 2. m_moving keeps this move of the current cell from opening an editor of its own.
    if (TextGridModel::gridCol(index) != g->col) {
        target = m_model->index(index.row(), g->col - 1);
        m_moving = true;
        setCurrentIndex(target);
        m_moving = false;
    }
    return QTableView::edit(target, trigger, event);
}

void GridView::keyPressEvent(QKeyEvent* event) {
    // A move with Shift held stretches the selection from its start; any other starts anew.
    struct Restore {
        bool& flag;
        bool was;
        // Puts the earlier stretching state back on every return path, so a Shift move does not
        // affect later ones.
        ~Restore() { flag = was; }
    } restore{m_stretching, std::exchange(m_stretching, event->modifiers().testFlag(Qt::ShiftModifier))};
    TextGrid* g = grid();
    // Without cell editors, or for a table closed to editing, Enter, Insert and Delete get only
    // Qt's own handling.
    if (!m_descriptions || !g || СтрокиТаблицы::ТаблицаБезРедактирования(*m_descriptions, m_element)) {
        QTableView::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        const ЯчейкиТаблицы::Переход move = ЯчейкиТаблицы::EnterВТаблице(*g);
        moveTo(move.строка, move.столбец, move.добавитьСтроку);
        return;
    }
    if (key == Qt::Key_Insert) {
        insertRows();
        return;
    }
    if (key == Qt::Key_Delete) {
        // A block of several cells goes to deleteRows with the contents check, with or without
        // Shift.
        const СтрокиТаблицы::Выделение s = СтрокиТаблицы::ВыделениеТаблицы(*g);
        if (!s.однаЯчейка()) {
            deleteRows(true);
            return;
        }
        // An exact comparison: Shift together with another modifier does not delete the row.
        if (event->modifiers() == Qt::ShiftModifier) {
            deleteRows(false);
            return;
        }
        // Delete on one cell without Shift changes nothing in the grid.
        return;
    }
    QTableView::keyPressEvent(event);
}

void GridView::appendRow() {
    if (TextGrid* g = grid(); g && m_descriptions) {
        ЯчейкиТаблицы::Cells(*g, g->row, g->col);
        СтрокиТаблицы::ДобавитьСтрокуВКонец(*g, m_element, *m_descriptions);
        // The new row changes the grid behind the view, so the view's current cell is taken from
        // the grid again.
        restoreCurrentCell();
    }
}

void GridView::moveTo(int row, int col, bool append) {
    if (append) {
        appendRow();
    } else if (TextGrid* g = grid()) {
        // Clamps to the data cells: in a grid of 5 rows, row 9 becomes 4, which is model row 3.
        const QModelIndex cell = m_model->index(std::clamp(row, 1, g->rows() - 1) - 1, std::clamp(col, 1, g->cols() - 1) - 1);
        if (cell.isValid())
            setCurrentIndex(cell);
    }
    // Focus has to be on the grid before the editor opens.
    setFocus(Qt::OtherFocusReason);
    // The move above may already have opened the editor through currentChanged; the state check
    // prevents a second opening.
    if (m_delegate && state() != EditingState && currentIndex().isValid())
        edit(currentIndex(), QAbstractItemView::AllEditTriggers, nullptr);
}

bool GridView::insertRows() {
    // Text being typed is committed before rows shift, while the cell it belongs to is still in
    // place.
    closeFloatingEditor();
    TextGrid* g = grid();
    if (!g || !m_descriptions)
        return false;
    const bool changed = СтрокиТаблицы::ВставитьСтроки(g, m_element, *m_descriptions, m_rowRules);
    restoreCurrentCell();
    return changed;
}

bool GridView::deleteRows(bool checkContents) {
    TextGrid* g = grid();
    if (!g || !m_descriptions)
        return false;
    СтрокиТаблицы::Хуки hooks;
    // The editors are hidden without being written: the rows under them go.
    hooks.убратьКомбо = [this] {
        // closeEditor alone does not commit, so the editor's text is dropped.
        if (state() == EditingState)
            if (QWidget* editor = indexWidget(currentIndex()))
                closeEditor(editor, QAbstractItemDelegate::NoHint);
    };
    // Cleared cells: the editor over one of them goes without writing its old text back.
    hooks.очиститьРедактор = hooks.убратьКомбо;
    // Called with an element number, it runs the plan's rules for leaving that cell.
    hooks.покинутьЯчейку = [this](int n) { ЯчейкиТаблицы::ПокинутьЯчейку(m_plan, *m_descriptions, n); };
    const bool changed =
        СтрокиТаблицы::УдалитьСтроки(g, m_element, *m_descriptions, checkContents, hooks, m_rowRules);
    restoreCurrentCell();
    return changed;
}

void GridView::restoreCurrentCell() {
    TextGrid* g = grid();
    // Row or column 0 is a caption position with no model cell to select.
    if (!g || !selectionModel() || g->row < 1 || g->col < 1)
        return;
    m_moving = true;
    const QModelIndex current = m_model->index(g->row - 1, g->col - 1);
    const QModelIndex corner = m_model->index(std::max(g->rowSel, 1) - 1, std::max(g->colSel, 1) - 1);
    // Saved before the index moves, since currentChanged and selectionChanged both overwrite the
    // corner.
    const int rowSel = g->rowSel, colSel = g->colSel;
    if (current.isValid()) {
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        // Selects the whole rectangle between the current cell and the corner, replacing any
        // earlier selection.
        if (corner.isValid())
            selectionModel()->select(QItemSelection(current, corner), QItemSelectionModel::ClearAndSelect);
    }
    // Moving the current index made it the whole selection in the grid: the corner is the grid's.
    g->rowSel = rowSel;
    g->colSel = colSel;
    m_moving = false;
}

void GridView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QTableView::selectionChanged(selected, deselected);
    // Keeps the grid's corner current when the block changes while the current cell stays put.
    takeSelectionCorner();
}

void GridView::takeSelectionCorner() {
    TextGrid* g = grid();
    const QModelIndexList indexes = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    if (!g || indexes.isEmpty())
        return;
    // The corner of the selection away from the current cell.
    int rowSel = g->row, colSel = g->col;
    for (const QModelIndex& index : indexes) {
        // Finds the farthest selected row and column separately. With the current cell at row 2,
        // column 3 and a block over rows 2 to 5 and columns 1 to 3, the corner becomes row 5,
        // column 1.
        const int row = TextGridModel::gridRow(index), col = TextGridModel::gridCol(index);
        if (std::abs(row - g->row) > std::abs(rowSel - g->row))
            rowSel = row;
        if (std::abs(col - g->col) > std::abs(colSel - g->col))
            colSel = col;
    }
    g->rowSel = rowSel;
    g->colSel = colSel;
}
