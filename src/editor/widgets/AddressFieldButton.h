#pragma once

class PlanDescriptions;
class PlanDocument;
class QWidget;

// The button of an address field opens the address dialog: for an older address field
// ("XMLАдрес", "ОУАдрес", "ОУАдресАг", "ОУАдресЮЛ" without a classifier item) in mode 0, the
// dialog writing the record into the field and the text into its companion field; for a
// field of kind "Исправить" whose classifier item is "Адрес05", "Location", "LocationZon"
// or "Адрес06" in mode 1, 2 or 4, the address XML going into the field and the text into
// the companion. False (nothing shown) when field n is no such field.
bool ОткрытьАдресПоля(QWidget* окно, PlanDocument& план, PlanDescriptions& описания, int n);
