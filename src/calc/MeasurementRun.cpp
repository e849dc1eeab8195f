/*
 * Drives the calculation from the checks on the source tables to the finished target. After the
 * checks, выполнить settles what happens to existing rows, then goes through sources, section
 * instances and groups of contours, and ends with завершить. Each group passes through the contour
 * walk, which leaves its sums in members that the row methods read. Those members belong to one
 * group at a time, while the question about contour rows is answered once for the whole run.
 */
#include <QList>
#include <QString>

#include "calc/MeasurementRun.h"

#include "app/TextHelpers.h"
#include "calc/CalculationRun.h"
#include "calc/MeasurementSources.h"
#include "calc/UnreadableCells.h"
#include "geometry/ContourGroups.h"
#include "geometry/CoordinateSources.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"

namespace {

// The point tables the target's calculation reads, in every instance of their sections.
QList<ЧитаемаяТаблица> ТаблицыИсточников(ПрогонРасчета& прогон) {
    PlanDescriptions& описания = прогон.описания();
    PlanDocument& plan = прогон.план();
    QList<ЧитаемаяТаблица> tables;
    for (const ИсточникИзмерений& source : ИсточникиИзмерений(прогон.контекст().ключ, прогон.версия())) {
        // A source without a point table, or with one the descriptions do not know, gets -1 here
        // and is skipped: there are no cells to check.
        const int d = source.таблица.isEmpty() ? -1 : описания.НомерЗакладки(source.таблица);
        const int s = d < 0 ? -1 : НомерРаздела(описания.ЗаклРаздел(d));
        if (s < 0)
            continue;
        for (int k = 1; k <= plan.ЧислоЭкземпляров(s); ++k)
            if (plan.ЭкземплярыРазделов(s, k))
                tables.append({d, НомерЭлемента(k, d),
                               РазделЯрлык(s) + (k > 1 ? QStringLiteral(" (%1)").arg(k) : QString())});
    }
    return tables;
}

// The point tables whose contours the accuracy of areas sums, as it reads them: a table of refined
// points leaves out its contours without area (only its pieces are checked to form rings), every
// other table takes each of its contours.
QList<ТаблицаКонтуровПлощади> ТаблицыПлощадей(ПрогонРасчета& прогон) {
    QList<ТаблицаКонтуровПлощади> tables;
    for (const ЧитаемаяТаблица& table : ТаблицыИсточников(прогон)) {
        const QString key = прогон.описания().ЗаклИмя(table.поле);
        const СтолбцыИзмерений columns = СтолбцыТочекИзмерений(key, прогон.версия());
        tables.append({table, columns.x, columns.y, false, ТаблицаСУточнением(key, прогон.версия())});
    }
    return tables;
}

}  // namespace

ИтогРасчета ТаблицыМетодовИТочности(ПрогонРасчета& прогон) {
    // Both checks come before the target table is touched, so a run stopped here leaves its rows
    // as they were.
    if (!ЧислаТаблицЧитаются(прогон, ТаблицыИсточников(прогон), QStringLiteral("в таблицах точек плана")))
        return ИтогРасчета::Прервать;
    if (const QString& key = прогон.контекст().ключ;
        (key == u"ИРТочностьПлощади" || key == u"ИРТочностьПлощадиЧастей") &&
        !КонтурыИмеютПлощадь(прогон, ТаблицыПлощадей(прогон)))
        return ИтогРасчета::Прервать;
    const bool done = РасчетИзмерений(прогон, прогон.контекст().ключ, прогон.контекст().элемент).выполнить();
    прогон.статус(done ? QStringLiteral("Расчет выполнен.") : QStringLiteral("Расчет отменен."));
    // A cancelled run still takes the common ending, with its own status text; only the failed
    // checks above break it off.
    return ИтогРасчета::ОбщийКонец;
}

