// The XML editor over files in the encodings other programs write (tests/data/xmleditor): each is
// shown as its text, and Ctrl+S writes what its declaration and its next reading say, or asks,
// or refuses; the bytes are compared after each save and a strict XML reader reads the typed
// text back.

#include <QFile>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "../EditorTestFiles.h"
#include "EditorWindowDriving.h"

#include "platform/CodePage.h"
#include "platform/SettingsStore.h"
#include "support/DialogDriver.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"
#include "support/WidgetDriving.h"
#include "xmleditor/widgets/XmlEditorWindow.h"

namespace {

namespace xml_editor_encodings_test {

using namespace xml_editor_driving;

QByteArray fixture(const char* name) {
    return readEditorFile(QStringLiteral(TESSERA_TEST_DATA_DIR "/xmleditor/") + QString::fromUtf8(name));
}

// The text with its first ">7<" typed over by `typed`.
QString typedOver(QString text, const QString& typed) { return text.replace(QStringLiteral(">7<"), typed); }

class XmlEditorEncodingsTest : public testing::Test {
protected:
    // The file (its bytes under its name in the test's folder) opened and shown.
    bool open(const char* name, const QByteArray& bytes) {
        path = writeEditorFile(dir, QString::fromUtf8(name), bytes);
        if (!window.ОткрытьФайл(path))
            return false;
        window.show();
        const bool shown = QTest::qWaitForWindowExposed(&window, modal::kAMomentMs);
        window.textBox()->setFocus();
        return shown;
    }
    // Types `typed` over the first ">7<" of the text.
    void typeOverSeven(const QString& typed) {
        QTextCursor cursor = window.textBox()->document()->find(QStringLiteral(">7<"));
        ASSERT_FALSE(cursor.isNull());
        window.textBox()->setTextCursor(cursor);
        Напечатать(window.textBox(), typed);
    }
    // Ctrl+S, each message box answered with `button`; their texts.
    QStringList save(const QString& button, const QString& shot = {}) {
        ButtonAnswerer answer(button, shot);
        QTest::keyClick(window.textBox(), Qt::Key_S, Qt::ControlModifier);
        return answer.messages;
    }
    QByteArray saved() const { return readEditorFile(path); }

