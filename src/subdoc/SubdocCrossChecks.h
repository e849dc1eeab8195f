#pragma once

#include <QString>

class ОписаниеПоддокумента;
class ЗначенияПоддокумента;

// The print and electronic cross-checks of a save: for seven kinds the print value (the
// field of element 1, for "ParcelNeighbours" also element 2) is compared with the electronic
// fields it must agree with; each disagreement is a warning in the save protocol. All need
// electronic data; all but "GroupSnils" need the main window as the owner.
void ПерекрестныеПроверки(ОписаниеПоддокумента& описание, const ЗначенияПоддокумента& значения,
                          bool естьЭлектронные, bool владелецГлавноеОкно, const QString& списокСмежных,
                          int версияXML);

// ПроверитьСоответствиеНомеров: every electronic number of an "ObjectRealty" that the print
// text does not hold as an item of its own gives a warning.
void ПроверитьСоответствиеНомеров(ОписаниеПоддокумента& описание, const ЗначенияПоддокумента& значения,
                                  int версияXML);
