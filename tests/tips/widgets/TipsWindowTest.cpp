// The tips window as the user meets it: paging with its buttons, following a link with the
// mouse, the three ways of closing it and the start-up setting.

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include "platform/ScriptedShell.h"
#include "platform/SettingsStore.h"
#include "support/DialogDriver.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"
#include "support/WidgetDriving.h"
#include "tips/widgets/TipsWindow.h"

namespace {

namespace tips_window_test {

// Numbered texts without links, so that a page can be told by its text and all pages can be
// compared after sorting.
QList<Совет> someTips(int count) {
    QList<Совет> tips;
    for (int i = 0; i < count; ++i)
        tips.append({QStringLiteral("Совет %1").arg(i), false, {}, {}});
    return tips;
}

// The clock-free shuffle of the tests.
double half() { return 0.5; }

// Finds the button by its visible text, so a changed caption breaks the tests here. The result is
// null if what was found is not a push button.
QPushButton* buttonOf(TipsWindow& window, const QString& text) {
    return qobject_cast<QPushButton*>(modal::button(&window, text));
}

// The character ranges of the text shown as links.
QList<std::pair<int, int>> linkRanges(const QTextBrowser* box) {
    // Goes through the document block by block and collects the fragments formatted as anchors.
    // Positions count from the start of the document, so for a one-paragraph tip they can be
    // compared with indexes in its plain text.
    QList<std::pair<int, int>> ranges;
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor())
                ranges.append({it.fragment().position(), it.fragment().length()});
    return ranges;
}

// Clicks the shown text at a character position, as the user does with the mouse.
void clickAt(QTextBrowser* box, int position) {
    // The cursor's rectangle is the gap before the given character; clicking 3 pixels right of it
    // lands on the character itself. It is in the viewport's coordinates, so the click goes to the
    // viewport and not to the box. Callers add 2 to a word's start to hit well inside it.
    QTextCursor cursor(box->document());
    cursor.setPosition(position);
    const QRect r = box->cursorRect(cursor);
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(r.right() + 3, r.center().y()));
}

}  // namespace tips_window_test

// Temporary settings keep the start-up choice away from the other tests, and the opener notes what
// a link would open, so that the tests can compare it.
class TipsWindowTest : public testing::Test {
protected:
    TemporarySettings settings;
    RecordingDocumentOpener opener;
};

// The window shuffles its tips with the given source, so the test notes which text comes first and
// does not assume it. The order stays the same while paging, which is why a full round ends at the
// first text again.
TEST_F(TipsWindowTest, BackFromTheFirstShowsTheLastAndNextGoesRound) {
    using namespace tips_window_test;
    TipsWindow window(nullptr, someTips(5), half);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, modal::kAMomentMs));
    const QString first = window.textBox()->toPlainText();
    QTest::mouseClick(buttonOf(window, QStringLiteral("< Назад")), Qt::LeftButton);
    // Back from index 0 of five tips goes round to 4.
    EXPECT_EQ(window.currentIndex(), 4);
    EXPECT_EQ(window.textBox()->toPlainText(), window.tips().last().текст);
    QTest::mouseClick(buttonOf(window, QStringLiteral("Далее >")), Qt::LeftButton);
    EXPECT_EQ(window.textBox()->toPlainText(), first);
    QStringList seen;
    for (int i = 0; i < 5; ++i) {
        seen << window.textBox()->toPlainText();
        // Enter presses "Далее >", the default button.
        QTest::keyClick(&window, Qt::Key_Return);
    }
    EXPECT_EQ(window.textBox()->toPlainText(), first);
    // Sorted because the shuffle decides the order; what matters is that five presses of Enter
    // showed five different tips.
    seen.sort();
    EXPECT_EQ(seen, (QStringList{"Совет 0", "Совет 1", "Совет 2", "Совет 3", "Совет 4"}));
}

