/*
 * Calculates the area of a plot or part from its point table and writes it as text into the area
 * field. ПлощадьУчастка first validates the cells and asks about overwriting, then reads the
 * contours into the run's shared list, totals them and formats the first line. When more than one
 * contour has a non-negative area, РазбивкаПлощади walks the same list again and appends a line
 * per contour group. The shared list must therefore stay unchanged between the total and the
 * breakdown.
 */
#include <array>

#include "calc/PlotArea.h"

#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "calc/CalculationRun.h"
#include "calc/UnreadableCells.h"
#include "plan/ElementNumber.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"

namespace {

// ключ names both the calculated key and the field that receives the text. With сПогрешностью
// false the error is left out of the text, and the contours are read with СуществующаяПара set.
struct СтрокаПлощади {
    const char16_t* ключ;
    const char16_t* таблица;
    int x;
    int y;
    int погрешность;
    const char16_t* обозначение;
    bool сПогрешностью;
};

// Two rows share УУТочки: the refined area reads X and Y from columns 5 and 6, the cadastral one
// from 3 and 4.
constexpr std::array<СтрокаПлощади, 4> ТаблицаПлощадей{{
    {u"ОУПлощадьЗемУч", u"ОУТочкиЗемУч", 2, 3, 4, u"ОУНомерЗемУч", true},
    {u"УУПлощадьЗемУч", u"УУТочки", 5, 6, 7, u"УУНомерЗемУч", true},
    {u"УУПлощадьКадастрЗемУ", u"УУТочки", 3, 4, 7, u"УУНомерЗемУч", false},
    {u"ОбразЧастиПлощадь", u"ОбразЧастиА", 2, 3, 4, u"ОбразЧастиОЧ", true},
}};

const QString ЕдиницаПлощади = QStringLiteral(" кв.м");
const QString ВТомЧисле = QStringLiteral(", в том числе:");

// The lines of the contour groups (a contour with the inner boundaries after it).
class РазбивкаПлощади {
public:
    // The unit and the table row are kept by reference, so the object must not outlive the
    // caller's variables.
    РазбивкаПлощади(ПрогонРасчета& прогон, const TextGrid* grid, const СтрокаПлощади& строка, const QString& единица)
        : m_прогон(прогон), m_grid(grid), m_строка(строка), m_единица(единица) {
        const КонтекстРасчета& c = прогон.контекст();
        m_знаков = c.версияXML == 4 || c.МППогрешностьЦелая ? 0 : 2;
    }

