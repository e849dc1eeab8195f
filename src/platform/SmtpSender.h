#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Sends one mail over SMTP with libcurl: STARTTLS is required (on port 465, or a server given
// as "smtps://host:port", TLS from the first byte) and the server's certificate is verified
// before the account and password go out; a server that offers no TLS, or whose
// certificate does not verify, gets nothing. The body is plain text in the code page given,
// the attachments are base64, the subject and the attachments' names are encoded so that
// Cyrillic survives (RFC 2047 and RFC 2231). Nothing of the password is ever logged.
struct ПисьмоSmtp {
    QString сервер;          // "host" (port 25) or "host:port"
    QString учетнаяЗапись;   // the SMTP account; also the sender (From)
    QString пароль;
    QString получатель;
    QString тема;
    QByteArray тело;         // the body's bytes in `кодировка`
    QString кодировка = QStringLiteral("koi8-r");
    struct Вложение {
        QString имя;         // the file's name as the recipient sees it
        QByteArray данные;
    };
    QList<Вложение> вложения;
    QString файлСертификатов;  // a CA file trusted instead of the system's ("" = the system's)
    int таймаутСекунд = 120;
};

struct ИтогSmtp {
    enum class Вид {
        Отправлено,
        НетСоединения,  // no connection, no TLS, a certificate that does not verify, a timeout
        Отложено,       // the server answered 4xx: try later
        Отказ,          // the server answered 5xx, or refused the account
        Сбой            // anything else (a message that could not be built)
    };
    Вид вид = Вид::Сбой;
    long кодОтвета = 0;   // the server's last reply code, 0 when none
    QString подробности;  // libcurl's words, for the log; never holds the password
};

ИтогSmtp ОтправитьПисьмоSmtp(const ПисьмоSmtp& письмо);

// The URL of the server setting: "smtp://host:port" (port 25 when none or no number), or
// "smtps://host:port" for port 465 and for a setting that starts with "smtps://".
QString АдресSmtp(const QString& server);

// "=?UTF-8?B?...?=" words of at most 75 characters each, joined by a folding blank; an ASCII
// text without control characters comes back as it is.
QByteArray ЗаголовокRfc2047(const QString& текст);
// The value of a Content-Disposition of an attachment with its name in RFC 2231 form (and an
// RFC 2047 form for older readers).
QByteArray ВложениеRfc2231(const QString& имя);
