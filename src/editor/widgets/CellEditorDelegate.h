#pragma once

#include <QList>
#include <QString>
#include <QStyledItemDelegate>

class НаборСправочников;

// The floating cell editors of a grid, laid over the current cell when it is edited, chosen
// by the cell editor of the cell's column record: the text box "txtEdit" (no editor, or 20,
// read-only when the column names a sub-dialog), the style combos "ICm1" (1 point symbol,
// 2 line type, 3 colour), the point-reference combo "CmU2" (4, 5) and the list combo "CmT"
// (10) with its classifier's items. Whatever the editor holds goes into the cell.
class CellEditorDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    struct Column {
        int editor = 0;      // ГрафРедактор read as a number
        int maxLength = 0;   // ГрафМаксДлина, 0 for none
        QString classifier;  // ГрафСправочник
    };

    CellEditorDelegate(QList<Column> columns, const НаборСправочников* classifiers, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QList<Column> m_columns;
    const НаборСправочников* m_classifiers;
};
