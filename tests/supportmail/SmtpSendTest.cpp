// The mail going out over SMTP with STARTTLS to a server of the test's own on 127.0.0.1.

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include "SmtpTestServer.h"

#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "platform/SmtpSender.h"
#include "support/QtPrinters.h"
#include "supportmail/SupportMail.h"

namespace {

namespace smtp_send_test {

namespace П = ПисьмоВПоддержку;

// Builds the mail along the path the program takes: fields to text, text to KOI8-R bytes, bytes
// and settings to the finished mail. The password is a parameter so that a refused login differs
// from a good one in nothing else.
ПисьмоSmtp mailTo(const SmtpTestServer& server, const QString& password = QStringLiteral("s3cret-Пароль")) {
    const П::Поля поля{QStringLiteral("Вопрос по программе: площадь"), QStringLiteral("Иванов И. И."),
                       QStringLiteral("ab@c.de"), QStringLiteral("ivanov"), QStringLiteral("Строка 1\r\nСтрока 2")};
    const П::Настройки settings{server.address(), QStringLiteral("user@example.org"),
                                QStringLiteral("support@example.org"), password, QString()};
    // The names cover Cyrillic, spaces, brackets and plain ASCII. The last content is three bytes
    // that are not valid UTF-8, so an attachment passed through a text conversion on its way would
    // come out changed.
    const QList<ПисьмоSmtp::Вложение> attachments{
        {QStringLiteral("Участок (1).zip"), QByteArray(5000, 'z')},
        {QStringLiteral("plan.xml"), QByteArray("<MP/>")},
        {QStringLiteral("Протокол ошибок plan.txt"), QByteArray("\xcf\xf0\xee", 3)}};
    // The body is dereferenced unchecked, so the fields above may hold only characters that KOI8-R
    // has. A "№" among them would leave the optional empty.
    ПисьмоSmtp mail = П::СоставитьПисьмо(поля, settings, *П::ТелоKoi8(П::ТекстПисьма(поля), nullptr), attachments);
    // The CA file in the settings above is empty. Without this path the server's certificate would
    // not verify and the send would end as НетСоединения.
    mail.файлСертификатов = server.certificate();
    mail.таймаутСекунд = 30;
    return mail;
}

// Lower-case hex, the form in which the Python script in SmtpTestServer::parse prints its digests,
// so the two compare as plain strings.
QString sha(const QByteArray& data) {
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex());
}

}  // namespace smtp_send_test

TEST(SmtpSend, TheMailArrivesWithItsSubjectKoi8BodyAndThreeAttachments) {
    using namespace smtp_send_test;
    SmtpTestServer server(QStringLiteral("ok"));
    if (!server.missing().isEmpty())
        GTEST_SKIP() << server.missing().toStdString();
    const ПисьмоSmtp mail = mailTo(server);
    const ИтогSmtp result = ОтправитьПисьмоSmtp(mail);
    // A fatal check, because first() below needs a mail to be there.
    ASSERT_EQ(result.вид, ИтогSmtp::Вид::Отправлено) << result.подробности.toStdString();
    ASSERT_EQ(server.mails().size(), 1);
    // The lines come in the order the script writes them: subject, from, to, charset and body at 0
    // to 4, then one line for each attachment. value() gives an empty string past the end, so
    // short output fails a comparison instead of reading out of range.
    const QStringList parsed = SmtpTestServer::parse(server.mails().first());
    EXPECT_EQ(parsed.value(0), QStringLiteral("subject=Вопрос по программе: площадь"));
    EXPECT_EQ(parsed.value(1), QStringLiteral("from=user@example.org"));
    EXPECT_EQ(parsed.value(2), QStringLiteral("to=support@example.org"));
    EXPECT_EQ(parsed.value(3), QStringLiteral("charset=koi8-r"));
    // The subject is left empty because the body text does not contain it. Line breaks become "|"
    // as in the script, whose own output is split at line feeds: the last field reads "Строка
    // 1|Строка 2".
    EXPECT_EQ(parsed.value(4), QStringLiteral("body=") + QString(П::ТекстПисьма({QString(), QStringLiteral("Иванов И. И."),
                                                                                QStringLiteral("ab@c.de"),
                                                                                QStringLiteral("ivanov"),
                                                                                QStringLiteral("Строка 1\r\nСтрока 2")}))
                                                                .replace(QStringLiteral("\r\n"), QStringLiteral("|")));
    // Sizes and digests are those of the decoded contents, so the growth from the transfer
    // encoding does not count. Comparing the whole tail also catches an extra or reordered
    // attachment.
    EXPECT_EQ(parsed.mid(5), (QStringList{
                                 QStringLiteral("name=Участок (1).zip size=5000 sha=") + sha(QByteArray(5000, 'z')),
                                 QStringLiteral("name=plan.xml size=5 sha=") + sha("<MP/>"),
                                 QStringLiteral("name=Протокол ошибок plan.txt size=3 sha=") +
                                     sha(QByteArray("\xcf\xf0\xee", 3)),
                             }));
    // The raw mail holds the body as KOI8-R, not as UTF-8.
    QFile raw(server.mails().first());
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_TRUE(raw.readAll().contains("charset=koi8-r"));
}

