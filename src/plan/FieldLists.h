#pragma once

#include <QString>

class СредаПлана;

// The user's value lists of list fields (`ФайлСписков`): list.txt (generations 2 and 3),
// list04.txt, list05.txt (5, 6 and 8) in the program folder, each with a "_bak" copy that
// the writer keeps. A header line, then one line per item: section key, field key, item
// (line breaks as "<ENTER>", quotes doubled), Windows-1251, CR LF. A list field is a field
// of kind "Комбо" without a classifier.

// `СохранитьСписки`: writes the file of the generation: for each list field, the items of
// its list in instance 1, then the values typed into it in the plan's instances that are
// not yet in the list; never an empty item or "-", never a line twice. The previous file
// becomes the copy; a write that fails leaves the file as it was. True when written.
bool СохранитьСписки(СредаПлана& среда);

// `ОткрытьСписки`: appends the file's items to the lists of the list fields: of every
// existing instance (onlyOne false), or of section `sectionIndex`'s highest instance
// alone (onlyOne true). A file whose first line is not the header is not read, and the
// status bar says "Некорректная структура файла списков.".
void ОткрытьСписки(СредаПлана& среда, bool onlyOne, int sectionIndex);

// `заполнитьList`: the upgrade of the list files of generations 2 and 3 (see
// ТекстСписков::ОбновитьТекстСтарогоСписка); other generations and a missing file are left
// alone. A file that cannot be read or written is reported in the status bar and keeps its
// content.
void заполнитьList(СредаПлана& среда, const QString& path, bool tableLists);
