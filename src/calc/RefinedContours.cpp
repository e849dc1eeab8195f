/*
 * Fills two tables with contour designations taken from the point tables of refined plots. One
 * calculation walks the existing plot instances and lists the outer contours that hold no existing
 * coordinate; the other lists the contours of the current plot when it has more than one outer
 * contour, and can add account numbers. Both read through ПрочитатьТочки into the run's shared
 * list прогон.контуры, and КонтурВСписке looks its index up there, so the reading has to come
 * first. A negative Площадь marks an inner boundary, which belongs to the nearest outer contour
 * before it in the list.
 */
#include "calc/RefinedContours.h"

#include "app/TextHelpers.h"
#include "calc/CalculationQuestions.h"
#include "calc/CalculationRun.h"
#include "calc/PlanTabs.h"
#include "calc/UnreadableCells.h"
#include "model/SectionTable.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"

namespace {

// The text is cleaned in a temporary copy, so the cell's own text is not altered by the test.
bool Пусто(const QString& text, bool dashIsEmpty) { return ОчиститьТекстЯчейки(QString(text), dashIsEmpty).isEmpty(); }

// The contours are cut by the refined coordinates in columns 5 and 6, not by the existing ones in
// 3 and 4. `points` must be the УУТочки grid of instance j: the open ends are read from that field
// by its number, not from the grid passed in, and the two have to describe the same rows.
СписокКонтуров ПрочитатьТочки(ПрогонРасчета& прогон, TextGrid& points, int j, const QString& tab, const QString& table) {
    ЗапросКонтуров запрос;
    запрос.столбецX = 5;
    запрос.столбецY = 6;
    запрос.столбецПогрешности = 7;
    запрос.параметры.ОбозначениеПоУмолчанию = прогон.значениеЭкземпляра(QStringLiteral("УУНомерЗемУч"), j);
    запрос.параметры.ЗаголовокРаздела = tab;
    запрос.параметры.ЗаголовокТаблицы = table;
    запрос.параметры.КольцаИзЧастей =
        ЧтениеТаблицыТочек(прогон.план(), прогон.описания(), прогон.полеЭкземпляра(QStringLiteral("УУТочки"), j))
            .открытыеКонцы;
    return чтениеКонтуров().прочитать(points, запрос);
}

// КонтурыУточняемых: the new outer contours (no existing coordinate in them or their inner
// boundaries) of the refined plots exported, into the access grid.
bool КонтурыУточняемых(ПрогонРасчета& прогон, TextGrid& grid) {
    bool listed = false;
    PlanDocument& plan = прогон.план();
    const QString tableCaption = прогон.надпись(прогон.полеЭкземпляра(QStringLiteral("УУТочки"), 1));
    for (int j : plan.existingInstances(РазделУточняемыеУчастки)) {
        // Only a plot marked "1" for export and with nothing in УУВходящийВЕЗП takes part; a dash
        // in that field counts as nothing.
        if (plan.value(прогон.полеЭкземпляра(QStringLiteral("УУВыгрузитьУчасток"), j)) != u"1")
            continue;
        if (!Пусто(прогон.значениеЭкземпляра(QStringLiteral("УУВходящийВЕЗП"), j), true))
            continue;
        TextGrid* points = прогон.таблицаЭкземпляра(QStringLiteral("УУТочки"), j);
        if (!points)
            continue;
        const QString tab = ПодписьВкладкиЭкземпляра(РазделУточняемыеУчастки, j);
        // The result goes into the run's list and not into a local one because КонтурВСписке takes
        // only an index and finds the rows there.
        прогон.контуры = ПрочитатьТочки(прогон, *points, j, tab, tableCaption);
        const СписокКонтуров& контуры = прогон.контуры;
        int counter = 0;
        for (int i = 0; i < static_cast<int>(контуры.size()); ++i) {
            if (контуры[static_cast<size_t>(i)].Площадь < 0)
                continue;
            // Outer contours that are not listed are counted too, so the number is the contour's
            // place within its plot: if the first is old and the second new, the new one gets
            // "(2)".
            ++counter;
            bool fresh = КонтурВСписке(прогон, i, *points, 3);
            // The inner boundaries that follow are tested with their outer contour. For areas 50,
            // -5, -3, 40 and i = 0 this looks at entries 1 and 2 and stops at 3; a single existing
            // coordinate in either of them rejects the whole contour.
            for (int k = i + 1; fresh && k < static_cast<int>(контуры.size()) && контуры[static_cast<size_t>(k)].Площадь < 0; ++k)
                fresh = КонтурВСписке(прогон, k, *points, 3);
            if (!fresh)
                continue;
            listed = true;
            const int row = СтрокаДляЗаписи(grid);
            QString name = контуры[static_cast<size_t>(i)].Обозначение;
            // A contour without a designation is named after its plot, or after the tab when the
            // plot has no number, and the counter keeps several such names of one plot apart.
            if (Пусто(name, true)) {
                name = прогон.значениеЭкземпляра(QStringLiteral("УУНомерЗемУч"), j);
                if (name.isEmpty())
                    name = tab + QStringLiteral(" - контур");
                name += u'(' + QString::number(counter) + u')';
            }
            grid.setText(row, 1, name);
        }
    }
    return listed;
}

// The account number of a designation: the text between its first "(" and the first ")", or
// after the "(" to the end when no ")" follows; a designation may begin with its "(" ("(2)").
QString УчетныйНомер(const QString& designation) {
    // For "5(2)" p is 1 and q is 3, so one character from position 2 is taken: "2". For "5(2" q is
    // -1 and the rest of the text is taken, again "2". Without "(" the result is empty.
    const qsizetype p = designation.indexOf(u'(');
    if (p < 0)
        return {};
    const qsizetype q = designation.indexOf(u')');
    return q > p ? designation.mid(p + 1, q - p - 1) : designation.mid(p + 1);
}

}  // namespace

