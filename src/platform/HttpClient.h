#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

// One HTTPS request with libcurl. Only "https://" addresses are taken; the server's certificate
// and host name are always verified, against the system's certificate store plus, when given,
// the certificates of one more file (a company's own authority). The account and password go in
// the Authorization header of the request, never in its address, and nothing of them reaches a
// log or an error text. The answer is read up to a size limit: a larger answer is dropped.
struct ЗапросHttps {
    QString адрес;                 // "https://host[:port]/path"; no account in it
    QByteArray метод = "GET";      // "GET" or "POST"
    QByteArray тело;               // the body of a POST
    QByteArray типТела;            // its Content-Type
    QList<std::pair<QByteArray, QByteArray>> заголовки;  // further header lines (name, value)
    QString учетнаяЗапись;         // the account (HTTP Basic); "" for none
    QString пароль;
    QString файлСертификатов;      // a PEM file of authorities trusted besides the system's
    int таймаутСекунд = 150;       // the whole request
    qint64 предел = 64ll * 1024 * 1024;  // the largest answer taken, in bytes
};

struct ОтветHttps {
    enum class Вид {
        Ответ,           // the server answered (any HTTP status: see код)
        НеHttps,         // the address is not an https address, or carries an account
        НетСоединения,   // the server could not be reached
        Сертификат,      // the server's certificate is not trusted or does not name the host
        Таймаут,         // no complete answer within the time limit
        СлишкомБольшой,  // the answer is over the size limit
        Сбой             // anything else
    };
    Вид вид = Вид::Сбой;
    long код = 0;         // the HTTP status of the answer, 0 when none came
    QByteArray тело;      // the answer's body (only when вид is Ответ)
    QString подробности;  // libcurl's words; never the account's password

    bool успешно() const { return вид == Вид::Ответ && код >= 200 && код < 300; }
};

ОтветHttps ВыполнитьЗапросHttps(const ЗапросHttps& запрос);

// Whether the address may be asked at all: an absolute https address with a host and without
// an account in it.
bool АдресHttpsДопустим(const QString& адрес);
