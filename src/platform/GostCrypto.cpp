// The engine interface of OpenSSL 3 is the only way to Debian's GOST module; it is marked
// deprecated there, so its warnings are silenced in this file alone.
#define OPENSSL_SUPPRESS_DEPRECATED

#include <QFile>

#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/bn.h>
// pem.h first: cms.h declares its PEM functions only after it.
#include <openssl/pem.h>
#include <openssl/cms.h>
#include <openssl/crypto.h>
#include <openssl/engine.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/rand.h>
#include <openssl/ui.h>
#include <openssl/x509.h>

#include <p11-kit/pkcs11.h>

#include <dlfcn.h>

#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "platform/GostCrypto.h"
#include "platform/ErrorOut.h"

#include "platform/SecretInput.h"

namespace {

// Turns an OpenSSL free function into a deleter without state, so that an object held by one of
// the pointers below is released on every return path. The function is a template argument, so
// nothing is stored beside the pointer.
template <auto Free>
struct Deleter {
    template <typename T>
    void operator()(T* p) const { Free(p); }
};
using Bio = std::unique_ptr<BIO, Deleter<BIO_free_all>>;
using Pkey = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Deleter<X509_free>>;
using Cms = std::unique_ptr<CMS_ContentInfo, Deleter<CMS_ContentInfo_free>>;
using Store = std::unique_ptr<X509_STORE, Deleter<X509_STORE_free>>;
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, Deleter<EVP_CIPHER_CTX_free>>;
using P12 = std::unique_ptr<PKCS12, Deleter<PKCS12_free>>;


// OpenSSL's own reasons of the last failure, for the end of a message; the queue is emptied.
QString openSslReason() {
    // ERR_get_error takes the oldest entry out of the calling thread's queue. Errors left there by
    // an earlier step would appear in the next message, which is why the code clears the queue
    // after attempts that are expected to fail.
    QStringList reasons;
    while (const unsigned long code = ERR_get_error()) {
        char buffer[256];
        ERR_error_string_n(code, buffer, sizeof buffer);
        reasons << QString::fromUtf8(buffer);
    }
    return reasons.isEmpty() ? QString() : QStringLiteral(" (") + reasons.join(QStringLiteral("; ")) + u')';
}

// The BIO reads straight from the array without copying it, so the array must outlive the BIO and
// stay unchanged meanwhile.
Bio memoryOf(const QByteArray& bytes) { return Bio(BIO_new_mem_buf(bytes.constData(), int(bytes.size()))); }

// The pointer obtained here belongs to the BIO; the returned array is a copy and may outlive it.
QByteArray bytesOf(BIO* bio) {
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    return QByteArray(data, int(n));
}

bool isPem(const QByteArray& bytes) { return bytes.trimmed().startsWith("-----BEGIN"); }

std::optional<QByteArray> readFile(const QString& path, const QString& what, QString* error) {
    QFile file(path);
    if (path.isEmpty() || !file.exists()) {
        setError(error, QStringLiteral("Файл %1 не найден: %2").arg(what, path));
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("Файл %1 не читается: %2").arg(what, path));
        return std::nullopt;
    }
    return file.readAll();
}

// The engine of the given name from OpenSSL's engine folder, initialised; nullptr when missing.
ENGINE* engineById(const char* id) {
    // Registers the "dynamic" engine, through which ENGINE_by_id can load an engine kept as a
    // separate module.
    OPENSSL_init_crypto(OPENSSL_INIT_ENGINE_DYNAMIC, nullptr);
    ENGINE* engine = ENGINE_by_id(id);
    if (!engine)
        return nullptr;
    // ENGINE_by_id gives a structural reference and ENGINE_init a functional one. The caller
    // receives both and gives them back with ENGINE_finish and then ENGINE_free.
    if (!ENGINE_init(engine)) {
        ENGINE_free(engine);
        return nullptr;
    }
    return engine;
}

// One pointer for the whole process, returned by reference so that гостДоступен can fill it. While
// it is null, the next call tries to load the engine again.
ENGINE*& gostEngine() {
    static ENGINE* engine = nullptr;
    return engine;
}

// --- Passphrases ------------------------------------------------------------------------------

// One load may ask for the passphrase more than once (OpenSSL tries each key format in turn):
// the user is asked once, and the answer is kept for that load only.
struct Passphrase {
    QString prompt;
    bool cancelled = false;
    // No value means that the user has not been asked yet; an empty array is an answer, the empty
    // password.
    std::optional<QByteArray> typed;
    // The password is wiped before its memory is released. OPENSSL_cleanse is used because a plain
    // memset just before a release may be optimised away.
    ~Passphrase() {
        if (typed)
            OPENSSL_cleanse(typed->data(), size_t(typed->size()));
    }
};

