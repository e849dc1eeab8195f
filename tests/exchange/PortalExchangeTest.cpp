#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "exchange/ExchangeLog.h"
#include "exchange/PortalClient.h"
#include "exchange/PortalExchange.h"
#include "exchange/PortalTestServer.h"
#include "platform/CodePage.h"
#include "platform/HttpClient.h"
#include "platform/ScriptedPrompter.h"
#include "support/FileBytes.h"
#include "support/RefusingKeyring.h"
#include "support/QtPrinters.h"
#include "support/Skips.h"

namespace {
namespace portal_exchange_test {

using portal_test::атрибут;
using portal_test::узел;

using portal_test::общийСервер;
inline PortalTestServer& сервер() { return общийСервер(); }

class PortalExchange : public ::testing::Test {
protected:
    ВыборОбмена выбор() {
        ВыборОбмена v;
        v.путьПлана = m_package.план;
        v.путьZip = m_package.zip;
        v.статус = [this](const QString& t) { m_lines << t; };
        return v;
    }
    bool отправить() { return ОбменСПорталом::Отправить(выбор(), m_received); }
    bool обновить(ОбменСПорталом::Обновление kind = ОбменСПорталом::Обновление::Все) {
        return ОбменСПорталом::Обновить(kind, выбор(), m_received);
    }
    int пакетов() const {
        pugi::xml_document* d = ЖурналОбмена::общий().документ();
        return d ? int(d->select_nodes("//zip").size()) : 0;
    }
    // The log as stored: a fresh load of the file.
    QString сохраненныйАтрибут(const char* xpath, const char* name) {
        ЖурналОбмена::общий().сбросить();
        ЖурналОбмена::общий().ЖурналОбменаЗагружен(true);
        return атрибут(xpath, name);
    }

    // The plan's record in the log with a formed package not sent yet: its "file" element.
    pugi::xml_node сформированныйПакет() {
        ЖурналОбмена::общий().ЖурналОбменаЗагружен(true);
        pugi::xml_node record = ЖурналОбмена::общий().документ()->child("root").append_child("vmrfiles");
        record.append_attribute("path") = m_package.план.toUtf8().constData();
        pugi::xml_node file = record.append_child("file");
        file.text().set(m_package.zip.toUtf8().constData());
        return file;
    }

    // The first package of the plan's first container.
    ВыборОбмена выборПервогоПакета() {
        ВыборОбмена v = выбор();
        v.позицияКонтейнера = 0;
        v.позицияЭлемента = 0;
        return v;
    }

