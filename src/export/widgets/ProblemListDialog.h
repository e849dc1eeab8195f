#pragma once

#include "export/ProblemList.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

// The problems of an electronic document, one a line (where in the plan, then what is
// wrong), and the question whether to write the file anyway; "Нет" is the default button.
class ProblemListDialog final : public QDialog {
    Q_OBJECT
public:
    ProblemListDialog(const QString& heading, const std::vector<ExportProblem>& problems, QWidget* parent = nullptr);

    int problemCount() const;
    QPushButton* yesButton() const { return m_yes; }
    QPushButton* noButton() const { return m_no; }

private:
    QListWidget* m_list;
    QPushButton* m_yes;
    QPushButton* m_no;
};

// The exports' problem window shown as this dialog, modal over the active window.
class DialogProblemList final : public ПоказЗамечаний {
public:
    bool записатьНесмотряНаОшибки(const QString& заголовок, const std::vector<ExportProblem>& замечания) override;
};
