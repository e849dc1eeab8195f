#pragma once

#include "app/WheelTurns.h"

// The mouse wheel of the editor windows: in a table (or a floating cell editor over one)
// it moves the current row, elsewhere it scrolls the section by one element, and in a
// list field it does nothing. Only the direction of a turn counts: one turn, however far,
// moves one step.

// Where a wheel step goes, by the control that has the focus.
enum class WheelTarget { Grid, Page, Nothing };

// The current row of a grid after one wheel step: towards the user the next row while
// there is one, away the previous while above row 1; a grid of two rows or fewer (one
// data row) does not move.
int СтрокаПослеКолеса(int rows, int row, int direction);
// The page scroll value after one wheel step, kept within min .. max.
int ПрокруткаПослеКолеса(int value, int minimum, int maximum, int direction);
