#pragma once

#include "import/ImportFixture.h"
#include "ImportWindowFake.h"

#include "extractimport/contours/GeometryRun.h"
#include "extractimport/run/ImportRun.h"
#include "geometry/InsertOptions.h"

// The geometry tests: a run over the test window, its geometry state, the program's insert
// options at their start values and the default styles.
class GeometryFixture : public ImportFixture {
protected:
    GeometryFixture() {
        m_run.Параметры = ПараметрыВставки{};
        стилиТочекПоУмолчанию() = СтилиТочекПоУмолчанию{};
    }
    ~GeometryFixture() override { m_run.Параметры = ПараметрыВставки{}; }

    // The cells of columns 1..n of each data row of a table.
    QList<QStringList> ячейки(const QString& key, int n, int instance = 1) {
        TextGrid& grid = таблица(key, instance);
        QList<QStringList> rows;
        for (int r = 1; r < grid.rows(); ++r) {
            QStringList cells;
            for (int c = 1; c <= n; ++c)
                cells << grid.text(r, c);
            rows << cells;
        }
        return rows;
    }

    ТестовоеОкноИмпорта m_window{m_env};
    ПараметрыВставки m_runOptions;
    ImportRun m_run{m_window, m_runOptions};
    ГеометрияИмпорта m_geo{m_run};
};