int passphraseCallback(char* buffer, int size, int, void* userData) {
    auto* p = static_cast<Passphrase*>(userData);
    // After a cancel, further requests of the same load fail at once and the user does not see the
    // question again.
    if (p->cancelled)
        return -1;
    if (!p->typed) {
        const std::optional<QString> typed = вводСекрета().спросить(p->prompt);
        if (!typed) {
            p->cancelled = true;
            return -1;
        }
        p->typed = typed->toUtf8();
    }
    // OpenSSL goes by the returned length, so no closing zero is written, and the copy stays
    // within the `size` bytes of its buffer.
    const int n = std::min<int>(int(p->typed->size()), size);
    std::memcpy(buffer, p->typed->constData(), size_t(n));
    return n;
}

QString keyPrompt(const QString& path) { return QStringLiteral("Введите пароль ключа %1:").arg(path); }

QString НеверныйПарольКлюча(const QString& path) { return QStringLiteral("Неверный пароль ключа %1.").arg(path); }
QString ФайлКлючаПоврежден(const QString& path) {
    return QStringLiteral("Файл ключа поврежден или не является ключом: %1.").arg(path);
}

// --- Certificates and keys -------------------------------------------------------------------

Cert certificateOf(const QByteArray& bytes) {
    Bio bio = memoryOf(bytes);
    // Null when the bytes hold no certificate. The reasons stay in OpenSSL's queue for the caller
    // to report or clear.
    return Cert(isPem(bytes) ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : d2i_X509_bio(bio.get(), nullptr));
}

struct KeyAndCertificate {
    Pkey key;
    Cert certificate;
};

// A PKCS#12 bundle's key and certificate; the password is asked when the empty one does not open it.
std::optional<KeyAndCertificate> openBundle(PKCS12* p12, const QString& path, QString* error) {
    QByteArray password;
    // PKCS#12 encodes a missing password and an empty one differently, so both are tried before
    // the user is asked.
    if (!PKCS12_verify_mac(p12, nullptr, 0) && !PKCS12_verify_mac(p12, "", 0)) {
        std::optional<QString> typed = вводСекрета().спросить(keyPrompt(path));
        if (!typed) {
            setError(error, ПарольКлючаНеВведен);
            return std::nullopt;
        }
        password = typed->toUtf8();
    }
    // A typed password the bundle's seal does not take is a wrong password, said in so many words.
    const bool wrongPassword = !password.isEmpty() && !PKCS12_verify_mac(p12, password.constData(), int(password.size()));
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    // A bundle may open and still hold no certificate. The pointer then stays null, and
    // keyAndCertificate and сведения test for that.
    const bool opened = !wrongPassword && PKCS12_parse(p12, password.constData(), &key, &certificate, nullptr);
    // Done before the result is examined, so the typed bytes are wiped on success and on failure
    // alike.
    OPENSSL_cleanse(password.data(), size_t(password.size()));
    if (!opened) {
        ERR_clear_error();
        setError(error, wrongPassword ? НеверныйПарольКлюча(path) : ФайлКлючаПоврежден(path));
        return std::nullopt;
    }
    return KeyAndCertificate{Pkey(key), Cert(certificate)};
}

// The format is found by trial: PEM by its opening line, then a PKCS#12 bundle, an encrypted
// PKCS#8 key and last a plain DER key. A bundle ends the search and asks for its password itself.
// Each attempt gets a new BIO, because the previous one has already consumed bytes.
std::optional<KeyAndCertificate> keyFromFile(const QString& path, QString* error) {
    const std::optional<QByteArray> bytes = readFile(path, QStringLiteral("ключа"), error);
    if (!bytes)
        return std::nullopt;
    Passphrase passphrase;
    passphrase.prompt = keyPrompt(path);
    KeyAndCertificate result;
    if (isPem(*bytes)) {
        Bio bio = memoryOf(*bytes);
        result.key.reset(PEM_read_bio_PrivateKey(bio.get(), nullptr, passphraseCallback, &passphrase));
    } else {
        Bio p12bio = memoryOf(*bytes);
        if (P12 p12{d2i_PKCS12_bio(p12bio.get(), nullptr)}) {
            ERR_clear_error();
            return openBundle(p12.get(), path, error);
        }
        // Failing here only means that the file is not a bundle, so the errors of this attempt
        // must not reach a later message.
        ERR_clear_error();
        Bio encrypted = memoryOf(*bytes);
        result.key.reset(d2i_PKCS8PrivateKey_bio(encrypted.get(), nullptr, passphraseCallback, &passphrase));
        // A cancel settles the outcome, so the plain form is not tried after it.
        if (!result.key && !passphrase.cancelled) {
            Bio plain = memoryOf(*bytes);
            result.key.reset(d2i_PrivateKey_bio(plain.get(), nullptr));
        }
    }
    // Tested before the missing key: a cancel leaves the key null as well, and would otherwise be
    // reported as a damaged file.
    if (passphrase.cancelled) {
        ERR_clear_error();
        setError(error, ПарольКлючаНеВведен);
        return std::nullopt;
    }
    if (!result.key) {
        // A passphrase was asked (the key is encrypted) and did not open it: the password is wrong.
        ERR_clear_error();
        setError(error, passphrase.typed ? НеверныйПарольКлюча(path) : ФайлКлючаПоврежден(path));
        return std::nullopt;
    }
    return result;
}

