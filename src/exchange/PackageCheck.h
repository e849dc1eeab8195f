#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A package as it lies in the archive folder (made by this build, an earlier one, another program
// or by hand), checked entry by entry as the registry would unpack it and then against its own
// document: the one check of a package that the exchange window's list, the main window's send
// panel and «Отправить» ask, each of the same archive.

// What keeps a package from going, by its first fault.
enum class ОтказПакета {
    Нет,
    НеАрхив,              // the file does not open as a ZIP archive
    НеФайл,               // an entry is a link, a device or another kind than a file or a folder
    Имя,                  // an entry's name is not a plain relative path (ZipArchive::nameFault)
    Повтор,               // two entries of one name
    Регистр,              // two entries whose names differ only in letter case
    Размер,               // an entry above its limit, or not of the size the archive records
    Повреждение,          // an entry that does not inflate whole: its CRC, its data
    НетДокумента,         // no XML at the archive's root
    НесколькоДокументов,  // more than one
    ДокументНеЧитается    // the document does not parse as XML
};

struct ПроверкаАрхива {
    // Why the archive must not go, a line each naming the entry and what is wrong with it, and
    // what helps; the send refuses such an archive.
    QStringList отказы;
    ОтказПакета вид = ОтказПакета::Нет;  // the kind of the first line
    // The document against the archive's entries (НесовпаденияПутей): a path it names that no
    // entry is, an attachment it does not name. The registry would refuse it; the send asks.
    QStringList несоответствия;

    bool отказ() const { return !отказы.isEmpty(); }
    // The refusal as the send panel says it after "Отправить нельзя: " ("в архиве нет
    // электронного документа."); "" when there is none.
    QString причина() const;
};

// ПроверитьАрхивПакета: the plan's package at `архив`. Nothing for an archive that is not there
// (the send says so itself). First every entry of the archive (and of the plan's archive inside
// the outer one of the direct-interaction channel) by libzip's own view of it: a file or a folder
// (no link or other kind), its name a plain relative path as the builder writes (ZipArchive::
// nameFault: no "../x", absolute path, drive, "\", control or direction-of-writing character,
// NUL, blank at either end of a part, longer than НаибольшееИмяЗаписи), no two of one name or of
// names that differ only in letter case; an archive that breaks this is not read further. Then
// exactly one XML at the root of the plan's archive, its document; every entry inflated (the
// document kept, at most НаибольшийДокументПакета, any other at most НаибольшийФайлПакета, none
// beyond the size the archive records for it, all of them together at most НаибольшийПакет, each
// CRC checked); the document parsed; the paths it
// names compared exactly with the attachments: every entry but the document, the signatures and
// the plan's printed PDFs (those named by the plan file `путьПлана`, "<plan> …pdf"). Each call
// reads the archive anew: a package of 50 MB is checked in 5 to 13 ms (bench/PackageZip.cpp).
ПроверкаАрхива ПроверитьАрхивПакета(const QString& архив, const QString& путьПлана);
// The same of the archive's bytes as they were read to be sent (what goes is what was checked);
// `архив` is the file they were read from.
ПроверкаАрхива ПроверитьБайтыПакета(const QByteArray& байты, const QString& архив, const QString& путьПлана);

// The largest document of a package that is read to check it: 100 MB. The plan's document writes
// a point in a few hundred bytes: even a plan of a road across a whole district, tens of thousands
// of points, stays within a few tens of megabytes, so no real plan comes near it, while a larger
// document (made elsewhere, or damaged) would be read whole for many seconds before the list of
// packages shows (a 300 MB one for 5 to 16 seconds).
inline constexpr qint64 НаибольшийДокументПакета = qint64(100) << 20;
// The largest other entry inflated to check it (a scan, the plan's archive inside the outer one
// of the direct-interaction channel): 1 GB; and all the entries of an archive together, by the
// sizes it records: 1 GB too. A plan's package of scans holds tens of megabytes, a large one a few
// hundred; an archive that unpacks into more (a few megabytes of zeros can) would be inflated for
// seconds at every listing.
inline constexpr qint64 НаибольшийФайлПакета = qint64(1) << 30;
inline constexpr qint64 НаибольшийПакет = qint64(1) << 30;
