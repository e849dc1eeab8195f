// The XML text editor's text handling apart from its window: encodings, caption, change mark,
// counting, searching, font limits and the save.

#include "platform/CodePage.h"
#include "support/QtPrinters.h"
#include "xmleditor/EditorText.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

namespace editor_text_test {

QByteArray cp1251(const QString& text) { return *CodePage::encode(text, CodePageId::Windows1251); }

QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace editor_text_test

// The XML declaration decides first; the word "utf-8" elsewhere counts only for bytes that are
// valid UTF-8. (Once any mention of "utf-8" made the bytes UTF-8, and a Windows-1251 plan lost
// every Cyrillic letter at its first save.)
TEST(EditorText, TheDeclarationDecidesTheEncodingAndUtf8MustBeValid) {
    using namespace editor_text_test;
    const QString plan = QStringLiteral("<MP>Участок</MP>");
    const QString declared1251 = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?>");
    const QString declaredUtf8 = QStringLiteral("<?xml version='1.0' encoding = 'UTF-8'?>");
    const struct {
        const char* name;
        QByteArray bytes;
        bool utf8;
        QString text;
    } cases[] = {
        {"1251 declared, utf-8 in a comment", cp1251(declared1251 + QStringLiteral("<!-- не utf-8 -->") + plan), false,
         declared1251 + QStringLiteral("<!-- не utf-8 -->") + plan},
        {"1251 declared, UTF-8 bytes", (declared1251 + plan).toUtf8(), false,
         CodePage::decode((declared1251 + plan).toUtf8())},
        {"utf-8 declared, valid", (declaredUtf8 + plan).toUtf8(), true, declaredUtf8 + plan},
        {"utf-8 declared, Windows-1251 bytes", cp1251(declaredUtf8 + plan), false, declaredUtf8 + plan},
        {"no declaration, word in a 1251 comment", cp1251(QStringLiteral("<!-- не UTF-8 -->") + plan), false,
         QStringLiteral("<!-- не UTF-8 -->") + plan},
        {"no declaration, word and valid UTF-8", (QStringLiteral("<!-- UTF-8 -->") + plan).toUtf8(), true,
         QStringLiteral("<!-- UTF-8 -->") + plan},
        // UTF-8 bytes without the word are read through Windows-1251, and saved back as they were.
        {"no declaration, no word", plan.toUtf8(), false, CodePage::decode(plan.toUtf8())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ТекстРедактора::Прочитанный read = ТекстРедактора::ПрочитатьБайты(c.bytes);
        EXPECT_EQ(read.sEncode, c.utf8);
        EXPECT_EQ(read.txt, c.text);
        EXPECT_FALSE(read.заменено);
        // What is read is what a save writes.
        EXPECT_EQ(ТекстРедактора::Байты(read.txt, read.sEncode), c.bytes);
    }
    EXPECT_EQ(ТекстРедактора::ОбъявленнаяКодировка("<?xml version=\"1.0\"?><a encoding=\"utf-8\"/>"), QByteArray());
    EXPECT_EQ(ТекстРедактора::ОбъявленнаяКодировка("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"Windows-1251\" ?>"),
              QByteArray("windows-1251"));
    // A byte-order mark without the word: Windows-1251, the mark's bytes kept as letters.
    EXPECT_FALSE(ТекстРедактора::ПрочитатьБайты(QByteArray("\xEF\xBB\xBF<a/>")).sEncode);
    // With a UTF-8 declaration the mark stays as U+FEFF at the start.
    EXPECT_EQ(ТекстРедактора::ПрочитатьБайты(QByteArray("\xEF\xBB\xBF<?xml encoding=\"utf-8\"?>")).txt.at(0),
              QChar(0xFEFF));
    // Every byte has its character in Windows-1251: nothing is replaced, and the bytes come back.
    const ТекстРедактора::Прочитанный odd = ТекстРедактора::ПрочитатьБайты("<a>\x98\xff</a>");
    EXPECT_FALSE(odd.заменено);
    EXPECT_EQ(ТекстРедактора::Байты(odd.txt, odd.sEncode), QByteArray("<a>\x98\xff</a>"));
    // A text whose reading replaced bytes is not saved while a replacement is left in it.
    const QString replaced = QStringLiteral("<a>\uFFFD</a>");
    EXPECT_TRUE(ТекстРедактора::ЗапретСохранения(replaced, true, true).startsWith(
        QStringLiteral("Файл не сохранен: при открытии часть его байтов не удалось прочитать в кодировке UTF-8")));
    EXPECT_TRUE(ТекстРедактора::ЗапретСохранения(QStringLiteral("<a/>"), true, true).isEmpty());
    EXPECT_TRUE(ТекстРедактора::ЗапретСохранения(replaced, false, true).isEmpty()) << "a character the file held";
}

TEST(EditorText, CaptionPrefixByKind) {
    const std::pair<qint16, QString> cases[] = {
        {-2, QStringLiteral("Схема ЗУ на КПТ: ")}, {-1, QStringLiteral("Схема ЗУ на КПТ: ")},
        {1, QStringLiteral("Заявление: ")},        {77, QStringLiteral("Заявление: ")},
        {2, QStringLiteral("Межевой план: ")},     {0, QStringLiteral("Межевой план: ")},
    };
    for (const auto& [kind, prefix] : cases)
        EXPECT_EQ(ТекстРедактора::ПрефиксЗаголовка(kind), prefix) << kind;
}

TEST(EditorText, TrailingLineBreaksSetNoMark) {
    const QString txt = QStringLiteral("<MP>\r\n</MP>\r\n");
    EXPECT_FALSE(ТекстРедактора::ТекстИзменен(txt + QStringLiteral("\r\n\r\n"), txt));
    EXPECT_FALSE(ТекстРедактора::ТекстИзменен(QStringLiteral("<MP>\r\n</MP>"), txt));
    EXPECT_TRUE(ТекстРедактора::ТекстИзменен(QStringLiteral("<MP>\r\n</MP> \r\n"), txt));
    EXPECT_TRUE(ТекстРедактора::ТекстИзменен(QStringLiteral("<MP>\r\n\r\n</MP>\r\n"), txt));
    // Two characters or fewer are compared as they stand.
    EXPECT_TRUE(ТекстРедактора::ТекстИзменен(QStringLiteral("\r\n"), QString()));
}

TEST(EditorText, CountsNonOverlappingOccurrences) {
    EXPECT_EQ(ТекстРедактора::StrUtils_GetCountSubStrings(QStringLiteral("aaaa"), QStringLiteral("aa"), 1), 2);
    EXPECT_EQ(ТекстРедактора::StrUtils_GetCountSubStrings(QStringLiteral("aaaa"), QStringLiteral("aa"), 4), 0);
    EXPECT_EQ(ТекстРедактора::StrUtils_GetCountSubStrings(QStringLiteral("aaaa"), QStringLiteral("aa"), 2), 1);
    EXPECT_EQ(ТекстРедактора::StrUtils_GetCountSubStrings(QStringLiteral("a\r\nb\r\nc"), QStringLiteral("\r\n"), 1), 2);
    EXPECT_EQ(ТекстРедактора::StrUtils_GetCountSubStrings(QStringLiteral("Aa"), QStringLiteral("a"), 1), 1);
}

TEST(EditorText, SearchMovesBehindTheSelectionAndWraps) {
    const QString text = QStringLiteral("Участок один, УЧАСТОК два");
    EXPECT_EQ(ТекстРедактора::НайтиДалее(text, QStringLiteral("участок"), 0), 14);
    EXPECT_EQ(ТекстРедактора::НайтиДалее(text, QStringLiteral("участок"), 14), 0);
    EXPECT_EQ(ТекстРедактора::НайтиДалее(text, QStringLiteral("один"), 8), 8);
    EXPECT_EQ(ТекстРедактора::НайтиДалее(text, QStringLiteral("нет"), 0), std::nullopt);
}

TEST(EditorText, FontStaysBetween4And40) {
    EXPECT_EQ(ТекстРедактора::РазмерШрифта(10, true), 12);
    EXPECT_EQ(ТекстРедактора::РазмерШрифта(40, true), 40);
    EXPECT_EQ(ТекстРедактора::РазмерШрифта(39, true), 40);
    EXPECT_EQ(ТекстРедактора::РазмерШрифта(4, false), 4);
    EXPECT_EQ(ТекстРедактора::РазмерШрифта(5, false), 4);
}

TEST(EditorText, ACharacterWindows1251CannotHoldKeepsTheFileWhole) {
    using namespace editor_text_test;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("protocol.txt"));
    ASSERT_TRUE(ТекстРедактора::ЗаписатьФайл(path, QStringLiteral("Протокол\r\n"), false));
    EXPECT_EQ(readBytes(path), cp1251(QStringLiteral("Протокол\r\n")));
    QString error;
    EXPECT_FALSE(ТекстРедактора::ЗаписатьФайл(path, QStringLiteral("Протокол 😀\r\n"), false, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Windows-1251"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("😀"))) << error.toStdString();
    EXPECT_EQ(readBytes(path), cp1251(QStringLiteral("Протокол\r\n")));
    // In UTF-8 the same text is written.
    ASSERT_TRUE(ТекстРедактора::ЗаписатьФайл(path, QStringLiteral("Протокол 😀"), true));
    EXPECT_EQ(readBytes(path), QStringLiteral("Протокол 😀").toUtf8());
}

TEST(EditorText, AFailedWriteSaysWhy) {
    QString error;
    EXPECT_FALSE(ТекстРедактора::ЗаписатьФайл(QStringLiteral("/nonexistent/folder/a.xml"), QStringLiteral("<a/>"),
                                             true, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Файл \"a.xml\" не сохранен"))) << error.toStdString();
}

}  // namespace
