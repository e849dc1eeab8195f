// The XML editor over a file of one long line, as the registry writes its extracts: the line is
// shown in display blocks of bounded length, the window goes on working while 2 MB of it opens,
// and typing, deleting, pasting, copying, searching, undoing and saving keep to the file's text,
// byte for byte.

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextCursor>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "../EditorTestFiles.h"
#include "support/DialogDriver.h"
#include "support/EventLoopTurns.h"
#include "support/ModalWindows.h"
#include "support/Waits.h"

#include "platform/Clipboard.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "xmleditor/EditorText.h"
#include "support/QtPrinters.h"
#include "support/WidgetDriving.h"
#include "xmleditor/widgets/XmlEditorWindow.h"
#include "xmleditor/widgets/XmlHighlighter.h"

namespace {

namespace xml_editor_long_line_test {

// A registry extract of about `bytes` bytes in one line.
QByteArray oneLineExtract(int bytes) {
    QByteArray line = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><KPT><Parcels>";
    for (int n = 1; line.size() < bytes; ++n)
        line += "<Parcel CadastralNumber=\"77:01:0001001:" + QByteArray::number(n) +
                "\"><Name>Землепользование</Name><Ordinate X=\"" + QByteArray::number(420000 + n) +
                ".17\" Y=\"2245000.05\"/></Parcel>";
    return line + "</Parcels></KPT>";
}

const QColor kMarkup(0, 0, 160), kName(128, 0, 0), kAttribute(200, 0, 0), kValue(0, 0, 255), kComment(0, 128, 0);

// The foreground colour at `position` of a block, or an invalid colour where it is plain.
QColor colourAt(const QTextBlock& block, int position) {
    for (const QTextLayout::FormatRange& range : block.layout()->formats())
        if (position >= range.start && position < range.start + range.length)
            return range.format.foreground().color();
    return {};
}

// The blocks that have colours.
int colouredBlocks(const QTextDocument* document) {
    int coloured = 0;
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
        coloured += b.layout()->formats().isEmpty() ? 0 : 1;
    return coloured;
}

class XmlEditorLongLineTest : public testing::Test {
protected:
    void open(const QByteArray& bytes) {
        path = writeEditorFile(dir, QStringLiteral("KPT.xml"), bytes);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, modal::kAMomentMs));
        ASSERT_TRUE(window.ОткрытьФайл(path));
        window.textBox()->setFocus();
    }
    XmlTextBox* box() const { return window.textBox(); }
    // The caret at the start of the display block of that number.
    void caretAtBlock(int number) {
        QTextCursor cursor(box()->document()->findBlockByNumber(number));
        box()->setTextCursor(cursor);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(box(), k, mods); }
    // The caret put in a block and the block shown, painted and so coloured.
    void show(const QTextBlock& block) {
        box()->setTextCursor(QTextCursor(block));
        box()->ensureCursorVisible();
        modal::waitFor([&] { return XmlHighlighter::раскрашен(block); }, QStringLiteral("block %1 coloured").arg(block.blockNumber()));
    }

    TemporarySettings settings;
    ScriptedPrompter prompter;
    QTemporaryDir dir;
    XmlEditorWindow window;
    QString path;
};

}  // namespace xml_editor_long_line_test

using xml_editor_long_line_test::XmlEditorLongLineTest;

