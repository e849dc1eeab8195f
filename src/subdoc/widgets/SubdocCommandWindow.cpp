#include "subdoc/widgets/SubdocCommandWindow.h"

#include "subdoc/SubdocDescription.h"
#include "subdoc/SubdocRequest.h"

PlanDescriptions* SubdocCommandWindow::описаниеПолей() const { return описание(); }

QString SubdocCommandWindow::фильтрПоиска(int) const {
    // A box that cannot be read filters as a ticked one.
    return флажокГлавногоОкна(QStringLiteral("МПФильтр")).value_or(true) ? request().filtrDoc : QString();
}
