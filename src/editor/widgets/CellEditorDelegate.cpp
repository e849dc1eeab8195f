#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include "editor/widgets/CellEditorDelegate.h"

#include "app/Globals.h"
#include "app/LoadingScope.h"
#include "app/widgets/ComboEdit.h"
#include "drawing/StyleCommands.h"
#include "drawing/widgets/StyleCombos.h"
#include "editor/CellAttachments.h"
#include "editor/GridCellEditing.h"
#include "editor/widgets/CellEditorMenu.h"
#include "editor/widgets/TextGridModel.h"
#include "model/ClassifierTable.h"
#include "model/DescriptionTables.h"
#include "plan/DrawingStyles.h"
#include "plan/ElementNumber.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "plan/ValueLists.h"
#include "platform/ColourChooser.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

using namespace ЯчейкиТаблицы;

namespace {

constexpr int кБезОграничения = 32767;
const char* const кТекстЯчейки = "cellText";  // what the editor last gave its cell, or found there
const char* const кЗагружен = "loaded";
const char* const кТекстВхода = "entryText";  // the cell's text when the editor was laid (ИсходныйТекстЯчейки)
const char* const кПоказано = "shownText";  // what a combo showed when it was loaded
const char* const кПрежнийТекст = "previousText";  // what the cell held before the last write-through
const char* const кИзмененоПриВходе = "changedAtEntry";  // the plan's unsaved-changes mark when laid

// The column's limit stops further typing only: a text that is longer already (from a paste,
// an import, a calculation or a plan file) is kept as it is, and may only shrink.
int допуск(int limit, const QString& text) {
    return limit > 0 ? std::max(limit, static_cast<int>(text.size())) : кБезОграничения;
}

// Sets a box's limit keeping its caret (a new limit sets the text again, which puts the caret
// at the end).
void ограничить(QLineEdit* line, int limit) {
    if (!line || line->maxLength() == limit)
        return;
    const int caret = line->cursorPosition();
    line->setMaxLength(limit);
    line->setCursorPosition(std::min(caret, static_cast<int>(line->text().size())));
}

// The editor's text as it was laid over the cell: passing through a cell is no edit.
bool нетизменен(const QWidget* editor, const QString& text) {
    return text == editor->property(кТекстВхода).toString();
}

QComboBox* combo(const QString& name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

QStringList itemsOf(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// The editor a key went to: a combo's line edit stands for its combo.
QWidget* editorOf(QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && qobject_cast<QLineEdit*>(widget) && qobject_cast<QComboBox*>(widget->parentWidget()))
        return widget->parentWidget();
    return widget;
}

}  // namespace

CellEditorDelegate::CellEditorDelegate(QList<Column> columns, const НаборСправочников* classifiers, QObject* parent,
                                       const СпискиЗначений* lists)
    : QStyledItemDelegate(parent), m_columns(std::move(columns)), m_classifiers(classifiers), m_lists(lists) {}

void CellEditorDelegate::setContext(PlanDocument* plan, PlanDescriptions* descriptions, int element) {
    m_plan = plan;
    m_descriptions = descriptions;
    m_element = element;
}

TextGrid* CellEditorDelegate::grid() const { return m_plan ? m_plan->grid(m_element) : nullptr; }

QWidget* CellEditorDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    const Column column = m_columns.value(index.column());
    auto* self = const_cast<CellEditorDelegate*>(this);
    QWidget* editor = nullptr;
    switch (РедакторПоКоду(column.editor)) {
    case Редактор::СимволТочки:
    case Редактор::ТипЛинии:
    case Редактор::Цвет: {
        QComboBox* box = combo(QStringLiteral("ICm1"), parent);
        if (column.editor == 1)
            ЗаполнитьСимволыТочек(box);
        else if (column.editor == 2)
            ЗаполнитьТипыЛиний(box);
        else
            ЗаполнитьЦвета(box);
        connect(box, &QComboBox::activated, self, [self, box, code = column.editor](int item) {
            self->styleItemChosen(box, item, code);
        });
        editor = box;
        break;
    }
    case Редактор::Точки:
    case Редактор::Прочий: {
        QComboBox* box = combo(QStringLiteral("CmU2"), parent);
        // The points of the paired point table of the same section instance.
        if (column.editor == 4 && m_plan && m_descriptions) {
            const QString pointTable = ПарнаяТаблицаТочек(m_descriptions->ЗаклИмя(ИндексОписания(m_element)));
            const int d = pointTable.isEmpty() ? -1 : m_descriptions->НомерЗакладки(pointTable);
            if (const TextGrid* points = d < 0 ? nullptr : m_plan->grid(НомерЭлемента(ЭкземплярЭлемента(m_element), d)))
                box->addItems(ЭлементыТочек(*points));
        }
        editor = box;
        break;
    }
    case Редактор::Список: {
        QComboBox* box = combo(QStringLiteral("CmT"), parent);
        if (m_lists && m_lists->естьГрафа(column.record))
            box->addItems(m_lists->элементыГрафы(column.record));
        else if (m_classifiers && !column.classifier.isEmpty())
            box->addItems(ЭлементыСпискаКлассификатора(*m_classifiers, column.classifier, QString()));
        const QPersistentModelIndex cell(index);
        connect(box, &QComboBox::editTextChanged, self, [this, box, cell, limit = column.maxLength](const QString& text) {
            if (!cell.isValid() || !box->property(кЗагружен).toBool())
                return;
            writeThrough(box, cell, text, допуск(limit, box->property(кТекстЯчейки).toString()));
            if (limit > 0)
                ограничить(box->lineEdit(), допуск(limit, box->currentText()));
        });
        connect(box, &QComboBox::activated, self, [self, box, column](int item) { self->listItemChosen(box, item, column); });
        editor = box;
        break;
    }
    case Редактор::Текст: {
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(QStringLiteral("txtEdit"));
        // The limit is set once the cell's text is in (setEditorData): set before, it would cut it.
        edit->setMaxLength(кБезОграничения);
        edit->setReadOnly(column.editor == 20 && !column.classifier.isEmpty());
        // The text box of a column the description gives no width takes no typing (made so
        // before it is laid: a box that lost the focus would close).
        if (m_descriptions && column.record >= 0 && column.record < m_descriptions->columnCount())
            edit->setEnabled(РедакторГрафыДоступен(*m_descriptions, column.record));
        const QPersistentModelIndex cell(index);
        connect(edit, &QLineEdit::textEdited, self, [this, edit, cell, limit = column.maxLength](const QString& text) {
            if (!cell.isValid() || edit->isReadOnly())
                return;
            writeThrough(edit, cell, text, 0);
            ограничить(edit, допуск(limit, text));
        });
        editor = edit;
        break;
    }
    }
    if (auto* box = qobject_cast<QComboBox*>(editor); box && box->lineEdit())
        box->lineEdit()->installEventFilter(self);
    // The drop-down list of a combo over a narrow column is as wide as its longest item.
    if (auto* box = qobject_cast<QComboBox*>(editor))
        СписокПоШиринеПунктов(box);
    m_cells.insert(editor, QPersistentModelIndex(index));
    return editor;
}

void CellEditorDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    m_cells.remove(editor);
    QStyledItemDelegate::destroyEditor(editor, index);
}

void CellEditorDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // The editor is loaded once, as the cell is entered; later changes of the cell (its own
    // write-through among them) do not reload it.
    if (editor->property(кЗагружен).toBool())
        return;
    const QString text = index.data(Qt::EditRole).toString();
    const Column column = m_columns.value(index.column());
    editor->setProperty(кТекстЯчейки, text);
    editor->setProperty(кТекстВхода, text);
    editor->setProperty(кИзмененоПриВходе, m_plan && m_plan->ПланИзменен());
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        const QSignalBlocker quiet(box);
        switch (РедакторПоКоду(column.editor)) {
        case Редактор::СимволТочки:
        case Редактор::ТипЛинии:
        case Редактор::Цвет: {
            const ВыборСтиля choice = ЗагрузитьСтиль(column.editor, itemsOf(box), text);
            box->setCurrentIndex(choice.элемент);
            box->setEditText(choice.текст);
            box->setProperty(кПоказано, choice.текст);
            break;
        }
        case Редактор::Точки:
            box->setCurrentIndex(ЭлементТочки(itemsOf(box), text));
            if (box->currentIndex() < 0)
                box->setEditText(text);
            box->setProperty(кПоказано, box->currentText());
            break;
        case Редактор::Список:
            box->setCurrentIndex(text.isEmpty() ? -1 : box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
            box->setEditText(text);
            break;
        default:
            box->setEditText(QString());
            break;
        }
        editor->setProperty(кЗагружен, true);
        // A list text longer than the column's limit stays: the limit stops further typing.
        if (column.editor == 10 && column.maxLength > 0)
            ограничить(box->lineEdit(), допуск(column.maxLength, text));
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        edit->setText(text);
        ограничить(edit, допуск(column.maxLength, text));
        edit->selectAll();
        editor->setProperty(кЗагружен, true);
    }
}

