#include "editor/widgets/GridView.h"

#include "editor/PageLayout.h"
#include "editor/widgets/CaptionHeader.h"
#include "editor/widgets/TextGridModel.h"
#include "plan/PlanDocument.h"

#include <QEvent>
#include <QHeaderView>

#include <cmath>

namespace {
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
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(toPixels(static_cast<int>(page::ВысотаЛинии)));
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &GridView::columnResized);
    connect(m_model, &QAbstractItemModel::modelReset, this, &GridView::applyColumnWidths);
    applyColumnWidths();
}

TextGrid* GridView::grid() const { return m_plan.grid(m_element); }

int GridView::captionRowHeight(const TextGrid& grid, const QFont& font) {
    return CaptionHeader::neededHeight(grid, font, toPixels(static_cast<int>(page::ВысотаЛинии)));
}

void GridView::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        applyColumnWidths();
}

void GridView::applyColumnWidths() {
    const TextGrid* g = grid();
    if (!g)
        return;
    m_applying = true;
    for (int col = 1; col < g->cols(); ++col) {
        const int width = toPixels(g->colWidth(col));
        horizontalHeader()->setSectionHidden(col - 1, width <= 0);
        if (width > 0)
            horizontalHeader()->resizeSection(col - 1, width);
    }
    verticalHeader()->setFixedWidth(std::max(toPixels(g->colWidth(0)), 1));
    horizontalHeader()->setFixedHeight(captionRowHeight(*g, horizontalHeader()->font()));
    m_applying = false;
}

void GridView::columnResized(int logicalIndex, int oldSize, int newSize) {
    if (m_applying || newSize == oldSize)
        return;
    if (TextGrid* g = grid())
        g->setColWidth(logicalIndex + 1, toTwips(newSize));
}

void GridView::setCurrentGridCell(int row, int col) {
    const QModelIndex cell = m_model->index(row - 1, col - 1);
    if (cell.isValid())
        setCurrentIndex(cell);
}

void GridView::closeFloatingEditor() {
    if (state() != EditingState || !selectionModel())
        return;
    // Leaving the cell commits the editor's text and closes it.
    const QModelIndex cell = currentIndex();
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
}

void GridView::setFixedTextActive(bool active) { m_model->setFixedTextActive(active); }

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    TextGrid* g = grid();
    if (!g || !current.isValid())
        return;
    g->row = g->rowSel = TextGridModel::gridRow(current);
    g->col = g->colSel = TextGridModel::gridCol(current);
    emit cellEntered(m_element, g->row, g->col);
}

void GridView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QTableView::selectionChanged(selected, deselected);
    TextGrid* g = grid();
    const QModelIndexList indexes = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    if (!g || indexes.isEmpty())
        return;
    // The corner of the selection away from the current cell.
    int rowSel = g->row, colSel = g->col;
    for (const QModelIndex& index : indexes) {
        const int row = TextGridModel::gridRow(index), col = TextGridModel::gridCol(index);
        if (std::abs(row - g->row) > std::abs(rowSel - g->row))
            rowSel = row;
        if (std::abs(col - g->col) > std::abs(colSel - g->col))
            colSel = col;
    }
    g->rowSel = rowSel;
    g->colSel = colSel;
}