РасчетИзмерений::РасчетИзмерений(ПрогонРасчета& прогон, const QString& key, int element)
    : m_прогон(прогон), m_ключ(key), m_элемент(element) {
    m_настройки.версияXML = прогон.версия();
    m_настройки.МПФормула = прогон.флаг(QStringLiteral("МПФормула"));
    m_настройки.МППогрешностьЦелая = прогон.флаг(QStringLiteral("МППогрешностьЦелая"));
    // This rounding is for plots from version 5 on; for parts or an earlier version it stays off
    // whatever the setting says.
    m_настройки.МППогрешностьУчастокЦелая = key == u"ИРТочностьПлощади" && m_настройки.версияXML >= 5 &&
                                            прогон.флаг(QStringLiteral("МППогрешностьУчастокЦелая"));
    m_настройки.Cформула = прогон.флаг(QStringLiteral("Cформула"));
}

bool РасчетИзмерений::ключПлощади() const {
    return m_ключ == u"ИРТочностьПлощади" || m_ключ == u"ИРТочностьПлощадиЧастей";
}

bool РасчетИзмерений::ключТочек() const { return m_ключ == u"ИРТочностьТочек" || m_ключ == u"ИРТочностьТочекЧастей"; }

bool РасчетИзмерений::выполнить() {
    // A negative element number means the plan has no such target, and the run ends as if
    // cancelled.
    m_таблица = m_элемент < 0 ? nullptr : m_прогон.план().grid(m_элемент);
    if (!m_таблица || ИндексТаблицыИзмерений(m_ключ) < 0)
        return false;
    // The header of column 2 tells whether the table has a column for the part next to its plot.
    // The row methods choose their layout by this, so it is read before any row is written.
    const QString caption = ОбрезатьПробелы(m_таблица->text(0, 2));
    m_таблицаЧастей = caption == u"Учетный номер или обозначение части" || caption == u"! Учетный номер или обозначение части";
    if (!спроситьОбОчистке())
        return false;
    m_прогон.ПогрешностьПоУмолчанию = false;
    m_точкиУчастка.clear();
    m_точкиКонтура.clear();
    m_строкиПоКонтурам = false;
    m_вопросЗадан = false;
    // The keys must be forgotten after the clearing question: clearing changes the rows they were
    // counted from.
    m_ключиСтрок.reset();
    for (const ИсточникИзмерений& source : ИсточникиИзмерений(m_ключ, m_настройки.версияXML))
        обойтиИсточник(source);
    завершить();
    // Reading the point tables normalises and renumbers them, and the target is written:
    // the plan is changed even where no cell text differs afterwards.
    m_прогон.план().УстановитьПланИзменен(true);
    return true;
}

// An empty table is filled without asking. Yes clears it, No keeps the rows and adds to them, and
// any other answer cancels before anything has changed.
bool РасчетИзмерений::спроситьОбОчистке() {
    if (ТаблицаПустая(m_таблица, 0))
        return true;
    const QString question = QStringLiteral("Таблица \"") + ЗаголовокТаблицыИзмерений(ИндексТаблицыИзмерений(m_ключ)) +
                             QStringLiteral("\" не пуста. Очистить таблицу? - \"Да\", добавить новые строки - \"Нет\", "
                                            "отменить расчет - \"Отмена\".");
    const Answer answer = prompter().message(question, MessageButtons::YesNoCancel, MessageIcon::Warning);
    if (answer == Answer::Yes)
        ОчиститьТаблицу(*m_таблица, m_элемент, m_прогон.описания());
    return answer == Answer::Yes || answer == Answer::No;
}

