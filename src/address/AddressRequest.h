#pragma once

#include "address/AddressDialogLayout.h"

#include <QString>

class PlanDocument;

// What a caller gives the address dialog (AddressDialogOpener, src/address/widgets).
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

// Reads "ПутьККладр" and "МПАдресПреф" of the plan (first instance of "Содержание").
void ЗаполнитьИзПлана(AddressRequest& запрос, const PlanDocument& план);

// The key of the field that shows an older address field's address as text: "ОУАдресЗемУч"
// for "ОУАдрес", "XMLАдресЮЛ" for "ОУАдресЮЛ", "XMLАдресАг" for "ОУАдресАг",
// "XMLАдресЗемУч" otherwise.
QString КлючСпутникаАдреса(const QString& ключПоля);
