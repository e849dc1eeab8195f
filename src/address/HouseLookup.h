#pragma once

#include <QString>

#include "address/AddressClassifier.h"

// The house look-up of the classifier's house lists (DOMA). A NAME lists houses separated
// by ","; blanks mean nothing. An item beginning with "Ч" (even) or "Н" (odd), or holding
// "-" (a range, in parentheses or not), stands for house numbers; any other item is one
// house designation such as «25к1», «двлд5» or «литерА».

// The key of a typed house from the house, building and structure levels (each a number,
// a blank and a kind word of the fixed lists): 7, «1 корп», «2 строен» give «7к1стр2»;
// «5 вл» gives «влд5»; a structure «А литера» gives «литерА».
QString КлючДома(const QString& дом, const QString& корпус, const QString& строение);

// True when an item of the house list matches the key.
bool ДомВСписке(const QString& списокДомов, const QString& ключ);

// The first row whose list matches the key, or -1.
int НайтиДом(const QList<СтрокаКладр>& строки, const QString& ключ);
