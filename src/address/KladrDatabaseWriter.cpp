/*
 * Fills a new SQLite classifier file through one prepared INSERT. The calls must come in order:
 * create opens the file and a transaction, beginTable maps the header's columns and prepares the
 * statement, addRow runs it for a row, and finish builds the indexes, records the source and
 * commits. beginTable and addRow repeat for each further table, while addCsv wraps the pair for a
 * whole table in memory. The methods that can fail return false and leave the cause in m_error.
 */
#include <QFile>

#include <sqlite3.h>

#include "address/KladrDatabaseWriter.h"

#include "address/CsvRows.h"
#include "address/KladrSchema.h"

KladrDatabaseWriter::~KladrDatabaseWriter() { close(); }

// The statement is finalized before the connection, because sqlite3_close refuses a connection
// that still has prepared statements. Both pointers are cleared, so a second call does nothing.
void KladrDatabaseWriter::close() {
    if (m_insert) sqlite3_finalize(m_insert);
    m_insert = nullptr;
    if (m_db) sqlite3_close(m_db);
    m_db = nullptr;
}

bool KladrDatabaseWriter::fail(const QString& what) {
    m_error = what;
    if (m_db) m_error += QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(m_db));
    return false;
}

bool KladrDatabaseWriter::exec(const QString& sql) {
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK) return true;
    m_error = QString::fromUtf8(message ? message : "ошибка SQLite");
    sqlite3_free(message);
    return false;
}

bool KladrDatabaseWriter::create(const QString& path) {
    close();
    QFile::remove(path);
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK)
        return fail(QStringLiteral("Не удается создать файл классификатора \"%1\"").arg(path));
    return exec(QStringLiteral("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN;")) &&
           exec(КладрСхема::создатьТаблицы());
}

bool KladrDatabaseWriter::beginTable(const QString& table, const QStringList& header) {
    if (!m_db) return fail(QStringLiteral("Файл классификатора не создан"));
    const QString name = table.toLower();
    if (name != u"kladr" && name != u"street" && name != u"doma")
        return fail(QStringLiteral("Неизвестная таблица классификатора \"%1\"").arg(table));
    // STREET and DOMA codes have four more characters before the tail, so addRow cuts the tail
    // from index 15 for them and from index 11 for KLADR.
    m_street = name != u"kladr";
    const char* columns[] = {"CODE", "NAME", "SOCR", "INDEX", "OCATD"};
    for (int i = 0; i < 5; ++i) {
        // The mapping of the previous table is dropped here. A column that is not found stays -1,
        // which addRow reads as an empty text; if a heading is repeated, the first one counts.
        m_columns[i] = -1;
        for (int j = 0; j < header.size(); ++j)
            if (header[j].trimmed().compare(QLatin1String(columns[i]), Qt::CaseInsensitive) == 0) {
                m_columns[i] = j;
                break;
            }
    }
    if (m_columns[0] < 0) return fail(QStringLiteral("В таблице %1 нет столбца CODE").arg(table));
    if (m_insert) sqlite3_finalize(m_insert);
    m_insert = nullptr;
    // A table name cannot be a bound parameter, so it goes into the text; it is one of the three
    // names checked above.
    const QString sql =
        QStringLiteral("INSERT INTO %1(code, name, socr, pindex, ocatd, r, d, c, l, s, tail) VALUES(?,?,?,?,?,?,?,?,?,?,?)")
            .arg(name);
    if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &m_insert, nullptr) != SQLITE_OK)
        return fail(QStringLiteral("Не удается записать таблицу %1").arg(table));
    return true;
}

bool KladrDatabaseWriter::addRow(const QStringList& fields) {
    if (!m_insert) return fail(QStringLiteral("Строка вне таблицы"));
    // QStringList::value gives an empty string past the end, so a row shorter than its header is
    // still accepted.
    const auto column = [&](int i) { return m_columns[i] >= 0 ? fields.value(m_columns[i]) : QString(); };
    const QString code = column(0).trimmed();
    // A KLADR code "7700000000000" splits into r "77", d, c and l "000", s "00" and tail "00". A
    // STREET code "77000000000123400" has s "1234" and tail "00". Parts beyond the end of a short
    // code are empty.
    const QString values[] = {code,           column(1),       column(2),       column(3),
                              column(4),      code.mid(0, 2),  code.mid(2, 3),  code.mid(5, 3),
                              code.mid(8, 3), code.mid(11, 4), code.mid(m_street ? 15 : 11)};
    for (int i = 0; i < 11; ++i) {
        // An empty string is bound as text of zero length, not as NULL, which the NOT NULL columns
        // would reject. SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is gone after
        // each turn of the loop.
        const QByteArray utf8 = values[i].toUtf8();
        sqlite3_bind_text(m_insert, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    const int rc = sqlite3_step(m_insert);
    sqlite3_reset(m_insert);
    if (rc != SQLITE_DONE) return fail(QStringLiteral("Не удается записать строку классификатора"));
    ++m_rows;
    return true;
}

bool KladrDatabaseWriter::finish(const QString& sourcePath, qint64 size, qint64 modified) {
    if (!m_db) return fail(QStringLiteral("Файл классификатора не создан"));
    if (m_insert) sqlite3_finalize(m_insert);
    m_insert = nullptr;
    // Indexing after the rows builds each index once instead of updating it at every insert.
    if (!exec(КладрСхема::создатьИндексы())) return false;
    sqlite3_stmt* source = nullptr;
    sqlite3_prepare_v2(m_db, "INSERT INTO kladr_source(path, size, mtime, format) VALUES(?,?,?,?)", -1, &source,
                       nullptr);
    const QByteArray path = sourcePath.toUtf8();
    sqlite3_bind_text(source, 1, path.constData(), int(path.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(source, 2, size);
    sqlite3_bind_int64(source, 3, modified);
    sqlite3_bind_int(source, 4, КладрСхема::Формат);
    const int rc = sqlite3_step(source);
    sqlite3_finalize(source);
    if (rc != SQLITE_DONE) return fail(QStringLiteral("Не удается записать классификатор"));
    if (!exec(QStringLiteral("COMMIT;"))) return false;
    close();
    return true;
}

bool KladrDatabaseWriter::addCsv(const QString& table, const QByteArray& csv) {
    bool header = true, ok = true;
    CsvRows rows([&](const QStringList& fields) {
        ok = header ? beginTable(table, fields) : addRow(fields);
        header = false;
        return ok;
    });
    rows.feed(csv);
    rows.finish();
    // A text with no rows never reaches the callback, so a header of CODE alone begins the table
    // and leaves it empty.
    if (ok && header) ok = beginTable(table, {QStringLiteral("CODE")});
    return ok;
}
