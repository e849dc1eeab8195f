#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <utility>

#include <sys/stat.h>

#include "app/Globals.h"
#include "exchange/ExchangeLog.h"
#include "exchange/ExchangeSampleLog.h"
#include "exchange/ExchangeLookups.h"
#include "plan/FakePlanEnvironment.h"
#include "planfile/PlanCommands.h"
#include "platform/GostCrypto.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedShell.h"
#include "platform/SecretStore.h"
#include "platform/TextFile.h"
#include "support/QtPrinters.h"

namespace {
namespace exchange_log_test {

QByteArray прочитатьФайл(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void записатьФайл(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The log's key, made for the test when the store has none.
QByteArray ключ() {
    const std::optional<QString> stored = хранилищеСекретов().прочитать(КлючСекретаЖурнала);
    if (stored)
        return QByteArray::fromBase64(stored->toLatin1());
    const QByteArray key = Криптография::случайныйКлюч();
    хранилищеСекретов().сохранить(КлючСекретаЖурнала, QString::fromLatin1(key.toBase64()), nullptr);
    return key;
}

// What the log's file would hold for the text.
void записатьЖурнал(const QByteArray& text) { записатьФайл(ПутьЖурналаОбмена(), Криптография::запечатать(text, ключ())); }

// Mode 0600: the owner reads and writes, nobody else anything.
bool личный(QFileDevice::Permissions p) {
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    return (p & others) == 0 && (p & QFileDevice::ReadOwner) && (p & QFileDevice::WriteOwner);
}

QString открытыйТекст(const QString& path) {
    const auto plain = Криптография::вскрыть(прочитатьФайл(path), ключ());
    return plain ? QString::fromUtf8(*plain) : QStringLiteral("<не открывается>");
}

class ExchangeLog : public ::testing::Test {
protected:
    ExchangeLog() {
        m_secretsInstalled.emplace(m_secrets);
        ЖурналОбмена::общий().сбросить();
    }
    ~ExchangeLog() override {
        ЖурналОбмена::общий().сбросить();
        m_secretsInstalled.reset();
    }
    ЖурналОбмена& журнал() { return ЖурналОбмена::общий(); }
    QString версия() const {
        const НомерВерсии v = ВерсияПрограммы();
        return QStringLiteral("major=\"%1\" minor=\"%2\" revision=\"%3\"").arg(v.major).arg(v.minor).arg(v.revision);
    }

    ПамятьСекретов m_secrets;
    std::optional<Service<ХранилищеСекретов>::Scope> m_secretsInstalled;
    ScriptedPrompter m_prompter;
    RecordingStatusSink m_status;
};

}  // namespace exchange_log_test

using exchange_log_test::ExchangeLog;

TEST_F(ExchangeLog, TheFirstRunStampsSavesAndReturnsTrue) {
    using namespace exchange_log_test;
    ASSERT_FALSE(QFile::exists(ПутьЖурналаОбмена()));
    EXPECT_TRUE(журнал().ЖурналОбменаЗагружен(true));
    EXPECT_TRUE(журнал().ЖурналОбменаЗагруженV(true, false).toBool());
    EXPECT_TRUE(m_prompter.shown().isEmpty());
    const QFileInfo file(ПутьЖурналаОбмена());
    ASSERT_TRUE(file.exists());
    EXPECT_TRUE(личный(file.permissions()));
    EXPECT_EQ(открытыйТекст(ПутьЖурналаОбмена()),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><root %1/>").arg(версия()));
    EXPECT_FALSE(прочитатьФайл(ПутьЖурналаОбмена()).contains("root")) << "the file is sealed";
    // The key is the installation's own, in the secret store.
    EXPECT_EQ(m_secrets.size(), 1);
}

TEST_F(ExchangeLog, OlderLogsLoseTheLastEventIdNewerKeepIt) {
    using namespace exchange_log_test;
    struct Case {
        const char* version;
        bool loses;
    } cases[] = {{"major=\"6\" minor=\"1\" revision=\"1\"", true},  {"major=\"5\" minor=\"9\" revision=\"9\"", true},
                 {"major=\"6\" minor=\"0\" revision=\"5\"", true},  {"", true},
                 {"major=\"6\" minor=\"1\" revision=\"2\"", false}, {"major=\"6\" minor=\"2\" revision=\"0\"", false},
                 {"major=\"7\" minor=\"0\" revision=\"0\"", false}, {"major=\"6x\" minor=\"1.5\" revision=\"2 \"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        журнал().сбросить();
        записатьЖурнал(QStringLiteral("<root %1><a><certificates lastEventID=\"42\"/></a><certificates lastEventID=\"7\"/></root>")
                           .arg(QString::fromLatin1(c.version))
                           .toUtf8());
        ASSERT_TRUE(журнал().ЖурналОбменаЗагружен(true));
        const auto found = журнал().документ()->select_nodes("//certificates");
        ASSERT_EQ(found.size(), 2u);
        for (const auto& n : found)
            EXPECT_EQ(QString::fromUtf8(n.node().attribute("lastEventID").value()).isEmpty(), c.loses);
        EXPECT_TRUE(открытыйТекст(ПутьЖурналаОбмена()).contains(версия()));
    }
}

TEST_F(ExchangeLog, BadFilesGiveTheirMessageNoLogAndStayUntouched) {
    using namespace exchange_log_test;
    const QByteArray другойКлюч = Криптография::случайныйКлюч();
    const QByteArray хороший = Криптография::запечатать("<root/>", ключ());
    struct Case {
        const char* name;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"truncated", хороший.left(хороший.size() - 3), ЖурналНеОткрыт},
        {"random", QByteArray(200, 'q'), ЖурналНеОткрыт},
        {"another key", Криптография::запечатать("<root/>", другойКлюч), ЖурналНеОткрыт},
        {"not XML", Криптография::запечатать("root", ключ()), ЖурналПоврежден},
        {"another root", Криптография::запечатать("<log/>", ключ()), ЖурналПоврежден},
        {"nothing", Криптография::запечатать("", ключ()), ЖурналПоврежден},
        {"blank", Криптография::запечатать("  \r\n", ключ()), ЖурналПоврежден},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        журнал().сбросить();
        m_prompter.clear();
        записатьФайл(ПутьЖурналаОбмена(), c.bytes);
        EXPECT_FALSE(журнал().ЖурналОбменаЗагружен(true));
        EXPECT_FALSE(журнал().загружен());
        ASSERT_EQ(m_prompter.shown().size(), 1);
        EXPECT_EQ(m_prompter.shown()[0].text, c.message);
        EXPECT_EQ(m_prompter.shown()[0].icon, MessageIcon::Critical);
        EXPECT_EQ(прочитатьФайл(ПутьЖурналаОбмена()), c.bytes);
        EXPECT_FALSE(QFile::exists(ПутьКопииЖурналаОбмена()));
        // The lookups answer nothing and the next check tries again; its message went once a
        // session as a box, later ones go to the status line.
        EXPECT_EQ(НомерЗапросаПлана(QStringLiteral("/a.vmr")), QString());
        EXPECT_EQ(m_prompter.shown().size(), 1);
        EXPECT_EQ(m_status.currentStatus(), c.message.section("\r\n", 0, 0));
    }
    // An empty file is an empty log, without a message.
    журнал().сбросить();
    m_prompter.clear();
    записатьФайл(ПутьЖурналаОбмена(), {});
    EXPECT_TRUE(журнал().ЖурналОбменаЗагружен(true));
    EXPECT_TRUE(m_prompter.shown().isEmpty());
    // Without its key in the store the log does not open, and the message says so.
    записатьФайл(ПутьЖурналаОбмена(), хороший);
    журнал().сбросить();
    m_secrets.сохранить(КлючСекретаЖурнала, QString(), nullptr);
    EXPECT_FALSE(журнал().ЖурналОбменаЗагружен(true));
    EXPECT_EQ(m_prompter.texts().last(), ЖурналБезКлюча);
    EXPECT_FALSE(ЖурналБезКлюча.contains("OpenSSL"));
    EXPECT_EQ(прочитатьФайл(ПутьЖурналаОбмена()), хороший);
}

TEST_F(ExchangeLog, AnEmptyRootIsALog) {
    using namespace exchange_log_test;
    записатьЖурнал("<root></root>");
    EXPECT_TRUE(журнал().ЖурналОбменаЗагружен(true));
    EXPECT_TRUE(m_prompter.shown().isEmpty());
    EXPECT_EQ(РасшифроватьСтрокуЖурнала({}), QString());
    EXPECT_EQ(РасшифроватьСтрокуЖурнала(Криптография::запечатать("<root/>", Криптография::случайныйКлюч())), "N");
    EXPECT_EQ(РасшифроватьСтрокуЖурнала(Криптография::запечатать("<root/>", ключ())), "<root/>");
}

// Logs of every odd content open to the document their text reads as (names, values, entities,
// sections, line ends, broken UTF-8 made replacement characters), and the document takes
// changes and saves them like any other.
TEST_F(ExchangeLog, OddLogsOpenToTheDocumentTheirTextReadsAs) {
    using namespace exchange_log_test;
    QByteArray large = "<root>";
    for (int p = 0; p < 300; ++p)
        large += QStringLiteral("<vmrfiles path=\"/Планы/План %1.vmr\"><send><zip num=\"Other-%1\" textst=\"Принято &amp; "
                                "выдано\"/></send><send/></vmrfiles>")
                     .arg(p)
                     .toUtf8();
    large += "</root>\n";
    struct Case {
        const char* name;
        QByteArray text;
        QString path;  // the first vmrfiles' path as the text gives it
    } cases[] = {
        {"non-ASCII paths",
         "<root><vmrfiles path=\"/home/инженер/Планы/План №1 «Север».vmr\"><send><zip num=\"Other-1\"/></send>"
         "</vmrfiles></root>",
         QStringLiteral("/home/инженер/Планы/План №1 «Север».vmr")},
        {"empty sends", "<root><vmrfiles path=\"/a.vmr\"><send/><send></send><send> </send></vmrfiles></root>",
         QStringLiteral("/a.vmr")},
        {"entities",
         "<root><vmrfiles path=\"/a &amp; b/&quot;П&quot; &#x41F;&#1055;&lt;&gt;&apos;.vmr\" note='одинарные "
         "\"кавычки\"'/></root>",
         QStringLiteral("/a & b/\"П\" ПП<>'.vmr")},
        {"declaration, comments, sections",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- журнал -->\r\n<root><?pi x?><vmrfiles path=\"/б.vmr\">"
         "<![CDATA[<не разметка> & ]]>текст</vmrfiles></root>\r\n",
         QStringLiteral("/б.vmr")},
        {"another declared encoding",
         "<?xml version=\"1.0\" encoding=\"windows-1251\"?><root><vmrfiles path=\"/Планы/План.vmr\"/></root>",
         QStringLiteral("/Планы/План.vmr")},
        {"byte order mark and line ends",
         "\xEF\xBB\xBF<root>\r\n  <vmrfiles path=\"/a\r\nb.vmr\"\r\n date_change=\"x\"/>\r\n</root>\r\n",
         QStringLiteral("/a b.vmr")},
        {"broken UTF-8", "<root><vmrfiles path=\"/\xff\xfe/План.vmr\"/></root>", QStringLiteral("/\uFFFD\uFFFD/План.vmr")},
        {"large", large, QStringLiteral("/Планы/План 0.vmr")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        журнал().сбросить();
        записатьЖурнал(c.text);
        журнал().ЗагрузитьЖурналОбмена();
        ASSERT_TRUE(журнал().загружен());
        EXPECT_TRUE(m_prompter.shown().isEmpty());
        pugi::xml_node first = журнал().документ()->select_node("//vmrfiles").node();
        EXPECT_EQ(QString::fromUtf8(first.attribute("path").value()), c.path);
        // The text is the one the document of the text (read as text) gives.
        const QByteArray read = QString::fromUtf8(c.text).toUtf8();
        pugi::xml_document expected;
        ASSERT_TRUE(expected.load_buffer(read.constData(), size_t(read.size()), pugi::parse_default, pugi::encoding_utf8));
        QByteArray expectedText = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
        struct Append : pugi::xml_writer {
            QByteArray* out;
            void write(const void* data, size_t size) override { out->append(static_cast<const char*>(data), qsizetype(size)); }
        } writer;
        writer.out = &expectedText;
        expected.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
        EXPECT_EQ(журнал().текст(), expectedText);
        // Values made longer and shorter, a new record: saved and read back.
        first.attribute("path").set_value("/короче.vmr");
        first.append_attribute("date_change").set_value("длинное значение, которого в тексте не было");
        журнал().документ()->document_element().append_child("vmrfiles").append_attribute("path").set_value("/новый.vmr");
        ASSERT_TRUE(журнал().СохранитьЖурналОбмена(true));
        журнал().сбросить();
        журнал().ЗагрузитьЖурналОбмена();
        ASSERT_TRUE(журнал().загружен());
        EXPECT_TRUE(журнал().документ()->select_node("//vmrfiles[@path='/короче.vmr']"));
        EXPECT_TRUE(журнал().документ()->select_node("//vmrfiles[@path='/новый.vmr']"));
        EXPECT_TRUE(открытыйТекст(ПутьЖурналаОбмена()).contains("длинное значение, которого в тексте не было"));
    }
}

// A check of a log the file already holds writes nothing (its sealed bytes stay, their nonce
// too), whatever the text's layout; a change is written, the previous file kept as the copy.
TEST_F(ExchangeLog, AnUnchangedLogIsNotWrittenAgain) {
    using namespace exchange_log_test;
    записатьЖурнал(QStringLiteral("<?xml version=\"1.0\"?>\r\n<root %1>\r\n  <vmrfiles path=\"/п/План.vmr\">\r\n"
                                  "    <send/>\r\n  </vmrfiles>\r\n</root>\r\n")
                       .arg(версия())
                       .toUtf8());
    const QByteArray written = прочитатьФайл(ПутьЖурналаОбмена());
    ASSERT_TRUE(журнал().ЖурналОбменаЗагружен(true));
    EXPECT_EQ(прочитатьФайл(ПутьЖурналаОбмена()), written);
    EXPECT_FALSE(QFile::exists(ПутьКопииЖурналаОбмена()));
    журнал().сбросить();
    ASSERT_TRUE(журнал().ЖурналОбменаЗагружен(true));
    ASSERT_TRUE(журнал().СохранитьЖурналОбмена(true));
    EXPECT_EQ(прочитатьФайл(ПутьЖурналаОбмена()), written);
    журнал().документ()->select_node("//vmrfiles").node().attribute("path").set_value("/п/Другой.vmr");
    ASSERT_TRUE(журнал().СохранитьЖурналОбмена(true));
    const QByteArray changed = прочитатьФайл(ПутьЖурналаОбмена());
    EXPECT_NE(changed, written);
    EXPECT_EQ(прочитатьФайл(ПутьКопииЖурналаОбмена()), written);
    EXPECT_TRUE(открытыйТекст(ПутьЖурналаОбмена()).contains("/п/Другой.vmr"));
    ASSERT_TRUE(журнал().ЖурналОбменаЗагружен(true));
    EXPECT_EQ(прочитатьФайл(ПутьЖурналаОбмена()), changed);
    // The copy is the previous file itself, not the log it was written beside.
    ASSERT_TRUE(журнал().СохранитьЖурналОбмена(true));
    журнал().документ()->select_node("//vmrfiles").node().attribute("path").set_value("/п/Третий.vmr");
    ASSERT_TRUE(журнал().СохранитьЖурналОбмена(true));
    EXPECT_EQ(прочитатьФайл(ПутьКопииЖурналаОбмена()), changed);
    EXPECT_TRUE(открытыйТекст(ПутьЖурналаОбмена()).contains("/п/Третий.vmr"));
    EXPECT_TRUE(личный(QFileInfo(ПутьКопииЖурналаОбмена()).permissions()));
}

TEST_F(ExchangeLog, EverySaveKeepsThePreviousFileAsTheBackup) {
    using namespace exchange_log_test;
    записатьЖурнал("<root><vmrfiles path=\"/a.vmr\"/></root>");
    ASSERT_TRUE(журнал().ЖурналОбменаЗагружен(true));
    EXPECT_TRUE(открытыйТекст(ПутьКопииЖурналаОбмена()).contains(QStringLiteral("<vmrfiles path=\"/a.vmr\"/>")));
    журнал().документ()->document_element().append_child("vmrfiles").append_attribute("path").set_value("/b.vmr");
    const QByteArray before = прочитатьФайл(ПутьЖурналаОбмена());
    ASSERT_TRUE(журнал().СохранитьЖурналОбмена(true));
    EXPECT_EQ(прочитатьФайл(ПутьКопииЖурналаОбмена()), before);
    EXPECT_TRUE(открытыйТекст(ПутьЖурналаОбмена()).contains(QStringLiteral("/b.vmr")));
    EXPECT_TRUE(личный(QFileInfo(ПутьКопииЖурналаОбмена()).permissions()));
    // Without a store for the key nothing is written and the status bar says so.
    const Service<ХранилищеСекретов>::Scope noStore(nullptr);
    журнал().сбросить();
    записатьФайл(ПутьЖурналаОбмена(), {});
    EXPECT_TRUE(журнал().ЖурналОбменаЗагружен(true));
    EXPECT_TRUE(m_status.currentStatus().startsWith(QStringLiteral("Журнал обмена не сохранен: ")))
        << m_status.currentStatus().toStdString();
    EXPECT_EQ(прочитатьФайл(ПутьЖурналаОбмена()), QByteArray());
}

TEST_F(ExchangeLog, RestoringOffersAGoodBackup) {
    using namespace exchange_log_test;
    записатьЖурнал("<root><vmrfiles path=\"/копия.vmr\"/></root>");
    QFile::copy(ПутьЖурналаОбмена(), ПутьКопииЖурналаОбмена());
    записатьФайл(ПутьЖурналаОбмена(), "damaged");
    EXPECT_FALSE(журнал().ЖурналОбменаЗагружен(true));
    m_prompter.clear();
    // "No" changes nothing.
    m_prompter.answer(Answer::No);
    EXPECT_FALSE(журнал().ВосстановитьЖурналОбмена());
    EXPECT_EQ(прочитатьФайл(ПутьЖурналаОбмена()), "damaged");
    m_prompter.answer(Answer::Yes);
    EXPECT_TRUE(журнал().ВосстановитьЖурналОбмена());
    ASSERT_GE(m_prompter.shown().size(), 2);
    EXPECT_TRUE(m_prompter.shown()[1].text.startsWith(QStringLiteral("Восстановить журнал обмена из резервной копии от ")));
    EXPECT_EQ(m_prompter.texts().last(), QStringLiteral("Журнал обмена восстановлен из резервной копии."));
    EXPECT_TRUE(открытыйТекст(ПутьЖурналаОбмена()).contains(QStringLiteral("/копия.vmr")));
    ASSERT_TRUE(журнал().загружен());
    EXPECT_TRUE(журнал().документ()->select_node("//vmrfiles[@path='/копия.vmr']"));
    // The damaged file is kept aside.
    const QStringList aside = QDir(ПапкаПрограммы()).entryList({QStringLiteral("exch_поврежден_*.log")});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(прочитатьФайл(ПапкаПрограммы() + u'/' + aside[0]), "damaged");
}

TEST_F(ExchangeLog, RestoringWithNothingReadableBeginsANewLogAndKeepsTheOldFiles) {
    using namespace exchange_log_test;
    записатьФайл(ПутьЖурналаОбмена(), "damaged log");
    записатьФайл(ПутьКопииЖурналаОбмена(), "damaged copy");
    m_prompter.answer(Answer::Yes);
    EXPECT_TRUE(журнал().ВосстановитьЖурналОбмена());
    EXPECT_TRUE(m_prompter.texts().first().startsWith(QStringLiteral("Журнал обмена не открывается")));
    EXPECT_TRUE(открытыйТекст(ПутьЖурналаОбмена()).contains(QStringLiteral("<root ")));
    QStringList kept;
    for (const QString& name : QDir(ПапкаПрограммы()).entryList({QStringLiteral("*_поврежден_*")}))
        kept << QString::fromUtf8(прочитатьФайл(ПапкаПрограммы() + u'/' + name));
    kept.sort();
    EXPECT_EQ(kept, QStringList({"damaged copy", "damaged log"}));
    // A log that opens and no usable backup: said, and the log stays as it is.
    m_prompter.clear();
    QFile::remove(ПутьКопииЖурналаОбмена());
    const QByteArray before = прочитатьФайл(ПутьЖурналаОбмена());
    EXPECT_TRUE(журнал().ВосстановитьЖурналОбмена());
    EXPECT_TRUE(m_prompter.texts().first().startsWith(QStringLiteral("Резервной копии журнала обмена")));
    EXPECT_TRUE(открытыйТекст(ПутьЖурналаОбмена()).contains(QStringLiteral("<root ")));
    EXPECT_NE(before, QByteArray());
}

namespace exchange_log_test {

// A store that waits for its answer in an event loop, as the keyring does: a window event
// that comes meanwhile (here a timer) checks the log.
class ЖдущееХранилище final : public ХранилищеСекретов {
public:
    explicit ЖдущееХранилище(ХранилищеСекретов& store) : m_store(store) {}
    bool сохранить(const QString& k, const QString& v, QString* error) override {
        подождать();
        return m_store.сохранить(k, v, error);
    }
    std::optional<QString> прочитать(const QString& k) override {
        подождать();
        return m_store.прочитать(k);
    }
    std::function<void()> событие;

private:
    // The loop runs until the event came and what it queued had its turn (no time of the clock).
    void подождать() {
        QEventLoop loop;
        QTimer::singleShot(0, [this, &loop] {
            if (auto f = std::exchange(событие, {}))
                f();
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
        });
        loop.exec();
    }
    ХранилищеСекретов& m_store;
};

// Four plans sent, as the backup of a log that went missing.
QByteArray журналЧетырехПланов() {
    QByteArray text = "<root>";
    for (int i = 1; i <= 4; ++i)
        text += "<vmrfiles path=\"/п/План " + QByteArray::number(i) + ".vmr\"><send><zip filezip=\"/a.zip\" num=\"77-" +
                QByteArray::number(i) + "\"/></send></vmrfiles>";
    return text + "</root>";
}

// The files of the program folder whose bytes are `bytes`.
QStringList файлыСБайтами(const QByteArray& bytes) {
    QStringList names;
    for (const QString& name : QDir(ПапкаПрограммы()).entryList({QStringLiteral("exch*")}, QDir::Files))
        if (прочитатьФайл(ПапкаПрограммы() + u'/' + name) == bytes)
            names << name;
    return names;
}

}  // namespace exchange_log_test

// A log file missing or empty beside a good backup: the backup is offered before anything is
// written; declined, it is set aside whole under a dated name, never rotated over.
TEST_F(ExchangeLog, AMissingOrEmptyLogOffersItsBackupAndNeverWritesOverIt) {
    using namespace exchange_log_test;
    struct Case {
        bool emptyFile;
        Answer answer;
    } cases[] = {{false, Answer::Yes}, {false, Answer::No}, {true, Answer::Yes}, {true, Answer::No}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "empty file " << c.emptyFile << ", restore " << (c.answer == Answer::Yes));
        for (const QString& name : QDir(ПапкаПрограммы()).entryList({QStringLiteral("exch*")}, QDir::Files))
            QFile::remove(ПапкаПрограммы() + u'/' + name);
        записатьЖурнал(журналЧетырехПланов());
        ASSERT_TRUE(QFile::rename(ПутьЖурналаОбмена(), ПутьКопииЖурналаОбмена()));
        const QByteArray backup = прочитатьФайл(ПутьКопииЖурналаОбмена());
        if (c.emptyFile)
            записатьФайл(ПутьЖурналаОбмена(), {});
        журнал().сбросить();
        m_prompter.clear();
        m_prompter.answer(c.answer);
        ASSERT_TRUE(журнал().ЖурналОбменаЗагружен(true));
        ASSERT_EQ(m_prompter.shown().size(), 1);
        EXPECT_TRUE(m_prompter.shown()[0].text.startsWith(c.emptyFile ? QStringLiteral("Журнал обмена пуст; есть его предыдущая копия от ")
                                                                      : QStringLiteral("Журнал обмена не найден; есть его предыдущая копия от ")))
            << m_prompter.shown()[0].text.toStdString();
        // The question says what «Нет» does with the backup.
        EXPECT_TRUE(m_prompter.shown()[0].text.contains(QStringLiteral(". Восстановить?\r\nПри ответе \"Нет\" будет начат "
                                                                       "новый журнал обмена, а эта копия сохранена под именем "
                                                                       "\"exch_bak_прежний_")))
            << m_prompter.shown()[0].text.toStdString();
        EXPECT_EQ(int(журнал().документ()->select_nodes("//vmrfiles").size()), c.answer == Answer::Yes ? 4 : 0);
        // Changes saved twice: the four plans live on in the log restored, or whole in the
        // earlier log's backup set aside.
        for (const char* path : {"/п/Новый 1.vmr", "/п/Новый 2.vmr"}) {
            журнал().документ()->child("root").append_child("vmrfiles").append_attribute("path").set_value(path);
            ASSERT_TRUE(журнал().СохранитьЖурналОбмена(true));
        }
        const QString text = открытыйТекст(ПутьЖурналаОбмена());
        EXPECT_TRUE(text.contains(QStringLiteral("/п/Новый 2.vmr")));
        EXPECT_EQ(text.contains(QStringLiteral("/п/План 4.vmr")), c.answer == Answer::Yes);
        const QStringList whole = файлыСБайтами(backup);
        if (c.answer == Answer::No) {
            ASSERT_EQ(whole.size(), 1) << "the backup of four plans is lost";
            EXPECT_TRUE(whole[0].startsWith(QStringLiteral("exch_bak_прежний_"))) << whole[0].toStdString();
            // Under the very name the question gave.
            EXPECT_TRUE(m_prompter.shown()[0].text.contains(QStringLiteral("\"%1\"").arg(whole[0])));
        }
    }
}

// A check that comes while a save waits for the secret store makes no save of its own: the file
// is written once, and the backup of the earlier log stays whole.
TEST_F(ExchangeLog, ACheckWhileASaveWaitsForTheStoreWritesNothingInsideIt) {
    using namespace exchange_log_test;
    записатьЖурнал(журналЧетырехПланов());
    ASSERT_TRUE(QFile::rename(ПутьЖурналаОбмена(), ПутьКопииЖурналаОбмена()));
    const QByteArray backup = прочитатьФайл(ПутьКопииЖурналаОбмена());
    ЖдущееХранилище waiting(m_secrets);
    const Service<ХранилищеСекретов>::Scope waitingInstalled(waiting);
    журнал().сбросить();
    m_prompter.answer(Answer::No);
    bool nestedResult = false, logThereInside = true;
    int nested = 0;
    std::function<void()> check = [&] {
        ++nested;
        nestedResult = журнал().ЖурналОбменаЗагружен(true);
        logThereInside = QFileInfo::exists(ПутьЖурналаОбмена());
    };
    // The check comes during the load (its question and key) and during the save that follows.
    waiting.событие = check;
    ASSERT_TRUE(журнал().ЖурналОбменаЗагружен(true));
    EXPECT_GE(nested, 1);
    EXPECT_FALSE(logThereInside) << "a save ran inside another";
    // A save that changes the log, with a check arriving while it waits for the key.
    журнал().документ()->child("root").append_child("vmrfiles").append_attribute("path").set_value("/п/Новый.vmr");
    const QByteArray before = прочитатьФайл(ПутьЖурналаОбмена());
    waiting.событие = [&] {
        журнал().документ()->child("root").append_attribute("date_change").set_value("01.01.2026 00:00:00");
        nestedResult = журнал().СохранитьЖурналОбмена(true);
        logThereInside = прочитатьФайл(ПутьЖурналаОбмена()) != before;
    };
    ASSERT_TRUE(журнал().СохранитьЖурналОбмена(true));
    EXPECT_FALSE(logThereInside) << "a save ran inside another";
    EXPECT_TRUE(nestedResult);
    EXPECT_TRUE(открытыйТекст(ПутьЖурналаОбмена()).contains(QStringLiteral("date_change=\"01.01.2026 00:00:00\"")))
        << "the save asked meanwhile ran after";
    EXPECT_EQ(файлыСБайтами(backup).size(), 1) << "the backup of four plans is lost";
}

// The log's key in a real secrets file on disk (no keyring): a file opened to others, a saved
// password, a damaged file never lose it for good, and the copy «Сохранить ключ журнала...»
// writes brings the log back through «Загрузить ключ журнала...».
TEST_F(ExchangeLog, TheKeyInARealSecretsFileIsKeptAndItsCopyBringsTheLogBack) {
    using namespace exchange_log_test;
    СекретыВФайлеТеста inFile;
    QTemporaryDir& dir = inFile.папка;
    const QString& secrets = inFile.путь;
    СекретыПользователя& store = inFile.хранилище;
    ScriptedFileChooser chooser;
    QString error;
    ASSERT_TRUE(журнал().ЖурналОбменаЗагружен(true));
    журнал().документ()->document_element().append_child("vmrfiles").append_attribute("path").set_value("/п/План.vmr");
    ASSERT_TRUE(журнал().СохранитьЖурналОбмена(true));
    const QByteArray logBytes = прочитатьФайл(ПутьЖурналаОбмена());

    // The copy of the key: a file chooser, the password twice; the key is not in it in the clear.
    const QString copy = dir.filePath("Ключ журнала обмена.key");
    chooser.choose(copy);
    m_prompter.type(QStringLiteral("пароль копии"));
    m_prompter.type(QStringLiteral("пароль копии"));
    ASSERT_TRUE(журнал().СохранитьКлючЖурнала());
    EXPECT_TRUE(m_prompter.texts().last().startsWith("Копия ключа журнала обмена сохранена в файле"));
    EXPECT_TRUE(личный(QFileInfo(copy).permissions()));
    const QString storedKey = *ФайлСекретов(secrets).прочитать(КлючСекретаЖурнала);
    EXPECT_FALSE(прочитатьФайл(copy).contains(storedKey.toLatin1()));
    EXPECT_EQ(ВскрытьКопиюКлюча(прочитатьФайл(copy), QStringLiteral("пароль копии")),
              QByteArray::fromBase64(storedKey.toLatin1()));

    // The secrets file opened to others, then the portal password saved: the key stays.
    ASSERT_TRUE(QFile::setPermissions(secrets, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                                   QFileDevice::ReadOther));
    ASSERT_TRUE(store.сохранить("МППароль", "портал", &error)) << error.toStdString();
    EXPECT_TRUE(личный(QFile::permissions(secrets)));
    журнал().сбросить();
    ASSERT_TRUE(журнал().ЖурналОбменаЗагружен(true));
    EXPECT_TRUE(журнал().документ()->select_node("//vmrfiles[@path='/п/План.vmr']"));

    // The secrets file damaged: the log says its key cannot be read, once a session.
    записатьФайл(secrets, "{\"exch.log\": ");
    журнал().сбросить();
    m_prompter.clear();
    EXPECT_FALSE(журнал().ЖурналОбменаЗагружен(true));
    ASSERT_EQ(m_prompter.shown().size(), 1);
    EXPECT_TRUE(m_prompter.texts()[0].startsWith("Журнал обмена не открывается: ключ журнала не удалось прочитать из "
                                                 "хранилища паролей. Файл паролей"))
        << m_prompter.texts()[0].toStdString();
    EXPECT_TRUE(m_prompter.texts()[0].contains("поврежден"));
    EXPECT_FALSE(журнал().ЖурналОбменаЗагружен(true));
    EXPECT_EQ(m_prompter.shown().size(), 1);
    // A password saved now moves the damaged file aside; the key is missing, and said so.
    ASSERT_TRUE(store.сохранить("МППароль", "портал", &error)) << error.toStdString();
    EXPECT_EQ(QDir(dir.filePath("config")).entryList({"secrets_поврежден_*.json"}).size(), 1);
    журнал().сбросить();
    EXPECT_FALSE(журнал().ЖурналОбменаЗагружен(true));
    EXPECT_EQ(m_prompter.texts().last(), ЖурналБезКлюча);
    EXPECT_EQ(прочитатьФайл(ПутьЖурналаОбмена()), logBytes) << "the log is never written without its key";

    // «Загрузить ключ журнала...»: a wrong password takes nothing; the right one opens the log.
    chooser.choose(copy);
    m_prompter.type(QStringLiteral("не тот"));
    EXPECT_FALSE(журнал().ЗагрузитьКлючЖурнала());
    EXPECT_EQ(m_prompter.texts().last(), "Ключ не загружен: неверный пароль копии ключа.");
    chooser.choose(copy);
    m_prompter.type(QStringLiteral("пароль копии"));
    EXPECT_TRUE(журнал().ЗагрузитьКлючЖурнала());
    EXPECT_EQ(m_prompter.texts().last(), "Ключ журнала обмена загружен. Журнал обмена открыт.");
    ASSERT_TRUE(журнал().загружен());
    EXPECT_TRUE(журнал().документ()->select_node("//vmrfiles[@path='/п/План.vmr']"));
    EXPECT_EQ(ФайлСекретов(secrets).прочитать("МППароль"), QString("портал"));
}

// A copy of a key the log does not use, loaded, leaves the record of the copy kept of the key in
// use as it was: no hint to save a copy that is already saved.
TEST_F(ExchangeLog, LoadingACopyOfAnotherKeyKeepsTheCopyOfTheKeyInUse) {
    using namespace exchange_log_test;
    ScriptedFileChooser chooser;
    QTemporaryDir dir;
    ASSERT_TRUE(журнал().ЖурналОбменаЗагружен(true));
    журнал().документ()->document_element().append_child("vmrfiles").append_attribute("path").set_value("/п/План.vmr");
    ASSERT_TRUE(журнал().СохранитьЖурналОбмена(true));
    EXPECT_TRUE(журнал().нужнаКопияКлюча());
    chooser.choose(dir.filePath("Ключ.key"));
    m_prompter.type(QStringLiteral("пароль копии"));
    m_prompter.type(QStringLiteral("пароль копии"));
    ASSERT_TRUE(журнал().СохранитьКлючЖурнала());
    EXPECT_FALSE(журнал().нужнаКопияКлюча());

    const QString other = dir.filePath("Другой.key");
    записатьФайл(other, ЗапечататьКопиюКлюча(Криптография::случайныйКлюч(), QStringLiteral("пароль копии")));
    m_prompter.clear();
    chooser.choose(other);
    m_prompter.type(QStringLiteral("пароль копии"));
    EXPECT_FALSE(журнал().ЗагрузитьКлючЖурнала());
    EXPECT_TRUE(m_prompter.texts().last().startsWith("Журнал обмена открывается ключом, который уже есть"))
        << m_prompter.texts().join('\n').toStdString();
    EXPECT_FALSE(журнал().нужнаКопияКлюча());
}

// A log set aside by «Восстановить лог» because its key was missing is offered back once its
// key is loaded; the log begun in its place is kept aside in turn.
TEST_F(ExchangeLog, ALogSetAsideForAMissingKeyComesBackWithItsKey) {
    using namespace exchange_log_test;
    ScriptedFileChooser chooser;
    записатьЖурнал("<root><vmrfiles path=\"/п/Старый.vmr\"/></root>");
    const QByteArray oldKey = ключ();
    const QString copy = ПапкаПрограммы() + "/старый.key";
    записатьФайл(copy, ЗапечататьКопиюКлюча(oldKey, QStringLiteral("пароль копии")));
    // The keyring was reset: the key is gone.
    m_secrets.сохранить(КлючСекретаЖурнала, QString(), nullptr);
    EXPECT_FALSE(журнал().ЖурналОбменаЗагружен(true));
    m_prompter.clear();
    m_prompter.answer(Answer::Yes);
    EXPECT_TRUE(журнал().ВосстановитьЖурналОбмена());
    EXPECT_TRUE(m_prompter.texts()[0].startsWith("Журнал обмена не открывается: ключ журнала не найден"))
        << m_prompter.texts()[0].toStdString();
    EXPECT_TRUE(m_prompter.texts()[0].contains("он будет предложен снова"));
    const QStringList aside = QDir(ПапкаПрограммы()).entryList({"exch_без_ключа_*.log"});
    ASSERT_EQ(aside.size(), 1);
    // The new log gets its first plan and a new key.
    журнал().документ()->document_element().append_child("vmrfiles").append_attribute("path").set_value("/п/Новый.vmr");
    ASSERT_TRUE(журнал().СохранитьЖурналОбмена(true));
    const QByteArray newKey = ключ();
    ASSERT_NE(newKey, oldKey);

    // The old key loaded: the log set aside is offered back and, taken, sealed under the key in use.
    m_prompter.clear();
    chooser.choose(copy);
    m_prompter.type(QStringLiteral("пароль копии"));
    m_prompter.answer(Answer::Yes);
    EXPECT_TRUE(журнал().ЗагрузитьКлючЖурнала());
    ASSERT_GE(m_prompter.shown().size(), 2);
    EXPECT_TRUE(m_prompter.texts()[1].contains("отложенный под именем \"" + aside[0] + "\"")) << m_prompter.texts()[1].toStdString();
    EXPECT_EQ(m_prompter.texts().last(), "Журнал обмена возвращен.");
    ASSERT_TRUE(журнал().загружен());
    EXPECT_TRUE(журнал().документ()->select_node("//vmrfiles[@path='/п/Старый.vmr']"));
    EXPECT_EQ(ключ(), newKey);
    EXPECT_TRUE(открытыйТекст(ПутьЖурналаОбмена()).contains("/п/Старый.vmr"));
    // The log it replaced is kept, and opens with the key in use.
    const QStringList replaced = QDir(ПапкаПрограммы()).entryList({"exch_заменен_*.log"});
    ASSERT_EQ(replaced.size(), 1);
    EXPECT_TRUE(открытыйТекст(ПапкаПрограммы() + u'/' + replaced[0]).contains("/п/Новый.vmr"));
    EXPECT_TRUE(QDir(ПапкаПрограммы()).entryList({"exch_без_ключа_*.log"}).isEmpty());
}

TEST_F(ExchangeLog, TheRequestNumberOfThePlan) {
    using namespace exchange_log_test;
    записатьЖурнал(R"(<root>
        <vmrfiles path="/п/План.vmr"><file/>
          <send><zip num="A" statuscode="0042"/><zip num="" statuscode="0042"/><zip num="X" statuscode="0041"/>
                <zip num="B" statuscode="0042"/><receipt/><zip num="C" statuscode="0042"/></send>
          <send><zip num="D" statuscode="0042"/></send></vmrfiles>
        <vmrfiles path="/п/план.vmr"><send><zip num="E" statuscode="0042"/></send></vmrfiles>
        <vmrfiles><send><zip num="F" statuscode="0042"/></send></vmrfiles>
        <vmrfiles path="/п/Пусто.vmr"><send><zip num="" statuscode="0042"/></send></vmrfiles>
        </root>)");
    EXPECT_EQ(НомерЗапросаПлана("/п/План.vmr"), "A");
    QStringList list;
    EXPECT_EQ(НомерЗапросаПлана("/п/План.vmr", &list), "C");
    EXPECT_EQ(list, QStringList({"A", "B", "C"}));
    EXPECT_EQ(НомерЗапросаПлана("/п/план.vmr"), "E") << "paths compare exactly";
    EXPECT_EQ(НомерЗапросаПлана("/п/ПЛАН.vmr"), "");
    EXPECT_EQ(НомерЗапросаПлана("/п/Пусто.vmr"), "");
    EXPECT_EQ(НомерЗапросаПлана(""), "");
}

TEST_F(ExchangeLog, PlanPathsByTheLogsRule) {
    const QString plans = ПапкаПрограммы() + "/Планы";
    QDir().mkpath(plans);
    const QString own = ПапкаПрограммы() + "/свой";
    QDir().mkpath(own);
    struct Case {
        const char* name;
        ПоляПутиПлана поля;
        QString expected;
    } cases[] = {
        {"1.vmr", {}, plans + "/1.vmr"},
        {"a.b", {}, plans + "/a.b.vmr"},
        {"abc", {}, plans + "/abc.vmr"},
        {" План 1 ", {}, plans + "/План 1.vmr"},
        {"Объект.VMR", {}, plans + "/Объект.VMR"},
        {"", {}, ""},
        {"a?b", {}, ""},
        {"План", {true, "", ""}, ""},
        {"План", {true, own + "/", ""}, own + "/План.vmr"},
        {"/x/y/План", {true, own, ""}, own + "/План.vmr"},
        {"/x/y/План", {true, "", ""}, "/x/y/План.vmr"},
        {"План", {false, "", own}, own + "/План.vmr"},
        {"План", {false, "", "/нет/такой"}, plans + "/План.vmr"},
        {"План [1]", {}, plans + "/План [1].vmr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ПутьФайлаПлана(QString::fromUtf8(c.name), c.поля), c.expected);
    }
    QDir(plans).removeRecursively();
    EXPECT_EQ(ПутьФайлаПлана("abc", {}), ПапкаПрограммы() + "/abc.vmr");
}

TEST_F(ExchangeLog, BothPlanPathRulesAgreeInTheDefaultFolders) {
    QDir().mkpath(ПапкаПрограммы() + "/Планы");
    FakePlanEnvironment env;
    for (const QString name : {"План 1", "План 2.vmr", "abc"})
        EXPECT_EQ(ПутьФайлаПлана(name, ПоляПутиИзПлана(env)), КомандыПлана::ПутьФайлаПлана(env, name));
}

}  // namespace