// A PKCS#11 engine of its own for one use of a token: the engine registered under "pkcs11"
// is one for the whole process and keeps its slots, their login and the handles of the keys it
// found; a fresh instance (loaded like OpenSSL loads an engine by its name, but not listed)
// looks at the token anew, so the PIN is checked at each use. Freed with its last key.
ENGINE* freshTokenEngine() {
    ENGINE* engine = ENGINE_by_id("dynamic");
    if (!engine)
        return nullptr;
    // The environment variable has precedence, as in OpenSSL's own search. Otherwise the folder is
    // cut out from between the first and the last quote of the built-in text.
    QByteArray folder = qgetenv("OPENSSL_ENGINES");
    if (folder.isEmpty()) {
        // "ENGINESDIR: \"/usr/lib/x86_64-linux-gnu/engines-3\""
        const QByteArray built = OpenSSL_version(OPENSSL_ENGINES_DIR);
        const qsizetype open = built.indexOf('"'), close = built.lastIndexOf('"');
        if (open >= 0 && close > open)
            folder = built.mid(open + 1, close - open - 1);
    }
    // DIR_LOAD 2 demands that the module come from the folders given by DIR_ADD, and LIST_ADD 0
    // keeps the instance out of the process's engine list. LOAD comes last because it acts on the
    // settings before it; the chain stops at the first refusal.
    const bool loaded = ENGINE_ctrl_cmd_string(engine, "ID", "pkcs11", 0) &&
                        ENGINE_ctrl_cmd_string(engine, "DIR_LOAD", "2", 0) &&
                        ENGINE_ctrl_cmd_string(engine, "DIR_ADD", folder.constData(), 0) &&
                        ENGINE_ctrl_cmd_string(engine, "LIST_ADD", "0", 0) &&
                        ENGINE_ctrl_cmd_string(engine, "LOAD", nullptr, 0);
    if (!loaded) {
        ENGINE_free(engine);
        return nullptr;
    }
    return engine;
}

std::optional<KeyAndCertificate> keyFromToken(const ИсточникКлюча& source, QString* error) {
    // Holds the structural reference, while `initialised` below holds the functional one. Locals
    // are destroyed in reverse order, so ENGINE_finish runs before ENGINE_free.
    std::unique_ptr<ENGINE, Deleter<ENGINE_free>> engine{freshTokenEngine()};
    if (!engine) {
        ERR_clear_error();
        setError(error, QStringLiteral("Не найден модуль PKCS#11 для OpenSSL: установите пакет libengine-pkcs11-openssl."));
        return std::nullopt;
    }
    // Set before ENGINE_init, so that the engine starts with the chosen module. An empty path
    // leaves the engine's own default.
    if (!source.модульТокена.isEmpty())
        ENGINE_ctrl_cmd_string(engine.get(), "MODULE_PATH", source.модульТокена.toUtf8().constData(), 0);
    if (!ENGINE_init(engine.get())) {
        setError(error, QStringLiteral("Модуль токена не загружен: %1%2").arg(source.модульТокена, openSslReason()));
        return std::nullopt;
    }
    std::unique_ptr<ENGINE, Deleter<ENGINE_finish>> initialised{engine.get()};
    std::optional<QString> pin = вводСекрета().спросить(QStringLiteral("Введите PIN-код токена:"));
    if (!pin) {
        setError(error, PINТокенаНеВведен);
        return std::nullopt;
    }
    QByteArray pinBytes = pin->toUtf8();
    // Asks for a login even where the key could be found without one, so that the PIN is put to
    // the test. Both commands must precede the loading of the key.
    ENGINE_ctrl_cmd_string(engine.get(), "FORCE_LOGIN", nullptr, 0);
    ENGINE_ctrl_cmd_string(engine.get(), "PIN", pinBytes.constData(), 0);
    OPENSSL_cleanse(pinBytes.data(), size_t(pinBytes.size()));
    KeyAndCertificate result;
    // UI_null is a user interface that asks nothing, so the engine cannot open a console prompt of
    // its own when the PIN does not suffice.
    result.key.reset(ENGINE_load_private_key(engine.get(), source.ключ.toUtf8().constData(),
                                                   const_cast<UI_METHOD*>(UI_null()), nullptr));
    if (!result.key) {
        setError(error, QStringLiteral("Ключ на токене не найден или PIN-код неверен: %1%2").arg(source.ключ, openSslReason()));
        return std::nullopt;
    }
    // The certificate is still null here, so a token source also needs a certificate file;
    // keyAndCertificate refuses it otherwise.
    return result;
}

