// The XML text editor's text handling apart from its window: encodings, caption, change mark,
// counting, searching, font limits and the save.

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/CodePage.h"
#include "support/QtPrinters.h"
#include "xmleditor/EditorText.h"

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
        // Valid UTF-8 beyond ASCII under a windows-1251 declaration is UTF-8 (once it showed as
        // mojibake, and typed text went in as Windows-1251 without a question).
        {"1251 declared, UTF-8 bytes", (declared1251 + plan).toUtf8(), true, declared1251 + plan},
        {"1251 declared, ASCII bytes", declared1251.toLatin1() + "<MP/>", false, declared1251 + "<MP/>"},
        {"utf-8 declared, valid", (declaredUtf8 + plan).toUtf8(), true, declaredUtf8 + plan},
        {"utf-8 declared, Windows-1251 bytes", cp1251(declaredUtf8 + plan), false, declaredUtf8 + plan},
        {"no declaration, word in a 1251 comment", cp1251(QStringLiteral("<!-- не UTF-8 -->") + plan), false,
         QStringLiteral("<!-- не UTF-8 -->") + plan},
        {"no declaration, word and valid UTF-8", (QStringLiteral("<!-- UTF-8 -->") + plan).toUtf8(), true,
         QStringLiteral("<!-- UTF-8 -->") + plan},
        // Valid UTF-8 beyond ASCII without a declaration is UTF-8 by XML's own rule (once it was
        // shown through Windows-1251, and Cyrillic typed into it was written in Windows-1251).
        {"no declaration, valid UTF-8", plan.toUtf8(), true, plan},
        {"no declaration, plain ASCII", "<MP>1</MP>", false, "<MP>1</MP>"},
        {"no declaration, Windows-1251", cp1251(plan), false, plan},
        // A declaration naming an encoding the editor does not write is read as none.
        {"koi8-r declared, UTF-8 bytes", ("<?xml version=\"1.0\" encoding=\"KOI8-R\"?>" + plan).toUtf8(), true,
         "<?xml version=\"1.0\" encoding=\"KOI8-R\"?>" + plan},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ТекстРедактора::Прочитанный read = ТекстРедактора::ПрочитатьБайты(c.bytes);
        EXPECT_EQ(read.sEncode, c.utf8);
        // Read otherwise than declared: a declaration naming the encoding the bytes are not in.
        const std::optional<bool> declared = ТекстРедактора::Utf8ПоИмени(ТекстРедактора::ОбъявленнаяКодировка(c.bytes));
        EXPECT_EQ(read.неПоОбъявлению, declared && *declared != c.utf8);
        EXPECT_EQ(read.txt, c.text);
        EXPECT_FALSE(read.заменено);
        // What is read is what a save writes.
        EXPECT_EQ(ТекстРедактора::Байты(read.txt, read.sEncode), c.bytes);
    }
    EXPECT_EQ(ТекстРедактора::ОбъявленнаяКодировка("<?xml version=\"1.0\"?><a encoding=\"utf-8\"/>"), QByteArray());
    EXPECT_EQ(ТекстРедактора::ОбъявленнаяКодировка("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"Windows-1251\" ?>"),
              QByteArray("windows-1251"));
    // A byte-order mark before valid UTF-8: UTF-8, the mark kept as U+FEFF.
    EXPECT_EQ(ТекстРедактора::ПрочитатьБайты(QByteArray("\xEF\xBB\xBF<a/>")).txt, QStringLiteral("\uFEFF<a/>"));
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

