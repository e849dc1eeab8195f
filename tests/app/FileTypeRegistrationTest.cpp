/*
 * Checks how the plan file type is registered for the desktop and which folders start-up creates.
 * Registration writes an icon, a MIME description and a desktop entry below a data folder and
 * returns the paths it wrote; the tests point it at temporary folders, then compare those paths
 * and the file contents. The helper behind most tests takes the folder as an argument, while the
 * plan registration finds it through XDG_DATA_HOME, so that variable has to be set first.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "app/FileTypeRegistration.h"
#include "app/StartUp.h"
#include "platform/Paths.h"
#include "support/QtPrinters.h"

namespace {

// A file that cannot be opened gives a marker instead of an empty text, so a failed comparison
// tells a missing file from an empty one.
QString textOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
}

}  // namespace

TEST(FileTypeRegistration, WritesTheMimeTypeAndTheDesktopEntryUnderXdgDataHome) {
    QTemporaryDir home;
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    const РегистрацияТипаФайла result = ЗарегистрироватьТипПлана("/opt/Тессера/bin/Tessera", "PNGDATA");
    EXPECT_TRUE(result.ok);
    const QString mime = home.filePath("mime/packages/tessera-vmr.xml");
    const QString desktop = home.filePath("applications/tessera-vmr.desktop");
    const QString icon = home.filePath("icons/hicolor/128x128/apps/tessera-vmr.png");
    // The list is compared with its order: icon, MIME description, desktop entry.
    EXPECT_EQ(result.written, (QStringList{icon, mime, desktop}));

    EXPECT_EQ(textOf(mime),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                             "    <mime-type type=\"application/x-vmr\">\n"
                             "        <comment>Тессера: Межевой план</comment>\n"
                             "        <icon name=\"tessera-vmr\"/>\n"
                             "        <glob pattern=\"*.vmr\"/>\n"
                             "    </mime-type>\n"
                             "</mime-info>\n"));
    // The executable keeps its own name: file names are case-sensitive here.
    EXPECT_EQ(textOf(desktop), QStringLiteral("[Desktop Entry]\n"
                                              "Type=Application\n"
                                              "Name=Тессера: Межевой план\n"
                                              "Comment=Тессера: Межевой план\n"
                                              "Exec=env GLIBC_TUNABLES=glibc.malloc.hugetlb=1 "
                                              "TESSERA_GIVEN_GLIBC_TUNABLES=- \"/opt/Тессера/bin/Tessera\" %f\n"
                                              "MimeType=application/x-vmr;\n"
                                              "Terminal=false\n"
                                              "Categories=Office;\n"
                                              "Icon=") +
                                   icon + u'\n');
    // The icon bytes are stored as given; this sample is no real picture.
    EXPECT_EQ(textOf(icon), "PNGDATA");
    qputenv("XDG_DATA_HOME", previous);
}

TEST(FileTypeRegistration, WritesOnlyWhenMissingOrChanged) {
    QTemporaryDir home;
    const QString desktop = home.filePath("applications/tessera-vmr.desktop");
    // Just the program path varies. The icon data is left empty, so the first call writes two
    // files, not three.
    auto registerFor = [&](const QString& program) {
        return ЗарегистрироватьТипФайла(".vmr", "vmr", QStringLiteral("Тессера: Межевой план"), 0, program, {},
                                        home.path());
    };
    EXPECT_EQ(registerFor("/a/tessera").written.size(), 2);
    const QDateTime first = QFileInfo(desktop).lastModified();
    EXPECT_TRUE(registerFor("/a/tessera").written.isEmpty());  // nothing changed: nothing written
    // An unchanged time shows that the file was left alone, beyond the empty list of written
    // paths.
    EXPECT_EQ(QFileInfo(desktop).lastModified(), first);
    // The program moved: the entry follows the copy that ran last.
    EXPECT_EQ(registerFor("/b/tessera").written, QStringList{desktop});
    // The program's path stands in the desktop entry and not in the MIME description, so a move
    // rewrites one file.
    EXPECT_TRUE(textOf(desktop).contains("TESSERA_GIVEN_GLIBC_TUNABLES=- \"/b/tessera\" %f\n"));
    // A damaged file is written again.
    QFile::remove(home.filePath("mime/packages/tessera-vmr.xml"));
    EXPECT_EQ(registerFor("/b/tessera").written, QStringList{home.filePath("mime/packages/tessera-vmr.xml")});
    // No command: no desktop entry.
    QTemporaryDir other;
    // The extension is given without its dot here and with it above; both forms are accepted.
    auto result = ЗарегистрироватьТипФайла("vmr", "vmr", "d", 0, QString(), {}, other.path());
    EXPECT_EQ(result.written, QStringList{other.filePath("mime/packages/tessera-vmr.xml")});
}

TEST(FileTypeRegistration, AFailureStaysSilent) {
    QTemporaryDir home;
    // A file where the folder should be: nothing can be written, and nothing is thrown.
    QFile blocker(home.filePath("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The data folder named here is a regular file, so no folder can be made below it. The failure
    // shows in ok and in the empty list.
    auto result = ЗарегистрироватьТипФайла(".vmr", "vmr", "d", 0, "/a/tessera", {}, home.filePath("blocked"));
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.written.isEmpty());
}

TEST(FileTypeRegistration, ExecQuotesTheProgramPath) {
    struct Case {
        QString program, exec;
    };
    // Two layers of escaping add up. Quoting puts a backslash before a quote, dollar, backtick or
    // backslash, and the desktop file's string rule then doubles each backslash: one backslash in
    // a path becomes two, then four, and a quote ends up behind two. A percent sign is doubled
    // because a single one starts a field code such as %f.
    const Case cases[] = {
        {"/usr/bin/tessera", "\"/usr/bin/tessera\""},
        {"/opt/My Apps/tessera", "\"/opt/My Apps/tessera\""},
        {"/opt/a\"b/t", "\"/opt/a\\\\\"b/t\""},
        {"/opt/$x`y`/t", "\"/opt/\\\\$x\\\\`y\\\\`/t\""},
        {"/opt/a\\b/t", "\"/opt/a\\\\\\\\b/t\""},
        {"/opt/100%/t", "\"/opt/100%%/t\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program.toStdString());
        EXPECT_EQ(КомандаЗапускаDesktop(c.program), c.exec);
    }
}

TEST(StartUp, CreatesTheWorkingFoldersOnly) {
    const QString root = Paths::dataRoot();
    // One working folder exists beforehand with a file in it, to show that creating the folders
    // neither fails on it nor empties it.
    QDir(root).mkpath(QStringLiteral("Архив"));
    QFile keep(root + QStringLiteral("/Архив/x.txt"));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    СоздатьПапкиПрограммы();
    for (const char16_t* name : {u"Планы", u"Растры", u"Документы", u"Импорт", u"Экспорт", u"Архив",
                                 u"Полученные документы"})
        EXPECT_TRUE(QFileInfo(root + u'/' + QString::fromUtf16(name)).isDir()) << QString::fromUtf16(name).toStdString();
    EXPECT_TRUE(QFile::exists(root + QStringLiteral("/Архив/x.txt")));  // an existing folder is left as it is
    // These two names are outside the set that start-up creates, so they must stay absent.
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/Шаблоны")));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/Примеры")));
}
