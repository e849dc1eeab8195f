#pragma once

#include <QString>

class AddressClassifier;
class QWidget;

// Opens the address classifier at a path for the address dialog: a converted classifier
// (SQLite) as it is; a KLADR Access file through its converted copy, converting it first
// when there is none or it is stale, with a progress window and Cancel. False with the
// reason in the program's words (the file is missing, not a classifier, the conversion
// failed or was cancelled).
bool ОткрытьКлассификаторАдреса(AddressClassifier& классификатор, const QString& путь, QWidget* окно,
                                QString* error);
