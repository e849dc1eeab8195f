#pragma once

#include <QDialog>

#include <array>
#include <optional>

#include "coordimport/CoordinateTextReaders.h"
#include "coordimport/TextImportForm.h"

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
    // `fileSeparator`, `fileColumns`: what the file has, shown in place of the stored settings.
    TextImportDialog(int n, bool withoutDesignations, QChar fileSeparator = QChar(),
                     std::optional<std::array<int, 3>> fileColumns = std::nullopt, QWidget* parent = nullptr);

    bool confirmed() const { return m_confirmed; }
    const НастройкиИмпортаТекста& settings() const { return m_settings; }

    QRadioButton* separatorButton(int k) const { return m_separatorButtons[static_cast<size_t>(k)]; }
    QLineEdit* symbolBox() const { return m_symbolBox; }
    QCheckBox* blanksBox(int k) const { return m_blanksBoxes[static_cast<size_t>(k)]; }
    QCheckBox* designationsBox() const { return m_designationsBox; }
    QSpinBox* columnBox(int i) const { return m_columnBoxes[static_cast<size_t>(i)]; }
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
    std::array<QRadioButton*, 3> m_separatorButtons{};
    QLineEdit* m_symbolBox = nullptr;
    std::array<QCheckBox*, 2> m_blanksBoxes{};
    QCheckBox* m_designationsBox = nullptr;
    std::array<QSpinBox*, 3> m_columnBoxes{};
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
