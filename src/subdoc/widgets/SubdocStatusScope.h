#pragma once

#include "platform/StatusSink.h"

class QStatusBar;

// While it lives, the program's status texts go to a sub-document editor's own status bar
// (SB1), where its commands report: the shared choosers that the window's browse buttons
// reuse write through statusSink().
class SubdocStatusScope final : public StatusSink {
public:
    explicit SubdocStatusScope(QStatusBar* bar);
    ~SubdocStatusScope() override;
    SubdocStatusScope(const SubdocStatusScope&) = delete;
    SubdocStatusScope& operator=(const SubdocStatusScope&) = delete;

    void showStatus(const QString& text) override;
    QString currentStatus() const override;

private:
    QStatusBar* m_bar;
    StatusSink* m_previous;
};
