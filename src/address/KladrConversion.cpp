/*
 * Converts an Access address classifier into an SQLite cache file, one per source path. If
 * isCurrent accepts the existing cache, convert returns it at once. Otherwise mdb-tables names the
 * tables, and the output of mdb-export for each flows through CsvRows into KladrDatabaseWriter,
 * which fills a temporary file. That file takes the cache's name only after all tables are written
 * and the source is found unchanged. setTools has to be called before convert to affect its runs.
 */
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include "address/KladrConversion.h"

#include "address/CsvRows.h"
#include "address/KladrDatabaseWriter.h"
#include "address/KladrSchema.h"
#include "platform/Paths.h"
#include "platform/ProcessRunner.h"

namespace {

QString& инструментТаблиц() {
    static QString путь;
    return путь;
}

QString& инструментВыгрузки() {
    static QString путь;
    return путь;
}

// An empty setting falls back to the plain program name.
QString программа(const QString& заданная, const char* имя) {
    return заданная.isEmpty() ? QString::fromLatin1(имя) : заданная;
}

// The limit is one hour per run, 3 600 000 ms. The variables make mdbtools read old Jet 3 text as
// CP1251 and write UTF-8, the encoding in which its output is decoded here and in CsvRows.
ProcessRunner::Options параметры() {
    ProcessRunner::Options options;
    options.timeoutMs = 60 * 60 * 1000;
    options.environment = {{QStringLiteral("MDB_JET3_CHARSET"), QStringLiteral("CP1251")},
                           {QStringLiteral("MDB_ICONV"), QStringLiteral("UTF-8")}};
    return options;
}

// The cause of a failed run of an mdbtools program, naming the package when it is missing.
QString причина(const QString& имя, const ProcessResult& result) {
    if (!result.started)
        return QStringLiteral("Не найдена программа %1: установите пакет mdbtools.").arg(имя);
    QString текст = QStringLiteral("Программа %1 не смогла прочитать файл").arg(имя);
    // The program's own error text is preferred; the runner's message is used only when that is
    // blank.
    const QString вывод = QString::fromUtf8(result.errorOutput).trimmed();
    if (!вывод.isEmpty()) текст += QStringLiteral(": ") + вывод;
    else if (!result.error.isEmpty()) текст += QStringLiteral(": ") + result.error;
    return текст + u'.';
}

struct Сведения {
    QString path;
    qint64 size = -1, modified = -1;
};

// Path, size and modification time together stand for the state of the source.
// KladrDatabaseWriter::finish receives them and isCurrent compares them, so both sides must take
// them from here in the same units, milliseconds for the time.
Сведения сведения(const QString& source) {
    const QFileInfo info(source);
    return {info.absoluteFilePath(), info.size(), info.lastModified().toMSecsSinceEpoch()};
}

}  // namespace

void KladrConversion::setTools(const QString& mdbTables, const QString& mdbExport) {
    инструментТаблиц() = mdbTables;
    инструментВыгрузки() = mdbExport;
}

// The name depends on the absolute path alone, not on the contents, so a changed source keeps its
// cache name and is converted again over it. The first 20 of the 40 hex digits are used.
QString KladrConversion::cachePath(const QString& source) {
    const QByteArray hash =
        QCryptographicHash::hash(QFileInfo(source).absoluteFilePath().toUtf8(), QCryptographicHash::Sha1).toHex();
    return Paths::userDataFolder() + QStringLiteral("/kladr/") + QString::fromLatin1(hash.left(20)) + QStringLiteral(".sqlite");
}

// Any doubt counts as not current: no file, a failed open, no `kladr_source` table or no row in it
// all give false and lead to a new conversion. Raising КладрСхема::Формат makes the caches of
// other formats stale in the same way.
bool KladrConversion::isCurrent(const QString& source) {
    const QString cache = cachePath(source);
    if (!QFileInfo(cache).isFile()) return false;
    const Сведения now = сведения(source);
    sqlite3* db = nullptr;
    bool current = false;
    if (sqlite3_open_v2(QFile::encodeName(cache).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT path, size, mtime, format FROM kladr_source", -1, &statement, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            current = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) == now.path &&
                      sqlite3_column_int64(statement, 1) == now.size &&
                      sqlite3_column_int64(statement, 2) == now.modified &&
                      sqlite3_column_int(statement, 3) == КладрСхема::Формат;
        }
        sqlite3_finalize(statement);
    }
    // SQLite usually hands out a connection even when opening fails, so the close stands outside
    // the test; closing a null one does nothing.
    sqlite3_close(db);
    return current;
}

