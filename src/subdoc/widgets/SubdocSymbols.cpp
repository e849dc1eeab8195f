/*
 * Inserts a chosen symbol into the active control or the selected grid cells, and undoes typing in
 * the active control. ВставкаСимвола saves a combo box's selection, asks the dialog and hands the
 * choice to ВставитьСИМВ, which picks the target from the control's object name and the selection
 * of the last used grid. Text goes through вТекст, which uses up the saved selection; the grid
 * branches write the cells and mark the window unsaved themselves.
 */
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStatusBar>
#include <QTextEdit>

#include "subdoc/widgets/SubdocSymbols.h"

#include "app/Globals.h"
#include "editor/CommandRegistry.h"
#include "editor/SectionEditorEngine.h"
#include "editor/widgets/ControlUndo.h"
#include "editor/widgets/GridView.h"
#include "editor/widgets/SectionEditor.h"
#include "plan/GridHelpers.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"
#include "subdoc/widgets/SubdocCommands.h"
#include "subdoc/widgets/SubdocCommandWindow.h"
#include "subdoc/widgets/SubdocPrintDialogs.h"

namespace {

const QString ВставкаВыполнена = QStringLiteral("Вставка успешно выполнена.");

QWidget* активный(SubdocCommandWindow& window) { return window.команды().активный(); }

// The result is nullptr for a combo box that isn't editable, as it is for controls of other kinds.
QLineEdit* строкаВвода(QWidget* control) {
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->lineEdit();
    return qobject_cast<QLineEdit*>(control);
}

}  // namespace

void SubdocSymbols::ВставкаСимвола() {
    // A combo box loses its selection while the dialog has the focus.
    m_comboStart = -1;
    m_comboLength = 0;
    if (QLineEdit* edit = qobject_cast<QComboBox*>(активный(m_window)) ? строкаВвода(активный(m_window)) : nullptr) {
        // With "cde" selected in "abcdef" this saves start 2 and length 3; with no selection it
        // saves the caret position and length 0.
        m_comboStart = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        m_comboLength = edit->hasSelectedText() ? int(edit->selectedText().size()) : 0;
    }
    ДиалогиПечати* dialogs = диалогиПечати();
    if (!dialogs) {
        m_window.statusBar()->showMessage(ТекстНедоступнойКоманды(QStringLiteral("Вставить символ")));
        return;
    }
    const std::optional<QString> symbol = dialogs->выбратьСимвол(m_window.окно());
    if (symbol)
        ВставитьСИМВ(*symbol);
}

void SubdocSymbols::ВставитьСИМВ(const QString& symbol) {
    // QPointer turns null if the widget is deleted while the cell editor is put away or the
    // question is open, so the later test of `control` stays valid.
    QPointer<QWidget> control = активный(m_window);
    const QString name = control ? control->objectName().toUpper() : QString();
    if (name.size() < 3 || !m_window.editor() || !m_window.engine())
        return;
    GridView* last = m_window.editor()->gridOf(m_window.engine()->FGIndex);
    auto одна = [](const TextGrid* g) { return !g || (g->row == g->rowSel && g->col == g->colSel); };
    GridView* view = nullptr;
    if (name.startsWith(u"TEXT") || name.startsWith(u"CM") || name == u"TXTEDIT") {
        // A text control gets the symbol directly unless several cells are selected in the grid;
        // then the grid branch below decides.
        if (!last || одна(last->grid())) {
            вТекст(control, symbol);
            return;
        }
        view = last;
    } else if (name.startsWith(u"DT")) {
        // A date field accepts only a whole date such as 05.03.2024; any other symbol leaves its
        // date unchanged.
        const QDate date = QDate::fromString(symbol.trimmed(), QStringLiteral("dd.MM.yyyy"));
        if (auto* edit = qobject_cast<QDateEdit*>(control.data()); edit && date.isValid())
            edit->setDate(date);
        готово();
        return;
    } else if (name.startsWith(u"FG")) {
        view = qobject_cast<GridView*>(control.data());
    } else if (name == u"ICM1") {
        view = last;
    }
    TextGrid* grid = view ? view->grid() : nullptr;
    if (!grid) {
        вТекст(control, symbol);
        return;
    }
    // A selection can run backwards: row 5 with rowSel 2 becomes r1 = 2, r2 = 5, so the loops
    // below always count upwards.
    const int r1 = std::min(grid->row, grid->rowSel), r2 = std::max(grid->row, grid->rowSel);
    const int c1 = std::min(grid->col, grid->colSel), c2 = std::max(grid->col, grid->colSel);
    ВыделитьДиапазон(*grid, r1, c1, r2, c2);
    m_window.УбратьКомбо();
    const bool несколько = r1 != r2 || c1 != c2;
    // The question is asked only for several cells; a single cell goes straight to the code after
    // this block.
    if (несколько && prompter().message(QStringLiteral("Вставить символ в выделенные ячейки?"), MessageButtons::YesNo,
                                        MessageIcon::Question) == Answer::Yes) {
        grid->setRedraw(false);
        for (int r = r1; r <= r2; ++r)
            for (int c = c1; c <= c2; ++c) {
                // Each cell's whole text is replaced here, unlike the single-cell case, which
                // keeps the old text.
                grid->setText(r, c, symbol);
                grid->setPicture(r, c, -1);
            }
        ВыделитьДиапазон(*grid, r1, c1, r2, c2);
        grid->setRedraw(true);
        m_window.установитьИзменен(true);
        готово();
        return;
    }
    // A single cell, or No: the active control's text; a cell editor hidden meanwhile, or the
    // grid itself, puts the symbol in front of the current cell's text.
    if (control && !qobject_cast<GridView*>(control.data()) && control->isVisible()) {
        вТекст(control, symbol);
        return;
    }
    // Only the top left cell is written, even when several were selected and the answer was No:
    // "№" put into a cell holding "12" gives "№12".
    grid->setText(r1, c1, symbol + grid->text(r1, c1));
    m_window.установитьИзменен(true);
    готово();
}

void SubdocSymbols::вТекст(QWidget* control, const QString& symbol) {
    // The saved selection applies to combo boxes only; -1 means nothing was saved, and the
    // control's present caret or selection is used.
    const bool remembered = qobject_cast<QComboBox*>(control) && m_comboStart >= 0;
    if (QLineEdit* edit = строкаВвода(control)) {
        if (!edit->isReadOnly()) {
            if (remembered)
                edit->setSelection(m_comboStart, m_comboLength);
            edit->insert(symbol);  // the selection replaced, the caret after the symbol
        }
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        if (!plain->isReadOnly())
            plain->insertPlainText(symbol);
    } else if (auto* rich = qobject_cast<QTextEdit*>(control)) {
        if (!rich->isReadOnly())
            rich->insertPlainText(symbol);
    }
    // Cleared after one use, so a later insertion cannot bring back an old position.
    m_comboStart = -1;
    m_comboLength = 0;
    if (control)
        control->setFocus();
    готово();
}

void SubdocSymbols::готово() { m_window.statusBar()->showMessage(ВставкаВыполнена); }

void SubdocSymbols::ОтменаПравки() {
    QWidget* control = активный(m_window);
    if (!control)
        return;
    // The message appears when the active control reports that nothing was undone; with no active
    // control the command does nothing.
    if (!ОтменитьВводВ(control))
        m_window.statusBar()->showMessage(QString::fromUtf16(кНечегоОтменять));
}