    portal_test::ОкружениеОбмена m_env;
    ПамятьСекретов& m_secrets = m_env.секреты;
    portal_test::ПакетТеста& m_package = m_env.пакет;
    ScriptedPrompter m_prompter;
    RecordingStatusSink m_status;
    СостояниеПолучения m_received;
    QStringList m_lines;
};

}  // namespace portal_exchange_test

using portal_exchange_test::PortalExchange;

TEST_F(PortalExchange, ASendRecordsTheNumberStateCodeAndDateFirstInThePlansSend) {
    using namespace portal_exchange_test;
    SKIP_WITHOUT_SERVER(сервер());
    // A formed package that was not sent yet.
    pugi::xml_node record = сформированныйПакет().parent();
    pugi::xml_node older = record.append_child("send").append_child("zip");
    older.append_attribute("filezip") = "/старый.zip";
    ВыборОбмена v = выбор();
    // The record is the window's by its index, its path equal letter for letter: a path that
    // differs in case is another plan.
    EXPECT_FALSE(ОбменСПорталом::ЗаписьПлана(m_package.план.toUpper()));
    v.номерЗаписи = 0;
    v.позицияКонтейнера = 0;                  // the "file" element
    ASSERT_TRUE(ОбменСПорталом::Отправить(v, m_received)) << m_prompter.texts().join(u'\n').toStdString();
    EXPECT_EQ(сервер().sentPackage(), m_package.байты);
    const QString log = сервер().requests();
    EXPECT_TRUE(log.contains(QStringLiteral("POST /api/packages user=engineer"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("X-Tessera-Region=77"))) << log.toStdString();
    EXPECT_FALSE(log.contains(portal_test::Пароль)) << "the password never in an address";
    EXPECT_EQ(сохраненныйАтрибут("//vmrfiles/send/zip", "num"), QStringLiteral("77-123"));
    EXPECT_EQ(атрибут("//vmrfiles/send/zip", "status"), QStringLiteral("W"));
    EXPECT_EQ(атрибут("//vmrfiles/send/zip", "statuscode"), QStringLiteral("0001"));
    EXPECT_EQ(атрибут("//vmrfiles/send/zip", "textst"), QStringLiteral("Принято в обработку"));
    EXPECT_EQ(атрибут("//vmrfiles/send/zip", "filezip"), m_package.zip);
    EXPECT_EQ(атрибут("//vmrfiles/send/zip", "datet"), QStringLiteral("02.03.2015 10:20:30"));
    EXPECT_EQ(атрибут("//vmrfiles/send/zip", "sec"), QStringLiteral("123"));
    EXPECT_EQ(атрибут("//vmrfiles/send/zip", "login"), QStringLiteral("engineer"));
    EXPECT_EQ(атрибут("//vmrfiles/send/zip", "new"), QStringLiteral("1"));
    EXPECT_EQ(атрибут("//vmrfiles", "new"), QStringLiteral("1"));
    EXPECT_TRUE(QDateTime::fromString(атрибут("//vmrfiles/send/zip", "date_o"), QStringLiteral("dd.MM.yyyy HH:mm:ss")).isValid());
    EXPECT_FALSE(узел("//vmrfiles/file")) << "the formed package is sent";
    EXPECT_EQ(атрибут("//vmrfiles/send/zip[2]", "filezip"), QStringLiteral("/старый.zip")) << "the newest first";
    EXPECT_FALSE(атрибут("/root", "date_change").isEmpty());
    EXPECT_TRUE(m_lines.contains(QStringLiteral("ZIP-архив \"Участок 5.zip\" отправлен. Номер заявки: 77-123.")));
}

// A formed package marked as made with a document that does not match the plan: «Отправить»
// names the mark and asks; «Нет», the default, sends nothing and leaves the record as it was,
// «Да» sends it.
TEST_F(PortalExchange, AMarkedPackageIsSentOnlyAfterTheQuestion) {
    using namespace portal_exchange_test;
    SKIP_WITHOUT_SERVER(сервер());
    pugi::xml_node file = сформированныйПакет();
    const QString mark = QStringLiteral("Электронный документ \"a.xml\" не совпадает с межевым планом.");
    file.append_attribute("warning") = mark.toUtf8().constData();
    const auto posts = [] { return сервер().requests().count(QStringLiteral("POST /api/packages")); };
    const qsizetype before = posts();

    EXPECT_FALSE(отправить());
    ASSERT_FALSE(m_prompter.shown().isEmpty());
    EXPECT_TRUE(m_prompter.shown().last().text.contains(mark)) << m_prompter.shown().last().text.toStdString();
    EXPECT_TRUE(m_prompter.shown().last().text.endsWith("Все равно отправить?")) << m_prompter.shown().last().text.toStdString();
    EXPECT_EQ(m_prompter.shown().last().icon, MessageIcon::Warning);
    EXPECT_EQ(posts(), before);
    EXPECT_TRUE(узел("//vmrfiles/file"));
    EXPECT_TRUE(m_lines.contains(QStringLiteral("ZIP-архив не отправлен.")));

    m_prompter.answer(Answer::Yes);
    ASSERT_TRUE(отправить()) << m_prompter.texts().join(u'\n').toStdString();
    EXPECT_EQ(posts(), before + 1);
    EXPECT_EQ(атрибут("//vmrfiles/send/zip", "filezip"), m_package.zip);
}

// «Отправить» checks the bytes it is about to send entry by entry, as the list and the panel check
// the file: each hostile package is refused at once in a critical message whose lines name each
// entry and what is wrong, without the question «Все равно отправить?»; nothing reaches the portal
// and the log keeps the package formed. The package as the program makes it goes.
TEST_F(PortalExchange, AHostilePackageIsRefusedAndNothingReachesThePortal) {
    using namespace portal_exchange_test;
    SKIP_WITHOUT_SERVER(сервер());
    const auto posts = [] { return сервер().requests().count(QStringLiteral("POST /api/packages")); };
    const qsizetype before = posts();
    for (const hostile_packages::Случай& c : hostile_packages::случаи()) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(file_bytes::write(m_package.zip, c.байты));
        ЖурналОбмена::общий().сбросить();
        QFile::remove(ПутьЖурналаОбмена());
        сформированныйПакет();
        m_prompter.clear();
        m_lines.clear();
        ВыборОбмена v = выбор();
        v.номерЗаписи = 0;
        v.позицияКонтейнера = 0;
        EXPECT_FALSE(ОбменСПорталом::Отправить(v, m_received));
        ASSERT_EQ(m_prompter.shown().size(), 1) << m_prompter.texts().join(u'\n').toStdString();
        EXPECT_EQ(m_prompter.shown()[0].icon, MessageIcon::Critical);
        EXPECT_TRUE(m_prompter.texts()[0].startsWith(
            QStringLiteral("Отправка невозможна: ZIP-архив \"Участок 5.zip\" не годится для отправки.\r\n") + c.первая))
            << m_prompter.texts()[0].toStdString();
        EXPECT_EQ(posts(), before);
        EXPECT_TRUE(узел("//vmrfiles/file"));
        EXPECT_FALSE(узел("//vmrfiles/send/zip"));
        EXPECT_TRUE(m_lines.contains(QStringLiteral("ZIP-архив не отправлен.")));
    }
    const QByteArray sound = hostile_packages::обычныйПакет();
    ASSERT_NO_FATAL_FAILURE(file_bytes::write(m_package.zip, sound));
    m_prompter.clear();
    ВыборОбмена v = выбор();
    v.номерЗаписи = 0;
    v.позицияКонтейнера = 0;
    ASSERT_TRUE(ОбменСПорталом::Отправить(v, m_received)) << m_prompter.texts().join(u'\n').toStdString();
    EXPECT_TRUE(m_prompter.shown().isEmpty()) << m_prompter.texts().join(u'\n').toStdString();
    EXPECT_EQ(posts(), before + 1);
    EXPECT_EQ(сервер().sentPackage(), sound);
}

// Sent, but the log could not be saved: that is said in a box and in the status line, never
// hidden behind "отправлен".
TEST_F(PortalExchange, ASentPackageWhoseLogIsNotSavedSaysSo) {
    using namespace portal_exchange_test;
    SKIP_WITHOUT_SERVER(сервер());
    ASSERT_TRUE(ЖурналОбмена::общий().ЖурналОбменаЗагружен(true));
    // The store gives the portal's password but takes nothing: the log's key cannot be stored.
    RefusingKeyring refusing({{QStringLiteral("МППароль"), *m_secrets.прочитать(QStringLiteral("МППароль"))}});
    const Service<ХранилищеСекретов>::Scope refusingInstalled(refusing);
    EXPECT_TRUE(отправить()) << m_prompter.texts().join(u'\n').toStdString();
    EXPECT_EQ(сервер().sentPackage(), m_package.байты);
    ASSERT_FALSE(m_prompter.shown().isEmpty());
    EXPECT_EQ(m_prompter.shown().last().icon, MessageIcon::Critical);
    EXPECT_TRUE(m_prompter.texts().last().startsWith(
        QStringLiteral("ZIP-архив \"Участок 5.zip\" отправлен, номер заявки: 77-123. Но журнал обмена не сохранен (")))
        << m_prompter.texts().last().toStdString();
    EXPECT_EQ(m_lines.last(), QStringLiteral("ZIP-архив \"Участок 5.zip\" отправлен, но журнал обмена не сохранен."));
    EXPECT_FALSE(m_lines.contains(QStringLiteral("ZIP-архив \"Участок 5.zip\" отправлен. Номер заявки: 77-123.")));
}

TEST_F(PortalExchange, ARefreshMovesWToYAndFetchesTheReceivedDocumentOnce) {
    using namespace portal_exchange_test;
    SKIP_WITHOUT_SERVER(сервер());
    ASSERT_TRUE(отправить());
    // Viewed: the news marks go, as the window removes them.
    узел("//vmrfiles/send/zip").remove_attribute("new");
    узел("//vmrfiles").remove_attribute("new");
    ASSERT_TRUE(обновить()) << m_prompter.texts().join(u'\n').toStdString();
    EXPECT_EQ(сохраненныйАтрибут("//vmrfiles/send/zip", "status"), QStringLiteral("Y"));
    EXPECT_EQ(атрибут("//vmrfiles/send/zip", "statuscode"), QStringLiteral("0042"));
    EXPECT_EQ(атрибут("//vmrfiles/send/zip", "new"), QStringLiteral("1"));
    EXPECT_EQ(атрибут("//vmrfiles", "new"), QStringLiteral("1")) << "the plan is bold again";
    EXPECT_FALSE(атрибут("/root", "date_update").isEmpty());
    const QString file = ПапкаПрограммы() + QStringLiteral("/Полученные документы/notice.pdf");
    EXPECT_EQ(атрибут("//vmrfiles/send/zip/receipt", "sfile"), file);
    EXPECT_EQ(атрибут("//vmrfiles/send/zip/receipt", "sname"), QStringLiteral("Уведомление о регистрации"));
    EXPECT_EQ(атрибут("//vmrfiles/send/zip/receipt", "snum"), QStringLiteral("12"));
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("%PDF-1.4 notice of registration\n"));
    const QVector<ЗаписьПолученного> list = СписокПолученных(узел("//vmrfiles/send/zip"));
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].текст, QStringLiteral("Уведомление о регистрации № 12 от 02.03.2015 10:20:30"));
    // A second refresh asks the state again but not the document it has.
    ASSERT_TRUE(обновить());
    EXPECT_EQ(сервер().requests().count(QStringLiteral("/documents/d1")), 1);
    EXPECT_TRUE(m_prompter.texts().isEmpty()) << m_prompter.texts().join(u'\n').toStdString();
    // "Обновить все сведения" fetches it again: the file is there, the question comes.
    m_prompter.press(QStringLiteral("Перезаписать"));
    ASSERT_TRUE(обновить(ОбменСПорталом::Обновление::ВсеСведения));
    EXPECT_EQ(сервер().requests().count(QStringLiteral("/documents/d1")), 2);
    EXPECT_EQ(int(узел("//vmrfiles/send/zip").select_nodes("receipt").size()), 1);
}

