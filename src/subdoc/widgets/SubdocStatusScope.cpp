#include "subdoc/widgets/SubdocStatusScope.h"

#include <QStatusBar>

SubdocStatusScope::SubdocStatusScope(QStatusBar* bar) : m_bar(bar), m_previous(&statusSink()) { setStatusSink(this); }

SubdocStatusScope::~SubdocStatusScope() { setStatusSink(m_previous); }

void SubdocStatusScope::showStatus(const QString& text) { m_bar->showMessage(text); }

QString SubdocStatusScope::currentStatus() const { return m_bar->currentMessage(); }
