#include "plan/PlanEnvironment.h"

#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"

QString СредаПлана::ТекстВерсии(int generation) const {
    return QStringLiteral("Версия 0") + QString::number(generation);
}

void СредаПлана::ПронумероватьСтроки(TextGrid& grid, int) {
    for (int r = 1; r < grid.rows(); ++r) {
        const QString number = QString::number(r);
        if (grid.text(r, 0) != number)
            grid.setText(r, 0, number);
    }
}

void СредаПлана::ПеренумероватьТаблицы() {
    PlanDocument& plan = план();
    for (int n : plan.gridElements()) {
        TextGrid* grid = plan.grid(n);
        if (grid && grid->rows() > 1 && grid->text(grid->rows() - 1, 0) != QString::number(grid->rows() - 1))
            ПронумероватьСтроки(*grid, n);
    }
}