TEST_F(PortalExchange, TheSelectedPackageIsRefreshedAloneAndARequestNeedsANumber) {
    using namespace portal_exchange_test;
    SKIP_WITHOUT_SERVER(сервер());
    ASSERT_TRUE(отправить());
    ВыборОбмена v = выборПервогоПакета();
    ASSERT_TRUE(ОбменСПорталом::Обновить(ОбменСПорталом::Обновление::Заявка, v, m_received));
    EXPECT_EQ(атрибут("//vmrfiles/send/zip", "status"), QStringLiteral("Y"));
    v.позицияЭлемента = 5;
    EXPECT_FALSE(ОбменСПорталом::Обновить(ОбменСПорталом::Обновление::Заявка, v, m_received));
    EXPECT_EQ(m_prompter.texts().last(), QStringLiteral("Выберите отправленную заявку, у которой есть номер."));
}

TEST_F(PortalExchange, BadAnswersAreToldAndRecordNothing) {
    using namespace portal_exchange_test;
    SKIP_WITHOUT_SERVER(сервер());
    struct Case {
        const char* mode;
        const char* words;
    } cases[] = {{"notxml", "это не XML"},
                 {"nonum", "нет номера заявки"},
                 {"500", "Портал Росреестра ответил ошибкой 500: Сервис недоступен"},
                 {"big", "слишком велик"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        сервер().setMode(QString::fromUtf8(c.mode));
        m_prompter.clear();
        EXPECT_FALSE(отправить());
        ASSERT_EQ(m_prompter.shown().size(), 1);
        EXPECT_TRUE(m_prompter.shown()[0].text.contains(QString::fromUtf8(c.words))) << m_prompter.shown()[0].text.toStdString();
        EXPECT_EQ(m_prompter.shown()[0].icon, MessageIcon::Critical);
        EXPECT_EQ(пакетов(), 0);
        EXPECT_EQ(m_lines.last(), QStringLiteral("ZIP-архив не отправлен."));
    }
}

// A server that answers every query with one application's state: no package takes that
// number or state, the status line and the refresh's protocol name each refused answer.
TEST_F(PortalExchange, AnAnswerAboutAnotherApplicationRecordsNothing) {
    using namespace portal_exchange_test;
    SKIP_WITHOUT_SERVER(сервер());
    ASSERT_TRUE(отправить());
    pugi::xml_node second = узел("//vmrfiles/send").append_child("zip");
    second.append_attribute("filezip") = "/второй.zip";
    second.append_attribute("num") = "77-124";
    second.append_attribute("status") = "W";
    ASSERT_TRUE(ЖурналОбмена::общий().СохранитьЖурналОбмена(true));
    сервер().setMode(QStringLiteral("othernum"));
    m_lines.clear();
    обновить();
    for (const char* xpath : {"//vmrfiles/send/zip[1]", "//vmrfiles/send/zip[2]"}) {
        SCOPED_TRACE(xpath);
        EXPECT_NE(сохраненныйАтрибут(xpath, "num"), QStringLiteral("77-999"));
        EXPECT_EQ(атрибут(xpath, "status"), QStringLiteral("W"));
        EXPECT_NE(атрибут(xpath, "statuscode"), QStringLiteral("0099"));
    }
    EXPECT_EQ(атрибут("//vmrfiles/send/zip[1]", "num"), QStringLiteral("77-123"));
    EXPECT_EQ(атрибут("//vmrfiles/send/zip[2]", "num"), QStringLiteral("77-124"));
    const QStringList refused{
        QStringLiteral("Портал ответил на запрос о заявке № 77-123 сведениями о заявке № 77-999: ответ не записан."),
        QStringLiteral("Портал ответил на запрос о заявке № 77-124 сведениями о заявке № 77-999: ответ не записан.")};
    for (const QString& line : refused)
        EXPECT_TRUE(m_lines.contains(line)) << m_lines.join(u'\n').toStdString();
    EXPECT_TRUE(m_lines.last().startsWith(QStringLiteral("Обновление завершено. Ответов о других заявках не записано: 2")))
        << m_lines.last().toStdString();
    QFile protocol(ПапкаПрограммы() + QStringLiteral("/Протокол обновления с портала.txt"));
    ASSERT_TRUE(protocol.open(QIODevice::ReadOnly));
    const QString text = CodePage::decode(protocol.readAll());
    for (const QString& line : refused)
        EXPECT_TRUE(text.contains(line)) << text.toStdString();
    // The next refresh asks about both numbers again.
    сервер().setMode(QStringLiteral("ok"));
    обновить();
    EXPECT_TRUE(сервер().requests().contains(QStringLiteral("/packages/77-124")));
    EXPECT_EQ(атрибут("//vmrfiles/send/zip[1]", "status"), QStringLiteral("Y"));
}

TEST_F(PortalExchange, BadDocumentsOfARefreshSaveNothing) {
    using namespace portal_exchange_test;
    SKIP_WITHOUT_SERVER(сервер());
    ASSERT_TRUE(отправить());
    сервер().setMode(QStringLiteral("evil"));
    ASSERT_TRUE(обновить());
    EXPECT_FALSE(узел("//receipt"));
    EXPECT_FALSE(QFile::exists(ПапкаПрограммы() + QStringLiteral("/x.pdf")));
    EXPECT_TRUE(m_status.texts().join(u'\n').contains(QStringLiteral("\"../x.pdf\""))) << m_status.texts().join(u'\n').toStdString();
    сервер().setMode(QStringLiteral("badbase64"));
    ASSERT_TRUE(обновить());
    EXPECT_FALSE(узел("//receipt"));
    EXPECT_TRUE(m_prompter.texts().last().endsWith(QStringLiteral("Полученные данные повреждены.")));
}

TEST_F(PortalExchange, AnUntrustedOrMismatchedCertificateIsRefusedAndNothingIsRecorded) {
    using namespace portal_exchange_test;
    SKIP_WITHOUT_SERVER(сервер());
    // Without the test's authority the system's store does not know the server.
    SettingsStore::setValue(QStringLiteral("Settings"), КлючФайлаСертификатовПортала, QString());
    EXPECT_FALSE(отправить());
    ASSERT_EQ(m_prompter.shown().size(), 1);
    EXPECT_TRUE(m_prompter.shown()[0].text.startsWith(QStringLiteral("Сертификат портала Росреестра не прошел проверку")))
        << m_prompter.shown()[0].text.toStdString();
    EXPECT_EQ(пакетов(), 0);
    EXPECT_FALSE(сервер().requests().contains(QStringLiteral("POST"))) << "nothing reached the server";
    // The authority trusted, but the certificate names another host.
    PortalTestServer other(QStringLiteral("other"), сервер().folder());
    ASSERT_EQ(other.missing(), QString());
    portal_test::НастроитьОтправку(other, m_secrets);
    m_prompter.clear();
    EXPECT_FALSE(отправить());
    ASSERT_EQ(m_prompter.shown().size(), 1);
    EXPECT_TRUE(m_prompter.shown()[0].text.startsWith(QStringLiteral("Сертификат портала Росреестра не прошел проверку")))
        << m_prompter.shown()[0].text.toStdString();
    EXPECT_EQ(пакетов(), 0);
}

TEST_F(PortalExchange, ATimeoutSaysSo) {
    using namespace portal_exchange_test;
    SKIP_WITHOUT_SERVER(сервер());
    SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("МПТаймаутПортал"), QStringLiteral("1"));
    сервер().setMode(QStringLiteral("slow"));
    EXPECT_FALSE(отправить());
    ASSERT_EQ(m_prompter.shown().size(), 1);
    EXPECT_EQ(m_prompter.shown()[0].text,
              QStringLiteral("Портал Росреестра не ответил за 1 сек. (таймаут для портала Росреестра)."));
    EXPECT_EQ(пакетов(), 0);
    сервер().setMode(QStringLiteral("ok"));
}