TEST(SmtpSend, RefusalsAndFailuresFallIntoTheirRows) {
    using namespace smtp_send_test;
    {
        SmtpTestServer server(QStringLiteral("ok"));
        if (!server.missing().isEmpty())
            GTEST_SKIP() << server.missing().toStdString();
        const ИтогSmtp refused = ОтправитьПисьмоSmtp(mailTo(server, QStringLiteral("wrong")));
        EXPECT_EQ(refused.вид, ИтогSmtp::Вид::Отказ) << refused.подробности.toStdString();
        // The details can end up in a message shown to the user, so the password must not be among
        // them.
        EXPECT_FALSE(refused.подробности.contains(QStringLiteral("wrong")));
        EXPECT_TRUE(server.mails().isEmpty());
        // A certificate the program does not trust: nothing of the account goes out.
        ПисьмоSmtp untrusted = mailTo(server);
        untrusted.файлСертификатов.clear();
        // The refused login above may already have left entries in the server's log, so the count
        // is compared with its earlier value and not with zero.
        const int before = server.authAttempts();
        EXPECT_EQ(ОтправитьПисьмоSmtp(untrusted).вид, ИтогSmtp::Вид::НетСоединения);
        EXPECT_EQ(server.authAttempts(), before);
        EXPECT_TRUE(server.mails().isEmpty());
    }
    {
        SmtpTestServer server(QStringLiteral("451"));
        // Not a skip this time: had the tools been absent, the first block would already have left
        // the whole test.
        ASSERT_TRUE(server.missing().isEmpty()) << server.missing().toStdString();
        const ИтогSmtp later = ОтправитьПисьмоSmtp(mailTo(server));
        EXPECT_EQ(later.вид, ИтогSmtp::Вид::Отложено) << later.подробности.toStdString();
        // A 4xx reply is a temporary failure in SMTP, hence Отложено and not Отказ, and the
        // server's own code is kept in the result.
        EXPECT_EQ(later.кодОтвета, 451);
    }
    {
        // A server without TLS gets neither the account nor the mail.
        SmtpTestServer server(QStringLiteral("plain"));
        ASSERT_TRUE(server.missing().isEmpty()) << server.missing().toStdString();
        // The account, password and CA file are the good ones here, so the missing TLS is what
        // stops the send.
        EXPECT_EQ(ОтправитьПисьмоSmtp(mailTo(server)).вид, ИтогSmtp::Вид::НетСоединения);
        EXPECT_TRUE(server.mails().isEmpty());
    }
    // No server at all.
    QString closedPort;
    {
        SmtpTestServer server(QStringLiteral("ok"));
        // The server is started just to learn an address. It is gone at the end of this block, and
        // the copied string outlives it.
        closedPort = server.address();
    }
    // Filled by hand with no body or attachments, since the connection fails before any of them
    // matters.
    ПисьмоSmtp nowhere;
    nowhere.сервер = closedPort;
    nowhere.учетнаяЗапись = QStringLiteral("user@example.org");
    nowhere.пароль = QStringLiteral("x");
    nowhere.получатель = QStringLiteral("support@example.org");
    nowhere.таймаутСекунд = 10;
    EXPECT_EQ(ОтправитьПисьмоSmtp(nowhere).вид, ИтогSmtp::Вид::НетСоединения);
}