// Logs the user of every token of the module out, so that the next use of a token key asks
// for the PIN and checks it: the PKCS#11 engine keeps its sessions, and with them the login,
// for the life of the process. Only a module this process has loaded already is touched.
void logOutOfTokens(const QString& modulePath) {
    const QByteArray path = (modulePath.isEmpty() ? QStringLiteral("p11-kit-proxy.so") : modulePath).toLocal8Bit();
    // RTLD_NOLOAD gives a handle only when the library is already in the process. The handle
    // counts as one more reference, which dlclose gives back at the end without unloading the
    // module from under its other users.
    void* module = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (!module)
        return;
    // This one function is looked up by name; the others are reached through the table it returns.
    const auto getFunctionList = reinterpret_cast<CK_C_GetFunctionList>(dlsym(module, "C_GetFunctionList"));
    CK_FUNCTION_LIST_PTR f = nullptr;
    if (getFunctionList && getFunctionList(&f) == CKR_OK && f) {
        // CKR_OK means that this call initialised the module and must finalise it below. If it was
        // initialised already, somebody else in the process is using it, and finalising would end
        // their sessions.
        const CK_RV initialised = f->C_Initialize(nullptr);
        if (initialised == CKR_OK || initialised == CKR_CRYPTOKI_ALREADY_INITIALIZED) {
            CK_ULONG count = 0;
            std::vector<CK_SLOT_ID> slotIds;
            // The call with a null list asks just for the number, and the second fills the list.
            // CK_TRUE limits both to slots with a token in them. The second call may change
            // `count`, so the loop goes by its latest value.
            if (f->C_GetSlotList(CK_TRUE, nullptr, &count) == CKR_OK && count > 0) {
                slotIds.resize(count);
                if (f->C_GetSlotList(CK_TRUE, slotIds.data(), &count) != CKR_OK)
                    count = 0;
            }
            for (CK_ULONG i = 0; i < count; ++i) {
                CK_SESSION_HANDLE session = 0;
                if (f->C_OpenSession(slotIds[i], CKF_SERIAL_SESSION, nullptr, nullptr, &session) == CKR_OK) {
                    // In PKCS#11 the login is shared by all sessions of an application with a
                    // token, so logging out through this new session also ends the login of the
                    // engine's sessions. A token without a login just returns an error, which is
                    // ignored.
                    f->C_Logout(session);
                    f->C_CloseSession(session);
                }
            }
            if (initialised == CKR_OK)
                f->C_Finalize(nullptr);
        }
    }
    dlclose(module);
}

// Declared before the key it guards, so that it runs after the key is freed: a token is
// logged out after every use (and before it, against a login left by anything else).
struct TokenUse {
    // The module path is copied, so the destructor does not depend on the source still being
    // alive.
    explicit TokenUse(const ИсточникКлюча& source) : token(source.токен()), module(source.модульТокена) {
        if (token)
            logOutOfTokens(module);
    }
    ~TokenUse() {
        if (token)
            logOutOfTokens(module);
    }
    // A copy would log the token out at its own end, possibly while the key is still in use.
    TokenUse(const TokenUse&) = delete;
    TokenUse& operator=(const TokenUse&) = delete;
    bool token;
    QString module;
};

// The key and the certificate of the source: the certificate from its own file unless the
// key's bundle holds it.
std::optional<KeyAndCertificate> keyAndCertificate(const ИсточникКлюча& source, QString* error) {
    // A name made of spaces counts as no key.
    if (source.ключ.trimmed().isEmpty()) {
        setError(error, QStringLiteral("Не указан ключ подписи (файл ключа или токен). Выберите сертификат и ключ: "
                                       "«Настройки» → закладка «Отправка» → поле «! Сертификат отправителя», "
                                       "кнопка «Выбрать...»."));
        return std::nullopt;
    }
    // The key is loaded first, so a password or PIN is asked before the certificate file is looked
    // at.
    std::optional<KeyAndCertificate> result = source.токен() ? keyFromToken(source, error) : keyFromFile(source.ключ, error);
    if (!result)
        return std::nullopt;
    // A certificate file named in the source replaces the certificate of a bundle, which is used
    // only when no file is named.
    if (!source.сертификат.isEmpty()) {
        const std::optional<QByteArray> bytes = readFile(source.сертификат, QStringLiteral("сертификата"), error);
        if (!bytes)
            return std::nullopt;
        result->certificate = certificateOf(*bytes);
        if (!result->certificate) {
            setError(error, QStringLiteral("Файл сертификата поврежден: %1%2").arg(source.сертификат, openSslReason()));
            return std::nullopt;
        }
    }
    if (!result->certificate) {
        setError(error, QStringLiteral("Не указан сертификат ключа."));
        return std::nullopt;
    }
    // Compares the public key of the certificate with that of the key, so that a wrong pair is
    // reported here and not as an unclear failure of decryption or signing.
    if (!X509_check_private_key(result->certificate.get(), result->key.get())) {
        setError(error, QStringLiteral("Ключ не соответствует сертификату %1.").arg(source.сертификат));
        ERR_clear_error();
        return std::nullopt;
    }
    return result;
}

// `tm` counts years from 1900 and months from 0, so 124 and 0 mean January 2024. The converted
// time is in UTC. A missing or unreadable time gives an invalid QDateTime.
QDateTime dateTimeOf(const ASN1_TIME* time) {
    tm t{};
    if (!time || !ASN1_TIME_to_tm(time, &t))
        return {};
    return QDateTime(QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday), QTime(t.tm_hour, t.tm_min, t.tm_sec),
                     Qt::UTC);
}