// The first tip names its link text twice and has a permitted target; the second has a target that
// may not be opened. Clicks on and beside the links then show what reaches the opener.
TEST_F(TipsWindowTest, ALinkShowsAtItsFirstOccurrenceAndOnlyItOpens) {
    using namespace tips_window_test;
    const QList<Совет> tips{{QStringLiteral("Откройте Росреестр: сайт Росреестр знает всё."), true,
                             QStringLiteral("https://rosreestr.gov.ru/"), QStringLiteral("Росреестр")},
                            {QStringLiteral("Запустите программу xterm."), true, QStringLiteral("/usr/bin/xterm"),
                             QStringLiteral("xterm")}};
    TipsWindow window(nullptr, tips, half);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, modal::kAMomentMs));
    // The shuffle swapped the two: the link tip comes second.
    QTest::mouseClick(buttonOf(window, QStringLiteral("Далее >")), Qt::LeftButton);
    const QString text = window.textBox()->toPlainText();
    // An ASSERT, as all the positions below are worked out from this text.
    ASSERT_EQ(text, tips[0].текст);
    const QList<std::pair<int, int>> links = linkRanges(window.textBox());
    ASSERT_EQ(links.size(), 1);
    // The word starts at 9 and has 9 letters; its second occurrence, at 25, must not be a link.
    EXPECT_EQ(links.first(), (std::pair<int, int>{int(text.indexOf(u"Росреестр")), 9}));
    Снимок(&window, QStringLiteral("tips-window"));

    // Plain text, and the second occurrence, lead nowhere.
    clickAt(window.textBox(), 2);
    // Position 27, inside the second occurrence.
    clickAt(window.textBox(), int(text.lastIndexOf(u"Росреестр")) + 2);
    EXPECT_TRUE(opener.opened().isEmpty());
    clickAt(window.textBox(), links.first().first + 2);
    EXPECT_EQ(opener.opened(), QStringList{QStringLiteral("https://rosreestr.gov.ru/")});

    // A link to a program is shown but never run.
    QTest::mouseClick(buttonOf(window, QStringLiteral("Далее >")), Qt::LeftButton);
    // With two tips the next page goes round to the first one, which holds the program link.
    const QList<std::pair<int, int>> programLinks = linkRanges(window.textBox());
    ASSERT_EQ(programLinks.size(), 1);
    clickAt(window.textBox(), programLinks.first().first + 2);
    // Still the one target from the click before, so the program was not handed to the opener.
    EXPECT_EQ(opener.opened().size(), 1);
}

// Each way of closing is tried with and without the tick, six rounds in all, and each round has a
// new window.
TEST_F(TipsWindowTest, EveryWayOfClosingWritesTheSetting) {
    using namespace tips_window_test;
    enum class Way { Button, Escape, CloseBox };
    for (const Way way : {Way::Button, Way::Escape, Way::CloseBox})
        for (const bool tick : {false, true}) {
            // The tens give the way and the last digit the tick: 11 is Esc with the tick set, 20
            // the close box without it.
            SCOPED_TRACE(int(way) * 10 + int(tick));
            // Otherwise the "0" written by a ticked round would carry over and the next window
            // would not start from a missing setting.
            SettingsStore::remove(QStringLiteral("Settings"), QStringLiteral("ShowOnStart"));
            TipsWindow window(nullptr, someTips(3), half);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, modal::kAMomentMs));
            EXPECT_FALSE(window.showOnStartBox()->isChecked());
            // Clicked near the left edge, on the box itself, because a check box ignores clicks in
            // the empty space beyond its label.
            if (tick)
                QTest::mouseClick(window.showOnStartBox(), Qt::LeftButton, {}, QPoint(8, window.showOnStartBox()->height() / 2));
            switch (way) {
            case Way::Button: QTest::mouseClick(buttonOf(window, QStringLiteral("Закрыть")), Qt::LeftButton); break;
            case Way::Escape: QTest::keyClick(&window, Qt::Key_Escape); break;
            case Way::CloseBox: window.close(); break;
            }
            EXPECT_FALSE(window.isVisible());
            // The setting is written even when the user touched nothing: without the tick it is
            // "1", with it "0".
            EXPECT_EQ(SettingsStore::value(QStringLiteral("Settings"), QStringLiteral("ShowOnStart")),
                      tick ? QStringLiteral("0") : QStringLiteral("1"));
        }
}

// The first start brings up the window, where the driver sets the tick and closes it. That stores
// the refusal, so the second start must show nothing.
TEST_F(TipsWindowTest, TheStartShowsTheWindowUnlessTheUserSaidNo) {
    int shown = 0;
    modal::Driver watch([&shown](QWidget* up) {
        if (auto* tips = qobject_cast<TipsWindow*>(up)) {
            ++shown;
            EXPECT_EQ(tips->windowTitle(), QStringLiteral("Тессера: Межевой план"));
            // No tips are handed over here, so these are the built-in ones, with the same minimum
            // as in the test of that document.
            EXPECT_GE(tips->tips().size(), 12);
            EXPECT_FALSE(tips->textBox()->toPlainText().isEmpty());
            // The tick has to be set before closing, since closing is what writes the setting.
            QTest::mouseClick(tips->showOnStartBox(), Qt::LeftButton, {}, QPoint(8, tips->showOnStartBox()->height() / 2));
            modal::click(tips, QStringLiteral("Закрыть"));
        }
        return false;
    });
    ПоказатьСоветыПриЗапуске(nullptr);
    EXPECT_EQ(shown, 1);
    ПоказатьСоветыПриЗапуске(nullptr);
    // The count is checked again only after this, so that a window coming up late would still be
    // seen.
    EXPECT_TRUE(modal::settle(watch));
    EXPECT_EQ(shown, 1);
}

}  // namespace
