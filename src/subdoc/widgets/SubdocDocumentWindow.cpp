/*
 * Presents an open sub-document window to the copying of document details: tabs, values, tables
 * and cells are read on demand from the window's engine, document and description. копия packs a
 * chosen candidate's text, XML and, for a table row, its cells; редактироватьКопию passes that
 * package to the window's nested editing. Nothing is cached here, so the answers follow the
 * window's current state.
 */
#include "subdoc/widgets/SubdocDocumentWindow.h"

#include "app/TextHelpers.h"
#include "editor/SectionEditorEngine.h"
#include "editor/widgets/GridView.h"
#include "editor/widgets/SectionEditor.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "records/DocumentDetailsCopier.h"
#include "records/PlanDocumentWindow.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/SubdocRequest.h"
#include "subdoc/widgets/SubdocCommandWindow.h"
#include "subdoc/widgets/SubdocNestedEditing.h"

namespace {

using О = ОписаниеПоддокумента;

}  // namespace

QString SubdocDocumentWindow::заголовок() const { return НормализоватьПробелы(QString(m_window.request().formname)); }

PlanDescriptions* SubdocDocumentWindow::описанияОкна() const { return m_window.описание(); }

QList<DocumentWindow::Вкладка> SubdocDocumentWindow::вкладки() const {
    QList<Вкладка> result;
    if (const SectionEditorEngine* engine = m_window.engine())
        for (const SectionTab& tab : engine->tabs())
            result.append({tab.tag, tab.caption});
    return result;
}

QString SubdocDocumentWindow::значение(int n) const { return m_window.документ().value(n); }

const TextGrid* SubdocDocumentWindow::таблица(int n) const { return m_window.документ().grid(n); }

QHash<QString, QString> SubdocDocumentWindow::ячейкиСтроки(int i, int строка) const {
    QHash<QString, QString> ячейки;
    О* описание = m_window.описание();
    const TextGrid* grid = описание ? m_window.документ().grid(i) : nullptr;
    // Row 0 is not accepted as data, so a grid with rows() of 3 yields cells for rows 1 and 2; a
    // row number that is out of range gives an empty hash.
    if (!grid || строка < 1 || строка >= grid->rows())
        return ячейки;
    const PlanDescriptions::Columns columns = описание->columnsOf(i);
    // Grid column 0 is skipped: description column columns.first + c matches grid column c + 1.
    // With first 10, count 3 and cols() 3, grid columns 1 and 2 go under the names of 10 and 11,
    // and the third is dropped because the grid is too narrow.
    for (int c = 0; c < columns.count && c + 1 < grid->cols(); ++c)
        ячейки.insert(описание->ГрафИмя(columns.first + c), grid->text(строка, c + 1));
    return ячейки;
}

ИсточникПоддокумента::Копия SubdocDocumentWindow::копия(const ЗаписьХранилища& источник) const {
    ИсточникПоддокумента::Копия копия;
    копия.описание = источник.ТекстДокумента;
    копия.текст = источник.XMLДокумента;
    // A row number below 1 means the candidate is not a table row, and its text and XML are the
    // whole copy.
    if (источник.НомерСтроки < 1)
        return копия;
    // The candidates of this window carry negated numbers (the tab from 1, so always below 0).
    if (источник.НомерВкладки < 0)
        копия.ячейки = ячейкиСтроки(-источник.НомерЗаписи, источник.НомерСтроки);
    else if (const auto* план = dynamic_cast<const PlanDocumentWindow*>(mainDocumentWindow()))
        копия.ячейки = план->ячейкиИсточника(источник);
    return копия;
}

void SubdocDocumentWindow::редактироватьКопию(const ЗаписьХранилища& источник, int поле, int полеТекста) {
    SubdocNestedEditing& вложенное = m_window.вложенное();
    SectionEditorEngine* engine = m_window.engine();
    GridView* view = nullptr;
    if (поле < 0 && engine) {
        // A table row: the editing works on the grid entered last (FGIndexM), as it does under
        // a floating cell editor, so the window's own control gives up the focus meanwhile.
        m_window.УбратьКомбо();
        if (QWidget* focus = m_window.окно()->focusWidget())
            focus->clearFocus();
        view = m_window.editor() ? m_window.editor()->gridOf(engine->FGIndex) : nullptr;
    }
    // Both fields must be set before Редактирование and go back to -1 after it, so that the target
    // of this copy does not stay for a later edit.
    вложенное.ТекущееПоле = поле;
    вложенное.ТекущееПолеТекста = полеТекста;
    вложенное.Редактирование(true, копия(источник));
    вложенное.ТекущееПоле = -1;
    вложенное.ТекущееПолеТекста = -1;
    if (view)
        view->setFocus();
}