QString nameOf(const X509_NAME* name) {
    Bio bio(BIO_new(BIO_s_mem()));
    // The RFC 2253 form escapes bytes above 127. With that flag removed, Cyrillic names come out
    // as UTF-8 letters and not as backslash codes.
    X509_NAME_print_ex(bio.get(), name, 0, XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB);
    return QString::fromUtf8(bytesOf(bio.get()));
}

// The text of the first entry of a name with that NID; "" when it has none.
QString entryOf(const X509_NAME* name, int nid) {
    const int index = X509_NAME_get_index_by_NID(name, nid, -1);
    if (index < 0)
        return {};
    const ASN1_STRING* data = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, index));
    unsigned char* utf8 = nullptr;
    // Converts from whichever string type the certificate uses into a buffer that OpenSSL
    // allocates. That buffer is released with OPENSSL_free once the text is copied; a negative
    // length means that there is nothing to release.
    const int length = data ? ASN1_STRING_to_UTF8(&utf8, data) : -1;
    if (length < 0)
        return {};
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(utf8), length);
    OPENSSL_free(utf8);
    return text;
}

// Sealed bytes are laid out as this mark, the nonce, the cipher text and the tag. That adds 4 + 12
// + 16 = 32 bytes, so 100 bytes of plain text become 132.
const QByteArray кМеткаПечати = QByteArrayLiteral("TSL1");
// GCM in OpenSSL expects a nonce of 12 bytes by default, so шифрПечати passes it without setting
// its length.
constexpr int кДлинаНонса = 12;
constexpr int кДлинаТега = 16;

}  // namespace

// After the first success later calls return at once. A failure is not remembered, so a module
// installed meanwhile is found by the next call.
bool Криптография::гостДоступен(QString* error) {
    if (!gostEngine()) {
        ENGINE* engine = engineById("gost");
        // Makes the engine the default for the algorithms it implements, so that the CMS functions
        // find GOST without being handed the engine. This is why the CMS methods below call
        // гостДоступен first. On refusal both references are given back.
        if (engine && !ENGINE_set_default(engine, ENGINE_METHOD_ALL)) {
            ENGINE_finish(engine);
            ENGINE_free(engine);
            engine = nullptr;
        }
        ERR_clear_error();
        gostEngine() = engine;
    }
    if (!gostEngine())
        setError(error, НетМодуляГОСТ);
    return gostEngine() != nullptr;
}

std::optional<QByteArray> Криптография::расшифроватьКонверт(const QByteArray& message, const ИсточникКлюча& key,
                                                           QString* error) {
    if (!гостДоступен(error))
        return std::nullopt;
    Bio in = memoryOf(message);
    Cms cms(isPem(message) ? PEM_read_bio_CMS(in.get(), nullptr, nullptr, nullptr) : d2i_CMS_bio(in.get(), nullptr));
    // A signed message also parses as CMS, so the content type is checked as well.
    if (!cms || OBJ_obj2nid(CMS_get0_type(cms.get())) != NID_pkcs7_enveloped) {
        setError(error, QStringLiteral("Файл не является зашифрованным сообщением (CMS)%1").arg(openSslReason()));
        return std::nullopt;
    }
    // The message is parsed before the key is touched, so a file of the wrong kind is refused
    // without asking for a password or PIN.
    const TokenUse tokenUse(key);
    std::optional<KeyAndCertificate> k = keyAndCertificate(key, error);
    if (!k)
        return std::nullopt;
    Bio out(BIO_new(BIO_s_mem()));
    // The certificate picks out the recipient entry that the key should open. CMS_BINARY keeps the
    // content byte for byte, without translating line ends.
    if (!CMS_decrypt(cms.get(), k->key.get(), k->certificate.get(), nullptr, out.get(), CMS_BINARY)) {
        setError(error, QStringLiteral("Сообщение не расшифровано: оно адресовано другому сертификату или повреждено%1")
                            .arg(openSslReason()));
        return std::nullopt;
    }
    return bytesOf(out.get());
}

std::optional<QByteArray> Криптография::подписать(const QByteArray& data, const ИсточникКлюча& key, QString* error) {
    std::optional<QList<QByteArray>> signatures = подписатьВсе({data}, key, error);
    if (!signatures)
        return std::nullopt;
    // first() has an element to return, because подписатьВсе gives one signature for each item or
    // no list.
    return signatures->first();
}

std::optional<QList<QByteArray>> Криптография::подписатьВсе(const QList<QByteArray>& data, const ИсточникКлюча& key,
                                                            QString* error) {
    if (!гостДоступен(error))
        return std::nullopt;
    const TokenUse tokenUse(key);
    // Loaded once for the whole list, so the user is asked once however many items there are, even
    // when the list is empty.
    std::optional<KeyAndCertificate> k = keyAndCertificate(key, error);
    if (!k)
        return std::nullopt;
    QList<QByteArray> signatures;
    for (const QByteArray& one : data) {
        Bio in = memoryOf(one);
        // CMS_DETACHED leaves the data out of the signature, so проверитьПодпись needs the same
        // bytes again. The signer's certificate is included, which lets the check find it in the
        // signature itself.
        Cms cms(CMS_sign(k->certificate.get(), k->key.get(), nullptr, in.get(), CMS_DETACHED | CMS_BINARY));
        Bio out(BIO_new(BIO_s_mem()));
        if (!cms || !i2d_CMS_bio(out.get(), cms.get())) {
            setError(error, QStringLiteral("Подпись не создана%1").arg(openSslReason()));
            // The result is all or nothing: signatures already made for earlier items are dropped.
            return std::nullopt;
        }
        signatures << bytesOf(out.get());
    }
    return signatures;
}

