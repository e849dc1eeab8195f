#pragma once

#include <QString>
#include <QStringList>

// Splits one line of double-quoted items, as the plan file, the table-settings file and
// the user lists write them: "a","b""c","" gives a, b"c and an empty item. Characters
// outside quotes (commas, blanks, anything) are ignored; inside an item two double quotes
// stand for one. An item whose closing quote is missing at the end of the line is returned
// with what was read. A line without any quoted item gives an empty list, which callers
// check before indexing; a line whose only item is empty ("") gives two empty items, as
// the program always did.
QStringList РазобратьСтрокиВКавычках(const QString& text);
