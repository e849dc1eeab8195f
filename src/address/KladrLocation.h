#pragma once

#include <QString>

// Where the address classifier is: the path in the plan's field "ПутьККладр" when a file
// is there; else "Тессера ФИАС/kladr.mdb" under the user's data folder
// ($XDG_DATA_HOME), then under the documents folder, then "tessera/kladr/kladr.mdb" under
// each system data folder ($XDG_DATA_DIRS); else "kladr.mdb" in the program folder, taken
// without a test. The path is only ever read: nothing is created where it
// names nothing. The calculation of ПутьККладр looks at the same places (МестаБазыКладр).
QString ПутьКБазеКладр(const QString& путьИзПоля);

// Every place looked at, in order (for the message of a dialog without a classifier).
QStringList МестаБазыКладр(const QString& путьИзПоля);

// The system data folders: those of $XDG_DATA_DIRS in order, /usr/local/share and
// /usr/share when it names none.
QStringList СистемныеПапкиДанных();

// True when the file begins as a Jet or ACE (Access) database does.
bool ЭтоБазаAccess(const QString& путь);

// Why a classifier file cannot be opened before any reading: not there, or empty or not an
// Access database (nor a converted one); empty when it may be opened.
QString ПричинаНеоткрытияКладр(const QString& путь);

// True when the file is a SQLite database (a converted classifier, opened as it is).
bool ЭтоБазаSQLite(const QString& путь);