    // Appends the heading and the group lines. A positive area opens a group and closes the one
    // before it; negative areas are added to the open group. For 100, -10, 50 the third entry
    // closes group 1 at 90, and the end of the list closes group 2 at 50.
    void дописать(QString& text) {
        const СписокКонтуров& контуры = m_прогон.контуры;
        text += ВТомЧисле;
        const int last = static_cast<int>(контуры.size()) - 1;
        for (int i = 0; i <= last; ++i) {
            const КонтурТаблицы& k = контуры[static_cast<size_t>(i)];
            // An entry with zero area contributes no area, error, points or designation.
            if (k.Площадь != 0) {
                if (k.Площадь > 0) {
                    // Closing has to come before the totals are reset and the designation is
                    // replaced, since закрыть reads all of them from the fields. The first entry
                    // has no group before it.
                    if (i > 0)
                        закрыть(text, false);
                    m_площадь = 0;
                    m_Mt = 0;
                    m_точки.clear();
                }
                m_площадь += k.Площадь;
                if (m_Mt < static_cast<float>(k.Погрешность))
                    m_Mt = static_cast<float>(k.Погрешность);
                // The last entry with a non-zero area names the group, so a contour with inner
                // boundaries is labelled from the last of these.
                m_обозначение = k.Обозначение;
                if (m_прогон.контекст().МПФормула && m_grid)
                    ДобавитьТочкиСтрок(*m_grid, m_строка.x, m_строка.y, k.ПерваяСтрока, k.ПоследняяСтрока, m_точки);
            }
            if (i == last) {
                // If the list ends and no group has been closed yet, there is only one group and
                // its line would repeat the total, so the heading is taken out again. This happens
                // for 100, 0, -10: two entries are not negative, yet they form one group.
                if (k.Площадь != 0 && m_номер == 0)
                    text.remove(ВТомЧисле);
                else
                    закрыть(text, true);
            }
        }
    }

private:
    // Closes the current group: computes its error from the gathered values, warns about a
    // negative area and appends its line. последняя affects only the name used in the warning.
    void закрыть(QString& text, bool последняя) {
        // Counts every closed group, even one labelled from its designation, so a number used as a
        // label shows the group's position in the list.
        ++m_номер;
        const bool formula = m_прогон.контекст().МПФормула;
        const double K = formula ? СоотношениеСторонТочек(m_точки) : 0;
        const double raw = ПогрешностьПлощади(m_площадь, ОкруглитьПогрешностьТочек(m_Mt), formula, K);
        const auto dP = static_cast<float>(ОкруглитьКЧетному(raw, m_знаков));
        const QString номер = u'(' + QString::number(m_номер) + u')';
        // A designation with a bracket supplies its own label from the bracket on: "ЗУ1(2)" gives
        // "(2)". Otherwise the running number is used.
        const bool сНомером = !m_обозначение.isEmpty() && m_обозначение.contains(u'(');
        // A group opens with a positive area but can still end below zero, as 100 with -120 gives
        // -20. The line is written all the same.
        if (m_площадь < 0) {
            const QString name = !последняя && сНомером ? m_обозначение : номер;
            prompter().message(QStringLiteral("Расчетное значение площади контура ") + name +
                                   QStringLiteral(" отрицательное. Проверьте правильность ввода координат."),
                               MessageButtons::Ok, MessageIcon::Warning);
        }
        const QString label = сНомером ? m_обозначение.mid(m_обозначение.indexOf(u'(')) : номер;
        text += QStringLiteral("\r\n") + label + u' ' + ФиксированныйКЧетному(m_площадь, 2) + m_единица;
        if (m_строка.сПогрешностью)
            text += QStringLiteral(" ± ") + ФиксированныйКЧетному(dP, m_знаков) + m_единица;
    }

    ПрогонРасчета& m_прогон;
    const TextGrid* m_grid;
    const СтрокаПлощади& m_строка;
    const QString& m_единица;
    int m_знаков = 2;
    double m_площадь = 0;
    float m_Mt = 0;
    МассивТочек m_точки;
    QString m_обозначение;
    int m_номер = 0;
};

}  // namespace

