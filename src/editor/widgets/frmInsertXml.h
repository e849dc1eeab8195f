#pragma once

#include <QDialog>

#include <functional>

#include "editor/DocumentRowChoice.h"

class QComboBox;
class QLabel;

// "Выберите документ из списка": the choice of one document already entered in the plan,
// to copy its details into the field or table row being edited. The lists and their
// filters are ВыборДокументаИзСписка; exec() returns Accepted when the user chose one.
class frmInsertXml : public QDialog {
    Q_OBJECT
public:
    // `help` runs the manual (the "Помощь" button); empty: the button is hidden.
    frmInsertXml(QList<ВыборДокументаИзСписка::Строка> хранилище, std::function<void()> help = {},
                 QWidget* parent = nullptr);

    // The index in the store of the chosen document (valid when ДиалогПодтвержден).
    int ВыборДиалога() const { return m_выборДиалога; }
    bool ДиалогПодтвержден() const { return m_подтвержден; }

    // The lists and the details label (for the tests).
    QComboBox* razdel() const { return m_razdel; }
    QComboBox* pole() const { return m_pole; }
    QComboBox* doc() const { return m_doc; }
    QLabel* lRazdel() const { return m_lRazdel; }

    // OK: a document chosen closes the dialog; none gives a warning.
    void bPrint_Click();

private:
    void показать();
    void razdel_Click(int index);
    void pole_Click(int index);
    void doc_Click(int index);

    ВыборДокументаИзСписка m_выбор;
    QComboBox* m_razdel;
    QComboBox* m_pole;
    QComboBox* m_doc;
    QLabel* m_lRazdel;
    int m_выборДиалога = -1;
    bool m_подтвержден = false;
};
