/*
 * Checks what the sending panel shows for a plan, and what asking for it does to the exchange log.
 * Each test puts XML into the log through the журнал fixture, or leaves the log absent, and then
 * calls СостояниеОтправкиПлана, which finds the plan's record by its path and derives the text,
 * counters, bold flag and package flag. The later tests watch side effects: dropped elements,
 * messages, and writes of the log file. They share the one log object behind
 * ЖурналОбмена::общий(), so the order of loading, saving and resetting matters.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include "exchange/ExchangeSampleLog.h"
#include "exchange/SendingState.h"
#include "platform/ScriptedPrompter.h"
#include "support/QtPrinters.h"

namespace sending_state_test {

const QString План = QStringLiteral("/home/инженер/Планы/План 1.vmr");

// Both arguments go into the XML unescaped, so quotes inside an attribute must be written as
// &quot; and a path must hold no markup characters.
QString запись(const QString& children, const QString& path = План) {
    return QStringLiteral("<vmrfiles path=\"") + path + QStringLiteral("\">") + children + QStringLiteral("</vmrfiles>");
}

class SendingState : public testing::Test {
protected:
    ОбразецЖурналаОбмена журнал;
    ScriptedPrompter prompter;
    RecordingStatusSink status;
};

}  // namespace sending_state_test

using sending_state_test::SendingState;

TEST_F(SendingState, ThePanelReadsTheMostRecentNumberedPackage) {
    using namespace sending_state_test;
    // In "three packages" z3 has no number and is passed over, so z2, the first numbered one in
    // document order, gives the text, with its capital lowered. Two packages are numbered and one
    // of those is new, hence "2 / 1" and bold. A status letter is put into words only when textst
    // is absent, and an unfamiliar letter such as Q is shown as it stands.
    const struct {
        const char* name;
        QString records;
        // For a marked package the clause ends at the semicolon in one row and before the bracket
        // in the other; a second sentence in the warning is left out.
        const char* text;
        const char* counts;
        bool bold;
        // True for a named file, a send element or a queue, even when nothing is numbered and the
        // counters stay at "0 / 0". An empty file element alone does not count.
        bool package;
    } cases[] = {
        {"no record", запись("<file>/a.zip</file>", "/другой.vmr"), "не отправлено.", "0 / 0", false, false},
        {"one empty file", запись("<file/>"), "не отправлено.", "0 / 0", false, false},
        // A package formed despite a warning: the status names the mark by its first clause, without
        // the document's name.
        {"a marked package",
         запись("<file warning=\"Электронный документ &quot;a.xml&quot; не совпадает с межевым планом; выбрано "
                "«Продолжить с прежним документом». Электронный документ &quot;a.xml&quot; не соответствует схеме "
                "(замечаний: 2, первое: нет номера); архив создан по выбору пользователя.\">/a.zip</file>"),
         "не отправлено. Отправлять не следует: электронный документ не совпадает с межевым планом.", "0 / 0",
         false, true},
        {"a package marked for the schema",
         запись("<file warning=\"Электронный документ &quot;a.xml&quot; не соответствует схеме (замечаний: 2, первое: "
                "нет номера); архив создан по выбору пользователя.\">/a.zip</file>"),
         "не отправлено. Отправлять не следует: электронный документ не соответствует схеме.", "0 / 0", false,
         true},
        {"three packages", запись("<send><zip filezip=\"/z3.zip\"/>"
                                  "<zip filezip=\"/z2.zip\" num=\"77-2\" status=\"N\" textst=\"Отказ в приеме\" new=\"1\"/>"
                                  "<zip filezip=\"/z1.zip\" num=\"77-1\" status=\"Y\"/></send>"),
         "отказ в приеме", "2 / 1", true, true},
        {"Y without textst", запись("<send><zip filezip=\"/z.zip\" num=\"1\" status=\"Y\"/></send>"), "успешно.", "1 / 0", false, true},
        {"N", запись("<send><zip filezip=\"/z.zip\" num=\"1\" status=\"N\"/></send>"), "неудача.", "1 / 0", false, true},
        {"another letter", запись("<send><zip filezip=\"/z.zip\" num=\"1\" status=\"Q\"/></send>"), "Q", "1 / 0", false, true},
        {"no status", запись("<send><zip filezip=\"/z.zip\" num=\"1\"/></send>"),
         "неизвестно. Попробуйте обновить сведения.", "1 / 0", false, true},
        {"W and a queue", запись("<send><zip filezip=\"/z.zip\" num=\"1\" status=\"W\"/></send><plan><zip filezip=\"/q.zip\"/></plan>"),
         "обрабатывается. Есть задания на отправку.", "1 / 0", false, true},
        {"empty send and a queue", запись("<send/><plan><zip filezip=\"/q.zip\"/></plan>"),
         "не отправлено. Есть задания на отправку.", "0 / 0", false, true},
        {"nothing numbered", запись("<send><zip filezip=\"/z.zip\" status=\"Y\"/></send>"), "не отправлено.", "0 / 0", false, true},
        {"record without path", "<vmrfiles><send><zip num=\"1\" status=\"Y\"/></send></vmrfiles>", "не отправлено.", "0 / 0", false,
         false},
        {"path differing in case", запись("<send><zip filezip=\"/z.zip\" num=\"1\" status=\"Y\"/></send>", План.toUpper()),
         "не отправлено.", "0 / 0", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        журнал.записи(c.records);
        const СостояниеОтправки state = СостояниеОтправкиПлана(План);
        EXPECT_EQ(state.текст, QString::fromUtf8(c.text));
        EXPECT_EQ(state.счетчики(), QString::fromUtf8(c.counts));
        EXPECT_EQ(state.жирный(), c.bold);
        EXPECT_EQ(state.естьПакет, c.package);
    }
    // Checked once after the loop, so it covers all rows: even a record without a path brings up
    // no message.
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(SendingState, AFormedPackageBesideSentOnesLeavesTheLogInMemory) {
    using namespace sending_state_test;
    журнал.записи(запись("<file>/old.zip</file><send><zip filezip=\"/z.zip\" num=\"5\" status=\"Y\"/></send><file/>"));
    EXPECT_EQ(СостояниеОтправкиПлана(План).текст, "успешно.");
    // The query itself drops both file elements, the named and the empty one, so the text must be
    // read after it. The filezip attribute cannot match, as no bracket stands before it.
    EXPECT_FALSE(ОбразецЖурналаОбмена::текст().contains("<file"));
    EXPECT_TRUE(ОбразецЖурналаОбмена::текст().contains("<send>"));
}

TEST_F(SendingState, AnUnavailableLogLeavesThePanelAtNothingSentWithoutAMessageOfItsOwn) {
    using namespace sending_state_test;
    // Well-formed XML with a foreign root, so the log is turned down for its content and not for a
    // parsing error.
    журнал.записать(QStringLiteral("<?xml version=\"1.0\"?><другой/>"));
    const СостояниеОтправки state = СостояниеОтправкиПлана(План);
    EXPECT_EQ(state.текст, "не отправлено.");
    EXPECT_EQ(state.счетчики(), "0 / 0");
    EXPECT_FALSE(state.естьПакет);
    // Only the loader's own message.
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].text, ЖурналПоврежден);
}

TEST_F(SendingState, WithoutALogFileNothingIsWrittenForThePanel) {
    using namespace sending_state_test;
    ASSERT_FALSE(QFileInfo::exists(ПутьЖурналаОбмена()));
    const СостояниеОтправки state = СостояниеОтправкиПлана(План);
    EXPECT_EQ(state.текст, "не отправлено.");
    EXPECT_FALSE(QFileInfo::exists(ПутьЖурналаОбмена()));
    // Asking about a plan must not count as loading: with no file there, the shared log stays
    // unloaded and nothing is created.
    EXPECT_FALSE(ЖурналОбмена::общий().загружен());
    EXPECT_TRUE(status.texts().isEmpty());
}

TEST_F(SendingState, RepeatedChecksDoNotRewriteAnUnchangedLog) {
    using namespace sending_state_test;
    журнал.записи(запись("<send><zip filezip=\"/z.zip\" num=\"1\" status=\"Y\"/></send>"));
    // Loaded before the file's time is set back, so that anything this first load writes is not
    // taken for a rewrite by the later checks.
    ASSERT_TRUE(ЖурналОбмена::общий().ЖурналОбменаЗагружен(true));
    // The file's time set back by the test (its own clock): a rewrite, however soon, gives it another.
    {
        // QFile sets a file time only while the file is open, and ReadWrite opens it without
        // truncating the log. The block closes it before the time is read back.
        QFile log(ПутьЖурналаОбмена());
        ASSERT_TRUE(log.open(QIODevice::ReadWrite));
        ASSERT_TRUE(log.setFileTime(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)), QFileDevice::FileModificationTime));
    }
    const QDateTime written = QFileInfo(ПутьЖурналаОбмена()).lastModified();
    ASSERT_EQ(written, QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)));
    // With the copy removed, its reappearance would betray a save even if the time stayed the
    // same.
    QFile::remove(ПутьКопииЖурналаОбмена());
    for (int i = 0; i < 3; ++i)
        СостояниеОтправкиПлана(План);
    EXPECT_EQ(QFileInfo(ПутьЖурналаОбмена()).lastModified(), written);
    EXPECT_FALSE(QFileInfo::exists(ПутьКопииЖурналаОбмена()));
    // A change is written, the previous file kept beside it.
    ЖурналОбмена::общий().документ()->document_element().append_attribute("date_update").set_value("01.01.2020 00:00:00");
    ASSERT_TRUE(ЖурналОбмена::общий().СохранитьЖурналОбмена(true));
    EXPECT_TRUE(QFileInfo::exists(ПутьКопииЖурналаОбмена()));
    // Without the reset, the date_update check below could be met by the document still in memory
    // instead of the saved file.
    ЖурналОбмена::общий().сбросить();
    ASSERT_TRUE(ЖурналОбмена::общий().ЖурналОбменаЗагружен(true));
    EXPECT_TRUE(ОбразецЖурналаОбмена::текст().contains("date_update=\"01.01.2020 00:00:00\""));
    // A log file gone meanwhile is written again.
    QFile::remove(ПутьЖурналаОбмена());
    // No reset comes first here: the document loaded above is still held and can be written back.
    ASSERT_TRUE(ЖурналОбмена::общий().ЖурналОбменаЗагружен(true));
    EXPECT_TRUE(QFileInfo::exists(ПутьЖурналаОбмена()));
}
