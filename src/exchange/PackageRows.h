#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TextGrid;

// СтрокаПакета: a row of the package table ("XMLДопФайлы", the scheme's "XMLДопФайлыКПТ"): its
// reference and whether the file goes with the statement.
struct СтрокаПакета {
    QString ссылка;
    bool заявлению = false;
};

// The rows of a package table: column 1 the reference ("" and "-" skipped), column 2 "заявлению"
// (or code "2") for the statement's files.
QList<СтрокаПакета> СтрокиТаблицыПакета(const TextGrid* grid);

// The files on disk a reference stands for: a reference joining several with "|" is split;
// "\" is read as "/"; a bare name is a file of the program's "Растры" folder, a relative path
// one under the program folder; a Windows path that does not exist falls back to its bare name
// under "Растры"; a folder gives its regular files by name, its hidden files and the ".sig"
// signatures beside its files left out. The paths need not exist.
QStringList ФайлыСсылки(const QString& reference, const QString& programFolder);

// The files of the package table (signing modes 3 and 6), in the order of the rows.
QStringList ФайлыТаблицыПакета(const QList<СтрокаПакета>& строки, const QString& programFolder);

// The package table as the screen shows it: the caption above the plan's table (tab «XML»), or
// the scheme's.
QString ТаблицаПакетаНаЭкране(bool схема);

// How a file of the package is looked up among the places the plan attaches files: its path,
// clean, without regard to case.
QString КлючФайлаПакета(const QString& path);

// What helps when a file of the package table is on disk nowhere, said after the line that names
// it: put back, chosen again or, when no longer needed, taken out where the plan attaches it
// (`источник`: "в поле «…» закладки «…»") and from the table, or only from the table for a row the
// plan does not fill (`источник` ""): a row the plan fills comes back however often it is cleared.
QString СоветНенайденномуФайлу(const QString& источник, bool схема);

// The archive's folder: "XMLПапкаДляАрхива" (the scheme's "…КПТ"), relative under the program
// folder; "" and "-" give "Архив".
QString ПапкаАрхиваПакета(const QString& папкаАрхива, const QString& programFolder);
