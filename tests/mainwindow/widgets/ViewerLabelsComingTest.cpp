#include <gtest/gtest.h>

#include <QLabel>
#include <QSemaphore>
#include <QThreadPool>

#include <memory>
#include <utility>
#include <vector>

#include "LargeDrawingInViewer.h"
#include "drawing/PlanDrawingSource.h"
#include "support/EventLoopTurns.h"
#include "support/QtPrinters.h"
#include "support/ThreadClock.h"
#include "support/WidgetDriving.h"

namespace {

// What the viewer showed, picture by picture: whether its labels were still coming, what the
// status line said beside it, and the picture's size.
struct ПоказанныйЧертеж {
    bool подписиВпереди = false;
    QString состояние;
    QSize размер;
};

class ViewerLabelsComing : public ViewerLargeDrawing {
protected:
    // The labels' thread held busy until `отпустить`: the window's workers wait their turn, so
    // that what the window shows before its labels come is seen whatever the machine's speed.
    void придержатьПотокПодписей() { придержать(DrawingViewerWindow::потокПодписей(), m_подписи); }
    // The same of the thread that draws the first picture of a large drawing.
    void придержатьПотокПервогоЧертежа() { придержать(DrawingViewerWindow::потокПервогоЧертежа(), m_первый); }
    void отпуститьПервыйЧертеж() { отпустить(m_первый); }
    void отпустить() {
        отпустить(m_первый);
        отпустить(m_подписи);
    }
    void TearDown() override {
        отпустить();
        DrawingViewerWindow::потокПодписей().waitForDone();
        DrawingViewerWindow::потокПервогоЧертежа().waitForDone();
        ViewerLargeDrawing::TearDown();
    }

    // Every picture the viewer shows from now on, with the state beside it.
    void записывать(DrawingViewerWindow& viewer) {
        QObject::connect(viewer.picture(), &DrawingViewerPicture::imageShown, &viewer, [&viewer, this] {
            показано.push_back({viewer.подписиВпереди(), viewer.panel(3)->text(), viewer.picture()->image().size()});
        });
    }
    // The events of the window's thread handled until none waits, the workers done.
    static void доКонца(DrawingViewerWindow& viewer) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !viewer.подписиВпереди(); }, 600000)) << "the labels never came";
        DrawingViewerWindow::потокПодписей().waitForDone();
        QApplication::processEvents();
        QApplication::processEvents();
    }

    std::vector<ПоказанныйЧертеж> показано;

private:
    // A thread held: a job of its own runs on it until let go.
    struct Удержание {
        std::shared_ptr<QSemaphore> держать = std::make_shared<QSemaphore>(0);
        bool держится = false;
    };
    static void придержать(QThreadPool& поток, Удержание& удержание) {
        auto держать = удержание.держать;
        auto занят = std::make_shared<QSemaphore>(0);
        поток.start([держать, занят] {
            занят->release();
            держать->acquire();
        });
        занят->acquire();
        удержание.держится = true;
    }
    static void отпустить(Удержание& удержание) {
        if (std::exchange(удержание.держится, false))
            удержание.держать->release();
    }

    Удержание m_подписи, m_первый;
};

const QString kИдутПодписи = QStringLiteral("Идет расстановка подписей...");

}  // namespace

// F5 on 10,000 named points: the viewer shows its drawing at once while its labels are placed on
// another thread (held here, so that the picture is seen before them on any machine), the status
// line saying that they are coming; then the picture with the labels, the status line naming the
// crowd that cannot be read at the fitted view. The status line's longer text takes no room from
// the picture: every picture has one size, and none follows the labelled one by itself (a status
// line growing with its text once resized the picture, which placed the labels anew, back and
// forth between labelled and unlabelled pictures).
TEST_F(ViewerLabelsComing, F5ShowsThePictureWhileTheLabelsComeThenTheLabelsAndNothingFlickers) {
    заполнитьЧертеж(1000);
    придержатьПотокПодписей();
    ASSERT_TRUE(просмотр([&](DrawingViewerWindow& viewer) {
        ASSERT_TRUE(первыйЧертежПоказан(viewer)) << "the drawing is shown while its labels are placed";
        записывать(viewer);
        EXPECT_TRUE(viewer.подписиВпереди());
        EXPECT_EQ(viewer.panel(3)->text(), kИдутПодписи);
        const QSize размер = viewer.picture()->image().size();
        QApplication::processEvents();
        EXPECT_TRUE(показано.empty()) << "no picture until the labels come";
        отпустить();
        доКонца(viewer);
        ASSERT_EQ(показано.size(), 1u);
        EXPECT_FALSE(показано[0].подписиВпереди);
        EXPECT_TRUE(показано[0].состояние.startsWith("Готово. ") && показано[0].состояние.contains(" подпис"))
            << показано[0].состояние.toStdString();
        EXPECT_TRUE(показано[0].состояние.contains(" не чита")) << показано[0].состояние.toStdString();
        EXPECT_EQ(показано[0].размер, размер);
        EXPECT_EQ(viewer.picture()->size(), размер);
    }));
}

