#include <QList>
#include <QStatusBar>

#include "subdoc/widgets/SubdocStatusScope.h"

namespace {

// The scopes alive, innermost last: a window may go while one opened after it is still there.
QList<SubdocStatusScope*>& scopes() {
    static QList<SubdocStatusScope*> list;
    return list;
}

}  // namespace

SubdocStatusScope::SubdocStatusScope(QStatusBar* bar, bool passOn)
    : m_bar(bar), m_previous(&statusSink()), m_passOn(passOn), m_scope(*this) {
    scopes().append(this);
}

SubdocStatusScope::~SubdocStatusScope() {
    scopes().removeOne(this);
    // A scope opened after this one that lives on passes on to what this one passed on to.
    for (SubdocStatusScope* later : std::as_const(scopes()))
        if (later->m_previous == this)
            later->m_previous = m_previous;
}

void SubdocStatusScope::showStatus(const QString& text) {
    m_bar->showMessage(text);
    // The whole text of a message the bar cuts.
    m_bar->setToolTip(text);
    if (!m_passOn)
        return;
    // Past the scope of the same window (held while it is open) to the one before it.
    StatusSink* next = m_previous;
    if (const auto* same = dynamic_cast<const SubdocStatusScope*>(next); same && same->m_bar == m_bar)
        next = same->m_previous;
    next->showStatus(text);
}

QString SubdocStatusScope::currentStatus() const { return m_bar->currentMessage(); }
