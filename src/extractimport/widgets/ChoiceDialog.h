#pragma once

#include <QDialog>

#include <vector>

#include "extractimport/run/ChoiceModel.h"

class ImportRun;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The dialog "Параметры импорта" (VibUch): the objects of an extract, or the parts of one
// parcel, as check boxes, 30 at a time in two columns of 15, with the import options in object
// mode. It shows the state of МодельВыбора and writes its choice into the run on OK.
class ChoiceDialog : public QDialog {
    Q_OBJECT
public:
    explicit ChoiceDialog(ImportRun& run, QWidget* parent = nullptr);

    const МодельВыбора& model() const { return m_model; }
    QCheckBox* entryBox(int i) const { return m_boxes[static_cast<size_t>(i)]; }
    QGroupBox* listFrame() const { return m_listFrame; }
    QGroupBox* partsFrame() const { return m_partsFrame; }
    QPushButton* backButton() const { return m_back; }
    QPushButton* forwardButton() const { return m_forward; }
    QPushButton* markAllButton() const { return m_markAll; }
    QPushButton* clearAllButton() const { return m_clearAll; }
    QRadioButton* partsOption(int i) const { return m_options[static_cast<size_t>(i)]; }
    QCheckBox* separateTabsBox() const { return m_separateTabsBox; }
    QCheckBox* coordinatesBox() const { return m_coordinatesBox; }
    QComboBox* mainParcelBox() const { return m_mainParcel; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    void layoutPage();
    void showMarks();
    void entryClicked(int i);
    void separateTabsClicked();
    void selectInCombo(int position);
    void accepted();
    void rejectedByUser();

    ImportRun& m_run;
    МодельВыбора m_model;
    bool m_guard = false;
    std::vector<QCheckBox*> m_boxes;
    QGroupBox* m_listFrame = nullptr;
    QGroupBox* m_partsFrame = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_forward = nullptr;
    QPushButton* m_markAll = nullptr;
    QPushButton* m_clearAll = nullptr;
    std::vector<QRadioButton*> m_options;
    QCheckBox* m_separateTabsBox = nullptr;
    QCheckBox* m_coordinatesBox = nullptr;
    QLabel* m_mainParcelLabel = nullptr;
    QComboBox* m_mainParcel = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_help = nullptr;
};

// Shows the dialog modally over `parent` for the run (ОкноИмпорта::ПоказатьВыбор).
void ПоказатьДиалогВыбора(ImportRun& run, QWidget* parent);
