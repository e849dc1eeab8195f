/*
 * Reads address rows from an SQLite file, one level at a time from regions down to houses. open()
 * has to succeed first: it connects, registers the Russian collation "ru" that the queries name,
 * and checks the tables and the format number. A failure on the way goes through fail(), which
 * keeps the message and drops the connection. Each query method then builds its SQL text once,
 * passes its code parts through частьКода and leaves binding, stepping and copying to select().
 * With no connection, the lists come back empty.
 */
#include <QCollator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <sqlite3.h>

#include "address/AddressClassifier.h"

#include "address/KladrSchema.h"

namespace {

using КладрСхема::частьКода;

// SQLite passes lengths in bytes and text without a terminator, so each length is halved to count
// UTF-16 units: 6 bytes are 3 characters. The collator comes from the registration in open().
int сравнитьПоРусски(void* collator, int length1, const void* text1, int length2, const void* text2) {
    const QStringView a(static_cast<const QChar*>(text1), length1 / 2);
    const QStringView b(static_cast<const QChar*>(text2), length2 / 2);
    return static_cast<QCollator*>(collator)->compare(a, b);
}

// SQLite calls this when the collation goes away with its connection, so the collator lives
// exactly as long as it can be used.
void удалитьСравнение(void* collator) { delete static_cast<QCollator*>(collator); }

// The text is asked for before its byte count, so that the count refers to the UTF-16 form. The
// string is copied because SQLite's buffer lasts only until the next step or finalize.
QString текстСтолбца(sqlite3_stmt* statement, int column) {
    const void* text = sqlite3_column_text16(statement, column);
    if (!text) return {};
    return QString(static_cast<const QChar*>(text), sqlite3_column_bytes16(statement, column) / 2);
}

// The column order is what select() relies on: columns 0 to 4 fill the fields of СтрокаКладр in
// turn. A table name must follow directly.
constexpr const char* столбцы = "SELECT code, name, socr, pindex, ocatd FROM ";
// Equal names keep the file's order through rowid. The limit is the same number as МаксимумСтрок,
// and the two should change together.
constexpr const char* поИмени = " ORDER BY name COLLATE ru, rowid LIMIT 32001";

}  // namespace

AddressClassifier::~AddressClassifier() { close(); }

// Clearing the pointer lets open(), fail() and the destructor all call this without closing twice.
// sqlite3_close refuses while a statement is unfinalized, so statements are finalized before
// control gets here.
void AddressClassifier::close() {
    if (m_db) sqlite3_close(m_db);
    m_db = nullptr;
}

// Returns false so that open() can report and leave in one statement; isOpen() is false
// afterwards.
bool AddressClassifier::fail(const QString& reason) {
    m_error = reason;
    close();
    return false;
}

// An earlier connection is given up first, so a failed open leaves no classifier rather than the
// previous one.
bool AddressClassifier::open(const QString& path) {
    close();
    m_error.clear();
    if (!QFileInfo(path).isFile())
        return fail(QStringLiteral("Файл классификатора \"%1\" не найден.").arg(path));
    // SQLite can hand back a handle even when opening fails; it is already in m_db, so fail()
    // releases it. With NOMUTEX, two threads must not use the connection at the same time.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        return fail(QStringLiteral("Не удается открыть классификатор \"%1\".").arg(path));
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // query_only refuses statements that would change data, in addition to the read-only open.
    sqlite3_exec(m_db, "PRAGMA trusted_schema=OFF; PRAGMA query_only=ON;", nullptr, nullptr, nullptr);
    auto* collator = new QCollator(QLocale(QLocale::Russian, QLocale::Russia));
    collator->setCaseSensitivity(Qt::CaseInsensitive);
    // The connection takes over the collator here. Ignoring case also affects the filter on 'ДОМ',
    // which uses this collation.
    sqlite3_create_collation_v2(m_db, "ru", SQLITE_UTF16_ALIGNED, collator, &сравнитьПоРусски, &удалитьСравнение);
    // The schema: every table and column that the statements read, and the format.
    for (const char* таблица : {"kladr", "street", "doma"}) {
        // Preparing is enough to find a missing table or column, so the statement is never
        // stepped.
        const QByteArray sql = QByteArray("SELECT code, name, socr, pindex, ocatd, r, d, c, l, s, tail FROM ") + таблица +
                               " LIMIT 0";
        sqlite3_stmt* statement = nullptr;
        const int rc = sqlite3_prepare_v2(m_db, sql.constData(), -1, &statement, nullptr);
        // Finalizing comes before the check because fail() closes the connection; a null statement
        // is allowed here.
        sqlite3_finalize(statement);
        if (rc != SQLITE_OK)
            return fail(QStringLiteral("Файл \"%1\" не является адресным классификатором: %2.")
                            .arg(path, QString::fromUtf8(sqlite3_errstr(rc))));
    }
    // The version stays 0 when the table is missing or has no row, and is then compared like a
    // number that was read.
    sqlite3_stmt* format = nullptr;
    int version = 0;
    if (sqlite3_prepare_v2(m_db, "SELECT format FROM kladr_source", -1, &format, nullptr) == SQLITE_OK &&
        sqlite3_step(format) == SQLITE_ROW)
        version = sqlite3_column_int(format, 0);
    sqlite3_finalize(format);
    if (version != КладрСхема::Формат)
        return fail(QStringLiteral("Файл \"%1\" не является адресным классификатором этой программы.").arg(path));
    return true;
}

