// The XML editor over a file of 20 MB: the window goes on working while the file is read and its
// document filled off the window's thread (its thread never works long without its events, on
// its own clock: support/EventLoopTurns.h), shows
// how far it got with «Отмена», and «Отмена» or the close button leave it as it was; a save and a
// search of the text leave the window working too, and the keys typed meanwhile go into the text
// after them.

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QStringEncoder>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTest>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "../EditorTestFiles.h"
#include "EditorWindowDriving.h"
#include "ProcessorShare.h"

#include "platform/SettingsStore.h"
#include "support/DialogDriver.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"
#include "support/EventLoopTurns.h"
#include "support/ThreadClock.h"
#include "support/Waits.h"
#include "support/WidgetDriving.h"
#include "xmleditor/widgets/XmlEditorWindow.h"

namespace {

namespace xml_editor_large_test {

// A plan's electronic document of about `megabytes` MB: its points, one to a line, CR LF.
QByteArray largeDocument(int megabytes) {
    QByteArray bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<MP Version=\"08\">\r\n";
    const QByteArray line = QStringLiteral("\t\t<Ordinate X=\"%1.17\" Y=\"2245%1.05\" NumGeopoint=\"%1\" "
                                           "DeltaGeopoint=\"0.1\"><Note>Точка межевого знака</Note></Ordinate>\r\n")
                                .toUtf8();
    for (int i = 0; bytes.size() < megabytes * 1000000; ++i)
        bytes += QByteArray(line).replace("%1", QByteArray::number(400000 + i));
    return bytes + "</MP>\r\n";
}

using Turns = EventLoopTurns;
// The share of the work off the window's thread (ProcessorShare) that the window's thread may
// spend on an opening of its own (the taking of the finished document, the progress, the first
// layout of what is shown): the filling moved back onto it would cost it all of that.
constexpr double kWindowShare = 0.5;
// The same for a save and a search: the window's thread takes the text in slices and paints the
// busy indicator and wakes for the keys all the while, which costs it more the longer a busy
// machine stretches the step; the work of the save or the search moved back onto it would leave
// the other threads next to nothing.
constexpr double kWindowShareOfASave = 1.5;

class XmlEditorLargeFileTest : public testing::Test {
protected:
    void SetUp() override {
        small = writeEditorFile(dir, QStringLiteral("small.xml"), "<?xml version=\"1.0\"?>\r\n<MP><Note>7</Note></MP>\r\n");
        large = writeEditorFile(dir, QStringLiteral("large.xml"), largeDocument(20));
        ASSERT_TRUE(window.ОткрытьФайл(small));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, modal::kAMomentMs));
    }
    QPushButton* cancel() const { return window.findChild<QPushButton*>(QStringLiteral("cancelOpening")); }

    TemporarySettings settings;
    RealDialogs dialogs;
    QTemporaryDir dir;
    XmlEditorWindow window;
    QString small;
    QString large;
};

}  // namespace xml_editor_large_test

using xml_editor_large_test::XmlEditorLargeFileTest;

// Opened whole: the window's thread never worked long without its events, the status bar showed the
// progress with «Отмена» meanwhile, and the text box holds the file's text.
TEST_F(XmlEditorLargeFileTest, TheWindowGoesOnWorkingWhileAFileOfTwentyMegabytesOpens) {
    using namespace xml_editor_large_test;
    bool progressSeen = false;
    int highest = 0;
    const Turns turns([&] {
        const auto* bar = window.findChild<QProgressBar*>();
        if (bar && bar->isVisible() && cancel() && cancel()->isVisible()) {
            if (!progressSeen)
                Снимок(&window, "xml-editor-large-file-progress");
            progressSeen = true;
            highest = std::max(highest, bar->value());
        }
    });
    ASSERT_TRUE(window.ОткрытьФайл(large));
    EXPECT_LT(turns.longestStretchMs(), Turns::kAnsweringMs) << "the opening held the window";
    EXPECT_TRUE(progressSeen) << "no progress with «Отмена»";
    EXPECT_GT(highest, 50);
    ASSERT_NE(cancel(), nullptr);
    EXPECT_FALSE(cancel()->isVisible());
    EXPECT_EQ(window.statusText(), QStringLiteral("Файл успешно открыт."));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Межевой план: ") + large);
    EXPECT_EQ(window.текстДокумента().toUtf8(), readEditorFile(large));
}

