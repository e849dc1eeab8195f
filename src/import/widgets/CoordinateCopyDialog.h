#pragma once

#include <QDialog>

#include <array>

#include "geometry/CopyChoice.h"
#include "import/CoordinateCopyChoice.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

// The window "Копирование координат": the source list with its two options, and for a drawing
// target the frames of the styles of existing and new points. It shows the state of
// ВыборКопированияКоординат and hands every action of the user to it.
class CoordinateCopyDialog : public QDialog {
    Q_OBJECT
public:
    CoordinateCopyDialog(const ТаблицыПлана& plan, bool fromGr, QWidget* parent = nullptr);

    // Builds the list; false when the plan holds no coordinates (the user has been told).
    bool load();
    ВыборКопированияКоординат& choice() { return m_choice; }
    bool confirmed() const { return m_choice.Подтвержден(); }

    QComboBox* sourceBox() const { return m_source; }
    QCheckBox* allTablesBox() const { return m_allTables; }
    QCheckBox* allInstancesBox() const { return m_allInstances; }
    QCheckBox* typeBox(int group) const { return m_types[static_cast<size_t>(group)]; }
    QComboBox* styleBox(int k) const { return m_styles[static_cast<size_t>(k)]; }
    QPushButton* okButton() const { return m_ok; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGroupBox* styleFrame(const QString& title, int group);
    void refresh();
    void sourceChosen(int index);
    void sourceTyped(const QString& text);
    void styleChosen(int k, int index);
    void accepted();

    ВыборКопированияКоординат m_choice;
    int m_version;
    QComboBox* m_source = nullptr;
    QCheckBox* m_allTables = nullptr;
    QCheckBox* m_allInstances = nullptr;
    std::array<QGroupBox*, 2> m_frames{};
    std::array<QCheckBox*, 2> m_types{};
    std::array<QComboBox*, 8> m_styles{};
    QPushButton* m_ok = nullptr;
};

// The copy dialog as the copy command opens it: modal over `parent`.
class ОкноКопированияКоординат final : public ДиалогКопированияКоординат {
public:
    explicit ОкноКопированияКоординат(QWidget* parent = nullptr) : m_parent(parent) {}
    bool Показать(const ТаблицыПлана& plan, bool fromGr) override;

private:
    QWidget* m_parent;
};