ИтогПроверкиПодписи Криптография::проверитьПодпись(const QByteArray& data, const QByteArray& signature,
                                                  const QString& trustedCertificates) {
    ИтогПроверкиПодписи итог;
    if (!гостДоступен(&итог.ошибка))
        return итог;
    Bio in = memoryOf(signature);
    Cms cms(isPem(signature) ? PEM_read_bio_CMS(in.get(), nullptr, nullptr, nullptr) : d2i_CMS_bio(in.get(), nullptr));
    if (!cms || OBJ_obj2nid(CMS_get0_type(cms.get())) != NID_pkcs7_signed) {
        const QString reason = openSslReason();
        итог.ошибка = QStringLiteral("файл подписи поврежден или не является подписью (CMS).");
        // openSslReason returns a text like " (a; b)". mid(2) drops the space and the opening
        // bracket, and chopped(1) the closing one, leaving "a; b"; an empty reason is not chopped.
        итог.подробности = reason.mid(2).chopped(reason.isEmpty() ? 0 : 1);
        return итог;
    }
    Store store(X509_STORE_new());
    unsigned flags = CMS_BINARY;
    // Without a list of certificates only the signature over the data is checked. A positive
    // answer then says that the data match the signature, and nothing about who issued the
    // signer's certificate.
    if (trustedCertificates.isEmpty()) {
        flags |= CMS_NO_SIGNER_CERT_VERIFY;
    } else if (!X509_STORE_load_file(store.get(), trustedCertificates.toLocal8Bit().constData())) {
        итог.ошибка = QStringLiteral("Не прочитан файл доверенных сертификатов: %1%2").arg(trustedCertificates, openSslReason());
        return итог;
    }
    // The time is read from the first signer before the verdict, so it is filled in for a failed
    // signature too. It is what the signer stated, not the time of an independent clock.
    if (STACK_OF(CMS_SignerInfo)* infos = CMS_get0_SignerInfos(cms.get()); infos && sk_CMS_SignerInfo_num(infos) > 0) {
        CMS_SignerInfo* info = sk_CMS_SignerInfo_value(infos, 0);
        const int index = CMS_signed_get_attr_by_NID(info, NID_pkcs9_signingTime, -1);
        if (X509_ATTRIBUTE* attribute = index >= 0 ? CMS_signed_get_attr(info, index) : nullptr) {
            const ASN1_TYPE* value = X509_ATTRIBUTE_get0_type(attribute, 0);
            // OpenSSL keeps both kinds of time in the same string structure, so the `utctime`
            // member serves for the generalised one too.
            if (value && (value->type == V_ASN1_UTCTIME || value->type == V_ASN1_GENERALIZEDTIME))
                итог.время = dateTimeOf(value->value.utctime);
        }
    }
    Bio content = memoryOf(data);
    // The second argument is null, so the signer's certificate is looked for in the message.
    // `content` supplies the detached data, and there is no output, since only the verdict is
    // wanted.
    итог.верна = CMS_verify(cms.get(), nullptr, store.get(), content.get(), nullptr, flags) == 1;
    // OpenSSL's reasons of the verdict, before the signer's names are read.
    const QString reason = итог.верна ? QString() : openSslReason();
    // Must follow CMS_verify, which links each signer to a certificate; before it the signers are
    // not known.
    if (STACK_OF(X509)* signers = CMS_get0_signers(cms.get())) {
        if (sk_X509_num(signers) > 0) {
            X509_NAME* subject = X509_get_subject_name(sk_X509_value(signers, 0));
            итог.подписант = nameOf(subject);
            итог.имяПодписанта = entryOf(subject, NID_commonName);
            итог.организацияПодписанта = entryOf(subject, NID_organizationName);
        }
        // Frees the list alone: the certificates in it still belong to the message.
        sk_X509_free(signers);
    }
    // The certificate is named as a possible cause only when it was checked against a list.
    if (!итог.верна) {
        итог.ошибка = trustedCertificates.isEmpty()
                          ? QStringLiteral("файл изменен после подписания или подпись сделана для другого файла.")
                          : QStringLiteral("файл изменен после подписания, подпись сделана для другого файла или "
                                           "сертификат подписавшего не входит в список доверенных.");
        // The reason without the brackets the message ends other texts with.
        итог.подробности = reason.mid(2).chopped(reason.isEmpty() ? 0 : 1);
    }
    ERR_clear_error();
    return итог;
}

