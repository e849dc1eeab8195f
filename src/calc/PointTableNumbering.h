#pragma once

#include <QString>

#include <initializer_list>

#include "geometry/CopyChoice.h"

class Prompter;
class TextGrid;
class ТаблицыПлана;

// The calculate command on a point table: numbering a selected block of points without
// designation, or else copying coordinates into the table from another one.

// How a branch of the calculate command ends: through the command's common end, or at once.
enum class ИтогВетвиРасчета { ОбщийКонец, Завершено };

// The designation column of a plain point table that reaches the branch (1 for the point tables
// of plots and parts and the geodetic base, 2 for the catalogues of the drawing sections); 0 for
// any other key.
int ГрафаОбозначенияТочек(const QString& key);

// The selection rule: a block is selected when the grid's current row differs from the row at
// the other end of its selection and the current column is one of `columns`. When a designation
// cell (current column) of the block is exactly empty, numbers the block from its upper to its
// lower row (ПеренумероватьТочки, with its own question) and gives true: the command ends at once.
// `section` is the key of the section being edited.
bool НумероватьВыделенныйБлок(const QString& key, TextGrid& grid, std::initializer_list<int> columns,
                              const ТаблицыПлана& plan, const QString& section, Prompter& prompter);

// The branch of the plain point tables: the selection rule, or else the coordinate copy into the
// grid (РасстоянияИПереносКоординат). For the calculate command's table: key → this function.
ИтогВетвиРасчета РасчетТаблицыТочек(const QString& key, TextGrid& grid, const ТаблицыПлана& plan,
                                     const QString& section, Prompter& prompter,
                                     ДиалогКопированияКоординат& dialog = диалогКопирования());
