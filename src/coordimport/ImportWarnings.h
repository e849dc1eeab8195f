#pragma once

#include <QString>

#include "app/Globals.h"
#include "platform/Prompter.h"

// The status of an import that ended without a result.
inline const QString НеВыполнен = QStringLiteral("Импорт не выполнен.");

// A warning of the import, in a box with the program's name.
inline void Предупредить(const QString& text) {
    prompter().message(text, MessageButtons::Ok, MessageIcon::Warning, НазваниеПрограммы);
}