// Parameters are bound in list order to ?1, ?2 and so on, so callers must list them in that order.
// A statement that cannot be prepared gives an empty list, and an error while stepping ends the
// list with the rows read so far.
QList<СтрокаКладр> AddressClassifier::select(const char* sql, std::initializer_list<QString> parameters) const {
    QList<СтрокаКладр> rows;
    if (!m_db) return rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK) return rows;
    int i = 0;
    for (const QString& parameter : parameters)
        sqlite3_bind_text16(statement, ++i, parameter.utf16(), int(parameter.size() * 2), SQLITE_TRANSIENT);
    // The cap is repeated here because the look-ups by exact place, street or house have no LIMIT
    // of their own.
    while (rows.size() < МаксимумСтрок && sqlite3_step(statement) == SQLITE_ROW)
        rows.append({текстСтолбца(statement, 0), текстСтолбца(statement, 1), текстСтолбца(statement, 2),
                     текстСтолбца(statement, 3), текстСтолбца(statement, 4)});
    sqlite3_finalize(statement);
    return rows;
}

QList<СтрокаКладр> AddressClassifier::регионы() const {
    static const std::string sql = std::string(столбцы) + "kladr WHERE d = '000' AND c = '000' AND l = '000'" + поИмени;
    return select(sql.c_str(), {});
}

QList<СтрокаКладр> AddressClassifier::районы(const QString& r) const {
    static const std::string sql = std::string(столбцы) +
                                   "kladr WHERE r = ?1 AND d <> '000' AND c = '000' AND l = '000' AND tail = '00'" +
                                   поИмени;
    return select(sql.c_str(), {частьКода(r, 2)});
}

// Characters 1 to 8 of the code hold region, district and city, so the five from the 9th are the
// locality and the tail, tested together as zeros.
QList<СтрокаКладр> AddressClassifier::городаРегиона(const QString& r) const {
    static const std::string sql = std::string(столбцы) +
                                   "kladr WHERE r = ?1 AND d = '000' AND c <> '000' AND substr(code, 9, 5) = '00000'" +
                                   поИмени;
    return select(sql.c_str(), {частьКода(r, 2)});
}

QList<СтрокаКладр> AddressClassifier::городаРайона(const QString& r, const QString& d) const {
    static const std::string sql = std::string(столбцы) +
                                   "kladr WHERE r = ?1 AND d = ?2 AND c <> '000' AND l = '000' AND tail = '00'" +
                                   поИмени;
    return select(sql.c_str(), {частьКода(r, 2), частьКода(d, 3)});
}

// The city part is compared even when it is "000", so localities lying inside a city do not appear
// in the district's own list.
QList<СтрокаКладр> AddressClassifier::населенныеПункты(const QString& r, const QString& d, const QString& c) const {
    static const std::string sql = std::string(столбцы) +
                                   "kladr WHERE r = ?1 AND d = ?2 AND c = ?3 AND l <> '000' AND tail = '00'" + поИмени;
    return select(sql.c_str(), {частьКода(r, 2), частьКода(d, 3), частьКода(c, 3)});
}

// COLLATE ru makes the test ignore case, so "дом" is left out as well as "ДОМ".
QList<СтрокаКладр> AddressClassifier::улицы(const QString& r, const QString& d, const QString& c,
                                             const QString& l) const {
    static const std::string sql = std::string(столбцы) +
                                   "street WHERE r = ?1 AND d = ?2 AND c = ?3 AND l = ?4 AND socr <> 'ДОМ' COLLATE ru AND "
                                   "tail = '00'" +
                                   поИмени;
    return select(sql.c_str(), {частьКода(r, 2), частьКода(d, 3), частьКода(c, 3), частьКода(l, 3)});
}

QList<СтрокаКладр> AddressClassifier::место(const QString& r, const QString& d, const QString& c,
                                            const QString& l) const {
    static const std::string sql = std::string(столбцы) +
                                   "kladr WHERE r = ?1 AND d = ?2 AND c = ?3 AND l = ?4 AND tail = '00' ORDER BY rowid";
    return select(sql.c_str(), {частьКода(r, 2), частьКода(d, 3), частьКода(c, 3), частьКода(l, 3)});
}

QList<СтрокаКладр> AddressClassifier::улица(const QString& r, const QString& d, const QString& c, const QString& l,
                                            const QString& s) const {
    static const std::string sql = std::string(столбцы) +
                                   "street WHERE r = ?1 AND d = ?2 AND c = ?3 AND l = ?4 AND s = ?5 AND "
                                   "socr <> 'ДОМ' COLLATE ru AND tail = '00' ORDER BY rowid";
    return select(sql.c_str(),
                  {частьКода(r, 2), частьКода(d, 3), частьКода(c, 3), частьКода(l, 3), частьКода(s, 4)});
}

// Unlike the street queries, this one does not test the tail.
QList<СтрокаКладр> AddressClassifier::дома(const QString& r, const QString& d, const QString& c, const QString& l,
                                           const QString& s) const {
    static const std::string sql =
        std::string(столбцы) + "doma WHERE r = ?1 AND d = ?2 AND c = ?3 AND l = ?4 AND s = ?5 ORDER BY rowid";
    return select(sql.c_str(),
                  {частьКода(r, 2), частьКода(d, 3), частьКода(c, 3), частьКода(l, 3), частьКода(s, 4)});
}
