/*
 * Checks the splash dialog and what closes it, where a window is restored, the edit field of a
 * combo box and a generated PNG. The splash tests that close it share one helper: it runs the
 * dialog in its own modal loop, hands control to the test's action from a timer inside that loop,
 * and tells the cause of closing by whether the splash's clock is still running.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <functional>

#include "app/widgets/ComboEdit.h"
#include "app/widgets/Logo.h"
#include "app/widgets/SplashWindow.h"
#include "app/widgets/WindowPlacer.h"
#include "platform/SettingsStore.h"
#include "support/QtPrinters.h"

namespace {

// What closed a splash: its own second (the clock "Часы1" it starts when shown, 1 s, once), or
// the user's key or click before it.
enum class Closed { NotYet, ByItsSecond, BeforeItsSecond };

// Shows the splash modally, does `act` once it is up, and says what closed it.
Closed showSplash(const std::function<void(SplashWindow&)>& act) {
    SplashWindow splash;
    auto* clock = splash.findChild<QTimer*>(QStringLiteral("Часы1"));
    EXPECT_NE(clock, nullptr);
    // The lookup is by object name and gives null when nothing matches, so the helper returns
    // before anything below dereferences the clock.
    if (!clock)
        return Closed::NotYet;
    EXPECT_EQ(clock->interval(), 1000);
    EXPECT_TRUE(clock->isSingleShot());
    Closed closed = Closed::NotYet;
    // At the close, the clock still runs unless its timeout is what closed the splash.
    QObject::connect(&splash, &QDialog::finished, &splash,
                     [&] { closed = clock->isActive() ? Closed::BeforeItsSecond : Closed::ByItsSecond; });
    // The act once the splash's own loop runs (its showing may run the events before it).
    QTimer start;
    QObject::connect(&start, &QTimer::timeout, &splash, [&] {
        // The timer repeats every millisecond, so a tick that arrives while no event loop runs on
        // this thread is skipped and a later one does the work.
        if (QThread::currentThread()->loopLevel() == 0)
            return;
        // Stopped before the act, so a later tick cannot run the act a second time.
        start.stop();
        EXPECT_TRUE(clock->isActive()) << "the splash's second runs from its showing";
        act(splash);
    });
    start.start(1);
    splash.exec();
    return closed;
}

}  // namespace

TEST(SplashWindow, ShowsTheVersion) {
    SplashWindow splash;
    EXPECT_EQ(splash.versionText(), QStringLiteral("Версия 7.7.4"));
    EXPECT_TRUE(splash.rightsText().contains(QString::number(QDate::currentDate().year())));
    EXPECT_EQ(splash.size(), QSize(492, 283));
}

TEST(SplashWindow, ClosesAfterOneSecondByItself) {
    EXPECT_EQ(showSplash([](SplashWindow&) {}), Closed::ByItsSecond);
}

// Closed at once: while the key or the click is handled, before its second has passed.
TEST(SplashWindow, ClosesAtOnceOnACharacterEnterEscOrAClick) {
    struct Case {
        const char* name;
        std::function<void(SplashWindow&)> act;
    };
    const Case cases[] = {
        {"a character", [](SplashWindow& s) {
             QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
             // sendEvent() delivers synchronously, so the handler has already run when the
             // visibility check after the act is reached; a posted event would still be waiting.
             QApplication::sendEvent(&s, &key);
         }},
        {"Enter", [](SplashWindow& s) {
             QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
             QApplication::sendEvent(&s, &key);
         }},
        {"Esc", [](SplashWindow& s) {
             QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&s, &key);
         }},
        {"a click", [](SplashWindow& s) {
             const QPointF at(200, 200);
             QMouseEvent click(QEvent::MouseButtonPress, at, s.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                               Qt::NoModifier);
             QApplication::sendEvent(&s, &click);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(showSplash([&c](SplashWindow& s) {
                      c.act(s);
                      EXPECT_FALSE(s.isVisible()) << "closed while the event is handled";
                  }),
                  Closed::BeforeItsSecond);
    }
}

TEST(SplashWindow, AKeyWithoutACharacterDoesNotCloseIt) {
    EXPECT_EQ(showSplash([](SplashWindow& s) {
                  QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
                  QApplication::sendEvent(&s, &shift);
                  EXPECT_TRUE(s.isVisible());
              }),
              Closed::ByItsSecond);
}

TEST(WindowPlacer, FirstStartTakesEightyPercentOfThePrimaryWorkArea) {
    TemporarySettings settings;
    const Область area = ОбластьЭкрана(nullptr, true);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The right and bottom edges are left plus width and top plus height, one more than
    // QRect::right() and bottom(): a 1920 wide area from 0 ends at 1920, not 1919.
    EXPECT_EQ(area, (Область{screen.left(), screen.top(), screen.left() + screen.width(), screen.top() + screen.height()}));
    QWidget window;
    ВосстановитьПоложениеОкна(&window, "View");
    // A tenth is left free on each side. The offset is an integer division while the size is
    // rounded: a width of 1366 gives an offset of 136 and a size of 1093 (from 1092.8).
    EXPECT_EQ(window.pos(), QPoint(screen.left() + screen.width() / 10, screen.top() + screen.height() / 10));
    EXPECT_EQ(window.size(), QSize(qRound(screen.width() * 0.8), qRound(screen.height() * 0.8)));
}

TEST(WindowPlacer, AMaximisedWindowReopensMaximised) {
    TemporarySettings settings;
    SettingsStore::setValue("Settings", "ViewLeft", "1500");
    SettingsStore::setValue("Settings", "ViewTop", "1500");
    SettingsStore::setValue("Settings", "ViewWidth", "6000");
    SettingsStore::setValue("Settings", "ViewHeight", "4500");
    SettingsStore::setValue("Settings", "ViewState", "2");
    QWidget window;
    ВосстановитьПоложениеОкна(&window, "View");
    EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
    // The same maximised window, saved under another prefix with the last argument true, is
    // expected to store state 0 rather than 2.
    СохранитьПоложениеОкна(&window, "frmClsf", true);
    EXPECT_EQ(SettingsStore::value("Settings", "frmClsfState"), "0");
}

TEST(ComboEdit, TheEditFieldOfACombo) {
    QComboBox editable;
    editable.setEditable(true);
    EXPECT_EQ(СписокКомбо(&editable), editable.lineEdit());
    QComboBox fixed;
    // A combo that is not editable has no line edit, and a null combo is accepted too; both give
    // null.
    EXPECT_EQ(СписокКомбо(&fixed), nullptr);
    EXPECT_EQ(СписокКомбо(nullptr), nullptr);
}

TEST(Logo, IsAPngOfTheSizeAsked) {
    const QByteArray png = ЛоготипPng(64);
    EXPECT_TRUE(png.startsWith("\x89PNG"));
    // Decoding checks more than the signature: data that cannot be decoded gives a null image of
    // size 0 by 0, which fails the comparison.
    QImage image = QImage::fromData(png);
    EXPECT_EQ(image.size(), QSize(64, 64));
}
