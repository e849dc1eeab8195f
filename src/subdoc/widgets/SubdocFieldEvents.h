#pragma once

#include <functional>

#include "editor/widgets/FieldControlEvents.h"

class QComboBox;
class QWidget;
class SubdocCommandWindow;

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
class SubdocFieldEvents : public FieldControlEvents {
    Q_OBJECT
public:
    explicit SubdocFieldEvents(SubdocCommandWindow& window);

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
    std::optional<QString> НайтиВСправочникеЯчейки(const QStringList& items, const QString& caption,
                                                   const QString& classifier);
    // The filter of a search: filtrDoc while the main window's МПФильтр is ticked (or cannot
    // be read), else none.
    QString фильтр() const;

protected:
    QWidget* элемент(int n) const override;
    bool слушать() const override;
    PlanDescriptions& описание() const override;
    PlanDocument& документ() const override;
    void перейтиДалее(int n) override { СледующееПоле(n); }
    void нажатьРедактировать() override;
    void focusLeft(QWidget* control, int n) override;
    void focusEntered(QWidget* control, int n) override;
    void connectControl(QWidget* control, int n) override;

private:
    // The search over the window's classifiers, filtered by фильтр().
    int искать(QComboBox* list, const QString& classifier, const QString& caption, const QString& previous);

    SubdocCommandWindow& m_window;
    std::function<QStringList()> m_requestNumbers;
};
