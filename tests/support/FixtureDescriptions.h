/*
 * Keeps field and column descriptions in two lists in memory and answers the PlanDescriptions
 * queries from them, so a test can state just the records it needs. A test fills the lists first
 * through addField and addColumns; the getters then look a record up by its index in the whole
 * list, and the search methods turn keys and table names into such indexes or numbers. Section
 * boundaries are not searched for but kept in m_starts, which addField updates, so they hold only
 * while records arrive in section order.
 */
#pragma once

#include <QList>
#include <QStringList>

#include <array>

#include "model/ClassifierTable.h"
#include "model/SectionTable.h"
#include "plan/PlanDescriptions.h"

// Small description sets for tests: field records added section by section (in section
// order), column records added table by table.
class FixtureDescriptions : public PlanDescriptions {
public:
    // An unset member stays empty except size, which is "1"; section and height are overwritten by
    // addField, so setting them beforehand has no effect.
    struct Field {
        QString section{}, key{}, caption{}, hint{}, kind{}, size = "1", highlight{}, mode{}, subObjects{},
            maxLength{}, classifier{}, reserve{};
        float height = 0;
    };
    struct Column {
        QString table{}, key{}, caption{}, width = "20", widthOriginal{}, editor{}, format{}, maxLength{},
            classifier{};
    };

    // Adds a field record of section s; records must be added in section order.
    int addField(int s, Field field) {
        // Height follows size here only: "2.5" gives 2.5, and text that is not a number gives 0.
        // Later changes of size or height through the setters leave the other as it was.
        field.section = РазделКлюч(s);
        field.height = static_cast<float>(field.size.toDouble());
        m_fields.append(field);
        // Every later section now starts after this record. Two records for section 1 and then one
        // for section 3 leave the starts of sections 2 and 3 at 2 and the starts after them at 3,
        // so section 2 is empty. A record added afterwards to section 1 would land at the end of
        // the list, outside its section's range.
        for (int next = s + 1; next <= ЧислоРазделов; ++next)
            m_starts[static_cast<size_t>(next)] = static_cast<int>(m_fields.size());
        return static_cast<int>(m_fields.size()) - 1;
    }
    int addField(int s, const QString& key, const QString& kind, const QString& caption = {},
                 const QString& size = "1") {
        Field field;
        field.key = key;
        field.kind = kind;
        field.caption = caption;
        field.size = size;
        return addField(s, field);
    }
    // Adds the column records of a table, in grid order.
    void addColumns(const QString& table, const QList<Column>& columns) {
        // Each column is copied because the table name and original width are filled in. A table's
        // columns must stand together, since НомерГрафы stops at the first record of another
        // table.
        for (Column column : columns) {
            column.table = table;
            // Remembers the starting width, so that ГрафШиринаИсходная still returns it after
            // УстановитьГрафШирина has changed the current one.
            if (column.widthOriginal.isEmpty())
                column.widthOriginal = column.width;
            m_columns.append(column);
        }
    }
    // The index is not checked here, unlike in the getters. The reference may dangle once another
    // record is added, as the list can reallocate.
    Field& field(int d) { return m_fields[d]; }
    Column& column(int c) { return m_columns[c]; }
    void setVersion(int version) { m_version = version; }

    int fieldCount() const override { return static_cast<int>(m_fields.size()); }
    // The end of section s is the start of s + 1; a number outside the table gives fieldCount(),
    // which also closes the last section.
    int НачалоРаздела(int s) const override {
        return s >= 0 && s <= ЧислоРазделов ? m_starts[static_cast<size_t>(s)] : fieldCount();
    }
    QString ЗаклРаздел(int d) const override { return f(d).section; }
    QString ЗаклИмя(int d) const override { return f(d).key; }
    QString ЗаклНадпись(int d) const override { return f(d).caption; }
    QString ЗаклПодсказка(int d) const override { return f(d).hint; }
    QString ЗаклВид(int d) const override { return f(d).kind; }
    QString ЗаклРазмер(int d) const override { return f(d).size; }
    void УстановитьЗаклРазмер(int d, const QString& size) override {
        if (d >= 0 && d < fieldCount())
            m_fields[d].size = size;
    }
    float ЗаклВысота(int d) const override { return f(d).height; }
    void УстановитьЗаклВысота(int d, float height) override {
        if (d >= 0 && d < fieldCount())
            m_fields[d].height = height;
    }
    QString ЗаклВыделение(int d) const override { return f(d).highlight; }
    QString ЗаклРежим(int d) const override { return f(d).mode; }
    QString ЗаклСПодобъектами(int d) const override { return f(d).subObjects; }
    QString ЗаклМаксДлина(int d) const override { return f(d).maxLength; }
    QString ЗаклСправочник(int d) const override { return f(d).classifier; }
    QString ЗаклРезерв(int d) const override { return f(d).reserve; }

    int columnCount() const override { return static_cast<int>(m_columns.size()); }
    QString ГрафТаблица(int c) const override { return col(c).table; }
    QString ГрафИмя(int c) const override { return col(c).key; }
    QString ГрафНадпись(int c) const override { return col(c).caption; }
    QString ГрафШирина(int c) const override { return col(c).width; }
    void УстановитьГрафШирина(int c, const QString& percent) override {
        if (c >= 0 && c < columnCount())
            m_columns[c].width = percent;
    }
    QString ГрафШиринаИсходная(int c) const override { return col(c).widthOriginal; }
    QString ГрафРедактор(int c) const override { return col(c).editor; }
    QString ГрафФормат(int c) const override { return col(c).format; }
    QString ГрафМаксДлина(int c) const override { return col(c).maxLength; }
    QString ГрафСправочник(int c) const override { return col(c).classifier; }

    // Case is ignored and the first of duplicate keys wins; -1 means none.
    int НомерЗакладки(const QString& key) override {
        for (int d = 0; d < fieldCount(); ++d)
            if (m_fields[d].key.compare(key, Qt::CaseInsensitive) == 0)
                return d;
        return -1;
    }
    std::optional<int> НомерНачальныйТаблицы(const QString& table, bool = false) override {
        for (int c = 0; c < columnCount(); ++c)
            if (m_columns[c].table.compare(table, Qt::CaseInsensitive) == 0)
                return c;
        return std::nullopt;
    }
    int НомерГрафы(const QString& table, const QString& key) override {
        const auto first = НомерНачальныйТаблицы(table, false);
        // Tests whether a table was found, not its index: a table starting at index 0 is valid.
        if (!first)
            return 0;
        // The result counts from 1 within the table, with 0 for not found: if the table begins at
        // index 5 and the key is at index 7, the result is 3.
        for (int c = *first, n = 1; c < columnCount() && m_columns[c].table == table; ++c, ++n)
            if (m_columns[c].key == key)
                return n;
        return 0;
    }
    int ВерсияXML() const override { return m_version; }
    const НаборСправочников* справочники() const override { return classifiers.isEmpty() ? nullptr : &classifiers; }

    НаборСправочников classifiers;

private:
    // An index out of range reads a shared default record instead of failing, so the size is then
    // "1" and the other texts are empty. The same holds for col, where the width is "20".
    const Field& f(int d) const {
        static const Field none;
        return d >= 0 && d < fieldCount() ? m_fields[d] : none;
    }
    const Column& col(int c) const {
        static const Column none;
        return c >= 0 && c < columnCount() ? m_columns[c] : none;
    }

    QList<Field> m_fields;
    QList<Column> m_columns;
    // Has one entry more than there are sections, indexed directly by section number; all zero
    // until the first field is added.
    std::array<int, ЧислоРазделов + 1> m_starts{};
    int m_version = 8;
};
