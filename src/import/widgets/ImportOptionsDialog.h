#pragma once

#include <QDialog>

#include <array>

#include "import/ImportOptionsForm.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The window "Параметры вставки" (frmImKoor): the order, numbering, prefix, rows and columns
// of imported points. It shows the state of ФормаПараметровВставки over the run's option set and
// writes that set through it on OK.
class ImportOptionsDialog : public QDialog {
    Q_OBJECT
public:
    ImportOptionsDialog(const ТаблицыПлана& plan, const ПоказПараметровВставки& показ, ПараметрыВставки& параметры,
                        QWidget* parent = nullptr);

    bool confirmed() const { return m_confirmed; }

    // Check1(0..3), Check2, Check3, Option1(0..2), Option4(0..2), Option2(0..1), Option3(0..1).
    QCheckBox* orderBox(int k) const { return m_orderBoxes[static_cast<size_t>(k)]; }
    QCheckBox* oneNumberBox() const { return m_oneNumberBox; }
    QCheckBox* withoutCoincidingBox() const { return m_withoutCoincidingBox; }
    QRadioButton* numberingButton(int k) const { return m_numberingButtons[static_cast<size_t>(k)]; }
    QRadioButton* prefixButton(int k) const { return m_prefixButtons[static_cast<size_t>(k)]; }
    QRadioButton* rowsButton(int k) const { return m_rowsButtons[static_cast<size_t>(k)]; }
    QRadioButton* columnsButton(int k) const { return m_columnsButtons[static_cast<size_t>(k)]; }
    QLineEdit* startNumberBox() const { return m_startNumberBox; }
    QGroupBox* columnsFrame() const { return m_columns; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    void accepted();

    ФормаПараметровВставки m_form;
    ПараметрыВставки& m_options;
    int m_version;
    bool m_confirmed = false;
    std::array<QCheckBox*, 4> m_orderBoxes{};
    QCheckBox* m_oneNumberBox = nullptr;
    QCheckBox* m_withoutCoincidingBox = nullptr;
    std::array<QRadioButton*, 3> m_numberingButtons{};
    std::array<QRadioButton*, 3> m_prefixButtons{};
    std::array<QRadioButton*, 2> m_rowsButtons{};
    std::array<QRadioButton*, 2> m_columnsButtons{};
    QLineEdit* m_startNumberBox = nullptr;
    QGroupBox* m_columns = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

// The options dialog as the imports open it: modal over `parent`.
class ОкноПараметровВставки final : public ДиалогПараметровВставки {
public:
    explicit ОкноПараметровВставки(QWidget* parent = nullptr) : m_parent(parent) {}
    bool Показать(const ТаблицыПлана& plan, const ПоказПараметровВставки& показ,
                  ПараметрыВставки& параметры) override;

private:
    QWidget* m_parent;
};
