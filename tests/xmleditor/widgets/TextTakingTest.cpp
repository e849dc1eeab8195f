// The taking of the text box's text a slice of blocks at a time gives exactly the text the box
// gives at once (lines joined by "\n", display blocks of long lines joined by nothing), and sees a
// change of the document made between its slices.

#include <QPlainTextDocumentLayout>
#include <QString>
#include <QTextCursor>

#include <gtest/gtest.h>

#include "xmleditor/widgets/TextLoading.h"
#include "xmleditor/widgets/XmlHighlighter.h"
#include "xmleditor/widgets/TextTaking.h"
#include "xmleditor/widgets/XmlTextBox.h"

namespace {

// The text taken in slices of 256 blocks (no time allowed for a slice: it ends at the first look
// at the clock); the number of slices.
QString takenInSlices(const QTextDocument& document, int* slices) {
    ВзятиеТекста taking(document);
    *slices = 1;
    while (!taking.взятьЧасть(0))
        ++*slices;
    EXPECT_FALSE(taking.документИзменен());
    return std::move(taking).текст();
}

}  // namespace

TEST(TextTaking, SlicesGiveTheTextTheBoxGives) {
    QString manyLines;
    for (int i = 0; i < 1000; ++i)
        manyLines += QStringLiteral("\t<Точка N=\"%1\"/>\n").arg(i);
    QString longLines = QStringLiteral("<?xml version=\"1.0\"?>\n");
    for (int line = 0; line < 10; ++line) {
        for (int i = 0; i < 3000; ++i)
            longLines += QStringLiteral("<P N=\"%1\">Участок</P>").arg(i);
        longLines += u'\n';
    }
    const struct {
        const char* what;
        QString text;
        int slices;
    } cases[] = {
        {"empty", QString(), 1},
        {"one line without its end", QStringLiteral("<MP/>"), 1},
        {"empty lines and a line separator within a line", QStringLiteral("\n\n<MP>\u2028</MP>\n\n"), 1},
        {"a thousand lines", manyLines, 4},
        {"long lines in display blocks", longLines, 2},
        {"long lines without their last end", longLines.chopped(1), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        XmlTextBox box;
        QTextDocument* document = загрузка_текста::заполнить(c.text, *box.document(), &box);
        box.setDocument(document);
        box.documentReplaced();
        ASSERT_EQ(box.текст(), c.text);
        int slices = 0;
        EXPECT_EQ(takenInSlices(*document, &slices), c.text);
        EXPECT_GE(slices, c.slices);
    }
}

TEST(TextTaking, AChangeBetweenTheSlicesIsSeenAndTheColouringIsNone) {
    QString text;
    for (int i = 0; i < 1000; ++i)
        text += QStringLiteral("<Точка N=\"%1\"/>\n").arg(i);
    enum Change { Typed, Replaced, Coloured };
    for (const Change change : {Typed, Replaced, Coloured}) {
        SCOPED_TRACE(change == Typed ? "a character typed" : change == Replaced ? "a character replaced" : "coloured again");
        // As the text box's: laid out and coloured (a document without a layout reports no change
        // of its contents).
        QTextDocument document;
        document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
        XmlHighlighter highlighter(&document);
        document.setPlainText(text);
        ВзятиеТекста taking(document);
        ASSERT_FALSE(taking.взятьЧасть(0));
        QTextCursor cursor(document.findBlockByNumber(900));
        if (change == Coloured) {
            highlighter.rehighlight();
        } else {
            if (change == Replaced)
                cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
            cursor.insertText(QStringLiteral("ж"));
        }
        EXPECT_EQ(taking.документИзменен(), change != Coloured);
        while (!taking.взятьЧасть(0)) {
        }
        if (change == Coloured) {
            EXPECT_EQ(std::move(taking).текст(), text);
        }
    }
}
