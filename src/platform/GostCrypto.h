#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <cstddef>
#include <optional>

// Where the engineer's key and certificate are. The key is a file (PEM or DER, plain or
// encrypted PKCS#8, or a PKCS#12 bundle that also holds the certificate) or a token object
// named by a PKCS#11 URI ("pkcs11:token=...;object=..."). Nothing of the key is kept in the
// program: the file is read, and a passphrase or PIN asked through the prompter, at each use.
struct ИсточникКлюча {
    QString ключ;         // key file or token URI
    QString сертификат;   // certificate file (PEM or DER); "" when the PKCS#12 bundle holds it
    QString модульТокена; // PKCS#11 module; "" for the system's default (p11-kit)
    bool токен() const { return ключ.startsWith(QStringLiteral("pkcs11:")); }
};

// What the certificate chooser shows of a certificate.
struct СведенияСертификата {
    QString субъект;
    QString имяВладельца;     // the subject's common name (CN); "" when it has none
    QString организация;      // the subject's organisation (O); "" when it has none
    QString издатель;
    QString серийныйНомер;  // hexadecimal
    QDateTime действуетС;
    QDateTime действуетПо;
};

// The outcome of checking a detached signature.
struct ИтогПроверкиПодписи {
    bool верна = false;   // the signature matches the data and the signer's certificate
    QString подписант;    // the signer's certificate subject
    QString имяПодписанта;          // the subject's common name (CN); "" when it has none
    QString организацияПодписанта;  // the subject's organisation (O); "" when it has none
    QDateTime время;      // the signing time the signature carries (UTC); invalid when none
    QString ошибка;       // why it is not valid, in the user's words; "" when it is
    QString подробности;  // OpenSSL's own text of the failure; "" when it gave none
};

// The program's cryptography over OpenSSL: GOST envelopes and signatures through Debian's
// GOST engine (loaded by the program itself, never through the OpenSSL configuration), and
// the AES-256-GCM seal of the program's own files. Every operation is synchronous; failures
// return nothing with a Russian `error`, and nothing is ever written by this class.
class Криптография {
public:
    // The GOST engine, loaded once. False, with the message naming the package, when it is
    // missing; decrypting, signing and verifying then stop with that message.
    static bool гостДоступен(QString* error = nullptr);

    // The plain bytes of a CMS enveloped message (DER or PEM) addressed to the key's
    // certificate (GOST 28147-89 or Kuznyechik recipients of GOST R 34.10-2012 keys).
    static std::optional<QByteArray> расшифроватьКонверт(const QByteArray& message, const ИсточникКлюча& key,
                                                         QString* error);
    // A detached CMS signature (DER) of the data: the digest of the key's kind (GOST R
    // 34.11-2012 of the key's size for GOST keys), the signing time and the certificate.
    static std::optional<QByteArray> подписать(const QByteArray& data, const ИсточникКлюча& key, QString* error);
    // The signatures of several data with one opening of the key (one passphrase or PIN asked),
    // in their order; nothing when any of them fails.
    static std::optional<QList<QByteArray>> подписатьВсе(const QList<QByteArray>& data, const ИсточникКлюча& key,
                                                         QString* error);
    // Checks a detached CMS signature (DER or PEM) of the data. The signer's certificate is
    // checked against `trustedCertificates` (a PEM file) when one is given; otherwise only the
    // signature itself is checked.
    static ИтогПроверкиПодписи проверитьПодпись(const QByteArray& data, const QByteArray& signature,
                                               const QString& trustedCertificates = {});

    // What a certificate file (PEM, DER or a PKCS#12 bundle, whose password is then asked)
    // says of its certificate.
    static std::optional<СведенияСертификата> сведения(const QString& certificateFile, QString* error);

    // The AES-256-GCM seal: a 32-byte key; the sealed bytes carry a mark, the random nonce
    // and the tag, so any change or another key makes the opening fail.
    static QByteArray запечатать(const QByteArray& plain, const QByteArray& key);
    static std::optional<QByteArray> вскрыть(const QByteArray& sealed, const QByteArray& key);
    // The same in the bytes' own buffer, for large texts (no second copy): the plain text
    // becomes the sealed bytes (room made for them when reserved beforehand: 32 bytes more),
    // the sealed bytes their plain text. False when they cannot be sealed (`bytes` then empty)
    // or do not open (`bytes` then no longer what they were).
    static bool запечататьНаМесте(QByteArray& bytes, const QByteArray& key);
    static bool вскрытьНаМесте(QByteArray& bytes, const QByteArray& key);
    // Whether the bytes look sealed (they carry the seal's mark), whatever their key.
    static bool запечатано(const QByteArray& bytes);
    // 32 random bytes from the system's generator.
    static QByteArray случайныйКлюч();
    // A 32-byte key made of a password typed by the user (PBKDF2 with HMAC-SHA-256 over the
    // salt); "" when it cannot be made.
    static QByteArray ключИзПароля(const QString& password, const QByteArray& salt, int iterations);
};

// SHA-256 of bytes given piece by piece (a large text hashed as it is made, never held whole).
class ХешSha256 {
public:
    ХешSha256();
    ~ХешSha256();
    ХешSha256(const ХешSha256&) = delete;
    ХешSha256& operator=(const ХешSha256&) = delete;
    void добавить(const char* data, std::size_t size);
    // The 32 bytes of the hash of everything given; the hash starts anew after it.
    QByteArray итог();

private:
    struct evp_md_ctx_st* m_ctx;
};

// What an operation says when the user cancelled the key's password or the token's PIN: no
// error of the key, the user's own choice.
inline const QString ПарольКлючаНеВведен = QStringLiteral("Пароль ключа не введен.");
inline const QString PINТокенаНеВведен = QStringLiteral("PIN-код токена не введен.");

// The message of every GOST operation while the engine is missing.
inline const QString НетМодуляГОСТ = QStringLiteral(
    "Не найден модуль ГОСТ для OpenSSL: установите пакет libengine-gost-openssl. "
    "Расшифрование, подпись и проверка подписи недоступны.");
