// The send of the mail to support apart from its window: the checks in their order, the mail
// they make, the outcome told, and the send on a thread of its own.

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include "SmtpTestServer.h"

#include "platform/ScriptedPrompter.h"
#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "support/QtPrinters.h"
#include "supportmail/SupportMailSend.h"

namespace {

namespace support_mail_send_test {

namespace П = ПисьмоВПоддержку;

// The messages and status texts in the order they came.
class OrderedPrompts final : public Prompter, public StatusSink {
public:
    OrderedPrompts() : m_prompter(*this), m_sink(*this) {}
    Answer message(const QString& text, MessageButtons buttons, MessageIcon, const QString&,
                   std::optional<Answer> defaultAnswer) override {
        said << QStringLiteral("message: ") + text;
        return defaultAnswerOf(buttons, defaultAnswer);
    }
    int choose(const QString&, const QList<NamedButton>&, int defaultButton, int, MessageIcon, const QString&) override {
        return defaultButton;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
    void showStatus(const QString& text) override { said << QStringLiteral("status: ") + text; }
    QString currentStatus() const override { return {}; }

    QStringList said;

private:
    Service<Prompter>::Scope m_prompter;
    Service<StatusSink>::Scope m_sink;
};

}  // namespace support_mail_send_test

class SupportMailSend : public testing::Test {
protected:
    void configure(const QString& server, const QString& caFile = {}) {
        ASSERT_TRUE(ПисьмоВПоддержку::ЗаписатьНастройки({server, QStringLiteral("user@example.org"),
                                                         QStringLiteral("support@example.org"),
                                                         QStringLiteral("s3cret-Пароль"), caFile},
                                                        nullptr));
    }
    QString file(const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    ПисьмоВПоддержку::Форма filled() {
        return {{QStringLiteral("Тессера"), QStringLiteral("Иванов Иван"), QStringLiteral("ab@c.de"),
                 QStringLiteral("ivanov"), QStringLiteral("Не считается площадь.")},
                {file(QStringLiteral("a.txt"), "A"), QString(), QString()},
                QString()};
    }

    TemporarySettings settings;
    ПамятьСекретов secrets;
    const Service<ХранилищеСекретов>::Scope secretsInstalled{secrets};
    QTemporaryDir dir;
};

// The first check that fails decides, and says so; those after it are never asked.
TEST_F(SupportMailSend, TheChecksStopAtTheFirstThatFailsInTheirOrder) {
    using namespace support_mail_send_test;
    configure(QStringLiteral("smtp.example.org:587"));
    const QString gone = dir.filePath(QStringLiteral("нет.txt"));
    const QString missingQuestion = QStringLiteral("Некоторых приложенных файлов не обнаружено на вашем компьютере. "
                                                   "Продолжить отправку без них?");
    const QString badAddress = QStringLiteral("Сообщение не отправлено. Введенная электронная почта некорректна. "
                                              "иван@почта.рф: Встречаются невалидные символы!");
    const struct {
        const char* name;
        std::function<void(П::Форма&)> change;
        QList<Answer> answers;
        QStringList said;
        int field;
    } cases[] = {
        {"name empty, address bad",
         [](П::Форма& f) {
             f.поля.фио = QStringLiteral(" - ");
             f.поля.почта = QStringLiteral("иван@почта.рф");
         },
         {},
         {QStringLiteral("Необходимо обязательно заполнить поле \"! Ваши фамилия, имя, отчество\".")},
         П::ФИО},
        {"attachment gone, not sent without it",
         [&](П::Форма& f) {
             f.вложения[1] = gone;
             f.поля.почта = QStringLiteral("иван@почта.рф");
         },
         {Answer::No},
         {missingQuestion},
         -1},
        {"attachment gone, sent without it, address bad",
         [&](П::Форма& f) {
             f.вложения[1] = gone;
             f.поля.почта = QStringLiteral("иван@почта.рф");
         },
         {Answer::Yes},
         {missingQuestion, badAddress},
         П::Почта},
        {"a character KOI8-R lacks", [](П::Форма& f) { f.поля.текст += QStringLiteral(" €"); }, {}, {}, П::Текст},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompter prompts;
        for (Answer a : c.answers)
            prompts.answer(a);
        П::Форма form = filled();
        c.change(form);
        const П::Решение decision = П::ПроверитьПисьмо(form);
        EXPECT_FALSE(decision.письмо);
        EXPECT_EQ(decision.поле, c.field);
        EXPECT_FALSE(decision.открытьНастройки);
        if (c.said.isEmpty()) {
            ASSERT_EQ(prompts.texts().size(), 1);
            EXPECT_TRUE(prompts.texts().first().startsWith(QStringLiteral("Сообщение не отправлено. ")))
                << prompts.texts().first().toStdString();
        } else {
            EXPECT_EQ(prompts.texts(), c.said);
        }
    }
}

// A setting that is missing is named, and the settings are offered.
TEST_F(SupportMailSend, AMissingSettingIsNamedAndTheSettingsOffered) {
    using namespace support_mail_send_test;
    configure(QString());
    for (Answer answer : {Answer::Yes, Answer::No}) {
        ScriptedPrompter prompts;
        prompts.answer(answer);
        const П::Решение decision = П::ПроверитьПисьмо(filled());
        EXPECT_FALSE(decision.письмо);
        EXPECT_EQ(decision.открытьНастройки, answer == Answer::Yes);
        EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Сообщение не отправлено: в настройках почты не задан "
                                                              "сервер SMTP. Открыть настройки почты?")});
    }
}

