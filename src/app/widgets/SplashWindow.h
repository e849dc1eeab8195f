#pragma once

#include <QDialog>

class QLabel;
class QTimer;

// The splash window shown at start: the product name, its version and purpose. It closes
// on whichever comes first: one second after it was shown, a key that types a character
// (Enter and Esc included), or a click into it.
//
// Shown modally with exec(), or, so that the program's start goes on while it is on screen,
// with showPainted() and, once the start's work is done, waitUntilClosed(): a key or a click
// made meanwhile closes it then, and so does its second when it has passed.
class SplashWindow : public QDialog {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget* parent = nullptr);

    QString versionText() const;
    QString rightsText() const;

    // Shows the splash and returns once it has been painted (at most half a second later
    // when the display does not expose it).
    void showPainted();
    // Returns once the splash has closed; at once when it has already.
    void waitUntilClosed();
    bool painted() const { return m_painted; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QLabel* m_version;
    QLabel* m_rights;
    QTimer* m_clock;
    bool m_painted = false;
};
