#pragma once

#include <QTabBar>

#include "editor/TabList.h"

// The tab strip of the section editor. A tab bar measures every one of its tabs again each
// time a tab is added or taken away, so a plan of hundreds of instances would be measured
// hundreds of times over while its tabs are put in; the strip takes its whole list at once
// and measures each tab once, after the last one is in. The tabs, their captions, tool tips,
// sizes and places are those the tab bar gives when the tabs are added one by one.
class SectionTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit SectionTabBar(QWidget* parent = nullptr);

    // The tabs become `tabs` (their captions and tool tips), the current one `current`, or the
    // first when `current` is -1. No signal of the tab bar is sent.
    void setTabs(const QList<SectionTab>& tabs, int current);

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;

private:
    // While the tabs are put in, the layouts between two changes are not shown and are
    // not measured.
    bool m_filling = false;
};