// Past the checks: the mail to the support address, from the account, with the attachments read;
// the organisation's CA file of the settings unless the form names its own.
TEST_F(SupportMailSend, PastTheChecksTheMailCarriesTheSettingsAndTheAttachments) {
    using namespace support_mail_send_test;
    configure(QStringLiteral("smtp.example.org:587"), QStringLiteral("/etc/ssl/организация.pem"));
    ScriptedPrompter prompts;
    П::Форма form = filled();
    П::Решение decision = П::ПроверитьПисьмо(form);
    ASSERT_TRUE(decision.письмо);
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(u'\n').toStdString();
    EXPECT_EQ(decision.письмо->сервер, QStringLiteral("smtp.example.org:587"));
    EXPECT_EQ(decision.письмо->получатель, QStringLiteral("support@example.org"));
    EXPECT_EQ(decision.письмо->учетнаяЗапись, QStringLiteral("user@example.org"));
    EXPECT_EQ(decision.письмо->тема, QStringLiteral("Тессера"));
    ASSERT_EQ(decision.письмо->вложения.size(), 1);
    EXPECT_EQ(decision.письмо->вложения.first().имя, QStringLiteral("a.txt"));
    EXPECT_EQ(decision.письмо->вложения.first().данные, QByteArray("A"));
    EXPECT_EQ(decision.письмо->файлСертификатов, QStringLiteral("/etc/ssl/организация.pem"));
    form.файлСертификатов = QStringLiteral("/tmp/test-ca.pem");
    decision = П::ПроверитьПисьмо(form);
    ASSERT_TRUE(decision.письмо);
    EXPECT_EQ(decision.письмо->файлСертификатов, QStringLiteral("/tmp/test-ca.pem"));
}