// A one-line file of 2 MB: the window's thread never worked long without its events while it
// opened, searched, took a key or saved (EventLoopTurns); the line is shown in display blocks of at most 250 characters, and it is still one line: the
// indicator says "Строка 1" at its end, and a save writes the file's bytes unchanged.
TEST_F(XmlEditorLongLineTest, AOneLineFileOfTwoMegabytesOpensWithoutAWaitAndSavesByteForByte) {
    using namespace xml_editor_long_line_test;
    const QByteArray bytes = oneLineExtract(2'000'000);
    path = writeEditorFile(dir, QStringLiteral("KPT.xml"), bytes);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, modal::kAMomentMs));
    {
        const EventLoopTurns opening;
        ASSERT_TRUE(window.ОткрытьФайл(path));
        QApplication::processEvents();
        EXPECT_LT(opening.longestStretchMs(), EventLoopTurns::kAnsweringMs) << "the opening held the window";
    }
    EXPECT_EQ(window.statusText(), QStringLiteral("Файл успешно открыт."));
    EXPECT_EQ(window.текстДокумента().toUtf8(), bytes);
    EXPECT_GT(box()->document()->blockCount(), 5000);
    int longest = 0;
    for (QTextBlock b = box()->document()->begin(); b.isValid(); b = b.next()) {
        longest = std::max(longest, b.length() - 1);
        EXPECT_EQ(XmlTextBox::continues(b), b != box()->document()->begin());
    }
    EXPECT_LE(longest, 250);
    // The filling is no edit: undo right after the opening leaves the text as read.
    EXPECT_FALSE(box()->document()->isUndoAvailable());
    box()->setFocus();
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window.текстДокумента().toUtf8(), bytes);
    EXPECT_FALSE(window.изменен());
    // Coloured is what was shown: the first blocks, not the seven thousand the line fills.
    modal::waitFor([&] { return XmlHighlighter::раскрашен(box()->document()->begin()); }, QStringLiteral("the first block coloured"));
    EXPECT_EQ(colourAt(box()->document()->begin(), 0), kMarkup);
    EXPECT_LT(colouredBlocks(box()->document()), 200);
    Снимок(&window, "xml-editor-one-line-file");
    box()->setFocus();
    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(window.statusText(), QStringLiteral("Строка 1"));
    // The last block, shown now, coloured as its text is: "…</Parcel></Parcels></KPT>".
    const QTextBlock last = box()->document()->lastBlock();
    ASSERT_TRUE(modal::waitFor([&] { return XmlHighlighter::раскрашен(last); }, QStringLiteral("the last block coloured")));
    const int closing = int(last.text().lastIndexOf(QStringLiteral("</KPT>")));
    ASSERT_GE(closing, 0);
    EXPECT_EQ(colourAt(last, closing), kMarkup);
    EXPECT_EQ(colourAt(last, closing + 2), kName);
    // A search from the start finds the last parcel, at the line's end.
    const QString lastParcel = QStringLiteral("77:01:0001001:%1\"").arg(bytes.count("<Parcel "));
    key(Qt::Key_Home, Qt::ControlModifier);
    prompter.type(lastParcel);
    {
        const EventLoopTurns searching;
        key(Qt::Key_F, Qt::ControlModifier);
        EXPECT_LT(searching.longestStretchMs(), EventLoopTurns::kAnsweringMs) << "the search held the window";
    }
    EXPECT_EQ(box()->позицияВТексте(box()->textCursor().selectionStart()), QString::fromUtf8(bytes).lastIndexOf(lastParcel));
    // A key typed in the middle costs no wait either, and marks the change.
    caretAtBlock(box()->document()->blockCount() / 2);
    {
        const EventLoopTurns typing;
        key(Qt::Key_Space);
        QApplication::processEvents();
        EXPECT_LT(typing.longestStretchMs(), EventLoopTurns::kAnsweringMs) << "the key held the window";
    }
    EXPECT_TRUE(window.изменен());
    key(Qt::Key_Z, Qt::ControlModifier);
    {
        const EventLoopTurns saving;
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_LT(saving.longestStretchMs(), EventLoopTurns::kAnsweringMs) << "the save held the window";
    }
    EXPECT_FALSE(window.изменен());
    EXPECT_EQ(readEditorFile(path), bytes);

    // While a save runs off the window's thread: a second save is refused, saying why, and the
    // close button closes the window once the save is done, the file written whole.
    key(Qt::Key_Home, Qt::ControlModifier);
    key(Qt::Key_Space);
    bool during = false;
    QTimer::singleShot(0, &window, [&] {
        during = window.statusText().startsWith(QStringLiteral("Идет сохранение файла"));
        EXPECT_FALSE(window.СохранитьФайл(path));
        window.close();
        EXPECT_TRUE(window.isVisible());
    });
    EXPECT_TRUE(window.СохранитьФайл(path));
    EXPECT_TRUE(during);
    modal::waitFor([&] { return !window.isVisible(); }, QStringLiteral("the window closed after its save"));
    EXPECT_EQ(readEditorFile(path), " " + bytes);
}

