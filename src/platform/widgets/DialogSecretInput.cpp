/*
 * Asks for a secret in a modal box that masks the typing: an empty field accepted gives an empty
 * string, a cancelled box no value.
 */
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>

#include "platform/widgets/DialogSecretInput.h"

std::optional<QString> DialogSecretInput::спросить(const QString& prompt) {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(m_title);
    dialog.setLabelText(prompt);
    dialog.setTextEchoMode(QLineEdit::Password);
    dialog.setOkButtonText(QStringLiteral("ОК"));
    dialog.setCancelButtonText(QStringLiteral("Отмена"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}