// A UTF-8 file cut inside its last character is decoded whole: the half character is a bad
// byte, replaced and marked, never dropped (a stateful decoder kept it back for bytes to come).
TEST(EditorText, AFileCutInsideACharacterShowsTheCut) {
    const QByteArray half = QStringLiteral("Ж").toUtf8().left(1);
    for (const QByteArray& head : {QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><a>"), QByteArray("<a>")}) {
        SCOPED_TRACE(head.toStdString());
        const ТекстРедактора::Прочитанный read = ТекстРедактора::ПрочитатьБайты(head + QStringLiteral("Участок").toUtf8() + half);
        EXPECT_TRUE(read.sEncode);
        EXPECT_TRUE(read.заменено);
        EXPECT_EQ(read.txt, QString::fromLatin1(head) + QStringLiteral("Участок\uFFFD"));
        EXPECT_FALSE(ТекстРедактора::ЗапретСохранения(read.txt, read.заменено, read.sEncode).isEmpty());
    }
}

// A UTF-8 declaration over UTF-8 text with a few bad bytes is read as UTF-8 with the bad bytes
// replaced (and the save refused while they show); over Windows-1251 text it is read as
// Windows-1251, otherwise than the declaration says.
TEST(EditorText, AUtf8DeclarationOverAFewBadBytesStaysUtf8) {
    using namespace editor_text_test;
    const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    const QByteArray bad = declaration + QStringLiteral("<MP>Участок</MP>").toUtf8() + "\xFF<a>Жук</a>";
    const ТекстРедактора::Прочитанный read = ТекстРедактора::ПрочитатьБайты(bad);
    EXPECT_TRUE(read.sEncode);
    EXPECT_TRUE(read.заменено);
    EXPECT_FALSE(read.неПоОбъявлению);
    EXPECT_EQ(read.txt, QString::fromLatin1(declaration) + QStringLiteral("<MP>Участок</MP>\uFFFD<a>Жук</a>"));
    const ТекстРедактора::Прочитанный other = ТекстРедактора::ПрочитатьБайты(declaration + cp1251(QStringLiteral("<MP>Участок</MP>")));
    EXPECT_FALSE(other.sEncode);
    EXPECT_TRUE(other.неПоОбъявлению);
    EXPECT_EQ(other.txt, QString::fromLatin1(declaration) + QStringLiteral("<MP>Участок</MP>"));
}

// A save writes the encoding the text's own declaration names, else the one it was read in;
// it asks when the file was read otherwise than declared or the declaration names another.
namespace editor_text_test {
// How a file was read: UTF-8, otherwise than declared, an XML document, ASCII bytes.
ТекстРедактора::Прочтение читано(bool utf8, bool otherwise, bool xml, bool ascii) {
    ТекстРедактора::Прочтение read;
    read.utf8 = utf8;
    read.неПоОбъявлению = otherwise;
    read.документXML = xml;
    read.толькоAscii = ascii;
    return read;
}
}  // namespace editor_text_test

TEST(EditorText, TheSaveFollowsTheTextsOwnDeclaration) {
    using editor_text_test::читано;
    const QString utf8 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>");
    const QString cp1251 = QStringLiteral("\uFEFF<?xml version='1.0' encoding='windows-1251'?><a/>");
    const QString koi8 = QStringLiteral("<?xml version=\"1.0\" encoding=\"koi8-r\"?><a/>");
    const QString cyrillic = QStringLiteral("<a>Жук</a>");
    const struct {
        const char* name;
        QString text;
        ТекстРедактора::Прочтение read;  // UTF-8, otherwise than declared, a registry document, ASCII bytes
        bool utf8;
        const char* question;  // the start of the question ("" none)
    } cases[] = {
        {"none, read as UTF-8", "<a/>", читано(true, false, true, false), true, ""},
        {"none, read as Windows-1251", "<a/>", читано(false, false, true, false), false, ""},
        // XML without a declaration is UTF-8: Cyrillic typed into a plain ASCII document goes so.
        {"none, Cyrillic typed into ASCII", cyrillic, читано(false, false, true, true), true, ""},
        {"none, Cyrillic in a Windows-1251 document", cyrillic, читано(false, false, true, false), true,
         "У документа нет объявления XML, а без него XML читается в кодировке UTF-8; файл же был прочитан в кодировке Windows-1251."},
        {"none, Cyrillic in a plain text", cyrillic, читано(false, false, false, true), false, ""},
        {"none, Cyrillic read as UTF-8", cyrillic, читано(true, false, true, false), true, ""},
        {"UTF-8", utf8, читано(false, false, true, false), true, ""},
        {"windows-1251 after a mark", cp1251, читано(true, false, true, false), false, ""},
        {"UTF-8 over Windows-1251 bytes", utf8, читано(false, true, true, false), true, "Файл был прочитан в кодировке Windows-1251, хотя его объявление XML называет кодировку UTF-8"},
        {"windows-1251 over UTF-8 bytes", cp1251.sliced(1), читано(true, true, true, false), false, "Файл был прочитан в кодировке UTF-8, хотя его объявление XML называет кодировку Windows-1251"},
        // A UTF-8 byte-order mark says UTF-8: the answer proposed keeps the bytes, the mark with them.
        {"windows-1251 over UTF-8 bytes behind a mark", cp1251, читано(true, true, true, false), true, "Файл был прочитан в кодировке UTF-8, хотя его объявление XML называет кодировку Windows-1251"},
        {"the declaration mended to the bytes", cp1251, читано(false, true, true, false), false, ""},
        {"koi8-r read otherwise", koi8, читано(false, false, true, false), true, "Объявление XML называет кодировку \"koi8-r\", но записать файл в ней нельзя: файл был прочитан не в ней, а в кодировке Windows-1251."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ТекстРедактора::КодировкаЗаписи encoding = ТекстРедактора::ВыбратьКодировкуЗаписи(c.text, c.read);
        EXPECT_EQ(encoding.utf8, c.utf8);
        if (*c.question)
            EXPECT_TRUE(encoding.вопрос.startsWith(QString::fromUtf8(c.question))) << encoding.вопрос.toStdString();
        else
            EXPECT_TRUE(encoding.вопрос.isEmpty()) << encoding.вопрос.toStdString();
    }
    // The mark has no place in Windows-1251: it is left out.
    EXPECT_EQ(ТекстРедактора::Байты(cp1251, false), QByteArray("<?xml version='1.0' encoding='windows-1251'?><a/>"));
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