ИтогРасчета ПлощадьУчастка(ПрогонРасчета& прогон) {
    const КонтекстРасчета& c = прогон.контекст();
    const СтрокаПлощади* found = nullptr;
    for (const СтрокаПлощади& row : ТаблицаПлощадей)
        if (c.ключ == QStringView(row.ключ))
            found = &row;
    if (!found)
        return ИтогРасчета::ОбщийКонец;
    const СтрокаПлощади& строка = *found;
    PlanDocument& plan = прогон.план();
    const int gridNumber = прогон.поле(QString::fromUtf16(строка.таблица));
    // Runs before any question or change, so a failed check leaves the field and the run's contour
    // list as they were. Without a point table there is nothing to check.
    if (gridNumber >= 0 && !КонтурыИмеютПлощадь(прогон, {{{ИндексОписания(gridNumber), gridNumber, {}},
                                                           строка.x,
                                                           строка.y,
                                                           !строка.сПогрешностью}}))
        return ИтогРасчета::Прервать;
    const int field = прогон.поле(QString::fromUtf16(строка.ключ));
    // A field that holds more than spaces is overwritten only after an explicit Yes.
    if (!ОбрезатьПробелы(plan.value(field)).isEmpty() &&
        prompter().message(QStringLiteral("Площадь уже была рассчитана. Рассчитать заново?"), MessageButtons::YesNo,
                           MessageIcon::Question) != Answer::Yes)
        return ИтогРасчета::Прервать;

    TextGrid* grid = gridNumber < 0 ? nullptr : plan.grid(gridNumber);
    прогон.контуры.clear();
    if (grid) {
        // Redraw is switched back on near the end of this function. Any return added in between
        // would leave the grid not repainting.
        grid->setRedraw(false);
        ЗапросКонтуров запрос;
        запрос.столбецX = строка.x;
        запрос.столбецY = строка.y;
        запрос.столбецПогрешности = строка.погрешность;
        запрос.параметры.ОбозначениеПоУмолчанию = прогон.значение(QString::fromUtf16(строка.обозначение));
        запрос.параметры.СуществующаяПара = !строка.сПогрешностью;
        запрос.параметры.КольцаИзЧастей = ЧтениеТаблицыТочек(plan, прогон.описания(), gridNumber).открытыеКонцы;
        прогон.контуры = чтениеКонтуров().прочитать(*grid, запрос);
        НормализоватьЧислаТаблицы(plan, прогон.описания(), gridNumber);
        прогон.среда().ПронумероватьСтроки(*grid, gridNumber);
    }

    СписокКонтуров& контуры = прогон.контуры;
    ПроверитьВнутренниеГраницы(контуры);
    const ИтогПлощади итог = ИтогПлощадиКонтуров(контуры, grid, строка.x, строка.y, c.МПФормула);
    прогон.ПогрешностьПоУмолчанию = итог.погрешностьПоУмолчанию;
    const double P = итог.площадь;
    const double raw = итог.погрешность;
    float dP = 0;
    // Two decimals need both version 5 or later and the whole-number setting for plots switched
    // off; in all other cases the error is rounded to a whole number.
    if (c.версияXML >= 5 && !c.МППогрешностьУчастокЦелая)
        dP = static_cast<float>(ОкруглитьКЧетному(raw, 2));
    else
        dP = static_cast<float>(ЧислоТекста(ОкруглитьДоЦелого(ТекстЧислаСТочкой(raw))));

    // The field uses a point as separator, so a comma in the rounded text is replaced before the
    // text is stored.
    const QString area = ОкруглитьДоЦелого(ТекстЧислаСТочкой(P)).replace(u',', u'.');
    if (ЧислоТекста(area) < 0)
        prompter().message(QStringLiteral("Расчетное значение площади земельного участка отрицательное. Проверьте "
                                          "правильность ввода координат."),
                           MessageButtons::Ok, MessageIcon::Warning);

    // An empty unit also selects the compact form without spaces around the sign further down.
    const QString unit = прогон.флаг(QStringLiteral("МПЕдиницыИзмерения")) ? ЕдиницаПлощади : QString();
    QString text = area + unit;
    if (строка.сПогрешностью)
        text += (unit.isEmpty() ? QStringLiteral("±") : QStringLiteral(" ± ")) + ТекстОдинарногоСТочкой(dP) + unit;
    // Zero areas count here although the breakdown skips them, so дописать may be called for a
    // list that holds a single group.
    const auto outer = std::count_if(контуры.begin(), контуры.end(), [](const КонтурТаблицы& k) { return k.Площадь >= 0; });
    if (outer > 1)
        РазбивкаПлощади(прогон, grid, строка, unit).дописать(text);
    plan.setValue(field, text);

    if (прогон.ПогрешностьПоУмолчанию)
        prompter().message(ТекстПогрешностиПоУмолчанию, MessageButtons::Ok, MessageIcon::Information);
    // replace changes the string it is called on, hence the copy; the status gets the lines joined
    // by spaces.
    прогон.статус(QStringLiteral("Площадь рассчитана: ") + QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
    if (grid)
        grid->setRedraw(true);
    plan.УстановитьПланИзменен(true);
    return ИтогРасчета::ОбщийКонец;
}