// An index outside the list gives false, the same answer as for a contour with an existing value,
// so a caller does not take it for a new one.
bool КонтурВСписке(const ПрогонРасчета& прогон, int j, const TextGrid& grid, int column) {
    if (j < 0 || j >= static_cast<int>(прогон.контуры.size()))
        return false;
    const КонтурТаблицы& k = прогон.контуры[static_cast<size_t>(j)];
    for (int row = k.ПерваяСтрока; row <= k.ПоследняяСтрока; ++row)
        if (!Пусто(grid.text(row, column), true) || !Пусто(grid.text(row, column + 1), true))
            return false;
    return true;
}

ИтогРасчета НовыеКонтурыУточняемых(ПрогонРасчета& прогон) {
    const КонтекстРасчета& c = прогон.контекст();
    TextGrid* grid = прогон.план().grid(c.элемент);
    if (!СпроситьОчиститьТаблицу(прогон.среда(), grid, c.элемент, c.надпись) || !grid)
        return ИтогРасчета::Прервать;
    // The plan is marked as changed and the table numbered only when at least one row was written.
    if (КонтурыУточняемых(прогон, *grid)) {
        прогон.план().УстановитьПланИзменен(true);
        прогон.пронумеровать(c.элемент);
    } else {
        prompter().message(QStringLiteral("В пределах межевого плана в уточняемых участках, сведения о которых "
                                          "выгружаются в электронный документ, не найдены новые контуры."),
                           MessageButtons::Ok, MessageIcon::Information);
    }
    return ИтогРасчета::ОбщийКонец;
}

ИтогРасчета КонтурыИзТочек(ПрогонРасчета& прогон) {
    прогон.среда().УбратьКомбо();
    const int n = прогон.поле(QStringLiteral("УУТочкиКонтуры"));
    TextGrid* grid = n < 0 ? nullptr : прогон.план().grid(n);
    if (!СпроситьОчиститьТаблицу(прогон.среда(), grid,
                                  n, QStringLiteral("1. Сведения о характерных точках границы уточняемого земельного участка")) ||
        !grid)
        return ИтогРасчета::ОбщийКонец;
    const int pointsNumber = прогон.поле(QStringLiteral("УУТочки"));
    TextGrid* points = pointsNumber < 0 ? nullptr : прогон.план().grid(pointsNumber);
    // Both ways out below restore this saved state instead of switching redraw on, so a grid that
    // came with redraw off keeps it off.
    const bool redraw = grid->redraw();
    grid->setRedraw(false);
    СписокКонтуров& контуры = прогон.контуры;
    // Without a point table the list has to be empty, or contours of an earlier reading would be
    // counted below.
    контуры.clear();
    if (points) {
        контуры = ПрочитатьТочки(прогон, *points, прогон.экземпляр(), {}, {});
        НормализоватьЧислаТаблицы(прогон.план(), прогон.описания(), pointsNumber);
        прогон.среда().ПронумероватьСтроки(*points, pointsNumber);
    }
    ПроверитьВнутренниеГраницы(контуры);
    // An area of 0 still counts as outer. A plot with one outer contour and two holes counts 1 and
    // ends with the message that it is not multi-contour.
    const auto outer = std::count_if(контуры.begin(), контуры.end(), [](const КонтурТаблицы& k) { return k.Площадь >= 0; });
    if (outer > 1) {
        const bool numbers =
            prompter().message(QStringLiteral("Внимание! Учетный номер контура заполняется только для ранее "
                                              "существовавших контуров.\r\nЗаполнять автоматически поле \"Учетный номер "
                                              "контура\"?"),
                               MessageButtons::YesNo, MessageIcon::Question) == Answer::Yes;
        for (const КонтурТаблицы& k : контуры) {
            if (k.Площадь < 0 || k.Обозначение.isEmpty())
                continue;
            const int row = СтрокаДляЗаписи(*grid);
            grid->setText(row, 1, k.Обозначение);
            if (!numbers)
                continue;
            // A contour is one registered before when a row holds an existing X or Y; "-" there
            // marks a new point.
            bool existing = false;
            // `points` needs no null test here: the list was filled only if the point table
            // exists.
            for (int r = k.ПерваяСтрока; r <= k.ПоследняяСтрока && !existing; ++r)
                existing = !Пусто(points->text(r, 3), true) || !Пусто(points->text(r, 4), true);
            if (existing)
                grid->setText(row, 2, УчетныйНомер(k.Обозначение));
        }
        grid->setRedraw(redraw);
        прогон.статус(QStringLiteral("Расчет успешно выполнен."));
        прогон.среда().ЗаголовокОкна();
        прогон.пронумеровать(n);
        return ИтогРасчета::ОбщийКонец;
    }
    grid->setRedraw(redraw);
    prompter().message(QStringLiteral("Расчет не выполнен, так как не найдено контуров (земельный участок не является "
                                      "многоконтурным)!"),
                       MessageButtons::Ok, MessageIcon::Information);
    прогон.статус(QStringLiteral("Расчет не выполнен."));
    return ИтогРасчета::ОбщийКонец;
}
