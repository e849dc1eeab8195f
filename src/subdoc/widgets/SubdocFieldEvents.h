#pragma once

#include <functional>

#include "editor/widgets/FieldControlEvents.h"

class QComboBox;
class QWidget;
class SubdocCommandWindow;

// The events of the sub-document editor's field controls: the editor windows' one piece
// (FieldControlEvents.h: Enter, the keys of a read-only field, the cleaning on leaving, the
// classifier search) with this window's own rules: Enter in a check box, date, list or
// single-line text moves to the next field; a list without a classifier is cleaned and cut to
// its limit when it is left, a text is cleaned (not a password or a browse field), a memo
// always; the list "Requests_GZK_Realty/ReqRegFolder" takes the plan's request numbers on
// focus. Value changes mark the sub-document unsaved through the document; moving the cursor
// marks nothing.
class SubdocFieldEvents : public FieldControlEvents {
    Q_OBJECT
public:
    explicit SubdocFieldEvents(SubdocCommandWindow& window);

    // НомерЗапросаПлана (the exchange with the registry portal): the request numbers issued
    // for the plan. Until given, the list's focus says in the status bar that it is not
    // available yet.
    void setRequestNumbers(std::function<QStringList()> numbers) { m_requestNumbers = std::move(numbers); }

protected:
    std::optional<QString> очищенныйПриУходе(QWidget* control, int n) override;
    void focusEntered(QWidget* control, int n) override;

private:
    SubdocCommandWindow& m_window;
    std::function<QStringList()> m_requestNumbers;
};