void CellEditorDelegate::writeThrough(QWidget* editor, const QModelIndex& index, const QString& text, int maxLength) const {
    const QString kept = СОграничением(text, maxLength);
    if (auto* box = qobject_cast<QComboBox*>(editor); box && kept != text) {
        const QSignalBlocker quiet(box);
        box->setEditText(kept);
        if (box->lineEdit())
            box->lineEdit()->setCursorPosition(static_cast<int>(kept.size()));
    }
    editor->setProperty(кПрежнийТекст, index.data(Qt::EditRole).toString());
    editor->setProperty(кТекстЯчейки, kept);
    const_cast<QAbstractItemModel*>(index.model())->setData(index, kept, Qt::EditRole);
}

void CellEditorDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    // A cell that no longer holds what the editor gave it was written by a command meanwhile.
    if (index.data(Qt::EditRole).toString() != editor->property(кТекстЯчейки).toString())
        return;
    const Column column = m_columns.value(index.column());
    TextGrid* g = grid();
    const int row = TextGridModel::gridRow(index), col = TextGridModel::gridCol(index);
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        // A style or point combo left as it was loaded changes nothing: passing through a
        // cell is no edit.
        const bool untouched = box->property(кПоказано).isValid() && box->currentText() == box->property(кПоказано).toString();
        if (untouched)
            return;
        switch (РедакторПоКоду(column.editor)) {
        case Редактор::СимволТочки:
        case Редактор::ТипЛинии:
        case Редактор::Цвет:
            if (g)
                ЗаписатьСтиль(*g, row, col, column.editor, box->currentText());
            else
                model->setData(index, box->currentText(), Qt::EditRole);
            break;
        case Редактор::Точки: {
            const int chosen = box->currentIndex() >= 0 && box->itemText(box->currentIndex()) == box->currentText()
                                   ? box->currentIndex()
                                   : -1;
            if (g)
                ЗаписатьТочку(*g, row, col, itemsOf(box), chosen, box->currentText());
            break;
        }
        case Редактор::Список:
            if (нетизменен(box, box->currentText()))
                return;
            model->setData(index,
                           СОграничением(box->currentText(),
                                         допуск(column.maxLength, box->property(кТекстЯчейки).toString())),
                           Qt::EditRole);
            break;
        default:
            // A column with an editor code of no rule keeps its text: the empty box writes nothing.
            break;
        }
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        const QString entry = edit->property(кТекстВхода).toString();
        // A plan unchanged when the editor was laid is unchanged again once the cell holds its
        // text of then: the typing that wrote through meanwhile is no change to save.
        const auto unchangedAgain = [&] {
            if (m_plan && !edit->property(кИзмененоПриВходе).toBool() && index.data(Qt::EditRole).toString() == entry)
                m_plan->УстановитьПланИзменен(false);
        };
        if (нетизменен(edit, edit->text())) {
            unchangedAgain();
            return;
        }
        // A column of coordinates, errors or lengths takes a number only: anything else is
        // refused, the cell gets back what it held when the editor was laid (the typing wrote
        // through meanwhile) and the status says why.
        if (!edit->isReadOnly() && m_descriptions &&
            !ТекстГрафыДопустим(*m_descriptions, m_element, col, edit->text())) {
            const QString refused = edit->text();
            model->setData(index, entry, Qt::EditRole);
            unchangedAgain();
            statusSink().showStatus(ОтказГрафы(refused, g ? g->text(0, col) : QString()));
            return;
        }
        if (!edit->isReadOnly())
            model->setData(index, edit->text(), Qt::EditRole);
    }
    if (g)
        tidyCell(*g, row, col);
}

