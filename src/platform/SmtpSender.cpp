/*
 * Turns a mail into a MIME message and sends it with libcurl in one blocking call. The server
 * setting becomes a URL, then options, message headers and parts are attached to one easy handle,
 * and only then does the transfer run. The header and part lists stay owned here, so they must
 * live until the transfer ends. The result is judged from libcurl's code together with the
 * server's last reply. Calls share nothing but the one-time start of libcurl.
 */
#include <QDateTime>
#include <QLocale>
#include <QUrl>

#include <curl/curl.h>

#include <list>
#include <memory>

#include "platform/SmtpSender.h"

namespace {

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct MimeDeleter {
    void operator()(curl_mime* m) const { curl_mime_free(m); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// True only for characters 0x20 to 0x7e; a tab or a line break fails, an empty text passes.
bool plainAscii(const QString& text) {
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

}  // namespace

// The host and port of the setting; a port that is no number in 1..65535 gives port 25.
QString АдресSmtp(const QString& server) {
    QString host = server.trimmed();
    // "smtps://host:port" asks TLS from the first byte on any port; "smtp://" is the plain form.
    bool implicitTls = false;
    if (host.startsWith(QStringLiteral("smtps://"), Qt::CaseInsensitive)) {
        implicitTls = true;
        host = host.mid(8);
    } else if (host.startsWith(QStringLiteral("smtp://"), Qt::CaseInsensitive)) {
        host = host.mid(7);
    }
    while (host.endsWith(u'/'))
        host.chop(1);
    int port = implicitTls ? 465 : 25;
    const qsizetype colon = host.lastIndexOf(u':');
    if (colon > 0) {
        bool ok = false;
        const int p = host.mid(colon + 1).toInt(&ok);
        if (ok && p > 0 && p < 65536)
            port = p;
        host = host.left(colon);
    }
    // Port 465 is the submission port of TLS from the first byte (RFC 8314).
    if (port == 465)
        implicitTls = true;
    return QStringLiteral("%1://%2:%3").arg(implicitTls ? QStringLiteral("smtps") : QStringLiteral("smtp"), host).arg(port);
}

namespace {

QByteArray rfc2822Date() {
    // The C locale keeps day and month names English whatever the desktop's language; the time is
    // taken in UTC to match the fixed offset.
    return QLocale::c().toString(QDateTime::currentDateTimeUtc(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")).toLatin1() +
           " +0000";
}

// An SMTP path must not carry line breaks or angle brackets.
QByteArray mailbox(const QString& address) {
    QString a = address.trimmed();
    // Brackets already around the address go too, so "<x>" and "x" both end as "<x>".
    a.remove(u'\r').remove(u'\n').remove(u'<').remove(u'>');
    return "<" + a.toUtf8() + ">";
}

// The server's own refusal decides first (libcurl reports a refused DATA or RCPT under
// several codes); then the failures of reaching the server or of its TLS.
ИтогSmtp::Вид kindOf(CURLcode code, long reply) {
    if (code == CURLE_OK)
        return ИтогSmtp::Вид::Отправлено;
    if (reply >= 400 && reply < 500)
        return ИтогSmtp::Вид::Отложено;
    if (reply >= 500 && reply < 600)
        return ИтогSmtp::Вид::Отказ;
    // Reached with no reply or one outside 400..599: a TLS handshake that fails after the server's
    // 220 is sorted here by libcurl's code.
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_USE_SSL_FAILED:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
        return ИтогSmtp::Вид::НетСоединения;
    // A refused login with reply 535 has already returned above, and one with 454 counts as
    // Отложено.
    case CURLE_LOGIN_DENIED: return ИтогSmtp::Вид::Отказ;
    default: return ИтогSmtp::Вид::Сбой;
    }
}

}  // namespace

QByteArray ЗаголовокRfc2047(const QString& текст) {
    // A text with a line break is not plain, so the break ends up inside the base64 and cannot
    // start a new header line.
    if (plainAscii(текст))
        return текст.toLatin1();
    // Whole characters per word: 45 bytes of UTF-8 give 60 base64 characters, 72 with the
    // frame, so no word passes 75.
    QList<QByteArray> words;
    QByteArray chunk;
    for (qsizetype i = 0; i < текст.size();) {
        // A surrogate pair is taken as one step, since half of it has no valid UTF-8 form.
        const qsizetype step = текст.at(i).isHighSurrogate() && i + 1 < текст.size() ? 2 : 1;
        const QByteArray one = текст.mid(i, step).toUtf8();
        // Cyrillic letters take 2 bytes each: 22 of them make 44, and the 23rd would make 46, so
        // it opens the next word.
        if (chunk.size() + one.size() > 45) {
            words << chunk;
            chunk.clear();
        }
        chunk += one;
        i += step;
    }
    if (!chunk.isEmpty())
        words << chunk;
    QByteArray header;
    for (const QByteArray& w : words) {
        if (!header.isEmpty())
            header += "\r\n ";
        header += "=?UTF-8?B?" + w.toBase64() + "?=";
    }
    return header;
}

QByteArray ВложениеRfc2231(const QString& имя) {
    QString name = имя;
    name.remove(u'\r').remove(u'\n');
    // A quote or backslash would end or escape the quoted value, so such a name is encoded even
    // when ASCII: a"b.txt gives a%22b.txt in "filename*".
    if (plainAscii(name) && !name.contains(u'"') && !name.contains(u'\\'))
        return "attachment; filename=\"" + name.toLatin1() + "\"";
    const QByteArray percent = QUrl::toPercentEncoding(name);
    // Readers that know RFC 2231 take "filename*"; older ones read the RFC 2047 words of
    // "filename" (on one line: a quoted value is never folded).
    QByteArray words = ЗаголовокRfc2047(name);
    words.replace("\r\n ", " ");
    return "attachment; filename=\"" + words + "\"; filename*=UTF-8''" + percent;
}

ИтогSmtp ОтправитьПисьмоSmtp(const ПисьмоSmtp& письмо) {
    // Runs once per process; a failed start is remembered, and every later call then returns the
    // default Сбой.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    ИтогSmtp result;
    std::unique_ptr<CURL, CurlDeleter> curl(initialised ? curl_easy_init() : nullptr);
    if (!curl) {
        result.подробности = QStringLiteral("libcurl не запущен");
        return result;
    }
    CURL* c = curl.get();
    const QByteArray url = АдресSmtp(письмо.сервер).toUtf8();
    const QByteArray user = письмо.учетнаяЗапись.toUtf8();
    const QByteArray password = письмо.пароль.toUtf8();
    const QByteArray from = mailbox(письмо.учетнаяЗапись);
    const QByteArray to = mailbox(письмо.получатель);
    const QByteArray caFile = письмо.файлСертификатов.toLocal8Bit();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // With CURLUSESSL_TRY libcurl would go on in clear text when STARTTLS is not offered, password
    // included; ALL makes the transfer fail instead.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    std::unique_ptr<curl_slist, ListDeleter> recipients(curl_slist_append(nullptr, to.constData()));
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());
    // Keeps libcurl from using signals for its timeouts, which do not mix with threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
    // Limits the whole transfer, connecting included. Zero would mean no limit to libcurl, hence
    // at least 1.
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(qMax(1, письмо.таймаутСекунд)));
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);

    std::unique_ptr<curl_slist, ListDeleter> headers;
    // Appending gives back the list's head, the same pointer after the first line. The old owner
    // must let go before reset(), or it would free the list just stored. On failure the lines
    // gathered so far stay owned and the new one is left out.
    auto addHeader = [&headers](const QByteArray& line) {
        curl_slist* next = curl_slist_append(headers.get(), line.constData());
        if (next) {
            (void)headers.release();
            headers.reset(next);
        }
    };
    addHeader("Date: " + rfc2822Date());
    addHeader("From: " + from);
    addHeader("To: " + to);
    addHeader("Subject: " + ЗаголовокRfc2047(письмо.тема));
    // Set after the last line is added, because the head is null until the first append.
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    std::unique_ptr<curl_mime, MimeDeleter> mime(curl_mime_init(c));
    curl_mimepart* body = curl_mime_addpart(mime.get());
    curl_mime_data(body, письмо.тело.constData(), size_t(письмо.тело.size()));
    // The charset is only a label: the body's bytes go out as given, so the caller must have
    // encoded them in that code page.
    const QByteArray bodyType = "text/plain; charset=" + письмо.кодировка.toLatin1();
    curl_mime_type(body, bodyType.constData());
    curl_mime_encoder(body, "base64");
    // Owns each part's header list until the transfer is over; the 0 passed to curl_mime_headers
    // leaves ownership here.
    std::list<std::unique_ptr<curl_slist, ListDeleter>> partHeaders;
    for (const ПисьмоSmtp::Вложение& attachment : письмо.вложения) {
        curl_mimepart* part = curl_mime_addpart(mime.get());
        curl_mime_data(part, attachment.данные.constData(), size_t(attachment.данные.size()));
        curl_mime_type(part, "application/octet-stream");
        curl_mime_encoder(part, "base64");
        const QByteArray disposition = "Content-Disposition: " + ВложениеRfc2231(attachment.имя);
        partHeaders.emplace_back(curl_slist_append(nullptr, disposition.constData()));
        curl_mime_headers(part, partHeaders.back().get(), 0);
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    const CURLcode code = curl_easy_perform(c);
    // Stays 0 when the server never answered, which kindOf() then passes on to libcurl's code.
    long reply = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reply);
    result.кодОтвета = reply;
    result.вид = kindOf(code, reply);
    // The buffer starts zeroed, so an empty one means libcurl left no detail and its general text
    // for the code is used.
    if (code != CURLE_OK)
        result.подробности = QString::fromLocal8Bit(errorText[0] ? errorText : curl_easy_strerror(code));
    return result;
}
