/*
 * Shows a record editor session as a modal window and passes user input back to it. The session
 * owns the values: a control's handler calls the session and then afterEvent, which copies the
 * session's state into the controls and closes the window if another kind must be shown. While
 * that copying runs m_syncing is set, so that changes made by code are not taken for input. Once
 * leaving is settled m_closing is set, which stops the questions and focus checks from running
 * again.
 */
#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "records/widgets/RecordEditorDialog.h"

#include "app/ShellServices.h"
#include "plan/CurrentDescriptions.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "planfile/GenerationChange.h"

namespace {

// The window's measures in pixels (twips / 15).
constexpr int LabelWidth = 205;   // 3075 twips
// 2200 / 15 is 146.67, rounded up to 147; the other measures divide evenly.
constexpr int FieldWidth = 147;   // 2200 twips
constexpr int RowHeight = 24;     // 360 twips
constexpr int ButtonWidth = 81;   // 1215 twips

// Gives a read-only line the text colour of a disabled one while it stays enabled, so its text can
// still be selected and copied.
QPalette greyText(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Text, palette.color(QPalette::Disabled, QPalette::Text));
    return palette;
}

}  // namespace

RecordEditorDialog::RecordEditorDialog(RecordEditorSession& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_session(session) {
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    m_grid = new QGridLayout;
    m_grid->setHorizontalSpacing(8);
    m_grid->setVerticalSpacing(4);
    outer->addLayout(m_grid);
    auto* buttons = new QHBoxLayout;
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_cancel = new QPushButton(QStringLiteral("Отмена"), this);
    m_help = new QPushButton(QStringLiteral("Помощь"), this);
    m_clear = new QPushButton(QStringLiteral("Очистить "), this);
    for (QPushButton* button : {m_ok, m_cancel, m_help, m_clear}) {
        // Auto-default buttons would react to Enter in a row, and there Enter moves to the next
        // field through eventFilter.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    outer->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &RecordEditorDialog::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &RecordEditorDialog::reject);
    connect(m_help, &QPushButton::clicked, this, [this] { ОткрытьРуководство(m_session.версия(), QStringLiteral("Fields")); });
    connect(m_clear, &QPushButton::clicked, this, &RecordEditorDialog::clearRecord);
    buildRows();
    // The tab order follows the rows, the buttons last; the first row has the focus.
    QWidget* previous = nullptr;
    // Links each control to the one before it and passes over null, which is what headings and
    // rows without a button give.
    auto chain = [&previous](QWidget* next) {
        if (!next)
            return;
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    };
    for (int i = 0; i < m_rows.size(); ++i) {
        chain(rowControl(i));
        chain(m_rows[i].button);
    }
    for (QPushButton* button : {m_ok, m_cancel, m_help, m_clear})
        chain(button);
    refresh();
    setFixedSize(sizeHint());
    if (QWidget* first = rowControl(0))
        first->setFocus(Qt::OtherFocusReason);
}

// Appends one entry per session row, even for a heading, so that index i means the same row in
// m_rows and in the session. The handlers capture that index and rely on it.
void RecordEditorDialog::buildRows() {
    const QFontMetrics metrics(font());
    for (int i = 0; i < m_session.числоСтрок(); ++i) {
        const RecordEditorSession::Строка& row = m_session.строка(i);
        const СтрокаЗаписи& поле = row.описание;
        Row w;
        const int gridRow = row.ряд;
        // A session column takes two grid columns, label and field: column 1 has its label in grid
        // column 2 and its field in 3.
        const int labelColumn = row.колонка * 2;
        // A field of several widths also covers the gaps of 8 pixels between them: width 2 gives 2
        // * 147 + 8 = 302.
        const int width = поле.ширина * FieldWidth + (поле.ширина - 1) * 8;
        w.label = new QLabel(поле.подпись, this);
        const bool across = поле.вид == ВидПоля::Флажок || поле.вид == ВидПоля::Заголовок;
        if (across) {
            QFont bold = w.label->font();
            bold.setBold(true);
            w.label->setFont(bold);
            m_grid->addWidget(w.label, gridRow, labelColumn, 1, 2, Qt::AlignLeft | Qt::AlignVCenter);
        } else {
            w.label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            w.label->setFixedWidth(LabelWidth);
            w.label->setWordWrap(metrics.horizontalAdvance(поле.подпись) > LabelWidth);
            // A multi-line field spans two grid rows, and its label stands beside the second.
            m_grid->addWidget(w.label, gridRow + (поле.вид == ВидПоля::Многострочный ? 1 : 0), labelColumn,
                              Qt::AlignRight | Qt::AlignVCenter);
        }
        const int fieldColumn = labelColumn + 1;
        switch (поле.вид) {
        case ВидПоля::Текст:
            w.line = new QLineEdit(this);
            if (поле.длина > 0)
                w.line->setMaxLength(поле.длина);
            w.line->setFixedWidth(width);
            if (поле.толькоЧтение) {
                w.line->setReadOnly(true);
                w.line->setPalette(greyText(w.line));
            }
            m_grid->addWidget(w.line, gridRow, fieldColumn, Qt::AlignLeft);
            // textEdited is emitted for typing but not for setText, so the refresh does not come
            // back here as input.
            connect(w.line, &QLineEdit::textEdited, this, [this, i](const QString& text) {
                m_session.ввестиТекст(i, text);
                afterEvent();
            });
            w.line->installEventFilter(this);
            break;
        case ВидПоля::Многострочный:
            w.text = new QPlainTextEdit(this);
            w.text->setFixedSize(width, RowHeight * 2 + 4);
            m_grid->addWidget(w.text, gridRow, fieldColumn, 2, 1, Qt::AlignLeft);
            connect(w.text, &QPlainTextEdit::textChanged, this, [this, i] {
                // Unlike textEdited, textChanged is also emitted when refreshRow sets the text, so
                // the flag has to be tested.
                if (m_syncing)
                    return;
                QString text = m_rows[i].text->toPlainText();
                // The length is measured with a line break as one character, before it becomes two
                // below.
                if (m_session.строка(i).описание.длина > 0 && text.size() > m_session.строка(i).описание.длина) {
                    text.truncate(m_session.строка(i).описание.длина);
                    // Setting the shortened text runs this handler again from inside; that inner
                    // run finds the text within the limit, so it goes no deeper.
                    m_rows[i].text->setPlainText(text);
                }
                // The session keeps line breaks as "\r\n" while the control uses "\n"; refreshRow
                // converts back.
                m_session.ввестиТекст(i, text.replace(u'\n', QStringLiteral("\r\n")));
                afterEvent();
            });
            w.text->installEventFilter(this);
            break;
        case ВидПоля::Список:
            w.combo = new QComboBox(this);
            w.combo->setEditable(true);
            // Otherwise Enter would add typed text as a new item, and the item count would no
            // longer agree with the session's.
            w.combo->setInsertPolicy(QComboBox::NoInsert);
            // The session keeps its own text and selection for the list, and a built-in completer
            // would change the same text.
            w.combo->setCompleter(nullptr);
            w.combo->setFixedWidth(width);
            for (const auto& item : row.комбо.пункты)
                w.combo->addItem(item.текст, item.код);
            m_grid->addWidget(w.combo, gridRow, fieldColumn, Qt::AlignLeft);
            connect(w.combo->lineEdit(), &QLineEdit::textEdited, this, [this, i](const QString& text) {
                m_session.ввестиВСписок(i, text);
                afterEvent();
            });
            // activated reports a choice by the user, not a setCurrentIndex call, so restoring an
            // index in refreshRow is not taken for a pick.
            connect(w.combo, &QComboBox::activated, this, [this, i](int index) {
                if (m_syncing)
                    return;
                m_session.выбратьВСписке(i, index);
                afterEvent();
            });
            w.combo->installEventFilter(this);
            // In an editable combo the inner line edit receives the keys and focus events, so it
            // has to be watched as well.
            w.combo->lineEdit()->installEventFilter(this);
            break;
        case ВидПоля::Флажок:
            w.check = new QCheckBox(this);
            m_grid->addWidget(w.check, gridRow, fieldColumn, Qt::AlignRight);
            // clicked, unlike toggled, is not emitted by the setChecked call in refreshRow.
            connect(w.check, &QCheckBox::clicked, this, [this, i](bool checked) {
                m_session.задатьФлажок(i, checked);
                afterEvent();
            });
            w.check->installEventFilter(this);
            break;
        case ВидПоля::Адрес: {
            auto* box = new QWidget(this);
            auto* layout = new QHBoxLayout(box);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(2);
            w.line = new QLineEdit(box);
            w.line->setEnabled(false);
            // Line, gap and button together take the normal field width: 302 - 81 - 2 leaves 219
            // for the line.
            w.line->setFixedWidth(width - ButtonWidth - 2);
            w.button = new QPushButton(QStringLiteral("Изменить..."), box);
            w.button->setFixedWidth(ButtonWidth);
            w.button->setAutoDefault(false);
            layout->addWidget(w.line);
            layout->addWidget(w.button);
            m_grid->addWidget(box, gridRow, fieldColumn, Qt::AlignLeft);
            connect(w.button, &QPushButton::clicked, this, [this, i] {
                m_session.изменитьАдрес(i);
                afterEvent();
            });
            break;
        }
        default:
            break;
        }
        if (поле.толькоЧтение)
            w.label->setEnabled(false);
        m_rows.append(w);
    }
    for (int r = 0; r <= std::max(m_session.рядовПервойКолонки(), 0); ++r)
        m_grid->setRowMinimumHeight(r, RowHeight);
}

// Returns null for a heading. For an address row it returns the disabled line, which focusRow then
// leaves alone.
QWidget* RecordEditorDialog::rowControl(int row) const {
    if (row < 0 || row >= m_rows.size())
        return nullptr;
    const Row& w = m_rows[row];
    if (w.combo)
        return w.combo;
    if (w.check)
        return w.check;
    if (w.text)
        return w.text;
    return w.line;
}

QPushButton* RecordEditorDialog::addressButton(int row) const {
    return row >= 0 && row < m_rows.size() ? m_rows[row].button : nullptr;
}

// Also finds the row from a combo's inner line edit. Objects that belong to no row give -1, and
// eventFilter passes their events on.
int RecordEditorDialog::rowOf(QObject* object) const {
    for (int i = 0; i < m_rows.size(); ++i) {
        const Row& w = m_rows[i];
        if (object == w.line || object == w.text || object == w.combo || object == w.check
            || (w.combo && object == w.combo->lineEdit()))
            return i;
    }
    return -1;
}

void RecordEditorDialog::refreshRow(int i) {
    const RecordEditorSession::Строка& row = m_session.строка(i);
    Row& w = m_rows[i];
    const bool enabled = row.доступна;
    if (w.label)
        w.label->setEnabled(enabled && !row.описание.толькоЧтение);
    switch (row.описание.вид) {
    case ВидПоля::Текст:
        // Set only when different, because setText moves the cursor to the end and would disturb
        // typing in the middle of a word.
        if (w.line->text() != row.текст)
            w.line->setText(row.текст);
        w.line->setEnabled(enabled);
        break;
    case ВидПоля::Многострочный: {
        QString shown = row.текст;
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (w.text->toPlainText() != shown)
            w.text->setPlainText(shown);
        w.text->setEnabled(enabled);
        break;
    }
    case ВидПоля::Список: {
        const СостояниеКомбо& state = row.комбо;
        // Refilling a combo changes its index and text, so both are restored afterwards.
        if (w.combo->count() != state.число()) {
            w.combo->clear();
            for (const auto& item : state.пункты)
                w.combo->addItem(item.текст, item.код);
        }
        // The index goes first because it replaces the edit text. The session's text may be typed
        // and match no item, with index -1, and has to be put in after it.
        if (w.combo->currentIndex() != state.выбранный)
            w.combo->setCurrentIndex(state.выбранный);
        if (w.combo->currentText() != state.текст)
            w.combo->setEditText(state.текст);
        // Comes last, since setting the text drops the selection, and only for the list being
        // typed in.
        if (w.combo->lineEdit()->hasFocus() && state.длинаВыделения > 0)
            w.combo->lineEdit()->setSelection(state.началоВыделения, state.длинаВыделения);
        w.combo->setEnabled(enabled);
        break;
    }
    case ВидПоля::Флажок:
        w.check->setChecked(row.флажок);
        w.check->setEnabled(enabled);
        break;
    case ВидПоля::Адрес:
        if (w.line->text() != row.текст)
            w.line->setText(row.текст);
        w.button->setEnabled(enabled);
        break;
    default:
        break;
    }
}

void RecordEditorDialog::refresh() {
    // Keeps both the change handlers and eventFilter from calling the session while its state is
    // being copied.
    m_syncing = true;
    setWindowTitle(m_session.заголовок());
    for (int i = 0; i < m_rows.size(); ++i)
        refreshRow(i);
    m_syncing = false;
}

void RecordEditorDialog::afterEvent() {
    refresh();
    // m_closing is set before done() so that focus events sent while the window goes away are
    // ignored. QDialog::done is called directly, which avoids the question in reject().
    if (m_session.переоткрыть() && !m_closing) {
        // The kind changed: the opener shows the window again in the new kind.
        m_closing = true;
        QDialog::done(QDialog::Rejected);
    }
}

void RecordEditorDialog::focusRow(int i) {
    QWidget* control = rowControl(i);
    if (!control || !control->isEnabled())
        return;
    control->setFocus(Qt::OtherFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(control))
        line->selectAll();
}

// A refusal leaves the window open with the focus on the row проверить recorded. The refresh comes
// first because focusRow skips disabled controls.
void RecordEditorDialog::confirm() {
    if (m_session.подтвердить()) {
        m_closing = true;
        accept();
        return;
    }
    refresh();
    if (m_session.строкаФокуса() >= 0)
        focusRow(m_session.строкаФокуса());
}

void RecordEditorDialog::reject() {
    // QDialog::closeEvent calls reject() for a visible dialog. Once the closing is settled this
    // branch ends it without asking a second time.
    if (m_closing) {
        QDialog::reject();
        return;
    }
    const bool closes = m_session.отменить();
    refresh();
    if (closes) {
        m_closing = true;
        QDialog::reject();
    } else if (m_session.строкаФокуса() >= 0) {
        // Reached when the user chose to save but a check refused the record.
        focusRow(m_session.строкаФокуса());
    }
}

void RecordEditorDialog::clearRecord() {
    // False means the user declined, and the window stays as it was.
    if (m_session.очистить()) {
        m_closing = true;
        QDialog::reject();
    }
}

void RecordEditorDialog::closeEvent(QCloseEvent* event) {
    // The title bar button asks through закрытьОкно, while Escape and Cancel go through отменить.
    if (m_closing || m_session.закрытьОкно()) {
        // Must be set before QDialog::closeEvent, which calls reject() and would otherwise bring
        // up отменить after the user has already answered.
        m_closing = true;
        event->accept();
        QDialog::closeEvent(event);
        return;
    }
    refresh();
    event->ignore();
}

bool RecordEditorDialog::eventFilter(QObject* watched, QEvent* event) {
    const int i = rowOf(watched);
    // Events caused by the refresh itself must not reach the session.
    if (i < 0 || m_syncing)
        return QDialog::eventFilter(watched, event);
    const Row& w = m_rows[i];
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && key->modifiers() == Qt::ControlModifier) {
            // Ctrl+Enter confirms without the list losing focus, so the handling of leaving it is
            // done here first.
            if (w.combo) {
                m_session.покинутьСписок(i);
                refresh();
            }
            confirm();
            return true;
        }
        // Plain Enter goes to the next field, except in multi-line rows, where it must still start
        // a new line.
        if (enter && key->modifiers() == Qt::NoModifier && !w.text) {
            // A false result means the session does not let the user leave this text, so the focus
            // stays here with the row's text selected.
            if (w.line && !m_session.покинутьТекст(i)) {
                refresh();
                focusRow(i);
                return true;
            }
            // The next field is either a row or the special OK value; with any other negative
            // value the focus does not move. The key is consumed in each case.
            const int next = m_session.следующееПоле(i);
            if (next == RecordEditorSession::КнопкаОК)
                m_ok->setFocus(Qt::TabFocusReason);
            else if (next >= 0)
                focusRow(next);
            return true;
        }
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) {
            if (w.combo && key->key() == Qt::Key_Backspace) {
                QLineEdit* edit = w.combo->lineEdit();
                // Without a selection the cursor position stands in for its start, with length 0.
                const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
                m_session.задатьВыделение(i, start, static_cast<int>(edit->selectedText().size()));
                m_session.возвратВСписке(i);
                const auto& state = m_session.строка(i).комбо;
                // The key is not consumed: the line edit handles it after this filter, so it
                // deletes the selection the session has just set.
                edit->setSelection(state.началоВыделения, state.длинаВыделения);
            } else if (w.line || w.text) {
                m_session.удалениеВТексте(i);
                refresh();
            }
        }
    } else if (event->type() == QEvent::FocusIn) {
        if (w.line && watched == w.line)
            QTimer::singleShot(0, w.line, [line = w.line] { line->selectAll(); });
    } else if (event->type() == QEvent::FocusOut && !m_closing) {
        // покинутьТекст runs as part of this condition, and the last branch relies on that: it
        // shows the text the session holds after an accepted leave.
        if (w.line && watched == w.line && !m_session.покинутьТекст(i)) {
            refresh();
            // The focus is still moving at this point, so it is brought back only after the event
            // has been handled.
            QTimer::singleShot(0, this, [this, i] { focusRow(i); });
        } else if (w.combo && watched == w.combo->lineEdit() && !w.combo->view()->isVisible()) {
            m_session.покинутьСписок(i);
            // Not just a refresh, because the session may ask for the window to be reopened after
            // the row is left.
            afterEvent();
        } else if (w.line) {
            refresh();
        }
    }
    return QDialog::eventFilter(watched, event);
}

