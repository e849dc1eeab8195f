#pragma once

#include <QGroupBox>

class QLabel;
class QPushButton;

// frmPortal, the panel of the exchange with the registry portal: the status of the plan's
// last sending and the counts of sent and updated packages, and the buttons Отправить,
// Обновить все, Подробнее..., then at the right end Скрыть and Помощь. The main window
// connects the buttons to its commands; the window arrangement places the panel above the
// tab strip while the toolbar's check button keyPortal is down.
class PortalPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit PortalPanel(QWidget* parent = nullptr);

    QLabel* statusLabel() const { return m_status; }
    QLabel* countsLabel() const { return m_counts; }
    QPushButton* sendButton() const { return m_send; }
    QPushButton* refreshButton() const { return m_refresh; }
    QPushButton* infoButton() const { return m_info; }
    QPushButton* hideButton() const { return m_hide; }
    QPushButton* helpButton() const { return m_help; }

private:
    QLabel* m_status;
    QLabel* m_counts;
    QPushButton* m_send;
    QPushButton* m_refresh;
    QPushButton* m_info;
    QPushButton* m_hide;
    QPushButton* m_help;
};