// Handles one source in each existing instance of its section. A field or table that the
// descriptions lack makes the whole source drop out silently.
void РасчетИзмерений::обойтиИсточник(const ИсточникИзмерений& source) {
    PlanDescriptions& описания = m_прогон.описания();
    PlanDocument& plan = m_прогон.план();
    const int n = описания.НомерЗакладки(source.номер);
    if (n < 0)
        return;
    const int s = НомерРаздела(описания.ЗаклРаздел(n));
    const int d = source.таблица.isEmpty() ? -1 : описания.НомерЗакладки(source.таблица);
    // A point table the generation lacks is no source; only the access table has a source
    // without a point table (the changed plots).
    if (s < 0 || s > 20 || (d < 0 && (!source.таблица.isEmpty() || m_ключ != u"ДУДоступ")))
        return;
    const int p = source.родитель.isEmpty() ? -1 : описания.НомерЗакладки(source.родитель);
    const СтолбцыИзмерений columns = СтолбцыТочекИзмерений(source.таблица, m_настройки.версияXML);
    for (int k = 1; k <= plan.ЧислоЭкземпляров(s); ++k) {
        if (!plan.ЭкземплярыРазделов(s, k))
            continue;
        // The check above lets only the access table get here without a point table; its rows come
        // straight from the fields of the changed plot.
        if (d < 0) {
            строкиДоступаИзмененного(k);
            continue;
        }
        const int gridNumber = НомерЭлемента(k, d);
        TextGrid* grid = plan.grid(gridNumber);
        if (!grid)
            continue;
        m_точкиУчастка.clear();
        // Contours hold row ranges and not points, so прочитатьТочки goes back to this grid and
        // these columns. They must stay set, and the rows in place, until the groups of this
        // instance are done.
        m_источник = grid;
        m_x = columns.x;
        m_y = columns.y;
        m_родитель = p < 0 ? QString() : ОбрезатьПробелы(plan.value(НомерЭлемента(k, p)));
        ЗапросКонтуров запрос;
        запрос.столбецX = columns.x;
        запрос.столбецY = columns.y;
        запрос.столбецПогрешности = columns.погрешность;
        запрос.параметры.ОбозначениеПоУмолчанию = plan.value(НомерЭлемента(k, n));
        запрос.параметры.КольцаИзЧастей = ЧтениеТаблицыТочек(plan, описания, gridNumber).открытыеКонцы;
        // A reference to the list kept by the run, not a copy: each instance replaces the contours
        // of the one before.
        СписокКонтуров& контуры = m_прогон.контуры;
        контуры = чтениеКонтуров().прочитать(*grid, запрос);
        НормализоватьЧислаТаблицы(plan, описания, gridNumber);
        m_прогон.среда().ПронумероватьСтроки(*grid, gridNumber);
        // Checked only after the numbers are normalised and the rows numbered, so a point table
        // without contours is tidied as well.
        if (контуры.empty())
            continue;
        if (ТаблицаСУточнением(source.таблица, m_настройки.версияXML)) {
            СжатьСписокУчастков(контуры);
            // Leaving out contours can empty the list, and обойтиГруппу needs at least one because
            // it reads the first.
            if (контуры.empty())
                continue;
        }
        // A plot table is one group even if its contours differ in designation; the walk then
        // separates the plots. Tables of parts are split into groups first.
        if (ТаблицаТочекУчастка(source.таблица)) {
            обойтиГруппу(контуры);
        } else {
            for (ГруппаКонтуров& group : СгруппироватьКонтуры(контуры))
                обойтиГруппу(group);
        }
    }
    // From here прочитатьТочки adds nothing, and no pointer to a finished grid is left behind.
    m_источник = nullptr;
}

void РасчетИзмерений::обойтиГруппу(СписокКонтуров& group) {
    m_точкиУчастка.clear();
    // Has to come before the count, because an answer can turn a negative area positive. With
    // areas 500 and -40, Yes gives 500 and 40, so two contours have area and the question about
    // contour rows follows; No leaves one and no question.
    проверитьВнутренниеГраницы(group);
    const auto withArea = std::count_if(group.begin(), group.end(), [](const КонтурТаблицы& k) { return k.Площадь > 0; });
    if (!m_вопросЗадан && withArea >= 2)
        спроситьСтрокиПоКонтурам();
    // Starting with the first contour's designation keeps the walk from seeing a change of plot at
    // once and writing a row with empty sums.
    m_обозначениеУчастка = ОсноваОбозначения(group.front().Обозначение);
    m_площадьУчастка = 0;
    m_погрешностьУчастка = 0;
    m_Mt = 0;
    m_P = 0;
    обойтиКонтуры(group);
    // The walk writes a plot only when the next one begins, so the last or only plot is written
    // here. The contour rows follow it.
    строкаУчастка(ВидСтрокиУчастка::Последний);
    строкиПоКонтурам();
}

void РасчетИзмерений::спроситьСтрокиПоКонтурам() {
    // Closing the question any other way counts as No. The answer stays for all later groups and
    // sources of the run.
    m_строкиПоКонтурам = prompter().message(QStringLiteral("Добавлять строки по контурам?"), MessageButtons::YesNo,
                                            MessageIcon::Question) == Answer::Yes;
    m_вопросЗадан = true;
}
