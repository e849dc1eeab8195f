#pragma once

#include <QDialog>
#include <QString>

class QListWidget;
class QPushButton;

// frmSim "Вставка символа": one of the nine symbols of the program's symbol markup. It opens
// on the symbol chosen last while the program runs ("Корень" at first). OK (Enter, or a
// double click on an entry) confirms; Cancel (Esc) and the close box do not; "Помощь" opens
// the user manual.
class SymbolDialog : public QDialog {
    Q_OBJECT
public:
    explicit SymbolDialog(QWidget* parent = nullptr);

    // `ВыбранныйСимвол`: the text of the chosen symbol; empty unless confirmed.
    QString выбранныйСимвол() const { return m_символ; }

    QListWidget* list() const { return m_list; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* helpButton() const { return m_help; }

    void accept() override;
    void reject() override;

private:
    QString m_символ;
    QListWidget* m_list;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_help;
};