TEST_F(PortalExchange, TheSendRefusesMissingSettingsAndPackages) {
    using namespace portal_exchange_test;
    SKIP_WITHOUT_SERVER(сервер());
    m_secrets.сохранить(QStringLiteral("МППароль"), QString(), nullptr);
    EXPECT_FALSE(отправить());
    EXPECT_EQ(m_prompter.texts(), QStringList{QStringLiteral("Отправка невозможна, так как не заполнено обязательное поле "
                                                             "\"! Пароль\" в окне \"Настройки\".")});
    portal_test::НастроитьОтправку(сервер(), m_secrets);
    struct Case {
        QString zip;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {QString(), {}, ОбменСПорталом::НетZipАрхива},
        {QStringLiteral("/нет/такого.zip"), {}, QStringLiteral("Отправка невозможна: ZIP-архив \"/нет/такого.zip\" не найден или не читается.")},
        {ПапкаПрограммы() + QStringLiteral("/Архив/не архив.zip"), "plain text",
         QStringLiteral("Отправка невозможна: ZIP-архив \"не архив.zip\" не годится для отправки.\r\nФайл \"не архив.zip\" не "
                        "открывается как архив ZIP: он поврежден или это не архив; ") + hostile_packages::Заново},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zip.toStdString());
        if (!c.bytes.isEmpty()) {
            QFile f(c.zip);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        m_prompter.clear();
        ВыборОбмена v = выбор();
        v.путьZip = c.zip;
        EXPECT_FALSE(ОбменСПорталом::Отправить(v, m_received));
        EXPECT_EQ(m_prompter.texts(), QStringList{c.message});
    }
    EXPECT_EQ(пакетов(), 0);
    EXPECT_FALSE(сервер().requests().contains(QStringLiteral("POST")));
}