// Port 465 and "smtps://" speak TLS from the first byte; the organisation's CA file comes from
// the mail settings and is what the server's certificate is checked against.
TEST(SmtpSend, ImplicitTlsAndTheOrganisationsCaFileFromTheSettings) {
    using namespace smtp_send_test;
    // Each pair is a setting and the URL made of it. Without a scheme port 465 selects smtps;
    // without a port smtp gets 25 and smtps 465. Outer spaces and a closing slash go, and a port
    // that is not a number, as in ":x", falls back to 25.
    const std::pair<const char*, const char*> urls[] = {
        {"smtp.example.ru", "smtp://smtp.example.ru:25"},          {"smtp.example.ru:587", "smtp://smtp.example.ru:587"},
        {"smtp.example.ru:465", "smtps://smtp.example.ru:465"},    {"smtps://smtp.example.ru", "smtps://smtp.example.ru:465"},
        {"smtps://127.0.0.1:2465", "smtps://127.0.0.1:2465"},      {"smtp://smtp.example.ru:587/", "smtp://smtp.example.ru:587"},
        {" smtp.example.ru:x ", "smtp://smtp.example.ru:25"},
    };
    for (const auto& [setting, url] : urls)
        EXPECT_EQ(АдресSmtp(QString::fromUtf8(setting)), QString::fromUtf8(url)) << setting;

    // Started after the table, so the address checks run even where the server cannot.
    SmtpTestServer server(QStringLiteral("implicit"));
    if (!server.missing().isEmpty())
        GTEST_SKIP() << server.missing().toStdString();
    TemporarySettings temporary;
    ПамятьСекретов secrets;
    const Service<ХранилищеСекретов>::Scope secretsInstalled(secrets);
    П::Настройки settings{QStringLiteral("smtps://") + server.address(), QStringLiteral("user@example.org"),
                          QStringLiteral("support@example.org"), QStringLiteral("s3cret-Пароль"), server.certificate()};
    QString error;
    ASSERT_TRUE(П::ЗаписатьНастройки(settings, &error)) << error.toStdString();
    // The mail below is made from the settings read back, so the password and the CA path must
    // both survive being stored.
    const П::Настройки read = П::ПрочитатьНастройки();
    EXPECT_EQ(read.файлСертификатов, server.certificate());
    const П::Поля поля{QStringLiteral("Тема"), QStringLiteral("Иванов И. И."), QStringLiteral("ab@c.de"),
                       QStringLiteral("ivanov"), QStringLiteral("Текст")};
    ПисьмоSmtp mail = П::СоставитьПисьмо(поля, read, *П::ТелоKoi8(П::ТекстПисьма(поля), nullptr),
                                         {{QStringLiteral("Схема участка.pdf"), QByteArray("%PDF")}});
    mail.таймаутСекунд = 30;
    const ИтогSmtp result = ОтправитьПисьмоSmtp(mail);
    ASSERT_EQ(result.вид, ИтогSmtp::Вид::Отправлено) << result.подробности.toStdString();
    ASSERT_EQ(server.mails().size(), 1);
    // The script puts attachments after the body, so the last line is the single attachment.
    EXPECT_EQ(SmtpTestServer::parse(server.mails().first()).last(),
              QStringLiteral("name=Схема участка.pdf size=4 sha=") + sha("%PDF"));
    // Without the organisation's file the certificate does not verify, and nothing goes out.
    mail.файлСертификатов.clear();
    EXPECT_EQ(ОтправитьПисьмоSmtp(mail).вид, ИтогSmtp::Вид::НетСоединения);
    // Still the one mail from the first send.
    EXPECT_EQ(server.mails().size(), 1);
}

TEST(SmtpSend, HeadersKeepCyrillic) {
    EXPECT_EQ(ЗаголовокRfc2047(QStringLiteral("Plain subject")), QByteArray("Plain subject"));
    // 60 letters are 120 bytes in UTF-8. A word of 75 characters spends 12 on its frame and leaves
    // room for 60 of Base64, or 45 bytes, so at least three words are needed.
    const QByteArray encoded = ЗаголовокRfc2047(QString(60, QChar(0x0416)));
    for (const QByteArray& word : encoded.split(' ')) {
        // A folded header breaks the line before the space, so a piece may still end in CR LF,
        // which is trimmed before the word is measured.
        const QByteArray w = word.trimmed();
        EXPECT_TRUE(w.startsWith("=?UTF-8?B?") && w.endsWith("?=")) << w.toStdString();
        EXPECT_LE(w.size(), 75);
    }
    EXPECT_EQ(ВложениеRfc2231(QStringLiteral("a.zip")), QByteArray("attachment; filename=\"a.zip\""));
    // RFC 2231 for the readers that know it, RFC 2047 words in "filename" for older ones.
    EXPECT_EQ(ВложениеRfc2231(QStringLiteral("Я.zip")),
              QByteArray("attachment; filename=\"=?UTF-8?B?0K8uemlw?=\"; filename*=UTF-8''%D0%AF.zip"));
    // 84 bytes of UTF-8, too many for one encoded word, so this name would be folded if it were
    // treated like a subject.
    const QByteArray longName = ВложениеRfc2231(QString(40, QChar(0x0416)) + QStringLiteral(".pdf"));
    EXPECT_FALSE(longName.contains("\r\n")) << "a quoted value is never folded";
    EXPECT_TRUE(longName.startsWith("attachment; filename=\"=?UTF-8?B?"));
    // Line breaks never reach a header.
    EXPECT_FALSE(ЗаголовокRfc2047(QStringLiteral("a\r\nBcc: x@y.z")).contains("\r\nBcc"));
}

}  // namespace
