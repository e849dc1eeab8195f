/*
 * Turns the flat contour list of a point table into parts with areas and errors. Grouping happens
 * twice: ЧастиКонтуров cuts the list into runs of neighbours with the same base designation, and
 * КонтурыЧасти cuts one such run again by the full designation. Both levels use the same chain, a
 * signed sum of areas, then Mt and K from ОшибкаЗаписей, then ПогрешностьПлощади, and differ only
 * in rounding and warnings. Default errors are written back into the caller's list before the
 * first error is computed, so both levels see them.
 */
#include "calc/PartAreas.h"

#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "platform/Prompter.h"

namespace {

struct Ошибка {
    double K = 0;
    float Mt = 0;
};

// Mt and K of the entries first..last.
Ошибка ОшибкаЗаписей(const СписокКонтуров& контуры, size_t first, size_t last, const ТочкиЧастей& точки,
                     bool formula) {
    Ошибка result;
    МассивТочек points;
    for (size_t i = first; i <= last; ++i) {
        const КонтурТаблицы& k = контуры[i];
        // Mt is the largest error of the entries, not a mean: 0.1 and 0.3 give 0.3. It starts at
        // 0, so a negative value never gets in.
        if (result.Mt < static_cast<float>(k.Погрешность))
            result.Mt = static_cast<float>(k.Погрешность);
        // Points of the entries pile up in one list, so K describes them together. Without a grid
        // the list stays empty.
        if (formula && точки.grid)
            ДобавитьТочкиСтрок(*точки.grid, точки.столбецX, точки.столбецY, k.ПерваяСтрока, k.ПоследняяСтрока, points);
    }
    if (formula)
        result.K = СоотношениеСторонТочек(points);
    return result;
}

// Areas are signed, so a negative entry is subtracted: 500 and -20 give 480.
double Сумма(const СписокКонтуров& контуры, size_t first, size_t last) {
    double sum = 0;
    for (size_t i = first; i <= last; ++i)
        sum += контуры[i].Площадь;
    return sum;
}

std::vector<КонтурЧасти> КонтурыЧасти(const СписокКонтуров& контуры, size_t first, size_t last,
                                      const ТочкиЧастей& точки, const ПравилаПогрешности& правила) {
    std::vector<КонтурЧасти> result;
    const int знаков = правила.версияXML == 4 || правила.МППогрешностьЦелая ? 0 : 2;
    for (size_t start = first; start <= last;) {
        size_t end = start;
        // Only neighbours are joined; the same designation further on starts a second contour.
        while (end + 1 <= last && контуры[end + 1].Обозначение == контуры[start].Обозначение)
            ++end;
        КонтурЧасти contour;
        contour.обозначение = контуры[start].Обозначение;
        const double P = Сумма(контуры, start, end);
        const Ошибка e = ОшибкаЗаписей(контуры, start, end, точки, правила.МПФормула);
        const double raw = ПогрешностьПлощади(P, ОкруглитьПогрешностьТочек(e.Mt), правила.МПФормула, e.K);
        contour.погрешность = static_cast<float>(ОкруглитьКЧетному(raw, знаков));
        contour.площадь = ОкруглитьКЧетному(P, 2);
        // The test follows the rounding, so an area of 0.004 becomes 0 and is reported. The
        // contour is still added to the result.
        if (contour.площадь <= 0)
            prompter().message(QStringLiteral("Расчетное значение площади контура \"") + contour.обозначение +
                                   QStringLiteral("\" <=0. Проверьте правильность ввода координат."),
                               MessageButtons::Ok, MessageIcon::Warning);
        result.push_back(std::move(contour));
        start = end + 1;
    }
    return result;
}

}  // namespace

std::vector<ЧастьУчастка> ЧастиКонтуров(СписокКонтуров& контуры, const ТочкиЧастей& точки,
                                        const ПравилаПогрешности& правила, bool& погрешностьПоУмолчанию) {
    std::vector<ЧастьУчастка> parts;
    for (size_t first = 0; first < контуры.size();) {
        ЧастьУчастка part;
        part.основа = ОсноваОбозначения(контуры[first].Обозначение);
        size_t last = first;
        while (last + 1 < контуры.size() && ОсноваОбозначения(контуры[last + 1].Обозначение) == part.основа)
            ++last;
        for (size_t i = first; i <= last; ++i) {
            КонтурТаблицы& k = контуры[i];
            // An error of -2 marks an entry without its own value. It has to be replaced before
            // ОшибкаЗаписей runs, which would otherwise ignore the negative number and leave Mt
            // too small. The flag is only ever raised here, so the caller must clear it
            // beforehand.
            if (k.Погрешность == -2) {
                k.Погрешность = 0.1;
                погрешностьПоУмолчанию = true;
            }
            if (k.Внешний == 1)
                ++part.внешних;
        }
        const double P = Сумма(контуры, first, last);
        const Ошибка e = ОшибкаЗаписей(контуры, first, last, точки, правила.МПФормула);
        const double raw = ПогрешностьПлощади(P, ОкруглитьПогрешностьТочек(e.Mt), правила.МПФормула, e.K);
        if (правила.версияXML <= 4)
            part.погрешность = static_cast<float>(ЧислоТекста(ОкруглитьДоЦелого(ТекстЧислаСТочкой(raw))));
        else
            part.погрешность = static_cast<float>(ОкруглитьКЧетному(raw, 2));
        part.площадь = ЧислоТекста(ОкруглитьДоЦелого(ТекстЧислаСТочкой(P)));
        if (part.площадь < 0)
            prompter().message(QStringLiteral("Расчетное значение площади части \"") + part.основа +
                                   QStringLiteral("\" отрицательное. Проверьте правильность ввода координат."),
                               MessageButtons::Ok, MessageIcon::Warning);
        // With a single outer ring the contour list stays empty, and the part is described by its
        // own figures alone.
        if (part.внешних > 1)
            part.контуры = КонтурыЧасти(контуры, first, last, точки, правила);
        parts.push_back(std::move(part));
        first = last + 1;
    }
    return parts;
}
