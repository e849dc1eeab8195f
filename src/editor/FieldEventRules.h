#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <Qt>
#include <functional>
#include <optional>

#include "editor/TabList.h"

class НаборСправочников;
class PlanDescriptions;
class PlanDocument;

// The rules of the field events of a section page, on the plan model and the description
// records; the widgets only forward their events here (widgets/FieldEvents.h).

// `СледующееПоле`'s search: the first element after n up to `last` (the last element row
// on the page) whose kind is not "Разделитель"; -1 when there is none (the page then scrolls).
int СледующийЭлемент(const PlanDescriptions& descriptions, int n, int last);

// The cleaning of a text or memo field when it loses the focus (ОчиститьТекстЯчейки without
// turning a dash into nothing): the new text, or nothing when it stays. A field of kind
// "Обзор" stays as it is.
std::optional<QString> ОчищенныйТекст(const QString& kind, const QString& text);

// A list field's text on leaving: cleaned, then cut to `limit` characters. A limit of -1,
// or one that is no positive number, cuts nothing (a field is never emptied by its limit).
std::optional<QString> ТекстСпискаПриУходе(const QString& text, int limit);

// What a key pressed in a field does.
enum class ДействиеКлавиши {
    Ничего,         // the control has it
    СледующееПоле,  // Enter in a single-line field, a list, a date or a box
    ВопросОчистки,  // Delete or Backspace on a locked dialog field
    Редактировать,  // another key on a locked dialog field: the edit button keyRed
};
// `multiLine` for a memo (Enter stays with it); `locked` when the control is read-only or
// disabled. A dialog field has edit mode 1 and a classifier or linked element (item 12).
// Esc, Caps Lock, F1 .. F12 and keys with Ctrl alone never press keyRed.
ДействиеКлавиши РешениеКлавиши(const PlanDescriptions& descriptions, int n, bool multiLine, bool locked, int key,
                               Qt::KeyboardModifiers modifiers);

// The element a dialog field empties with itself: the one before it when its item 12 names
// that element's key; -1 otherwise.
int КомпаньонПоля(const PlanDescriptions& descriptions, int n);

// The question before a dialog field is emptied.
inline const QString ВопросОчисткиПоля =
    QStringLiteral("Очистить сведения для печатного и электронного документа в данном поле?");

// What a user's click on a check box does beyond the plan's own change mark.
enum class ДействиеФлажка {
    Ничего,
    ШиринаГраф,     // "МПШиринаГраф": the user's column widths, or those of the description
    ОдинПуть,       // "МПВсеФайлыОдинПуть": ПрименитьЗависимостиПолей(True)
    ТипСмежника,    // "УУЭтоСмежник", generation 4: "УУТипСмежника" of the instance follows it
    Доступность,    // ДоступностьПолей with the box's element
};
ДействиеФлажка РешениеФлажка(const QString& key, int generation);

// The folder rule of "МПВсеФайлыОдинПуть" (ПрименитьЗависимостиПолей).
struct ПравилоПапок {
    QStringList заблокированы;    // the folder fields made read-only, their buttons disabled
    QStringList разблокированы;   // the folder fields made editable, their buttons enabled
    std::optional<QString> имяПлана;     // the new text of the plan-name box
    std::optional<QString> папкаПлана;   // the new value of "МППутьПлана"
};
// `ticked`: the option's value; `update`: rewrite the plan name; `planName`: the plan-name
// box's text; `planFolder`: the value of "МППутьПлана"; `plansFolder`: the program's plans
// folder.
ПравилоПапок ПравилоОдногоПути(bool ticked, bool update, const QString& planName, const QString& planFolder,
                               const QString& plansFolder);

// The items of the list "УУВходящийВЕЗП" offered on focus: for every other tab of the refined
// plots whose instance exists, is exported ("УУВыгрузитьУчасток") and a single land use
// ("УУЕЗВыгружать", ticked and enabled) and, above generation 4, an adjacent plot of code 2
// ("УУЭтоСмежник"): its caption, followed by " - (" number ")" when its "УУНомерЗемУч" holds one.
struct ПунктСписка {
    QString текст;
    int экземпляр = 0;
    bool operator==(const ПунктСписка&) const = default;
};
// `enabled`(element) tells whether a field's control is enabled.
QList<ПунктСписка> ПунктыВходящегоВЕЗП(const PlanDocument& plan, PlanDescriptions& descriptions,
                                       const QList<SectionTab>& tabs, int selectedTab, int generation,
                                       const std::function<bool(int)>& enabled);

// The lists of the coordinate-system fields ("ОУСистемаКоординат", "ИУЧастиСК", "УУЧастиСК",
// "ОЧЧастиСК") on focus: up to generation 4 the plan's single system ("ИДСистемаКоординат")
// first; then the names of column 1 of the table "ИДСистемыКоординат" (no blanks, no
// dashes). When that table is empty and a single system is known, it goes into the table's
// first cell instead (a plan of an older generation seeds its table). The field's text
// always stays what it was.
struct СписокСистемКоординат {
    QStringList пункты;
    std::optional<QString> перваяЯчейка;  // the text for cell (1, 1) of the empty table
};
СписокСистемКоординат СистемыКоординат(const PlanDocument& plan, PlanDescriptions& descriptions, int generation);

// The code a plot's or part's chosen coordinate system gives its hidden code field
// ("ОУКодСК" beside "ОУСистемаКоординат", ...): the code the table "Системы координат" of the
// source data holds for the name. `n` is the element of the system field, `name` the system
// chosen; nothing when the field has no code field or the table no code for the name.
struct КодСистемы {
    int элемент = -1;  // the code field of the same instance
    QString код;
};
std::optional<КодСистемы> КодВыбраннойСистемы(const PlanDocument& plan, PlanDescriptions& descriptions, int n,
                                              const QString& name);

// The keys of the list fields whose list is rebuilt when they get the focus.
bool СписокПоФокусу(const QString& key);
