/*
 * Checks where the program takes its service addresses from: the built-in defaults, an editable
 * text file, and the stored settings, which win over the file. The tests write the file as raw
 * bytes, read it back and compare the values together with the remarks about bad lines. The last
 * test opens the settings dialog's description to see the same order of precedence there. The file
 * path, the data root and the settings are shared state, so steps remove or rewrite the file
 * before they read it.
 */
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include "SubdocKit.h"

#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "subdoc/ServiceAddresses.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/SubdocReader.h"
#include "subdoc/SubdocValues.h"

namespace {

// A failed ASSERT here leaves only this helper, not the calling test, which goes on to its own
// checks.
void write(const QByteArray& bytes) { ASSERT_TRUE(TextFile::writeBytes(АдресаСлужб::ПутьФайла(), bytes)); }

TEST(ServiceAddresses, TheShippedFileIsWrittenOnceAndReadWhole) {
    // The rest makes sense only from a state without the file, so the test stops if one is already
    // there.
    ASSERT_FALSE(QFile::exists(АдресаСлужб::ПутьФайла()));
    ASSERT_TRUE(АдресаСлужб::ЗаписатьЕслиНет());
    const АдресаСлужб::Адреса shipped = АдресаСлужб::ПрочитатьФайлПрограммы();
    EXPECT_TRUE(shipped.замечания.isEmpty()) << shipped.замечания.join('\n').toStdString();
    // The written file must spell out the same address as the built-in default for every key.
    for (const QString& key : АдресаСлужб::Ключи())
        EXPECT_EQ(shipped.значение(key), АдресаСлужб::ПоУмолчанию(key)) << key.toStdString();
    EXPECT_TRUE(shipped.значение("МПЛмКод").endsWith("/webservices/vmr/"));
    EXPECT_TRUE(shipped.значение("МПЛмКодОбновление").endsWith("/webservices/update/"));

    // A file the user edited is kept at the next start.
    write("МППортал = https://portal.example.ru/\r\n");
    // The call also reports success when the file already exists and nothing has to be written.
    ASSERT_TRUE(АдресаСлужб::ЗаписатьЕслиНет());
    EXPECT_EQ(АдресаСлужб::ПрочитатьФайлПрограммы().значение("МППортал"), "https://portal.example.ru/");
}

TEST(ServiceAddresses, AddressesOfTheFileReplaceTheBuiltInOnes) {
    // Mixes what a hand-edited file may hold: a byte order mark, comments with ; and #, a section
    // heading, blank lines, spaces around the value and both kinds of line ends. None of these may
    // give a remark.
    write("\xEF\xBB\xBF; свои адреса\r\n[Отправка]\r\n\r\n  МППортал=https://portal.example.ru/ \r\n"
          "# МПЛмКод = https://commented.example/\n"
          "МПЛмКодОбновление = http://update.local:8080/webservices/update/\n"
          "МППортал = https://later.example.ru/\n");
    const АдресаСлужб::Адреса a = АдресаСлужб::ПрочитатьФайлПрограммы();
    EXPECT_TRUE(a.замечания.isEmpty()) << a.замечания.join('\n').toStdString();
    // The key stands twice in the file, and the later line wins.
    EXPECT_EQ(a.значение("МППортал"), "https://later.example.ru/");
    // Its line is commented out, so the key falls back to the default.
    EXPECT_EQ(a.значение("МПЛмКод"), АдресаСлужб::ПоУмолчанию("МПЛмКод"));
    // An http address with a port is accepted as well.
    EXPECT_EQ(a.значение("МПЛмКодОбновление"), "http://update.local:8080/webservices/update/");
}

TEST(ServiceAddresses, BadFilesAndLinesGiveTheBuiltInAddressesAndSaySo) {
    const QString path = АдресаСлужб::ПутьФайла();
    struct Case {
        const char* what;
        QByteArray bytes;  // empty: no file at all
        QString remark;    // the start of the first remark
        QString portal;    // what the portal key gets
    };
    const QString fallback = АдресаСлужб::ПоУмолчанию("МППортал");
    const QString inFile = QStringLiteral("Файл адресов служб «%1»").arg(path);
    // The "too large" case is 70 * 1024 = 71680 bytes of ';'. A line starting with ';' is a plain
    // comment, so it is the size that gets the file refused.
    const QList<Case> cases{
        {"missing", {}, QStringLiteral("Не найден файл адресов служб «%1»: показаны адреса по умолчанию.").arg(path), fallback},
        {"not UTF-8", "\xCC\xCF\xCF\xEE\xF0\xF2\xE0\xEB = https://x.ru/\r\n", inFile + " записан не в кодировке UTF-8", fallback},
        // A file cut inside its last character is no UTF-8 either (the half character was once
        // kept back by the decoder, never reported).
        {"cut inside a character", QStringLiteral("МППортал = https://x.ru/\n; Ж").toUtf8().chopped(1),
         inFile + " записан не в кодировке UTF-8", fallback},
        {"too large", QByteArray(70 * 1024, ';'), inFile + " не похож на файл настроек", fallback},
        {"no equals sign", "МППортал https://x.ru/\nМПЛмКод = https://stat.example/\n",
         inFile + ", строка 1: нет знака \"=\"; строка пропущена.", fallback},
        {"unknown key", "МППарол = https://x.ru/\n", inFile + ", строка 1: неизвестный ключ «МППарол»; строка пропущена.",
         fallback},
        {"not an address", "МППортал = portal\n",
         inFile + ", строка 1: «portal» не является адресом https; для «МППортал» показан адрес по умолчанию.", fallback},
        {"another scheme", "МППортал = file:///etc/passwd\n", inFile + ", строка 1: «file:///etc/passwd»", fallback},
        {"blank inside", "МППортал = https://a b.ru/\n", inFile + ", строка 1: «https://a b.ru/»", fallback},
        {"empty", "МППортал =\n", inFile + ", строка 1: «» не является адресом https", fallback},
    };
    for (const Case& c : cases) {
        // Needed for the "missing" case, which writes nothing and would otherwise find a file left
        // from before.
        QFile::remove(path);
        if (!c.bytes.isEmpty())
            write(c.bytes);
        // Reads by path, because ПрочитатьФайлПрограммы would first put a missing file back and
        // leave no remark.
        const АдресаСлужб::Адреса a = АдресаСлужб::Прочитать(path);
        // Stops before first() is called on an empty list.
        ASSERT_FALSE(a.замечания.isEmpty()) << c.what;
        EXPECT_TRUE(a.замечания.first().startsWith(c.remark)) << c.what << ": " << a.замечания.first().toStdString();
        EXPECT_EQ(a.значение("МППортал"), c.portal) << c.what;
        // Whatever is wrong with the file, the result still has a value for each key, so callers
        // need no check for a missing one.
        EXPECT_EQ(a.значения.size(), АдресаСлужб::Ключи().size()) << c.what;
    }
    // A good line after a bad one still counts.
    write("МПЛмКод = nowhere\nМПЛмКод = https://stat.example.ru/\n");
    EXPECT_EQ(АдресаСлужб::Прочитать(path).значение("МПЛмКод"), "https://stat.example.ru/");
    // The program's own file, removed since start-up, is put back; where it cannot be, the
    // built-in addresses come with the reasons.
    QFile::remove(path);
    const АдресаСлужб::Адреса restored = АдресаСлужб::ПрочитатьФайлПрограммы();
    EXPECT_TRUE(restored.замечания.isEmpty()) << restored.замечания.join('\n').toStdString();
    EXPECT_TRUE(QFile::exists(path));
    const QString root = Paths::dataRoot();
    // A plain file stands where a folder would be needed, so the path below it can't be created
    // and the rewrite has to fail.
    ASSERT_TRUE(TextFile::writeBytes(root + "/not-a-folder", "x"));
    Paths::setDataRoot(root + "/not-a-folder/program");
    const АдресаСлужб::Адреса unwritable = АдресаСлужб::ПрочитатьФайлПрограммы();
    // The data root is global. It is put back before the checks, so that a failing ASSERT can't
    // leave it changed for later tests.
    Paths::setDataRoot(root);
    // Two remarks are expected, first that the file was not found and then that it could not be
    // written; the size is checked before they are indexed.
    ASSERT_EQ(unwritable.замечания.size(), 2);
    EXPECT_TRUE(unwritable.замечания[0].startsWith("Не найден файл адресов служб «" + root + "/not-a-folder/program/"));
    EXPECT_TRUE(unwritable.замечания[1].startsWith("Файл адресов служб не удалось записать заново: "));
    EXPECT_EQ(unwritable.значение("МППортал"), fallback);
    // A folder in place of the file.
    QFile::remove(path);
    // The path now exists but can't be read as a file, which must end in the defaults and a single
    // remark.
    ASSERT_TRUE(QDir().mkpath(path));
    EXPECT_EQ(АдресаСлужб::Прочитать(path).значение("МППортал"), fallback);
    EXPECT_EQ(АдресаСлужб::Прочитать(path).замечания.size(), 1);
}

TEST(ServiceAddresses, TheSettingsDialogShowsTheFilesAddressesUnlessTheSettingsHoldTheirOwn) {
    auto d = loadSettings();

    write("МППортал = https://portal.example.ru/\nМПЛмКод = статистика\n");
    // A stored setting takes precedence over both the file and the default.
    SettingsStore::setValue("Settings", "МПЛмКодОбновление", "https://own.example.ru/");
    ЗначенияПоддокумента v;
    const РезультатОткрытия r = ОткрытьДокумент(*d, v, ИсточникПоддокумента{});
    EXPECT_EQ(v.значение(idOf(*d, "МППортал")), "https://portal.example.ru/");
    EXPECT_EQ(v.значение(idOf(*d, "МПЛмКод")), АдресаСлужб::ПоУмолчанию("МПЛмКод"));
    EXPECT_EQ(v.значение(idOf(*d, "МПЛмКодОбновление")), "https://own.example.ru/");
    // The dialog has no status bar: the problem comes in the opening's message box.
    EXPECT_TRUE(r.ошибка.contains("строка 2: «статистика» не является адресом https")) << r.ошибка.toStdString();
    // No line break means that the one bad line is the only problem reported.
    EXPECT_EQ(r.ошибка.count('\n'), 0);

    // Every address held by the settings: the file is not even looked at.
    QFile::remove(АдресаСлужб::ПутьФайла());
    // The file has just been removed, so an empty message below shows that it was not missed.
    for (const QString& key : АдресаСлужб::Ключи())
        SettingsStore::setValue("Settings", key, "https://own.example.ru/");
    ЗначенияПоддокумента again;
    EXPECT_TRUE(ОткрытьДокумент(*d, again, ИсточникПоддокумента{}).ошибка.isEmpty());
    EXPECT_EQ(again.значение(idOf(*d, "МППортал")), "https://own.example.ru/");
}

}  // namespace
