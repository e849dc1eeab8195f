/*
 * Keeps the description of an editor window as rows of strings and answers the section engine's
 * questions about them by index or by name. Reads outside the range give an empty or neutral value
 * and writes there are dropped, so a failed lookup's -1 can be passed straight on to the readers.
 * Name lookups are linear searches; only the search for a catalogue entry remembers its last hit.
 */
#include "subdoc/SubdocDescription.h"

// A record shorter than the item asked for also gives an empty string.
QString ОписаниеПоддокумента::элемент(int d, Элемент j) const {
    if (d < 0 || d >= m_записи.size())
        return {};
    return m_записи.at(d).value(j);
}

void ОписаниеПоддокумента::установитьЭлемент(int d, Элемент j, const QString& value) {
    // The bound is the enum's count, so a record must already have its full length when an item is
    // set.
    if (d >= 0 && d < m_записи.size() && j >= 0 && j < ЭлементовЗаписи)
        m_записи[d][j] = value;
}

QStringList ОписаниеПоддокумента::массивЭлементов(Элемент j) const {
    QStringList array;
    array.reserve(m_записи.size());
    for (const QStringList& record : m_записи)
        array.append(record.value(j));
    return array;
}

QString ОписаниеПоддокумента::графа(int c, Графа j) const {
    if (c < 0 || c >= m_графы.size())
        return {};
    return m_графы.at(c).value(j);
}

void ОписаниеПоддокумента::установитьГрафу(int c, Графа j, const QString& value) {
    if (c >= 0 && c < m_графы.size() && j >= 0 && j < ЭлементовГрафы)
        m_графы[c][j] = value;
}

QStringList ОписаниеПоддокумента::массивГраф(Графа j) const {
    QStringList array;
    for (const QStringList& record : m_графы)
        array.append(record.value(j));
    const bool одинПустой = j == ICmm || j == iNmM || j == kolSimvTM || j == idCSTM || j == sXMLOTM ||
                            j == sFCadNTM;
    if (array.isEmpty() && одинПустой)
        array.append(QString());
    return array;
}

QString ОписаниеПоддокумента::ГрафШиринаИсходная(int c) const {
    return c >= 0 && c < m_iWtStartM.size() ? m_iWtStartM.at(c) : QString();
}

// The records of section s run from this value up to the one for s + 1: with starts 0, 5, 9
// section 1 holds records 5 to 8. The entry after the last section is valid for that reason.
int ОписаниеПоддокумента::НачалоРаздела(int s) const {
    if (s >= 0 && s < НачалоВида.size() && s <= числоВидов())
        return НачалоВида.at(s);
    return fieldCount();
}

float ОписаниеПоддокумента::ЗаклВысота(int d) const {
    return d >= 0 && d < m_высоты.size() ? m_высоты.at(d) : 0.0f;
}

void ОписаниеПоддокумента::УстановитьЗаклВысота(int d, float height) {
    if (d >= 0 && d < m_высоты.size())
        m_высоты[d] = height;
}

int ОписаниеПоддокумента::НомерЗакладки(const QString& key) {
    for (int i = 0; i < m_записи.size(); ++i)
        if (m_записи.at(i).value(sIM).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int ОписаниеПоддокумента::НомерЗакладкиТаблицы(const QString& key) const {
    for (int i = 0; i < m_графы.size(); ++i)
        if (m_графы.at(i).value(sItM).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

std::optional<int> ОписаниеПоддокумента::НомерНачальныйТаблицы(const QString& tableKey, bool) {
    for (int i = 0; i < m_графы.size(); ++i)
        if (m_графы.at(i).value(sRtM).compare(tableKey, Qt::CaseInsensitive) == 0)
            return i;
    return std::nullopt;
}

// Counts from the table's first record: if that is 4 and the column is record 6, the result is 3.
// This relies on the records of a table standing together.
int ОписаниеПоддокумента::НомерГрафы(const QString& tableKey, const QString& columnKey) {
    int n = 0;
    for (int i = НомерНачальныйТаблицы(tableKey).value_or(0); i < m_графы.size(); ++i) {
        ++n;
        if (m_графы.at(i).value(sItM) == columnKey)
            return n;
        if (m_графы.at(i).value(sRtM) != tableKey)
            return 0;
    }
    return 0;
}

int ОписаниеПоддокумента::НомерРазделаМ(const QString& code) {
    const int count = числоВидов();
    // Starts at the last hit itself, so repeating a search returns the same entry. With five
    // entries and a last hit of 3 the order is 3, 4, 0, 1, 2.
    for (int step = 0; step < count; ++step) {
        int j = step + m_последнийРаздел;
        if (j > count - 1)
            j -= count;
        if (j >= 0 && j < count && КодВида.at(j).compare(code, Qt::CaseInsensitive) == 0) {
            m_последнийРаздел = j;
            return j;
        }
    }
    return -1;
}
