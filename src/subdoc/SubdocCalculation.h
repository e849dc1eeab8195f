#pragma once

#include <QString>

#include <functional>
#include <optional>

class ОписаниеПоддокумента;
class ЗначенияПоддокумента;
class PlanDocument;
class PlanDescriptions;

// The plan open in the main window, as the sub-document's calculations read it: a field of
// the first instance found by its key.
struct ПланГлавногоОкна {
    PlanDocument* план = nullptr;
    PlanDescriptions* описание = nullptr;
    // The text of the plan's field; "" when there is no plan or it has no such field.
    QString значение(const QString& ключ) const;
};

// Which field has the focus when the command starts.
struct ФокусРасчета {
    // A floating cell editor of a grid has the focus: the grid last entered is meant.
    bool редакторЯчейки = false;
    // The element number of the field whose control has the focus; nothing when no control has it.
    std::optional<int> поле;
    // FGIndexM: the element number of the grid last entered, -1 when none.
    int таблица = -1;
};

// What Расчет works on: the open sub-document, the main window's plan and the window's hooks.
struct КонтекстРасчетаПоддокумента {
    ОписаниеПоддокумента& описание;
    ЗначенияПоддокумента& значения;
    ФокусРасчета фокус;
    ПланГлавногоОкна план;
    int версияXML = 0;
    // НомерЗапросаПлана of the exchange log: the number of the first suspended statement of the
    // plan. Until the exchange log is wired the rule says so and changes nothing.
    std::function<QString()> номерЗапросаПлана;
    // УбратьКомбо and ЗаголовокОкна of the window.
    std::function<void()> убратьКомбо;
    std::function<void()> заголовокОкна;
};

enum class ИтогРасчетаПоддокумента {
    Выполнен,     // the field holds the computed text, the sub-document is marked changed
    НетПоля,      // no field chosen
    НетПравила,   // the field has no calculation
    Отменен,      // the user kept the filled field
    НетДанных,    // the rule found nothing to compute (no ticked box, no exchange log)
};

// The calculate command of the sub-document editor: fills the current field with what the
// program can work out from the sub-document, the plan and the settings. Questions and
// warnings go to the prompter, the status line to the status sink.
ИтогРасчетаПоддокумента Расчет(КонтекстРасчетаПоддокумента& контекст);

inline const QString ЖурналОбменаНедоступен =
    QStringLiteral("Журнал обмена пока недоступен: номер приостановленного заявления не рассчитан.");
