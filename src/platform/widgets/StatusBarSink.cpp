#include <QFontMetrics>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QStatusBar>
#include <QStyle>

#include "platform/widgets/StatusBarSink.h"

namespace {

// The panel's label: a message longer than the panel ends in "…" at its right edge (its whole
// text the tooltip), and the panel never asks for more room than one letter, so a long message
// never widens its window.
class ПанельСостояния final : public QLabel {
public:
    explicit ПанельСостояния(QWidget* parent) : QLabel(parent) {}
    QSize minimumSizeHint() const override { return {1, QLabel::minimumSizeHint().height()}; }
    QSize sizeHint() const override { return {1, QLabel::sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect room = contentsRect();
        const QString line = text().section(u'\n', 0, 0);
        QString shown = fontMetrics().elidedText(line, Qt::ElideRight, room.width());
        if (shown == line && line != text())
            shown = fontMetrics().elidedText(line + QStringLiteral(" …"), Qt::ElideRight, room.width());
        style()->drawItemText(&painter, room, int(alignment()) | Qt::TextSingleLine, palette(), isEnabled(), shown,
                              foregroundRole());
    }
};

}  // namespace

StatusBarSink::StatusBarSink(QStatusBar* bar) : m_panel(new ПанельСостояния(bar)) {
    m_panel->setObjectName(QStringLiteral("StatusPanel1"));
    m_panel->setTextFormat(Qt::PlainText);
    m_panel->setMinimumWidth(1);
    bar->addWidget(m_panel, 1);
}

void StatusBarSink::showStatus(const QString& text) {
    m_panel->setText(text);
    // A message longer than the panel ends in "…": its whole text is the tooltip.
    m_panel->setToolTip(text);
}

QString StatusBarSink::currentStatus() const { return m_panel->text(); }

void StatusBarSink::repaint() { m_panel->repaint(); }
