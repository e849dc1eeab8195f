#pragma once

#include <QList>
#include <QString>
#include <QStyledItemDelegate>

class НаборСправочников;
class СпискиЗначений;

// The floating cell editors of a grid, laid over the current cell when it is edited, chosen
// by the cell editor of the cell's column record: the text box "txtEdit" (no editor, or 20,
// read-only when the column names a sub-dialog), the style combos "ICm1" (1 point symbol,
// 2 line type, 3 colour), the point-reference combo "CmU2" (4, 5) and the list combo "CmT"
// (10) with the items of the column's list editor: the user's list and the classifier's
// entries (the classifier's alone while no list editor was made for the column). Whatever
// the editor holds goes into the cell; an item of a whole-row list that holds "|" fills the
// row's cells instead.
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

    // `lists`: the item lists of the plan's list editors (nullptr: classifiers only).
    CellEditorDelegate(QList<Column> columns, const НаборСправочников* classifiers, QObject* parent = nullptr,
                       const СпискиЗначений* lists = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    // The choice of a whole-row item: its pieces, trimmed, go into grid columns 1 .. of the
    // editor's row (the last column kept when the column says so); a column without a
    // piece keeps its text; the editor closes. An item without "|" is a plain choice.
    void spreadRow(QWidget* editor, const QString& item, const QModelIndex& index, bool keepLastColumn) const;

    QList<Column> m_columns;
    const НаборСправочников* m_classifiers;
    const СпискиЗначений* m_lists;
};
