/*
 * Checks the rules for file names and folder paths: which characters are removed from a name, how
 * a path is brought to one form, which extensions are admitted, and how the current folder is
 * changed. Most tests run a table of inputs with their expected results, each under a trace that
 * names the failing input. The functions that clean names give back the cleaned text and report
 * one offending character through a reference argument, so both are checked.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "plan/FileNameHelpers.h"
#include "support/QtPrinters.h"

namespace {

struct NameCase {
    QString text;
    bool brackets;
    QString bad;
    QString result;
};

}  // namespace

TEST(FileNameHelpers, ForbiddenCharactersInNames) {
    const QString q = QStringLiteral("\"");
    // Every forbidden character is removed but one is reported, and not always the leftmost:
    // "C:\a|b:c" loses both "|" and the second colon and reports ":". A colon stays as the second
    // character, where a drive letter has it. A closing separator goes, quotes go at the ends but
    // stay inside, and "[" and "]" are touched only when the flag is true.
    const NameCase cases[] = {
        {"C:\\Планы\\План 1.vmr", false, "", "C:\\Планы\\План 1.vmr"},
        {"/home/инженер/Планы/План 1.vmr", false, "", "/home/инженер/Планы/План 1.vmr"},
        {"\\\\server\\share\\scan.pdf", false, "", "\\\\server\\share\\scan.pdf"},
        {"a:b", false, "", "a:b"},
        {":ab", false, ":", "ab"},
        {"ab:c.txt", false, ":", "abc.txt"},
        {"C:\\Планы\\", false, "\\", "C:\\Планы"},
        {"C:\\", false, "\\", "C:"},
        {"/home/Планы/", false, "/", "/home/Планы"},
        {"a" + q + "b.pdf", false, "", "a" + q + "b.pdf"},
        {q + "a.pdf" + q, false, q, "a.pdf"},
        {"x<y>z?", false, "<", "xyz"},
        {"C:\\a|b:c", false, ":", "C:\\abc"},
        {"", false, "", ""},
        {"[1].pdf", false, "", "[1].pdf"},
        {"[1].pdf", true, "[", "1.pdf"},
        {"a*b", false, "*", "ab"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // A value no case expects, so the check also proves that a good name resets the reported
        // character to empty.
        QString bad = "unchanged";
        EXPECT_EQ(НедопустимыйСимволВИмени(c.text, bad, c.brackets), c.result);
        EXPECT_EQ(bad, c.bad);
    }
    EXPECT_EQ(СообщениеНедопустимыйСимвол("<"), "Обнаружен недопустимый символ в имени файла <");
}

TEST(FileNameHelpers, FolderPathsAreNormalised) {
    // Backslashes become slashes, repeated ones shrink to one, and a closing one goes. Two leading
    // separators survive when a server name follows, but a path of nothing else becomes "/".
    const std::pair<QString, QString> cases[] = {
        {"C:/Планы//Документы/", "C:/Планы/Документы"},
        {"  D:\\Данные\\  ", "D:/Данные"},
        {"\\\\srv\\\\share\\\\", "//srv/share"},
        {"\\", "/"},
        {"/", "/"},
        {"\\\\", "/"},
        {"   ", ""},
        {"", ""},
        {"C:\\", "C:"},
        {"/home//инженер///Планы/", "/home/инженер/Планы"},
    };
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(НормализоватьПутьПапки(path), expected);
    }
}

TEST(FileNameHelpers, FolderOfAPath) {
    const std::pair<QString, QString> cases[] = {
        {"/home/инженер/План 1.vmr", "/home/инженер"},
        {"/План.vmr", "/"},
        {"План.vmr", ""},
        {"Планы/", "Планы"},
        {"", ""},
    };
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(ПапкаПути(path), expected);
    }
}

TEST(FileNameHelpers, ExtensionsAdmittedByGeneration) {
    struct Case {
        QString name;
        bool electronic;
        int generation;
        bool admitted;
    };
    // The generation moves the limits: "скан.tif" passes in 3 and fails in 4, while "скан.tiff"
    // passes in 4. A zip needs the electronic flag. The extension is taken from the last path
    // part, so "папка.pdf/файл" has none.
    const Case cases[] = {
        {"Схема.PDF", false, 8, true},   {"скан.tif", false, 4, false}, {"скан.tif", false, 3, true},
        {"скан.tiff", false, 4, true},   {"пакет.zip", false, 8, false}, {"пакет.zip", true, 8, true},
        {"пакет.zip", true, 2, true},    {"чертеж.dwg", false, 2, true}, {"чертеж.dwg", false, 5, false},
        {"фото.jpg", false, 6, false},   {"фото.jpg", false, 4, true},  {"без_расширения", false, 8, false},
        {"без_расширения", true, 3, false}, {"", false, 8, false},      {"папка.pdf/файл", false, 8, false},
        {"файл.", false, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString() + " gen " + std::to_string(c.generation));
        EXPECT_EQ(ДопустимоеРасширение(c.name, c.electronic, c.generation), c.admitted);
    }
}

TEST(FileNameHelpers, ChangingTheCurrentFolder) {
    // The current folder belongs to the whole process. It is put back at the end, before the
    // temporary folder is deleted, or later tests would run in a folder that is gone.
    const QString before = QDir::currentPath();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_FALSE(СменитьТекущуюПапку(dir.path() + "/нет такой"));
    EXPECT_EQ(QDir::currentPath(), before);
    EXPECT_FALSE(СменитьТекущуюПапку(""));
    EXPECT_EQ(QDir::currentPath(), before);
    ASSERT_TRUE(QDir(dir.path()).mkdir("Планы"));
    EXPECT_TRUE(СменитьТекущуюПапку(dir.path() + "/Планы"));
    // Compared in canonical form because the temporary path may lead through symbolic links.
    EXPECT_EQ(QDir::currentPath(), QDir(dir.path() + "/Планы").canonicalPath());
    ASSERT_TRUE(СменитьТекущуюПапку(before));
}

TEST(FileNameHelpers, TypedNameIsCleaned) {
    QString bad;
    EXPECT_EQ(editПроверкаИмениФайла("a|b<c;d", bad), "abcd");
    EXPECT_EQ(bad, "<");
    EXPECT_EQ(editПроверкаИмениФайла("План 1", bad), "План 1");
    EXPECT_EQ(bad, "");
    // The semicolon is removed without being reported, so an empty character does not mean that
    // the text was left as typed.
    EXPECT_EQ(editПроверкаИмениФайла("x;y", bad), "xy");
    EXPECT_EQ(bad, "");
}
