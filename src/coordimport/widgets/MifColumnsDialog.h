#pragma once

#include <QDialog>

#include <array>

#include "coordimport/MifColumnsForm.h"

class QCheckBox;
class QComboBox;
class QPushButton;

// The window "Параметры импорта из MapInfo" (frmMIF): the columns of point designations,
// contour designations and notes, and the automatic numbering of contours.
class MifColumnsDialog : public QDialog {
    Q_OBJECT
public:
    MifColumnsDialog(const ЗапросMIF& request, QWidget* parent = nullptr);

    bool confirmed() const { return m_confirmed; }
    // The answers of a confirmed OK.
    const ОтветыMIF& answers() const { return m_answers; }

    QComboBox* columnList(int k) const { return m_combo[static_cast<size_t>(k)]; }
    QCheckBox* numberingBox() const { return m_numberingBox; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* helpButton() const { return m_help; }

private:
    void accepted();

    ФормаMIF m_form;
    ОтветыMIF m_answers;
    bool m_confirmed = false;
    std::array<QComboBox*, 3> m_combo{};
    QCheckBox* m_numberingBox = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_help = nullptr;
};

// The dialog as the MIF reader and the MapInfo import open it: modal over `parent`.
class ОкноMIF final : public ДиалогMIF {
public:
    explicit ОкноMIF(QWidget* parent = nullptr) : m_parent(parent) {}
    bool Показать(const ЗапросMIF& request, ОтветыMIF& answers) override;

private:
    QWidget* m_parent;
};
