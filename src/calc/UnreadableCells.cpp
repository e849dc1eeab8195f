#include <QStringList>

#include <algorithm>
#include <utility>

#include "calc/UnreadableCells.h"

#include "app/NumberReading.h"
#include "calc/CalculationRun.h"
#include "drawing/DrawingTableList.h"
#include "geometry/TableContours.h"
#include "plan/ElementNumber.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PointCoordinates.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"

namespace {

// A gap inside a ring, as the list of cells carries it: column 0, no text.
constexpr int kGap = 0;

// What a calculation cannot read in a table: a cell (a text its number column refuses, a coordinate
// a point leaves empty: an empty text), a gap (column 0), or a chain of pieces that forms no ring
// (what is wrong with it).
struct Нечитаемое {
    ЯчейкаНеЧисло ячейка;
    QString цепочка;
};

// What table n holds that a calculation cannot read, row by row: the texts its number columns
// refuse, and what the one reading of its points cannot read (ПустыеКоординаты).
QList<Нечитаемое> НечитаемоеТаблицы(PlanDocument& plan, PlanDescriptions& d, int n) {
    QList<Нечитаемое> found;
    for (const ЯчейкаНеЧисло& cell : НедопустимыеЯчейки(plan, d, n))
        found.append(Нечитаемое{cell, {}});
    QList<int> gaps;
    std::vector<ЦепочкаБезКольца> chains;
    for (const ЯчейкаНеЧисло& cell : ПустыеКоординаты(plan, d, n, ЧтениеТаблицыТочек(plan, d, n), &gaps, &chains))
        found.append(Нечитаемое{cell, {}});
    for (const int row : gaps)
        found.append(Нечитаемое{{row, kGap, QString()}, {}});
    for (const ЦепочкаБезКольца& chain : chains)
        found.append(Нечитаемое{{chain.строка, kGap, QString()}, ОписаниеЦепочки(chain)});
    std::stable_sort(found.begin(), found.end(), [](const Нечитаемое& a, const Нечитаемое& b) {
        return std::pair(a.ячейка.строка, a.ячейка.графа) < std::pair(b.ячейка.строка, b.ячейка.графа);
    });
    return found;
}

}  // namespace

ЧтениеКонтуровТочек ЧтениеТаблицыТочек(PlanDocument& plan, PlanDescriptions& d, int n) {
    ЧтениеКонтуровТочек reading;
    if (n < 0)
        return reading;
    const QString key = d.ЗаклИмя(ИндексОписания(n));
    if (key == u"УУТочки") {
        const int kind = d.НомерЗакладки(QStringLiteral("УУЭтоСмежник"));
        reading.открытыеКонцы =
            kind >= 0 && ОткрытыеКонцыУточняемого(plan.value(НомерЭлемента(ЭкземплярЭлемента(n), kind)), d.ВерсияXML());
    }
    for (const ТаблицаЧертежа& table : СписокТаблицЧертежа(d.ВерсияXML()))
        if (table.стильная && table.точки == key)
            reading.графаКонтура = 1;
    return reading;
}