TEST_F(PortalExchange, TheUpdateSettingMakesASendRefreshEverything) {
    using namespace portal_exchange_test;
    SKIP_WITHOUT_SERVER(сервер());
    SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("МПОбновление"), QStringLiteral("1"));
    ASSERT_TRUE(отправить());
    EXPECT_EQ(атрибут("//vmrfiles/send/zip", "status"), QStringLiteral("Y"));
    EXPECT_TRUE(узел("//vmrfiles/send/zip/receipt"));
}

TEST_F(PortalExchange, ARequestIsRecordedWithItsXmlAndSent) {
    using namespace portal_exchange_test;
    SKIP_WITHOUT_SERVER(сервер());
    const QString xml = QStringLiteral("<RequestGRP><Request>Сведения</Request></RequestGRP>");
    ASSERT_TRUE(ОбменСПорталом::ЗаписатьИОтправитьЗапрос(QStringLiteral("requestGRP"), xml, выбор()));
    EXPECT_EQ(QString::fromUtf8(узел("//vmrfiles/request/requestGRP").text().get()), xml);
    EXPECT_EQ(атрибут("//vmrfiles/request/requestGRP", "new"), QStringLiteral("1"));
    EXPECT_EQ(атрибут("//vmrfiles/request/requestGRP", "num"), QStringLiteral("R-5"));
    EXPECT_FALSE(атрибут("//vmrfiles/request/requestGRP", "date").isEmpty());
    QFile sent(сервер().folder() + QStringLiteral("/request.xml"));
    ASSERT_TRUE(sent.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(sent.readAll()), xml);
    EXPECT_TRUE(сервер().requests().contains(QStringLiteral("X-Tessera-Kind=requestGRP")));
}

