#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>

// Reads the comma-separated text that mdb-export writes, chunk by chunk as it arrives:
// fields separated by ",", rows by a line feed (a CR before it is dropped), a field in
// double quotes may hold commas, line breaks and doubled quotes. An unquoted empty field
// is a Null and reads as "". Text is UTF-8. Every complete row goes to the callback, which
// returns false to stop.
class CsvRows {
public:
    using Row = std::function<bool(const QStringList& fields)>;

    explicit CsvRows(Row row) : m_row(std::move(row)) {}

    // Takes the next chunk; false once the callback has asked to stop.
    bool feed(const QByteArray& chunk);
    // Ends the text: a last row without a line feed is handed over.
    bool finish();

private:
    bool endRow();

    Row m_row;
    QByteArray m_field;
    QList<QByteArray> m_fields;
    bool m_quoted = false;      // inside quotes
    bool m_afterQuote = false;  // a quote seen inside quotes: the end, or the first of a pair
    bool m_any = false;         // the row holds anything
    bool m_stopped = false;
};
