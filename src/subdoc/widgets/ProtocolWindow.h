#pragma once

#include <QDialog>

class QPlainTextEdit;

// The save protocol of a sub-document shown for reading: the whole text, read-only, with a
// button to close it. Shown modally; the save waits for it.
class ProtocolWindow final : public QDialog {
    Q_OBJECT
public:
    explicit ProtocolWindow(const QString& text, QWidget* parent = nullptr);

    QString text() const;

    // Shows the text modally and returns when the window is closed.
    static void showModal(const QString& text, QWidget* parent = nullptr);

private:
    QPlainTextEdit* m_text;
};