    TemporarySettings settings;
    RealDialogs dialogs;
    QTemporaryDir dir;
    XmlEditorWindow window;
    QString path;
};

}  // namespace xml_editor_encodings_test

using xml_editor_encodings_test::XmlEditorEncodingsTest;

// UTF-16 without a byte-order mark whose zero bytes do not tell its byte order (an emoji, «Ā Ѐ
// 一», text mostly in Cyrillic): recognised by XML's own start, shown as its text, and written
// back in UTF-16 in its byte order, with the mark, without a question.
TEST_F(XmlEditorEncodingsTest, Utf16WithoutAMarkIsReadAndWrittenInUtf16) {
    using namespace xml_editor_encodings_test;
    const struct {
        const char* file;
        QStringConverter::Encoding order;
        const char* note;
    } cases[] = {
        {"utf16le-emoji.xml", QStringConverter::Utf16LE, "😀😀😀😀😀😀😀😀😀😀😀😀"},
        {"utf16be-letters.xml", QStringConverter::Utf16BE, "Ā Ѐ 一 Ā Ѐ 一 Ā Ѐ 一 Ā Ѐ 一 "},
        {"utf16le-cyrillic.xml", QStringConverter::Utf16LE, "Земельный участок образован путем раздела земельного участка"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray bytes = fixture(c.file);
        ASSERT_FALSE(bytes.isEmpty());
        QStringDecoder decoder(c.order);
        const QString text = decoder.decode(bytes);
        ASSERT_TRUE(open(c.file, bytes));
        EXPECT_EQ(window.textBox()->toPlainText(), QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        typeOverSeven(QStringLiteral(">Участок 7<"));
        EXPECT_EQ(save(QStringLiteral("Отмена")), QStringList{}) << "no question";
        QStringEncoder encoder(c.order, QStringConverter::Flag::WriteBom);
        EXPECT_EQ(saved(), QByteArray(encoder.encode(typedOver(text, QStringLiteral(">Участок 7<")))));
        EXPECT_EQ(parsedFirstChildText(saved()), QStringLiteral("Участок 7"));
        EXPECT_EQ(parsedFirstChildText(saved(), 1), QString::fromUtf8(c.note));
    }
}

// A UTF-8 file with a character cut in the middle (its lead byte alone), with a declaration and
// without: the cut shows as "\uFFFD" (never as the letter «Р» of Windows-1251), and Ctrl+S
// refuses to write over the file, however the text was changed.
TEST_F(XmlEditorEncodingsTest, ACharacterCutInTheMiddleIsShownAndNotSavedOver) {
    using namespace xml_editor_encodings_test;
    for (const char* file : {"utf8-cut-middle.xml", "cut-middle.xml"}) {
        SCOPED_TRACE(file);
        const QByteArray bytes = fixture(file);
        ASSERT_TRUE(open(file, bytes));
        EXPECT_TRUE(window.textBox()->toPlainText().contains(QStringLiteral("<Note>a\uFFFDb</Note>")))
            << window.textBox()->toPlainText().toStdString();
        typeOverSeven(QStringLiteral(">Участок 7<"));
        const QStringList messages = save(QStringLiteral("OK"));
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(
            QStringLiteral("Файл не сохранен: при открытии часть его байтов не удалось прочитать в кодировке UTF-8")))
            << messages[0].toStdString();
        EXPECT_EQ(saved(), bytes);
    }
}

// An ASCII XML file missing its closing tag opens as a plain text; mended in the editor (the tag
// typed, Cyrillic with it), it is XML, and Ctrl+S writes it in UTF-8, XML's encoding without a
// declaration.
TEST_F(XmlEditorEncodingsTest, AnXmlFileMendedInTheEditorIsWrittenInUtf8) {
    using namespace xml_editor_encodings_test;
    const QByteArray bytes = fixture("unclosed.xml");
    ASSERT_TRUE(open("unclosed.xml", bytes));
    EXPECT_TRUE(window.простойТекст());
    typeOverSeven(QStringLiteral(">Участок 7<"));
    window.textBox()->moveCursor(QTextCursor::End);
    Напечатать(window.textBox(), QStringLiteral("</root>"));
    EXPECT_EQ(save(QStringLiteral("Отмена")), QStringList{}) << "no question";
    EXPECT_EQ(saved(), typedOver(QString::fromLatin1(bytes), QStringLiteral(">Участок 7<")).toUtf8() + "</root>");
    EXPECT_EQ(parsedFirstChildText(saved()), QStringLiteral("Участок 7"));
}

// A KOI8-R declaration over a text that gained «№», which KOI8-R has no place for: Ctrl+S asks,
// «Записать в UTF-8» writes UTF-8 with the declaration naming it, «Отмена» keeps the file.
TEST_F(XmlEditorEncodingsTest, ADeclaredEncodingWithoutPlaceForACharacterAsks) {
    using namespace xml_editor_encodings_test;
    const QByteArray bytes = fixture("koi8r.xml");
    QStringDecoder koi8r("KOI8-R");
    const QString text = koi8r.decode(bytes);
    const QString typed = typedOver(text, QStringLiteral(">№ 7<"));
    for (const char* button : {"Отмена", "Записать в UTF-8"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(open("koi8r.xml", bytes));
        EXPECT_TRUE(window.textBox()->toPlainText().contains(QStringLiteral("<Note>Жук</Note>")));
        typeOverSeven(QStringLiteral(">№ 7<"));
        const QStringList messages = save(QString::fromUtf8(button), QStringLiteral("xml-editor-koi8r-question"));
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0], QStringLiteral("Объявление XML называет кодировку \"koi8-r\", но записать файл в ней "
                                              "нельзя: в ней нет места некоторым знакам текста. Записать файл в UTF-8 "
                                              "или в Windows-1251? Объявление XML будет исправлено: оно назовет "
                                              "выбранную кодировку."));
        if (QByteArray(button) == "Отмена") {
            EXPECT_EQ(saved(), bytes);
            continue;
        }
        const QString written = QString(typed).replace(QStringLiteral("KOI8-R"), QStringLiteral("UTF-8"));
        EXPECT_EQ(saved(), written.toUtf8());
        EXPECT_EQ(parsedFirstChildText(saved()), QStringLiteral("№ 7"));
        EXPECT_TRUE(window.textBox()->toPlainText().startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")));
    }
}

// The same question over a registry extract of one line, shown in display blocks: the box then
// holds the text written (the declaration naming UTF-8), still in display blocks and unmarked,
// and the next key marks it.
TEST_F(XmlEditorEncodingsTest, ADeclarationRewrittenInALineOfDisplayBlocks) {
    using namespace xml_editor_encodings_test;
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"KOI8-R\"?><KPT>");
    for (int n = 1; n <= 200; ++n)
        text += QStringLiteral("<Parcel><Name>Участок %1</Name></Parcel>").arg(n);
    text += QStringLiteral("</KPT>");
    QStringEncoder koi8r("KOI8-R");
    ASSERT_TRUE(open("kpt.xml", koi8r.encode(text)));
    ASSERT_TRUE(window.textBox()->hasContinuations());
    window.textBox()->moveCursor(QTextCursor::End);
    Напечатать(window.textBox(), QStringLiteral("№"));
    ASSERT_EQ(save(QStringLiteral("Записать в UTF-8")).size(), 1);
    const QString written = QString(text).replace(QStringLiteral("KOI8-R"), QStringLiteral("UTF-8")) + QStringLiteral("№");
    EXPECT_EQ(saved(), written.toUtf8());
    EXPECT_EQ(window.textBox()->текст(), written);
    EXPECT_TRUE(window.textBox()->hasContinuations());
    EXPECT_FALSE(window.изменен());
    window.textBox()->setTextCursor(QTextCursor(window.textBox()->document()->findBlockByNumber(3)));
    QTest::keyClick(window.textBox(), Qt::Key_X);
    EXPECT_TRUE(window.изменен());
}

// A windows-1251 declaration longer than 4096 characters: the save sees it as the reading did
// and writes Windows-1251 without a question.
TEST_F(XmlEditorEncodingsTest, ALongDeclarationIsSeenByTheSave) {
    using namespace xml_editor_encodings_test;
    const QByteArray bytes = fixture("long-declaration-1251.xml");
    ASSERT_TRUE(open("long-declaration-1251.xml", bytes));
    EXPECT_TRUE(window.textBox()->toPlainText().contains(QStringLiteral("<Note>Жук</Note>")));
    typeOverSeven(QStringLiteral(">Участок 7<"));
    EXPECT_EQ(save(QStringLiteral("Отмена")), QStringList{}) << "no question";
    EXPECT_EQ(saved(), *CodePage::encode(typedOver(CodePage::decode(bytes), QStringLiteral(">Участок 7<"))));
    EXPECT_EQ(parsedFirstChildText(saved()), QStringLiteral("Участок 7"));
}

// Windows-1251 text that would read back as another encoding: beginning with «юя» or «яю» (the
// bytes of a UTF-16 byte-order mark) it is offered in UTF-8, which reads back as typed; a file
// whose bytes held a zero is not written in one byte a character without a question, and the
// question's default writes nothing.
TEST_F(XmlEditorEncodingsTest, EachSaveReadsBackAsWritten) {
    using namespace xml_editor_encodings_test;
    const QString protocol = QStringLiteral("Протокол проверки\r\n");
    for (const char* start : {"юя", "яю"}) {
        for (const char* button : {"Отмена", "Записать в UTF-8"}) {
            SCOPED_TRACE(std::string(start) + " " + button);
            const QByteArray bytes = *CodePage::encode(protocol);
            ASSERT_TRUE(open("protocol.txt", bytes));
            window.textBox()->moveCursor(QTextCursor::Start);
            Напечатать(window.textBox(), QString::fromUtf8(start));
            const QStringList messages = save(QString::fromUtf8(button), QStringLiteral("xml-editor-reads-otherwise"));
            ASSERT_EQ(messages.size(), 1);
            EXPECT_EQ(messages[0], QStringLiteral("Записанный в кодировке Windows-1251, файл при следующем открытии "
                                                  "прочитался бы иначе: его байты были бы приняты за текст в кодировке "
                                                  "UTF-16. Записать файл в UTF-8?"));
            const QString typed = QString::fromUtf8(start) + protocol;
            EXPECT_EQ(saved(), QByteArray(button) == "Отмена" ? bytes : typed.toUtf8());
            XmlEditorWindow reopened;
            ASSERT_TRUE(reopened.ОткрытьФайл(path));
            EXPECT_EQ(reopened.txt(), QByteArray(button) == "Отмена" ? protocol : typed);
        }
    }
    const QByteArray zero = fixture("zero-byte.txt");
    // No button of the caption "(по умолчанию)": the default button is pressed, which writes nothing.
    for (const char* button : {"Отмена", "Записать в Windows-1251", "(по умолчанию)"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(open("zero-byte.txt", zero));
        window.textBox()->moveCursor(QTextCursor::End);
        Напечатать(window.textBox(), QStringLiteral("Жук"));
        const QStringList messages = save(QString::fromUtf8(button), QStringLiteral("xml-editor-zero-bytes"));
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("В файле были нулевые байты, каких не бывает в тексте в "
                                                          "кодировке Windows-1251")))
            << messages[0].toStdString();
        EXPECT_EQ(saved(), QByteArray(button) == "Записать в Windows-1251" ? zero + *CodePage::encode(QStringLiteral("Жук"))
                                                                           : zero);
    }
}

