#pragma once

#include <QString>

#include <vector>

class TextGrid;

// ОчиститьТекстЯчейки of a cell text without copying the texts that need no cleaning (no blank
// at either end, no line break, NUL or character 30, no dash), which most cells are.
QString ОчищенныйТекст(const QString& text, bool дефисВПустое);
// Whether a text needs no cleaning: ОчищенныйТекст gives it back as it is.
bool ТекстЧистый(QStringView text);

// Rewrites the rows of a grid in one pass: row k of the result is row order[k] of the grid as
// it stood (texts, colours and pictures), or an empty row where order[k] is -1. Row 0 (the
// captions) must come first. Nothing is written when the order is the grid's own; otherwise the
// change is reported once (the redraw switch is off meanwhile and restored after).
void ПереставитьСтроки(TextGrid& grid, const std::vector<int>& order);
