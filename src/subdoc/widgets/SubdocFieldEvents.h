#pragma once

#include <QObject>

#include <functional>

class QComboBox;
class QKeyEvent;
class QWidget;
class SubdocEditorWindow;

// The events of the sub-document editor's field controls, over the main window's field rules
// (FieldEventRules.h) and the window's own description and document: Enter in a check box,
// date, list or single-line text moves to the next field; Delete or Backspace on a read-only
// field filled through an editor asks to empty it (and its companion before it), another key
// there presses keyRed; a list without a classifier is cleaned and cut to its limit when it
// is left, a text is cleaned (not a password or a browse field), a memo always; "Найти..." in
// a list with a classifier opens the classifier search (narrowed by filtrDoc while the main
// window's МПФильтр is ticked), and so does the list item "Найти..." of a list cell; the list
// "Requests_GZK_Realty/ReqRegFolder" takes the plan's request numbers on focus. Value changes
// mark the sub-document unsaved through the document; moving the cursor marks nothing.
class SubdocFieldEvents : public QObject {
    Q_OBJECT
public:
    explicit SubdocFieldEvents(SubdocEditorWindow& window);
    ~SubdocFieldEvents() override;

    // НомерЗапросаПлана (the exchange with the registry portal): the request numbers issued
    // for the plan. Until given, the list's focus says in the status bar that it is not
    // available yet.
    void setRequestNumbers(std::function<QStringList()> numbers) { m_requestNumbers = std::move(numbers); }

    // СледующееПоле(n): the focus to the next field that takes it; the page scrolls down until
    // one is laid out. False at the end of the tab.
    bool СледующееПоле(int n);
    // The classifier search for the list field of element n, and for a list cell (cancelled:
    // the text as it was).
    void НайтиВСправочнике(QComboBox* combo, int n);
    void НайтиВСправочникеЯчейки(QComboBox* cell, const QString& caption, const QString& classifier);
    // The filter of a search: filtrDoc while the main window's МПФильтр is ticked (or cannot
    // be read), else none.
    QString фильтр() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* fieldControl(QObject* watched, int& n) const;
    bool keyPressed(QWidget* control, int n, QKeyEvent* key);
    void focusLeft(QWidget* control, int n);
    void focusEntered(QWidget* control, int n);
    void connectControl(QWidget* control, int n);
    int искать(QComboBox* list, const QString& classifier, const QString& caption, const QString& previous);

    SubdocEditorWindow& m_window;
    std::function<QStringList()> m_requestNumbers;
};
