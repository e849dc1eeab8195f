#pragma once

#include <QAbstractTableModel>
#include <QImage>

#include <functional>

class PlanDocument;
class TextGrid;

// A table field's text grid as a Qt item model: the grid's data cells (rows 1 .. rows - 1,
// columns 1 .. cols - 1) are the model's cells, its caption row 0 the horizontal header and
// its row-number column 0 the vertical header. Edits write the grid, which marks the plan
// changed; changes of the grid from anywhere reach the views. The model follows the plan's
// grid of its element number, also when that grid is replaced.
class TextGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TextGridModel(PlanDocument& plan, int elementNumber, QObject* parent = nullptr);
    ~TextGridModel() override;

    int elementNumber() const { return m_element; }
    TextGrid* grid() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The text of the fixed cells (captions and row numbers) is in the button text colour
    // while the instance exists, greyed otherwise.
    void setFixedTextActive(bool active);
    bool fixedTextActive() const { return m_fixedActive; }

    // The picture a cell shows for its picture index, by grid column (the style pictures of
    // the column's cell editor); without a source cells show no picture.
    using PictureSource = std::function<QImage(int col, int picture)>;
    void setPictureSource(PictureSource source) { m_pictures = std::move(source); }

    // Grid cell of a model index and back.
    static int gridRow(const QModelIndex& index) { return index.row() + 1; }
    static int gridCol(const QModelIndex& index) { return index.column() + 1; }

private:
    class Link;
    void gridChanged(int row, int col);
    void gridReplaced();

    PlanDocument& m_plan;
    int m_element;
    bool m_fixedActive = true;
    Link* m_link;
    PictureSource m_pictures;
    int m_rows = 0;
    int m_cols = 0;
};
