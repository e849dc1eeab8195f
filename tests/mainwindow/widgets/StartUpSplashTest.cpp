#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>

#include <functional>
#include <memory>

#include "app/widgets/SplashWindow.h"
#include "mainwindow/widgets/MainWindow.h"
#include "platform/SettingsStore.h"
#include "support/EventLoopGaps.h"
#include "support/QtPrinters.h"

// The program's start: the splash painted, the main window built while it is on screen, the
// splash's own end awaited, then the window shown. What the user meets meanwhile (a character,
// Enter, a click) is posted during the build, as the display queues it while the program is busy.
TEST(StartUp, TheMainWindowIsBuiltUnderTheSplashAndShownOnceItHasClosed) {
    struct Case {
        const char* name;
        // What the user does while the window is being built; nothing when empty.
        std::function<void(SplashWindow&)> act;
        bool waitsItsSecond;
    };
    const Case cases[] = {
        {"nothing", {}, true},
        {"a character",
         [](SplashWindow& s) {
             QApplication::postEvent(&s, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
         },
         false},
        {"a click",
         [](SplashWindow& s) {
             const QPointF at(200, 200);
             QApplication::postEvent(&s, new QMouseEvent(QEvent::MouseButtonPress, at, s.mapToGlobal(at),
                                                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
         },
         false},
        {"Shift alone", [](SplashWindow& s) {
             QApplication::postEvent(&s, new QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporarySettings settings;
        SettingsStore::setValue("User", "QNewPart", "0");
        QElapsedTimer clock;
        clock.start();
        auto splash = std::make_unique<SplashWindow>();
        splash->showPainted();
        ASSERT_TRUE(splash->painted()) << "the splash is on screen before the window's build begins";
        ASSERT_TRUE(splash->isVisible());
        if (c.act)
            c.act(*splash);

        auto window = std::make_unique<MainWindow>();
        EXPECT_TRUE(splash->isVisible()) << "the build goes on under the splash";
        EXPECT_FALSE(window->isVisible());
        const qint64 built = clock.elapsed();

        splash->waitUntilClosed();
        const qint64 closed = clock.elapsed();
        EXPECT_FALSE(splash->isVisible());
        if (c.waitsItsSecond) {
            EXPECT_GE(closed, 950) << "the splash keeps its second, the build included";
        } else {
            EXPECT_LT(closed - built, 300) << "the key or click made during the build closes it right after";
        }
        splash.reset();
        window->show();
        QApplication::processEvents();
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(QApplication::topLevelWidgets().contains(window.get()));
        window.reset();
    }
}

// A splash closed before the window is built (a key at once) is not shown again by the wait.
TEST(StartUp, ASplashClosedEarlyIsNotShownAgain) {
    SplashWindow splash;
    splash.showPainted();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&splash, &key);
    EXPECT_FALSE(splash.isVisible());
    const IdleGaps idle;
    OwnClock clock;
    clock.start();
    splash.waitUntilClosed();
    // At once: a few floors of the moment (IdleGaps), far less than the splash's second.
    EXPECT_LT(clock.elapsed(), idle.allowed(15)) << "the floor " << idle.floor() << " ms";
    EXPECT_FALSE(splash.isVisible());
}
