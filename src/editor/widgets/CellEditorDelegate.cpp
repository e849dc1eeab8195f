#include "editor/widgets/CellEditorDelegate.h"

#include "drawing/widgets/StyleCombos.h"
#include "plan/ValueLists.h"

#include <QComboBox>
#include <QLineEdit>

namespace {
constexpr int кБезОграничения = 32767;
}  // namespace

CellEditorDelegate::CellEditorDelegate(QList<Column> columns, const НаборСправочников* classifiers, QObject* parent,
                                       const СпискиЗначений* lists)
    : QStyledItemDelegate(parent), m_columns(std::move(columns)), m_classifiers(classifiers), m_lists(lists) {}

QWidget* CellEditorDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    const Column column = m_columns.value(index.column());
    switch (column.editor) {
    case 1:
    case 2:
    case 3: {
        auto* combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("ICm1"));
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        if (column.editor == 1)
            ЗаполнитьСимволыТочек(combo);
        else if (column.editor == 2)
            ЗаполнитьТипыЛиний(combo);
        else
            ЗаполнитьЦвета(combo);
        return combo;
    }
    case 4:
    case 5: {
        auto* combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("CmU2"));
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        return combo;
    }
    case 10: {
        auto* combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("CmT"));
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        if (m_lists && m_lists->естьГрафа(column.record))
            combo->addItems(m_lists->элементыГрафы(column.record));
        else if (m_classifiers && !column.classifier.isEmpty())
            combo->addItems(ЭлементыСпискаКлассификатора(*m_classifiers, column.classifier, QString()));
        if (column.maxLength > 0)
            combo->lineEdit()->setMaxLength(column.maxLength);
        if (column.wholeRows) {
            const QPersistentModelIndex cell(index);
            connect(combo, &QComboBox::activated, this, [this, combo, cell, keep = column.keepLastColumn](int item) {
                if (item >= 0 && cell.isValid())
                    spreadRow(combo, combo->itemText(item), cell, keep);
            });
        }
        return combo;
    }
    default: {
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(QStringLiteral("txtEdit"));
        edit->setMaxLength(column.maxLength > 0 ? column.maxLength : кБезОграничения);
        edit->setReadOnly(column.editor == 20 && !column.classifier.isEmpty());
        return edit;
    }
    }
}

void CellEditorDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const int item = combo->findText(text, Qt::MatchFixedString);
        combo->setCurrentIndex(item);
        combo->setEditText(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        edit->setText(text);
        edit->selectAll();
    }
}

void CellEditorDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        model->setData(index, combo->currentText(), Qt::EditRole);
    else if (auto* edit = qobject_cast<QLineEdit*>(editor); edit && !edit->isReadOnly())
        model->setData(index, edit->text(), Qt::EditRole);
}

void CellEditorDelegate::spreadRow(QWidget* editor, const QString& item, const QModelIndex& index,
                                   bool keepLastColumn) const {
    const QString chosen = item.trimmed();
    if (!chosen.contains(u'|'))
        return;
    auto* model = const_cast<QAbstractItemModel*>(index.model());
    const QStringList parts = chosen.split(u'|');
    // Model column c is grid column c + 1; the grid's columns 1 .. cols - m take the pieces.
    const int last = model->columnCount() - (keepLastColumn ? 2 : 1);
    for (int c = 0; c <= last && c < parts.size(); ++c)
        model->setData(model->index(index.row(), c), parts[c].trimmed(), Qt::EditRole);
    // The editor closes on the first piece, so that leaving it writes nothing else.
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        combo->setEditText(parts.first().trimmed());
    emit const_cast<CellEditorDelegate*>(this)->closeEditor(editor, QAbstractItemDelegate::NoHint);
}
