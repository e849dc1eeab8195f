#pragma once

#include "editor/GridCellEditing.h"

class TextGrid;

// The keys of the sub-document editor's floating cell editors. The text box follows the main
// window's rule (КлавишаРедактора: a last column narrower than 20 twips counts as hidden).
// The list box takes the grid's last column as its last, whatever its width, and moves on
// Right with the caret at the end and on Left with the caret at the start and nothing
// selected, as the text box does: Enter in its last cell appends a row, Left in cell (1, 1)
// and Right in the last cell do nothing, Up in the first row and Down in the last are left to
// the list itself.
ЯчейкиТаблицы::Переход КлавишаЯчейкиПоддокумента(const TextGrid& grid, ЯчейкиТаблицы::Клавиша key, bool textEditor,
                                                   bool caretAtEnd, bool caretAtStart);
