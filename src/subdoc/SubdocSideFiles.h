#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class ОписаниеПоддокумента;
class TextGrid;

// The side files of the sub-document editor in the program folder: the sizes file iniM.txt
// (heights of fields, widths of columns), the lists file listM.txt (values of the list fields
// without a classifier) and the table-lists file listtM.txt (values of in-cell list columns).
// Windows-1251, CR LF, every item in double quotes; written atomically, the previous file kept
// as "iniM_bak.txt", "listM_bak.txt", "listtM_bak.txt".
namespace ФайлыПоддокумента {

QString ФайлРазмеров();       // <program folder>/iniM.txt
QString ФайлСписков();        // <program folder>/listM.txt
QString ФайлСписковТаблиц();  // <program folder>/listtM.txt
// "name_bak.txt" beside the file.
QString Копия(const QString& файл);

// ЗагрузитьНастройкиТаблиц: the width records of the sizes file applied to the column records
// (table and column ids compared exactly; a column of width "-1" keeps it).
void ЗагрузитьШириныГраф(ОписаниеПоддокумента& описание, const QString& файл);

// A table field's grid and its width in twips as laid out.
struct ТаблицаПоля {
    const TextGrid* таблица = nullptr;
    double ширина = 0;
};

// СохранитьНастройки: the heights that differ from the description's and the widths more than
// 3 points away from the description's (and below 100 %) of the kind being edited. The records
// of other kinds that the file holds stay: heights of other ids, widths of other kind codes.
bool СохранитьНастройки(ОписаниеПоддокумента& описание, const std::function<ТаблицаПоля(int d)>& таблица,
                        const QString& файл);

// СохранитьСписки: appends the values of the list fields without a classifier that the file
// does not hold yet (trimmed; never "" or "-"). `значения(d)`: the items offered and the texts
// typed in field record d. A file whose first line is not the header is kept as its copy and
// begun anew.
bool СохранитьСписки(ОписаниеПоддокумента& описание, const std::function<QStringList(int d)>& значения,
                     const QString& файл);
// СохранитьСпискиТаблиц: the same for the in-cell list columns (code 10) without a classifier,
// `значения(c)` by column record, the values written as they stand.
bool СохранитьСпискиТаблиц(ОписаниеПоддокумента& описание, const std::function<QStringList(int c)>& значения,
                           const QString& файл);

// ОткрытьСписки: the values of the lists file by field record of the kind being edited, in file
// order; a file with a bad header gives none and `error` says "Некорректная структура файла
// списков.".
QHash<int, QStringList> ОткрытьСписки(ОписаниеПоддокумента& описание, const QString& файл, QString* error = nullptr);
// ОткрытьСпискиТаблиц: the values of the table-lists file by column record (trimmed, no repeats).
QHash<int, QStringList> ОткрытьСпискиТаблиц(ОписаниеПоддокумента& описание, const QString& файл,
                                           QString* error = nullptr);

}  // namespace ФайлыПоддокумента
