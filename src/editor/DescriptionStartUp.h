#pragma once

#include <QString>

// The description tables the main window starts with: built once from the built-in texts,
// then the tables of generation 8 made current (field, column and help sets, the full
// classifiers, the first column records of tables, the parts section single-instance),
// with the field sizes and column widths of the user's table settings file. Nothing is
// built again when the tables exist already.
void ПодготовитьОписанияВерсии8(const QString& programFolder);