// A zoom while the labels of the view before are being placed stops that placement (no one will
// see it) and shows the new view's labels, the view before never labelled; a pan at the same
// scale keeps the placement under way, which serves the panned view. The status line says the
// labels are coming with every picture shown without them.
TEST_F(ViewerLabelsComing, AZoomStopsThePlacementOfTheViewLeftAPanKeepsIt) {
    заполнитьЧертеж(300);
    придержатьПотокПодписей();
    ASSERT_TRUE(просмотр([&](DrawingViewerWindow& viewer) {
        ASSERT_TRUE(первыйЧертежПоказан(viewer));
        записывать(viewer);
        ASSERT_TRUE(viewer.подписиВпереди());
        клавиша(viewer, '+');
        EXPECT_EQ(viewer.прерваноРасстановок(), 1) << "the fitted view's placement stopped";
        ASSERT_EQ(показано.size(), 1u);
        EXPECT_TRUE(показано[0].подписиВпереди);
        EXPECT_EQ(показано[0].состояние, kИдутПодписи);
        отпустить();
        доКонца(viewer);
        ASSERT_EQ(показано.size(), 2u);
        EXPECT_FALSE(показано[1].подписиВпереди) << "the labels of «+»";
        EXPECT_EQ(viewer.прерваноРасстановок(), 1);

        // The same scale panned while its labels are placed: the placement goes on and serves it.
        показано.clear();
        придержатьПотокПодписей();
        клавиша(viewer, '+');
        QTest::keyClick(viewer.picture(), Qt::Key_Right);
        EXPECT_EQ(viewer.прерваноРасстановок(), 1) << "a pan stops nothing";
        ASSERT_EQ(показано.size(), 2u);
        EXPECT_TRUE(показано[0].подписиВпереди && показано[1].подписиВпереди);
        EXPECT_EQ(показано[1].состояние, kИдутПодписи);
        отпустить();
        доКонца(viewer);
        ASSERT_GE(показано.size(), 3u);
        EXPECT_FALSE(показано.back().подписиВпереди);
        EXPECT_FALSE(показано.back().состояние.startsWith(kИдутПодписи)) << показано.back().состояние.toStdString();
        EXPECT_EQ(viewer.прерваноРасстановок(), 1);
    }));
}

// F5 on 10,000 named points: the tables are read on another thread and the viewer opens while a
// worker draws its first picture (held here, so that the open window is seen before it on any
// machine): the picture empty, the status line saying the drawing is coming; then the view
// without its labels, as the window draws it, the status line saying the labels are coming; then
// the labels. From F5 to the first picture the window's thread held no stretch between two turns
// of its events as long as half of what reading the tables and drawing that view take here.
TEST_F(ViewerLabelsComing, F5OpensTheViewerWhileItsTablesAreReadAndItsFirstPictureDrawnElsewhere) {
    заполнитьЧертеж(1000);
    придержатьПотокПервогоЧертежа();
    придержатьПотокПодписей();
    auto turns = std::make_unique<EventLoopTurns>();
    qint64 stretch = -1, readHere = 0, drawnHere_ = 0;
    ASSERT_TRUE(просмотр([&](DrawingViewerWindow& viewer) {
        ASSERT_EQ(viewer.просмотрщик().n() + 1, 10000);
        EXPECT_TRUE(viewer.isVisible());
        EXPECT_TRUE(viewer.рисуетсяПервый());
        EXPECT_TRUE(viewer.подписиВпереди());
        EXPECT_TRUE(viewer.picture()->image().isNull()) << "nothing is shown before the worker's picture";
        EXPECT_EQ(viewer.panel(3)->text(), "Идет построение чертежа...");
        Снимок(&viewer, "viewer-large-drawing-coming");
        записывать(viewer);
        отпуститьПервыйЧертеж();
        ASSERT_TRUE(первыйЧертежПоказан(viewer));
        stretch = turns->longestStretchMs();
        turns.reset();
        ASSERT_EQ(показано.size(), 1u);
        EXPECT_TRUE(показано[0].подписиВпереди);
        EXPECT_EQ(показано[0].состояние, kИдутПодписи);
        Снимок(&viewer, "viewer-large-drawing-before-labels");
        // The view as the window draws it while its labels are placed elsewhere (the contours'
        // captions at their centres), and with them placed here.
        ПамятьРасстановки putOff, memory;
        putOff.откладывать(true);
        const QImage beforeLabels = drawnHere(viewer, true, putOff);
        // Within single smoothed pixels of the captions' letters (the worker's font engine is its own).
        EXPECT_TRUE(sameLabels(viewer.picture()->image(), beforeLabels, drawnHere(viewer, true, memory)))
            << "the first picture is the view before its labels, as the window draws it";
        отпустить();
        доКонца(viewer);
        ASSERT_EQ(показано.size(), 2u);
        EXPECT_FALSE(показано[1].подписиВпереди);
        EXPECT_TRUE(показано[1].состояние.contains(" не чита")) << показано[1].состояние.toStdString();

        // The same work on this thread: the tables read, the view drawn before its labels.
        const SectionEditorEngine& engine = window->editorEngine();
        const QString caption = engine.tabs()[engine.selectedTab()].caption;
        readHere = threadProcessorMs();
        НаборТочек set;
        bool found = false;
        ПостроитьМодельЧертежа(set, currentPlan(), "ЧертежУчастков", caption, found);
        readHere = threadProcessorMs() - readHere;
        EXPECT_EQ(set.ТочкиЧертежа.size(), 10000u);
        ПамятьРасстановки fresh;
        fresh.откладывать(true);
        drawnHere_ = threadProcessorMs();
        drawnHere(viewer, true, fresh);
        drawnHere_ = threadProcessorMs() - drawnHere_;
    }));
    EXPECT_LT(stretch, (readHere + drawnHere_) / 2)
        << "F5 held the window's thread " << stretch << " ms of its processor between two turns of its events; here "
        << readHere << " ms read the tables, " << drawnHere_ << " ms drew the view";
}

