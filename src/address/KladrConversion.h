#pragma once

#include <QString>

#include <functional>

// The one-time conversion of the user's KLADR Access file (kladr.mdb) into the classifier
// database the program reads (KladrSchema.h). mdb-tables and mdb-export of mdbtools run
// with an argument list, never through a shell, with MDB_JET3_CHARSET=CP1251; the tables
// KLADR, STREET and DOMA are found by name without regard to case and streamed row by row.
// The result is kept in the per-user data folder ($XDG_DATA_HOME/tessera/kladr/), one file
// per source path, and used again while the source's path, size and modification time
// stay the same. It is written under a temporary name and renamed when complete: a failed
// or cancelled conversion leaves no file behind.
class KladrConversion {
public:
    // Told the table being read and the rows read so far; returns false to cancel.
    using Progress = std::function<bool(const QString& table, qint64 rows)>;

    // The file a source is converted into.
    static QString cachePath(const QString& source);
    // True when that file exists and was made from the source as it is now.
    static bool isCurrent(const QString& source);
    // The converted file, converting first when it is missing or stale; "" with the cause in
    // `error` when the conversion failed or was cancelled.
    static QString convert(const QString& source, const Progress& progress, QString* error);

    // The mdbtools programs (by name on PATH unless set; tests set stubs). "" restores.
    static void setTools(const QString& mdbTables, const QString& mdbExport);
};
