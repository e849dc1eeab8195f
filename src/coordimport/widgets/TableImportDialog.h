#pragma once

#include <QDialog>

#include <array>

#include "coordimport/TableImportForm.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The window "frmEx": the columns and rows of a word-processor table ("Импорт из Microsoft
// Word"), of a spreadsheet ("Импорт из Microsoft Excel"), or the plot of an object file
// ("Импорт из "Тессера"").
class TableImportDialog : public QDialog {
    Q_OBJECT
public:
    TableImportDialog(РежимТаблицы mode, const НастройкиИмпортаТаблиц& settings,
                      const std::vector<УчастокОбъектов>& plots = {}, QWidget* parent = nullptr);

    bool confirmed() const { return m_confirmed; }
    // After a confirmed OK: the settings (column modes) or the chosen plot's number.
    const НастройкиИмпортаТаблиц& settings() const { return m_settings; }
    qint64 plotNumber() const { return m_plotNumber; }

    // C1(k) in the spreadsheet mode, T2(k) in the word-processor mode (0 X, 1 Y, 2 designation).
    QWidget* columnBox(int k) const;
    QComboBox* letterBox(int k) const { return m_letterBoxes[static_cast<size_t>(k)]; }
    QLineEdit* numberBox(int k) const { return m_numberBoxes[static_cast<size_t>(k)]; }
    QLineEdit* rowBox(int k) const { return m_rowBoxes[static_cast<size_t>(k)]; }
    QRadioButton* rowsOption(int k) const { return m_rowsOptions[static_cast<size_t>(k)]; }
    QComboBox* plotList() const { return m_plotList; }
    QGroupBox* columnsFrame() const { return m_columnsFrame; }
    QGroupBox* rowsFrame() const { return m_rowsFrame; }
    QGroupBox* plotFrame() const { return m_plotFrame; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void accepted();
    void showEnabled();

    ФормаEx m_form;
    НастройкиИмпортаТаблиц m_settings;
    qint64 m_plotNumber = 0;
    bool m_confirmed = false;
    std::array<QComboBox*, 3> m_letterBoxes{};
    std::array<QLineEdit*, 3> m_numberBoxes{};
    std::array<QLineEdit*, 2> m_rowBoxes{};
    std::array<QRadioButton*, 2> m_rowsOptions{};
    QComboBox* m_plotList = nullptr;
    QGroupBox* m_columnsFrame = nullptr;
    QGroupBox* m_rowsFrame = nullptr;
    QGroupBox* m_plotFrame = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

// The window as the table readers and the object-file reader open it: modal over `parent`.
class ОкноТаблицы final : public ДиалогТаблицы {
public:
    explicit ОкноТаблицы(QWidget* parent = nullptr) : m_parent(parent) {}
    bool ПоказатьСтолбцы(РежимТаблицы mode, НастройкиИмпортаТаблиц& settings) override;
    std::optional<qint64> ВыбратьУчасток(const std::vector<УчастокОбъектов>& plots) override;

private:
    QWidget* m_parent;
};
