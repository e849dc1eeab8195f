#pragma once

#include <QDialog>

#include <array>
#include <vector>

#include "extractimport/run/ZoneChoice.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabBar;

// The check boxes of one list with its four buttons "<", "+", "--", ">" under the frame.
struct ПанельОтметок {
    QGroupBox* frame = nullptr;
    QLabel* empty = nullptr;  // "Нет данных в файле XML."
    std::vector<QCheckBox*> boxes;
    QPushButton* back = nullptr;
    QPushButton* markAll = nullptr;
    QPushButton* clearAll = nullptr;
    QPushButton* forward = nullptr;
};

// "Параметры импорта КПТ" (VibNom): the bounds and the zones of an extract, each list in its own
// frame with its own pages of two columns of 7, and the block-boundary box. OK writes the choice
// into the caller's ВыборЗон; Отмена leaves it as the caller wrote it.
class ZoneChoiceDialog : public QDialog {
    Q_OBJECT
public:
    ZoneChoiceDialog(ВыборЗон& choice, int tabCount, QWidget* parent = nullptr);

    const МодельВыбораГраницЗон& model() const { return m_model; }
    QCheckBox* blockBox() const { return m_block; }
    // List 0 the bounds, 1 the zones.
    const ПанельОтметок& panel(int list) const { return m_panels[static_cast<size_t>(list)]; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    СписокОтметок& list(int k) { return k == 0 ? m_model.границы() : m_model.зоны(); }
    void layoutPage(int k);
    void showMarks(int k);
    void accepted();

    ВыборЗон& m_choice;
    int m_tabs;
    МодельВыбораГраницЗон m_model;
    QCheckBox* m_block = nullptr;
    std::array<ПанельОтметок, 2> m_panels;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

// "Параметры импорта сведений" (VibNomUKR): "Импортировать все точки", the territorial zones,
// and the parcels on one tab per cadastral zone, each tab paged on its own.
class UkrainianChoiceDialog : public QDialog {
    Q_OBJECT
public:
    UkrainianChoiceDialog(ВыборЗон& choice, СписокУчастковУкраины& parcels, QWidget* parent = nullptr);

    const МодельВыбораЗонУкраина& model() const { return m_model; }
    QCheckBox* allPointsBox() const { return m_all; }
    const ПанельОтметок& zonePanel() const { return m_zones; }
    const ПанельОтметок& parcelPanel() const { return m_parcels; }
    QTabBar* tabBar() const { return m_tabBar; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    void layoutZones();
    void layoutParcels();
    void showEnabled();
    void accepted();

    ВыборЗон& m_choice;
    СписокУчастковУкраины& m_list;
    МодельВыбораЗонУкраина m_model;
    QCheckBox* m_all = nullptr;
    ПанельОтметок m_zones;
    ПанельОтметок m_parcels;
    QTabBar* m_tabBar = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

// Both dialogs as the choosers open them: modal over `parent`.
class ОкноВыбораЗон final : public ДиалогиВыбораЗон {
public:
    explicit ОкноВыбораЗон(QWidget* parent = nullptr) : m_parent(parent) {}
    void ПоказатьГраницыЗоны(ВыборЗон& выбор, int числоВкладок) override;
    void ПоказатьЗоныУкраина(ВыборЗон& выбор, СписокУчастковУкраины& участки) override;

private:
    QWidget* m_parent;
};
