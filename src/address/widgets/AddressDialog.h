#pragma once

#include <QDialog>

#include <array>
#include <memory>
#include <optional>

#include "address/AddressClassifier.h"
#include "address/AddressConfirmation.h"
#include "address/AddressFields.h"
#include "address/AddressLevels.h"
#include "address/AddressRequest.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The dialog "Адрес" (frmAdres): one postal address entered level by level, the levels
// picked from the address classifier or typed. Built for one request; load() fills it,
// OK composes the result (AddressConfirmation.h). Use AddressEntry to show it.
class AddressDialog : public QDialog {
    Q_OBJECT

public:
    explicit AddressDialog(const AddressRequest& request, QWidget* parent = nullptr);
    ~AddressDialog() override;

    // Opens the classifier, lays the window out for the mode and loads the value.
    void load();
    // The result after OK (nothing after Cancel, Escape or a refused writer).
    const std::optional<AddressResult>& result() const { return m_result; }

    // Controls, for tests and the caller's focus.
    QComboBox* levelBox(int level) const { return m_com[level]; }
    QLineEdit* indexBox() const { return m_index; }
    QLineEdit* okatoBox() const { return m_okatoBox; }
    QLineEdit* kladrBox() const { return m_kladrBox; }
    QLineEdit* oktmoBox() const { return m_oktmoBox; }
    QPlainTextEdit* otherBox() const { return m_other; }
    QPlainTextEdit* noteBox() const { return m_note; }
    QCheckBox* russiaBox() const { return m_chkRF; }
    QLabel* caption(int index) const { return m_labels[index]; }
    QLabel* houseHint() const { return m_houseHint; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* clearButton() const { return m_clear; }
    QPushButton* pasteOtherButton() const { return m_pasteOther; }
    const УровниАдреса& levels() const { return *m_levels; }
    bool classifierOpen() const { return m_levels->КладрОткрыт(); }

    // The fields as the controls hold them now.
    ПоляАдреса fields();

public slots:
    void confirm();
    void clearTexts();
    void pasteOther();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void applyLayout(const РазметкаАдреса& layout);
    void pullFields();
    void showFields();
    void showList(int level);
    void showCompletion(int level, const УровниАдреса::Дополнение& completion);
    void showHint();
    void growForHint();
    void levelEdited(int level, const QString& text);
    void levelPicked(int level, int index);
    bool levelKey(int level, QKeyEvent* key);
    int nextLevel(int level) const;
    void limitLength(QPlainTextEdit* box, int maximum);

    AddressRequest m_request;
    int m_generation = 0;
    double m_scale = 1.0;
    ПоляАдреса m_fields;
    AddressClassifier m_classifier;
    std::unique_ptr<УровниАдреса> m_levels;
    std::optional<AddressResult> m_result;
    QString m_notice;  // where the classifier was looked for, when it was not found
    std::array<QString, 7> m_shownTags;
    std::array<int, 7> m_shownCounts{};
    bool m_backspace = false;

    QFrame* m_frame = nullptr;
    QLineEdit* m_index = nullptr;
    QCheckBox* m_chkRF = nullptr;
    std::array<QComboBox*, ПоляАдреса::ЧислоУровней> m_com{};
    QPlainTextEdit* m_other = nullptr;
    QPlainTextEdit* m_note = nullptr;
    QLineEdit* m_okatoBox = nullptr;
    QLineEdit* m_kladrBox = nullptr;
    QLineEdit* m_oktmoBox = nullptr;
    QLabel* m_houseHint = nullptr;
    std::array<QLabel*, РазметкаАдреса::ЧислоПодписей> m_labels{};
    QPushButton* m_clear = nullptr;
    QPushButton* m_help = nullptr;
    QPushButton* m_pasteOther = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
