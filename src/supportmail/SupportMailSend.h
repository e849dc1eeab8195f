#pragma once

#include <QStringList>

#include <functional>
#include <optional>

#include "platform/SmtpSender.h"
#include "supportmail/SupportMail.h"

class QObject;

// Ok_Click of the mail to support apart from its window: the checks in their order, then the
// send on a thread of its own while the window stays responsive, then the outcome told.
namespace ПисьмоВПоддержку {

// The form as it stands when the user sends it.
struct Форма {
    Поля поля;
    QStringList вложения;       // the attachment rows' paths, "" for an empty row
    QString файлСертификатов;   // a CA file trusted instead of the settings' one ("" = the settings')
};

// What the checks decided.
struct Решение {
    std::optional<ПисьмоSmtp> письмо;  // the mail to send; nothing when a check stopped the send
    int поле = -1;                     // the field (Поле) the caret goes to; -1 for none
    bool открытьНастройки = false;     // the user asked for the mail settings
};

// The checks before a send, in their order, each refusal told through the prompter:
//   1. the first empty field ("Необходимо обязательно заполнить поле ..."; the caret goes there);
//   2. attachment rows whose files are gone: "Продолжить отправку без них?" (not Yes stops);
//   3. the address (the caret goes to it);
//   4. the mail settings: a missing one is named and the settings offered;
//   5. the body in KOI8-R (the caret goes to the message);
//   from step 4 on the form is a send attempt: a refusal there stores the sender first
//   (ЗапомнитьОтправителя), as a send does whatever its outcome;
//   6. the attachments read into memory: one that cannot be read stores the sender
//      (ЗапомнитьОтправителя), says "При отправке сообщения произошла ошибка" in the status line
//      and ФайлЗанят in a message.
// Past them, the mail as it goes out.
Решение ПроверитьПисьмо(const Форма& форма);

// The sender's name, address and login, remembered for the next mail.
void ЗапомнитьОтправителя(const Поля& поля);

// The outcome of a send told in the status line and a message, in the order ИсходОтправки
// gives; true when the window closes.
bool СообщитьИсход(const ИтогSmtp& итог);

// Sends the mail on a thread of its own. `готово` runs with the outcome on the thread of
// `получатель` (its event loop) once the send is over, and not at all when `получатель` is gone
// by then.
void ОтправитьВФоне(ПисьмоSmtp письмо, QObject* получатель, std::function<void(const ИтогSmtp&)> готово);

}  // namespace ПисьмоВПоддержку