TEST_F(PortalExchange, DeleteAsksAndRemovesFromTheLogOnly) {
    using namespace portal_exchange_test;
    SKIP_WITHOUT_SERVER(сервер());
    ASSERT_TRUE(отправить());
    ВыборОбмена v = выборПервогоПакета();
    m_prompter.answer(Answer::No);
    EXPECT_FALSE(ОбменСПорталом::Удалить(v));
    EXPECT_EQ(пакетов(), 1);
    EXPECT_EQ(m_prompter.texts().last(),
              QStringLiteral("Удалить из списка ZIP-архив \"Участок 5.zip\"? Сведения на сервере Росреестра не удаляются."));
    m_prompter.answer(Answer::Yes);
    EXPECT_TRUE(ОбменСПорталом::Удалить(v));
    EXPECT_EQ(пакетов(), 0);
    ЖурналОбмена::общий().сбросить();
    ЖурналОбмена::общий().ЖурналОбменаЗагружен(true);
    EXPECT_EQ(пакетов(), 0) << "saved";
    // The plan's record itself.
    v.позицияКонтейнера = -1;
    m_prompter.answer(Answer::Yes);
    EXPECT_TRUE(ОбменСПорталом::Удалить(v));
    EXPECT_FALSE(узел("//vmrfiles"));
    EXPECT_FALSE(сервер().requests().contains(QStringLiteral("DELETE")));
}

