/*
 * Builds the fields of section instances from the description records: the kind of a record
 * decides whether it gets a value, a check mark or a grid. The public entry points all end in the
 * same per-instance routine, which checks its ranges and suspends the change mark while it works.
 * Grid columns are computed from the widths in the descriptions and kept by field record, so the
 * descriptions must already hold their final widths when a build starts. Adding an instance may
 * therefore first write the column shares of an earlier one into them.
 */
#include <QDate>
#include <QHash>
#include <QList>
#include <QStringList>

#include <cmath>

#include "plan/PlanBuilder.h"

#include "model/SectionTable.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"

// The comparison is exact, letter case included; a kind outside every family gets no field at all.
bool ВидТекстовый(const QString& kind) {
    static const QStringList kinds{"Текст", "ТекстДата", "Обзор", "Шрифт", "Цвет", "Исправить", "ТекстН", "Пароль", "Выбор"};
    return kinds.contains(kind);
}

bool ВидТаблица(const QString& kind) { return kind == QStringLiteral("Таблица") || kind == QStringLiteral("ТаблицаН"); }

bool ВидГалочка(const QString& kind) {
    return kind == QStringLiteral("ГалочкаДа") || kind == QStringLiteral("ГалочкаНет");
}

QString СегодняшняяДата() { return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")); }

namespace {

int roundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// The shares of the columns of table d taken from the grid of `source` (whose grid is
// `gridWidth` wide, as every grid of the page is).
void copyShares(PlanDocument& plan, PlanDescriptions& descriptions, int d, int source, double gridWidth) {
    // The shares are written into the description records, not into a grid, so they also apply to
    // grids built from these records later.
    const TextGrid* from = plan.grid(source);
    if (!from || gridWidth <= 0)
        return;
    const PlanDescriptions::Columns columns = descriptions.columnsOf(d);
    int col = 0;
    for (int c = columns.first; c < columns.first + columns.count; ++c) {
        // A record of width "-1" has no grid column, so it is passed over without advancing the
        // grid column number.
        if (descriptions.ГрафШирина(c) == QStringLiteral("-1"))
            continue;
        // Counting up before use starts at 1, because column 0 holds the row numbers.
        ++col;
        // A column 300 wide in a grid of 1500 is stored as "20". Records beyond the last column of
        // the source grid keep their own width.
        if (col < from->cols())
            descriptions.УстановитьГрафШирина(c, QString::number(roundEven(from->colWidth(col) * 100.0 / gridWidth)));
    }
}

// The columns a table field's grid gets: the captions and widths of its description's
// columns that are shown (width other than "-1"), alike in every instance of the field.
struct TableColumns {
    // The two lists run in parallel: entry i of both describes the same grid column.
    QStringList captions;
    QList<int> widths;
};

// A width of "0" is not skipped: it yields a column of zero width, which keeps the column numbers
// in step with the records. A share of 12.5 in a grid of 1000 gives 125.
TableColumns tableColumns(PlanDescriptions& descriptions, int d, double gridWidth) {
    TableColumns result;
    const PlanDescriptions::Columns columns = descriptions.columnsOf(d);
    for (int c = columns.first; c < columns.first + columns.count; ++c) {
        const QString width = descriptions.ГрафШирина(c);
        if (width == QStringLiteral("-1"))
            continue;
        result.captions.append(descriptions.ГрафНадпись(c));
        result.widths.append(roundEven(width.toDouble() * gridWidth / 100.0));
    }
    return result;
}

void addColumns(TextGrid& grid, const TableColumns& columns, double gridWidth) {
    // Without shown columns the grid stays as it was created, the width of column 0 included.
    if (columns.captions.isEmpty())
        return;
    // New columns go after the existing ones; a grid just created has one, so they start at 1.
    const int first = grid.cols();
    grid.setCols(first + static_cast<int>(columns.captions.size()));
    for (int i = 0; i < columns.captions.size(); ++i) {
        grid.setText(0, first + i, columns.captions[i]);
        grid.setColWidth(first + i, columns.widths[i]);
    }
    // The row number column takes a tenth of the grid width on top of the shares of the others.
    grid.setColWidth(0, roundEven(gridWidth / 10.0));
}

// The columns of the tables met so far while many instances are built, by field record.
using KnownTables = QHash<int, TableColumns>;

// Here d selects the description and n the element of one instance: the kind and columns come from
// d, the value or grid is stored under n.
void createField(PlanDocument& plan, PlanDescriptions& descriptions, int d, int n, double gridWidth,
                 KnownTables& tables) {
    const QString kind = descriptions.ЗаклВид(d);
    if (ВидТекстовый(kind) || kind == QStringLiteral("Комбо")) {
        plan.createValue(n, QString());
    } else if (kind == QStringLiteral("Дата")) {
        plan.createValue(n, СегодняшняяДата());
    } else if (ВидГалочка(kind)) {
        plan.createValue(n, kind.toUpper() == QStringLiteral("ГАЛОЧКАДА") ? QStringLiteral("1") : QStringLiteral("0"));
    } else if (ВидТаблица(kind)) {
        TextGrid* grid = plan.createGrid(n, 2, 1);
        // A "ТаблицаН" gets the same grid and columns, but its rows are not numbered.
        if (kind == QStringLiteral("Таблица"))
            ПронумероватьСтроки(*grid, n, 2, descriptions);
        auto known = tables.find(d);
        // The key is d, not n, so the second and later instances of a table reuse the columns read
        // for the first.
        if (known == tables.end())
            known = tables.insert(d, tableColumns(descriptions, d, gridWidth));
        addColumns(*grid, *known, gridWidth);
    }
}

void createInstance(PlanDocument& plan, PlanDescriptions& descriptions, int s, int j, double gridWidth,
                    KnownTables& tables) {
    // Instances count from 1, and Экземпляров itself is already out of range; an invalid pair
    // creates nothing.
    if (s < 0 || s >= descriptions.числоРазделов() || j < 1 || j >= PlanDocument::Экземпляров)
        return;
    // The suspender has to live until the loop ends, or creating the fields would mark the plan as
    // changed.
    PlanDocument::ChangeMarkSuspender quiet(plan);
    // The start of the next section is the end of this one, so the last section relies on
    // НачалоРаздела accepting one index past it.
    for (int d = descriptions.НачалоРаздела(s); d < descriptions.НачалоРаздела(s + 1); ++d)
        createField(plan, descriptions, d, НомерЭлемента(j, d), gridWidth, tables);
}

}  // namespace

void СоздатьПоляЭкземпляра(PlanDocument& plan, PlanDescriptions& descriptions, int s, int j, double gridWidth) {
    // A new store for each call makes the widths be read again, so shares copied just before take
    // effect.
    KnownTables tables;
    createInstance(plan, descriptions, s, j, gridWidth, tables);
}

void СоздатьПоляНовогоЭкземпляра(PlanDocument& plan, PlanDescriptions& descriptions, int s, double gridWidth) {
    // The count is itself the number of the new instance, so it must have been raised before this
    // call.
    const int j = plan.ЧислоЭкземпляров(s);
    if (s < 0 || s >= descriptions.числоРазделов() || j < 1 || j >= PlanDocument::Экземпляров)
        return;
    const int option = descriptions.НомерЗакладки(QStringLiteral("МПШиринаГраф"));
    if (j > 1 && option >= 0 && plan.checked(option)) {
        int source = j - 1;
        // With instances 1 and 3 present and 5 being new, the search starts at 4 and stops at 3.
        while (source > 1 && !plan.ЭкземплярыРазделов(s, source))
            --source;
        // The search also stops at 1 without testing it, so existence is checked once more here.
        if (plan.ЭкземплярыРазделов(s, source)) {
            for (int d = descriptions.НачалоРаздела(s); d < descriptions.НачалоРаздела(s + 1); ++d)
                if (ВидТаблица(descriptions.ЗаклВид(d)))
                    copyShares(plan, descriptions, d, НомерЭлемента(source, d), gridWidth);
        }
    }
    // This comes after the copying because the grids take their widths from the descriptions.
    СоздатьПоляЭкземпляра(plan, descriptions, s, j, gridWidth);
}

void СоздатьПоляПлана(PlanDocument& plan, PlanDescriptions& descriptions, double gridWidth) {
    // The descriptions do not change while the fields are made: a table's columns are read
    // once for all its instances.
    KnownTables tables;
    for (int s = 0; s < descriptions.числоРазделов(); ++s)
        for (int j : plan.instancesToBuild(s))
            createInstance(plan, descriptions, s, j, gridWidth, tables);
}
