#include "subdoc/widgets/SubdocStatusScope.h"

#include <QStatusBar>

SubdocStatusScope::SubdocStatusScope(QStatusBar* bar, bool passOn)
    : m_bar(bar), m_previous(&statusSink()), m_passOn(passOn) {
    setStatusSink(this);
}

SubdocStatusScope::~SubdocStatusScope() { setStatusSink(m_previous); }

void SubdocStatusScope::showStatus(const QString& text) {
    m_bar->showMessage(text);
    if (m_passOn)
        m_previous->showStatus(text);
}

QString SubdocStatusScope::currentStatus() const { return m_bar->currentMessage(); }
