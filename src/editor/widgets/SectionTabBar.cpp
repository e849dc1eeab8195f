#include <QSignalBlocker>

#include "editor/widgets/SectionTabBar.h"

SectionTabBar::SectionTabBar(QWidget* parent) : QTabBar(parent) {}

void SectionTabBar::setTabs(const QList<SectionTab>& tabs, int current) {
    const QSignalBlocker blocker(this);
    // Every layout passes over hidden tabs: the old tabs but the current one are hidden before
    // they go, and the new ones but the first stay hidden until all are in.
    m_filling = true;
    for (int i = 0; i < count(); ++i)
        if (i != currentIndex())
            setTabVisible(i, false);
    while (count() > 0)
        removeTab(count() - 1);
    for (qsizetype i = 0; i + 1 < tabs.size(); ++i) {
        const int index = addTab(tabs[i].caption);
        setTabToolTip(index, tabs[i].tooltip);
        if (index > 0)
            setTabVisible(index, false);
    }
    for (int i = 1; i < count(); ++i)
        setTabVisible(i, true);
    m_filling = false;
    // The last tab goes in as the tab bar puts any tab in: every tab is measured then.
    if (!tabs.isEmpty())
        setTabToolTip(addTab(tabs.last().caption), tabs.last().tooltip);
    if (current >= 0)
        setCurrentIndex(current);
}

QSize SectionTabBar::tabSizeHint(int index) const {
    return m_filling ? QSize(1, 1) : QTabBar::tabSizeHint(index);
}

QSize SectionTabBar::minimumTabSizeHint(int index) const {
    return m_filling ? QSize(1, 1) : QTabBar::minimumTabSizeHint(index);
}
