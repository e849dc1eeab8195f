#pragma once

#include "import/ImportOptionsForm.h"

#include <QDialog>

#include <array>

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
    QCheckBox* orderBox(int k) const { return m_check1[static_cast<size_t>(k)]; }
    QCheckBox* oneNumberBox() const { return m_check2; }
    QCheckBox* withoutCoincidingBox() const { return m_check3; }
    QRadioButton* numberingButton(int k) const { return m_option1[static_cast<size_t>(k)]; }
    QRadioButton* prefixButton(int k) const { return m_option4[static_cast<size_t>(k)]; }
    QRadioButton* rowsButton(int k) const { return m_option2[static_cast<size_t>(k)]; }
    QRadioButton* columnsButton(int k) const { return m_option3[static_cast<size_t>(k)]; }
    QLineEdit* startNumberBox() const { return m_text1; }
    QGroupBox* columnsFrame() const { return m_columns; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    void accepted();

    ФормаПараметровВставки m_form;
    ПараметрыВставки& m_options;
    int m_version;
    bool m_confirmed = false;
    std::array<QCheckBox*, 4> m_check1{};
    QCheckBox* m_check2 = nullptr;
    QCheckBox* m_check3 = nullptr;
    std::array<QRadioButton*, 3> m_option1{};
    std::array<QRadioButton*, 3> m_option4{};
    std::array<QRadioButton*, 2> m_option2{};
    std::array<QRadioButton*, 2> m_option3{};
    QLineEdit* m_text1 = nullptr;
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
