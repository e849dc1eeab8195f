/*
 * Offers to copy a field from an earlier instance of the same plan section, together with the
 * structured value stored beside it. КопияИзПредыдущего finds the calculated key in a table of
 * five cases, walks back through the section's instances to the first whose companion is filled,
 * and writes both values after a Yes. Every path returns Прервать, so the messages, the status
 * line and the window caption are dealt with here.
 */
#include <array>

#include "calc/EarlierInstanceCopy.h"

#include "app/TextHelpers.h"
#include "calc/CalculationRun.h"
#include "calc/PlanTabs.h"
#include "model/SectionTable.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "platform/Prompter.h"

namespace {

struct СлучайКопии {
    const char16_t* ключ;
    int раздел;
    const char16_t* спутник;
    // The field that names the plot or part. It serves the question alone, which leaves the owner
    // out when this field is empty.
    const char16_t* имя;
    const char16_t* предмет;
    // Ends with an opening quote; the code that builds the question closes it after the name.
    const char16_t* владелец;
};

constexpr const char16_t* СведенияОбОграничениях = u" сведения об ограничениях (обременениях) вещных прав";

constexpr std::array<СлучайКопии, 5> СлучаиКопии{{
    {u"ОУАдресЗемУч", РазделОбразуемыеУчастки, u"ОУАдрес", u"ОУНомерЗемУч", u" адрес", u" у образуемого участка \""},
    {u"ОУСведОбОгр", РазделОбразуемыеУчастки, u"ОУСведОбОгрНев", u"ОУНомерЗемУч", СведенияОбОграничениях,
     u" у образуемого участка \""},
    {u"ИУСведенияОбОгр", РазделИзмененныеУчастки, u"ИУСведенияОбОгрНев", u"ИУНомерЗемУч", СведенияОбОграничениях,
     u" у измененного участка \""},
    {u"УУСведенияОбОгр", РазделУточняемыеУчастки, u"УУСведенияОбОгрНев", u"УУНомерЗемУч", СведенияОбОграничениях,
     u" у уточняемого участка \""},
    {u"ОбразЧастиСведенияОбОгр", РазделОбразуемыеЧасти, u"ОбразЧастиСведенияОбОгрНев", u"ОбразЧастиОЧ",
     СведенияОбОграничениях, u" у образуемой части \""},
}};

QString K(const char16_t* key) { return QString::fromUtf16(key); }

// Shared by two cases: a key that is not in the table, and no earlier instance with a filled
// companion.
ИтогРасчета НечегоКопировать(ПрогонРасчета& прогон) {
    prompter().message(QStringLiteral("Невозможно выполнить расчет, т.к. не найдено данных для копирования."),
                       MessageButtons::Ok, MessageIcon::Information);
    прогон.статус(QStringLiteral("Расчет не выполнен."));
    return ИтогРасчета::Прервать;
}

}  // namespace

ИтогРасчета КопияИзПредыдущего(ПрогонРасчета& прогон) {
    const СлучайКопии* found = nullptr;
    for (const СлучайКопии& c : СлучаиКопии)
        if (прогон.контекст().ключ == QStringView(c.ключ))
            found = &c;
    if (!found)
        return НечегоКопировать(прогон);
    const СлучайКопии& c = *found;
    PlanDocument& plan = прогон.план();
    const int current = прогон.экземпляр();
    // The tabs before the current one, nearest first: the earlier instances of its section.
    QList<int> earlier = plan.existingInstances(c.раздел);
    for (auto it = earlier.rbegin(); it != earlier.rend(); ++it) {
        const int j = *it;
        // With instances 1, 2, 4 and 5 and the current one 4, instance 2 is tried first and then
        // 1.
        if (j >= current)
            continue;
        const QString source = прогон.значениеЭкземпляра(K(c.спутник), j);
        // Apostrophes are removed from a copy made for this test, so a companion of nothing but
        // apostrophes counts as empty, while the value written below keeps its own.
        if (ОбрезатьПробелы(QString(source).remove(u'\'')).isEmpty())
            continue;
        const QString name = прогон.значениеЭкземпляра(K(c.имя), j);
        QString question = QStringLiteral("Скопировать ") + K(c.предмет) + QStringLiteral(" из раздела \"") +
                           ПодписьВкладкиЭкземпляра(c.раздел, j) + u'"';
        if (!name.isEmpty())
            question += K(c.владелец) + name + u'"';
        question += u'?';
        // A No ends the calculation; still earlier instances are not offered.
        if (prompter().message(question, MessageButtons::YesNo, MessageIcon::Question) != Answer::Yes)
            return ИтогРасчета::Прервать;
        // The value and its companion come from the same instance and are written together, so
        // that the two go on describing the same thing.
        прогон.записать(прогон.контекст().элемент, прогон.значениеЭкземпляра(K(c.ключ), j));
        прогон.записать(прогон.поле(K(c.спутник)), source);
        прогон.статус(QStringLiteral("Расчет выполнен."));
        прогон.среда().ЗаголовокОкна();
        return ИтогРасчета::Прервать;
    }
    return НечегоКопировать(прогон);
}