// A Windows-1251 document without a declaration whose bytes hold a zero: Ctrl+S asks the question
// of the zero bytes first, and alone (not the one of the missing declaration, whose default
// would write UTF-8); its default writes nothing, «Записать в Windows-1251» writes the text as
// typed in the encoding it was read in.
TEST_F(XmlEditorEncodingsTest, TheZeroBytesQuestionComesFirstForADocumentWithoutADeclaration) {
    using namespace xml_editor_encodings_test;
    const QString text = QStringLiteral("<MP><Note>Жук") + QChar(0) + QStringLiteral("</Note><Name>7</Name></MP>\r\n");
    const QByteArray bytes = *CodePage::encode(text);
    ASSERT_TRUE(bytes.contains('\0'));
    // No button of the caption "(по умолчанию)": the default button is pressed.
    for (const char* button : {"(по умолчанию)", "Записать в Windows-1251"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(open("no-declaration-zero.xml", bytes));
        typeOverSeven(QStringLiteral(">Участок 7<"));
        const QStringList messages = save(QString::fromUtf8(button), QStringLiteral("xml-editor-zero-bytes-first"));
        ASSERT_EQ(messages.size(), 1) << messages.join(u'\n').toStdString();
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("В файле были нулевые байты, каких не бывает в тексте в "
                                                          "кодировке Windows-1251")))
            << messages[0].toStdString();
        EXPECT_EQ(saved(), QByteArray(button) == "Записать в Windows-1251"
                               ? *CodePage::encode(typedOver(text, QStringLiteral(">Участок 7<")))
                               : bytes);
    }
}

