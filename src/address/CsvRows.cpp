/*
 * Splits CSV text into rows with a small state machine whose state lives in the object, so a chunk
 * may end anywhere, even between two quotes. Fields are gathered as bytes and decoded only in
 * endRow, which keeps a UTF-8 character cut by a chunk border whole. Call feed for each chunk,
 * then finish once.
 */
#include "address/CsvRows.h"

bool CsvRows::feed(const QByteArray& chunk) {
    for (const char ch : chunk) {
        if (m_stopped) return false;
        if (m_quoted) {
            // The previous character was a quote inside quotes and only this one tells its
            // meaning: "a""b" gives a"b, while a comma ends the field.
            if (m_afterQuote) {
                m_afterQuote = false;
                if (ch == '"') {
                    m_field += '"';
                    continue;
                }
                m_quoted = false;  // the closing quote: the character is read below
            } else if (ch == '"') {
                m_afterQuote = true;
                continue;
            } else {
                m_field += ch;
                continue;
            }
        }
        if (ch == '"') {
            m_quoted = true;
            m_any = true;
        } else if (ch == ',') {
            m_fields << m_field;
            m_field.clear();
            m_any = true;
        } else if (ch == '\n') {
            if (!endRow()) return false;
        } else if (ch != '\r') {
            m_field += ch;
            m_any = true;
        }
    }
    return !m_stopped;
}

bool CsvRows::endRow() {
    if (!m_any && m_field.isEmpty()) return true;  // an empty line
    m_fields << m_field;
    QStringList fields;
    fields.reserve(m_fields.size());
    for (const QByteArray& field : std::as_const(m_fields)) fields << QString::fromUtf8(field);
    m_fields.clear();
    m_field.clear();
    m_any = false;
    if (!m_row(fields)) m_stopped = true;
    return !m_stopped;
}

// A closing quote at the very end has no next character to settle it, so it is settled here.
bool CsvRows::finish() {
    if (m_quoted && m_afterQuote) m_quoted = m_afterQuote = false;
    if (m_stopped) return false;
    return endRow();
}
