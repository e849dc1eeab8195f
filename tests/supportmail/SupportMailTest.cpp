// The mail to support's checks, body, settings, outcomes and archive.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/Globals.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "platform/ZipArchive.h"
#include "support/QtPrinters.h"
#include "supportmail/MailArchive.h"
#include "supportmail/SupportMail.h"

namespace {

namespace support_mail_test {

namespace П = ПисьмоВПоддержку;

// Makes the parent folders too, so tests can name paths such as "x/plan.xml" directly. A failed
// open ends this helper but not the test that called it, as ASSERT_TRUE returns from the current
// function alone.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace support_mail_test

TEST(SupportMail, AddressTable) {
    using namespace support_mail_test;
    const std::pair<const char*, const char*> cases[] = {
        {"ab@c.de", ""},
        {"a@c.de", "a@c.de: Слишком короткая!"},
        {"AB@C.DE ", ""},
        {"иван@c.de", "иван@c.de: Встречаются невалидные символы!"},
        {"ab@c.de;", ""},
        {"ab@c.de;;", ": Слишком короткая!"},
        {"a@b.info", ""},
        {"ab@cdefg", "ab@cdefg: Отсутствуют @ или .!"},
        {"a@b@c.de", "a@b@c.de: Очень много @!"},
        {"abc@de.ru.", "abc@de.ru.: Невалидная электронная почта!"},
        {"abc@de..ru", "abc@de..ru: Невалидная электронная почта!"},
        {".ab@cd.ru", ".ab@cd.ru: Невалидная электронная почта!"},
        {"abcd@ef.c", "abcd@ef.c: Суффикс слишком короткий!"},
        {"a b@cd.ru", "a b@cd.ru: Встречаются невалидные символы!"},
        // The first failure decides, whatever follows; every part must pass.
        {"bad;ab@c.de", "bad: Слишком короткая!"},
        {"ab@c.de;cd@e.fg", ""},
        {"ab@c.de; x", "x: Слишком короткая!"},
    };
    for (const auto& [address, reason] : cases) {
        // Starts non-empty so that an accepted address is seen to clear the old reason, not merely
        // to leave it alone.
        QString why = QStringLiteral("прежняя");
        const bool passed = П::IsValidEmailAddress(QString::fromUtf8(address), &why);
        EXPECT_EQ(why, QString::fromUtf8(reason)) << address;
        EXPECT_EQ(passed, QString::fromUtf8(reason).isEmpty()) << address;
    }
    QString why;
    // The two sides of the limit: a suffix of 64 characters is refused and one of 63, the longest
    // label DNS allows, passes.
    const QString long64 = QStringLiteral("ab@cd.") + QString(64, u'x');
    EXPECT_FALSE(П::IsValidEmailAddress(long64, &why));
    EXPECT_EQ(why, long64 + QStringLiteral(": Суффикс слишком длинный!"));
    EXPECT_TRUE(П::IsValidEmailAddress(QStringLiteral("ab@cd.") + QString(63, u'x'), &why));
}

TEST(SupportMail, EmptyFieldsAndTheirMessages) {
    using namespace support_mail_test;
    // Spaces and hyphens alone count as nothing entered, in whatever mix. The cases with line
    // breaks pass true as the second argument.
    EXPECT_TRUE(П::ПолеПустое(QStringLiteral("-"), false));
    EXPECT_TRUE(П::ПолеПустое(QStringLiteral("   "), false));
    EXPECT_TRUE(П::ПолеПустое(QStringLiteral(" - -- "), false));
    EXPECT_TRUE(П::ПолеПустое(QStringLiteral("\r\n\r\n"), true));
    EXPECT_TRUE(П::ПолеПустое(QStringLiteral("\r\n - \r\n"), true));
    EXPECT_FALSE(П::ПолеПустое(QStringLiteral("Вопрос"), false));
    EXPECT_FALSE(П::ПолеПустое(QStringLiteral("\r\nВопрос\r\n"), true));
    П::Поля поля{QStringLiteral("Тема"), QStringLiteral("Иванов"), QStringLiteral("ab@c.de"), QStringLiteral("ivanov"),
                 QStringLiteral("\r\n")};
    // The result is a plain int because -1 stands for no empty field, so the enumerators are cast
    // for the comparison.
    EXPECT_EQ(П::ПервоеПустоеПоле(поля), int(П::Текст));
    поля.фио = QStringLiteral("-");
    // The text is still empty here as well: of two empty fields the name is reported, as it comes
    // earlier in the order.
    EXPECT_EQ(П::ПервоеПустоеПоле(поля), int(П::ФИО));
    EXPECT_EQ(П::ТекстНезаполненногоПоля(П::ФИО),
              QStringLiteral("Необходимо обязательно заполнить поле \"! Ваши фамилия, имя, отчество\"."));
    поля.фио = QStringLiteral("Иванов");
    поля.текст = QStringLiteral("Вопрос");
    EXPECT_EQ(П::ПервоеПустоеПоле(поля), -1);
}

TEST(SupportMail, TheBodysKoi8BytesAreExact) {
    using namespace support_mail_test;
    const П::Поля поля{QStringLiteral("Тема"), QStringLiteral("Иванов И. И."), QStringLiteral("ab@c.de"),
                       QStringLiteral("ivanov"), QStringLiteral("Не считается площадь.\r\nПомогите!")};
    // The subject is not part of the body. The login is written before the e-mail although Поля
    // holds them the other way round, so a swap of the two would show here.
    const QString text = П::ТекстПисьма(поля);
    EXPECT_EQ(text, QStringLiteral("Программа: Тессера: Межевой план ") + ТекстВерсииПрограммы() +
                        QStringLiteral("\r\nФИО пользователя: Иванов И. И.\r\nЛогин пользователя: ivanov\r\n"
                                       "Эл. почта для обратной связи: ab@c.de\r\nТекст сообщения: \r\n"
                                       "Не считается площадь.\r\nПомогите!"));
    // Ё is worth its place: in KOI8-R it is B3, apart from the block C0 to FF that holds the other
    // Russian letters.
    const std::optional<QByteArray> bytes = П::ТелоKoi8(QStringLiteral("Ёж, ФИО: Иванов"), nullptr);
    ASSERT_TRUE(bytes);
    // A hex escape takes in every hex digit that follows, so plain text after one must not begin
    // with 0-9 or a-f. Here a comma, a colon or another escape ends each.
    EXPECT_EQ(*bytes, QByteArray("\xB3\xD6, \xE6\xE9\xEF: \xE9\xD7\xC1\xCE\xCF\xD7"));
    QString error;
    // KOI8-R has no "№". The conversion gives no bytes at all, rather than a body with a
    // substitute in it, and the error names the character.
    EXPECT_FALSE(П::ТелоKoi8(QStringLiteral("Участок №5"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("№"))) << error.toStdString();
    EXPECT_TRUE(error.startsWith(QStringLiteral("Сообщение не отправлено. "))) << error.toStdString();
}

TEST(SupportMail, OutcomeRows) {
    using namespace support_mail_test;
    using В = ИтогSmtp::Вид;
    const П::Исход sent = П::ИсходОтправки(В::Отправлено);
    EXPECT_TRUE(sent.закрыть);
    EXPECT_EQ(sent.значок, MessageIcon::Information);
    EXPECT_EQ(sent.статус, QStringLiteral("Сообщение успешно отправлено"));
    // For a mail that went out the message comes first and the status after it.
    EXPECT_FALSE(sent.статусПрежде);
    for (const В kind : {В::НетСоединения, В::Отложено, В::Отказ, В::Сбой}) {
        const П::Исход o = П::ИсходОтправки(kind);
        EXPECT_FALSE(o.закрыть);
        EXPECT_EQ(o.статус, QStringLiteral("При отправке сообщения произошла ошибка"));
        // Of the four failures, НетСоединения alone sets the status after the message;
        // СообщитьИсход follows this flag's order.
        EXPECT_EQ(o.статусПрежде, kind != В::НетСоединения);
    }
    EXPECT_EQ(П::ИсходОтправки(В::НетСоединения).сообщение,
              QStringLiteral("При отправке сообщения произошла ошибка. Проверьте интернет соединение или повторите "
                             "попытку позже."));
    EXPECT_EQ(П::ИсходОтправки(В::Отложено).сообщение,
              QStringLiteral("Превышен лимит отправок сообщений в техническую поддержку. Попробуйте позже."));
    EXPECT_EQ(П::ИсходОтправки(В::Отказ).сообщение, QStringLiteral("SMTP сервер ответил отказом"));
    EXPECT_EQ(П::ИсходОтправки(В::Сбой).сообщение, П::ФайлЗанят);
}

TEST(SupportMail, ThePasswordGoesToTheKeyringNeverToTheSettingsFile) {
    using namespace support_mail_test;
    ПамятьСекретов secrets;
    // Declared after secrets, so it is destroyed first, while the store it refers to still exists.
    const Service<ХранилищеСекретов>::Scope secretsInstalled(secrets);
    П::Настройки s;
    // Expects a settings store with no server in it, so this check has to stay ahead of the first
    // write.
    EXPECT_EQ(П::НедостающаяНастройка(П::ПрочитатьНастройки()), QStringLiteral("сервер SMTP"));
    s.сервер = QStringLiteral("smtp.example.org:587");
    s.учетнаяЗапись = QStringLiteral("user@example.org");
    s.получатель = QStringLiteral("support@example.org");
    // Incomplete settings can be saved. What is missing is found later by НедостающаяНастройка,
    // which names one setting at a time: first the server, now the password.
    ASSERT_TRUE(П::ЗаписатьНастройки(s, nullptr));
    EXPECT_EQ(П::НедостающаяНастройка(П::ПрочитатьНастройки()), QStringLiteral("пароль"));
    s.пароль = QStringLiteral("s3cret-Пароль");
    ASSERT_TRUE(П::ЗаписатьНастройки(s, nullptr));
    const П::Настройки read = П::ПрочитатьНастройки();
    EXPECT_EQ(read.пароль, s.пароль);
    EXPECT_EQ(read.сервер, s.сервер);
    EXPECT_TRUE(П::НедостающаяНастройка(read).isEmpty());
    // The file is read directly below, so the values have to be written out first. Otherwise the
    // checks for absent text could pass on an old or empty file.
    SettingsStore::sync();
    QFile ini(SettingsStore::fileName());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray text = ini.readAll();
    // Shows that this file does hold the saved settings, which gives the two absence checks below
    // their meaning.
    EXPECT_TRUE(text.contains("smtp.example.org")) << text.toStdString();
    EXPECT_FALSE(text.contains("s3cret")) << text.toStdString();
    // Not even an entry of that name may be there, whatever its value.
    EXPECT_FALSE(text.contains("sendpassword")) << text.toStdString();
}

TEST(SupportMail, AnUnreadableAttachmentStopsEverything) {
    using namespace support_mail_test;
    QTemporaryDir dir;
    writeFile(dir.filePath("a.txt"), "A");
    QString bad;
    const auto read = П::ПрочитатьВложения({dir.filePath("a.txt")}, &bad);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 1);
    // The attachment is named by the file name alone, without its folder.
    EXPECT_EQ(read->first().имя, QStringLiteral("a.txt"));
    // All or nothing: the first file is readable, yet one missing file leaves no list at all, and
    // bad receives that file's full path.
    EXPECT_FALSE(П::ПрочитатьВложения({dir.filePath("a.txt"), dir.filePath("нет.txt")}, &bad));
    EXPECT_EQ(bad, dir.filePath("нет.txt"));
}

TEST(MailArchiveTest, NamesContentsAndNothingWithoutFiles) {
    using namespace support_mail_test;
    QTemporaryDir dir;
    const QString archiveFolder = Paths::inDataRoot(ИменаПапок::Архив);
    // Nothing to pack: no archive, no folder made.
    QString error;
    // Paths that are empty or lead to no file are passed over. With nothing left the result is an
    // empty name, and that is not an error.
    EXPECT_TRUE(АрхивПисьма::Создать(dir.filePath("нет.vmr"), {QString(), dir.filePath("нет.xml")}, &error).isEmpty());
    EXPECT_TRUE(error.isEmpty());
    // Has to come before the writes below, which make this folder themselves.
    EXPECT_FALSE(QFileInfo::exists(archiveFolder));

    const QString plan = dir.filePath("Участок.vmr");
    writeFile(plan, "план");
    const QString xml = dir.filePath("x/plan.xml");
    writeFile(xml, "<MP/>");
    // Never handed to the archive code: it is found beside plan.xml by its name, "Протокол ошибок
    // " and the XML's base name.
    writeFile(dir.filePath("x/Протокол ошибок plan.txt"), "протокол");
    const QString sameName = dir.filePath("y/Участок.vmr");
    writeFile(sameName, "другой план");
    // The plan leads, each XML is followed by its protocol, and the empty entry is dropped. Both
    // files called "Участок.vmr" stay, since here they are still different paths.
    EXPECT_EQ(АрхивПисьма::СписокФайлов(plan, {xml, QString(), sameName}),
              (QStringList{plan, xml, dir.filePath("x/Протокол ошибок plan.txt"), sameName}));

    // A file "Участок.zip" and then a folder "Участок (1)" take their names.
    writeFile(archiveFolder + "/Участок.zip", "old");
    QDir().mkpath(archiveFolder + "/Участок (1)");
    // The plain name is taken by the zip and "(1)" by a folder, though that folder has no ".zip"
    // in its name. So a name is free only if neither form of it exists, and the first such is
    // "(2)".
    const QString made = АрхивПисьма::Создать(plan, {xml, QString(), sameName});
    EXPECT_EQ(made, archiveFolder + "/Участок (2).zip");
    auto zip = ZipArchive::open(made);
    ASSERT_TRUE(zip);
    // Four files went in but three entries come out: the two "Участок.vmr" share one name inside
    // the archive, and the later one's content is what remains.
    EXPECT_EQ(zip->entries(), (QStringList{"Участок.vmr", "plan.xml", "Протокол ошибок plan.txt"}));
    EXPECT_EQ(zip->read("Участок.vmr", 1000).value_or(QByteArray()), QByteArray("другой план"));
    // No working folder is left beside it.
    EXPECT_EQ(QDir(archiveFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{"Участок (1)", "Участок (2).zip", "Участок.zip"}));

    // Without a plan: "mail.zip".
    EXPECT_EQ(АрхивПисьма::Создать(QString(), {xml}), archiveFolder + "/mail.zip");
    // The name is given and returned without an extension, yet the "mail.zip" just made is enough
    // to count "mail" as taken.
    EXPECT_EQ(АрхивПисьма::СвободноеИмя(archiveFolder + "/mail"), archiveFolder + "/mail (1)");
}

}  // namespace
