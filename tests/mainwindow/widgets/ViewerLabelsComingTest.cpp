#include <gtest/gtest.h>

#include <QLabel>
#include <QSemaphore>
#include <QThreadPool>

#include <memory>
#include <vector>

#include "LargeDrawingInViewer.h"
#include "support/QtPrinters.h"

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
    void придержатьПотокПодписей() {
        auto держать = m_держать;
        auto занят = m_занят;
        DrawingViewerWindow::потокПодписей().start([держать, занят] {
            занят->release();
            держать->acquire();
        });
        m_занят->acquire();
        m_держится = true;
    }
    void отпустить() {
        m_держится = false;
        m_держать->release();
    }
    void TearDown() override {
        if (m_держится)
            отпустить();
        DrawingViewerWindow::потокПодписей().waitForDone();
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
    std::shared_ptr<QSemaphore> m_держать = std::make_shared<QSemaphore>(0);
    std::shared_ptr<QSemaphore> m_занят = std::make_shared<QSemaphore>(0);
    bool m_держится = false;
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
        записывать(viewer);
        ASSERT_FALSE(viewer.picture()->image().isNull()) << "the drawing is shown at once";
        EXPECT_TRUE(viewer.подписиВпереди());
        EXPECT_EQ(viewer.panel(3)->text(), kИдутПодписи);
        const QSize размер = viewer.picture()->image().size();
        QApplication::processEvents();
        EXPECT_TRUE(показано.empty()) << "no picture until the labels come";
        отпустить();
        доКонца(viewer);
        ASSERT_EQ(показано.size(), 1u);
        EXPECT_FALSE(показано[0].подписиВпереди);
        EXPECT_TRUE(показано[0].состояние.startsWith("Готово. Подписи «")) << показано[0].состояние.toStdString();
        EXPECT_TRUE(показано[0].состояние.contains("не читаются")) << показано[0].состояние.toStdString();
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
