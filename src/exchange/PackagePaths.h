#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The paths of the attached files a package's document names and the entries of its archive:
// the registry takes a package whose document names every attachment where the archive holds it.

// ПутиВложенийДокумента: the "Name" of every AppliedFile and AppliedFilePDF element of the
// document `xml` (any prefix), as written, in document order, each once; nothing when the
// document does not read (no DTD or entity is followed).
std::optional<QStringList> ПутиВложенийДокумента(const QString& xml);

// The file of the archive at `entry` that the document does not name, and what helps: its row of
// the package table (`таблица`, as the screen names it) taken out, or the document (`документ`:
// "межевой план", "схему ЗУ на КПТ") written again.
QString ВложениеНеНазвано(const QString& file, const QString& entry, const QString& таблица, const QString& документ);

// A path the document names that the archive lacks, and what helps.
QString ПутьНеВАрхиве(const QString& path, const QString& папка, const QString& документ);

// The entries of `вложения` (the attachments the document must name) and the paths `названные`
// checked against each other: a line for each path named that no entry of `записи` (the
// archive's entries) is, and one for each attachment not named, by `файлВложения` (the file that
// gave the entry).
struct ПроверкаПутей {
    QStringList названные;
    QStringList записи;
    QList<QPair<QString, QString>> вложения;  // the file read and its entry
    QString папка;                           // the folder of the attachments, as the field gives it
    QString таблица;
    QString документ;
};
QStringList НесовпаденияПутей(const ПроверкаПутей& проверка);
