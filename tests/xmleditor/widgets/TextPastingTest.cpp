// A text pasted a slice at a time: whatever the slices, the blocks it makes are those the reader
// makes of the same text on opening (its long lines in display blocks cut where the reader cuts,
// every line end a line of its own), a paste into a line keeps the blocks around it, and one undo
// takes the whole paste back.

#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "xmleditor/DisplayBreaks.h"
#include "xmleditor/widgets/TextLoading.h"
#include "xmleditor/widgets/TextPasting.h"
#include "xmleditor/widgets/XmlTextBox.h"

namespace {

namespace text_pasting_test {

// A block as the box shows it: its text and whether it continues the line before it.
using Block = std::pair<QString, bool>;

std::vector<Block> blocks(const QTextDocument& document) {
    std::vector<Block> out;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        out.emplace_back(b.text(), XmlTextBox::continues(b));
    return out;
}

// A line of parcels of about `characters`, in one line.
QString parcels(qsizetype characters, const QString& name = QStringLiteral("Землепользование")) {
    QString line;
    for (int n = 1; line.size() < characters; ++n)
        line += QStringLiteral("<Parcel N=\"%1\"><Name>%2</Name></Parcel>").arg(n).arg(name);
    return line;
}

// The slices a paste takes: `ms` each (0: the fewest pieces a slice puts in); how many it took.
int paste(QTextCursor cursor, const QString& text, qint64 ms) {
    ВставкаТекста вставка(cursor, text, XmlTextBox::kContinues);
    int slices = 1;
    while (!вставка.вставитьЧасть(ms))
        ++slices;
    return slices;
}

}  // namespace text_pasting_test

// Pasted into an empty document, in slices of the fewest pieces and in one go alike: the blocks
// are those the opening fills of the text with its line ends made LF (a line end of any kind
// starts a line), and one undo leaves the document empty again.
TEST(TextPasting, ThePasteMakesTheBlocksTheReaderMakesWhateverItsSlices) {
    using namespace text_pasting_test;
    // A pair of a high and a low surrogate with no ">" in the second half of a display block: the
    // block is cut before the pair, never inside it.
    QString surrogates;
    while (surrogates.size() < 3000)
        surrogates += QStringLiteral("𝔸");  // two UTF-16 units
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"one long line", parcels(40'000)},
        {"a long line between short ones, LF", QStringLiteral("<a>\n") + parcels(9'000) + QStringLiteral("\n<b/>")},
        {"CR LF, a CR alone and U+2029", QStringLiteral("<a>\r\n") + parcels(5'000) + QStringLiteral("\r<b/>") +
                                              QChar(QChar::ParagraphSeparator) + parcels(3'000) + QStringLiteral("\r\n")},
        {"the longest short line, then the shortest long one", QString(2000, u'x') + u'\n' + QString(2001, u'y')},
        {"a long line whose last block is one character longer than a block",
         QString(2000, u'x') + QString(251, u'y') + u'\n' + QString(2251, u'z')},
        {"surrogate pairs without a tag", surrogates},
        {"a text ending in line ends", parcels(6'000) + QStringLiteral("\n\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString lf = c.text;
        lf.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n').replace(QChar(QChar::ParagraphSeparator), u'\n');
        const std::unique_ptr<QTextDocument> read = загрузка_текста::наполнить(lf);
        ASSERT_TRUE(read);
        for (const qint64 ms : {qint64(0), qint64(60'000)}) {
            SCOPED_TRACE(ms);
            QTextDocument document;
            const int slices = paste(QTextCursor(&document), c.text, ms);
            EXPECT_EQ(blocks(document), blocks(*read));
            if (ms == 0 && document.blockCount() > 40) {
                EXPECT_GT(slices, 1);
            }
            if (ms > 0) {
                EXPECT_EQ(slices, 1);
            }
            document.undo();
            EXPECT_EQ(document.toPlainText(), QString());
            EXPECT_EQ(document.blockCount(), 1);
            EXPECT_FALSE(document.isUndoAvailable());
        }
    }
}

// Pasted over a selection in the middle of a display block of a long line: the selection goes,
// the pasted line is cut from its own start as the reader cuts a line, its last block goes on
// with the rest of the line it went into, and the blocks before and after are as they were. One
// undo brings back the blocks of before, selection and all.
TEST(TextPasting, APasteIntoALineKeepsTheBlocksAroundIt) {
    using namespace text_pasting_test;
    const QString line = parcels(3'000, QStringLiteral("Участок"));
    const std::unique_ptr<QTextDocument> document = загрузка_текста::наполнить(line);
    ASSERT_TRUE(document);
    document->setUndoRedoEnabled(true);
    const std::vector<Block> before = blocks(*document);
    ASSERT_GT(before.size(), 8u);
    ASSERT_TRUE(before[4].second);
    const QTextBlock fifth = document->findBlockByNumber(4);
    QTextCursor cursor(document.get());
    cursor.setPosition(fifth.position() + 10);
    cursor.setPosition(fifth.position() + 20, QTextCursor::KeepAnchor);
    const QString pasted = parcels(20'000);
    paste(cursor, pasted, 0);

    std::vector<Block> expected(before.begin(), before.begin() + 4);
    const std::vector<qsizetype> cuts = загрузка_текста::разрывыПоказа(pasted);
    ASSERT_FALSE(cuts.empty());
    qsizetype from = 0;
    QString first = before[4].first.left(10);
    for (const qsizetype cut : cuts) {
        expected.emplace_back(first + pasted.mid(from, cut - from), true);
        first.clear();
        from = cut;
    }
    expected.emplace_back(pasted.mid(from) + before[4].first.mid(20), true);
    expected.insert(expected.end(), before.begin() + 5, before.end());
    EXPECT_EQ(blocks(*document), expected);

    document->undo();
    EXPECT_EQ(blocks(*document), before);
}

// A long text of short lines, which the box would put in at once, goes in line for line as the box
// puts it in (a plain text's fragment at the cursor): the same blocks, of the same formats, every
// kind of line end a line of its own; undone, the document of before.
TEST(TextPasting, ShortLinesGoInAsTheBoxPutsThemIn) {
    using namespace text_pasting_test;
    QString text;
    const QString ends[] = {QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\r"),
                            QString(QChar(QChar::ParagraphSeparator))};
    for (int n = 0; n < 2000; ++n)
        text += QStringLiteral("<Parcel N=\"%1\"/>").arg(n) + ends[n % 4];
    text += QStringLiteral("<End/>");
    const auto document = [] {
        auto made = std::make_unique<QTextDocument>();
        made->setPlainText(QStringLiteral("<KPT>\n<Parcels></Parcels>\n</KPT>"));
        return made;
    };
    const auto inside = [](QTextDocument& into) {
        QTextCursor cursor(into.findBlockByNumber(1));
        cursor.setPosition(cursor.position() + 9);
        return cursor;
    };
    const std::unique_ptr<QTextDocument> byTheBox = document();
    inside(*byTheBox).insertFragment(QTextDocumentFragment::fromPlainText(text));
    const std::unique_ptr<QTextDocument> sliced = document();
    const std::vector<Block> before = blocks(*sliced);
    EXPECT_GT(paste(inside(*sliced), text, 0), 1);
    EXPECT_EQ(blocks(*sliced), blocks(*byTheBox));
    EXPECT_EQ(sliced->toRawText(), byTheBox->toRawText());
    for (QTextBlock a = sliced->begin(), b = byTheBox->begin(); a.isValid() && b.isValid(); a = a.next(), b = b.next())
        EXPECT_TRUE(a.blockFormat() == b.blockFormat() && a.charFormat() == b.charFormat()) << a.blockNumber();
    sliced->undo();
    EXPECT_EQ(blocks(*sliced), before);
}

}  // namespace