// Escape while the first picture and the labels of a large drawing are being drawn: the viewer
// closes at once, and the workers, let go afterwards, draw on their own copies and show nothing
// (the model they were read from is gone); the plan stays unchanged and the main window answers
// F5 again.
TEST_F(ViewerLabelsComing, EscapeWhileTheFirstPictureIsDrawnClosesTheViewerCleanly) {
    заполнитьЧертеж(300);
    придержатьПотокПервогоЧертежа();
    придержатьПотокПодписей();
    bool drawing = false;
    ASSERT_TRUE(просмотр([&](DrawingViewerWindow& viewer) {
        drawing = viewer.рисуетсяПервый() && viewer.подписиВпереди();
        QTest::keyClick(viewer.picture(), Qt::Key_Escape);
        EXPECT_FALSE(viewer.isVisible()) << "Escape closes the viewer at once";
    }));
    EXPECT_TRUE(drawing);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    отпустить();
    DrawingViewerWindow::потокПервогоЧертежа().waitForDone();
    DrawingViewerWindow::потокПодписей().waitForDone();
    QApplication::processEvents();
    EXPECT_FALSE(currentPlan().ПланИзменен());
    // Opened again, the viewer shows the drawing.
    ASSERT_TRUE(просмотр([&](DrawingViewerWindow& viewer) {
        ASSERT_TRUE(первыйЧертежПоказан(viewer));
        доКонца(viewer);
    }));
}

// «+» pressed before the first picture of a large drawing came: the fitted view's picture, drawn
// for a view no longer shown, never shows; the first picture is the zoomed view's, as the window
// draws it before its labels, and its labels follow.
TEST_F(ViewerLabelsComing, AZoomBeforeTheFirstPictureShowsTheZoomedViewFirst) {
    заполнитьЧертеж(300);
    придержатьПотокПервогоЧертежа();
    придержатьПотокПодписей();
    ASSERT_TRUE(просмотр([&](DrawingViewerWindow& viewer) {
        записывать(viewer);
        ASSERT_TRUE(viewer.рисуетсяПервый());
        const double fitted = viewer.вид().МасштабВида;
        клавиша(viewer, '+');
        EXPECT_NE(viewer.вид().МасштабВида, fitted) << "the view zoomed";
        EXPECT_TRUE(viewer.рисуетсяПервый());
        EXPECT_EQ(viewer.panel(3)->text(), "Идет построение чертежа...");
        отпуститьПервыйЧертеж();
        ASSERT_TRUE(первыйЧертежПоказан(viewer));
        DrawingViewerWindow::потокПервогоЧертежа().waitForDone();
        QApplication::processEvents();
        ASSERT_EQ(показано.size(), 1u) << "the fitted view's picture is not shown";
        EXPECT_EQ(показано[0].состояние, kИдутПодписи);
        ПамятьРасстановки putOff, memory;
        putOff.откладывать(true);
        EXPECT_TRUE(sameLabels(viewer.picture()->image(), drawnHere(viewer, true, putOff), drawnHere(viewer, true, memory)))
            << "the zoomed view before its labels";
        отпустить();
        доКонца(viewer);
        ASSERT_EQ(показано.size(), 2u);
        EXPECT_FALSE(показано[1].подписиВпереди);
        EXPECT_TRUE(sameLabels(viewer.picture()->image(), drawnHere(viewer, true, memory), drawnHere(viewer, true, putOff)))
            << "the zoomed view's labels";
    }));
}
