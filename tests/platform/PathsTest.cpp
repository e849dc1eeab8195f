/*
 * Checks how path strings are joined, split and resolved, and how folders and files are created,
 * copied and deleted. The Paths cases call static functions and compare the strings they return.
 * The data root behind them is shared by the whole process, so a case that moves it saves the old
 * value first and puts it back. The FileSystem cases use an instance, first on a table of strings
 * and then on real files inside a temporary folder.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "support/QtPrinters.h"

TEST(Paths, TheDataRootCanBeMovedAndRestored) {
    // The checks up to the restoring call are EXPECT, not ASSERT: a failed ASSERT would leave the
    // function early and the moved root would reach later tests.
    QString before = Paths::dataRoot();
    Paths::setDataRoot("/tmp/elsewhere/");
    EXPECT_EQ(Paths::dataRoot(), "/tmp/elsewhere");
    // A leading backslash does not make the path absolute. It is dropped, the inner one becomes a
    // slash, and the rest is placed under the root.
    EXPECT_EQ(Paths::inDataRoot(QStringLiteral("\\Архив\\Протокол PDF.txt")),
              QStringLiteral("/tmp/elsewhere/Архив/Протокол PDF.txt"));
    EXPECT_EQ(Paths::inDataRoot(QStringLiteral("Планы")), QStringLiteral("/tmp/elsewhere/Планы"));
    Paths::setDataRoot(before);
    EXPECT_EQ(Paths::dataRoot(), before);
}

TEST(Paths, TheDataRootIsTheExecutablesFolderWhenWritableElseTheUsersDataFolder) {
    QString before = Paths::dataRoot();
    // An empty root lifts the override, so dataRoot() works out the folder of the running test
    // program again.
    Paths::setDataRoot({});
    EXPECT_EQ(Paths::dataRoot(), QDir::cleanPath(QCoreApplication::applicationDirPath()));
    Paths::setDataRoot(before);

    QTemporaryDir folder;
    EXPECT_EQ(Paths::rootFor(folder.path()), QDir::cleanPath(folder.path()));
    // The test programs set XDG_DATA_HOME to a folder of their own.
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // With an empty value the expected path below would shrink to "/tessera" and the comparison
    // would say nothing about the data folder.
    ASSERT_FALSE(dataHome.isEmpty());
    // A folder that does not exist and a null path both end in the user's data folder.
    EXPECT_EQ(Paths::rootFor("/no/such/folder"), QDir::cleanPath(dataHome + "/tessera"));
    EXPECT_EQ(Paths::rootFor(QString()), QDir::cleanPath(dataHome + "/tessera"));
}

TEST(Paths, JoinUsesOneSlash) {
    EXPECT_EQ(Paths::join("/a/", "/b"), "/a/b");
    EXPECT_EQ(Paths::join("/a", "b/c"), "/a/b/c");
    // A lone "/" is kept and not doubled. An empty left part adds no slash, so a relative name
    // does not turn into an absolute one.
    EXPECT_EQ(Paths::join("/", "b"), "/b");
    EXPECT_EQ(Paths::join("", "b"), "b");
}

TEST(Paths, TheForbiddenCharacterCheckLooksAtTheFileNameOnly) {
    // Each turn sets one character inside an otherwise good name, such as "План:1.vmr". Both
    // slashes are in the set, so a name holding a path is refused too.
    for (QChar c : QStringLiteral(":<>|?*/\\\"")) {
        SCOPED_TRACE(QString(c).toStdString());
        EXPECT_FALSE(Paths::isValidFileName(QStringLiteral("План") + c + QStringLiteral("1.vmr")));
    }
    EXPECT_TRUE(Paths::isValidFileName(QStringLiteral("План 1 (2).vmr")));
    EXPECT_TRUE(Paths::isValidFileName(QStringLiteral("Иванов И.И., №5.vmr")));
}

// A drive letter with either kind of slash, or a leading "\\", marks a Windows path: only its last
// part is kept and looked for in the given folder. An absolute Unix path comes back unchanged, and
// an empty one stays empty instead of becoming the folder itself.
TEST(Paths, WindowsPathsFromOldPlansFallBackToTheirBareName) {
    struct Case {
        QString stored;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("C:\\Program Files\\Тессера\\Растры\\схема.jpg"), QStringLiteral("/data/Растры/схема.jpg")},
        {QStringLiteral("d:/old/схема.jpg"), QStringLiteral("/data/Растры/схема.jpg")},
        {QStringLiteral("\\\\server\\share\\a.tif"), QStringLiteral("/data/Растры/a.tif")},
        {QStringLiteral("/home/user/a.jpg"), QStringLiteral("/home/user/a.jpg")},
        {QStringLiteral("a.jpg"), QStringLiteral("/data/Растры/a.jpg")},
        {QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        EXPECT_EQ(Paths::resolveStoredPath(c.stored, QStringLiteral("/data/Растры")), c.expected);
    }
}

TEST(FileSystem, PartsOfAPath) {
    FileSystem fs;
    struct Case {
        QString path, parent, name, extension, base;
    };
    // Both kinds of slash split a path, and the extension starts at the last dot of the name:
    // "C:\x\y.tar.gz" gives "C:\x", "y.tar.gz", "gz" and "y.tar". A trailing slash leaves the name
    // empty, and the dot in "/a.b/c" belongs to the folder, so there is no extension.
    const Case cases[] = {
        {"/a/b/План 1.vmr", "/a/b", "План 1.vmr", "vmr", "План 1"},
        {"C:\\x\\y.tar.gz", "C:\\x", "y.tar.gz", "gz", "y.tar"},
        {"/a/b/", "/a", "", "", ""},
        {"name", "", "name", "", "name"},
        {"/file", "/", "file", "", "file"},
        {"/a.b/c", "/a.b", "c", "", "c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(fs.parentFolderName(c.path), c.parent);
        EXPECT_EQ(fs.fileName(c.path), c.name);
        EXPECT_EQ(fs.extensionName(c.path), c.extension);
        EXPECT_EQ(fs.baseName(c.path), c.base);
    }
}

TEST(FileSystem, FoldersAndCopies) {
    QTemporaryDir dir;
    FileSystem fs;
    QString folder = dir.filePath(QStringLiteral("Архив/Вложенная"));
    EXPECT_FALSE(fs.folderExists(folder));
    // The parent "Архив" is missing as well, so one call has to make both levels.
    EXPECT_TRUE(fs.createFolder(folder));
    EXPECT_TRUE(fs.createFolder(folder));  // already there
    EXPECT_TRUE(fs.folderExists(folder));
    EXPECT_FALSE(fs.fileExists(folder));

    QString source = dir.filePath("a.txt"), target = folder + "/b.txt";
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("one");
    file.close();
    EXPECT_TRUE(fs.copyFile(source, target));
    EXPECT_TRUE(fs.fileExists(target));
    QString error;
    // The third argument allows overwriting. With false an existing target is refused and the
    // reason is written to error.
    EXPECT_FALSE(fs.copyFile(source, target, false, &error));
    EXPECT_FALSE(error.isEmpty());
    // Overwriting is allowed here, so the refusal can only come from the missing source.
    EXPECT_FALSE(fs.copyFile(dir.filePath("missing.txt"), target, true, &error));
    EXPECT_TRUE(fs.deleteFile(target));
    EXPECT_FALSE(fs.fileExists(target));
}
