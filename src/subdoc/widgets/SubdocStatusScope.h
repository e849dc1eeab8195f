#pragma once

#include "platform/StatusSink.h"

class QStatusBar;

// While it lives, the program's status texts go to a sub-document editor's own status bar
// (SB1), where its commands report: the shared choosers that the window's browse buttons
// reuse write through statusSink(). With `passOn` the texts reach the status bar in use
// before as well (a save reports in the window and, once it has closed, in the main window).
class SubdocStatusScope final : public StatusSink {
public:
    explicit SubdocStatusScope(QStatusBar* bar, bool passOn = false);
    ~SubdocStatusScope() override;
    SubdocStatusScope(const SubdocStatusScope&) = delete;
    SubdocStatusScope& operator=(const SubdocStatusScope&) = delete;

    void showStatus(const QString& text) override;
    QString currentStatus() const override;

private:
    QStatusBar* m_bar;
    StatusSink* m_previous;
    bool m_passOn;
    Service<StatusSink>::Scope m_scope;
};
