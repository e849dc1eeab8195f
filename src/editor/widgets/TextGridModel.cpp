/*
 * Shows one grid of the plan to Qt's views, reading each cell from the grid at the moment a view
 * asks for it. Only the row and column counts are kept here, as the size the views were last told.
 * An edit goes through setData into the grid and signals nothing itself; the views learn of
 * changes when a notice from the plan passes through Link to gridChanged or gridReplaced. The
 * first signals a single cell or header section while the size still matches, and otherwise falls
 * back to the second, a full reset.
 */
#include <QApplication>
#include <QColor>
#include <QPalette>

#include "editor/widgets/TextGridModel.h"

#include "app/SymbolText.h"
#include "drawing/StylePictures.h"
#include "plan/PlanDocument.h"

// Hears the plan on behalf of the model.
class TextGridModel::Link : public PlanObserver {
public:
    explicit Link(TextGridModel& model) : m_model(model) {}
    void gridChanged(int n, int row, int col) override {
        if (n == m_model.m_element)
            m_model.gridChanged(row, col);
    }
    void gridCreated(int n) override {
        if (n == m_model.m_element)
            m_model.gridReplaced();
    }
    // This notice carries no element number, so the model resets whatever grid it shows.
    void planReset() override { m_model.gridReplaced(); }

private:
    TextGridModel& m_model;
};

TextGridModel::TextGridModel(PlanDocument& plan, int elementNumber, QObject* parent)
    : QAbstractTableModel(parent), m_plan(plan), m_element(elementNumber), m_link(new Link(*this)) {
    m_plan.addObserver(m_link);
    // Row 0 and column 0 are headers: a grid of 5 rows and 4 columns gives 4 model rows and 3
    // columns. Without a grid both counts stay 0 until a notice leads to gridReplaced.
    if (const TextGrid* g = grid()) {
        m_rows = g->rows() - 1;
        m_cols = g->cols() - 1;
    }
}

TextGridModel::~TextGridModel() {
    // The plan must outlive the model, and the link leaves its observers before it is deleted, so
    // no notice reaches a dead object.
    m_plan.removeObserver(m_link);
    delete m_link;
}

// Looked up on every call, as a kept pointer would dangle once the plan replaces the grid.
TextGrid* TextGridModel::grid() const { return m_plan.grid(m_element); }

int TextGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }

int TextGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_cols; }

QVariant TextGridModel::data(const QModelIndex& index, int role) const {
    const TextGrid* g = grid();
    if (!g || !index.isValid())
        return {};
    const TextGrid::Cell& cell = g->cell(gridRow(index), gridCol(index));
    switch (role) {
    // The cell shows the characters of the symbol tags; the stored text, which the cell's
    // editor, the clipboard and the plan file take, keeps the tags.
    case Qt::DisplayRole:
        return ТекстССимволами(cell.text);
    case Qt::EditRole:
        return cell.text;
    // Colours are kept as R + 256 G + 65536 B; -1 (or 0 for a background) means none.
    case Qt::BackgroundRole:
        if (cell.backColor > 0)
            return ЦветИзЗначения(cell.backColor);
        return {};
    case Qt::ForegroundRole:
        // Unlike for a background, 0 counts as a colour here: black text.
        if (cell.foreColor >= 0)
            return ЦветИзЗначения(cell.foreColor);
        return {};
    case Qt::DecorationRole:
        if (cell.picture > 0 && m_pictures) {
            const QImage picture = m_pictures(gridCol(index), cell.picture);
            if (!picture.isNull())
                return picture;
        }
        return {};
    default:
        return {};
    }
}

bool TextGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    TextGrid* g = grid();
    if (!g || !index.isValid() || role != Qt::EditRole)
        return false;
    return g->setText(gridRow(index), gridCol(index), value.toString());
}

Qt::ItemFlags TextGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

QVariant TextGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    const TextGrid* g = grid();
    if (!g)
        return {};
    if (role == Qt::DisplayRole)
        return orientation == Qt::Horizontal ? g->text(0, section + 1) : g->text(section + 1, 0);
    // The whole caption as the column's tooltip.
    if (role == Qt::ToolTipRole && orientation == Qt::Horizontal && !g->text(0, section + 1).trimmed().isEmpty())
        return g->text(0, section + 1);
    if (role == Qt::ForegroundRole) {
        const QPalette palette = QApplication::palette();
        // Button text while the instance exists, button shadow while it does not.
        return palette.color(m_fixedActive ? QPalette::ButtonText : QPalette::Dark);
    }
    return {};
}

void TextGridModel::setFixedTextActive(bool active) {
    if (m_fixedActive == active)
        return;
    m_fixedActive = active;
    // An empty model is skipped, since its last section would be -1.
    if (m_cols > 0)
        emit headerDataChanged(Qt::Horizontal, 0, m_cols - 1);
    if (m_rows > 0)
        emit headerDataChanged(Qt::Vertical, 0, m_rows - 1);
}

void TextGridModel::gridChanged(int row, int col) {
    const TextGrid* g = grid();
    const int rows = g ? g->rows() - 1 : 0;
    const int cols = g ? g->cols() - 1 : 0;
    // A negative row, or a size other than the one the views know, cannot be told as a single
    // change.
    if (row < 0 || rows != m_rows || cols != m_cols) {
        gridReplaced();
        return;
    }
    if (row == 0 && col > 0) {
        emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
    } else if (col == 0 && row > 0) {
        emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
    } else if (row > 0 && col > 0) {
        // Grid cell (3, 2) is model cell (2, 1); the corner (0, 0) belongs to neither header and
        // signals nothing.
        const QModelIndex cell = index(row - 1, col - 1);
        emit dataChanged(cell, cell);
    }
}

void TextGridModel::gridReplaced() {
    beginResetModel();
    const TextGrid* g = grid();
    // The counts may change only between the begin and end calls, or views would hold indexes into
    // the old size.
    m_rows = g ? g->rows() - 1 : 0;
    m_cols = g ? g->cols() - 1 : 0;
    endResetModel();
}