bool ЧислаТаблицЧитаются(ПрогонРасчета& прогон, const QList<ЧитаемаяТаблица>& таблицы, const QString& где) {
    PlanDescriptions& d = прогон.описания();
    constexpr int kNamed = 10;
    QStringList named;
    int count = 0;
    bool refused = false, empty = false, gap = false, chain = false;
    for (const ЧитаемаяТаблица& table : таблицы) {
        const TextGrid* grid = прогон.план().grid(table.элемент);
        if (!grid)
            continue;
        for (const auto& [cell, pieces] : НечитаемоеТаблицы(прогон.план(), d, table.элемент)) {
            const bool none = cell.текст.isEmpty();
            (!pieces.isEmpty() ? chain : cell.графа == kGap ? gap : none ? empty : refused) = true;
            if (count++ >= kNamed)
                continue;
            const QString where = QStringLiteral("%1«%2», ").arg(
                table.вкладка.isEmpty() ? QString() : table.вкладка + QStringLiteral(", "), НадписьБезМеток(d.ЗаклНадпись(table.поле)));
            if (!pieces.isEmpty()) {
                named << where + pieces;
                continue;
            }
            QString place = where + QStringLiteral("строка %1").arg(cell.строка);
            if (cell.графа == kGap) {
                named << place + QStringLiteral(": пустая строка внутри контура");
                continue;
            }
            place += QStringLiteral(", графа «%1»: ").arg(НадписьБезМеток(grid->text(0, cell.графа)).simplified());
            named << place + (none ? QStringLiteral("координата точки не заполнена")
                                   : QStringLiteral("«%1» %2").arg(cell.текст, ОтказЧислаГрафы(cell.текст)));
        }
    }
    if (count == 0)
        return true;
    if (count > named.size())
        named << QStringLiteral("и еще %1").arg(count - named.size());
    QStringList kinds;
    if (empty)
        kinds << QStringLiteral("точки без координаты");
    if (gap)
        kinds << QStringLiteral("пустые строки внутри контуров");
    if (refused)
        kinds << QStringLiteral("значения, которые не читаются как числа");
    if (chain)
        kinds << QStringLiteral("части границы, которые не образуют замкнутый контур");
    const QString what = kinds.size() < 2 ? kinds.join(QString())
                                          : kinds.mid(0, kinds.size() - 1).join(QStringLiteral(", ")) +
                                                QStringLiteral(" и ") + kinds.back();
    прогон.статус(QStringLiteral("Расчет не выполнен."));
    const QString order = chain ? QStringLiteral("\nКаждая часть границы должна начинаться в точке, которой "
                                                 "закончилась предыдущая, а последняя — заканчиваться в первой точке "
                                                 "первой части.")
                                : QString();
    prompter().message(QStringLiteral("Расчет не выполнен: %1 есть %2:\n").arg(где, what) + named.join(u'\n') + order +
                           QStringLiteral("\nИсправьте их и повторите расчет."),
                       MessageButtons::Ok, MessageIcon::Warning);
    return false;
}

QString МестоКонтура(const QString& вкладка, const QString& таблица, int first, int last) {
    const QString rows = first == last ? QStringLiteral("строка %1").arg(first)
                                       : QStringLiteral("строки %1–%2").arg(first).arg(last);
    return QStringLiteral("%1«%2», %3").arg(вкладка.isEmpty() ? QString() : вкладка + QStringLiteral(", "), таблица, rows);
}

void ОтказатьКонтурБезПлощади(ПрогонРасчета& прогон, QStringList места, int всего) {
    if (всего > места.size())
        места << QStringLiteral("и еще %1").arg(всего - места.size());
    прогон.статус(QStringLiteral("Расчет не выполнен."));
    prompter().message(QStringLiteral("Расчет не выполнен: контур не имеет площади (в нем меньше трех разных точек "
                                      "или все точки лежат на одной прямой):\n") +
                           места.join(u'\n') + QStringLiteral("\nИсправьте контур и повторите расчет."),
                       MessageButtons::Ok, MessageIcon::Warning);
}

bool КонтурыИмеютПлощадь(ПрогонРасчета& прогон, const QList<ТаблицаКонтуровПлощади>& таблицы) {
    PlanDescriptions& d = прогон.описания();
    constexpr int kNamed = 10;
    QStringList named;
    int count = 0;
    for (const ТаблицаКонтуровПлощади& table : таблицы) {
        const TextGrid* grid = прогон.план().grid(table.таблица.элемент);
        if (!grid)
            continue;
        ПараметрыКонтуров parameters;
        parameters.СуществующаяПара = table.существующая;
        parameters.КольцаИзЧастей = ЧтениеТаблицыТочек(прогон.план(), d, table.таблица.элемент).открытыеКонцы;
        const QString caption = НадписьБезМеток(d.ЗаклНадпись(table.таблица.поле));
        if (table.безПлощадиОпускаются)
            continue;
        for (const auto& [first, last] : КонтурыБезПлощади(*grid, table.x, table.y, parameters))
            if (count++ < kNamed)
                named << МестоКонтура(table.таблица.вкладка, caption, first, last);
    }
    if (count == 0)
        return true;
    ОтказатьКонтурБезПлощади(прогон, named, count);
    return false;
}
