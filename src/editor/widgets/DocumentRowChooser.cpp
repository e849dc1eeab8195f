/*
 * Shows the candidate rows in a modal dialog and returns the chosen one.
 */
#include "editor/widgets/DocumentRowChooser.h"

#include "editor/DocumentRowChoice.h"
#include "editor/widgets/frmInsertXml.h"

std::optional<int> DocumentRowChooser::выбрать(const QList<ЗаписьХранилища>& хранилище, DocumentWindow& окно) {
    frmInsertXml dialog(СтрокиВыбора(хранилище, окно), m_help, m_parent);
    // Closing as accepted is not enough: the dialog must also report a confirmed choice, otherwise
    // nothing is returned.
    if (dialog.exec() != QDialog::Accepted || !dialog.ДиалогПодтвержден())
        return std::nullopt;
    return dialog.ВыборДиалога();
}
