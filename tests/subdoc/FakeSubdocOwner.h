/*
 * Plays the window that opens a sub-document, so tests can run without a real one. Field values
 * and grid cells sit in maps keyed by element number, which a test fills directly before use. A
 * field exists once its number is a key of `values`; a grid needs its entries in `rows` and
 * `columns`.
 */
#pragma once

#include <QHash>
#include <QMap>

#include "subdoc/SubdocOwner.h"
#include "support/FixtureDescriptions.h"

// An owner for tests: its fields and grids live in maps, its records in a fixture.
class FakeSubdocOwner : public SubdocOwner {
public:
    explicit FakeSubdocOwner(bool mainWindow, QString caption = QStringLiteral("Межевой план"))
        : m_main(mainWindow), m_caption(std::move(caption)) {}

    bool главноеОкно() const override { return m_main; }
    QString заголовок() const override { return m_caption; }
    // `parent` is a bare pointer that is not owned here, so its target must outlive the use of
    // this object.
    PlanDescriptions& описание() override { return parent ? *parent : records; }

    bool естьПоле(int n) const override { return values.contains(n); }
    QString значение(int n) const override { return values.value(n); }
    bool установитьЗначение(int n, const QString& text) override {
        if (!values.contains(n))
            return false;
        values[n] = text;
        return true;
    }
    int числоГраф(int n) const override { return columns.value(n); }
    int числоСтрок(int n) const override { return rows.value(n); }
    QString ячейка(int n, int row, int column) const override { return cells.value({n, row, column}); }
    // With 3 rows and 2 columns, rows 1 to 2 and columns 1 to 2 can be written: row 0 counts
    // towards the row total, column 0 does not count towards the column total. A grid without
    // entries has zero counts and refuses every write.
    bool установитьЯчейку(int n, int row, int column, const QString& text) override {
        if (row < 1 || row >= rows.value(n) || column < 1 || column > columns.value(n))
            return false;
        cells[{n, row, column}] = text;
        return true;
    }

    FixtureDescriptions records;
    // A parent editor's description, used instead of the records when set.
    PlanDescriptions* parent = nullptr;
    QHash<int, QString> values;
    QHash<int, int> columns;
    QHash<int, int> rows;
    QMap<std::tuple<int, int, int>, QString> cells;

private:
    bool m_main;
    QString m_caption;
};
