/*
 * Performs one blocking HTTPS request with libcurl and returns its outcome as an ОтветHttps.
 * ВыполнитьЗапросHttps checks the address, sets up a fresh handle, and lets принять gather the
 * body while the transfer runs; добавитьСертификаты is hooked in only when a certificate file is
 * given. A failed transfer is sorted by видОшибки. Both callbacks work on locals of
 * ВыполнитьЗапросHttps through raw pointers, so these must outlive curl_easy_perform.
 */
#include <QUrl>

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <memory>

#include "platform/HttpClient.h"

namespace {

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

struct Прием {
    QByteArray тело;
    qint64 предел = 0;
    bool превышен = false;
};

size_t принять(char* data, size_t size, size_t count, void* user) {
    auto* прием = static_cast<Прием*>(user);
    const size_t n = size * count;
    // Tested before appending, so the body never grows past the limit: with предел 100 and 90
    // bytes held, a piece of 10 fits and a piece of 11 is refused whole.
    if (прием->тело.size() + qint64(n) > прием->предел) {
        прием->превышен = true;
        return 0;  // libcurl stops with a write error
    }
    прием->тело.append(data, qsizetype(n));
    return n;
}

// The extra authorities go into the connection's store beside the system's, which libcurl
// has already loaded.
CURLcode добавитьСертификаты(CURL*, void* sslContext, void* user) {
    const auto* файл = static_cast<const QByteArray*>(user);
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
    // Any result but CURLE_OK ends the connection attempt, so an unreadable file fails the request
    // as Сертификат instead of going on with the system's authorities alone.
    if (!store || X509_STORE_load_file(store, файл->constData()) != 1)
        return CURLE_SSL_CACERT_BADFILE;
    return CURLE_OK;
}

ОтветHttps::Вид видОшибки(CURLcode code) {
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return ОтветHttps::Вид::Таймаут;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_ISSUER_ERROR:
        return ОтветHttps::Вид::Сертификат;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
        return ОтветHttps::Вид::НетСоединения;
    default:
        return ОтветHttps::Вид::Сбой;
    }
}

}  // namespace

bool АдресHttpsДопустим(const QString& адрес) {
    const QUrl url(адрес.trimmed(), QUrl::StrictMode);
    return url.isValid() && url.scheme() == u"https" && !url.host().isEmpty() && url.userInfo().isEmpty();
}

ОтветHttps ВыполнитьЗапросHttps(const ЗапросHttps& запрос) {
    ОтветHttps ответ;
    if (!АдресHttpsДопустим(запрос.адрес)) {
        ответ.вид = ОтветHttps::Вид::НеHttps;
        ответ.подробности = QStringLiteral("адрес не является адресом https");
        return ответ;
    }
    // A function-local static runs the global set-up once, on the first request with an acceptable
    // address.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(initialised);
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        ответ.подробности = QStringLiteral("libcurl не запущен");
        return ответ;
    }
    CURL* c = curl.get();
    const QByteArray url = QUrl(запрос.адрес.trimmed()).toEncoded();
    const QByteArray user = запрос.учетнаяЗапись.toUtf8(), password = запрос.пароль.toUtf8();
    const QByteArray caFile = запрос.файлСертификатов.toLocal8Bit();
    char errorText[CURL_ERROR_SIZE] = {};
    Прием прием;
    прием.предел = запрос.предел;

    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    // A redirect is not followed: a 302 comes back to the caller as an ordinary answer with that
    // code.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, &добавитьСертификаты);
        // libcurl keeps this pointer without copying what it points to, unlike the string options.
        curl_easy_setopt(c, CURLOPT_SSL_CTX_DATA, &caFile);
    }
    if (!user.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 0L);
    // A timeout of 120 gives 30 seconds to connect and 120 in all; 0 becomes 1 for both, since
    // libcurl takes a zero total as no limit.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(qBound(1, запрос.таймаутСекунд, 30)));
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(qMax(1, запрос.таймаутСекунд)));
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &принять);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &прием);
    // Refuses early when the server declares its length; принять covers answers of undeclared
    // length.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(запрос.предел));

    curl_slist* rawHeaders = nullptr;
    if (!запрос.типТела.isEmpty())
        rawHeaders = curl_slist_append(rawHeaders, ("Content-Type: " + запрос.типТела).constData());
    for (const auto& [name, value] : запрос.заголовки) {
        QByteArray v = value;
        // A line break in a value would start another header line.
        v.replace('\r', ' ').replace('\n', ' ');
        rawHeaders = curl_slist_append(rawHeaders, (name + ": " + v).constData());
    }
    // An empty value removes the "Expect: 100-continue" libcurl may add to larger POST bodies, and
    // the wait it brings.
    rawHeaders = curl_slist_append(rawHeaders, "Expect:");
    std::unique_ptr<curl_slist, ListDeleter> headers(rawHeaders);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    if (запрос.метод == "POST") {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        // The body is not copied, so запрос must stay unchanged until the transfer ends; the
        // explicit size lets it contain zero bytes.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, запрос.тело.constData());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(запрос.тело.size()));
    } else {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    }

    const CURLcode code = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &ответ.код);
    // Comes before the general error branch, because a stop by принять arrives as a write error,
    // which видОшибки would report as Сбой.
    if (прием.превышен || code == CURLE_FILESIZE_EXCEEDED) {
        ответ.вид = ОтветHttps::Вид::СлишкомБольшой;
        ответ.подробности = QStringLiteral("ответ больше %1 байт").arg(запрос.предел);
        return ответ;
    }
    if (code != CURLE_OK) {
        ответ.вид = видОшибки(code);
        QString words = QString::fromLocal8Bit(errorText).trimmed();
        if (words.isEmpty())
            words = QString::fromLatin1(curl_easy_strerror(code));
        // libcurl's words never hold the password, but an account may appear in them.
        if (!password.isEmpty())
            words.replace(запрос.пароль, QStringLiteral("***"));
        ответ.подробности = words;
        return ответ;
    }
    // Any HTTP status gets here, 404 and 500 included, so callers must look at код.
    ответ.вид = ОтветHttps::Вид::Ответ;
    ответ.тело = прием.тело;
    return ответ;
}