std::optional<СведенияСертификата> Криптография::сведения(const QString& certificateFile, QString* error) {
    const std::optional<QByteArray> bytes = readFile(certificateFile, QStringLiteral("сертификата"), error);
    if (!bytes)
        return std::nullopt;
    Cert certificate = certificateOf(*bytes);
    // A binary file that is not a certificate may be a PKCS#12 bundle, which can ask for a
    // password. Only its certificate is moved out; the key is released at the end of the block.
    if (!certificate && !isPem(*bytes)) {
        ERR_clear_error();
        Bio bio = memoryOf(*bytes);
        if (P12 p12{d2i_PKCS12_bio(bio.get(), nullptr)}) {
            std::optional<KeyAndCertificate> opened = openBundle(p12.get(), certificateFile, error);
            if (!opened)
                return std::nullopt;
            certificate = std::move(opened->certificate);
        }
    }
    if (!certificate) {
        setError(error, QStringLiteral("Файл не содержит сертификата: %1%2").arg(certificateFile, openSslReason()));
        return std::nullopt;
    }
    СведенияСертификата с;
    с.субъект = nameOf(X509_get_subject_name(certificate.get()));
    с.имяВладельца = entryOf(X509_get_subject_name(certificate.get()), NID_commonName);
    с.организация = entryOf(X509_get_subject_name(certificate.get()), NID_organizationName);
    с.издатель = nameOf(X509_get_issuer_name(certificate.get()));
    // A serial number may be 20 bytes long, too much for a 64-bit integer, so it goes through a
    // BIGNUM into hexadecimal text. OpenSSL allocates that text, so OPENSSL_free releases it.
    if (BIGNUM* serial = ASN1_INTEGER_to_BN(X509_get0_serialNumber(certificate.get()), nullptr)) {
        if (char* hex = BN_bn2hex(serial)) {
            с.серийныйНомер = QString::fromLatin1(hex);
            OPENSSL_free(hex);
        }
        BN_free(serial);
    }
    с.действуетС = dateTimeOf(X509_get0_notBefore(certificate.get()));
    с.действуетПо = dateTimeOf(X509_get0_notAfter(certificate.get()));
    return с;
}

QByteArray Криптография::случайныйКлюч() {
    // 32 bytes is the key size that the sealing methods demand. If the generator fails, the empty
    // result is refused by them on its size.
    QByteArray key(32, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), int(key.size())) != 1)
        return {};
    return key;
}

namespace {

// AES-256-GCM of the seal over `size` bytes from `in` to `out` (the same place or apart), the
// mark authenticated with them: the tag is made when sealing, checked when opening.
bool шифрПечати(bool seal, const QByteArray& key, const unsigned char* nonce, const unsigned char* in,
                unsigned char* out, qsizetype size, unsigned char* tag) {
    // AES-256 needs exactly 32 bytes of key, and the EVP calls take lengths as int, so a larger
    // size is refused before it is narrowed.
    if (key.size() != 32 || size > std::numeric_limits<int>::max())
        return false;
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
    const auto* mark = reinterpret_cast<const unsigned char*>(кМеткаПечати.constData());
    int n = 0, tail = 0;
    // The order is fixed: key and nonce, the mark with a null output as authenticated data, the
    // text, then the end. When opening, the expected tag must be set before EVP_CipherFinal_ex,
    // which compares it; when sealing, the tag exists only after that call. GCM does not pad, so
    // `n` equals `size` and `tail` is 0. Opening writes `out` before the tag is compared, so the
    // output must not be used when this returns false.
    const bool done =
        ctx && EVP_CipherInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, k, nonce, seal ? 1 : 0) == 1 &&
        EVP_CipherUpdate(ctx.get(), nullptr, &n, mark, int(кМеткаПечати.size())) == 1 &&
        EVP_CipherUpdate(ctx.get(), out, &n, in, int(size)) == 1 && n == int(size) &&
        (seal || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, кДлинаТега, tag) == 1) &&
        EVP_CipherFinal_ex(ctx.get(), out + n, &tail) == 1 && tail == 0 &&
        (!seal || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, кДлинаТега, tag) == 1);
    if (!done)
        ERR_clear_error();
    return done;
}

constexpr qsizetype кНачалоПечати = 4 + кДлинаНонса;  // the mark and the nonce

}  // namespace

QByteArray Криптография::запечатать(const QByteArray& plain, const QByteArray& key) {
    // The plain text copied once into the sealed bytes' place and sealed there.
    QByteArray out = plain;
    // Room for the final size is made at once, so the resize in запечататьНаМесте does not have to
    // move the array again.
    out.reserve(кНачалоПечати + plain.size() + кДлинаТега);
    return запечататьНаМесте(out, key) ? out : QByteArray();
}

