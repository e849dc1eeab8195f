/*
 * Asks the user to pick one parcel from the given entries in a modal dialog, and returns the
 * dialog's choice or nothing.
 */
#include <QPushButton>

#include "extractimport/widgets/ExtractParcelChoice.h"

#include "app/Globals.h"
#include "app/widgets/ChoiceDialog.h"

std::optional<int> ВыбратьУчастокДиалогом(QWidget* parent, const std::vector<ОкноТочекВыписки::Запись>& записи) {
    // The parcel mode of the dialog.
    ::ВыборДиалога = 1;
    FrmInput dialog(parent);
    dialog.setObjectName(QStringLiteral("frmInput"));
    dialog.setWindowTitle(QStringLiteral("Импорт сведений"));
    dialog.setFrameCaption(QStringLiteral("Выберите участок:"));
    for (const ОкноТочекВыписки::Запись& з : записи)
        dialog.addEntry(з.текст, з.тег);
    dialog.selectEntry(0);
    dialog.confirmButton()->setText(QStringLiteral("OK"));
    // Needs both the accepted result and the dialog's own confirmation flag; otherwise the caller
    // gets an empty optional.
    if (dialog.exec() != QDialog::Accepted || !dialog.ДиалогПодтвержден())
        return std::nullopt;
    return dialog.ВыборДиалога();
}
