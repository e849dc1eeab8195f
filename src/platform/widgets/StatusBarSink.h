#pragma once

#include "platform/StatusSink.h"

class QLabel;
class QStatusBar;

// The first panel of a status bar as the program's status sink. The panel is a label
// that fills the bar's left part; later panels are added after it. A message longer than the
// panel ends in "…" (the whole of it the tooltip): it never widens the window.
class StatusBarSink final : public StatusSink {
public:
    explicit StatusBarSink(QStatusBar* bar);
    void showStatus(const QString& text) override;
    QString currentStatus() const override;
    void repaint() override;
    QLabel* panel() const { return m_panel; }

private:
    QLabel* m_panel;
};