bool Криптография::запечататьНаМесте(QByteArray& bytes, const QByteArray& key) {
    if (key.size() != 32)
        return false;
    unsigned char nonce[кДлинаНонса];
    // A new random nonce for each sealing: GCM loses its protection when one repeats under the
    // same key. Sealing the same bytes twice therefore gives different results.
    if (RAND_bytes(nonce, кДлинаНонса) != 1)
        return false;
    const qsizetype size = bytes.size();
    bytes.resize(кНачалоПечати + size + кДлинаТега);
    char* data = bytes.data();
    // The text moves up by 16 bytes to make room for the mark and the nonce. The two ranges can
    // overlap, which memmove permits and memcpy does not. `data` is taken after the resize, which
    // may have moved the array.
    std::memmove(data + кНачалоПечати, data, size_t(size));
    std::memcpy(data, кМеткаПечати.constData(), size_t(кМеткаПечати.size()));
    std::memcpy(data + кМеткаПечати.size(), nonce, кДлинаНонса);
    auto* body = reinterpret_cast<unsigned char*>(data + кНачалоПечати);
    if (!шифрПечати(true, key, nonce, body, body, size, body + size)) {
        // The text has been moved and perhaps partly encrypted by now, so the array is emptied.
        // The refusals above leave it as it was.
        bytes.clear();
        return false;
    }
    return true;
}

std::optional<QByteArray> Криптография::вскрыть(const QByteArray& sealed, const QByteArray& key) {
    // запечатано ensures at least 32 bytes, so the size computed below cannot be negative. Exactly
    // 32 bytes open to an empty array, which is a success and differs from no value.
    if (!запечатано(sealed) || key.size() != 32)
        return std::nullopt;
    // The cipher text is read where it stands in the sealed bytes, the plain text made apart.
    const qsizetype size = sealed.size() - кНачалоПечати - кДлинаТега;
    const auto* in = reinterpret_cast<const unsigned char*>(sealed.constData());
    // Copied out because шифрПечати takes a tag it may write to, while the sealed bytes are
    // constant.
    unsigned char tag[кДлинаТега];
    std::memcpy(tag, in + кНачалоПечати + size, кДлинаТега);
    QByteArray out(size, Qt::Uninitialized);
    if (!шифрПечати(false, key, in + кМеткаПечати.size(), in + кНачалоПечати,
                    reinterpret_cast<unsigned char*>(out.data()), size, tag))
        return std::nullopt;
    return out;
}

bool Криптография::вскрытьНаМесте(QByteArray& bytes, const QByteArray& key) {
    if (!запечатано(bytes) || key.size() != 32)
        return false;
    const qsizetype size = bytes.size() - кНачалоПечати - кДлинаТега;
    char* data = bytes.data();
    unsigned char nonce[кДлинаНонса], tag[кДлинаТега];
    std::memcpy(nonce, data + кМеткаПечати.size(), кДлинаНонса);
    std::memcpy(tag, data + кНачалоПечати + size, кДлинаТега);
    auto* body = reinterpret_cast<unsigned char*>(data + кНачалоПечати);
    // On a mismatch the cipher text has already been overwritten in place. A caller who needs the
    // sealed bytes after a failure keeps a copy or uses вскрыть.
    if (!шифрПечати(false, key, nonce, body, body, size, tag))
        return false;
    // The text goes back to the front, over the mark and the nonce, and the rest is cut off: 132
    // bytes become 100.
    std::memmove(data, body, size_t(size));
    bytes.truncate(size);
    return true;
}

QByteArray Криптография::ключИзПароля(const QString& password, const QByteArray& salt, int iterations) {
    const QByteArray utf8 = password.toUtf8();
    QByteArray key(32, '\0');
    // The same password, salt and number of iterations give the same key again, so the last two
    // must be kept for whoever derives it later. Fewer than one iteration is refused, and any
    // failure gives an empty array.
    if (iterations < 1 || PKCS5_PBKDF2_HMAC(utf8.constData(), int(utf8.size()),
                                            reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                                            iterations, EVP_sha256(), int(key.size()),
                                            reinterpret_cast<unsigned char*>(key.data())) != 1) {
        ERR_clear_error();
        return {};
    }
    return key;
}

bool Криптография::запечатано(const QByteArray& bytes) {
    // Recognises the layout only: the tag is not checked, so damaged bytes can pass here and fail
    // on opening. The shortest form, with no text, is 32 bytes.
    return bytes.startsWith(кМеткаПечати) && bytes.size() >= кМеткаПечати.size() + кДлинаНонса + кДлинаТега;
}

ХешSha256::ХешSha256() : m_ctx(EVP_MD_CTX_new()) {
    // If no context could be allocated, добавить does nothing and итог returns an empty array.
    if (m_ctx)
        EVP_DigestInit_ex(m_ctx, EVP_sha256(), nullptr);
}

ХешSha256::~ХешSha256() { EVP_MD_CTX_free(m_ctx); }

void ХешSha256::добавить(const char* data, std::size_t size) {
    if (m_ctx)
        EVP_DigestUpdate(m_ctx, data, size);
}

QByteArray ХешSha256::итог() {
    // The buffer fits the longest digest OpenSSL has; `size` receives the real length, 32 for
    // SHA-256.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!m_ctx || EVP_DigestFinal_ex(m_ctx, digest, &size) != 1) {
        ERR_clear_error();
        return {};
    }
    // Finishing uses the context up, so it is started again here and the object can take the next
    // data at once.
    EVP_DigestInit_ex(m_ctx, EVP_sha256(), nullptr);
    return QByteArray(reinterpret_cast<const char*>(digest), int(size));
}
