#pragma once

#include <QString>

// The caption of the tab whose fields are being checked; the messages of the number check
// quote it as the section. The validation sets it before each check.
inline QString КодРазделаУчастка;

// One ready-made entry of the save protocol (`протоколСохранения`) or of the XML-export
// protocol: an error, else a warning.
void ЗаписатьВПротокол(const QString& текст, bool ошибка, bool протоколСохранения = true);

// ПроверитьФорматНомера: checks a value against the form of its cadastral number kind
// (0 district, 1 quarter, 2 land parcel, 3 designation of a formed parcel or part, 4 object,
// 5 part), keeps only the characters of a cadastral number (for a designation only before
// its last ":"), and with `записать` set writes what it found into the save protocol
// (`протоколСохранения`) or the XML-export protocol: a value without the structure of a
// cadastral number as an error, a doubtful one as a warning. Row -1 is a single field, any
// other row a row of the table `таблица`. Empty names are filled from the kind. Returns the
// value after cleaning, which `значение` then holds as well; never refuses a value.
QString ПроверитьФорматНомера(QString& значение, short вид, const QString& поле, int строка,
                              const QString& таблица, bool протоколСохранения, bool записать,
                              QString& имяРодительный, QString& имяИменительный);

// The same for callers that need neither the names back nor a protocol line.
QString ОчиститьНомер(const QString& значение, short вид);
