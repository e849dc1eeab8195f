#pragma once

#include <QDialog>

class QLabel;
class QTimer;

// The splash window shown at start: the product name, its version and purpose. It closes
// on whichever comes first: one second after it was shown, a key that types a character
// (Enter and Esc included), or a click into it.
class SplashWindow : public QDialog {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget* parent = nullptr);

    QString versionText() const;
    QString rightsText() const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QLabel* m_version;
    QLabel* m_rights;
    QTimer* m_clock;
};
