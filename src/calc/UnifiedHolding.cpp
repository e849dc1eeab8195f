/*
 * Turns the contours of one point table into plot rows: neighbouring contours with the same base
 * designation are summed into one plot, whose kind, area and admissible error are then written to
 * the target grid. The contour check and the question about clearing the target both come before
 * any row is written, and a refusal at either one ends the calculation. The contours are kept in
 * the run's own list, so the changes made to them here remain there afterwards.
 */
#include <vector>

#include "calc/UnifiedHolding.h"

#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "calc/CalculationQuestions.h"
#include "calc/CalculationRun.h"
#include "calc/UnreadableCells.h"
#include "geometry/TableContours.h"
#include "plan/ElementNumber.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"

namespace {

// A plot as it is summed up: the area adds up over its contours and Mt keeps their maximum. K
// starts as the ratio of the contour that opened the plot and is replaced when the plot's points
// are measured together.
struct УчастокЕЗ {
    QString обозначение;
    QString вид;
    double площадь = 0;
    float Mt = 0;
    double K = 0;
};

// The kind comes from a case-insensitive search for a word stem in the designation. The
// conditional stem is tested first and wins if both occur; with neither, the kind is left empty.
QString ВидУчастка(const QString& designation) {
    const QString lower = designation.toLower();
    if (lower.contains(QStringLiteral("услов")))
        return QStringLiteral("Условный участок");
    if (lower.contains(QStringLiteral("обособл")))
        return QStringLiteral("Обособленный участок");
    return {};
}

}  // namespace

