#pragma once

#include <QString>

#include <functional>

class ОписаниеПоддокумента;
class TextGrid;

// The default tables of a new sub-document: tablM.txt in the program folder, read only.
QString ФайлТаблицПоУмолчанию();

// Fills the tables named by the text of the default tables file: blocks separated by "|" (the
// text before the first is ignored); in a block, line 0 is the id of a table field and line 1
// its rows separated by "*", each row of cells separated by "//" whose cell 0 is ignored and
// whose cells 1, 2, ... go to grid columns 1, 2, ... (cut at the last column). The grid gets
// one row fewer than the block has rows added, its first data row taking the first row; its
// rows are numbered. Unknown ids, empty blocks and an empty text change nothing.
void ЗаполнитьТаблицыПоУмолчанию(ОписаниеПоддокумента& описание, const QString& текст,
                                 const std::function<TextGrid*(int d)>& таблица);
