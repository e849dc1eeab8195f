#pragma once

#include <QString>

class ПрогонРасчета;
class TextGrid;
class СредаПлана;

// The field question before a calculation overwrites a text field: nothing is asked while the
// field (cleaned, a lone "-" kept) is empty; otherwise "Поле "<caption>" уже заполнено.
// Очистить поле?" with OK and Cancel. OK empties the field and gives true; Cancel gives false
// and changes nothing.
bool ВопросПоля(ПрогонРасчета& прогон, int n);

// СпроситьОчиститьТаблицу: the table question before a calculation fills a table. An empty
// table (every data cell "") is not asked about. Yes empties it (the plan changes), No keeps
// it for new rows after the existing ones; both hide the floating cell editors and give true.
// Cancel gives false and changes nothing. `n` is the grid's element number (its row numbers
// are rewritten when it is emptied); an empty caption names it "Выбранная таблица".
bool СпроситьОчиститьТаблицу(СредаПлана& среда, TextGrid* grid, int n, const QString& caption);
