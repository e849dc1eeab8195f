#include <QStringList>

#include <algorithm>
#include <utility>

#include "calc/UnreadableCells.h"

#include "app/NumberReading.h"
#include "calc/CalculationRun.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PointCoordinates.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"

namespace {

// The cells of table n a calculation cannot read, row by row: the texts its number columns refuse
// and the coordinates its points leave empty (an empty text).
QList<ЯчейкаНеЧисло> НечитаемыеЯчейки(PlanDocument& plan, PlanDescriptions& d, int n) {
    QList<ЯчейкаНеЧисло> cells = НедопустимыеЯчейки(plan, d, n);
    cells += ПустыеКоординаты(plan, d, n);
    std::stable_sort(cells.begin(), cells.end(), [](const ЯчейкаНеЧисло& a, const ЯчейкаНеЧисло& b) {
        return std::pair(a.строка, a.графа) < std::pair(b.строка, b.графа);
    });
    return cells;
}

}  // namespace

bool ЧислаТаблицЧитаются(ПрогонРасчета& прогон, const QList<ЧитаемаяТаблица>& таблицы, const QString& где) {
    PlanDescriptions& d = прогон.описания();
    constexpr int kNamed = 10;
    QStringList named;
    int count = 0;
    bool refused = false, empty = false;
    for (const ЧитаемаяТаблица& table : таблицы) {
        const TextGrid* grid = прогон.план().grid(table.элемент);
        if (!grid)
            continue;
        for (const ЯчейкаНеЧисло& cell : НечитаемыеЯчейки(прогон.план(), d, table.элемент)) {
            const bool none = cell.текст.isEmpty();
            (none ? empty : refused) = true;
            if (count++ >= kNamed)
                continue;
            const QString place = QStringLiteral("%1«%2», строка %3, графа «%4»: ")
                                      .arg(table.вкладка.isEmpty() ? QString() : table.вкладка + QStringLiteral(", "),
                                           НадписьБезМеток(d.ЗаклНадпись(table.поле)))
                                      .arg(cell.строка)
                                      .arg(НадписьБезМеток(grid->text(0, cell.графа)).simplified());
            named << place + (none ? QStringLiteral("координата точки не заполнена")
                                   : QStringLiteral("«%1» %2").arg(cell.текст, ОтказЧислаГрафы(cell.текст)));
        }
    }
    if (count == 0)
        return true;
    if (count > named.size())
        named << QStringLiteral("и еще %1").arg(count - named.size());
    const QString what = empty && refused ? QStringLiteral("точки без координаты и значения, которые не читаются как числа")
                         : empty          ? QStringLiteral("точки без координаты")
                                          : QStringLiteral("значения, которые не читаются как числа");
    прогон.статус(QStringLiteral("Расчет не выполнен."));
    prompter().message(QStringLiteral("Расчет не выполнен: %1 есть %2:\n").arg(где, what) + named.join(u'\n') +
                           QStringLiteral("\nИсправьте их и повторите расчет."),
                       MessageButtons::Ok, MessageIcon::Warning);
    return false;
}
