#pragma once

#include <QChar>
#include <QString>

class PlanDocument;

// Blanks that Windows-1251 cannot hold (the narrow no-break U+202F and the thin U+2009 that
// spreadsheets and word processors put between digit groups, the other typographic blanks of
// U+2000..U+200B, U+205F, U+3000): on screen they look like a space, and a plan holding one
// cannot be written until they are replaced.
namespace ЧужиеПробелы {

// Whether the character is such a blank.
bool Пробел(QChar c);
// Its code and name for a message: «U+202F, узкий неразрывный пробел».
QString Имя(QChar c);
// Every such blank in the plan's values, calculated texts and cells replaced by an ordinary
// space, the blank of no width (U+200B) removed: the number of characters replaced or removed.
int Заменить(PlanDocument& plan);

}  // namespace ЧужиеПробелы