// UTF-32 with its mark in either byte order, and without one (known by XML's own start "<" in
// four bytes): shown as its text, and Ctrl+S writes the typed text back in UTF-32, in its byte
// order, with the mark when the file had one, without a question; a strict XML reader reads it.
TEST_F(XmlEditorEncodingsTest, Utf32IsReadAndWrittenInUtf32) {
    using namespace xml_editor_encodings_test;
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-32\"?>\r\n<root><Name>7</Name>"
                                        "<Note>Жук 😀</Note></root>\r\n");
    const struct {
        const char* file;
        QStringConverter::Encoding order;
        bool mark;
    } cases[] = {
        {"utf32le-mark.xml", QStringConverter::Utf32LE, true},
        {"utf32be-mark.xml", QStringConverter::Utf32BE, true},
        {"utf32be.xml", QStringConverter::Utf32BE, false},
        {"utf32le.xml", QStringConverter::Utf32LE, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto utf32 = [&c](const QString& t) {
            QStringEncoder encoder(c.order, c.mark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
            return QByteArray(encoder.encode(t));
        };
        ASSERT_TRUE(open(c.file, utf32(text)));
        EXPECT_EQ(window.textBox()->toPlainText(), QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        typeOverSeven(QStringLiteral(">Участок 7<"));
        EXPECT_EQ(save(QStringLiteral("Отмена")), QStringList{}) << "no question";
        EXPECT_EQ(saved(), utf32(typedOver(text, QStringLiteral(">Участок 7<"))));
        // libxml2 stumbles over UTF-32; pugixml knows it by its start as the editor does.
        pugi::xml_document document;
        ASSERT_TRUE(document.load_buffer(saved().constData(), size_t(saved().size())));
        EXPECT_STREQ(document.child("root").child_value("Name"), "Участок 7");
        EXPECT_STREQ(document.child("root").child_value("Note"), "Жук 😀");
        if (c.mark)
            continue;
        // Without a mark the file is known by its "<" alone: a text that no longer starts so is
        // not written, and the message says why.
        const QByteArray kept = saved();
        window.textBox()->moveCursor(QTextCursor::Start);
        Напечатать(window.textBox(), QStringLiteral("x"));
        const QStringList messages = save(QString());
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Файл не сохранен: записанный в кодировке UTF-32, он при "
                                                          "следующем открытии прочитался бы иначе")))
            << messages[0].toStdString();
        EXPECT_TRUE(messages[0].endsWith(QStringLiteral("должен начинаться со знака \"<\" (перед ним допустимы только "
                                                        "пробелы и переводы строк).")))
            << messages[0].toStdString();
        EXPECT_EQ(saved(), kept);
    }
}

