#pragma once

#include <QString>

#include "address/AddressDialogLayout.h"

class PlanDescriptions;
class PlanDocument;

// What a caller gives the address dialog (AddressEntry, src/address/widgets).
//
//   mode 0: `value` is an address record (ЗаписьАдреса); modes 1 to 4: stored address XML
//   (mode 3: the Location XML with its "Person2:"-like prefix already stripped).
//   opener: who asks; it decides the stored form of mode 0 and the caption marks.
//   The browse button (mode 0) names its plan field and the companion field that shows the
//   address as text: the dialog writes both itself on OK (through the plan model).
struct AddressRequest {
    QString value;
    int mode = 0;
    ОткрывательАдреса opener = ОткрывательАдреса::КомандаРедактирования;
    int generation = 0;          // ВерсияXML; 0 takes the current one
    QString kladrPath;           // the plan field "ПутьККладр"
    bool typeFirst = false;      // the plan field "МПАдресПреф"
    PlanDocument* plan = nullptr;  // the browse button's plan,
    int field = -1;                // its address field (element number)
    int companion = -1;            // and the field that shows the address as text
};

// Reads "ПутьККладр" and "МПАдресПреф" of the plan (first instance of "Содержание"), the
// fields found by key in the descriptions.
void ЗаполнитьИзПлана(AddressRequest& запрос, const PlanDocument& план, PlanDescriptions& описания);

// The request of the main window's browse button on the address field n (an element number
// of the field whose key is given): mode 0, the record of the field, its companion field in
// the same instance; "" when the field takes no address through that button (the keys
// "XMLАдрес", "ОУАдрес", "ОУАдресАг", "ОУАдресЮЛ" with an empty classifier item do).
bool КнопкаОбзораАдреса(const QString& ключ, const QString& справочник);
AddressRequest ЗапросКнопкиОбзора(PlanDocument& план, PlanDescriptions& описания, int n);

// The request of the main window's edit command on the field n of kind "Исправить" in a
// mode from РежимКомандыАдреса: the field's address XML; `companion` the field that shows
// the address as text (as for the browse button), which the caller writes on OK together
// with the field (ЗаписатьАдресВПлан).
AddressRequest ЗапросКомандыАдреса(PlanDocument& план, PlanDescriptions& описания, int n, int режим);
// Writes a confirmed edit command: the stored form into the field, the text into the
// companion field.
void ЗаписатьАдресВПлан(PlanDocument& план, const AddressRequest& запрос, const QString& хранимое,
                        const QString& текст);

// The mode of the main window's edit command on a field of kind "Исправить" (grid column:
// `колонка`) by its classifier item: "Адрес05" and "Location" 1, "LocationZon" 2, "Адрес06"
// 4 (fields only); -1 for any other.
int РежимКомандыАдреса(const QString& справочник, bool колонка);

// The mode of the sub-document editor on a field of kind "Исправить" (grid column:
// `колонка`) by its classifier item: an item holding "Адрес" other than "Адрес05" and
// "Адрес01" 0, "Адрес05" 1 (4 for the sub-document kind "GroupSnils" above generation 5),
// "Адрес01" 3; a grid column "Адрес06" 4; -1 otherwise.
int РежимАдресаПоддокумента(const QString& справочник, bool колонка, const QString& видПоддокумента, int версияXML);

// The key of the field that shows an older address field's address as text: "ОУАдресЗемУч"
// for "ОУАдрес", "XMLАдресЮЛ" for "ОУАдресЮЛ", "XMLАдресАг" for "ОУАдресАг",
// "XMLАдресЗемУч" otherwise.
QString КлючСпутникаАдреса(const QString& ключПоля);

// Mode 3: the sub-document's Location element carries one of the prefixes "Person2:",
// "Org2:", "Foreign1:", "Gov2:". The prefix that a field's XML path holds ("" for none);
// the XML with its Location tags made plain for the dialog; the dialog's result with the
// prefix put back on its opening and closing Location tags.
QString ПрефиксLocation(const QString& путьXML);
QString БезПрефиксаLocation(const QString& xml);
QString СПрефиксомLocation(const QString& xml, const QString& префикс);
