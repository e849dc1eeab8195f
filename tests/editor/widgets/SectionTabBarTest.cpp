// The section tab strip takes its whole list at once; its tabs are those of a tab bar that
// gets the same tabs one by one: captions, tool tips, places, the current tab, the strip's own
// size, the scroll arrows, and the tab a click on the strip picks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "editor/widgets/SectionTabBar.h"
#include "support/QtPrinters.h"
#include "support/Waits.h"

namespace {
namespace section_tab_bar_test {

QList<SectionTab> parcelTabs(int parcels) {
    QList<SectionTab> tabs;
    for (int s = 0; s < 5; ++s)
        tabs.append({s, 1, QStringLiteral("Р%1").arg(s), QStringLiteral("Раздел %1").arg(s),
                     QStringLiteral("Заголовок раздела %1").arg(s)});
    for (int j = 1; j <= parcels; ++j)
        tabs.append({5, j, QStringLiteral("ОЗУ"), j == 1 ? QStringLiteral("Образуемые") : QStringLiteral("Образуемые (%1)").arg(j),
                     QStringLiteral("Образуемые участки")});
    tabs.append({6, 1, QStringLiteral("Ч"), QStringLiteral("Чертеж"), QStringLiteral("Чертеж земельных участков")});
    return tabs;
}

template <typename Bar>
void dressed(Bar& bar) {
    bar.setUsesScrollButtons(true);
    bar.setExpanding(false);
    bar.setDrawBase(false);
    bar.setGeometry(0, 0, 700, 30);
}

// A plain tab bar given the tabs one by one, as the editor once filled its strip.
void fillOneByOne(QTabBar& bar, const QList<SectionTab>& tabs, int current) {
    const QSignalBlocker blocker(&bar);
    while (bar.count() > 0)
        bar.removeTab(bar.count() - 1);
    for (const SectionTab& tab : tabs)
        bar.setTabToolTip(bar.addTab(tab.caption), tab.tooltip);
    if (current >= 0)
        bar.setCurrentIndex(current);
}

QStringList looks(const QTabBar& bar) {
    QStringList lines;
    lines << QStringLiteral("count %1 current %2 hint %3x%4").arg(bar.count()).arg(bar.currentIndex())
                 .arg(bar.sizeHint().width()).arg(bar.sizeHint().height());
    const auto arrows = bar.findChildren<QToolButton*>();
    // A hidden arrow's enabled state is left from an older layout and set anew when it shows.
    for (const QToolButton* arrow : arrows)
        lines << (arrow->isVisibleTo(&bar) ? QStringLiteral("arrow shown %1").arg(arrow->isEnabled())
                                           : QStringLiteral("arrow hidden"));
    for (int i = 0; i < bar.count(); ++i) {
        const QRect r = bar.tabRect(i);
        lines << QStringLiteral("%1|%2|%3 %4,%5 %6x%7").arg(bar.tabText(i), bar.tabToolTip(i))
                     .arg(bar.isTabVisible(i)).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    return lines;
}

}  // namespace section_tab_bar_test

TEST(SectionTabBar, TakesItsTabsAsATabBarGivenThemOneByOne) {
    using namespace section_tab_bar_test;
    struct Step {
        int parcels;
        int current;
    };
    // Hidden and shown; growing, shrinking, growing again; the current tab none, the first,
    // one far along, the last.
    const Step steps[] = {{0, -1}, {300, -1}, {300, 150}, {2, 3}, {120, 125}, {300, 305}, {40, -1}};
    for (const bool shown : {false, true}) {
        QWidget window;
        window.resize(700, 60);
        SectionTabBar strip(&window);
        QTabBar plain(&window);
        dressed(strip);
        dressed(plain);
        if (shown)
            window.show();
        for (const Step& step : steps) {
            const QList<SectionTab> tabs = parcelTabs(step.parcels);
            QSignalSpy changes(&strip, &QTabBar::currentChanged);
            strip.setTabs(tabs, step.current);
            fillOneByOne(plain, tabs, step.current);
            EXPECT_EQ(changes.count(), 0);
            ASSERT_EQ(looks(strip), looks(plain)) << "shown " << shown << ", " << step.parcels << " parcels";
        }
        // The last tab made current scrolls both strips alike.
        strip.setCurrentIndex(strip.count() - 1);
        plain.setCurrentIndex(plain.count() - 1);
        EXPECT_EQ(looks(strip), looks(plain));
    }
}

TEST(SectionTabBar, AClickPicksTheTabUnderTheMouse) {
    using namespace section_tab_bar_test;
    QWidget window;
    window.resize(700, 60);
    SectionTabBar strip(&window);
    dressed(strip);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, modal::kAMomentMs));
    strip.setTabs(parcelTabs(300), 0);
    QSignalSpy clicks(&strip, &QTabBar::tabBarClicked);
    QTest::mouseClick(&strip, Qt::LeftButton, Qt::NoModifier, strip.tabRect(3).center());
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.first().first().toInt(), 3);
    EXPECT_EQ(strip.currentIndex(), 3);
    EXPECT_EQ(strip.tabText(3), QStringLiteral("Раздел 3"));
}

}  // namespace
