#pragma once

#include <QObject>
#include <QString>

#include "platform/ProgramWait.h"

class QToolButton;
class QStatusBar;
class StatusSink;

// The wait for another program in a status bar: the wait cursor, the time passed in the status
// panel, and a button "Отмена" at the bar's right end that stops the wait (Esc does the same).
// While the wait lasts the windows repaint but take no other input: no second command starts.
class StatusBarWait final : public QObject, public ProgramWait {
public:
    StatusBarWait(QStatusBar* bar, StatusSink& sink);
    ~StatusBarWait() override;
    void begin() override;
    bool waiting(const QString& text) override;
    void end() override;
    QToolButton* cancelButton() const { return m_cancel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool onWindowThread() const;

    QToolButton* m_cancel;
    StatusSink& m_sink;
    QString m_before;
    int m_depth = 0;
    bool m_cancelled = false;
};
