#pragma once

#include <QDialog>

#include "editor/ClassifierSearch.h"

class QAction;
class QComboBox;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

// frmClsf, the classifier search window: the user types words into the search box; 500 ms
// after the last keystroke the tree shows every entry of the classifier that holds all the
// words, arranged by the code hierarchy. The toolbar sorts by name or by code and expands
// or collapses the tree; "Выбрать" (or a double click on an entry without children) hands
// the chosen entry back, "Отмена" (or Esc) gives nothing. The search boxes' list holds the
// recent searches of "clsflist.txt", to which a search that led to a choice is added. The
// window keeps its place ("frmClsf") and its sort buttons in the settings.
class ClassifierSearchWindow : public QDialog {
    Q_OBJECT
public:
    // Loads the entries of `classifier` whose code begins with `prefix` from `source`.
    ClassifierSearchWindow(const ИсточникСправочников& source, const QString& classifier, const QString& prefix,
                           const QString& caption, QWidget* parent = nullptr);
    ~ClassifierSearchWindow() override;

    // ДиалогПодтвержден: an entry was chosen.
    bool ДиалогПодтвержден() const { return m_confirmed; }
    // ЗначениеДляДиалога: the chosen node's text (code, a blank, text); "" without a choice.
    QString ЗначениеДляДиалога() const { return m_value; }

    QComboBox* searchBox() const { return m_find; }
    QTreeWidget* tree() const { return m_tree; }
    QTimer* searchTimer() const { return m_timer; }
    QAction* sortButton(bool byCode) const;
    QPushButton* chooseButton() const { return m_choose; }
    const ПоискВКлассификаторе& search() const { return m_search; }
    // How many searches have run (the first one at load included).
    int searchesRun() const { return m_runs; }

    // Timer1_Timer: the search for the box's text, when it changed since the last one.
    void runPendingSearch();
    // bPrint_Click.
    void choose();

protected:
    void done(int result) override;

private:
    void showTree(const QString& keepSelected);
    void fillNode(QTreeWidgetItem* item, const ПоискВКлассификаторе::Узел& node);
    void sortClicked(bool byCode);
    void itemDoubleClicked(QTreeWidgetItem* item);

    ПоискВКлассификаторе m_search;
    QComboBox* m_find;
    QTreeWidget* m_tree;
    QTimer* m_timer;
    QAction* m_sortName = nullptr;
    QAction* m_sortCode = nullptr;
    QPushButton* m_choose;
    QString m_lastSearch;
    QString m_value;
    bool m_confirmed = false;
    int m_runs = 0;
};
