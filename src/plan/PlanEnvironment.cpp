/*
 * Default behaviour of the environment for version texts and row numbering, which a derived class
 * may override. Renumbering walks the grids of the current plan and hands each one out of step to
 * the virtual numbering method.
 */
#include "plan/PlanEnvironment.h"

#include "app/Globals.h"
#include "model/DescriptionTables.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"

QString СредаПлана::ТекстВерсии(int generation) const {
    const QString text = НайтиВКлассификатореТекст(QStringLiteral("0") + QString::number(generation),
                                                   QStringLiteral("dVersion"));
    return text.isEmpty() ? QStringLiteral("Версия 0") + QString::number(generation) : text;
}

void СредаПлана::ПронумероватьСтроки(TextGrid& grid, int elementNumber) {
    ::ПронумероватьСтроки(grid, elementNumber, 2, описания());
}

void СредаПлана::ПеренумероватьТаблицы() {
    PlanDocument& plan = план();
    for (int n : plan.gridElements()) {
        TextGrid* grid = plan.grid(n);
        // Row 0 holds captions, so the last of 5 rows should read "4"; a grid whose last number
        // fits is left untouched.
        if (grid && grid->rows() > 1 && grid->text(grid->rows() - 1, 0) != QString::number(grid->rows() - 1))
            ПронумероватьСтроки(*grid, n);
    }
}

void СредаПлана::УстановитьИдетПерестройкаВкладок(bool rebuilding) { ИдетПерестройкаВкладок = rebuilding; }
