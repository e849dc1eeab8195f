#pragma once

#include <QDialog>

class QLineEdit;

// "Настройки почты": the SMTP server ("host", "host:port", "smtps://host:port"), the account,
// its password (kept in the secret store, where the dialog says) and the support address the
// mail goes to, and the organisation's CA file the server's certificate is checked against.
class MailSettingsDialog final : public QDialog {
    Q_OBJECT
public:
    explicit MailSettingsDialog(QWidget* parent = nullptr);

    QLineEdit* serverBox() const { return m_server; }
    QLineEdit* accountBox() const { return m_account; }
    QLineEdit* passwordBox() const { return m_password; }
    QLineEdit* recipientBox() const { return m_recipient; }
    QLineEdit* caFileBox() const { return m_caFile; }

    void accept() override;

private:
    QLineEdit* m_server;
    QLineEdit* m_account;
    QLineEdit* m_password;
    QLineEdit* m_recipient;
    QLineEdit* m_caFile;
};
