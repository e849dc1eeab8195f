#pragma once

#include <QString>

#include "coordimport/CoordinateImportTarget.h"
#include "import/ImportFixture.h"

// The import tests' plan with the place where the engineer stands when a coordinate import starts.
class CoordinateImportPlace : public ImportFixture {
protected:
    // The place of a cursor in column `col` of the table `key` of the section's first instance.
    МестоИмпорта место(const QString& section, const QString& key, int col = 1) {
        if (TextGrid* grid = m_plan.grid(элемент(key)))
            grid->col = col;
        return {section, РазделЯрлык(НомерРаздела(section)), элемент(key)};
    }
};