ИтогРасчета НовыеУчасткиЕЗ(ПрогонРасчета& прогон) {
    const КонтекстРасчета& c = прогон.контекст();
    PlanDocument& plan = прогон.план();
    TextGrid* target = plan.grid(c.элемент);
    const int sourceNumber = прогон.поле(QStringLiteral("УУТочки"));
    // The pieces of an adjacent plot that form no ring give no area (its contours of no area are
    // left out below).
    if (sourceNumber >= 0 &&
        !КонтурыИмеютПлощадь(прогон, {{{ИндексОписания(sourceNumber), sourceNumber, {}}, 5, 6, false, true}}))
        return ИтогРасчета::Прервать;
    if (!СпроситьОчиститьТаблицу(прогон.среда(), target, c.элемент, c.надпись) || !target)
        return ИтогРасчета::Прервать;
    TextGrid* source = sourceNumber < 0 ? nullptr : plan.grid(sourceNumber);
    // The earlier redraw state is kept so that both exits below can put it back instead of simply
    // switching redraw on.
    const bool redraw = target->redraw();
    target->setRedraw(false);
    СписокКонтуров& контуры = прогон.контуры;
    контуры.clear();
    if (source) {
        ЗапросКонтуров запрос;
        запрос.столбецX = 5;
        запрос.столбецY = 6;
        запрос.столбецПогрешности = 7;
        запрос.параметры.ОбозначениеПоУмолчанию = прогон.значение(QStringLiteral("УУНомерЗемУч"));
        // Open pieces are joined into rings here, in the same way as the check at the top read
        // them.
        запрос.параметры.КольцаИзЧастей = ЧтениеТаблицыТочек(plan, прогон.описания(), sourceNumber).открытыеКонцы;
        контуры = чтениеКонтуров().прочитать(*source, запрос);
        НормализоватьЧислаТаблицы(plan, прогон.описания(), sourceNumber);
        прогон.среда().ПронумероватьСтроки(*source, sourceNumber);
    }
    // Reached without a source table as well as with one that holds no contours. The code below
    // indexes entry 0, so it must not run on an empty list.
    if (контуры.empty()) {
        target->setRedraw(redraw);
        return ИтогРасчета::Прервать;
    }
    ПроверитьВнутренниеГраницы(контуры, ВопросКонтура::Участок);

    // Consecutive entries of one base designation make one plot; entry 0 opens the first.
    std::vector<УчастокЕЗ> plots{{ОсноваОбозначения(контуры[0].Обозначение), ВидУчастка(контуры[0].Обозначение), 0, 0,
                                  контуры[0].СоотношениеСторон}};
    // With the 1996 formula K is measured over every point of a plot, once its contours are in.
    const bool measureK = c.МПФормула && source;
    МассивТочек points;
    bool pointsRead = false;
    // Ends the current plot: K is replaced if points were gathered, and the buffer is emptied so
    // that the next plot does not inherit them. It must run before a new plot is pushed, because
    // it writes to the last one.
    auto closePlot = [&] {
        if (pointsRead)
            plots.back().K = СоотношениеСторонТочек(points);
        points.clear();
        pointsRead = false;
    };
    QString missing;
    for (КонтурТаблицы& k : контуры) {
        // A contour of no area is passed over before its designation is looked at, so it neither
        // starts a new plot nor adds a missing-error note.
        if (k.Площадь == 0)
            continue;
        const QString base = ОсноваОбозначения(k.Обозначение);
        // The comparison is with the last plot alone: bases A, A, B, A give three rows, not two.
        if (base != plots.back().обозначение) {
            closePlot();
            plots.push_back({base, ВидУчастка(k.Обозначение), 0, 0, k.СоотношениеСторон});
        }
        УчастокЕЗ& plot = plots.back();
        plot.площадь += k.Площадь;
        // The value -2 marks a contour without a point error. The default is written through the
        // reference into the run's list, and the designation is collected for one message after
        // the rows are written.
        if (k.Погрешность == -2) {
            k.Погрешность = 0.1;
            missing += (missing.isEmpty() ? QStringLiteral("В таблице координат точек не указана средняя квадратическая "
                                                           "погрешность положения точек границ по одному или нескольким "
                                                           "контурам (участкам): ")
                                          : QStringLiteral(", ")) +
                       u'"' + k.Обозначение + u'"';
        }
        // The largest mean square error of the plot's contours.
        plot.Mt = std::max(plot.Mt, static_cast<float>(k.Погрешность));
        if (measureK) {
            ДобавитьТочкиСтрок(*source, 5, 6, k.ПерваяСтрока, k.ПоследняяСтрока, points);
            pointsRead = true;
        }
    }
    // The loop closes a plot when the next one begins, so the last plot has to be closed here.
    closePlot();

    const bool whole = c.версияXML <= 4 || c.МППогрешностьУчастокЦелая;
    for (const УчастокЕЗ& plot : plots) {
        const int row = СтрокаДляЗаписи(*target);
        target->setText(row, 1, plot.обозначение);
        target->setText(row, 2, plot.обозначение);
        target->setText(row, 3, plot.вид);
        // The error below is computed from this rounded text read back as a number, so it agrees
        // with the area shown in the row.
        const QString area = ОкруглитьДоЦелого(ТекстЧислаСТочкой(plot.площадь)).replace(u',', u'.');
        target->setText(row, 4, area);
        // A negative area gives a warning but does not stop the row from being completed.
        if (plot.площадь < 0)
            prompter().message(QStringLiteral("Расчетное значение площади участка или контура \"") + plot.обозначение +
                                   QStringLiteral("\" отрицательное. Проверьте правильность ввода координат."),
                               MessageButtons::Ok, MessageIcon::Warning);
        const double x = ПогрешностьПлощади(ЧислоТекста(area), ОкруглитьПогрешностьТочек(plot.Mt), c.МПФормула, plot.K);
        const double dP = whole ? ЧислоТекста(ОкруглитьДоЦелого(ТекстЧислаСТочкой(x))) : ОкруглитьКЧетному(x, 2);
        target->setText(row, 5, ТекстЧислаСТочкой(dP));
        if (c.версияXML >= 5) {
            // The quarter is the first three colon-separated parts: 1:2:3:45 has three colons and
            // gives 1:2:3, while 1:2:3 is taken whole. With fewer than two colons column 6 is not
            // written.
            const qsizetype colons = plot.обозначение.count(u':');
            if (colons == 2)
                target->setText(row, 6, plot.обозначение);
            else if (colons > 2)
                target->setText(row, 6, plot.обозначение.section(u':', 0, 2));
        }
    }
    if (!missing.isEmpty())
        prompter().message(missing + QStringLiteral(". При расчете использовано значение по умолчанию 0.1. Введите нужное "
                                                    "значение в таблицу и повторите расчет при необходимости."),
                           MessageButtons::Ok, MessageIcon::Information);
    прогон.пронумеровать(c.элемент);
    plan.УстановитьПланИзменен(true);
    target->setRedraw(redraw);
    return ИтогРасчета::ОбщийКонец;
}
