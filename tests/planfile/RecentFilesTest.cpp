/*
 * Checks the program's list of last opened plans, kept in the settings, and the plan's entry in
 * the desktop's bookmark file. Tests of the settings list hold a TemporarySettings for their whole
 * length and read the list back after the call that changes it. Tests of the bookmark file share
 * the one path given by ФайлЗакладок(), so they remove or overwrite that file before they judge
 * what a call does to it. The outcome is read from the file itself, as text or as raw bytes, since
 * a return value alone does not tell whether anything was written.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "planfile/RecentFiles.h"
#include "planfile/SystemRecentDocuments.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "support/QtPrinters.h"

namespace {

// Makes the parent folders first, because opening for writing does not create them, and leaves an
// empty file. A failed ASSERT_TRUE leaves only this helper: the calling test goes on.
void touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// Where readBytes gives no value the result is an empty string, so the checks on the text fail
// instead of dereferencing an empty optional.
QString bookmarks() {
    const auto bytes = TextFile::readBytes(НедавниеДокументы::ФайлЗакладок());
    return bytes ? QString::fromUtf8(*bytes) : QString();
}

}  // namespace

TEST(RecentFiles, StoredListIsUpdatedAndReadBack) {
    TemporarySettings settings;
    // Fills all ten places, "LastFiles0" to "LastFiles9", so that "п2" starts at index 2 of a full
    // list.
    for (int i = 0; i < 10; ++i)
        SettingsStore::setValue("User", "LastFiles" + QString::number(i), "п" + QString::number(i));
    // The name is trimmed before it is looked up: "  п2 " matches the stored "п2", which moves
    // from index 2 to 0, while "п0" and "п1" go down one place.
    const auto list = ПоследниеФайлы::ПоследнийФайл("  п2 ", false, {});
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, (QStringList{"п2", "п0", "п1", "п3", "п4", "п5", "п6", "п7", "п8", "п9"}));
    // The list has to be stored as well as returned, so it is read again from the settings.
    EXPECT_EQ(ПоследниеФайлы::Прочитать(), *list);
    EXPECT_EQ(SettingsStore::value("User", "LastFiles0"), "п2");

    // A name of spaces only gives no list and leaves the stored one untouched.
    EXPECT_FALSE(ПоследниеФайлы::ПоследнийФайл("   ", false, {}));
    EXPECT_EQ(ПоследниеФайлы::Прочитать(), *list);
}

TEST(RecentFiles, OneFolderForAllFilesJoinsTheBareName) {
    TemporarySettings settings;
    // With the flag set a bare name is joined to the folder; the doubled slash becomes one and the
    // closing slash adds none.
    const auto list = ПоследниеФайлы::ПоследнийФайл("План 4", true, "/data/объекты//2024/");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->first(), "/data/объекты/2024/План 4");
    // The unused places are present as empty strings, so index 1 exists even after a single entry.
    EXPECT_EQ(list->at(1), "");
    // A name that already carries a path keeps it, and the common folder is not applied.
    const auto again = ПоследниеФайлы::ПоследнийФайл("/elsewhere/План 5", true, "/data");
    EXPECT_EQ(again->first(), "/elsewhere/План 5");
}

TEST(RecentFiles, ExistingPlansEnterTheDesktopList) {
    TemporarySettings settings;
    QFile::remove(НедавниеДокументы::ФайлЗакладок());
    // A plan of the plans folder that does not exist enters nothing (the name is a template
    // plan's, which other tests of the program may have written).
    const QString plan = Paths::dataRoot() + "/Планы/План 1.vmr";
    QFile::remove(plan);
    ПоследниеФайлы::ПоследнийФайл("План 1", false, {});
    EXPECT_FALSE(QFile::exists(НедавниеДокументы::ФайлЗакладок()));

    // The same call with the same name now reaches the desktop list, because the plan's file
    // exists.
    touch(plan);
    ПоследниеФайлы::ПоследнийФайл("План 1", false, {});
    const QString first = bookmarks();
    EXPECT_TRUE(first.contains("<xbel")) << first.toStdString();
    EXPECT_TRUE(first.contains("href=\"file://")) << first.toStdString();
    // The address is percent-encoded UTF-8: "П" is the bytes D0 9F, and the space becomes %20.
    EXPECT_TRUE(first.contains("%D0%9F%D0%BB%D0%B0%D0%BD%201.vmr")) << first.toStdString();
    EXPECT_TRUE(first.contains("count=\"1\"")) << first.toStdString();

    // Entering it again renews the one entry.
    ASSERT_TRUE(НедавниеДокументы::ДобавитьВНедавниеДокументы(plan));
    const QString second = bookmarks();
    // The space after the name matters: without it "<bookmark:application" would be counted too.
    EXPECT_EQ(second.count("<bookmark "), 1);
    EXPECT_TRUE(second.contains("count=\"2\""));
}

TEST(RecentFiles, ForeignBookmarksAreKeptAndABrokenFileIsLeftAlone) {
    QTemporaryDir dir;
    const QString plan = dir.path() + "/объект.vmr";
    touch(plan);
    const QString file = НедавниеДокументы::ФайлЗакладок();
    const QByteArray foreign =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xbel version=\"1.0\" "
        "xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\" "
        "xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\">"
        "<bookmark href=\"file:///tmp/other.txt\" added=\"x\" modified=\"x\" visited=\"x\"><info>"
        "<metadata owner=\"http://freedesktop.org\"><mime:mime-type type=\"text/plain\"/></metadata>"
        "</info></bookmark></xbel>\n";
    ASSERT_TRUE(TextFile::writeBytes(file, foreign));
    ASSERT_TRUE(НедавниеДокументы::ДобавитьВНедавниеДокументы(plan));
    const QString text = bookmarks();
    EXPECT_TRUE(text.contains("file:///tmp/other.txt"));
    // The foreign entry must keep its nested metadata, not just its address.
    EXPECT_TRUE(text.contains("text/plain"));
    EXPECT_EQ(text.count("<bookmark "), 2);

    const QByteArray broken = "<xbel><bookmark";
    ASSERT_TRUE(TextFile::writeBytes(file, broken));
    EXPECT_FALSE(НедавниеДокументы::ДобавитьВНедавниеДокументы(plan));
    // A list that cannot be parsed keeps its bytes, so other programs' entries are not replaced by
    // a new list.
    EXPECT_EQ(*TextFile::readBytes(file), broken);
    EXPECT_FALSE(НедавниеДокументы::ДобавитьВНедавниеДокументы(""));
    EXPECT_FALSE(НедавниеДокументы::ДобавитьВНедавниеДокументы(dir.path() + "/нет.vmr"));
}

// A plan opened or saved again at once is not written into the desktop's list again (each entry
// is a synced rewrite of the whole list): its entry is the latest one, this program's and a minute
// old at most. Anything else renews it: an older entry, another document entered after it (its
// time compared as a time however it is written), an entry of another program.
TEST(RecentFiles, AFreshLatestEntryOfThePlanIsNotWrittenAgain) {
    QTemporaryDir dir;
    const QString plan = dir.path() + "/объект.vmr";
    touch(plan);
    const QString file = НедавниеДокументы::ФайлЗакладок();
    // Encoded in full to equal the address the program looks for; spelled otherwise, the seeded
    // entry would count as another document.
    const QByteArray href = QUrl::fromLocalFile(plan).toString(QUrl::FullyEncoded).toUtf8();
    // Taken once, so that the distances between the seeded times are exact.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const auto utc = [&](int seconds) { return now.addSecs(seconds).toString(Qt::ISODateWithMs).toUtf8(); };
    // All times of an entry are the same and its count is 1, so a case differs only in address,
    // time and application.
    const auto entry = [](const QByteArray& where, const QByteArray& visited, const QByteArray& application) {
        return "<bookmark href=\"" + where + "\" added=\"" + visited + "\" modified=\"" + visited + "\" visited=\"" +
               visited + "\"><info><metadata owner=\"http://freedesktop.org\"><mime:mime-type type=\"application/x-vmr\"/>"
               "<bookmark:applications><bookmark:application name=\"" + application + "\" exec=\"'x %f'\" modified=\"" +
               visited + "\" count=\"1\"/></bookmark:applications></metadata></info></bookmark>";
    };
    const auto list = [](const QByteArray& entries) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xbel version=\"1.0\" "
               "xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\" "
               "xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\">" + entries + "</xbel>\n";
    };
    // The other document's time ten seconds after the plan's, written in the local time of UTC+3.
    const QByteArray laterWithOffset = now.addSecs(-5).toOffsetFromUtc(3 * 3600).toString(Qt::ISODate).toUtf8();
    // The flag says whether the file must change. A plan visited at -15 s is the latest beside a
    // document at -30 s and stays as it is, but not beside one at -5 s; at -120 s it is past the
    // minute even when alone.
    const struct {
        const char* what;
        QByteArray list;
        bool written;
    } cases[] = {
        {"latest, ten seconds old", list(entry(href, utc(-15), "tessera")), false},
        {"latest, two minutes old", list(entry(href, utc(-120), "tessera")), true},
        {"another document after it", list(entry(href, utc(-15), "tessera") + entry("file:///tmp/b.txt", utc(-5), "gedit")), true},
        {"another document after it, local time", list(entry(href, utc(-15), "tessera") + entry("file:///tmp/b.txt", laterWithOffset, "gedit")), true},
        {"another document before it", list(entry("file:///tmp/b.txt", utc(-30), "gedit") + entry(href, utc(-15), "tessera")), false},
        {"entered by another program", list(entry(href, utc(-15), "gedit")), true},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(TextFile::writeBytes(file, c.list));
        // True is expected in both outcomes: an entry fresh enough to be left alone is a success
        // too.
        EXPECT_TRUE(НедавниеДокументы::ОтметитьВНедавнихДокументах(plan)) << c.what;
        const QByteArray after = *TextFile::readBytes(file);
        EXPECT_EQ(after != c.list, c.written) << c.what;
        if (c.written) {
            EXPECT_TRUE(after.contains("name=\"tessera\"") && after.contains("visited=\"" + now.toString("yyyy-MM-dd").toUtf8()))
                << c.what;
        }
    }
    // Entered afresh, then at once again: written once.
    QFile::remove(file);
    ASSERT_TRUE(НедавниеДокументы::ОтметитьВНедавнихДокументах(plan));
    const QByteArray first = *TextFile::readBytes(file);
    ASSERT_TRUE(НедавниеДокументы::ОтметитьВНедавнихДокументах(plan));
    EXPECT_EQ(*TextFile::readBytes(file), first);
    // A second writing would have raised the count to 2.
    EXPECT_TRUE(first.contains("count=\"1\""));
}
