#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

#include "platform/Prompter.h"
#include "platform/SmtpSender.h"

// The mail to technical support apart from its window: the form's checks, the body, the
// address check, the mail settings and the outcome of a send.
namespace ПисьмоВПоддержку {

inline const QString Заголовок = QStringLiteral("Письмо в техническую поддержку");

// The five fields of the form, in the order they are checked.
struct Поля {
    QString тема;    // Text1
    QString фио;     // Text4
    QString почта;   // Text5
    QString логин;   // Text6
    QString текст;   // Text2
};
enum Поле { Тема = 0, ФИО = 1, Почта = 2, Логин = 3, Текст = 4 };
// The labels' captions, the leading "! " included.
QString ПодписьПоля(int поле);

// A field is empty when, cleaned as a cell (blanks, dashes), nothing is left; the message's
// CR LF pairs (and lone line breaks) are removed first.
bool ПолеПустое(const QString& текст, bool многострочное);
// The first empty field; -1 when all are filled.
int ПервоеПустоеПоле(const Поля& поля);
// "Необходимо обязательно заполнить поле "{caption}"."
QString ТекстНезаполненногоПоля(int поле);

// IsValidEmailAddress: the text's addresses separated by ";" (one trailing ";" dropped),
// each trimmed and lower-cased, are checked in turn; the first that fails decides, `error`
// then being that address followed by the reason; true with an empty reason when all pass.
// A suffix of 2 to 63 characters after the last "." passes.
bool IsValidEmailAddress(const QString& strEmail, QString* error = nullptr);

// The body: the program, the user's name, login and address, "Текст сообщения: " and the
// message as typed, joined by CR LF.
QString ТекстПисьма(const Поля& поля);
// The body's bytes in KOI8-R; nothing when a character has no place there, `error` naming it.
std::optional<QByteArray> ТелоKoi8(const QString& текст, QString* error = nullptr);

// The mail settings: section "mail" of the settings for the server ("host", "host:port",
// port 465 or "smtps://host:port" for TLS from the first byte), the account, the recipient and
// the organisation's CA file ("cafile", "" for the system's certificates); the password in the
// secret store under "mail/sendpassword" (the keyring, else the user's 0600 file), never in the
// settings file.
struct Настройки {
    QString сервер;
    QString учетнаяЗапись;
    QString получатель;
    QString пароль;
    QString файлСертификатов;
};
inline const QString КлючПароля = QStringLiteral("mail/sendpassword");
Настройки ПрочитатьНастройки();
// Writes the settings and the password; false with `error` when the password could not be
// stored (the settings are written all the same). `замечание` gets where the password went
// when the user must know it (no keyring: the secrets file), "" otherwise.
bool ЗаписатьНастройки(const Настройки& настройки, QString* error = nullptr, QString* замечание = nullptr);
// The first setting that is empty, named as the message says it ("сервер SMTP", ...); "" when
// all are there.
QString НедостающаяНастройка(const Настройки& настройки);

// What the window does after a send.
struct Исход {
    QString сообщение;
    MessageIcon значок = MessageIcon::Warning;
    QString статус;
    bool статусПрежде = false;  // the status is set before the message box
    bool закрыть = false;       // the window closes
};
Исход ИсходОтправки(ИтогSmtp::Вид вид);
inline const QString СтатусОтправки =
    QStringLiteral("Подождите, идет отправка письма в техническую поддержку");
inline const QString ФайлЗанят = QStringLiteral(
    "Произошел сбой при отправке. Не удается отправить сообщение, так как приложенный файл занят другим процессом.");

// The attachments read into memory before anything is sent; nothing when one cannot be read
// (or is larger than the limit), `нечитаемый` then naming it.
inline constexpr qint64 НаибольшееВложение = qint64(50) << 20;
std::optional<QList<ПисьмоSmtp::Вложение>> ПрочитатьВложения(const QStringList& пути, QString* нечитаемый);

// The message as it goes out: to the support address, from the account, the subject as typed.
ПисьмоSmtp СоставитьПисьмо(const Поля& поля, const Настройки& настройки, const QByteArray& телоKoi8,
                           const QList<ПисьмоSmtp::Вложение>& вложения);

}  // namespace ПисьмоВПоддержку
