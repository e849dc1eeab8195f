#pragma once

#include <QDialog>
#include <QList>

#include "records/RecordEditorOpener.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// frmSD1: the modal window of one record editor session. Its rows are laid out in a grid
// from the session's row specs (two columns at most, multi-line rows two rows high); the
// row controls mirror the session's rows and hand every event to it.
class RecordEditorDialog final : public QDialog {
    Q_OBJECT
public:
    RecordEditorDialog(RecordEditorSession& session, QWidget* parent = nullptr);

    // The control of a row (for tests): the line edit, text box, combo box or check box.
    QWidget* rowControl(int row) const;
    QPushButton* addressButton(int row) const;
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* clearButton() const { return m_clear; }

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Row {
        QLabel* label = nullptr;
        QLineEdit* line = nullptr;
        QPlainTextEdit* text = nullptr;
        QComboBox* combo = nullptr;
        QCheckBox* check = nullptr;
        QPushButton* button = nullptr;
    };

    void buildRows();
    void refresh();
    void refreshRow(int i);
    void afterEvent();
    void focusRow(int i);
    int rowOf(QObject* object) const;
    void confirm();
    void clearRecord();

    RecordEditorSession& m_session;
    QGridLayout* m_grid = nullptr;
    QList<Row> m_rows;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_help = nullptr;
    QPushButton* m_clear = nullptr;
    bool m_syncing = false;
    bool m_closing = false;
};

// The record editor shown as RecordEditorDialog over a parent window.
class RecordEditorWindowView final : public RecordEditorView {
public:
    explicit RecordEditorWindowView(QWidget* parent) : m_parent(parent) {}
    void показать(RecordEditorSession& сессия) override;

private:
    QWidget* m_parent;
};

// Opens the record editor on an element of the plan, as the main window's "Редактирование"
// and field button do: the engineer field ТЛСведИн, a record field of the encumbrance
// details, or a row (from 1) of a parts table. False when the element is no such place.
bool открытьРедакторЗаписи(QWidget* parent, PlanDocument& план, PlanDescriptions& описания, int элемент,
                           int строка = -1);
