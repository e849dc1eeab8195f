#pragma once

class PlanDescriptions;
class PlanDocument;
class QPushButton;
class QWidget;

// The button of an address field opens the address dialog: for an older address field
// ("XMLАдрес", "ОУАдрес", "ОУАдресАг", "ОУАдресЮЛ" without a classifier item) in mode 0, the
// dialog writing the record into the field and the text into its companion field; for a
// field of kind "Исправить" whose classifier item is "Адрес05", "Location", "LocationZon"
// or "Адрес06" in mode 1, 2 or 4, the address XML going into the field and the text into
// the companion. Connects the button when field d (element n) is such a field; false
// otherwise.
bool СвязатьКнопкуАдреса(QPushButton* кнопка, PlanDocument& план, PlanDescriptions& описания, int d, int n,
                         QWidget* окно);