// The document of 20 MB is filled off the window's thread and handed to it finished: the window's
// thread works a small share of what the threads of the filling work (processor times of the same
// run: filled on the window's thread, the document would cost it all of it; the test's ticks left
// out, which wake the thread every 20 ms and so cost it more the longer the filling runs on a busy
// machine), its event loop is never held for long, and the text box shows the file it showed until the document comes whole, nothing in it laid out but
// what is shown. The filling is no edit: Ctrl+Z and the toolbar's «Отменить» right
// after the opening change nothing.
TEST_F(XmlEditorLargeFileTest, TheDocumentIsFilledOffTheWindowsThreadAndComesWholeWithNothingToUndo) {
    using namespace xml_editor_large_test;
    XmlTextBox* box = window.textBox();
    const QTextDocument* before = box->document();
    bool filling = false, replacedMeanwhile = false;
    const Turns turns([&] {
        if (!cancel()->isVisible())
            return;
        filling = filling || window.findChild<QProgressBar*>()->value() > 0;
        replacedMeanwhile = replacedMeanwhile || box->document() != before;
    });
    ProcessorShare share(turns);
    share.start();
    ASSERT_TRUE(window.ОткрытьФайл(large));
    share.stop();
    EXPECT_LT(share.windowMs(), kWindowShare * share.othersMs())
        << "the window's thread filled the document (" << share.windowMs() << " ms of its processor time beside the filling's "
        << share.othersMs() << " ms; its ticks took " << share.turnsMs() << " ms besides)";
    EXPECT_LT(turns.longestStretchMs(), Turns::kAnsweringMs) << "the opening held the window";
    EXPECT_TRUE(filling) << "no share filled shown";
    EXPECT_FALSE(replacedMeanwhile) << "a document half filled was shown";
    // Nothing was laid out but what the window shows.
    QApplication::processEvents();
    int laidOut = 0;
    for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next())
        laidOut += b.layout()->lineCount() > 0 ? 1 : 0;
    EXPECT_GT(box->document()->blockCount(), 100000);
    EXPECT_LT(laidOut, 200);

    const QByteArray bytes = readEditorFile(large);
    EXPECT_FALSE(box->document()->isUndoAvailable());
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QTest::mouseClick(window.findChild<QToolBar*>()->widgetForAction(window.action(QStringLiteral("Undo"))), Qt::LeftButton);
    EXPECT_FALSE(window.изменен());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Межевой план: ") + large);
    EXPECT_EQ(window.текстДокумента().toUtf8(), bytes);
}

// «Отмена» pressed while the file's document is filled, and the window's close button: the window
// shows the file it showed before, in the same document (nothing half filled reaches it), its
// commands work again; closed, it closes once the opening stopped.
TEST_F(XmlEditorLargeFileTest, CancelOrTheCloseButtonLeaveTheWindowAsItWas) {
    using namespace xml_editor_large_test;
    for (const bool close : {false, true}) {
        SCOPED_TRACE(close ? "the close button" : "«Отмена»");
        const QTextDocument* shown = window.textBox()->document();
        const qsizetype documents = window.findChildren<QTextDocument*>().size();
        bool pressed = false;
        const Turns turns([&] {
            if (pressed || !cancel() || !cancel()->isVisible() || window.findChild<QProgressBar*>()->value() < 10)
                return;
            pressed = true;
            if (close)
                window.close();
            else
                QTest::mouseClick(cancel(), Qt::LeftButton);
        });
        EXPECT_FALSE(window.ОткрытьФайл(large));
        EXPECT_TRUE(pressed);
        EXPECT_LT(turns.longestStretchMs(), Turns::kAnsweringMs) << "the opening held the window";
        EXPECT_EQ(window.текстДокумента(), QStringLiteral("<?xml version=\"1.0\"?>\r\n<MP><Note>7</Note></MP>\r\n"));
        EXPECT_EQ(window.textBox()->document(), shown);
        EXPECT_EQ(window.findChildren<QTextDocument*>().size(), documents);
        EXPECT_EQ(window.statusText(), QStringLiteral("Открытие файла отменено."));
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Межевой план: ") + small);
        EXPECT_TRUE(window.textBox()->isEnabled());
        modal::waitFor([&] { return window.isVisible() != close; },
                       close ? QStringLiteral("the window closed") : QStringLiteral("the window kept open"));
    }
}

