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
// same of a document's bytes (an entry of an archive).
std::optional<QStringList> ПутиВложенийДокумента(const QString& xml);
std::optional<QStringList> ПутиВложенийТекста(QByteArrayView bytes);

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

// НесоответствиеАрхиваПакета: the plan's package at `архив` as made (by this build, an earlier
// one, another program or by hand) checked as the builder would make it, then against its own
// document (НесовпаденияПутей). First every entry of the archive (and of the plan's archive inside
// the outer one of the direct-interaction channel): a plain relative path inside the archive, as
// the builder names entries (ZipWriter::nameFault: no "../x", absolute path, "C:x" or "a\b"), no
// two of one name but for letter case; an archive that breaks this is not read further. Then the
// document at the archive's root (in the inner archive of the channel), refused by its size alone
// when it is larger than НаибольшийДокументПакета; the paths it names compared exactly with the
// attachments: every entry but the document, the signatures and the plan's printed PDFs (those
// named by the plan file `путьПлана`, "<plan> …pdf"). Nothing for an archive that is not there,
// does not open or holds no document to read: the send refuses those itself.
QStringList НесоответствиеАрхиваПакета(const QString& архив, const QString& путьПлана);

// The largest document of a package that is read to check it: 100 MB. The plan's document writes
// a point in a few hundred bytes: even a plan of a road across a whole district, tens of thousands
// of points, stays within a few tens of megabytes, so no real plan comes near it, while a larger
// document (made elsewhere, or damaged) would be read whole for many seconds before the list of
// packages shows (a 300 MB one for 5 to 16 seconds).
inline constexpr qint64 НаибольшийДокументПакета = qint64(100) << 20;
