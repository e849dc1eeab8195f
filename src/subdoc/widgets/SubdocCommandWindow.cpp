#include "subdoc/widgets/SubdocCommandWindow.h"

#include "subdoc/SubdocDescription.h"
#include "subdoc/SubdocRequest.h"
#include "subdoc/widgets/SubdocCommands.h"

PlanDescriptions* SubdocCommandWindow::описаниеПолей() const { return описание(); }

void SubdocCommandWindow::нажатьРедактировать() { команды().выполнить(QStringLiteral("keyRed")); }

QString SubdocCommandWindow::фильтрПоиска(int) const {
    // A box that cannot be read filters as a ticked one.
    return флажокГлавногоОкна(QStringLiteral("МПФильтр")).value_or(true) ? request().filtrDoc : QString();
}
