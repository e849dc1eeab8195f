#pragma once

#include <QString>
#include <QStringList>

// Joins OpenDocument text documents into one, in the order given: each document's body starts
// a new page in that document's own page style (an A3 drawing stays A3), and its automatic
// styles, page styles, frame and table names and pictures are renamed apart so that nothing of
// one document changes another; the named styles of the first document win over same-named
// ones of the others. Documents the user edited after printing join as they are. The result is
// written atomically under `путь`; false with a Russian message naming the document that
// cannot be read (nothing is written then).
bool СоединитьДокументыODF(const QStringList& документы, const QString& путь, QString* error = nullptr);
