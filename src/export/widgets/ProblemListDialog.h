#pragma once

#include <QDialog>

#include "export/ProblemList.h"

class QLabel;
class QListWidget;
class QPushButton;

// The problems of an electronic document, one a line (where in the plan, then what is
// wrong), and the question whether to write the file anyway; "Нет" is the default button.
// "Перейти к полю" (or a double click on a problem that names its place) closes the window
// without writing the file and leaves the chosen place for the main window to show.
class ProblemListDialog final : public QDialog {
    Q_OBJECT
public:
    // Without `writable` the window only lists the problems: no "Да", the button "Закрыть".
    ProblemListDialog(const QString& heading, const std::vector<ExportProblem>& problems, QWidget* parent = nullptr,
                      bool writable = true);

    int problemCount() const;
    // The heading above the list: whose fault the problems are, and how many.
    QLabel* heading() const { return m_heading; }
    QListWidget* list() const { return m_list; }
    QPushButton* yesButton() const { return m_yes; }
    QPushButton* noButton() const { return m_no; }
    QPushButton* goButton() const { return m_go; }
    // The place the user chose to go to; null when none.
    const ExportOrigin& chosenPlace() const { return m_chosen; }

private:
    void currentChanged();
    void goToPlace();

    std::vector<ExportOrigin> m_places;
    int m_problems = 0;  // the problems listed (the heading lines not counted)
    ExportOrigin m_chosen;
    QLabel* m_heading = nullptr;
    QListWidget* m_list;
    QPushButton* m_yes;
    QPushButton* m_no;
    QPushButton* m_go;
};

// The exports' problem window shown as this dialog, modal over the active window.
// With a way to the plan's places the window offers the jump; without one it does not.
class DialogProblemList final : public ПоказЗамечаний {
public:
    bool записатьНесмотряНаОшибки(const QString& заголовок, const std::vector<ExportProblem>& замечания,
                                  bool можноЗаписать = true) override;
    void setJump(ПереходКМесту jump) { m_jump = std::move(jump); }

private:
    ПереходКМесту m_jump;
};