// A character that lost its lead byte (its continuation bytes alone, in an ASCII file), under a
// UTF-8 declaration and in XML without one: shown as "\uFFFD", never as letters of
// Windows-1251 («џ», «Ђ», «–»), and Ctrl+S answered by default keeps the file's bytes.
TEST_F(XmlEditorEncodingsTest, ACharacterThatLostItsLeadByteKeepsItsBytes) {
    using namespace xml_editor_encodings_test;
    const QByteArray body = "<root><Name>7</Name><Note>a\x9F\x80 b\x96 c</Note></root>\r\n";
    const QByteArray declared = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + body;
    for (const QByteArray& bytes : {declared, body}) {
        SCOPED_TRACE(bytes.left(20).toStdString());
        ASSERT_TRUE(open("remnant.xml", bytes));
        const QString shown = window.textBox()->toPlainText();
        EXPECT_TRUE(shown.contains(QChar(QChar::ReplacementCharacter))) << shown.toStdString();
        for (const QString& letter : {QStringLiteral("џ"), QStringLiteral("Ђ"), QStringLiteral("–")})
            EXPECT_FALSE(shown.contains(letter)) << shown.toStdString();
        typeOverSeven(QStringLiteral(">Участок 7<"));
        const QStringList messages = save(QString());
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Файл не сохранен: при открытии часть его байтов не удалось "
                                                          "прочитать в кодировке UTF-8")))
            << messages[0].toStdString();
        EXPECT_EQ(saved(), bytes);
    }
}

// A file whose lines end some in LF, some in CR LF: saved unchanged it keeps its bytes; with a
// line typed over, every other line keeps its own end.
TEST_F(XmlEditorEncodingsTest, MixedLineEndsAreKeptLineByLine) {
    using namespace xml_editor_encodings_test;
    const QByteArray bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<root>\n<Name>7</Name>\r\n<Note>Жук</Note>\n"
                             "\n</root>\r\n";
    ASSERT_TRUE(open("mixed.xml", bytes));
    EXPECT_EQ(save(QStringLiteral("Отмена")), QStringList{}) << "no question";
    EXPECT_EQ(saved(), bytes);
    typeOverSeven(QStringLiteral(">Участок 7<"));
    window.textBox()->moveCursor(QTextCursor::End);
    Напечатать(window.textBox(), QStringLiteral("<!-- конец -->"));
    EXPECT_EQ(save(QStringLiteral("Отмена")), QStringList{}) << "no question";
    EXPECT_EQ(saved(), QByteArray(bytes).replace(">7<", QStringLiteral(">Участок 7<").toUtf8()) +
                           QStringLiteral("<!-- конец -->").toUtf8());
}