// Editing at the edges of the display blocks changes the text as the same keys would change one
// line: Backspace and Delete remove the character beyond the edge, Enter and a paste of two lines
// break the line where the caret stands, a copy holds no break of the display, a search finds a
// text across an edge, undo brings the line back whole; each save writes exactly the text.
TEST_F(XmlEditorLongLineTest, EditingAtTheEdgesOfDisplayBlocksKeepsToTheText) {
    using namespace xml_editor_long_line_test;
    // Ended by CR LF, as a file written on Windows: each line the editing makes ends so too.
    const QByteArray bytes = oneLineExtract(12'000) + "\r\n";
    ASSERT_NO_FATAL_FAILURE(open(bytes));
    QString expected = QString::fromUtf8(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const auto written = [&expected] { return QString(expected).replace(u'\n', QStringLiteral("\r\n")).toUtf8(); };
    ASSERT_GT(box()->document()->blockCount(), 8);
    ASSERT_EQ(box()->текст(), expected);
    const auto textAt = [this](int block) { return int(box()->позицияВТексте(box()->document()->findBlockByNumber(block).position())); };

    // Backspace at the start of the third block: the last character of the second goes.
    int at = textAt(3);
    caretAtBlock(3);
    key(Qt::Key_Backspace);
    expected.remove(at - 1, 1);
    EXPECT_EQ(box()->текст(), expected);
    // Delete at the end of the fourth block: the first character of the fifth goes.
    at = textAt(5);
    caretAtBlock(4);
    box()->moveCursor(QTextCursor::EndOfBlock);
    key(Qt::Key_Delete);
    expected.remove(at, 1);
    EXPECT_EQ(box()->текст(), expected);
    // Enter in the middle of the sixth block: a line break there, and the caret in line 2.
    at = textAt(6) + 10;
    caretAtBlock(6);
    for (int i = 0; i < 10; ++i)
        key(Qt::Key_Right);
    key(Qt::Key_Return);
    expected.insert(at, u'\n');
    EXPECT_EQ(box()->текст(), expected);
    EXPECT_EQ(window.statusText(), QStringLiteral("Строка 2"));
    // Two lines pasted at the start of the eighth block (a display block of line 2).
    at = textAt(8);
    QApplication::clipboard()->setText(QStringLiteral("<!-- а -->\n<!-- б -->"));
    caretAtBlock(8);
    key(Qt::Key_V, Qt::ControlModifier);
    expected.insert(at, QStringLiteral("<!-- а -->\n<!-- б -->"));
    EXPECT_EQ(box()->текст(), expected);
    // A copy across the edge of two display blocks holds their characters alone (an edge whose
    // ten characters around it stand nowhere before it, for the search below).
    int edge = 0;
    qsizetype edgeInText = 0;
    for (QTextBlock b = box()->document()->findBlockByNumber(1); b.isValid() && XmlTextBox::continues(b); b = b.next()) {
        edge = b.position();
        edgeInText = box()->позицияВТексте(edge);
        if (expected.toLower().indexOf(expected.mid(edgeInText - 5, 10).toLower()) == edgeInText - 5)
            break;
    }
    ASSERT_EQ(expected.toLower().indexOf(expected.mid(edgeInText - 5, 10).toLower()), edgeInText - 5);
    QTextCursor selection(box()->document());
    selection.setPosition(edge - 6);  // five characters, the edge, five characters
    selection.setPosition(edge + 5, QTextCursor::KeepAnchor);
    box()->setTextCursor(selection);
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), expected.mid(edgeInText - 5, 10));
    // A search from the start finds that text across the edge.
    box()->moveCursor(QTextCursor::Start);
    prompter.type(expected.mid(edgeInText - 5, 10));
    key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(box()->позицияВТексте(box()->textCursor().selectionStart()), edgeInText - 5);
    EXPECT_EQ(box()->текстМежду(box()->textCursor().selectionStart(), box()->textCursor().selectionEnd()),
              expected.mid(edgeInText - 5, 10));

    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(window.изменен());
    EXPECT_EQ(readEditorFile(path), written());

    // Undone edit by edit, the line is whole again, display blocks and all: saved, the file's bytes.
    for (int i = 0; i < 20; ++i)
        key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box()->текст(), QString::fromUtf8(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    for (QTextBlock b = box()->document()->begin().next(); b.next().isValid(); b = b.next())
        EXPECT_TRUE(XmlTextBox::continues(b)) << b.blockNumber();
    EXPECT_FALSE(XmlTextBox::continues(box()->document()->lastBlock()));
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(readEditorFile(path), bytes);
}

// A text pasted into a display block of a long line keeps every line end it brings, a CR alone and
// U+2029 as CR LF and LF do: each starts a line of its own, and the save writes it as a line
// break (in the file's CR LF), the bytes otherwise as they were.
TEST_F(XmlEditorLongLineTest, APasteIntoADisplayBlockKeepsEveryLineEndItBrings) {
    using namespace xml_editor_long_line_test;
    const QByteArray bytes = oneLineExtract(12'000) + "\r\n";
    const struct {
        const char* name;
        QString end;
    } cases[] = {
        {"a CR alone", QStringLiteral("\r")},
        {"U+2029", QString(QChar::ParagraphSeparator)},
        {"CR LF", QStringLiteral("\r\n")},
        {"LF", QStringLiteral("\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(open(bytes));
        ASSERT_GT(box()->document()->blockCount(), 6);
        ASSERT_TRUE(XmlTextBox::continues(box()->document()->findBlockByNumber(5)));
        // The caret ten characters into the fifth display block.
        caretAtBlock(5);
        for (int i = 0; i < 10; ++i)
            key(Qt::Key_Right);
        const qsizetype at = box()->позицияВТексте(box()->textCursor().position());
        QApplication::clipboard()->setText(QStringLiteral("<!-- а -->") + c.end + QStringLiteral("<!-- б -->"));
        key(Qt::Key_V, Qt::ControlModifier);
        QString expected = QString::fromUtf8(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        expected.insert(at, QStringLiteral("<!-- а -->\n<!-- б -->"));
        EXPECT_EQ(box()->текст(), expected);
        EXPECT_EQ(window.statusText(), QStringLiteral("Строка 2"));
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(window.изменен());
        EXPECT_EQ(readEditorFile(path), expected.replace(u'\n', QStringLiteral("\r\n")).toUtf8());
    }
}

// A line of 256 KB without a line break pasted with Ctrl+V, into a display block of a one-line
// file and into a file of short lines: it is laid out in display blocks as the opening lays out a
// long line, so no block is longer than two display blocks; the text is the file's with the line
// in it, still of the same lines, and the first key after the paste holds the window's thread
// no longer than a slice of work (EventLoopTurns).
TEST_F(XmlEditorLongLineTest, ALongLinePastedIsLaidOutInDisplayBlocks) {
    using namespace xml_editor_long_line_test;
    const QString pasted = QString::fromUtf8(oneLineExtract(256'000)).mid(54);
    ASSERT_FALSE(pasted.contains(u'\n'));
    const struct {
        const char* name;
        QByteArray bytes;
        int block;
        int lines;
    } cases[] = {
        {"into a display block of a one-line file", oneLineExtract(12'000), 5, 1},
        {"into a file of short lines", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KPT>\n</KPT>\n", 1, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(open(c.bytes));
        caretAtBlock(c.block);
        key(Qt::Key_End);
        const qsizetype at = box()->позицияВТексте(box()->textCursor().position());
        QApplication::clipboard()->setText(pasted);
        key(Qt::Key_V, Qt::ControlModifier);
        QString expected = QString::fromUtf8(c.bytes);
        expected.insert(at, pasted);
        EXPECT_EQ(box()->текст(), expected);
        EXPECT_TRUE(box()->hasContinuations());
        int longest = 0;
        for (QTextBlock b = box()->document()->begin(); b.isValid(); b = b.next())
            longest = std::max(longest, b.length() - 1);
        EXPECT_LE(longest, 2 * 250);
        EXPECT_EQ(box()->номерСтроки(box()->document()->characterCount() - 1), c.lines);

        const EventLoopTurns turns;
        key(Qt::Key_A);
        QApplication::processEvents();
        EXPECT_LT(turns.longestStretchMs(), EventLoopTurns::kAnsweringMs) << "the first key after the paste held the window";
        expected.insert(at + pasted.size(), u'a');
        EXPECT_EQ(box()->текст(), expected);
    }
}

// The change mark over a line in display blocks, after the first edit of each kind: set when the
// text is another, not set when the edit put the same characters back, took out a display
// block's edge alone or added or took a line break at the text's end (the mark is judged without
// the whole text wherever the edit itself tells).
TEST_F(XmlEditorLongLineTest, TheChangeMarkOfALineInDisplayBlocksFollowsTheText) {
    using namespace xml_editor_long_line_test;
    const QByteArray bytes = oneLineExtract(12'000) + "\r\n";
    const auto inBlock = [this](int number, int offset) {
        QTextCursor cursor(box()->document()->findBlockByNumber(number));
        cursor.setPosition(cursor.position() + offset);
        box()->setTextCursor(cursor);
    };
    const auto select = [this](int from, int to) {
        QTextCursor cursor(box()->document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        box()->setTextCursor(cursor);
    };
    const auto edge = [this](int number) { return box()->document()->findBlockByNumber(number).position(); };
    const auto charAt = [this](int position) { return box()->document()->characterAt(position); };
    const struct {
        const char* edit;
        bool changed;
        std::function<void()> run;
    } cases[] = {
        {"a character typed", true, [&] { inBlock(5, 10), key(Qt::Key_X); }},
        {"the same character typed over itself", false,
         [&] {
             select(edge(5) + 10, edge(5) + 11);
             Напечатать(box(), QString(charAt(edge(5) + 10)));
         }},
        {"another character typed over one", true,
         [&] {
             select(edge(5) + 10, edge(5) + 11);
             Напечатать(box(), charAt(edge(5) + 10) == u'Ж' ? QStringLiteral("Щ") : QStringLiteral("Ж"));
         }},
        {"Backspace at a display block's start", true, [&] { inBlock(4, 0), key(Qt::Key_Backspace); }},
        {"Delete in a block", true, [&] { inBlock(4, 3), key(Qt::Key_Delete); }},
        {"a display block's edge alone selected and deleted", false,
         [&] {
             select(edge(4) - 1, edge(4));
             key(Qt::Key_Delete);
         }},
        {"the text across an edge pasted over itself", false,
         [&] {
             select(edge(4) - 6, edge(4) + 5);
             QApplication::clipboard()->setText(box()->текстМежду(edge(4) - 6, edge(4) + 5));
             key(Qt::Key_V, Qt::ControlModifier);
         }},
        {"Enter in a block", true, [&] { inBlock(6, 7), key(Qt::Key_Return); }},
        {"Enter at the text's end", false, [&] { key(Qt::Key_End, Qt::ControlModifier), key(Qt::Key_Return); }},
        {"Enter after the text's last character", false,
         [&] { key(Qt::Key_End, Qt::ControlModifier), key(Qt::Key_Left), key(Qt::Key_Return); }},
        {"Backspace of the text's last line break", false,
         [&] { key(Qt::Key_End, Qt::ControlModifier), key(Qt::Key_Backspace); }},
        {"a character typed at the text's end", true, [&] { key(Qt::Key_End, Qt::ControlModifier), key(Qt::Key_X); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        ASSERT_NO_FATAL_FAILURE(open(bytes));
        ASSERT_FALSE(window.изменен());
        ASSERT_TRUE(box()->hasContinuations());
        c.run();
        EXPECT_EQ(window.изменен(), c.changed);
        EXPECT_EQ(window.windowTitle().endsWith(QStringLiteral(" *")), c.changed);
        EXPECT_EQ(window.текстДокумента() != QString::fromUtf8(bytes) &&
                      window.текстДокумента() != QString::fromUtf8(bytes) + QStringLiteral("\r\n") &&
                      window.текстДокумента() + QStringLiteral("\r\n") != QString::fromUtf8(bytes),
                  c.changed)
            << "the case does not do what it says";
    }
}

// Three hundred first edits drawn at random (a seed kept): a short selection anywhere, half of
// them across or beside display blocks' edges and line breaks, typed over, deleted, broken by Enter or pasted
// over, with the same characters or others, each one change of the text: the mark is set
// exactly when the whole text says the text changed.
TEST_F(XmlEditorLongLineTest, TheChangeMarkAfterAnyFirstEditIsTheWholeTextsVerdict) {
    using namespace xml_editor_long_line_test;
    // Two long lines and a short one, the file ending in a line break.
    const QByteArray bytes = oneLineExtract(6'000) + "\r\n" + oneLineExtract(5'000) + "\r\n<KPT/>\r\n";
    QRandomGenerator random(140);
    int changed = 0;
    for (int round = 0; round < 300; ++round) {
        ASSERT_NO_FATAL_FAILURE(open(bytes));
        ASSERT_TRUE(box()->hasContinuations());
        const int end = box()->document()->characterCount() - 1;
        int from = random.bounded(end + 1);
        // Every other one around a block's start: a display block's edge or a line break.
        if (random.bounded(2)) {
            const QTextBlock block = box()->document()->findBlockByNumber(random.bounded(box()->document()->blockCount()));
            from = std::clamp(block.position() - random.bounded(3), 0, end);
        }
        const int to = std::min(end, from + random.bounded(4));
        QTextCursor cursor(box()->document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        box()->setTextCursor(cursor);
        const QString selected = box()->текстМежду(from, to);
        const int edit = random.bounded(6);
        SCOPED_TRACE(QStringLiteral("round %1: [%2, %3) «%4», edit %5").arg(round).arg(from).arg(to).arg(selected).arg(edit).toStdString());
        switch (edit) {
        case 0:  // the selection put back as one change: its one character typed, else pasted
            if (selected.size() == 1 && selected != QStringLiteral("\n")) {
                Напечатать(box(), selected);
            } else {
                QApplication::clipboard()->setText(selected);
                key(Qt::Key_V, Qt::ControlModifier);
            }
            break;
        case 1:
            Напечатать(box(), QStringLiteral("Ж"));
            break;
        case 2:
            key(Qt::Key_Delete);
            break;
        case 3:
            key(Qt::Key_Backspace);
            break;
        case 4:
            key(Qt::Key_Return);
            break;
        default:
            QApplication::clipboard()->setText(random.bounded(2) ? selected : selected + QStringLiteral("\n"));
            key(Qt::Key_V, Qt::ControlModifier);
            break;
        }
        const bool verdict = ТекстРедактора::ТекстИзменен(window.текстДокумента(), window.txt());
        EXPECT_EQ(window.изменен(), verdict);
        changed += verdict;
    }
    // Both verdicts were drawn often.
    EXPECT_GT(changed, 50);
    EXPECT_LT(changed, 250);
}

// A line cut into display blocks inside a quoted value and inside a comment: each block, scrolled
// into view, takes the colours the line gives it there (the state it starts in comes from the
// blocks before it, which were never shown); a key typed that opens a value colours the block on
// from it, and the blocks after it keep to the text.
TEST_F(XmlEditorLongLineTest, ABlockScrolledIntoViewTakesTheColoursOfItsLine) {
    using namespace xml_editor_long_line_test;
    QByteArray bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><KPT>";
    for (int n = 0; n < 40; ++n)
        bytes += "<Note Text=\"" + QByteArray(1500, 'x') + "\"/><!--" + QByteArray(1500, 'y') + "--><Item N=\"" +
                 QByteArray::number(n) + "\">Участок</Item>";
    bytes += "</KPT>";
    ASSERT_NO_FATAL_FAILURE(open(bytes));
    QTextDocument* document = box()->document();
    ASSERT_GT(document->blockCount(), 100);
    // The first block of the line that starts inside a value, and one inside a comment, far down.
    QTextBlock inValue, inComment;
    for (QTextBlock b = document->findBlockByNumber(document->blockCount() / 2); b.isValid(); b = b.next()) {
        if (!inValue.isValid() && b.text().startsWith(u'x'))
            inValue = b;
        if (!inComment.isValid() && b.text().startsWith(u'y'))
            inComment = b;
    }
    ASSERT_TRUE(inValue.isValid() && inComment.isValid());
    EXPECT_FALSE(XmlHighlighter::раскрашен(inValue));
    EXPECT_TRUE(inValue.layout()->formats().isEmpty());
    show(inValue);
    EXPECT_EQ(colourAt(inValue, 0), kValue);
    const int valueEnd = int(inValue.text().indexOf(u'"'));
    if (valueEnd >= 0) {
        EXPECT_EQ(colourAt(inValue, valueEnd), kValue);
        EXPECT_EQ(colourAt(inValue, valueEnd + 1), kMarkup);  // "/" after the value
    }
    show(inComment);
    EXPECT_EQ(colourAt(inComment, 0), kComment);
    Снимок(&window, "xml-editor-one-line-far-part");

    // A comment opened before a block shown: the rest of that block is comment now, and so is a
    // block after it that was a value, shown then; undone, each is as it was.
    const QString original = box()->текст();
    QTextBlock item;
    for (QTextBlock b = inComment; b.isValid() && !item.isValid(); b = b.next())
        if (b.text().contains(QStringLiteral("<Item N=")))
            item = b;
    ASSERT_TRUE(item.isValid());
    show(item);
    const int itemAt = int(item.text().indexOf(QStringLiteral("<Item N=")));
    EXPECT_EQ(colourAt(item, itemAt + 1), kName);
    QTextBlock after;
    for (QTextBlock b = item.next(); b.isValid() && !after.isValid(); b = b.next())
        if (b.text().startsWith(u'x'))
            after = b;
    ASSERT_TRUE(after.isValid());
    QTextCursor caret(item);
    caret.setPosition(item.position() + itemAt);
    box()->setTextCursor(caret);
    QTest::keyClicks(box(), QStringLiteral("<!--"));
    QApplication::processEvents();
    EXPECT_EQ(colourAt(item, itemAt + 5), kComment) << "the element's name, in the comment typed";
    show(after);
    EXPECT_EQ(colourAt(after, 0), kComment);
    for (int i = 0; i < 4 && box()->текст() != original; ++i)
        key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(box()->текст(), original);
    QApplication::processEvents();
    EXPECT_EQ(colourAt(item, itemAt + 1), kName);
    show(after);
    EXPECT_EQ(colourAt(after, 0), kValue);
}

// A line of 4 MB without a line break pasted with Ctrl+V, into a display block of a one-line file
// and into a file of short lines, and the same text in short lines: the window answers all along
// (the paste goes in slices between the window's events, none of them long on the window
// thread's own clock; the status saying that the paste goes on, a save refused meanwhile saying
// why), the text arrives whole (a
// long line in display blocks), the caret's line is shown after it, and one undo takes it back
// whole, the blocks of before and all. Pasted again, a key typed meanwhile goes in after the
// text, and the save writes exactly the text.
TEST_F(XmlEditorLongLineTest, AFourMegabyteLinePastedKeepsTheWindowAnsweringAndIsUndoneWhole) {
    using namespace xml_editor_long_line_test;
    const QString line = QString::fromUtf8(oneLineExtract(4'000'000)).mid(54);
    ASSERT_FALSE(line.contains(u'\n'));
    const QString lines = QString(line).replace(QStringLiteral("</Parcel>"), QStringLiteral("</Parcel>\n"));
    const QByteArray shortLines = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KPT>\n</KPT>\n";
    const struct {
        const char* name;
        QByteArray bytes;
        int block;
        QString pasted;
        QString line;  // the status after the paste
        bool displayBlocks;
    } cases[] = {
        {"a line into a display block of a one-line file", oneLineExtract(12'000), 5, line, QStringLiteral("Строка 1"), true},
        {"a line into a file of short lines", shortLines, 1, line, QStringLiteral("Строка 2"), true},
        {"short lines into a file of short lines", shortLines, 1, lines,
         QStringLiteral("Строка %1").arg(2 + lines.count(u'\n')), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString& pasted = c.pasted;
        ASSERT_NO_FATAL_FAILURE(open(c.bytes));
        const std::vector<std::pair<QString, bool>> blocksBefore = [this] {
            std::vector<std::pair<QString, bool>> blocks;
            for (QTextBlock b = box()->document()->begin(); b.isValid(); b = b.next())
                blocks.emplace_back(b.text(), XmlTextBox::continues(b));
            return blocks;
        }();
        caretAtBlock(c.block);
        key(Qt::Key_End);
        const qsizetype at = box()->позицияВТексте(box()->textCursor().position());
        const QString original = QString::fromUtf8(c.bytes);
        QString expected = original;
        expected.insert(at, pasted);
        QApplication::clipboard()->setText(pasted);

        // Meanwhile the status says so, and a save and an opening asked for are refused, saying why.
        bool saidSo = false;
        QString refusal, openingRefusal;
        {
            const EventLoopTurns turns([&] {
                if (window.statusText() != QStringLiteral("Идет вставка текста...") || !refusal.isEmpty())
                    return;
                saidSo = true;
                Снимок(&window, QStringLiteral("xml-editor-long-paste-") + QString::number(&c - cases));
                key(Qt::Key_S, Qt::ControlModifier);
                refusal = window.statusText();
                EXPECT_FALSE(window.ОткрытьФайл(path));
                openingRefusal = window.statusText();
            });
            key(Qt::Key_V, Qt::ControlModifier);
            EXPECT_LT(turns.longestStretchMs(), EventLoopTurns::kAnsweringMs) << "a slice of the paste held the window";
            EXPECT_GT(turns.turns(), 3) << "the paste let the window's events run between its slices";
        }
        EXPECT_TRUE(saidSo);
        EXPECT_EQ(refusal, QStringLiteral("Файл не сохранен: идет вставка текста."));
        EXPECT_EQ(openingRefusal, QStringLiteral("Файл \"KPT.xml\" не открыт: идет вставка текста."));
        EXPECT_EQ(box()->текст(), expected);
        EXPECT_EQ(window.statusText(), c.line);
        EXPECT_FALSE(box()->isReadOnly());
        EXPECT_EQ(box()->hasContinuations(), c.displayBlocks);
        int longest = 0;
        for (QTextBlock b = box()->document()->begin(); b.isValid(); b = b.next())
            longest = std::max(longest, b.length() - 1);
        EXPECT_LE(longest, 2 * 250);
        EXPECT_GE(box()->document()->blockCount(), pasted.size() / 250);

        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(box()->текст(), original);
        std::vector<std::pair<QString, bool>> blocksAfter;
        for (QTextBlock b = box()->document()->begin(); b.isValid(); b = b.next())
            blocksAfter.emplace_back(b.text(), XmlTextBox::continues(b));
        EXPECT_TRUE(blocksAfter == blocksBefore);

        // Again, an "x" typed while the line goes in: it waits, and follows the line.
        bool typed = false;
        {
            const EventLoopTurns turns([&] {
                if (!typed && box()->isReadOnly()) {
                    typed = true;
                    QTest::keyClick(box(), Qt::Key_X);
                }
            });
            key(Qt::Key_V, Qt::ControlModifier);
        }
        EXPECT_TRUE(typed);
        expected.insert(at + pasted.size(), u'x');
        modal::waitFor([&] { return box()->текст() == expected; }, QStringLiteral("the key typed during the paste in the text"));
        EXPECT_EQ(box()->текст(), expected);
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(window.изменен());
        EXPECT_EQ(readEditorFile(path), expected.toUtf8());
    }
}

namespace xml_editor_long_line_test {

// The clipboard of another program as the window system's clipboard gives it on X: not in hand;
// its text taken by the paste on a thread of the paste's own, and only once the window's thread
// has turned its events a few times (a copy of megabytes comes over the X server a piece at a
// time); or, with a failure, nothing.
class ClipboardOfAnotherProgram final : public Clipboard {
public:
    ClipboardOfAnotherProgram(std::optional<QString> text, QString failure)
        : m_text(std::move(text)), m_failure(std::move(failure)) {}
    std::optional<QString> text() const override { return m_text; }
    void setText(const QString&) override {}
    void clear() override {}
    ClipboardTaking taking(bool) const override {
        ClipboardTaking taking;
        taking.inHand = false;
        taking.take = [this](const std::atomic<bool>& stop) {
            m_offTheWindowsThread = std::this_thread::get_id() != m_window;
            // Given a minute, for a machine ten times slower.
            for (int waited = 0; windowTurns < 3 && !stop && waited < 60000; ++waited)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            m_turnsWhileTaken = windowTurns.load();
            return ClipboardContents{m_text, {}, m_failure};
        };
        return taking;
    }
    // Counted by the test on the window's thread.
    std::atomic<int> windowTurns{0};
    bool takenOffTheWindowsThread() const { return m_offTheWindowsThread; }
    int turnsWhileTaken() const { return m_turnsWhileTaken; }

private:
    std::optional<QString> m_text;
    QString m_failure;
    std::thread::id m_window = std::this_thread::get_id();
    mutable std::atomic<bool> m_offTheWindowsThread{false};
    mutable std::atomic<int> m_turnsWhileTaken{-1};
};

}  // namespace xml_editor_long_line_test

// A line of 4 MB that another program holds on the clipboard, pasted with Ctrl+V into a display
// block of a one-line file: it is taken off the window's thread while the window's events go on
// (the status saying that the paste goes on), then pasted a slice at a time; the text holds it
// whole where the caret stood, and one undo takes it back. A clipboard that could not be taken
// leaves the text as it was, and a warning says why.
TEST_F(XmlEditorLongLineTest, AFourMegabyteLineOfAnotherProgramIsTakenOffTheWindowsThread) {
    using namespace xml_editor_long_line_test;
    const QString line = QString::fromUtf8(oneLineExtract(4'000'000)).mid(54);
    ASSERT_NO_FATAL_FAILURE(open(oneLineExtract(12'000)));
    caretAtBlock(5);
    key(Qt::Key_End);
    const qsizetype at = box()->позицияВТексте(box()->textCursor().position());
    const QString original = box()->текст();
    QString expected = original;
    expected.insert(at, line);
    // The window's own copy of the text, which the paste takes no more from.
    QApplication::clipboard()->setText(line);
    {
        ClipboardOfAnotherProgram another(line, {});
        const Service<Clipboard>::Scope installed(another);
        bool saidSo = false;
        {
            const EventLoopTurns turns([&] {
                ++another.windowTurns;
                if (saidSo || window.statusText() != QStringLiteral("Идет вставка текста..."))
                    return;
                saidSo = true;
                Снимок(&window, QStringLiteral("xml-editor-paste-taken"));
            });
            key(Qt::Key_V, Qt::ControlModifier);
            EXPECT_LT(turns.longestStretchMs(), EventLoopTurns::kAnsweringMs) << "the paste held the window";
        }
        EXPECT_TRUE(another.takenOffTheWindowsThread()) << "the clipboard was taken on the window's thread";
        EXPECT_GE(another.turnsWhileTaken(), 3) << "the window's events did not go on while it was taken";
        EXPECT_TRUE(saidSo);
        // Compared whole, said short: four megabytes.
        EXPECT_TRUE(box()->текст() == expected) << box()->текст().size() << " characters, " << expected.size() << " meant";
        EXPECT_FALSE(box()->isReadOnly());
        EXPECT_TRUE(window.изменен());
        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(box()->текст() == original) << box()->текст().size() << " characters after the undo";
    }
    {
        const QString failure = QStringLiteral(
            "Буфер обмена не прочитан: программа, из которой скопированы данные, не передала их за 30 с.");
        ClipboardOfAnotherProgram silent(std::nullopt, failure);
        const Service<Clipboard>::Scope installed(silent);
        // The warning is the real box, answered as the user answers it.
        const RealDialogs dialogs;
        modal::MessageBoxes boxes("xml-editor-paste-not-taken");
        const EventLoopTurns turns([&] { ++silent.windowTurns; });
        key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(silent.takenOffTheWindowsThread());
        EXPECT_TRUE(box()->текст() == original) << box()->текст().size() << " characters";
        EXPECT_FALSE(box()->isReadOnly());
        EXPECT_EQ(boxes.texts(), QStringList{failure + QStringLiteral(" Вставка не выполнена.")});
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.shown[0].icon, QMessageBox::Warning);
    }
}

// A long text dropped on the text box goes in within the drop's own edit, at once (never a slice at
// a time between events, with the drop's edit open): whole, as a paste would put it (its long line
// in display blocks), and one undo takes it back.
TEST_F(XmlEditorLongLineTest, ALongTextDroppedGoesInAtOnceAndIsUndoneWhole) {
    using namespace xml_editor_long_line_test;
    const QByteArray bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KPT>\n</KPT>\n";
    ASSERT_NO_FATAL_FAILURE(open(bytes));
    QString dropped = QString::fromUtf8(oneLineExtract(3'000'000)).mid(54);
    dropped.replace(QStringLiteral("</Parcel><Parcel CadastralNumber=\"77:01:0001001:2\""),
                    QStringLiteral("</Parcel>\n<Parcel CadastralNumber=\"77:01:0001001:2\""));
    ASSERT_EQ(dropped.count(u'\n'), 1);
    QMimeData data;
    data.setText(dropped);
    // Dropped at the start of the second line.
    const QRect second = box()->cursorRect(QTextCursor(box()->document()->findBlockByNumber(1)));
    const QPoint at = second.topLeft() + QPoint(1, second.height() / 2);
    bool sliced = false;
    const QMetaObject::Connection watch = QObject::connect(box(), &XmlTextBox::longPasteStarted, [&] { sliced = true; });
    // As the window delivers a drag: it enters and moves over the box, then drops.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box()->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box()->viewport(), &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box()->viewport(), &drop);
    QObject::disconnect(watch);
    EXPECT_FALSE(sliced);
    QString expected = QString::fromUtf8(bytes);
    expected.insert(expected.indexOf(QStringLiteral("<KPT>")), dropped);
    EXPECT_EQ(box()->текст(), expected);
    EXPECT_TRUE(box()->hasContinuations());
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box()->текст(), QString::fromUtf8(bytes));
}

}  // namespace
