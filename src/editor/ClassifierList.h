#pragma once

#include <QString>
#include <QStringList>

class НаборСправочников;

// The items of a list field over a classifier: none when the classifier has no entries;
// otherwise "Найти..." first, then, in table order, every entry of the classifier whose code
// begins with the prefix (any code when the prefix is empty): for the document classifiers
// (names holding "dAllDocuments") the text followed by " (", the code and ")"; for the others
// the code, " - " and the text when the entry's extra mark is "1", else the text alone.
QStringList ЭлементыСпискаКлассификатора(const НаборСправочников& classifiers, const QString& name,
                                          const QString& prefix);
