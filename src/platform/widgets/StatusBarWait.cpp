#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QToolButton>
#include <QStatusBar>
#include <QThread>

#include "platform/widgets/StatusBarWait.h"

#include "platform/StatusSink.h"

StatusBarWait::StatusBarWait(QStatusBar* bar, StatusSink& sink) : m_cancel(new QToolButton(bar)), m_sink(sink) {
    m_cancel->setObjectName(QStringLiteral("WaitCancel"));
    m_cancel->setText(QStringLiteral("Отмена"));
    m_cancel->setToolTip(QStringLiteral("Остановить ожидание (Esc)"));
    m_cancel->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_cancel->setCursor(Qt::ArrowCursor);
    // No taller than a line of the bar's text, the least height the bar gives its widgets whatever
    // they are: the bar keeps its height in every face, and with it the window's pages their fields.
    m_cancel->setMaximumHeight(bar->fontMetrics().height());
    bar->addPermanentWidget(m_cancel);
    m_cancel->hide();
    connect(m_cancel, &QToolButton::clicked, this, [this] { m_cancelled = true; });
}

StatusBarWait::~StatusBarWait() {
    if (m_depth > 0) {
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
    }
}

bool StatusBarWait::onWindowThread() const { return qApp && QThread::currentThread() == qApp->thread(); }

void StatusBarWait::begin() {
    if (!onWindowThread() || m_depth++ > 0)
        return;
    m_before = m_sink.currentStatus();
    m_cancelled = false;
    m_cancel->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    qApp->installEventFilter(this);
}

bool StatusBarWait::waiting(const QString& text) {
    if (!onWindowThread() || m_depth == 0)
        return true;
    if (m_sink.currentStatus() != text)
        m_sink.showStatus(text);
    // Paints the windows and lets the button (or Esc) through; other input stops at the filter.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return !m_cancelled;
}

void StatusBarWait::end() {
    if (!onWindowThread() || m_depth == 0 || --m_depth > 0)
        return;
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    m_cancel->hide();
    m_sink.showStatus(m_before);
}

bool StatusBarWait::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            m_cancelled = true;
        return watched->isWidgetType();
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Close:
        // The events reach a window first and its widget after: only the widget's are judged.
        return watched->isWidgetType() && watched != m_cancel;
    default:
        return false;
    }
}