TEST(HttpsClient, OnlyHttpsAddressesWithoutAnAccountAreAsked) {
    for (const char* bad : {"http://127.0.0.1/", "https://user:pass@127.0.0.1/", "ftp://x/", "file:///etc/passwd", "https:///x"}) {
        SCOPED_TRACE(bad);
        ЗапросHttps r;
        r.адрес = QString::fromUtf8(bad);
        EXPECT_EQ(ВыполнитьЗапросHttps(r).вид, ОтветHttps::Вид::НеHttps);
    }
    EXPECT_TRUE(АдресHttpsДопустим(QStringLiteral("https://portal.example.org/api/")));
}

}  // namespace

namespace {

TEST_F(PortalExchange, TheCommandsAreAvailableWithTheLogAndAnHttpsPortal) {
    using namespace portal_exchange_test;
    SKIP_WITHOUT_SERVER(сервер());
    EXPECT_TRUE(ОбменСПорталом::Доступны());
    SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("МППортал"), QStringLiteral("http://portal.example.org/"));
    EXPECT_FALSE(ОбменСПорталом::Доступны());
    SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("МППортал"), сервер().address());
    // A log that does not open (another installation's key) leaves them off.
    ЖурналОбмена::общий().сбросить();
    m_secrets.сохранить(КлючСекретаЖурнала, QString::fromLatin1(QByteArray(32, 'A').toBase64()), nullptr);
    EXPECT_FALSE(ОбменСПорталом::Доступны());
}

}  // namespace
