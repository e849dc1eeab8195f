/*
 * Tests decryption of a received file, from choosing it to the plain file written beside it. The
 * fixture makes a key pair, records it in the key settings and builds envelopes around a known
 * document, so that output can be compared byte for byte. The path is passed by reference, and an
 * empty one brings up the file chooser. The flag after it decides whether the final report is
 * returned as text or shown in a box, in which case the returned string is empty. Answers and
 * chosen files are queued before the call that asks for them.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/Globals.h"
#include "exchange/FileDecryption.h"
#include "platform/KeySettings.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedShell.h"
#include "platform/SettingsStore.h"
#include "support/GostKeys.h"
#include "support/QtPrinters.h"

namespace {
namespace file_decryption_test {

// The explicit length 3 keeps the zero byte, at which a plain C string would end. The tail is also
// not valid UTF-8, so a detour through text anywhere on the way would change the content and fail
// the comparison.
const QByteArray кДокумент = QByteArray("%PDF-1.4 документ") + QByteArray("\0\x01\xfe", 3);

class FileDecryption : public ::testing::Test {
protected:
    // The settings must name this pair before a test decrypts anything, and the folder must exist
    // before a test writes into it.
    FileDecryption() {
        m_пара = m_keys.создать("engineer", "gost2012_256", QStringLiteral("Инженер"));
        НастройкиКлюча::записать({m_пара.ключ, m_пара.сертификат, {}});
        m_folder = ПапкаПрограммы() + QStringLiteral("/Полученные документы");
        QDir().mkpath(m_folder);
    }
    QString путь(const QString& name) const { return m_folder + u'/' + name; }
    // Without an argument the envelope is addressed to the fixture's own certificate; another
    // certificate gives one that the configured key can't open.
    QByteArray конверт(const QString& certificate = {}) {
        return m_keys.конверт(кДокумент, certificate.isEmpty() ? m_пара.сертификат : certificate, "-gost89");
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    TemporarySettings m_settings;
    ScriptedPrompter m_prompter;
    ScriptedFileChooser m_chooser;
    ГОСТКлючиТеста m_keys;
    ГОСТКлючиТеста::Пара m_пара;
    QString m_folder;
};

}  // namespace file_decryption_test

using file_decryption_test::FileDecryption;

TEST_F(FileDecryption, AnEncFileBecomesThePlainFileBesideIt) {
    using namespace file_decryption_test;
    // The second name shows that the extension is matched regardless of case. Its extra digit
    // keeps the two outputs apart even where file names ignore case.
    for (const QString name : {"ответ.pdf.enc", "ОТВЕТ2.PDF.ENC"}) {
        SCOPED_TRACE(name.toStdString());
        ГОСТКлючиТеста::write(путь(name), конверт());
        QString path = путь(name);
        const QString report = РасшифроватьФайл(path, true);
        // Dropping the four characters of ".enc" gives the expected output: "ответ.pdf.enc"
        // becomes "ответ.pdf".
        const QString output = путь(name).chopped(4);
        EXPECT_EQ(report, QStringLiteral("Файл \"%1\" успешно расшифрован и сохранен в файл \"%2\".").arg(путь(name), output));
        EXPECT_EQ(ГОСТКлючиТеста::read(output), кДокумент);
        EXPECT_TRUE(m_prompter.shown().isEmpty());
    }
    // The content given: the path names the output only.
    QString named = путь("из портала.pdf");
    // Nothing exists under this name yet, so the bytes passed in are decrypted straight to it,
    // although it has no ".enc" to remove.
    EXPECT_TRUE(РасшифроватьФайл(named, true, конверт()).contains(QStringLiteral("успешно расшифрован")));
    EXPECT_EQ(ГОСТКлючиТеста::read(named), кДокумент);
}

TEST_F(FileDecryption, AnotherRecipientOrGarbageGivesTheErrorReportAndNoFile) {
    using namespace file_decryption_test;
    // The settings still point to the fixture's pair, so an envelope for this one has the wrong
    // recipient.
    const auto чужой = m_keys.создать("other", "gost2012_256", QStringLiteral("Другой"));
    // A wrong recipient and 500 bytes of garbage share one opening of the report, double space
    // included, while an empty file gets a different one.
    struct Case {
        const char* name;
        QByteArray bytes;
        QString start;
    } cases[] = {
        {"чужой.pdf.enc", конверт(чужой.сертификат), "Для  расшифрования файла \""},
        {"мусор.pdf.enc", QByteArray(500, 'g'), "Для  расшифрования файла \""},
        {"пустой.pdf.enc", QByteArray(), "Во время операции расшифрования файла \""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ГОСТКлючиТеста::write(путь(c.name), c.bytes);
        QString path = путь(c.name);
        const QString report = РасшифроватьФайл(path, true);
        EXPECT_TRUE(report.startsWith(c.start)) << report.toStdString();
        EXPECT_FALSE(QFile::exists(путь(c.name).chopped(4)));
    }
    // A missing key file: the error report, nothing written.
    НастройкиКлюча::записать({m_keys.путь("нет.key"), m_пара.сертификат, {}});
    // The envelope is addressed to the right certificate, which leaves the absent key file as the
    // only cause of failure.
    ГОСТКлючиТеста::write(путь("a.pdf.enc"), конверт());
    QString path = путь("a.pdf.enc");
    EXPECT_TRUE(РасшифроватьФайл(path, true).contains(QStringLiteral("не найден")));
    EXPECT_FALSE(QFile::exists(путь("a.pdf")));
}

TEST_F(FileDecryption, AnExistingOutputIsKeptAsAsked) {
    using namespace file_decryption_test;
    ГОСТКлючиТеста::write(путь("a.pdf.enc"), конверт());
    ГОСТКлючиТеста::write(путь("a.pdf"), "old");
    // With the plain name and copy 1 both taken, the first free copy is "a (2).pdf".
    ГОСТКлючиТеста::write(путь("a (1).pdf"), "old 1");
    QString path = путь("a.pdf.enc");
    // Cancel changes nothing, in either mode.
    m_prompter.answer(Answer::Cancel);
    EXPECT_EQ(РасшифроватьФайл(path, true), QStringLiteral("Расшифровка отменена."));
    m_prompter.answer(Answer::Cancel);
    EXPECT_EQ(РасшифроватьФайл(path, false), QString());
    // Two calls, two boxes: a cancelled interactive call shows the question but no report after
    // it.
    EXPECT_EQ(m_prompter.shown().size(), 2);
    EXPECT_EQ(m_prompter.shown()[0].text,
              QStringLiteral("Файл \"%1\" уже существует. \"Да\" - сохранить копию, \"Нет\" - перезаписать существующий "
                             "файл, \"Отмена\" - не расшифровывать исходный файл.")
                  .arg(путь("a.pdf")));
    EXPECT_EQ(ГОСТКлючиТеста::read(путь("a.pdf")), "old");
    // The envelope and the two old files; a leftover partial output would raise the count.
    EXPECT_EQ(QDir(m_folder).entryList(QDir::Files).size(), 3);
    // Yes: the first free copy.
    m_prompter.answer(Answer::Yes);
    EXPECT_TRUE(РасшифроватьФайл(path, true).endsWith(QStringLiteral("\"%1\".").arg(путь("a (2).pdf"))));
    EXPECT_EQ(ГОСТКлючиТеста::read(путь("a (2).pdf")), кДокумент);
    EXPECT_EQ(ГОСТКлючиТеста::read(путь("a.pdf")), "old");
    // No: replaced.
    m_prompter.answer(Answer::No);
    РасшифроватьФайл(path, true);
    EXPECT_EQ(ГОСТКлючиТеста::read(путь("a.pdf")), кДокумент);
    // Interactive: the report in a box with the information icon.
    m_prompter.clear();
    m_prompter.answer(Answer::No);
    EXPECT_EQ(РасшифроватьФайл(path, false), QString());
    // The question is box 0 and the report box 1.
    ASSERT_EQ(m_prompter.shown().size(), 2);
    EXPECT_EQ(m_prompter.shown()[1].icon, MessageIcon::Information);
    EXPECT_TRUE(m_prompter.shown()[1].text.contains(QStringLiteral("успешно расшифрован")));
}

// With no ".enc" to drop, the output name would be the source itself. The question therefore
// offers only Yes and No, with no choice to overwrite: No cancels, and Yes writes "b (1).bin". The
// source is read back after each answer to show that it is intact.
TEST_F(FileDecryption, AFileWithoutEncIsOnlyEverCopied) {
    using namespace file_decryption_test;
    const QByteArray envelope = конверт();
    ГОСТКлючиТеста::write(путь("b.bin"), envelope);
    QString path = путь("b.bin");
    m_prompter.answer(Answer::No);
    EXPECT_EQ(РасшифроватьФайл(path, true), QStringLiteral("Расшифровка отменена."));
    ASSERT_EQ(m_prompter.shown().size(), 1);
    EXPECT_EQ(m_prompter.shown()[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(ГОСТКлючиТеста::read(путь("b.bin")), envelope);
    m_prompter.answer(Answer::Yes);
    EXPECT_TRUE(РасшифроватьФайл(path, true).contains(QStringLiteral("успешно расшифрован")));
    EXPECT_EQ(ГОСТКлючиТеста::read(путь("b (1).bin")), кДокумент);
    EXPECT_EQ(ГОСТКлючиТеста::read(путь("b.bin")), envelope);
}

TEST_F(FileDecryption, WithEveryCopyTakenNothingIsWritten) {
    using namespace file_decryption_test;
    ГОСТКлючиТеста::write(путь("c.pdf.enc"), конверт());
    ГОСТКлючиТеста::write(путь("c.pdf"), "x");
    // Copy numbers stop at 500. Once they are used up, the search gives an empty name and
    // decryption returns an empty string, even in the mode that otherwise returns a report.
    for (int n = 1; n <= 500; ++n)
        ГОСТКлючиТеста::write(путь(QStringLiteral("c (%1).pdf").arg(n)), "x");
    EXPECT_EQ(СвободноеИмяКопии(путь("c.pdf")), QString());
    QString path = путь("c.pdf.enc");
    m_prompter.answer(Answer::Yes);
    EXPECT_EQ(РасшифроватьФайл(path, true), QString());
    // The envelope, "c.pdf" and 500 copies make 502, so nothing was added.
    EXPECT_EQ(QDir(m_folder).entryList(QDir::Files).size(), 502);
    QFile::remove(путь("c (7).pdf"));
    // The lowest gap is reused, not the number after the last copy.
    EXPECT_EQ(СвободноеИмяКопии(путь("c.pdf")), путь("c (7).pdf"));
    // Without an extension the number goes at the end. No such file exists here, so the search
    // offers a numbered name even when the plain one is free.
    EXPECT_EQ(СвободноеИмяКопии(путь("без расширения")), путь("без расширения (1)"));
}

TEST_F(FileDecryption, TheDialogAndItsRefusals) {
    using namespace file_decryption_test;
    // Cancelled: the message and nothing else.
    m_chooser.cancel();
    QString path;
    EXPECT_EQ(РасшифроватьФайл(path, true), QString());
    ASSERT_EQ(m_chooser.requests().size(), 1);
    EXPECT_EQ(m_chooser.requests()[0].title, QStringLiteral("Выберите файл"));
    // Counted from one, so the second filter, "*.enc", is preselected.
    EXPECT_EQ(m_chooser.requests()[0].filterIndex, 2);
    EXPECT_EQ(m_chooser.requests()[0].filter, QStringLiteral("Все файлы (*.*);;Зашифрованный файл (*.enc)"));
    EXPECT_EQ(m_prompter.texts(), QStringList{QStringLiteral("Файл не выбран.")});
    EXPECT_EQ(m_prompter.shown()[0].icon, MessageIcon::Warning);
    // A missing file, a forbidden character.
    m_chooser.choose(путь("нет.enc"));
    // Emptied so that the next call asks the chooser again.
    path.clear();
    EXPECT_EQ(РасшифроватьФайл(path, true), QString());
    EXPECT_EQ(m_prompter.texts().last(), QStringLiteral("Файл не существует."));
    // This file doesn't exist either, yet the message is about the character, so the name is
    // checked before existence.
    path = путь("a?.enc");
    EXPECT_EQ(РасшифроватьФайл(path, true), QString());
    EXPECT_EQ(m_prompter.texts().last(), QStringLiteral("Обнаружен недопустимый символ в имени файла ?"));
    // Chosen: decrypted, the report shown.
    ГОСТКлючиТеста::write(путь("d.xml.enc"), конверт());
    m_chooser.choose(путь("d.xml.enc"));
    path.clear();
    EXPECT_EQ(РасшифроватьФайл(path, false), QString());
    // The chosen path is handed back through the caller's variable.
    EXPECT_EQ(path, путь("d.xml.enc"));
    EXPECT_TRUE(m_prompter.texts().last().contains(QStringLiteral("успешно расшифрован")));
    EXPECT_EQ(ГОСТКлючиТеста::read(путь("d.xml")), кДокумент);
}

TEST_F(FileDecryption, ByteHelpersReplaceTheWholeFile) {
    using namespace file_decryption_test;
    const QString path = путь("bytes.bin");
    ASSERT_TRUE(ЗаписатьФайлБайты(path, QByteArray(100, 'a')));
    // The shorter second write shows the truncation: without it, 90 bytes of 'a' would remain
    // after the ten of 'b'.
    ASSERT_TRUE(ЗаписатьФайлБайты(path, QByteArray(10, 'b')));
    EXPECT_EQ(ПрочитатьФайлБайты(path), QByteArray(10, 'b'));
    QString error;
    // A failed read gives a result that tests false and fills in the error text.
    EXPECT_FALSE(ПрочитатьФайлБайты(путь("нет.bin"), &error));
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
