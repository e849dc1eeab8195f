#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

// frmFont "Выбор шрифта": the font of a field of the kind Шрифт, chosen from the fonts the
// system has installed (sorted), starting on the field's font ("Times New Roman" when the
// field is empty; the first font when it names none of them). The sample below the list
// shows the selected font. OK (Enter, or a double click on a font) confirms; Cancel (Esc)
// and the close box do not; "Помощь" opens the user manual.
class FontDialog : public QDialog {
    Q_OBJECT
public:
    // `families`: the fonts to list; the installed families when empty.
    explicit FontDialog(const QString& имяШрифта, QWidget* parent = nullptr, const QStringList& families = {});

    // `ИмяШрифта`: after OK the chosen font; after Cancel the font the dialog started on;
    // empty after OK without a selection.
    QString имяШрифта() const { return m_имяШрифта; }

    QListWidget* list() const { return m_list; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* helpButton() const { return m_help; }
    QLabel* sample() const { return m_sample; }

    void accept() override;
    void reject() override;

private:
    void showSample();

    QString m_имяШрифта;
    QListWidget* m_list;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_help;
    QLabel* m_sample;
};
