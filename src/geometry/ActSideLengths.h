#pragma once

class Prompter;
class TextGrid;

// The side lengths of the act of boundary marks (АСТочки: 1 name, 2 X, 3 Y, 4 S, 5 fixing).
// Each contour (a run of rows whose X and Y both hold a number) is walked in row order: a row
// gets the length of the side to the next row, the contour's last row the closing side back to
// its first. Lengths are written rounded to two decimals with "." ("-" for a zero length). When
// column 4 already holds lengths, asks "Расстояние между соседними точками уже рассчитано.
// Очистить графу?": Нет leaves the grid as it was and gives false; Да empties the column first.
// Only column 4 is written.
bool РассчитатьРасстояния(TextGrid& grid, Prompter& prompter);