// Ctrl+S and Ctrl+F over 20 MB (the text taken from the text box in many slices, the rest done off
// the window's thread): the window's thread never worked long without its events and left the
// work to the threads of the save and of the search, the status bar said what
// went on while the text box stood read-only; the file holds the text as it was when Ctrl+S was
// pressed, byte for byte; a key typed during the save went into the text after it (the change mark
// set again, so the close asks), and the search selected its match.
TEST_F(XmlEditorLargeFileTest, ASaveAndASearchOfTwentyMegabytesLeaveTheWindowWorkingAndTheKeysTypedMeanwhileGoIn) {
    using namespace xml_editor_large_test;
    ASSERT_TRUE(window.ОткрытьФайл(large));
    XmlTextBox* box = window.textBox();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    Напечатать(box, QStringLiteral("<!-- правка -->"));
    ASSERT_TRUE(window.изменен());
    const QByteArray expected = readEditorFile(large) + QStringLiteral("<!-- правка -->").toUtf8();

    int busy = 0;
    {
        const Turns turns([&] {
            if (!box->isReadOnly() || !window.statusText().startsWith(QStringLiteral("Идет сохранение файла \"large.xml\"")))
                return;
            if (++busy == 1) {
                Снимок(&window, "xml-editor-large-file-saving");
                Напечатать(box, QStringLiteral("ж"));
            }
        });
        ProcessorShare share(turns, 500);
        share.start();
        QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);
        share.stop();
        EXPECT_LT(turns.longestStretchMs(), Turns::kAnsweringMs) << "the save held the window";
        EXPECT_LT(share.windowMs(), kWindowShareOfASave * share.othersMs())
            << "the window's thread saved (" << share.windowMs() << " ms beside the save's " << share.othersMs() << " ms)";
    }
    EXPECT_GE(busy, 2) << "the save did not let the window's events run";
    EXPECT_FALSE(box->isReadOnly());
    EXPECT_EQ(readEditorFile(large), expected);
    // The key typed during the save goes in after it.
    modal::waitFor([&] { return box->текст().endsWith(QStringLiteral("<!-- правка -->ж")); },
                   QStringLiteral("the key typed during the save in the text"));
    EXPECT_TRUE(window.изменен());
    EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral(" *")));

    // A search for a text in the middle, asked in the real input box.
    const QString sought = QStringLiteral("NumGeopoint=\"470000\"");
    const qsizetype at = box->текст().indexOf(sought);
    ASSERT_GT(at, 0);
    bool searching = false;
    {
        modal::Driver driver([&](QWidget* up) { return modal::typeAndAccept(up, sought); });
        const Turns turns([&] { searching = searching || (box->isReadOnly() && window.statusText() == QStringLiteral("Идет поиск...")); });
        ProcessorShare share(turns, 500);
        share.start();
        QTest::keyClick(box, Qt::Key_F, Qt::ControlModifier);
        share.stop();
        EXPECT_LT(turns.longestStretchMs(), Turns::kAnsweringMs) << "the search held the window";
        EXPECT_LT(share.windowMs(), kWindowShareOfASave * share.othersMs())
            << "the window's thread searched (" << share.windowMs() << " ms beside the search's " << share.othersMs() << " ms)";
        EXPECT_EQ(driver.answered(), 1);
    }
    EXPECT_TRUE(searching);
    EXPECT_EQ(box->позицияВТексте(box->textCursor().selectionStart()), at);
    EXPECT_EQ(box->textCursor().selectedText(), sought);

    // The text the key changed is not lost: the close asks.
    {
        modal::MessageBoxes boxes(QStringLiteral("xml-editor-large-file-close"));
        boxes.planned = {QMessageBox::No};
        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Электронный документ не был сохранен. Сохранить?")});
    }
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(readEditorFile(large), expected);
}

