/*
 * Runs the signing and signature-check commands with a GOST key made for the test, and lets
 * OpenSSL confirm the signatures. The fixture records the key in the settings and writes one plan
 * file. The tests then script the file choice, call a command and read what it left behind: the
 * message, the status line, the protocol on disk and the ".sig" file beside the signed one.
 * Signatures stay on disk between the steps of a test, so a step that must prove a new one removes
 * the old one first.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "app/Globals.h"
#include "app/Protocols.h"
#include "exchange/FileSigning.h"
#include "platform/KeySettings.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedShell.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "support/GostKeys.h"
#include "support/QtPrinters.h"

namespace {
namespace file_signing_test {

// GoogleTest constructs a new fixture for every test, so a test may spoil the key settings or
// change the plan file: the next constructor records the key and writes the file again.
class FileSigning : public ::testing::Test {
protected:
    // All members are constructed before this body runs, so the settings object and the key maker
    // exist by the time the key is created and recorded.
    FileSigning() {
        m_пара = m_keys.создать("engineer", "gost2012_512", QStringLiteral("Петров Петр"));
        НастройкиКлюча::записать({m_пара.ключ, m_пара.сертификат, {}});
        m_file = ПапкаПрограммы() + QStringLiteral("/План 1.xml");
        ГОСТКлючиТеста::write(m_file, "<MP>межевой план</MP>");
    }
    // Checks against the certificate of the pair made in the constructor, so a signature made with
    // another key does not count.
    bool opensslVerifies(const QString& file) { return m_keys.подписьВерна(file, file + ".sig", m_пара.сертификат); }
    // Answers one field key with the path and every other key with an empty string. The path is
    // captured by value, so the returned function stays usable after the argument is gone.
    ЗначениеПоляПлана поля(const QString& xml) {
        return [xml](const QString& key) { return key == u"XMLПутьКФайлу" ? xml : QString(); };
    }

    TemporarySettings m_settings;
    ScriptedPrompter m_prompter;
    ScriptedFileChooser m_chooser;
    RecordingStatusSink m_status;
    ГОСТКлючиТеста m_keys;
    ГОСТКлючиТеста::Пара m_пара;
    QString m_file;
};

}  // namespace file_signing_test

using file_signing_test::FileSigning;

TEST_F(FileSigning, AChosenFileAndThePlansXmlGetSignaturesOpensslVerifies) {
    m_chooser.choose(m_file);
    EXPECT_TRUE(ПодписатьФайлыПлана(0, QString(), {}));
    // An ASSERT, because the next line indexes the first request and must not run on an empty
    // list.
    ASSERT_EQ(m_chooser.requests().size(), 1);
    EXPECT_EQ(m_chooser.requests()[0].title, "Выберите файл для подписи");
    EXPECT_TRUE(opensslVerifies(m_file));
    // One arg() call replaces both occurrences of %1, so the file and its ".sig" are expected
    // under the same path.
    EXPECT_EQ(m_prompter.texts().last(),
              QStringLiteral("Файл \"%1\" подписан. Подпись сохранена в файле \"%1.sig\".").arg(m_file));

    // Without this removal the first run's signature would still verify, and a second run that
    // wrote nothing would pass.
    QFile::remove(m_file + ".sig");
    EXPECT_TRUE(ПодписатьФайлыПлана(1, QString(), поля(m_file)));
    EXPECT_TRUE(opensslVerifies(m_file));
    // The protocol names what was signed, not only its heading.
    const QString protocol = TextFile::readAll(ФайлПротокола(1)).value_or(QString());
    EXPECT_TRUE(protocol.contains("Подписаны файлы:\r\n1. " + m_file + "\r\n")) << protocol.toStdString();
}

// The steps share one fixture and run in order: the wrong key recorded halfway stays in force for
// the steps after it.
TEST_F(FileSigning, RefusalsWriteNoSignatureAndGoToTheProtocol) {
    EXPECT_FALSE(ПодписатьФайлыПлана(1, QString(), поля("")));
    // No document yet: the message says how to make one.
    EXPECT_EQ(m_prompter.texts().last(),
              "XML-файл межевого плана не сформирован. Сначала сформируйте электронный документ: кнопка \"Выгрузить в "
              "XML...\" на панели инструментов, пункт \"Выгрузить в XML межевой план...\".");
    EXPECT_EQ(m_status.currentStatus(), "Файл не подписан ЭП.");
    const QString missing = ПапкаПрограммы() + "/нет.xml";
    EXPECT_FALSE(ПодписатьФайлыПлана(1, QString(), поля(missing)));
    EXPECT_FALSE(QFile::exists(missing + ".sig"));
    // Read after the second refusal, whose line it must hold.
    const auto protocol = TextFile::readAll(ФайлПротокола(1));
    ASSERT_TRUE(protocol);
    EXPECT_TRUE(protocol->contains(QStringLiteral("Файл \"%1\" не найден").arg(missing))) << protocol->toStdString();
    // The file named once, with the way out.
    EXPECT_EQ(m_prompter.texts().last(),
              QStringLiteral("Подпись не сделана.\r\nФайл \"%1\" не найден.\r\nВыгрузите межевой план в XML заново "
                             "(\"Выгрузить в XML...\" на панели инструментов) или выберите документ кнопкой «Обзор...» у "
                             "поля «Путь к XML-файлу межевого плана» закладки «XML».")
                  .arg(missing));
    // A wrong key file: nothing written.
    НастройкиКлюча::записать({m_keys.путь("нет.key"), m_пара.сертификат, {}});
    // The path is passed directly and the file exists, so here the refusal comes from the key
    // path.
    EXPECT_FALSE(ПодписатьФайлыПлана(0, m_file, {}));
    EXPECT_FALSE(QFile::exists(m_file + ".sig"));
    EXPECT_EQ(m_prompter.shown().last().icon, MessageIcon::Critical);
    // An empty package table: nothing to sign.
    EXPECT_FALSE(ПодписатьФайлыПлана(3, QString(), {}, [](bool) { return QStringList(); }));
    EXPECT_EQ(m_prompter.texts().last(), "Таблица «Файлы, прилагаемые к электронному документу» закладки «XML» пуста: нет файлов для подписи.");
    // One missing file of several stops the run before anything is signed.
    EXPECT_FALSE(ПодписатьФайлыПлана(6, QString(), {}, [&](bool схема) {
        // The list puts an existing file ahead of the missing one. The key settings still name the
        // absent key file, yet the expected message speaks only of the missing file: files are
        // checked before a key failure is reported.
        return схема ? QStringList{m_file, missing} : QStringList();
    }));
    EXPECT_FALSE(QFile::exists(m_file + ".sig"));
    EXPECT_EQ(m_prompter.texts().last(),
              QStringLiteral("Ни один файл не подписан:\r\nФайл \"%1\" не найден.").arg(missing));
    // Cancelled choice.
    m_chooser.cancel();
    EXPECT_FALSE(ПодписатьФайлыПлана(0, QString(), {}));
    EXPECT_EQ(m_status.currentStatus(), "Файл не выбран.");
}

TEST_F(FileSigning, TheCheckTellsVerdictSignerAndTime) {
    ASSERT_TRUE(ПодписатьФайлыПлана(0, m_file, {}));
    // Drops the signing message, so that the count below covers the check alone.
    m_prompter.clear();
    // The signature file itself may be chosen.
    m_chooser.choose(m_file + ".sig");
    ПроверитьПодписьФайла();
    ASSERT_EQ(m_prompter.shown().size(), 1);
    const QString text = m_prompter.shown()[0].text;
    // The ".sig" file was chosen, but the message must name the signed file. The comparison stops
    // at the time label because the time differs from run to run.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Подпись файла \"%1\" верна.\r\nПодписал: Петров Петр, Проверка\r\n"
                                               "Время подписи: ")
                                    .arg(m_file)))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("Сертификат подписавшего не проверялся по списку доверенных сертификатов."));
    EXPECT_EQ(m_prompter.shown()[0].icon, MessageIcon::Information);
    // A changed byte.
    ГОСТКлючиТеста::write(m_file, "<MP>межевой план!</MP>");
    // The signature made for the old content is still on disk, so this reaches the mismatch and
    // not the missing-signature message.
    m_chooser.choose(m_file);
    ПроверитьПодписьФайла();
    // Said in Russian, the signer by name; OpenSSL's own text only as the detail of the last line.
    const QString invalid = m_prompter.texts().last();
    EXPECT_TRUE(invalid.startsWith(QStringLiteral("Подпись файла \"%1\" неверна: файл изменен после подписания или "
                                                  "подпись сделана для другого файла.\r\nПодписал: Петров Петр, Проверка\r\n")
                                       .arg(m_file)))
        << invalid.toStdString();
    // Section -1 is the last line of the message. Sections 0 to -2, taken below, are all the lines
    // before it.
    const QString detail = invalid.section(QStringLiteral("\r\n"), -1);
    EXPECT_TRUE(detail.startsWith(QStringLiteral("Подробности (сообщение OpenSSL): "))) << invalid.toStdString();
    const QString words = invalid.section(QStringLiteral("\r\n"), 0, -2);
    // "CN=" and "O=" would show that the certificate's raw subject got into the text in place of
    // the signer's name.
    for (const char* english : {"error", "verify", "failure", "CN=", "O="})
        EXPECT_FALSE(words.contains(QString::fromLatin1(english))) << invalid.toStdString();
    EXPECT_EQ(m_prompter.shown().last().icon, MessageIcon::Critical);
    // No signature.
    QFile::remove(m_file + ".sig");
    m_chooser.choose(m_file);
    ПроверитьПодписьФайла();
    EXPECT_EQ(m_prompter.texts().last(), QStringLiteral("Не найден файл \"%1.sig\".").arg(m_file));
}

}  // namespace

namespace {

// No key chosen yet: the message says where the key is chosen, and nothing is signed.
TEST_F(FileSigning, WithoutAKeyTheMessageSaysWhereToChooseIt) {
    // Overwrites the key recorded by the constructor with empty values.
    НастройкиКлюча::записать({});
    EXPECT_FALSE(ПодписатьФайлыПлана(1, QString(), поля(m_file)));
    EXPECT_FALSE(QFile::exists(m_file + ".sig"));
    // last() must not be called on an empty list, so the test stops here if no message was shown.
    ASSERT_FALSE(m_prompter.texts().isEmpty());
    EXPECT_TRUE(m_prompter.texts().last().contains(
        "Выберите сертификат и ключ: «Настройки» → закладка «Отправка» → поле «! Сертификат отправителя», кнопка "
        "«Выбрать...»."))
        << m_prompter.texts().last().toStdString();
}

}  // namespace