// The outcome: the status before the message where the send failed on the server's word, after
// it otherwise; the window closes only once the mail went out.
TEST_F(SupportMailSend, TheOutcomeIsToldInItsOrder) {
    using namespace support_mail_send_test;
    using В = ИтогSmtp::Вид;
    const QString failed = QStringLiteral("status: При отправке сообщения произошла ошибка");
    const struct {
        В kind;
        QStringList said;
        bool closes;
    } cases[] = {
        {В::Отправлено,
         {QStringLiteral("message: Сообщение успешно отправлено. Ждите ответа на указанную вами почту. Срок ответа на "
                         "обращения составляет от 1 до 3 рабочих дней."),
          QStringLiteral("status: Сообщение успешно отправлено")},
         true},
        {В::НетСоединения,
         {QStringLiteral("message: При отправке сообщения произошла ошибка. Проверьте интернет соединение или "
                         "повторите попытку позже."),
          failed},
         false},
        {В::Отказ, {failed, QStringLiteral("message: SMTP сервер ответил отказом")}, false},
    };
    for (const auto& c : cases) {
        OrderedPrompts prompts;
        ИтогSmtp result;
        result.вид = c.kind;
        EXPECT_EQ(П::СообщитьИсход(result), c.closes);
        EXPECT_EQ(prompts.said, c.said);
    }
    // libcurl's words of a failure follow the server and the field that sets it.
    configure(QStringLiteral("127.0.0.1:9"));
    OrderedPrompts prompts;
    ИтогSmtp result;
    result.вид = В::НетСоединения;
    result.подробности = QStringLiteral("Failed to connect to 127.0.0.1 port 9 after 0 ms: Couldn't connect to server");
    EXPECT_FALSE(П::СообщитьИсход(result));
    EXPECT_EQ(prompts.said,
              (QStringList{QStringLiteral("message: При отправке сообщения произошла ошибка. Проверьте интернет соединение "
                                          "или повторите попытку позже. Сервер: \"127.0.0.1:9\" (поле «Сервер SMTP» "
                                          "настроек почты). Подробности: ") +
                               result.подробности + u'.',
                           failed}));
}

// The send runs on a thread of its own: the caller's event loop goes on meanwhile, and the
// outcome comes back on the caller's thread; a receiver gone by then gets nothing.
TEST_F(SupportMailSend, TheSendRunsOnAThreadOfItsOwnAndComesBackToTheCaller) {
    using namespace support_mail_send_test;
    SmtpTestServer server(QStringLiteral("hold"));
    if (!server.missing().isEmpty())
        GTEST_SKIP() << server.missing().toStdString();
    configure(server.address());
    ScriptedPrompter prompts;
    П::Форма form = filled();
    form.файлСертификатов = server.certificate();
    const П::Решение decision = П::ПроверитьПисьмо(form);
    ASSERT_TRUE(decision.письмо);

    QEventLoop loop;
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (QFile::exists(QDir(server.folder()).filePath(QStringLiteral("held"))) && ++ticks == 3) {
            QFile release(QDir(server.folder()).filePath(QStringLiteral("release")));
            EXPECT_TRUE(release.open(QIODevice::WriteOnly));
        }
    });
    timer.start(20);
    std::optional<ИтогSmtp> result;
    QThread* thread = nullptr;
    П::ОтправитьВФоне(*decision.письмо, &loop, [&](const ИтогSmtp& r) {
        result = r;
        thread = QThread::currentThread();
        loop.quit();
    });
    // A minute at most: room for a machine ten times slower.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->вид, ИтогSmtp::Вид::Отправлено) << result->подробности.toStdString();
    EXPECT_GE(ticks, 3);
    EXPECT_EQ(thread, QThread::currentThread());
    EXPECT_EQ(server.mails().size(), 1);

    // A receiver that is gone: nothing runs. The send's thread ends (the address refuses at once),
    // and what it left for the caller's thread runs then, looked at once the thread is gone.
    const auto threads = [] {
        const QStringList ids = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        return QSet<QString>(ids.begin(), ids.end());
    };
    const QSet<QString> before = threads();
    configure(QStringLiteral("127.0.0.1:1"));
    bool called = false;
    auto* receiver = new QObject;
    П::ОтправитьВФоне(*П::ПроверитьПисьмо(filled()).письмо, receiver, [&called](const ИтогSmtp&) { called = true; });
    // The send's thread, started by now (unless it has ended already).
    const QSet<QString> sending = threads() - before;
    delete receiver;
    QEventLoop wait;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &wait, [&] {
        if (!threads().intersects(sending))
            wait.quit();
    });
    look.start(10);
    QTimer::singleShot(60000, &wait, &QEventLoop::quit);
    wait.exec();
    ASSERT_FALSE(threads().intersects(sending)) << "the send's thread did not end within a minute";
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(called);
}

}  // namespace
