#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "geometry/PointTableWriter.h"

class Prompter;
class TextGrid;

// Which column of a point table carries which field of a point for the contour sort (0: none),
// as the table writer takes them. Columns of the table that none of these names ride along in
// the note, radius and fixing fields (at most three), which these tables do not use.
struct ГрафыСортировки {
    ГрафыЗаписиТочек Графы;
    // A table with existing and refined pairs: the refined pair stands two columns right of X, Y.
    bool Уточняемая = false;
};

// The columns of a point table in a schema generation; nothing for a table the sort does not
// know.
std::optional<ГрафыСортировки> ГрафыСортировкиТаблицы(const QString& key, int версияXML);

// Puts the contours of a point table into the order of their designations (:ЗУ1 before :ЗУ2,
// :ЗУ1(1) before :ЗУ1(2)) after the question "Сортировать контуры по обозначению?". Every cell
// comes back as it was (underline and italic as "+" or empty), marker rows with their contour,
// runs of empty rows as one. Nothing happens for a table the sort does not know, a table without
// data or without text in column 1, on No, or for a table without any point row. Returns whether
// the table was rewritten; its rows are numbered anew.
bool SortContours(TextGrid& grid, const QString& key, int версияXML, Prompter& prompter,
                  const ПокраскаЯчейки& paint = &ПреобразоватьСтилиТаблицы);

// The selection a click on the caption of column 1 makes: current cell (1, 1), selection ending
// in the last row and column 1. The section editor sorts the contours then.
bool ВыделенСтолбецОбозначений(const TextGrid& grid);
