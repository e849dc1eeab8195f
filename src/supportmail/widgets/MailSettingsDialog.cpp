/*
 * Shows the mail settings for editing and stores them on OK. The constructor reads the stored
 * settings once into line edits and lays them out above a note on the connection and the password.
 * accept gathers the edits into a Настройки, has ЗаписатьНастройки write it and closes only when
 * that succeeds; Cancel closes without writing. The widgets belong to the dialog through their
 * parent, so the member pointers need no deletion.
 */
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "supportmail/widgets/MailSettingsDialog.h"

#include "platform/FileChooser.h"
#include "platform/Prompter.h"
#include "platform/SecretStore.h"
#include "supportmail/SupportMail.h"

MailSettingsDialog::MailSettingsDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Настройки почты"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    const ПисьмоВПоддержку::Настройки settings = ПисьмоВПоддержку::ПрочитатьНастройки();
    m_server = new QLineEdit(settings.сервер, this);
    m_server->setPlaceholderText(QStringLiteral("smtp.example.ru или smtp.example.ru:587"));
    m_account = new QLineEdit(settings.учетнаяЗапись, this);
    m_password = new QLineEdit(settings.пароль, this);
    m_password->setEchoMode(QLineEdit::Password);
    m_recipient = new QLineEdit(settings.получатель, this);
    m_caFile = new QLineEdit(settings.файлСертификатов, this);
    m_caFile->setPlaceholderText(QStringLiteral("сертификаты системы"));
    auto* browse = new QPushButton(QStringLiteral("Обзор..."), this);
    browse->setObjectName(QStringLiteral("caFileBrowse"));
    connect(browse, &QPushButton::clicked, this, [this] {
        // Starts beside the file already entered, or in the home folder when the field is blank:
        // "/etc/ssl/ca.pem" opens "/etc/ssl".
        const QString folder = m_caFile->text().trimmed().isEmpty() ? QDir::homePath()
                                                                    : QFileInfo(m_caFile->text().trimmed()).absolutePath();
        // When no file comes back, the field stays as it was.
        if (const std::optional<QString> file = fileChooser().openFile(
                QStringLiteral("Файл сертификатов"), folder,
                QStringLiteral("Сертификаты (*.pem *.crt *.cer);;Все файлы (*)")))
            m_caFile->setText(*file);
    });
    auto* caRow = new QHBoxLayout;
    caRow->addWidget(m_caFile, 1);
    caRow->addWidget(browse);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Сервер SMTP:"), m_server);
    form->addRow(QStringLiteral("Учетная запись:"), m_account);
    form->addRow(QStringLiteral("Пароль:"), m_password);
    form->addRow(QStringLiteral("Адрес технической поддержки:"), m_recipient);
    form->addRow(QStringLiteral("Сертификаты организации:"), caRow);
    // The %1 takes the store's own description of where it keeps secrets, or a general phrase when
    // that is empty.
    auto* note = new QLabel(QStringLiteral("Письмо отправляется с этой учетной записи по защищенному соединению: "
                                           "STARTTLS, а на порту 465 (или с адресом smtps://сервер:порт) - TLS с первого байта. "
                                           "Сертификат сервера проверяется по сертификатам системы или по указанному "
                                           "файлу сертификатов организации (PEM). Пароль хранится %1.")
                                .arg(хранилищеСекретов().гдеХранится().isEmpty() ? QStringLiteral("в хранилище паролей")
                                                                              : хранилищеСекретов().гдеХранится()),
                            this);
    note->setObjectName(QStringLiteral("note"));
    note->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Set by hand so that the captions do not depend on a Qt translation being loaded.
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    // accept is virtual, so although the connection names QDialog::accept, OK runs the override
    // below.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);
    // The height comes from the layout, so this has to follow its filling; the width merely starts
    // at 520.
    resize(520, sizeHint().height());
}

void MailSettingsDialog::accept() {
    ПисьмоВПоддержку::Настройки settings;
    // The texts are passed on as typed: ЗаписатьНастройки trims all but the password.
    settings.сервер = m_server->text();
    settings.учетнаяЗапись = m_account->text();
    settings.пароль = m_password->text();
    settings.получатель = m_recipient->text();
    settings.файлСертификатов = m_caFile->text();
    QString error, note;
    if (!ПисьмоВПоддержку::ЗаписатьНастройки(settings, &error, &note)) {
        prompter().message(QStringLiteral("Пароль не сохранен: ") + error, MessageButtons::Ok, MessageIcon::Warning);
        // The dialog stays open so that the password can be tried again. The other settings have
        // been written by now, and Cancel does not undo that.
        return;
    }
    // Where the password went, when no keyring took it.
    if (!note.isEmpty())
        prompter().message(note, MessageButtons::Ok, MessageIcon::Information);
    // The base call is what closes the dialog with the accepted result, so it comes after the note
    // has been shown.
    QDialog::accept();
}
