#pragma once

#include <QString>

class GridView;

// A click on the caption of a point table's first column selects the whole column; the section
// editor then sorts the table's contours by designation (after its question). `key` is the
// table field's key, `версияXML` the generation in force. Nothing while a plan is read or for a
// section other than the first column.
void СортироватьПоЩелчкуЗаголовка(GridView& view, int section, const QString& key, int версияXML);
