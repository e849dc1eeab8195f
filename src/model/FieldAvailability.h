#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

// Field availability rules (ДоступностьПолей): from generation 5 on, a few controlling fields
// of the refined and formed plots decide which other fields of the same section instance
// apply. The rules enable the fields the controlling field's present state admits and
// disable the others; they never change a value, and nothing of them is stored in the plan.
//
// The rules are computed here as a pure function of the instance's values, the present
// enabled state of the controlling fields and the generation, over the current field table;
// the result is the ordered list of settings that the section editor applies to its
// controls (editor/FieldAvailabilityRun.h).
//
// Rules by number (the controlling fields of generation 8; generations 6 and 7 use rules
// 0 to 3 with rule 3 on "ОУВидИспользованияНовыйДА"; generation 5 rules 0 to 2; below 5
// there are none):
//   0 "УУВыгрузитьУчасток", 1 "УУЭтоСмежник", 2 "УУЕЗВыгружать",
//   3 "ОУВидИспользованияНовыйДАПр", 4 "ОУЛесВид", 5 "ОУЛесЦель", 6 "ОУРеестрНомГрГал".
//
// Generation 7 is served with field set 1, the description of generations 2 and 3, which
// lays none of these fields out for the rules (there "УУЭтоСмежник" is a check box and the
// ranges would span unrelated records): the rules apply only while field set 3, 4 or 5 is
// current.

// The parts of a field that a setting enables or disables.
enum ЧастьПоля : int {
    ЧастьЗначение = 1,      // the value control (Элемент mode 0)
    ЧастьНадпись = 2,       // the caption label (mode 1)
    ЧастьПодсказка = 4,     // the hint label beside the value (mode 2)
    ЧастьКнопка = 8,        // the button (mode 3); only for the kind "Исправить"
    ЧастьЦветТаблицы = 16,  // the text colour of the grid's fixed cells; only for "Таблица"
};

// One step of a rule's application, in order.
struct ШагДоступности {
    enum class Вид {
        Поле,        // the parts of field record d get the enabled state
        УбратьКомбо  // the floating cell editors of the grids are hidden (УбратьКомбо)
    };
    Вид вид = Вид::Поле;
    int d = -1;          // description index of the field (same instance)
    int части = 0;       // ЧастьПоля flags, already narrowed to what the field's kind has
    bool доступно = false;

    bool operator==(const ШагДоступности&) const = default;
};

// What a rule reads of the instance: the value of field record d (a check box "1" ticked,
// "0" unticked; a combo its text) and whether the value control of record d is enabled
// now. The enabled state is asked only for a controlling field that no earlier step of
// the same computation has set.
struct ЧтениеЭкземпляра {
    std::function<QString(int d)> значение;
    std::function<bool(int d)> доступно;
};

// The controlling field keys of a generation, in rule order (empty below 5).
QStringList УправляющиеПоля(int версияXML);
// Whether the key is a controlling field of the generation (compared exactly).
bool ЭтоУправляющееПоле(const QString& ключ, int версияXML);

// Whether the rules apply at all: generation 5 or more and field set 3, 4 or 5 current.
bool ПравилаДоступностиДействуют(int версияXML);

// The rule of one controlling field (description index d of the current field table) with
// its follow-up rules, as after the engineer changed that field. Empty when d is no
// controlling field of the generation or the rules do not apply.
QList<ШагДоступности> ДоступностьПоля(int версияXML, int d, const ЧтениеЭкземпляра& чтение);

// Every rule whose controlling field belongs to the section, in rule order, as after an
// instance of that section was laid out. Rules whose controlling field the current field
// table lacks are passed over.
QList<ШагДоступности> ДоступностьРаздела(int версияXML, const QString& ключРаздела, const ЧтениеЭкземпляра& чтение);

// The state text a rule reads of a controlling field: for a check box "1" when it is
// ticked and enabled, "0" otherwise; for another kind, while enabled, the code of its text
// in its classifier (НайтиВКлассификаторе; "" when the text names no entry), and "" while
// disabled.
QString СостояниеУправляющегоПоля(int d, const QString& значение, bool доступно);

// The state of every part after the steps, as the editor's controls end up: for each
// field record the last enabled state written to each part (parts never written are left
// out). Handy to show a cascade's outcome.
struct ИтогДоступности {
    // d -> (part flag -> enabled)
    QMap<int, QMap<int, bool>> части;
    // The enabled state of a part of d; `otherwise` when no step wrote it.
    bool доступно(int d, ЧастьПоля часть, bool otherwise = true) const;
    bool записано(int d, ЧастьПоля часть) const;
};
ИтогДоступности СвестиШаги(const QList<ШагДоступности>& шаги);
