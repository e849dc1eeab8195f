#pragma once

#include <QDialog>

#include <array>
#include <optional>

#include "coordimport/FileColumns.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

// The window «Столбцы файла»: a file's rows cannot tell whether its first numeric column is a
// point's designation or its X; the first rows are shown read both ways, each reading under its
// own button, and «Отмена» ends the import.
class ColumnsQuestionDialog : public QDialog {
    Q_OBJECT
public:
    explicit ColumnsQuestionDialog(const ВопросСтолбцов& question, QWidget* parent = nullptr);

    // The reading chosen (0 or 1), or nothing after «Отмена» or the window closed.
    std::optional<int> chosen() const { return m_chosen; }

    QLabel* questionLabel() const { return m_label; }
    QGroupBox* readingFrame(int k) const { return m_frames[static_cast<size_t>(k)]; }
    QTableWidget* readingTable(int k) const { return m_tables[static_cast<size_t>(k)]; }
    QPushButton* readingButton(int k) const { return m_buttons[static_cast<size_t>(k)]; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    std::optional<int> m_chosen;
    QLabel* m_label = nullptr;
    std::array<QGroupBox*, 2> m_frames{};
    std::array<QTableWidget*, 2> m_tables{};
    std::array<QPushButton*, 2> m_buttons{};
    QPushButton* m_cancel = nullptr;
};

// The window as the readers open it: modal over `parent`.
class ОкноСтолбцов final : public ДиалогСтолбцов {
public:
    explicit ОкноСтолбцов(QWidget* parent = nullptr) : m_parent(parent) {}
    std::optional<int> Спросить(const ВопросСтолбцов& question) override;

private:
    QWidget* m_parent;
};
