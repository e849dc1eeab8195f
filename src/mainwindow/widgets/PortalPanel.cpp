/*
 * Builds the exchange panel as one row: a two-line grid of captions and values on the left, the
 * buttons on the right. The controls are created without a parent in the initializer list and get
 * the panel as theirs when the row layout, installed on it, takes them in. Nothing is connected
 * here; the texts set are just the starting ones.
 */
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "mainwindow/widgets/PortalPanel.h"

namespace {

QLabel* label(const char* name, const QString& text) {
    auto* l = new QLabel(text);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QPushButton* button(const char* name, const QString& text) {
    auto* b = new QPushButton(text);
    b->setObjectName(QString::fromLatin1(name));
    // In a dialog an auto-default button could be pressed by Enter.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

PortalPanel::PortalPanel(QWidget* parent)
    : QGroupBox(QStringLiteral("Обмен информацией с Росреестром:"), parent),
      m_status(label("status", QStringLiteral("не отправлен."))),
      m_counts(label("lblSendUpd", QStringLiteral("0 / 0"))),
      m_send(button("btnSend", QStringLiteral("Отправить"))),
      m_refresh(button("btnRefresh", QStringLiteral("Обновить все"))),
      m_info(button("btnInfo", QStringLiteral("Подробнее..."))),
      m_hide(button("btnMinPan", QStringLiteral("Скрыть"))),
      m_help(button("btnHelp", QStringLiteral("Помощь"))) {
    setObjectName(QStringLiteral("frmPortal"));
    // The panel's caption is bold; its controls are not.
    // Set explicitly, so that the controls do not take the caption's weight.
    QFont normal = font();
    // Taken from the font before the bold one is set on the panel, so family and size stay the
    // same for both.
    normal.setBold(false);
    QFont bold = normal;
    bold.setBold(true);
    setFont(bold);
    for (QWidget* w : std::initializer_list<QWidget*>{m_status, m_counts, m_send, m_refresh, m_info, m_hide, m_help})
        w->setFont(normal);

    auto* labels = new QGridLayout;
    labels->setContentsMargins(0, 0, 0, 0);
    QLabel* statusCaption = label("stLbl", QStringLiteral("Актуальный статус последней отправки:"));
    QLabel* countsCaption = label("lblUpd", QStringLiteral("Отправлено архивов/обновлено архивов:"));
    statusCaption->setFont(normal);
    countsCaption->setFont(normal);
    // A status that says why a package should not be sent is read whole: wrapped to the room the
    // buttons leave.
    m_status->setWordWrap(true);
    // The Ignored width keeps a long status from widening the panel. Height-for-width has to be
    // turned on again because this policy replaces the label's whole policy, including what word
    // wrap had set.
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    m_status->setSizePolicy(policy);
    m_status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Keeps the caption level with the first line when the status wraps to several.
    labels->addWidget(statusCaption, 0, 0, Qt::AlignTop);
    labels->addWidget(m_status, 0, 1);
    labels->addWidget(countsCaption, 1, 0);
    labels->addWidget(m_counts, 1, 1);
    labels->setColumnStretch(1, 1);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 2, 8, 4);
    // The stretch gives the labels all the spare width, which pushes the buttons to the right end.
    row->addLayout(labels, 1);
    row->addWidget(m_send);
    row->addWidget(m_refresh);
    row->addWidget(m_info);
    row->addSpacing(24);
    row->addWidget(m_hide);
    row->addWidget(m_help);
}
