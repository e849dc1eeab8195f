#pragma once

#include "import/CoordinateTextReaders.h"
#include "import/TextImportForm.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The window "Параметры импорта" (frmImTxt) of delimited text files: the separator, the two
// blank switches and the designation, X and Y columns of settings set n.
class TextImportDialog : public QDialog {
    Q_OBJECT
public:
    TextImportDialog(int n, bool withoutDesignations, QWidget* parent = nullptr);

    bool confirmed() const { return m_confirmed; }
    const НастройкиИмпортаТекста& settings() const { return m_settings; }

    QRadioButton* separatorButton(int k) const { return m_option1[static_cast<size_t>(k)]; }
    QLineEdit* symbolBox() const { return m_text1; }
    QCheckBox* blanksBox(int k) const { return m_check1[static_cast<size_t>(k)]; }
    QCheckBox* designationsBox() const { return m_check2; }
    QSpinBox* columnBox(int i) const { return m_text2[static_cast<size_t>(i)]; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showEnabled();
    void accepted();

    int m_n;
    ФормаИмпортаТекста m_form;
    НастройкиИмпортаТекста m_settings;
    bool m_confirmed = false;
    std::array<QRadioButton*, 3> m_option1{};
    QLineEdit* m_text1 = nullptr;
    std::array<QCheckBox*, 2> m_check1{};
    QCheckBox* m_check2 = nullptr;
    std::array<QSpinBox*, 3> m_text2{};
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

// The dialog as the delimited text reader opens it: modal over `parent`.
class ОкноИмпортаТекста final : public ДиалогИмпортаТекста {
public:
    explicit ОкноИмпортаТекста(QWidget* parent = nullptr) : m_parent(parent) {}
    std::optional<НастройкиИмпортаТекста> Показать(int n, bool безОбозначений) override;

private:
    QWidget* m_parent;
};
