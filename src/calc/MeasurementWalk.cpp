/*
 * Adds up the rings of one group in table order. A ring of positive area is an outer one and
 * starts a contour; the negative rings after it are its inner boundaries and reduce it. Two sets
 * of sums run side by side: one for the plot, written when the designation changes, and one for
 * the contour, stored as an entry once its inner rings are done. The signs decide everything here,
 * so проверитьВнутренниеГраницы must have settled them before обойтиКонтуры runs.
 */
#include "calc/MeasurementRun.h"

#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "calc/CalculationRun.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"

namespace {

// The next contour of the group that has an area (rings of area 0 are passed over); none
// past the end.
const КонтурТаблицы* СледующийСПлощадью(const СписокКонтуров& group, size_t j) {
    for (size_t i = j + 1; i < group.size(); ++i)
        if (group[i].Площадь != 0)
            return &group[i];
    return nullptr;
}

// A contour's entry waits while inner boundaries follow it; the ring after them, whatever
// its outer flag, or the end of the group lets it go.
bool ЗаписьГотова(const СписокКонтуров& group, size_t j) {
    const КонтурТаблицы* next = СледующийСПлощадью(group, j);
    return !next || next->Площадь > 0;
}

}  // namespace

void РасчетИзмерений::проверитьВнутренниеГраницы(СписокКонтуров& group) {
    for (size_t j = 0; j < group.size(); ++j) {
        КонтурТаблицы& k = group[j];
        // A negative ring with the same designation as the ring just before it is taken as an
        // inner boundary without asking. After "12(1)" a negative "12(1)" passes silently, but a
        // negative "12(2)" raises the question, as does a negative ring at the start.
        if (k.Площадь >= 0 || (j > 0 && k.Обозначение == group[j - 1].Обозначение))
            continue;
        QString question = QStringLiteral("Найден контур (участок или часть)");
        if (!k.Обозначение.isEmpty())
            question += QStringLiteral(" \"") + k.Обозначение + u'"';
        question += QStringLiteral(", который, возможно является внутренней границей одного из предыдущих. "
                                   "Выберите: \"Да\" - это контур, \"Нет\" - это внутренняя граница.");
        if (prompter().message(question, MessageButtons::YesNo, MessageIcon::Question) == Answer::Yes)
            k.Площадь = -k.Площадь;
    }
}

// An error of -2 means none was given. The value is stored in the contour itself, so a repeated
// call does nothing, and the flag leads to the notice in завершить.
void РасчетИзмерений::погрешностьПоУмолчанию(КонтурТаблицы& contour) {
    if (contour.Погрешность != -2)
        return;
    contour.Погрешность = 0.1;
    m_прогон.ПогрешностьПоУмолчанию = true;
}

// Appends to the points already collected, so that outer and inner rings come together in one
// array; callers clear it when a new plot or contour begins.
void РасчетИзмерений::прочитатьТочки(const КонтурТаблицы& contour, МассивТочек& points) const {
    if (m_источник)
        ДобавитьТочкиСтрок(*m_источник, m_x, m_y, contour.ПерваяСтрока, contour.ПоследняяСтрока, points);
}

void РасчетИзмерений::обойтиКонтуры(СписокКонтуров& group) {
    const bool площади = ключПлощади();
    // Points serve only to work out K, so without the setting they are not read at all.
    const bool точкиДляK = площади && m_настройки.МПФормула;
    for (size_t j = 0; j < group.size(); ++j) {
        КонтурТаблицы& k = group[j];
        // A ring of zero area fits neither branch and adds nothing to the sums.
        if (k.Площадь > 0) {
            if (m_строкиПоКонтурам) {
                // An outer ring replaces the contour sums instead of adding to them.
                m_точкиКонтура.clear();
                погрешностьПоУмолчанию(k);
                m_Mt = k.Погрешность;
                m_P = k.Площадь;
                if (точкиДляK)
                    прочитатьТочки(k, m_точкиКонтура);
                // With areas 500, -40, 0 and 300 the first ring waits, since the next one with
                // area is negative. At -40 the sum is 460 and the next is positive, so the entry
                // is stored there; 300 closes the group and gets its own.
                if (ЗаписьГотова(group, j))
                    добавитьЗапись(k, false);
            }
            const QString d = ОсноваОбозначения(k.Обозначение);
            if (d != m_обозначениеУчастка) {
                // Must run before the resets below, as it reads the sums, the points and the
                // designation of the plot just finished.
                строкаУчастка(ВидСтрокиУчастка::Законченный);
                m_площадьУчастка = 0;
                m_погрешностьУчастка = 0;
                m_обозначениеУчастка = d;
                m_точкиУчастка.clear();
            }
            погрешностьПоУмолчанию(k);
            // A plot takes the largest error among its rings: 0.1 and 0.2 give 0.2.
            if (m_погрешностьУчастка < k.Погрешность)
                m_погрешностьУчастка = static_cast<float>(k.Погрешность);
            m_площадьУчастка += k.Площадь;
            if (точкиДляK)
                прочитатьТочки(k, m_точкиУчастка);
        } else if (k.Площадь < 0) {
            const bool доступ = m_ключ == u"ДУДоступ";
            if (m_строкиПоКонтурам) {
                if (!доступ) {
                    погрешностьПоУмолчанию(k);
                    // The inner ring can raise the contour's error, and its negative area makes
                    // this addition a subtraction.
                    m_Mt = std::max(m_Mt, k.Погрешность);
                    m_P += k.Площадь;
                    if (точкиДляK)
                        прочитатьТочки(k, m_точкиКонтура);
                }
                if (ЗаписьГотова(group, j))
                    добавитьЗапись(k, true);
            }
            if (!доступ) {
                погрешностьПоУмолчанию(k);
                if (m_погрешностьУчастка < k.Погрешность)
                    m_погрешностьУчастка = static_cast<float>(k.Погрешность);
            }
            if (площади) {
                // Only the area tables show the plot's area, so only they need the inner rings
                // taken off.
                m_площадьУчастка += k.Площадь;
                if (m_настройки.МПФормула)
                    прочитатьТочки(k, m_точкиУчастка);
            }
        }
    }
}

void РасчетИзмерений::добавитьЗапись(const КонтурТаблицы& contour, bool сВнутренними) {
    ЗаписьКонтура entry{contour.Обозначение, {}, {}};
    if (ключТочек()) {
        const bool часть = m_ключ == u"ИРТочностьТочекЧастей";
        // Such a part has no separate contours. Leaving it out here also keeps it from counting
        // towards the two entries that строкиПоКонтурам requires.
        if (часть && !contour.Обозначение.isEmpty() && !contour.Обозначение.contains(u'('))
            return;
        entry.поле1 = ФормулаТочек(m_Mt, m_настройки.Cформула);
    } else if (m_ключ == u"ИРМетод") {
        entry.поле1 = QStringLiteral("Геодезический метод");
    } else if (m_ключ == u"ДУДоступ") {
        entry.поле1 = QStringLiteral("земли общего пользования");
    } else {
        const double K = m_настройки.МПФормула ? СоотношениеСторонТочек(m_точкиКонтура) : 1;
        // Only the text is rounded to two places; the formula below receives the full sum.
        entry.поле1 = ДваЗнака(ОкруглитьКЧетному(m_P, 2));
        // A formula that cannot be evaluated (a negative area, K of 0) leaves the cell empty:
        // the contour still gets its row, and a negative area its warning.
        entry.поле2 = ФормулаКонтура(m_Mt, m_P, K, m_настройки, сВнутренними).value_or(QString());
    }
    m_записи.push_back(std::move(entry));
}
