// The filling of the text box's document on a thread other than the window's: stopped midway it
// ends at once, leaving nothing; let run, the document holds the text, has no layout and no undo
// history, and is handed to the window's thread (or, no longer wanted, deleted where it was made).

#include <QAbstractTextDocumentLayout>
#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <pthread.h>
#include <thread>

#include "support/ThreadClock.h"
#include "xmleditor/widgets/TextLoading.h"
#include "xmleditor/widgets/XmlHighlighter.h"
#include "xmleditor/widgets/XmlTextBox.h"

namespace {

namespace text_loading_test {

// `lines` short lines, then a line long enough to be shown in display blocks.
QString text(int lines) {
    QString text;
    for (int i = 0; i < lines; ++i)
        text += QStringLiteral("<Ordinate X=\"%1.17\" NumGeopoint=\"%1\"/>\n").arg(400000 + i);
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("<Parcel N=\"%1\"/>").arg(i);
    return text;
}

// The document's text, display blocks joined to their lines.
QString joined(const QTextDocument& document) {
    QString out;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        if (b != document.begin() && !XmlTextBox::continues(b))
            out += u'\n';
        out += b.text();
    }
    return out;
}

}  // namespace text_loading_test

TEST(TextLoading, AFillingStoppedMidwayEndsAtOnceWithNothingLeft) {
    using namespace text_loading_test;
    const QString source = text(200000);
    загрузка_текста::Связь связь;
    std::unique_ptr<QTextDocument> filled;
    qint64 workedToTheEnd = 0;
    std::thread fill([&] {
        filled = загрузка_текста::наполнить(source, &связь);
        workedToTheEnd = threadProcessorMs(CLOCK_THREAD_CPUTIME_ID);
    });
    clockid_t fillClock{};
    ASSERT_EQ(pthread_getcpuclockid(fill.native_handle(), &fillClock), 0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (связь.процент < 10 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    связь.стоп = true;
    const qint64 workedAtTheStop = threadProcessorMs(fillClock);
    fill.join();
    EXPECT_GE(связь.процент, 10) << "the filling told no share";
    EXPECT_EQ(filled, nullptr);
    // What the filling worked after the stop, its half-filled document deleted included: a small
    // share of what it had worked to fill the tenth it told (the rest of a filling that did not
    // hear the stop would be nine times that), on a busy machine too.
    EXPECT_LT(workedToTheEnd - workedAtTheStop, workedAtTheStop / 2)
        << "the filling worked " << workedAtTheStop << " ms to the stop";
}

TEST(TextLoading, ADocumentFilledOnAThreadOfItsOwnHoldsTheTextWithNoLayoutAndComesToTheWindowsThread) {
    using namespace text_loading_test;
    const QString source = text(20000);
    for (const bool wanted : {true, false}) {
        SCOPED_TRACE(wanted ? "taken" : "no longer wanted");
        загрузка_текста::ПередачаДокумента handover(QThread::currentThread());
        if (!wanted)
            handover.отказаться();
        QPointer<QTextDocument> made;
        std::thread fill([&] {
            std::unique_ptr<QTextDocument> document = загрузка_текста::наполнить(source);
            made = document.get();
            // Nothing laid out or measured: the document has no layout.
            EXPECT_EQ(document->findChild<QAbstractTextDocumentLayout*>(), nullptr);
            handover.отдать(std::move(document));
        });
        fill.join();
        std::unique_ptr<QTextDocument> document = handover.взять();
        if (!wanted) {
            EXPECT_EQ(document, nullptr);
            EXPECT_TRUE(made.isNull()) << "deleted where it was made";
            continue;
        }
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(document->thread(), QThread::currentThread());
        ASSERT_NE(XmlHighlighter::из(document.get()), nullptr);
        EXPECT_EQ(XmlHighlighter::из(document.get())->thread(), QThread::currentThread());
        EXPECT_FALSE(document->isUndoAvailable());
        EXPECT_EQ(document->blockCount(), 20000 + 1 + int(загрузка_текста::разрывыПоказа(source).size()));
        EXPECT_EQ(joined(*document), source);
    }
}

}  // namespace
