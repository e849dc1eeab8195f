#pragma once

#include <QDialog>

#include <functional>

#include "platform/Service.h"

class QComboBox;
class QGroupBox;
class QPushButton;

// `frmInput`, the choice dialog: a command asks the user to pick one value from a list.
//
// How a caller uses it (the copy from another tab, the calculation "Рассчитать из..."):
//
//     FrmInput dialog(parent);                       // the load: ДиалогПодтвержден() false
//     dialog.setWindowTitle(QStringLiteral("Рассчитать из..."));
//     dialog.setFrameCaption(QStringLiteral("Выберите раздел из списка:"));
//     dialog.addEntry(QStringLiteral("Образуемые"), 1);
//     dialog.addEntry(QStringLiteral("Образуемые (2)"), 2);
//     dialog.selectEntry(0);
//     dialog.exec();
//     if (dialog.ДиалогПодтвержден()) use(dialog.ВыборДиалога(), dialog.ТекстДляДиалога());
//
// The list panel Frame6 holds the list Est (a drop-down list; each entry has a text and a
// number, its ItemData); under it the buttons "ОК" (Cyrillic, the default button), "Отмена"
// and "Помощь". "ОК" with no entry selected warns "Выберите значение из списка!" through the
// prompter and keeps the dialog open with the focus on the list; otherwise it records the
// entry (ВыборДиалога its number, ЗначениеДляДиалога that number as text, ТекстДляДиалога its
// text), confirms and closes. "Отмена" closes unconfirmed, ВыборДиалога keeping the mode 2
// it started with. "Помощь" runs the help command installed in FrmInput::HelpCommand. The outcome is
// also left in the program-wide ВыборДиалога, ЗначениеДляДиалога and ТекстДляДиалога
// (app/Globals.h); whether it was confirmed is exec()'s answer and ДиалогПодтвержден().
class FrmInput : public QDialog {
    Q_OBJECT
public:
    explicit FrmInput(QWidget* parent = nullptr);

    // The caption of the list panel Frame6.
    void setFrameCaption(const QString& caption);
    void addEntry(const QString& text, int itemData);
    // Selects entry i (-1: none).
    void selectEntry(int index);

    // The outcome, read after exec().
    int ВыборДиалога() const { return m_choice; }
    QString ЗначениеДляДиалога() const { return m_value; }
    QString ТекстДляДиалога() const { return m_text; }
    bool ДиалогПодтвержден() const { return m_confirmed; }

    QComboBox* list() const { return m_est; }
    QPushButton* confirmButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* helpButton() const { return m_help; }

    // What "Помощь" runs (the main window's Help command); until one is installed, it says that
    // help is not available yet.
    struct HelpTag;
    using HelpCommand = Service<std::function<void()>, HelpTag>;

private:
    void confirm();
    void help();

    QGroupBox* m_frame;
    QComboBox* m_est;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_help;
    int m_choice = 2;
    QString m_value;
    QString m_text;
    bool m_confirmed = false;
};
