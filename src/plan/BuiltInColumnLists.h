#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TextGrid;

// The items that the table column lists get when the user has no table list file yet,
// and the whole-row values of the two tables whose first column remembers rows.
namespace ВстроенныеСпискиТаблиц {

struct Строка {
    QString таблица;
    QString графа;
    QStringList элементы;
};

// The ten rows of the built-in table, in order.
const QList<Строка>& Таблица();

// The tables whose first column's list holds whole rows, cells joined by " | ".
inline const QString ГеоОснова = QStringLiteral("ИДГеоОснова");
inline const QString СистемыКоординат = QStringLiteral("ИДСистемыКоординат");
// True for those two tables.
bool СпискиСтрок(const QString& table);
// True when a whole row of the table leaves out the grid's last column: the geodetic basis
// from generation 4 on.
bool СтрокаБезПоследнейГрафы(const QString& table, int версияXML);

// The row value of row r: the trimmed texts of grid columns 1 to the last (to the one
// before the last with `withoutLastColumn`), each followed by " | ", the final " | "
// removed; empty when nothing but bars and blanks remains.
QString ЗначениеСтроки(const TextGrid& grid, int row, bool withoutLastColumn);

}  // namespace ВстроенныеСпискиТаблиц