// A declaration naming KOI8-R over 20 MB that gained «№», which KOI8-R has no place for: Ctrl+S asks
// (the real question, answered «Записать в UTF-8»), the file is written in UTF-8 with the
// declaration naming it, and the text box then shows that declaration: only its characters
// change (the window's thread never worked long without its events, and left the work to the
// save's thread), the caret stays by the text it stood
// at, and one Ctrl+Z takes the declaration back, the change mark with it.
TEST_F(XmlEditorLargeFileTest, ADeclarationTheSaveRewritesChangesInTheBoxAloneWithoutHoldingTheWindow) {
    using namespace xml_editor_large_test;
    const QString original =
        QString::fromUtf8(largeDocument(20)).replace(QStringLiteral("encoding=\"UTF-8\""), QStringLiteral("encoding=\"KOI8-R\""));
    QStringEncoder koi8r("KOI8-R");
    const QString koi8 = writeEditorFile(dir, QStringLiteral("koi8.xml"), koi8r.encode(original));
    ASSERT_TRUE(window.ОткрытьФайл(koi8));
    XmlTextBox* box = window.textBox();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    Напечатать(box, QStringLiteral("<!-- № 7 -->"));
    QTest::keyClick(box, Qt::Key_Left);
    const int caret = box->textCursor().position();
    const QString declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    {
        xml_editor_driving::ButtonAnswerer answer(QStringLiteral("Записать в UTF-8"));
        const Turns turns;
        ProcessorShare share(turns, 500);
        share.start();
        QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);
        modal::waitFor([&] { return !box->isReadOnly(); }, QStringLiteral("the save's end"));
        share.stop();
        EXPECT_LT(turns.longestStretchMs(), Turns::kAnsweringMs) << "the save held the window";
        EXPECT_LT(share.windowMs(), kWindowShareOfASave * share.othersMs())
            << "the window's thread rewrote the text (" << share.windowMs() << " ms beside the save's " << share.othersMs() << " ms)";
        ASSERT_EQ(answer.messages.size(), 1);
        EXPECT_TRUE(answer.messages[0].startsWith(QStringLiteral("Объявление XML называет кодировку \"koi8-r\"")));
    }
    const QString written = QString(original).replace(QStringLiteral("KOI8-R"), QStringLiteral("UTF-8")) +
                            QStringLiteral("<!-- № 7 -->");
    EXPECT_EQ(readEditorFile(koi8), written.toUtf8());
    EXPECT_EQ(box->document()->firstBlock().text(), declaration);
    EXPECT_EQ(window.текстДокумента(), written);
    EXPECT_FALSE(window.изменен());
    EXPECT_FALSE(window.windowTitle().endsWith(QStringLiteral(" *")));
    EXPECT_EQ(box->textCursor().position(), caret - 1) << "the caret left its place in the text";
    QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
    Снимок(&window, "xml-editor-declaration-rewritten");
    // The declaration's rewrite is one step of the undo, after the typing.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->document()->firstBlock().text(), QStringLiteral("<?xml version=\"1.0\" encoding=\"KOI8-R\"?>"));
    EXPECT_TRUE(window.изменен());
    EXPECT_TRUE(box->текст().endsWith(QStringLiteral("<!-- № 7 -->")));
}

}  // namespace
