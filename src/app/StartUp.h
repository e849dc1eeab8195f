#pragma once

#include <QByteArray>
#include <QString>

#include "app/FileTypeRegistration.h"

// Start-up steps that need no window.

// Creates the working folders under the program folder, each only when it is missing,
// in this order: Планы, Растры, Документы, Импорт, Экспорт, Архив, Полученные документы.
// Templates and examples are not created. A folder that cannot be created stays missing.
void СоздатьПапкиПрограммы();

// Registers the plan file type (".vmr", type "vmr", the program title) for the program at
// `program`; failures stay silent (the association may simply stay as it was).
РегистрацияТипаФайла ЗарегистрироватьТипПлана(const QString& program, const QByteArray& iconPng,
                                              const QString& dataHome = {});
