#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class GridView;
class PlanDescriptions;
class PlanDocument;
class QLabel;
class QPushButton;
class QWidget;

// The controls of one field of one section instance: the value control of its kind, the
// caption label, the hint label and the browse button when it has them. The value control
// of "Надпись" is its caption label; "Расчет" has none. Every control is named after its
// family array ("Text3", "FG1", ...) and carries its member index in the property "Index",
// so that the element number can be read back from the control alone.
struct FieldControls {
    QWidget* value = nullptr;
    QLabel* caption = nullptr;
    QLabel* hint = nullptr;
    QPushButton* button = nullptr;
    QString kind;

    // Creates the controls of field record d as element n inside the page, hidden, with
    // their first settings (highlight, tooltip, maximum length, disabled when the field is
    // filled through a dialog), showing the plan's value, and writing every edit of the
    // value back into the plan.
    // `lists` gives the items of a list field of record d where the editor fills its lists
    // itself (nothing: the classifier's entries and the user's list).
    using ListItems = std::function<std::optional<QStringList>(int d)>;
    static FieldControls create(QWidget* page, PlanDocument& plan, PlanDescriptions& descriptions, int d, int n,
                                const ListItems& lists = {});

    // Shows the plan's value of element n in the value control (no edit of the plan).
    void showValue(const PlanDocument& plan, int n) const;
    // Gives the combo of a list field the items it offers now: its classifier's entries and
    // the user's list of element n (спискиЗначений); the text stays.
    void showList(const PlanDocument& plan, PlanDescriptions& descriptions, int n, const ListItems& lists = {}) const;
    // Deletes every control.
    void destroy();
    GridView* grid() const;
};

// Locked of a value control: a text box or the edit part of a list refuses edits and stays
// enabled; other controls have no such state.
void ЗаблокироватьЗначение(QWidget* control, bool locked);

// The element number of a control of the field families: (array number - 1) x 30000 +
// its member index; -1 for a control that belongs to none (or for nullptr).
int ЭлементНомер(const QWidget* control);

// The fill of highlighted fields (R 255, G 255, B 192).
constexpr unsigned ЦветВыделенияПоля = 0xFFFFC0;
