/*
 * Checks a wait shown in the status bar, first around a real converter call and then on its own.
 * In the first test a timer polls the bar while the conversion blocks the test, records each new
 * text, and cancels from inside the call by the button or by Esc; afterwards the cursor, button,
 * status and input must be back as before. The second test drives the wait directly from begin to
 * end and compares the bar's height with a baseline taken before the wait existed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QFont>
#include <QLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

#include "platform/OfficeConverter.h"
#include "platform/ProgramWait.h"
#include "platform/StatusSink.h"
#include "platform/widgets/StatusBarSink.h"
#include "platform/widgets/StatusBarWait.h"
#include "support/OfficeStub.h"
#include "support/QtPrinters.h"
#include "support/Screenshots.h"
#include "support/Waits.h"

TEST(StatusBarWait, ShowsTheSecondsAndTheWaitCursorTakesNoOtherInputAndStopsOnCancelOrEsc) {
    struct Stop {
        const char* how;
        // Receives both the wait and an unrelated widget, because Esc is sent to the latter: the
        // key has to cancel the wait even when it is addressed to another control.
        std::function<void(StatusBarWait&, QWidget* other)> press;
    };
    const Stop stops[] = {
        {"the button", [](StatusBarWait& wait, QWidget*) { QTest::mouseClick(wait.cancelButton(), Qt::LeftButton); }},
        {"Esc", [](StatusBarWait&, QWidget* other) { QTest::keyClick(other, Qt::Key_Escape); }},
    };
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.how);
        QMainWindow window;
        auto* other = new QPushButton(QStringLiteral("Другая команда"), &window);
        window.setCentralWidget(other);
        int otherClicks = 0;
        QObject::connect(other, &QPushButton::clicked, [&otherClicks] { ++otherClicks; });
        StatusBarSink sink(window.statusBar());
        StatusBarWait wait(window.statusBar(), sink);
        sink.showStatus(QStringLiteral("Готово"));
        // convert() is given neither the sink nor the wait, so both are installed as services
        // around it. The scopes are declared after the objects they refer to and therefore end
        // before those are destroyed.
        const Service<StatusSink>::Scope statusInstalled(sink);
        const Service<ProgramWait>::Scope waitInstalled(wait);
        window.resize(600, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, modal::kAMomentMs));
        EXPECT_FALSE(wait.cancelButton()->isVisible());

        QTemporaryDir folder;
        // The guard is declared after the temporary folder, so it is released while the folder
        // still exists.
        OfficeProgramGuard guard(officeStub(folder, officeStubThatWorks()));
        QStringList seen;
        bool waitCursor = false;
        bool buttonShown = false;
        QTimer watch;
        // This runs during convert(), so it depends on timer events being served while the
        // conversion waits.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            const QString text = sink.currentStatus();
            // At a 20 ms interval a text that stands for a second is met about 50 times; skipping
            // those already seen makes each text count once and the stop be pressed once.
            if (!text.startsWith(QStringLiteral("Преобразование в LibreOffice")) || seen.contains(text))
                return;
            // Recorded before the clicks below, so another tick arriving during them returns early
            // instead of pressing again.
            seen << text;
            waitCursor = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            buttonShown = wait.cancelButton()->isVisible();
            // Stopping at the second text and not the first proves that the count advances. The
            // other button is clicked first, while the wait is still on, to show that its click is
            // swallowed.
            if (text == OfficeConverter::waitText(1)) {
                QTest::mouseClick(other, Qt::LeftButton);
                stop.press(wait, other);
            }
        });
        watch.start(20);
        QTemporaryDir out;
        const OfficeConverter::Result result =
            OfficeConverter::convert({folder.filePath(QStringLiteral("a.odt"))}, QStringLiteral("pdf"), out.path(), 30000, true);
        watch.stop();
        EXPECT_EQ(result.failure, OfficeConverter::Failure::Cancelled);
        EXPECT_EQ(result.error, QStringLiteral("Преобразование в LibreOffice отменено."));
        // value() gives an empty string for an index that is not there, so a list that is too
        // short fails the comparison instead of stopping the program as at() could.
        EXPECT_EQ(seen.value(0), OfficeConverter::waitText(0));
        EXPECT_EQ(seen.value(1), OfficeConverter::waitText(1));
        // Texts 0 and 1 are required; one more is tolerated, in case the count moves on before the
        // cancellation takes effect.
        EXPECT_LE(seen.size(), 3) << seen.join(u'|').toStdString();
        EXPECT_TRUE(waitCursor);
        EXPECT_TRUE(buttonShown);
        EXPECT_EQ(otherClicks, 0) << "no other command runs during the wait";
        // All back as it was.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(wait.cancelButton()->isVisible());
        EXPECT_EQ(sink.currentStatus(), QStringLiteral("Готово"));
        // The same click that had no effect during the wait must count now, which shows that the
        // block was lifted and that the earlier zero was not due to a misplaced click.
        QTest::mouseClick(other, Qt::LeftButton);
        EXPECT_EQ(otherClicks, 1);
    }
}

// The button keeps the bar's height, hidden or shown, in the faces and sizes a machine may give
// the window (a face with a taller line, Noto Sans of a desktop among them, or larger letters): the
// window's pages keep their fields. The button's «Отмена» is read whole off the bar's picture.
TEST(StatusBarWait, TheCancelButtonKeepsTheBarsHeight) {
    struct Face {
        const char* family;
        int points;  // 0: the application's font
    };
    const Face faces[] = {{"", 0}, {"DejaVu Sans", 11}, {"DejaVu Serif", 14}, {"DejaVu Sans", 20}};
    for (const Face& face : faces) {
        SCOPED_TRACE(testing::Message() << face.family << " " << face.points);
        QMainWindow window;
        if (face.points > 0)
            window.setFont(QFont(QString::fromLatin1(face.family), face.points));
        StatusBarSink sink(window.statusBar());
        sink.showStatus(QStringLiteral("Готово"));
        window.resize(600, 200);
        window.show();
        // The bar as laid out once the window's events ran (a font given reaches its widgets
        // through posted events).
        const auto laidOut = [&window] {
            // The order matters: the posted font change must reach the widgets before the layout
            // is activated, otherwise the height would still be that of the old font.
            QCoreApplication::sendPostedEvents();
            window.statusBar()->layout()->activate();
            return window.statusBar()->height();
        };
        // Measured before the wait is constructed, so the baseline cannot include its button.
        const int plain = laidOut();
        EXPECT_EQ(window.statusBar()->sizeHint().height(), plain);
        StatusBarWait wait(window.statusBar(), sink);
        // The button is still hidden here; adding it must not alter the height.
        EXPECT_EQ(laidOut(), plain);
        wait.begin();
        EXPECT_TRUE(wait.waiting(OfficeConverter::waitText(3)));
        EXPECT_TRUE(wait.cancelButton()->isVisible());
        EXPECT_EQ(laidOut(), plain);
        EXPECT_EQ(window.statusBar()->sizeHint().height(), plain);
        // The button's letters have a line's height inside it.
        EXPECT_GE(wait.cancelButton()->height(), wait.cancelButton()->fontMetrics().height());
        if (const QString shots = screenshotFolder(); !shots.isEmpty()) {
            // The point size goes into the name so that the faces do not overwrite each other: 11
            // gives status-bar-wait-11.png, and 0 gives status-bar-wait.png.
            EXPECT_TRUE(window.grab().save(shots + QStringLiteral("/status-bar-wait%1.png")
                                                      .arg(face.points > 0 ? QStringLiteral("-%1").arg(face.points) : QString())));
        }
        wait.end();
    }
}
