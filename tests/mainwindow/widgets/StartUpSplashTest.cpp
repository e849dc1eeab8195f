#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <functional>
#include <memory>

#include "app/widgets/SplashWindow.h"
#include "mainwindow/widgets/MainWindow.h"
#include "platform/SettingsStore.h"
#include "support/QtPrinters.h"

// The program's start: the splash painted, the main window built while it is on screen, the
// splash's own end awaited, then the window shown. What the user meets meanwhile (a character,
// Enter, a click) is posted during the build, as the display queues it while the program is busy:
// it closes the splash as it reaches it, at the first turn of the events after the build, before
// the splash's second (its clock "Часы1" still runs at the close); with nothing of the kind, the
// splash keeps its second (its clock's timeout closes it). Where the build took longer than the
// second, the clock's timeout and the key are due together and either may close the splash first,
// which is right either way: the test owns no clock, so it asks only that a key or click the splash
// got closed it there and then, and that the second closed it only before the key came.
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
        auto splash = std::make_unique<SplashWindow>();
        auto* clock = splash->findChild<QTimer*>(QStringLiteral("Часы1"));
        ASSERT_NE(clock, nullptr);
        bool closedByItsSecond = false;
        // The user's key or click (a character, Enter, a press of the mouse; not Shift alone) as the
        // splash gets it, and whether it had got one when it closed.
        struct Delivered : QObject {
            bool got = false;
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::MouseButtonPress ||
                    (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() != Qt::Key_Shift))
                    got = true;
                return false;
            }
        } delivered;
        splash->installEventFilter(&delivered);
        bool gotBeforeClosing = false;
        QObject::connect(splash.get(), &QDialog::finished, splash.get(), [&] {
            closedByItsSecond = !clock->isActive();
            gotBeforeClosing = delivered.got;
        });
        splash->showPainted();
        ASSERT_TRUE(splash->painted()) << "the splash is on screen before the window's build begins";
        ASSERT_TRUE(splash->isVisible());
        if (c.act)
            c.act(*splash);

        auto window = std::make_unique<MainWindow>();
        EXPECT_TRUE(splash->isVisible()) << "the build goes on under the splash";
        EXPECT_FALSE(window->isVisible());

        splash->waitUntilClosed();
        EXPECT_FALSE(splash->isVisible());
        if (c.waitsItsSecond) {
            EXPECT_TRUE(closedByItsSecond) << "the splash keeps its second, the build included";
        } else if (gotBeforeClosing) {
            EXPECT_FALSE(closedByItsSecond) << "the key or click made during the build closes it as it comes";
        } else {
            // Its second was due before the key's turn came (a build longer than the second).
            EXPECT_TRUE(closedByItsSecond) << "the splash closed by neither its second nor the key";
        }
        splash.reset();
        window->show();
        QApplication::processEvents();
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(QApplication::topLevelWidgets().contains(window.get()));
        window.reset();
    }
}

// A splash closed before the window is built (a key at once) is not shown again by the wait,
// which returns at once: no event of the program runs meanwhile.
TEST(StartUp, ASplashClosedEarlyIsNotShownAgain) {
    SplashWindow splash;
    splash.showPainted();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&splash, &key);
    EXPECT_FALSE(splash.isVisible());
    bool eventsRan = false;
    QTimer::singleShot(0, &splash, [&] { eventsRan = true; });
    splash.waitUntilClosed();
    EXPECT_FALSE(eventsRan) << "the wait ran the events";
    EXPECT_FALSE(splash.isVisible());
}
