#pragma once

#include <QGroupBox>

struct ТекстПанелиПодсказок;
class QPlainTextEdit;

// The hint panel of the main window (Frm2, "Панель информации:"): a framed, read-only,
// multi-line text beside the section, shown while the toolbar button "keyPod" is pressed.
// It shows what Подсказка (model/HelpTexts.h) gives and keeps its last text until the next
// one; the main window lays it out and shows or hides it.
class HintPanel : public QGroupBox {
public:
    explicit HintPanel(QWidget* parent = nullptr);

    // Shows a hint: the frame's caption when it has one, and the text (CR LF line breaks)
    // in a 10-point font, scrolled to its start.
    void показать(const ТекстПанелиПодсказок& подсказка);

    // Text11: the text box.
    QPlainTextEdit* textBox() const { return m_text; }
    QString text() const;

private:
    QPlainTextEdit* m_text;
};
