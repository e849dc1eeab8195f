#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;
struct sqlite3_stmt;

// Writes a converted classifier (KladrSchema.h) from the rows of the source's tables, as
// the conversion reads them: each table starts with its header row, whose columns CODE,
// NAME, SOCR, INDEX and OCATD are found by name without regard to case (a missing column
// reads as ""); the rows follow in the source's order. Everything is written in one
// transaction; a writer destroyed before finish() leaves its file to be removed.
class KladrDatabaseWriter {
public:
    KladrDatabaseWriter() = default;
    ~KladrDatabaseWriter();
    KladrDatabaseWriter(const KladrDatabaseWriter&) = delete;
    KladrDatabaseWriter& operator=(const KladrDatabaseWriter&) = delete;

    // Creates a new database at the path (a file already there is replaced).
    bool create(const QString& path);
    // Starts the rows of a table: "KLADR", "STREET" or "DOMA" in any case.
    bool beginTable(const QString& table, const QStringList& header);
    bool addRow(const QStringList& fields);
    // Indexes the rows, records the source and commits.
    bool finish(const QString& sourcePath, qint64 size, qint64 modified);

    const QString& error() const { return m_error; }
    qint64 rows() const { return m_rows; }

    // Convenience for small data: a whole table as the CSV text mdb-export writes.
    bool addCsv(const QString& table, const QByteArray& csv);

private:
    bool exec(const QString& sql);
    bool fail(const QString& what);
    void close();

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_insert = nullptr;
    int m_columns[5] = {-1, -1, -1, -1, -1};  // CODE, NAME, SOCR, INDEX, OCATD
    bool m_street = false;                    // the tail of the code from character 16
    qint64 m_rows = 0;
    QString m_error;
};
