/*
 * Takes a support mail from the filled form to the reported result. ПроверитьПисьмо asks and tells
 * through the prompter, and returns either a finished mail or where the user should go next.
 * ОтправитьВФоне moves such a mail to a worker thread, and СообщитьИсход shows the result that
 * comes back. Settings, body and attachments are gathered in the mail before the thread starts, so
 * the worker uses its own copy and never touches the form.
 */
#include <QFileInfo>
#include <QObject>
#include <QThread>

#include <memory>

#include "supportmail/SupportMailSend.h"

#include "platform/FailureText.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "platform/StatusSink.h"

namespace ПисьмоВПоддержку {

Решение ПроверитьПисьмо(const Форма& форма) {
    const Поля& поля = форма.поля;
    if (const int empty = ПервоеПустоеПоле(поля); empty >= 0) {
        prompter().message(ТекстНезаполненногоПоля(empty), MessageButtons::Ok, MessageIcon::Warning);
        return {std::nullopt, empty, false};
    }
    QStringList present;
    bool missing = false;
    // Empty rows are passed over silently; only a row with a path that is not an existing file
    // raises the question below.
    for (const QString& path : форма.вложения) {
        if (path.isEmpty())
            continue;
        if (QFileInfo(path).isFile())
            present << path;
        else
            missing = true;
    }
    // The question is asked only when something is missing. Any answer but Yes returns the default
    // Решение: no mail, no field, no settings.
    if (missing && prompter().message(QStringLiteral("Некоторых приложенных файлов не обнаружено на вашем компьютере. "
                                                     "Продолжить отправку без них?"),
                                      MessageButtons::YesNo, MessageIcon::Warning) != Answer::Yes)
        return {};
    QString reason;
    // The reason decides, not the returned flag: it is cleared on success and holds the address
    // and the cause on failure.
    IsValidEmailAddress(поля.почта, &reason);
    if (!reason.isEmpty()) {
        prompter().message(QStringLiteral("Сообщение не отправлено. Введенная электронная почта некорректна. ") + reason,
                           MessageButtons::Ok, MessageIcon::Warning);
        return {std::nullopt, Почта, false};
    }
    // From here on the form is an attempt to send: whatever stops it, the sender's name,
    // address and login are kept for the next time the window opens.
    const Настройки settings = ПрочитатьНастройки();
    if (const QString lacking = НедостающаяНастройка(settings); !lacking.isEmpty()) {
        // Stored before the message box, so the values are kept whatever the user answers.
        ЗапомнитьОтправителя(поля);
        const Answer answer = prompter().message(QStringLiteral("Сообщение не отправлено: в настройках почты не задан %1. "
                                                                "Открыть настройки почты?")
                                                     .arg(lacking),
                                                 MessageButtons::YesNo, MessageIcon::Warning);
        return {std::nullopt, -1, answer == Answer::Yes};
    }
    QString error;
    const std::optional<QByteArray> body = ТелоKoi8(ТекстПисьма(поля), &error);
    if (!body) {
        ЗапомнитьОтправителя(поля);
        prompter().message(error, MessageButtons::Ok, MessageIcon::Warning);
        return {std::nullopt, Текст, false};
    }
    QString unreadable;
    const std::optional<QList<ПисьмоSmtp::Вложение>> attachments = ПрочитатьВложения(present, &unreadable);
    if (!attachments) {
        ЗапомнитьОтправителя(поля);
        statusSink().showStatus(QStringLiteral("При отправке сообщения произошла ошибка"));
        prompter().message(ФайлЗанят, MessageButtons::Ok, MessageIcon::Warning);
        return {};
    }
    ПисьмоSmtp mail = СоставитьПисьмо(поля, settings, *body, *attachments);
    // The organisation's CA file of the settings holds unless the form names its own.
    if (!форма.файлСертификатов.isEmpty())
        mail.файлСертификатов = форма.файлСертификатов;
    return {std::move(mail), -1, false};
}

void ЗапомнитьОтправителя(const Поля& поля) {
    const QString user = QStringLiteral("User");
    SettingsStore::setValue(user, QStringLiteral("frmMAILFIO"), поля.фио);
    SettingsStore::setValue(user, QStringLiteral("frmMAILEmail"), поля.почта);
    SettingsStore::setValue(user, QStringLiteral("frmMAILLogin"), поля.логин);
}

bool СообщитьИсход(const ИтогSmtp& итог) {
    const Исход outcome = ИсходОтправки(итог.вид);
    // One flag picks the side of the message box on which the status appears; it is shown exactly
    // once either way.
    if (outcome.статусПрежде)
        statusSink().showStatus(outcome.статус);
    // A failure names the server and the field that sets it after its own words; libcurl's words
    // come last, as «Подробности: …».
    QString message = outcome.сообщение;
    // The server and the details are added only for a failure that brought details; a sent mail
    // shows its own text alone.
    if (итог.вид != ИтогSmtp::Вид::Отправлено && !итог.подробности.isEmpty())
        message = СПодробностями(message + QStringLiteral(" Сервер: \"%1\" (поле «Сервер SMTP» настроек почты).")
                                               .arg(ПрочитатьНастройки().сервер),
                                 итог.подробности);
    prompter().message(message, MessageButtons::Ok, outcome.значок);
    if (!outcome.статусПрежде)
        statusSink().showStatus(outcome.статус);
    return outcome.закрыть;
}

void ОтправитьВФоне(ПисьмоSmtp письмо, QObject* получатель, std::function<void(const ИтогSmtp&)> готово) {
    // Shared by the worker and the finished handler, so it lives until both have let go. The
    // worker writes it before finished is emitted and the handler reads it after, so no lock is
    // needed.
    auto итог = std::make_shared<ИтогSmtp>();
    QThread* поток = QThread::create([письмо = std::move(письмо), итог] { *итог = ОтправитьПисьмоSmtp(письмо); });
    // The thread object lives on the caller's thread and goes once the send is over, whether
    // or not the receiver is still there.
    QObject::connect(поток, &QThread::finished, получатель, [итог, готово = std::move(готово)] { готово(*итог); });
    QObject::connect(поток, &QThread::finished, поток, &QObject::deleteLater);
    // Started last: with both connections in place, even a send that ends at once is reported and
    // its thread object deleted.
    поток->start();
}

}  // namespace ПисьмоВПоддержку
