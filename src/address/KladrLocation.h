#pragma once

#include <QString>

// Where the address classifier is: the path in the plan's field "ПутьККладр" when a file
// is there; else "Тессера ФИАС/kladr.mdb" under the user's data folder
// ($XDG_DATA_HOME), then under the documents folder; else "kladr.mdb" in the program
// folder, taken without a test. The path is only ever read: nothing is created where it
// names nothing. The calculation of ПутьККладр looks at the same places (МестаБазыКладр).
QString ПутьКБазеКладр(const QString& путьИзПоля);

// Every place looked at, in order (for the message of a dialog without a classifier).
QStringList МестаБазыКладр(const QString& путьИзПоля);

// True when the file is a SQLite database (a converted classifier, opened as it is).
bool ЭтоБазаSQLite(const QString& путь);
