#pragma once

#include <QString>

// "Создать ZIP-архив" of the XML text editor: the document and, when there is one, its
// signature ("<file>.sig") packed into "<name>.zip" beside the document. The user is asked
// before an existing archive is replaced; nothing is written when the answer is No.
// Returns the archive's path, or "" with the reason in `error` (empty when the user
// declined).
QString УпаковатьДокумент(const QString& путьДокумента, QString* error = nullptr);
