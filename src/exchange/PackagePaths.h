#pragma once

#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

// The paths of the attached files a package's document names and the entries of its archive:
// the registry takes a package whose document names every attachment where the archive holds it.

// ПутиВложенийДокумента: the "Name" of every AppliedFile and AppliedFilePDF element of the
// document `xml` (a file; any prefix), as written (blanks around it kept: they are part of the name
// the registry looks for; a name of blanks or "-" alone is none), in document order, each once;
// nothing when the document does not read (no DTD or entity is followed). ПутиВложенийТекста: the
// same of a document's bytes (an entry of an archive); `почему` gets where and why they do not read.
std::optional<QStringList> ПутиВложенийДокумента(const QString& xml);
std::optional<QStringList> ПутиВложенийТекста(QByteArrayView bytes, QString* почему = nullptr);

// The file of the archive at `entry` that the document does not name, and what helps: its row of
// the package table (`таблица`, as the screen names it) taken out, or the document (`документ`:
// "межевой план", "схему ЗУ на КПТ") written again.
QString ВложениеНеНазвано(const QString& file, const QString& entry, const QString& таблица, const QString& документ);

// A path the document names that the archive lacks, and what helps: the folder of the
// attachments (`папка`, "" the root) is set by the field `поле` (as the screen names it).
QString ПутьНеВАрхиве(const QString& path, const QString& папка, const QString& поле, const QString& документ);

// The field that names the folder of the attachments, as the screen names it: the plan's on
// «XML», the scheme's on «Содержание».
QString ПолеПапкиВложений(bool схема);

// ПроверкаПутей: a package's document checked against its archive, the one check of both: the
// paths `названные` (what the document names) against `записи` (the archive's entries) and
// `вложения` (the attachments the document must name: the file that gave each and its entry).
// `изАрхива`: the archive is made already (listed or sent), and what helps is to make it anew.
struct ПроверкаПутей {
    QStringList названные;
    QStringList записи;
    QList<QPair<QString, QString>> вложения;  // the file read and its entry
    QString папка;                           // the folder of the attachments, as the field gives it
    QString поле;                            // the field that gives it (ПолеПапкиВложений)
    QString таблица;
    QString документ;
    bool изАрхива = false;
};
// НесовпаденияПутей: a line for each path named that no entry is, and one for each attachment
// not named.
QStringList НесовпаденияПутей(const ПроверкаПутей& проверка);