QString KladrConversion::convert(const QString& source, const Progress& progress, QString* error) {
    const auto failed = [&](const QString& why) {
        if (error) *error = why;
        return QString();
    };
    if (!QFileInfo(source).isFile()) return failed(QStringLiteral("Файл \"%1\" не найден.").arg(source));
    const QString cache = cachePath(source);
    if (isCurrent(source)) return cache;
    // Taken before the first read of the source, so that a change made during the long export
    // shows up in the comparison at the end.
    const Сведения before = сведения(source);

    const QString tablesTool = программа(инструментТаблиц(), "mdb-tables");
    const ProcessResult list = ProcessRunner::run(tablesTool, {QStringLiteral("-1"), source}, параметры());
    if (!list.succeeded()) return failed(причина(QStringLiteral("mdb-tables"), list));
    QString tables[3];
    const char* wanted[] = {"KLADR", "STREET", "DOMA"};
    // Names are matched without regard to case, but the spelling found in the file is kept,
    // because mdb-export is given that name.
    for (const QString& line : QString::fromUtf8(list.output).split(u'\n'))
        for (int i = 0; i < 3; ++i)
            if (tables[i].isEmpty() && line.trimmed().compare(QLatin1String(wanted[i]), Qt::CaseInsensitive) == 0)
                tables[i] = line.trimmed();
    // Only KLADR is required; a missing STREET or DOMA is replaced by an empty table below.
    if (tables[0].isEmpty())
        return failed(QStringLiteral("В файле \"%1\" нет таблицы KLADR: это не адресный классификатор.").arg(source));

    QDir().mkpath(QFileInfo(cache).absolutePath());
    // A name of this run's own, so that two programs converting at once do not meet.
    const QString temporary = cache + QStringLiteral(".part-%1").arg(QCoreApplication::applicationPid());
    bool ok = false;
    QString why;
    {
        // The writer lives in a block of its own so that it is destroyed before the temporary file
        // is renamed or removed.
        KladrDatabaseWriter writer;
        ok = writer.create(temporary);
        const QString exportTool = программа(инструментВыгрузки(), "mdb-export");
        for (int i = 0; ok && i < 3; ++i) {
            const QString table = tables[i].isEmpty() ? QString::fromLatin1(wanted[i]) : tables[i];
            bool header = true, cancelled = false;
            // The first row of an export holds the column names and opens the table; the later
            // ones are data. The target table is named from `wanted`, so the cache has the same
            // names however the source spells them. Returning false stops CsvRows, and the flag
            // `cancelled` tells the user's stop from a failed write.
            CsvRows rows([&](const QStringList& fields) {
                const bool written = header ? writer.beginTable(QString::fromLatin1(wanted[i]), fields) : writer.addRow(fields);
                header = false;
                if (written && progress && writer.rows() % 5000 == 0 && !progress(table, writer.rows())) {
                    cancelled = true;
                    return false;
                }
                return written;
            });
            if (tables[i].isEmpty()) {
                // STREET or DOMA missing: an empty table, the lists stay empty.
                ok = writer.beginTable(table, {QStringLiteral("CODE")});
                continue;
            }
            ProcessRunner::Options options = параметры();
            // The false of a stopped reader is passed on to the runner, so the export need not run
            // to its end.
            options.onOutput = [&](const QByteArray& chunk) { return rows.feed(chunk); };
            const ProcessResult run = ProcessRunner::run(exportTool, {source, tables[i]}, options);
            // The order of the tests picks the true cause: a run stopped from this side may also
            // count as failed, so cancelling and write errors are looked at before the result of
            // mdb-export.
            if (cancelled) {
                why = QStringLiteral("Преобразование классификатора отменено.");
                ok = false;
            } else if (!writer.error().isEmpty()) {
                why = writer.error();
                ok = false;
            } else if (!run.succeeded()) {
                why = причина(QStringLiteral("mdb-export"), run);
                ok = false;
            } else if (!rows.finish() && !writer.error().isEmpty()) {
                why = writer.error();
                ok = false;
            } else if (header) {
                ok = writer.beginTable(table, {QStringLiteral("CODE")});
            }
        }
        // The last chance to cancel; the empty table name marks this call as belonging to no
        // table.
        if (ok && progress && !progress(QString(), writer.rows())) {
            why = QStringLiteral("Преобразование классификатора отменено.");
            ok = false;
        }
        // Records the state from before the export, the one isCurrent will compare with next time.
        if (ok) ok = writer.finish(before.path, before.size, before.modified);
        // Steps that fail without setting a reason, such as create or beginTable, get the writer's
        // message here.
        if (!ok && why.isEmpty()) why = writer.error();
    }
    if (ok && сведения(source).modified != before.modified) {
        ok = false;
        why = QStringLiteral("Файл \"%1\" изменился во время преобразования.").arg(source);
    }
    if (ok) {
        // QFile::rename does not overwrite an existing file, so the old cache has to go first.
        QFile::remove(cache);
        ok = QFile::rename(temporary, cache);
        if (!ok) why = QStringLiteral("Не удается сохранить классификатор \"%1\".").arg(cache);
    }
    if (!ok) {
        // The temporary name holds the process id, so a leftover would not be replaced by a run of
        // another process.
        QFile::remove(temporary);
        return failed(why);
    }
    return cache;
}
