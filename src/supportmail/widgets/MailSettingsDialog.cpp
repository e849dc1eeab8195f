#include "supportmail/widgets/MailSettingsDialog.h"

#include "platform/Prompter.h"
#include "supportmail/SupportMail.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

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
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Сервер SMTP:"), m_server);
    form->addRow(QStringLiteral("Учетная запись:"), m_account);
    form->addRow(QStringLiteral("Пароль:"), m_password);
    form->addRow(QStringLiteral("Адрес технической поддержки:"), m_recipient);
    auto* note = new QLabel(QStringLiteral("Письмо отправляется с этой учетной записи по защищенному соединению (STARTTLS). "
                                           "Пароль хранится в хранилище паролей рабочего стола."),
                            this);
    note->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);
    resize(520, sizeHint().height());
}

void MailSettingsDialog::accept() {
    ПисьмоВПоддержку::Настройки settings;
    settings.сервер = m_server->text();
    settings.учетнаяЗапись = m_account->text();
    settings.пароль = m_password->text();
    settings.получатель = m_recipient->text();
    QString error;
    if (!ПисьмоВПоддержку::ЗаписатьНастройки(settings, &error)) {
        prompter().message(QStringLiteral("Пароль не сохранен: ") + error, MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    QDialog::accept();
}
