#pragma once

#include <QString>

#include <optional>

#include "address/AddressDialogLayout.h"
#include "address/AddressFields.h"

// What a confirmed address dialog hands back.
struct AddressResult {
    QString АдресТекст;         // the display text, each part followed by ", "
    QString АдресXMLРезультат;  // the stored form of the mode (record or address XML)
    QString ЗначениеДляДиалога; // the record, before any XML writer ran

    // The display text as a field shows it: trimmed, one trailing "," dropped.
    QString shownText() const;
};

// The display text: the levels, "Иное" and the note (not in mode 4), each non-empty part
// followed by ", "; for the record editor the KLADR code, OKATO code and postal index
// first (and the note in every mode). «Циолковский г.» shows as «Циолковский г».
// "Российская Федерация, " goes first when the box is shown and ticked.
QString ТекстАдреса(const ПоляАдреса& поля, int режим, bool изЗаписи);

// Confirming (OK): the display text, the record and the stored form by mode and opener —
// address XML through the newer writer in modes 1 to 4, in mode 0 the record for the main
// window's browse button and the record editor, the older XML for the sub-document editor.
// Nothing when a writer was refused ("Error!"): the dialog stays open.
std::optional<AddressResult> ПодтвердитьАдрес(const ПоляАдреса& поля, int режим, ОткрывательАдреса открыватель,
                                              int версияXML);

// The button «Заполнить "Иное"»: asks, then moves the levels into "Иное" (with the type
// first when `типСначала`, the setting "МПАдресПреф"), empties the levels and the OKATO and
// KLADR codes. False when the answer was not Yes (nothing changed).
bool ЗаполнитьИное(ПоляАдреса& поля, int режим, bool типСначала);

// The question of that button in a mode.
QString ВопросЗаполнитьИное(int режим);
