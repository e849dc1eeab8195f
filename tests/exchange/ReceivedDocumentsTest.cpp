#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/Globals.h"
#include "exchange/PackageList.h"
#include "exchange/ReceivedDocuments.h"
#include "model/DescriptionBuilder.h"
#include "model/DescriptionTables.h"
#include "model/XmlVersion.h"
#include "model/XmlVersion.h"
#include "platform/KeySettings.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedShell.h"
#include "platform/SettingsStore.h"
#include "support/GostKeys.h"
#include "support/QtPrinters.h"

namespace {
namespace received_documents_test {

// Default content of a saved document, and also the plain text that the decryption test expects to
// get back.
const QByteArray Документ("%PDF-1.4 уведомление");

// Gives empty bytes for a file that can't be opened, so a comparison with non-empty content also
// proves that the file exists.
QByteArray прочитать(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE needs a function that returns void, and on failure it leaves this helper only: the
// calling test runs on with the failure recorded. The file is flushed and closed when `f` goes out
// of scope.
void записать(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Each test gets a new fixture object, hence a new log, prompter and state, but the folder is on
// disk and outlives the object. That is why the constructor deletes and recreates it: a file left
// by another test would raise an overwrite question nobody expected.
class ReceivedDocuments : public ::testing::Test {
protected:
    ReceivedDocuments() {
        QDir(ПапкаПолученныхДокументов()).removeRecursively();
        QDir().mkpath(ПапкаПолученныхДокументов());
        m_zip = m_log.append_child("zip");
    }
    // The answer of the portal and the save of its document under `name`.
    QString сохранить(const QString& answerXml, const QString& name, const QByteArray& bytes = Документ,
                      bool decrypt = false) {
        // Parsed anew for each save, so nothing in one answer can reach the next. The bytes travel
        // as base64 text, the form in which the function under test takes the content.
        pugi::xml_document answer;
        answer.load_string(answerXml.toUtf8().constData());
        // The same m_zip and m_state go into each call: receipts pile up under one node, and an
        // "overwrite all" answer holds for the later saves of the test.
        return СохранитьПолученныйДокумент(answer, QString::fromLatin1(bytes.toBase64()), name, m_zip, decrypt, m_state);
    }
    QString путь(const QString& name) const { return ПапкаПолученныхДокументов() + u'/' + name; }
    // Counts child nodes from 0 whatever their name, and 0 is the newest receipt. Past the end
    // pugixml gives a null node whose attributes read as "", so an expected empty value doesn't
    // prove that the receipt exists.
    QString receipt(int i, const char* attribute) const {
        pugi::xml_node r = m_zip.first_child();
        for (int k = 0; k < i; ++k)
            r = r.next_sibling();
        return QString::fromUtf8(r.attribute(attribute).value());
    }
    // The overwrite question answered from a list, by the captions of its buttons.
    void отвечать(QList<ОтветПерезаписи> answers) {
        // Answers are queued in the order given, one for each question to come. The captions must
        // match the buttons' text exactly; the last branch stands for "overwrite all".
        for (ОтветПерезаписи answer : answers)
            m_prompter.press(answer == ОтветПерезаписи::Копия          ? QStringLiteral("Сохранить копию")
                             : answer == ОтветПерезаписи::Перезаписать ? QStringLiteral("Перезаписать")
                                                                       : QStringLiteral("Перезаписать все"));
    }
    // The overwrite questions asked so far.
    QStringList вопросы() const {
        // Messages shown without captions, such as the errors, are left out, so the size of the
        // list is the number of overwrite questions.
        QStringList texts;
        for (const ScriptedPrompter::Shown& shown : m_prompter.shown())
            if (!shown.captions.isEmpty())
                texts << shown.text;
        return texts;
    }

    // Members are built in this order before the constructor body runs and destroyed in reverse,
    // so the temporary settings outlast the other members.
    TemporarySettings m_settings;
    ScriptedPrompter m_prompter;
    RecordingStatusSink m_status;
    pugi::xml_document m_log;
    // A handle into m_log, which owns the node; it is valid only while m_log lives and isn't
    // reloaded.
    pugi::xml_node m_zip;
    СостояниеПолучения m_state;
};

}  // namespace received_documents_test

using received_documents_test::ReceivedDocuments;

// The cases go down the order of choice: a name wins over a type; a type's text is matched to its
// code despite letter case, outer blanks or the code added in brackets; an empty name with an
// unknown type, or neither element, gives the general title.
TEST_F(ReceivedDocuments, TheNameIsTheNameElseTheTypesCodeElseAReceivedDocument) {
    using namespace received_documents_test;
    // The version, the section descriptions and the current tables are set before the first save,
    // because turning a type's text into its code needs the document kinds.
    УстановитьВерсиюXML(8);
    ЗагрузитьОписанияРазделов(QString());
    // The document kinds are in the full set, current once a plan of a generation is open.
    СделатьТекущимиСправочники(false);
    struct Case {
        const char* answer;
        const char* name;
    } cases[] = {
        {"<a><name>Выписка</name><type>008001001000</type></a>", "Выписка"},
        {"<a><type>Паспорт гражданина Российской Федерации</type></a>", "008001001000"},
        {"<a><type> паспорт гражданина российской федерации (008001001000) </type></a>", "008001001000"},
        {"<a><name></name><type>нет такого вида</type></a>", "Полученный документ"},
        {"<a><num>1</num></a>", "Полученный документ"},
    };
    // A new file name for each case keeps the overwrite question away, and since the newest
    // receipt comes first, receipt(0) is the one just saved.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const QString name = QStringLiteral("d%1.pdf").arg(++n);
        EXPECT_EQ(сохранить(QString::fromUtf8(c.answer), name),
                  QStringLiteral("Полученный файл  сохранен в файле \"%1\".").arg(путь(name)));
        EXPECT_EQ(receipt(0, "sname"), QString::fromUtf8(c.name));
        EXPECT_EQ(receipt(0, "sfile"), путь(name));
        EXPECT_EQ(прочитать(путь(name)), Документ);
    }
}

// The clock time is kept as written: the fraction is dropped and neither "+03:00" nor "Z" shifts
// it, so 10:20:30 stays 10:20:30. A date that is present but can't be read, such as 30 February or
// one with a space in place of "T", becomes 01.01.1900, while an absent element leaves the field
// empty.
TEST_F(ReceivedDocuments, TheDateIsWrittenAsReadUnreadableAs1900AndMissingAsEmpty) {
    using namespace received_documents_test;
    struct Case {
        const char* date;
        const char* recorded;
    } cases[] = {{"<date>2015-03-02T10:20:30.123+03:00</date>", "02.03.2015 10:20:30"},
                 {"<date>2015-03-02T10:20:30Z</date>", "02.03.2015 10:20:30"},
                 {"<date>2015-3-2T10:20:30</date>", "02.03.2015 10:20:30"},
                 {"<date>2015-03-02 10:20:30</date>", "01.01.1900 00:00:00"},
                 {"<date>2015-03-02</date>", "01.01.1900 00:00:00"},
                 {"<date>2015-13-02T10:20:30</date>", "01.01.1900 00:00:00"},
                 {"<date>вчера</date>", "01.01.1900 00:00:00"},
                 {"<date>2015-02-30T10:00:00</date>", "01.01.1900 00:00:00"},
                 {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        // The same file is saved in every case. The last case has no date and follows one recorded
        // as 1900, so it also shows that the earlier date doesn't survive in the receipt.
        ASSERT_FALSE(сохранить(QStringLiteral("<a><num>5</num>%1</a>").arg(QString::fromUtf8(c.date)), QStringLiteral("d.pdf")).isEmpty());
        EXPECT_EQ(receipt(0, "sdate"), QString::fromUtf8(c.recorded));
        EXPECT_EQ(receipt(0, "snum"), QStringLiteral("5"));
        // Set after the first save, when the file exists, so that the remaining cases replace it
        // without a question.
        m_state.ПерезаписыватьВсе = true;
    }
}

// The received documents and the package details read the portal's dates with one reader: one
// text, one date.
TEST(PortalDates, BothReadersGiveOneDateForOneText) {
    const struct {
        const char* text;
        const char* date;
    } cases[] = {
        {"2015-03-02T10:20:30", "02.03.2015 10:20:30"},       {"2015-3-2T10:20:30", "02.03.2015 10:20:30"},
        {"2015-03-02T10:20:30.5+03:00", "02.03.2015 10:20:30"}, {"2015-03-02T10:20:30Z", "02.03.2015 10:20:30"},
        {"2015-03-02 10:20:30", "01.01.1900 00:00:00"},       {"2015-13-02T10:20:30", "01.01.1900 00:00:00"},
        {"2015-02-30T10:20:30", "01.01.1900 00:00:00"},       {"2015-0x-02T10:20:30", "01.01.1900 00:00:00"},
        {"2015-03-02", "01.01.1900 00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QString text = QString::fromUtf8(c.text);
        int fraction = 0;
        // The two overloads get separate strings, so whatever this one does to `text` can't
        // influence the other's result.
        const QDateTime details = РазобратьДату(text, fraction);
        const QDateTime received = РазобратьДату(QString::fromUtf8(c.text));
        EXPECT_EQ(details.toString("dd.MM.yyyy HH:mm:ss"), QString::fromUtf8(c.date));
        // Comparing the QDateTime values rather than their text also catches a difference in
        // milliseconds, which the format above doesn't show; the ".5" case depends on this.
        EXPECT_EQ(received, details);
    }
}

TEST_F(ReceivedDocuments, CopiesAreNumberedUpTo500ThenNothingIsSaved) {
    using namespace received_documents_test;
    записать(путь("акт.pdf"), "old");
    // Two answers for two saves: the original name is taken both times, so each save asks once,
    // and the second copy moves on to (2) because (1) exists.
    отвечать({ОтветПерезаписи::Копия, ОтветПерезаписи::Копия});
    EXPECT_TRUE(сохранить("<a><name>Акт</name></a>", "акт.pdf").endsWith(QStringLiteral("акт (1).pdf\".")));
    EXPECT_TRUE(сохранить("<a><name>Акт</name></a>", "акт.pdf").endsWith(QStringLiteral("акт (2).pdf\".")));
    EXPECT_EQ(прочитать(путь("акт.pdf")), QByteArray("old"));
    EXPECT_EQ(вопросы().first(),
              QStringLiteral("Полученный файл \"акт.pdf\" уже существует в папке \"%1\".").arg(ПапкаПолученныхДокументов()));
    // Two copies: two receipts, the newest first.
    EXPECT_EQ(receipt(0, "sfile"), путь("акт (2).pdf"));
    EXPECT_EQ(receipt(1, "sfile"), путь("акт (1).pdf"));
    // Copies 1 and 2 come from the saves above; writing 3 to 500 directly takes up every allowed
    // number without 498 more saves, and adds no receipts.
    for (int n = 3; n <= 500; ++n)
        записать(путь(QStringLiteral("акт (%1).pdf").arg(n)), "x");
    const qsizetype receipts = std::distance(m_zip.children().begin(), m_zip.children().end());
    отвечать({ОтветПерезаписи::Копия});
    // The user still chooses a copy, but no number is free. The empty result is how the function
    // says that nothing was saved.
    EXPECT_EQ(сохранить("<a><name>Акт</name></a>", "акт.pdf"), QString());
    EXPECT_FALSE(QFile::exists(путь("акт (501).pdf")));
    EXPECT_EQ(std::distance(m_zip.children().begin(), m_zip.children().end()), receipts) << "nothing recorded";
}

// The question names its three answers on its buttons; left to itself (Enter) it keeps a copy.
TEST_F(ReceivedDocuments, TheOverwriteQuestionNamesItsButtonsAndByDefaultKeepsACopy) {
    using namespace received_documents_test;
    // No answer is queued here, so the prompter falls back on the question's default.
    записать(путь("акт.pdf"), "old");
    EXPECT_TRUE(сохранить("<a><name>Акт</name></a>", "акт.pdf").endsWith(QStringLiteral("акт (1).pdf\".")));
    // Fatal on purpose: first() below must not be called on an empty list.
    ASSERT_EQ(m_prompter.shown().size(), 1);
    const ScriptedPrompter::Shown& question = m_prompter.shown().first();
    EXPECT_EQ(question.text,
              QStringLiteral("Полученный файл \"акт.pdf\" уже существует в папке \"%1\".").arg(ПапкаПолученныхДокументов()));
    EXPECT_EQ(question.captions, (QStringList{QStringLiteral("Сохранить копию"), QStringLiteral("Перезаписать"),
                                              QStringLiteral("Перезаписать все")}));
    EXPECT_EQ(question.icon, MessageIcon::Question);
    EXPECT_EQ(прочитать(путь("акт.pdf")), QByteArray("old"));
}

TEST_F(ReceivedDocuments, OverwritingReplacesTheFileAndAReReceivedReceiptMovesToTheFront) {
    using namespace received_documents_test;
    ASSERT_FALSE(сохранить("<a><name>Первый</name></a>", "1.pdf").isEmpty());
    ASSERT_FALSE(сохранить("<a><name>Второй</name></a>", "2.pdf").isEmpty());
    EXPECT_EQ(receipt(0, "sname"), QStringLiteral("Второй"));
    отвечать({ОтветПерезаписи::Перезаписать});
    // Same file, new details: the receipt is found by its file, takes the new name and number and
    // goes to the front, so the count stays at two instead of growing to three.
    ASSERT_FALSE(сохранить("<a><name>Первый снова</name><num>7</num></a>", "1.pdf", "new bytes").isEmpty());
    EXPECT_EQ(прочитать(путь("1.pdf")), QByteArray("new bytes"));
    EXPECT_EQ(receipt(0, "sname"), QStringLiteral("Первый снова"));
    EXPECT_EQ(receipt(0, "snum"), QStringLiteral("7"));
    EXPECT_EQ(receipt(1, "sname"), QStringLiteral("Второй"));
    EXPECT_EQ(std::distance(m_zip.children().begin(), m_zip.children().end()), 2);
    // The folder holds no half-written or temporary file beside them.
    EXPECT_EQ(QDir(ПапкаПолученныхДокументов()).entryList(QDir::Files).size(), 2);
    // "Перезаписать все": one question, then every later file replaced without one.
    отвечать({ОтветПерезаписи::ПерезаписатьВсе});
    // One answer is queued for two saves over existing files; the second relies on the choice
    // remembered in m_state.
    ASSERT_FALSE(сохранить("<a/>", "2.pdf", "b2").isEmpty());
    ASSERT_FALSE(сохранить("<a/>", "1.pdf", "b1").isEmpty());
    // One question from the single overwrite earlier and one from "overwrite all"; a third would
    // mean that the choice was forgotten.
    EXPECT_EQ(вопросы().size(), 2);
    EXPECT_EQ(прочитать(путь("1.pdf")), QByteArray("b1"));
}

TEST_F(ReceivedDocuments, AFileNameThatIsNotBareIsRefusedAndNothingIsSaved) {
    using namespace received_documents_test;
    // Covers both kinds of slash, the two dot names, a control character and the empty name. The
    // backslash is refused too, although it doesn't separate folders on Linux.
    for (const QString& name : {QStringLiteral("../x.pdf"), QStringLiteral("a/b.pdf"), QStringLiteral("..\\x.pdf"),
                               QStringLiteral(".."), QStringLiteral("."), QStringLiteral("x\n.pdf"), QString()}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(сохранить("<a><name>Злой</name></a>", name), QString());
        EXPECT_TRUE(m_status.currentStatus().contains(QStringLiteral("недопустимо"))) << m_status.currentStatus().toStdString();
    }
    // Where "../x.pdf" would land if it were joined to the received-documents folder.
    EXPECT_FALSE(QFile::exists(ПапкаПрограммы() + QStringLiteral("/x.pdf")));
    EXPECT_FALSE(m_zip.first_child());
    // The counterpart of the refusals: a blank before the extension is still a bare name.
    EXPECT_TRUE(ИмяФайлаГолое(QStringLiteral("уведомление .pdf")));
}

TEST_F(ReceivedDocuments, ContentThatIsNotBase64IsTheDecodersFailureAndNothingIsSaved) {
    using namespace received_documents_test;
    pugi::xml_document answer;
    answer.load_string("<a><name>Испорчен</name></a>");
    // Characters outside the alphabet, padding followed by more data, and non-Latin letters. Each
    // must be reported rather than skipped over and decoded to something shorter.
    for (const QString& bad : {QStringLiteral("@@@"), QStringLiteral("QUJD=A"), QStringLiteral("ЙЦУК")}) {
        // Cleared on each pass so that the count of one below belongs to this string alone.
        m_prompter.clear();
        EXPECT_EQ(СохранитьПолученныйДокумент(answer, bad, QStringLiteral("x.pdf"), m_zip, false, m_state), QString());
        ASSERT_EQ(m_prompter.shown().size(), 1);
        EXPECT_EQ(m_prompter.shown()[0].text, QStringLiteral("Ошибка при обновлении/получении файла outdoc. Ошибка в модуле "
                                                             "восстановления. Полученные данные повреждены."));
        EXPECT_EQ(m_prompter.shown()[0].icon, MessageIcon::Critical);
    }
    // Base64 broken over lines is whole.
    EXPECT_FALSE(СохранитьПолученныйДокумент(answer, QStringLiteral("JVBE\r\nRi0x\n"), QStringLiteral("x.pdf"), m_zip, false,
                                             m_state)
                     .isEmpty());
    // The line breaks are ignored: "JVBE" gives "%PD" and "Ri0x" gives "F-1".
    EXPECT_EQ(прочитать(путь("x.pdf")), QByteArray("%PDF-1"));
    // An empty answer or content: nothing, silently.
    m_prompter.clear();
    // A document with no elements, paired with good content, and then a good answer with empty
    // content: either one missing is enough to stop the save, with no message, unlike damaged
    // content.
    pugi::xml_document empty;
    EXPECT_EQ(СохранитьПолученныйДокумент(empty, QStringLiteral("QUJD"), QStringLiteral("y.pdf"), m_zip, false, m_state), QString());
    EXPECT_EQ(СохранитьПолученныйДокумент(answer, QString(), QStringLiteral("y.pdf"), m_zip, false, m_state), QString());
    EXPECT_TRUE(m_prompter.shown().isEmpty());
    EXPECT_FALSE(QFile::exists(путь("y.pdf")));
}

TEST_F(ReceivedDocuments, AMissingFolderIsTheSaveFailureAndNothingIsRecorded) {
    using namespace received_documents_test;
    // Removed after the constructor made it, so the write itself fails; the save doesn't recreate
    // the folder.
    QDir(ПапкаПолученныхДокументов()).removeRecursively();
    EXPECT_EQ(сохранить("<a><name>Акт</name></a>", "акт.pdf"), QString());
    ASSERT_EQ(m_prompter.shown().size(), 1);
    // Only the beginning is compared, as the text goes on with the reason for the failure.
    EXPECT_TRUE(m_prompter.shown()[0].text.startsWith(
        QStringLiteral("Ошибка при обновлении/получении файла outdoc. Не удалось сохранить файл. Ошибка: ")));
    EXPECT_FALSE(m_zip.first_child());
}

TEST_F(ReceivedDocuments, AnEncDocumentIsSavedAndDecryptedBesideIt) {
    using namespace received_documents_test;
    ГОСТКлючиТеста keys;
    const ГОСТКлючиТеста::Пара pair = keys.создать("engineer", "gost2012_256", QStringLiteral("Инженер"));
    // The key and certificate must be in the settings before the save, which is given only the
    // decrypt flag and no key.
    НастройкиКлюча::записать({pair.ключ, pair.сертификат, {}});
    const QByteArray envelope = keys.конверт(Документ, pair.сертификат, "-gost89");
    ASSERT_FALSE(envelope.isEmpty()) << "the GOST engine is needed (scripts/deps)";
    // The envelope is stored unchanged, and the plain document goes beside it under the name
    // without ".enc". The receipt points to the ".enc" file, not to the decrypted one.
    ASSERT_FALSE(сохранить("<a><name>Выписка</name></a>", "выписка.pdf.enc", envelope, true).isEmpty());
    EXPECT_EQ(прочитать(путь("выписка.pdf.enc")), envelope);
    EXPECT_EQ(прочитать(путь("выписка.pdf")), Документ);
    EXPECT_EQ(receipt(0, "sfile"), путь("выписка.pdf.enc"));
    // The progress text has been replaced by the time the save returns, so it is looked for in the
    // history, and the outcome in the current status.
    EXPECT_TRUE(m_status.texts().contains(QStringLiteral("Идет расшифрование файла \"выписка.pdf.enc\"...")));
    EXPECT_TRUE(m_status.currentStatus().contains(QStringLiteral("успешно расшифрован")));
}

TEST_F(ReceivedDocuments, TheListSkipsAllEmptyReceiptsAndKeepsTheirNumbers) {
    using namespace received_documents_test;
    // An empty receipt isn't listed but still takes number 1, so the next one is 2. The "other"
    // element takes no number, which makes the last receipt 3, not 4.
    m_zip.append_child("receipt").append_attribute("sname") = "";
    pugi::xml_node r = m_zip.append_child("receipt");
    r.append_attribute("sname") = "Полученный документ";
    r.append_attribute("sdate") = "02.03.2015 10:20:30";
    r.append_attribute("snum") = "12";
    r.append_attribute("sfile") = "/tmp/a.pdf";
    m_zip.append_child("other");
    pugi::xml_node only = m_zip.append_child("receipt");
    only.append_attribute("sname") = "Акт";
    const QVector<ЗаписьПолученного> list = СписокПолученных(m_zip);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].номер, 2);
    EXPECT_EQ(list[0].текст, QStringLiteral("Полученный документ № 12 от 02.03.2015 10:20:30"));
    EXPECT_EQ(list[0].путь, QStringLiteral("/tmp/a.pdf"));
    EXPECT_EQ(list[1].номер, 3);
    // With no number or date, the text is the bare name, without "№" or "от".
    EXPECT_EQ(list[1].текст, QStringLiteral("Акт"));
}

TEST_F(ReceivedDocuments, ShowInFolderNamesAMissingFileAndOpensTheFolderWithoutAFileManager) {
    using namespace received_documents_test;
    const QString missing = путь("удален.pdf");
    ПоказатьПолученныйВПапке(missing);
    ASSERT_EQ(m_prompter.shown().size(), 1);
    EXPECT_EQ(m_prompter.shown()[0].text, QStringLiteral("Файл \"удален.pdf\", расположенный в папке \"%1\", не найден.")
                                              .arg(ПапкаПолученныхДокументов()));
    EXPECT_EQ(m_prompter.shown()[0].icon, MessageIcon::Information);
    // No session bus answers here: the folder is opened instead.
    const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    // An address where nothing listens makes the request to a file manager fail, which forces the
    // fallback whatever desktop the test runs on.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    // Must exist before the call below, so that the opening is recorded.
    RecordingDocumentOpener opener;
    записать(путь("есть.pdf"), "x");
    ПоказатьПолученныйВПапке(путь("есть.pdf"));
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
    // The folder is opened, not the file in it, and by its absolute path.
    EXPECT_EQ(opener.opened(), QStringList{QFileInfo(ПапкаПолученныхДокументов()).absoluteFilePath()});
    ПоказатьПолученныйВПапке(QString());
    // Still the one message about the missing file: neither the fallback nor an empty path shows
    // another.
    EXPECT_EQ(m_prompter.shown().size(), 1);
}

}  // namespace
