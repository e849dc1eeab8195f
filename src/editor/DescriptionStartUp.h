#pragma once

#include <QString>

// The description tables of a schema generation made current for the editor: built once
// from the built-in texts when they do not exist yet, then the field, column and help sets
// and the classifiers of that generation made current, the parts section repeatable below
// generation 6 only, the field sizes and column widths of the user's table settings file
// applied and the first column records of the tables computed. The main window starts with
// generation 8; nothing is done when that generation is current already.
void ПодготовитьОписанияВерсии(int generation, const QString& programFolder);
inline void ПодготовитьОписанияВерсии8(const QString& programFolder) { ПодготовитьОписанияВерсии(8, programFolder); }
