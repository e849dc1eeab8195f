#include "subdoc/widgets/SubdocDocumentWindow.h"

#include "app/TextHelpers.h"
#include "editor/SectionEditorEngine.h"
#include "editor/widgets/GridView.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "records/DocumentDetailsCopier.h"
#include "records/PlanDocumentWindow.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/widgets/SubdocCommandWindow.h"
#include "subdoc/widgets/SubdocNestedEditing.h"

namespace {

using О = ОписаниеПоддокумента;

}  // namespace

QString SubdocDocumentWindow::заголовок() const { return НормализоватьПробелы(QString(m_window.request().formname)); }

int SubdocDocumentWindow::числоПолей() const { return m_window.описание() ? m_window.описание()->fieldCount() : 0; }
QString SubdocDocumentWindow::разделПоля(int i) const { return m_window.описание()->ЗаклРаздел(i); }
QString SubdocDocumentWindow::ключПоля(int i) const { return m_window.описание()->ЗаклИмя(i); }
QString SubdocDocumentWindow::подписьПоля(int i) const { return m_window.описание()->ЗаклНадпись(i); }
QString SubdocDocumentWindow::видПоля(int i) const { return m_window.описание()->ЗаклВид(i); }
QString SubdocDocumentWindow::сПодобъектами(int i) const { return m_window.описание()->ЗаклСПодобъектами(i); }
QString SubdocDocumentWindow::ссылкаПоля(int i) const { return m_window.описание()->ЗаклСправочник(i); }

int SubdocDocumentWindow::числоГраф() const { return m_window.описание() ? m_window.описание()->columnCount() : 0; }
QString SubdocDocumentWindow::таблицаГрафы(int c) const { return m_window.описание()->ГрафТаблица(c); }
QString SubdocDocumentWindow::ключГрафы(int c) const { return m_window.описание()->ГрафИмя(c); }
QString SubdocDocumentWindow::редакторГрафы(int c) const { return m_window.описание()->ГрафРедактор(c); }
QString SubdocDocumentWindow::ссылкаГрафы(int c) const { return m_window.описание()->ГрафСправочник(c); }

std::optional<int> SubdocDocumentWindow::НомерНачальныйТаблицы(const QString& таблица) {
    if (!m_window.описание())
        return std::nullopt;
    return m_window.описание()->НомерНачальныйТаблицы(таблица, true);
}

int SubdocDocumentWindow::НомерГрафы(const QString& таблица, const QString& графа) {
    return m_window.описание() ? m_window.описание()->НомерГрафы(таблица, графа) : 0;
}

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
    if (!grid || строка < 1 || строка >= grid->rows())
        return ячейки;
    const PlanDescriptions::Columns columns = описание->columnsOf(i);
    for (int c = 0; c < columns.count && c + 1 < grid->cols(); ++c)
        ячейки.insert(описание->ГрафИмя(columns.first + c), grid->text(строка, c + 1));
    return ячейки;
}

ИсточникПоддокумента::Копия SubdocDocumentWindow::копия(const ЗаписьХранилища& источник) const {
    ИсточникПоддокумента::Копия копия;
    копия.описание = источник.ТекстДокумента;
    копия.текст = источник.XMLДокумента;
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
    вложенное.ТекущееПоле = поле;
    вложенное.ТекущееПолеТекста = полеТекста;
    вложенное.Редактирование(true, копия(источник));
    вложенное.ТекущееПоле = -1;
    вложенное.ТекущееПолеТекста = -1;
    if (view)
        view->setFocus();
}
