#pragma once

#include <QString>

// Small helpers every file and folder dialog of the program relies on. None of them
// keeps state or shows anything; the callers show the messages.
//
// Paths on this system use "/" as the separator. Where the check of a name or the
// normalisation of a folder treats the back slash as the separator, "/" is treated the
// same way, so a path that a file dialog returns passes as a whole.

// Checks a file name or a full path for the characters a file name must not hold:
// ":" (except as the second character, after a drive letter), "<", ">", "|", "?", "*",
// "/" and "\" (both except as the last character), the double quote (except strictly
// inside the text) and, with `brackets`, "[" and "]". `badChar` gets the earliest
// character of that list that is flagged somewhere in the text, or "" when nothing is;
// the result is the text without every flagged occurrence.
QString НедопустимыйСимволВИмени(QString text, QString& badChar, bool brackets = false);

// The warning a dialog shows when `badChar` is not empty.
QString СообщениеНедопустимыйСимвол(const QString& badChar);

// One canonical form of a folder path: "/" separators (a back slash is taken for one),
// no blanks at the ends, no trailing separator (a lone "/" stays; a drive root "C:\"
// becomes "C:"), no doubled separators except the two that open a network path.
QString НормализоватьПутьПапки(const QString& path);

// The folder of a path with "/" separators: the text before its last "/" ("/" for a file
// in the root folder); "" when the path has no "/".
QString ПапкаПути(const QString& path);

// Makes the folder the process's current directory; false (and nothing changes) for an
// empty path or a folder that does not exist.
bool СменитьТекущуюПапку(const QString& path);

// Whether the extension of an attached file is admitted: with `electronic` pdf, xml and
// zip; otherwise by schema generation: 4 jpg, tiff, pdf; 5 and higher pdf; 2 and 3 jpg,
// dwg, tiff, tif. Compared in lower case; no extension is never admitted.
bool ДопустимоеРасширение(const QString& fileName, bool electronic, int версияXML);
// The same for the generation in force (ВерсияXML).
bool ДопустимоеРасширение(const QString& fileName, bool electronic);

// The cleaning of a typed file name: `bad` gets the first of ":", "<", ">", "|", "?",
// "*", "/", "\" and the double quote that occurs in the name (or ""), and the result
// is the name without any of them and without ";".
QString editПроверкаИмениФайла(const QString& name, QString& bad);
