#include "plan/PlanBuilder.h"

#include "model/SectionTable.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"

#include <QDate>

#include <cmath>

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
    const TextGrid* from = plan.grid(source);
    if (!from || gridWidth <= 0)
        return;
    const PlanDescriptions::Columns columns = descriptions.columnsOf(d);
    int col = 0;
    for (int c = columns.first; c < columns.first + columns.count; ++c) {
        if (descriptions.ГрафШирина(c) == QStringLiteral("-1"))
            continue;
        ++col;
        if (col < from->cols())
            descriptions.УстановитьГрафШирина(c, QString::number(roundEven(from->colWidth(col) * 100.0 / gridWidth)));
    }
}

void addColumns(TextGrid& grid, PlanDescriptions& descriptions, int d, double gridWidth) {
    const PlanDescriptions::Columns columns = descriptions.columnsOf(d);
    for (int c = columns.first; c < columns.first + columns.count; ++c) {
        const QString width = descriptions.ГрафШирина(c);
        if (width == QStringLiteral("-1"))
            continue;
        grid.setCols(grid.cols() + 1);
        const int col = grid.cols() - 1;
        grid.setText(0, col, descriptions.ГрафНадпись(c));
        grid.setColWidth(col, roundEven(width.toDouble() * gridWidth / 100.0));
        grid.setColWidth(0, roundEven(gridWidth / 10.0));
    }
}

void createField(PlanDocument& plan, PlanDescriptions& descriptions, int d, int n, double gridWidth) {
    const QString kind = descriptions.ЗаклВид(d);
    if (ВидТекстовый(kind) || kind == QStringLiteral("Комбо")) {
        plan.createValue(n, QString());
    } else if (kind == QStringLiteral("Дата")) {
        plan.createValue(n, СегодняшняяДата());
    } else if (ВидГалочка(kind)) {
        plan.createValue(n, kind.toUpper() == QStringLiteral("ГАЛОЧКАДА") ? QStringLiteral("1") : QStringLiteral("0"));
    } else if (ВидТаблица(kind)) {
        TextGrid* grid = plan.createGrid(n, 2, 1);
        if (kind == QStringLiteral("Таблица"))
            ПронумероватьСтроки(*grid, n, 2, descriptions);
        addColumns(*grid, descriptions, d, gridWidth);
    }
}

}  // namespace

void СоздатьПоляЭкземпляра(PlanDocument& plan, PlanDescriptions& descriptions, int s, int j, double gridWidth) {
    if (s < 0 || s >= descriptions.числоРазделов() || j < 1 || j >= PlanDocument::Экземпляров)
        return;
    PlanDocument::ChangeMarkSuspender quiet(plan);
    for (int d = descriptions.НачалоРаздела(s); d < descriptions.НачалоРаздела(s + 1); ++d)
        createField(plan, descriptions, d, НомерЭлемента(j, d), gridWidth);
}

void СоздатьПоляНовогоЭкземпляра(PlanDocument& plan, PlanDescriptions& descriptions, int s, double gridWidth) {
    const int j = plan.ЧислоЭкземпляров(s);
    if (s < 0 || s >= descriptions.числоРазделов() || j < 1 || j >= PlanDocument::Экземпляров)
        return;
    const int option = descriptions.НомерЗакладки(QStringLiteral("МПШиринаГраф"));
    if (j > 1 && option >= 0 && plan.checked(option)) {
        int source = j - 1;
        while (source > 1 && !plan.ЭкземплярыРазделов(s, source))
            --source;
        if (plan.ЭкземплярыРазделов(s, source)) {
            for (int d = descriptions.НачалоРаздела(s); d < descriptions.НачалоРаздела(s + 1); ++d)
                if (ВидТаблица(descriptions.ЗаклВид(d)))
                    copyShares(plan, descriptions, d, НомерЭлемента(source, d), gridWidth);
        }
    }
    СоздатьПоляЭкземпляра(plan, descriptions, s, j, gridWidth);
}

void СоздатьПоляПлана(PlanDocument& plan, PlanDescriptions& descriptions, double gridWidth) {
    for (int s = 0; s < descriptions.числоРазделов(); ++s)
        for (int j : plan.instancesToBuild(s))
            СоздатьПоляЭкземпляра(plan, descriptions, s, j, gridWidth);
}