void CellEditorDelegate::tidyCell(TextGrid& g, int row, int col) const {
    if (!m_descriptions)
        return;
    ОчиститьЯчейку(g, row, col);
    const ИдетЗагрузкаНаВремя loading;
    if (m_plan)
        НормализоватьЧислаТаблицы(*m_plan, *m_descriptions, m_element);
}

void CellEditorDelegate::finish(QWidget* editor, const Переход& move) {
    if (!m_cells.contains(editor))
        return;
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (m_hooks.move)
        m_hooks.move(move);
}

void CellEditorDelegate::drop(QWidget* editor) {
    // The cell holds the new text already: the editor, out of step with it, writes nothing.
    editor->setProperty(кТекстЯчейки, QStringLiteral("\x01"));
    // A reset of the model (rows added) has closed it already.
    if (m_cells.contains(editor))
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void CellEditorDelegate::commitAndClose(QWidget* editor) {
    const auto it = m_cells.constFind(editor);
    if (it == m_cells.cend())
        return;
    const QPersistentModelIndex cell = *it;
    const QString entry = editor->property(кТекстВхода).toString();
    const QString held = cell.isValid() ? cell.data(Qt::EditRole).toString() : QString();
    const bool own = cell.isValid() && held == editor->property(кТекстЯчейки).toString();
    // The cell goes back as it was without the table's tidying: its text at entry typed again,
    // or a text the column refuses.
    const auto* edit = qobject_cast<const QLineEdit*>(editor);
    const bool refused = edit && !edit->isReadOnly() && m_descriptions && cell.isValid() &&
                         !ТекстГрафыДопустим(*m_descriptions, m_element, TextGridModel::gridCol(cell), edit->text());
    const bool back = own && !editor->property(кИзмененоПриВходе).toBool() && (held == entry || refused);
    // The commit refuses what Return refuses, with the same status; the tidying of the table
    // after it may have closed the editor already (the model reset).
    emit commitData(editor);
    if (m_cells.contains(editor))
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (back && m_plan && cell.isValid() && cell.data(Qt::EditRole).toString() == entry)
        m_plan->УстановитьПланИзменен(false);
}

void CellEditorDelegate::revertAndClose(QWidget* editor) {
    const auto it = m_cells.constFind(editor);
    if (it == m_cells.cend())
        return;
    const QPersistentModelIndex cell = *it;
    const QString entry = editor->property(кТекстВхода).toString();
    const bool own = cell.isValid() && cell.data(Qt::EditRole).toString() == editor->property(кТекстЯчейки).toString();
    const bool changedAtEntry = editor->property(кИзмененоПриВходе).toBool();
    drop(editor);
    if (!own || !cell.isValid())
        return;
    if (cell.data(Qt::EditRole).toString() != entry)
        const_cast<QAbstractItemModel*>(cell.model())->setData(cell, entry, Qt::EditRole);
    if (m_plan && !changedAtEntry)
        m_plan->УстановитьПланИзменен(false);
}

void CellEditorDelegate::dialogLater(QWidget* editor, std::function<void(const QPersistentModelIndex&)> dialog) {
    const QPersistentModelIndex cell = m_cells.value(editor);
    drop(editor);
    QMetaObject::invokeMethod(
        this,
        [cell, dialog = std::move(dialog)] {
            if (cell.isValid())
                dialog(cell);
        },
        Qt::QueuedConnection);
}

void CellEditorDelegate::enterAgain(const QPersistentModelIndex& cell) {
    if (cell.isValid() && m_hooks.move)
        m_hooks.move({true, false, TextGridModel::gridRow(cell), TextGridModel::gridCol(cell)});
}

void CellEditorDelegate::nextCell(const QPersistentModelIndex& cell) {
    TextGrid* g = grid();
    if (!g || !cell.isValid() || !m_hooks.move)
        return;
    // The move counts from the cell of the dialog.
    g->row = TextGridModel::gridRow(cell);
    g->col = TextGridModel::gridCol(cell);
    m_hooks.move(СледующаяЯчейка(*g));
}

bool CellEditorDelegate::eventFilter(QObject* object, QEvent* event) {
    // A modal window over the editor's window (a question, a chooser, another editor) takes
    // the focus for its time, and so may a menu of the program take the window's activation (a
    // platform that hands a menu's window the keyboard does so late on a busy machine, even
    // after the menu closed): the editor stays over its cell, as it was, its text not written.
    if (event->type() == QEvent::FocusOut) {
        const QWidget* modal = QApplication::activeModalWidget();
        auto* editor = qobject_cast<QWidget*>(object);
        if (modal && editor && modal != editor->window() && !modal->isAncestorOf(editor))
            return false;
        const QWidget* active = QApplication::activeWindow();
        if (editor && active && active != editor->window() && active->windowType() == Qt::Popup)
            return false;
    }
    if (event->type() == QEvent::ContextMenu && editMenu(editorOf(object), static_cast<QContextMenuEvent*>(event)))
        return true;
    if (event->type() != QEvent::KeyPress)
        return QStyledItemDelegate::eventFilter(object, event);
    QWidget* editor = editorOf(object);
    const auto it = m_cells.constFind(editor);
    TextGrid* g = grid();
    if (it == m_cells.cend() || !g)
        return QStyledItemDelegate::eventFilter(object, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        commitAndClose(editor);
        return true;
    }
    const QModelIndex index = *it;
    const Column column = m_columns.value(index.column());
    const QString name = editor->objectName();
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;

    if (name == u"ICm1" || name == u"CmU2") {
        if (enter || key->key() == Qt::Key_Tab) {
            finish(editor, СледующаяЯчейка(*g));
            return true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

    auto* edit = qobject_cast<QLineEdit*>(editor);
    auto* box = qobject_cast<QComboBox*>(editor);
    QLineEdit* line = edit ? edit : (box ? box->lineEdit() : nullptr);
    const bool atEnd = line && line->cursorPosition() == line->text().size() && !line->hasSelectedText();
    const bool atStart = line && line->cursorPosition() == 0 && !line->hasSelectedText();
    std::optional<Клавиша> move;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: move = Клавиша::Enter; break;
    case Qt::Key_Right: move = Клавиша::Right; break;
    case Qt::Key_Left: move = Клавиша::Left; break;
    case Qt::Key_Up: move = Клавиша::Up; break;
    case Qt::Key_Down: move = Клавиша::Down; break;
    default: break;
    }
    if (move) {
        const bool caretAtEnd = atEnd || (line && line->text().isEmpty());
        std::optional<Переход> ruled;
        if (m_hooks.keyRule)
            ruled = m_hooks.keyRule(*g, *move, edit != nullptr, caretAtEnd, atStart);
        const Переход p = ruled ? *ruled : КлавишаРедактора(*g, *move, edit != nullptr, caretAtEnd, atStart);
        if (p.действует) {
            finish(editor, p);
            return true;
        }
        // Enter never reaches the text as a character.
        if (enter)
            return true;
        return QStyledItemDelegate::eventFilter(object, event);
    }

    // The text editor of a document column: Delete asks to clear the row's document
    // columns, a typed key opens the sub-editor.
    if (edit && m_descriptions) {
        const QString table = m_descriptions->ЗаклИмя(ИндексОписания(m_element));
        const QSet<int> documents = СтолбцыДокумента(*m_descriptions, table);
        if (documents.contains(column.record)) {
            switch (ДействиеКлавишиДокумента(key->key(), key->modifiers())) {
            case КлавишаДокумента::Очистить: {
                const std::optional<int> first = m_descriptions->НомерНачальныйТаблицы(table);
                dialogLater(editor, [this, first, documents](const QPersistentModelIndex& cell) {
                    const QPointer<CellEditorDelegate> alive(this);
                    const Answer answer =
                        prompter().message(QStringLiteral("Очистить сведения для печатного и электронного документа в "
                                                          "данной строке?"),
                                           MessageButtons::YesNo, MessageIcon::Question);
                    TextGrid* g = alive ? grid() : nullptr;
                    if (!g || !cell.isValid())
                        return;
                    if (answer == Answer::Yes)
                        ОчиститьСтолбцыДокумента(*g, TextGridModel::gridRow(cell), first.value_or(0), documents);
                    else
                        enterAgain(cell);
                });
                return true;
            }
            case КлавишаДокумента::Редактировать:
                // The sub-editor opens once this key is over (the editor it came from may go
                // while it is open).
                if (m_hooks.editDocument)
                    QMetaObject::invokeMethod(this, m_hooks.editDocument, Qt::QueuedConnection);
                else
                    notAvailable(QStringLiteral("Редактирование сведений документа"));
                break;
            case КлавишаДокумента::Нет:
                break;
            }
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

bool CellEditorDelegate::editMenu(QWidget* editor, const QContextMenuEvent* event) {
    auto* box = qobject_cast<QComboBox*>(editor);
    QLineEdit* line = box ? box->lineEdit() : qobject_cast<QLineEdit*>(editor);
    EditorWindow* window = ОкноРедактора(editor);
    if (!line || !window || !m_cells.contains(editor))
        return false;
    МенюРедактораЯчейки(line, *window, event->globalPos());
    return true;
}

void CellEditorDelegate::styleItemChosen(QComboBox* box, int item, int code) {
    // Only the last item asks for a value; another item reaches the cell when it is left.
    if (item != box->count() - 1 || !m_cells.contains(box))
        return;
    const int colour = std::max(0, box->property(кТекстВхода).toInt());
    dialogLater(box, [this, code, colour](const QPersistentModelIndex& cell) {
        const QPointer<CellEditorDelegate> alive(this);
        std::optional<QString> value;
        if (code == 3) {
            if (const std::optional<int> chosen = colourChooser().chooseColour(colour))
                value = QString::number(*chosen);
        } else if (code == 2) {
            value = ЗапроситьТолщинуЛинии();
        } else {
            value = ЗапроситьРадиусОкружности();
        }
        TextGrid* g = alive ? grid() : nullptr;
        if (!g || !cell.isValid())
            return;
        if (!value) {
            // Cancelled: the editor is laid over the same cell again, as the cell reads.
            enterAgain(cell);
            return;
        }
        // The value as leaving the cell writes it (its picture or colour too), then the next cell.
        const int row = TextGridModel::gridRow(cell), col = TextGridModel::gridCol(cell);
        ЗаписатьСтиль(*g, row, col, code, *value);
        tidyCell(*g, row, col);
        nextCell(cell);
    });
}

void CellEditorDelegate::listItemChosen(QComboBox* box, int item, const Column& column) {
    if (!m_cells.contains(box) || item < 0)
        return;
    const QModelIndex index = m_cells.value(box);
    const QString text = box->itemText(item);
    int geoBasis = -1, systems = -1;
    if (m_descriptions) {
        geoBasis = m_descriptions->НомерНачальныйТаблицы(QStringLiteral("ИДГеоОснова")).value_or(-1);
        systems = m_descriptions->НомерНачальныйТаблицы(QStringLiteral("ИДСистемыКоординат")).value_or(-1);
    }
    // A column whose items are whole rows follows that rule also over descriptions without
    // the two tables.
    if (column.wholeRows && column.record != geoBasis && column.record != systems)
        geoBasis = column.record;
    // The codes come from the grid's own classifiers (the sub-document editor has its own).
    const НаборСправочников* classifiers = m_classifiers;
    const auto codeOf = [classifiers](const QString& t, const QString& k) {
        return classifiers ? classifiers->НайтиВКлассификаторе(t, k) : НайтиВКлассификаторе(t, k);
    };
    const ПравилоСписка rule = ПравилоВыбора(column.record, text, column.classifier, geoBasis, systems, codeOf);
    const QString entry = box->property(кТекстВхода).toString();
    // The files or the folder chosen go into the cell, further files into new rows; the
    // editing of the cell ends there.
    const auto place = [this](const QPersistentModelIndex& cell, const ФайлыДляЯчейки& files) {
        TextGrid* g = grid();
        if (!g || !cell.isValid())
            return;
        const int row = TextGridModel::gridRow(cell), col = TextGridModel::gridCol(cell);
        g->setText(row, col, files.ячейка);
        for (const QString& path : files.новыеСтроки) {
            g->setRows(g->rows() + 1);
            g->setText(g->rows() - 1, col, path);
        }
        if (m_descriptions)
            ПронумероватьСтроки(*g, m_element, 2, *m_descriptions);
    };
    switch (rule) {
    case ПравилоСписка::Файлы: {
        const int version = m_descriptions ? m_descriptions->ВерсияXML() : 8;
        const bool contents =
            m_descriptions && m_descriptions->ЗаклРаздел(ИндексОписания(m_element)) == QStringLiteral("Содержание");
        const bool several = version < 5 && column.maxLength == 0;
        dialogLater(box, [this, place, entry, several, contents, version](const QPersistentModelIndex& cell) {
            const QPointer<CellEditorDelegate> alive(this);
            const ФайлыДляЯчейки files = ВыбратьФайлДляЯчейки(entry, several, {contents, version});
            if (alive)
                place(cell, files);
        });
        break;
    }
    case ПравилоСписка::ФайлИлиПапка: {
        const QString code = codeOf(text, column.classifier);
        if (code != u"1" && code != u"2") {
            drop(box);
            break;
        }
        dialogLater(box, [this, place, entry, code](const QPersistentModelIndex& cell) {
            const QPointer<CellEditorDelegate> alive(this);
            const ФайлыДляЯчейки files =
                code == u"1" ? ВыбратьИзображениеДляЯчейки(entry)
                             : ФайлыДляЯчейки{ВыбратьПапкуДляЯчейки(entry), {}, true};
            if (alive)
                place(cell, files);
        });
        break;
    }
    case ПравилоСписка::ЦелаяСтрока:
        if (!spreadRow(box, text, index, column.keepLastColumn))
            writeThrough(box, index, box->currentText(), column.maxLength);
        break;
    case ПравилоСписка::Поиск: {
        if (!m_hooks.searchClassifier) {
            notAvailable(QStringLiteral("Поиск по классификатору"));
            break;
        }
        const QString caption = m_descriptions && column.record >= 0 ? m_descriptions->ГрафНадпись(column.record) : QString();
        // "Найти..." is no value: the cell shows what it held before it while the search is open.
        const QVariant before = box->property(кПрежнийТекст);
        const QString previous = before.isValid() ? before.toString() : entry;
        const QStringList items = itemsOf(box);
        auto* model = const_cast<QAbstractItemModel*>(index.model());
        const QPersistentModelIndex searched(index);
        dialogLater(box, [this, caption, items, column](const QPersistentModelIndex& cell) {
            const QPointer<CellEditorDelegate> alive(this);
            const Hooks::Поиск search = m_hooks.searchClassifier;
            const std::optional<QString> chosen = search(items, caption, column.classifier);
            if (!alive || !cell.isValid())
                return;
            // The entry chosen stands in the cell; a cancelled search leaves the cell as it was.
            if (chosen)
                const_cast<QAbstractItemModel*>(cell.model())
                    ->setData(cell, СОграничением(*chosen, column.maxLength), Qt::EditRole);
            enterAgain(cell);
        });
        model->setData(searched, previous, Qt::EditRole);
        break;
    }
    case ПравилоСписка::Выбор:
        writeThrough(box, index, box->currentText(), column.maxLength);
        break;
    }
}

bool CellEditorDelegate::spreadRow(QWidget* editor, const QString& item, const QModelIndex& index,
                                   bool keepLastColumn) const {
    const QString chosen = item.trimmed();
    if (!chosen.contains(u'|'))
        return false;
    auto* model = const_cast<QAbstractItemModel*>(index.model());
    const QStringList parts = chosen.split(u'|');
    // Model column c is grid column c + 1; the grid's columns 1 .. cols - m take the pieces.
    const int last = model->columnCount() - (keepLastColumn ? 2 : 1);
    for (int c = 0; c <= last && c < parts.size(); ++c)
        model->setData(model->index(index.row(), c), parts[c].trimmed(), Qt::EditRole);
    const_cast<CellEditorDelegate*>(this)->drop(editor);
    return true;
}

void CellEditorDelegate::notAvailable(const QString& what) const {
    statusSink().showStatus(what + QStringLiteral(" пока недоступно."));
}
