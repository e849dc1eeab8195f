#pragma once

#include <QString>

#include "geometry/PointTableWriter.h"

class Prompter;
class TextGrid;
class ТаблицыПлана;
class ДиалогКопированияКоординат;

// The calculate command on a point table: fills the table from other point tables of the plan
// that the engineer picks in the copy dialog, or, for the act of boundary marks, computes its
// side lengths.
//
// `grid` is the table being edited (the target), `key` its element key. For АСТочки the command
// first asks whether to compute the side lengths (Да) or copy (Нет); a copy into it ends with the
// side lengths. For a table with existing and refined coordinates it asks which pair receives
// the copy. Then the dialog chooses the sources (КодРастра, НомерРастра and the options of
// CopyChoice.h); the rows of every non-empty source table of the chosen instances are appended to
// the target (the target's own grid never is a source): designations and coordinates, the plot
// and contour separation, and in a drawing target the plot column, the label marks and the styles
// of existing and new points. The sources are only read. Returns whether the target was written;
// Отмена, an unconfirmed dialog and a choice without sources change nothing.
bool РасстоянияИПереносКоординат(TextGrid& grid, const QString& key, const ТаблицыПлана& plan,
                                 ДиалогКопированияКоординат& dialog, Prompter& prompter,
                                 const ПокраскаЯчейки& paint = &ПреобразоватьСтилиТаблицы);

// The question of a copy into a table with both coordinate pairs.
inline const QString ВопросГрафКопирования = QStringLiteral(
    "В какие графы перенести данные? Перенести в графы существующих координат - \"Да\", в уточненные - \"Нет\", "
    "не переносить - \"Отмена\"?");
// The question of the act of boundary marks (its "c" after "Рас" is the Latin letter).
inline const QString ВопросАктаСдачи = QStringLiteral(
    "Расcчитать расстояние между соседними точками - нажмите \"Да\", перенести координаты из другой таблицы - "
    "нажмите \"Нет\"?");