// A CR alone and U+2029 start a new line in the text box as LF does: a file that holds them
// (among CR LF lines, among LF lines, CR alone throughout, a CR before a CR LF) is not marked
// changed by its opening, saved unedited keeps its bytes, and with a line typed over, every line
// untouched keeps its own end.
TEST_F(XmlEditorEncodingsTest, ACarriageReturnAloneOrAParagraphSeparatorKeepsItsBytes) {
    using namespace xml_editor_encodings_test;
    const QByteArray start = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    const QByteArray cases[] = {
        start + "\r\n<root>\r\n<Name>7</Name>\r\n<Note>Жук\rЖук</Note>\r\n</root>\r\n",
        start + "\n<root>\n<Name>7</Name>\r<Note>Жук\rЖук</Note>\n</root>\n",
        start + "\r<root>\r<Name>7</Name>\r<Note>Жук</Note>\r</root>\r",
        start + "\r\n<root>\r\n<Name>7</Name>\r\n<Note>Жук\xE2\x80\xA9Жук</Note>\r\n</root>\r\n",
        start + "\r\n<root>\r\r\n<Name>7</Name>\r\n<Note>Жук\r</Note>\r\n</root>",
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toStdString());
        ASSERT_TRUE(open("cr.xml", bytes));
        EXPECT_FALSE(window.windowTitle().endsWith(QStringLiteral(" *"))) << window.windowTitle().toStdString();
        EXPECT_EQ(save(QStringLiteral("Отмена")), QStringList{}) << "no question";
        EXPECT_EQ(saved(), bytes);
        typeOverSeven(QStringLiteral(">Участок 7<"));
        EXPECT_EQ(save(QStringLiteral("Отмена")), QStringList{}) << "no question";
        EXPECT_EQ(saved(), QByteArray(bytes).replace(">7<", QStringLiteral(">Участок 7<").toUtf8()));
    }
}

// A declaration naming Windows-1251, whole or garbled, behind a UTF-8 byte-order mark: Ctrl+S
// asks, and its default answer keeps the file's bytes, the mark with them; «Записать в
// Windows-1251» writes the text without the mark, and the file reads back as the editor holds it.
TEST_F(XmlEditorEncodingsTest, ADeclarationBehindAUtf8MarkReadsBackAsWritten) {
    using namespace xml_editor_encodings_test;
    for (const QByteArray& declaration :
         {QByteArray("<?xml version=\"1.0\" encoding=\"windows-1251\"?>"),
          QByteArray("<?xml version=\"51.0\" encoding=\"windows-1251\"?>"),
          QByteArray("<?xml ersion=\"1.0\" encoding=\"windows-1251\"1?>")}) {
        for (const char* button : {"", "Записать в Windows-1251"}) {
            SCOPED_TRACE(declaration.toStdString() + " " + button);
            const QByteArray bytes = "\xEF\xBB\xBF" + declaration + "\r\n<root><Name>7</Name></root>\r\n";
            ASSERT_TRUE(open("marked.xml", bytes));
            const QStringList messages = save(QString::fromUtf8(button));
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Файл был прочитан в кодировке UTF-8, хотя его объявление")))
                << messages[0].toStdString();
            EXPECT_EQ(saved(), *button ? bytes.sliced(3) : bytes);
            XmlEditorWindow reopened;
            ASSERT_TRUE(reopened.ОткрытьФайл(path));
            EXPECT_EQ(reopened.txt(), window.txt());
        }
    }
}

}  // namespace