// --- Showing ------------------------------------------------------------------------------

void RecordEditorWindowView::показать(RecordEditorSession& сессия) {
    RecordEditorDialog dialog(сессия, m_parent);
    // Blocks until the window closes. The dialog's result is not used, as the outcome is kept in
    // the session.
    dialog.exec();
}

bool открытьРедакторЗаписи(QWidget* parent, PlanDocument& план, PlanDescriptions& описания, int элемент,
                           int строка) {
    // Returns false without opening a window when the element is not the place of a record.
    if (!RecordEditorOpener::местоЗаписи(описания, элемент))
        return false;
    RecordEditorWindowView view(parent);
    RecordEditorOpener opener(план, описания, view);
    // The descriptions are compared by address: the version check is set only for the current
    // ones, not for another set with equal contents.
    if (&описания == &currentDescriptions())
        opener.setVersionCheck([&план] { СменаВерсии::ОпределитьВерсиюСхемы(план); });
    const QString ключ = описания.ЗаклИмя(ИндексОписания(элемент));
    // The engineer's key is tested first; after that an element with a grid is opened by its row
    // and any other as a field record, where the row number is not used.
    if (ключ == u"ТЛСведИн")
        return opener.открытьИнженера();
    if (план.grid(элемент))
        return opener.открытьСтрокуЧастей(элемент, строка);
    return opener.открытьПолеЗаписи(элемент);
}
