#pragma once

#include <QString>
#include <QStringList>

class ОписаниеПоддокумента;

// The parts of a field that the choice rules switch.
namespace часть {
constexpr int Ввод = 1;       // the input control
constexpr int Надпись = 2;    // the caption label
constexpr int Подсказка = 4;  // the hint label
constexpr int Кнопка = 8;     // the browse button, only of "Исправить" fields
constexpr int Шапка = 16;     // a table's caption row greyed or not
}  // namespace часть

// The fields of the open sub-document as the rules read and switch them, by element number.
class ПоляПоВыбору {
public:
    virtual ~ПоляПоВыбору() = default;
    // The value of the field: "1"/"0" for a check box (the grey state counts as "1"), the text
    // shown by a combo box.
    virtual QString значение(int n) const = 0;
    // Whether the field's input control is enabled.
    virtual bool доступно(int n) const = 0;
    // Enables or greys the named parts of the field; values are never touched.
    virtual void включить(int n, int части, bool on) = 0;
    // Makes the input control read-only (it stays enabled).
    virtual void заблокировать(int n, bool locked) = 0;
    // Hides the floating cell editors.
    virtual void убратьКомбо() {}
};

// ВидимостьПоВыбору(q): q = 0 applies every switch of the tab shown (`вкладка` its section
// key, `экземпляр` its instance, `есть` whether that instance is present); any other number
// applies the rule of the switch with that element number, when it is one.
void ВидимостьПоВыбору(ОписаниеПоддокумента& описание, ПоляПоВыбору& поля, int q, const QString& вкладка = {},
                       int экземпляр = 1, bool есть = true);

// СпособПолученияСведений: "Requests_GZK_Realty/KindPersonal" ticked makes the office fields
// editable and the delivery fields read-only with greyed captions and hints; clear, the reverse.
void СпособПолученияСведений(ОписаниеПоддокумента& описание, ПоляПоВыбору& поля);

// Whether a click on the check box with this id applies ВидимостьПоВыбору (the rule of the
// check boxes), and whether a change of the combo box with this id does.
bool ГалочкаПереключатель(const ОписаниеПоддокумента& описание, const QString& id);
bool КомбоПереключатель(const ОписаниеПоддокумента& описание, const QString& id);
