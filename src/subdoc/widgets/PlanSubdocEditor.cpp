/*
 * Turns the decision of the main window's edit command into a SubdocRequest and opens the editor
 * for it: the settings go without an owner, a field or row with an owner built over the current
 * plan and descriptions.
 */
#include <QWidget>

#include "subdoc/widgets/PlanSubdocEditor.h"

#include "app/TextHelpers.h"
#include "plan/CurrentDescriptions.h"
#include "plan/PlanDocument.h"
#include "subdoc/PlanSubdocOwner.h"
#include "subdoc/widgets/SubdocEditorOpener.h"

bool РедакторПоддокументовПлана::открыть(const РешениеРедактирования& decision, bool itsCopy) {
    SubdocRequest request;
    if (decision.редактор == Редактор::Настройки) {
        request.sRVers = QStringLiteral("Настройки");
        request.formname = QStringLiteral("Настройки");
        request.rejim = true;
        return SubdocEditorOpener::open(request, m_window);
    }
    request.sRVers = decision.sRVers;
    request.formname = decision.formname;
    request.qMain = decision.qMain;
    request.kMain = decision.kMain;
    request.rowMain = decision.rowMain;
    request.filtrDoc = decision.filtrDoc;
    request.itsCopy = itsCopy;
    // The copied text is optional and is dereferenced only after this check; without it the
    // request carries itsCopy alone.
    if (itsCopy && decision.текстКопии)
        request.копия = ИсточникПоддокумента::Копия{decision.описаниеКопии, *decision.текстКопии, decision.ячейкиКопии};
    const QString caption = m_window ? НормализоватьПробелы(m_window->windowTitle()) : QString();
    // The owner is a local of this call, so nothing may use it after open returns.
    PlanSubdocOwner owner(currentPlan(), currentDescriptions(), caption);
    return SubdocEditorOpener::open(request, owner, m_window);
}
