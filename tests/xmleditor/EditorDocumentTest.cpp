// The XML text editor's document apart from its window: open, new, save, the change mark, the
// mode and the caption.

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "EditorTestFiles.h"

#include "model/XmlOutput.h"
#include "support/QtPrinters.h"
#include "xmleditor/EditorDocument.h"

TEST(EditorDocument, OpeningReadsTheFileAndANewDocumentStartsInTheFolderOpenedOver) {
    QTemporaryDir dir;
    const QString path = writeEditorFile(dir, "MP.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<MP/>\r\n");
    ОкноРедактораXML window;
    window.txt = QStringLiteral("Протокол");
    window.sd = QStringLiteral("/протоколы");
    window.sfl = QStringLiteral("Протокол.txt");
    window.sLog = true;
    ДокументРедактораXML document(window);
    EXPECT_EQ(document.путь(), QStringLiteral("/протоколы/Протокол.txt"));
    EXPECT_TRUE(document.простойТекст());
    EXPECT_EQ(document.папкаОткрытия(), QStringLiteral("/протоколы"));

    ASSERT_TRUE(document.открыть(path));
    EXPECT_EQ(document.сохраненныйТекст(), QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<MP/>\r\n"));
    EXPECT_EQ(document.папка(), dir.path());
    EXPECT_EQ(document.имяФайла(), QStringLiteral("MP.xml"));
    EXPECT_TRUE(document.utf8());
    EXPECT_FALSE(document.простойТекст());
    // A vanished file leaves the document as it was.
    EXPECT_FALSE(document.открыть(dir.filePath("нет.xml")));
    EXPECT_EQ(document.имяФайла(), QStringLiteral("MP.xml"));

    document.создать();
    EXPECT_TRUE(document.путь().isEmpty());
    EXPECT_EQ(document.папка(), QStringLiteral("/протоколы"));
    EXPECT_TRUE(document.сохраненныйТекст().isEmpty());
    EXPECT_TRUE(document.utf8());
}

// The caption by the file's kind; a file of no registry kind makes the document a plain text,
// captioned with its bare path from then on.
TEST(EditorDocument, TheCaptionAndTheModeFollowTheFilesKind) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        QByteArray bytes;
        const char* prefix;
        bool plain;
    } cases[] = {
        {"scheme.xml", "<SchemaParcels><FormingMethod/></SchemaParcels>", "Схема ЗУ на КПТ: ", false},
        {"st.xml", "<StatementGKN/>", "Заявление: ", false},
        {"mp.xml", "<MP Version=\"08\"/>", "Межевой план: ", false},
        {"temp.txt", "Кадастровые работы\r\n", "Межевой план: ", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeEditorFile(dir, QString::fromUtf8(c.name), c.bytes);
        ДокументРедактораXML document;
        ASSERT_TRUE(document.открыть(path));
        document.обновитьЗаголовок();
        EXPECT_EQ(document.заголовок(), QString::fromUtf8(c.prefix) + path);
        EXPECT_EQ(document.простойТекст(), c.plain);
        document.обновитьЗаголовок();
        EXPECT_EQ(document.заголовок(), c.plain ? path : QString::fromUtf8(c.prefix) + path);
    }
}

// The mark comes from the text, never from the caption: a file whose name holds "*" is not
// changed, and the mark goes with the save.
TEST(EditorDocument, TheChangeMarkComesFromTheTextAndGoesWithTheSave) {
    QTemporaryDir dir;
    // A plan that declares Windows-1251 (without a declaration Cyrillic would go in UTF-8).
    const QString declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?>");
    const QString path = writeEditorFile(dir, "план*1.xml", (declaration + "\r\n<MP>\r\n</MP>\r\n").toLatin1());
    ДокументРедактораXML document;
    ASSERT_TRUE(document.открыть(path));
    document.обновитьЗаголовок();
    EXPECT_FALSE(document.изменен());
    EXPECT_EQ(document.заголовок(), QStringLiteral("Межевой план: ") + path);
    const QString shown = document.текстДляПоказа(document.сохраненныйТекст());
    EXPECT_EQ(shown, declaration + QStringLiteral("\n<MP>\n</MP>\n"));
    // Line breaks added at the end are no change.
    EXPECT_FALSE(document.отметитьИзменение(document.текстФайла(shown + QStringLiteral("\n\n"))));
    EXPECT_FALSE(document.изменен());
    const QString changed = document.текстФайла(shown + QStringLiteral("<!---->"));
    EXPECT_EQ(changed, declaration + QStringLiteral("\r\n<MP>\r\n</MP>\r\n<!---->"));
    EXPECT_TRUE(document.отметитьИзменение(changed));
    EXPECT_FALSE(document.отметитьИзменение(changed)) << "set once";
    EXPECT_TRUE(document.изменен());
    EXPECT_EQ(document.заголовок(), QStringLiteral("Межевой план: ") + path + QStringLiteral(" *"));

    // A character Windows-1251 cannot hold: refused, the mark and the file stay.
    QString error;
    EXPECT_FALSE(document.сохранить(path, changed + QStringLiteral("😀"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("😀"))) << error.toStdString();
    EXPECT_TRUE(document.изменен());
    EXPECT_EQ(readEditorFile(path), (declaration + "\r\n<MP>\r\n</MP>\r\n").toLatin1());

    const QString other = dir.filePath(QStringLiteral("другой.xml"));
    ASSERT_TRUE(document.сохранить(other, changed, &error)) << error.toStdString();
    EXPECT_FALSE(document.изменен());
    EXPECT_EQ(document.имяФайла(), QStringLiteral("другой.xml"));
    EXPECT_EQ(document.сохраненныйТекст(), changed);
    EXPECT_EQ(readEditorFile(other), (declaration + "\r\n<MP>\r\n</MP>\r\n<!---->").toLatin1());
}

// The byte-order mark and the file's line breaks are kept aside while the text is shown.
TEST(EditorDocument, TheShownTextLosesTheMarkAndTheBreaksAndTheSavedTextGetsThemBack) {
    ДокументРедактораXML document;
    const QString file = QChar(0xFEFF) + QStringLiteral("<MP>\r\n<a/>\r\n</MP>");
    const QString shown = document.текстДляПоказа(file);
    EXPECT_EQ(shown, QStringLiteral("<MP>\n<a/>\n</MP>"));
    EXPECT_EQ(document.текстФайла(shown), file);
    EXPECT_EQ(document.текстФайла(document.текстДляПоказа(QStringLiteral("a\nb"))), QStringLiteral("a\nb"));
}
