#pragma once

#include <QDialog>

#include <functional>

#include "tips/Tips.h"

class QCheckBox;
class QPushButton;
class QTextBrowser;

// frmDoYouKnow: the tips, one at a time, in an order shuffled at every showing; "< Назад"
// and "Далее >" page round, a tip's link opens in the desktop's browser or the program's
// manual, and "Больше не показывать" is written to the settings whichever way the window
// closes.
class TipsWindow final : public QDialog {
    Q_OBJECT
public:
    // `random` gives numbers in [0, 1) for the shuffle (the clock-seeded generator by default).
    explicit TipsWindow(QWidget* parent = nullptr, QList<Совет> tips = Советы::ВстроенныеСоветы(),
                        std::function<double()> random = {});

    int currentIndex() const { return m_index; }
    const QList<Совет>& tips() const { return m_tips; }
    QTextBrowser* textBox() const { return m_text; }
    QCheckBox* showOnStartBox() const { return m_dontShow; }

    // ПерейтиКСовету.
    void showTip(bool forward);
    // Follows a link of the tip on show (a click on it); plain text leads nowhere.
    void followLink(const QUrl& link);

    void done(int result) override;

private:
    void showIndex(int index);

    QList<Совет> m_tips;
    int m_index = 0;
    QTextBrowser* m_text;
    QCheckBox* m_dontShow;
    QPushButton* m_previous;
    QPushButton* m_next;
    QPushButton* m_close;
};

// The start-up showing: modal, owned by `owner`, when the settings allow it.
void ПоказатьСоветыПриЗапуске(QWidget* owner);
