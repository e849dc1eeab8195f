#include <QLabel>
#include <QStatusBar>

#include "platform/widgets/StatusBarSink.h"

StatusBarSink::StatusBarSink(QStatusBar* bar) : m_panel(new QLabel(bar)) {
    m_panel->setObjectName(QStringLiteral("StatusPanel1"));
    m_panel->setTextFormat(Qt::PlainText);
    m_panel->setMinimumWidth(1);
    bar->addWidget(m_panel, 1);
}

void StatusBarSink::showStatus(const QString& text) {
    m_panel->setText(text);
    // A message longer than the panel is cut at its right edge: its whole text is the tooltip.
    m_panel->setToolTip(text);
}

QString StatusBarSink::currentStatus() const { return m_panel->text(); }

void StatusBarSink::repaint() { m_panel->repaint(); }
