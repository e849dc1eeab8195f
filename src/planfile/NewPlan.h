#pragma once

#include <QString>

class СредаПлана;

// `СоздатьФайл`: replaces the open plan by a new one: the sections of a new plan with
// empty fields, the remembered values of the settings store, the default rows of tables
// from the default tables file of the generation, the description's column widths (unless
// the user keeps his own), and a free name "План N" in the folder for new plans. The
// schema generation stays. Cancelling the question about saving the open plan changes
// nothing. Afterwards the plan has no unsaved changes and no file yet.
void СоздатьФайл(СредаПлана& среда);

// The default rows of tables from the text of a default tables file: each block's table
// gets exactly the block's rows, numbered, while it is empty. With `section` -1 the tables
// of instance 1 of the sections the plan holds (a new plan: a section it does not hold
// gets its rows when it is added); otherwise those of that section's instance.
void ПрименитьТаблицыПоУмолчанию(СредаПлана& среда, const QString& text, int section = -1, int instance = 1);

// The default rows of the tables of an instance just added to section `s`, from the default
// tables file of the generation in force (nothing when there is none).
void ТаблицыПоУмолчаниюРаздела(СредаПлана& среда, int s, int instance);

// The folder of a new plan: the folder of the field "МППутьФайлМП" when it exists, else
// the plans folder when it exists, else the program folder.
QString ПапкаНовогоПлана(СредаПлана& среда);
