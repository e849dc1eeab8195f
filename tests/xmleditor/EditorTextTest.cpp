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

TEST(EditorText, TheWordUtf8AnywhereDecidesTheEncoding) {
    using namespace editor_text_test;
    const QString plan = QStringLiteral("<MP>Участок</MP>");
    // UTF-8 bytes without the word are read through Windows-1251.
    const ТекстРедактора::Прочитанный noWord = ТекстРедактора::ПрочитатьБайты(plan.toUtf8());
    EXPECT_FALSE(noWord.sEncode);
    EXPECT_EQ(noWord.txt, CodePage::decode(plan.toUtf8()));
    EXPECT_NE(noWord.txt, plan);
    // A Windows-1251 file whose comment says "UTF-8" is decoded as UTF-8.
    const QByteArray mentioned = cp1251(QStringLiteral("<!-- не UTF-8 --><MP>Участок</MP>"));
    const ТекстРедактора::Прочитанный word = ТекстРедактора::ПрочитатьБайты(mentioned);
    EXPECT_TRUE(word.sEncode);
    EXPECT_EQ(word.txt, QString::fromUtf8(mentioned));
    // A byte-order mark without the word: Windows-1251, the mark's bytes kept as letters.
    EXPECT_FALSE(ТекстРедактора::ПрочитатьБайты(QByteArray("\xEF\xBB\xBF<a/>")).sEncode);
    // With the word the mark stays as U+FEFF at the start.
    EXPECT_EQ(ТекстРедактора::ПрочитатьБайты(QByteArray("\xEF\xBB\xBF<?xml encoding=\"utf-8\"?>")).txt.at(0),
              QChar(0xFEFF));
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
