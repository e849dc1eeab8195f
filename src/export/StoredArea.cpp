#include <algorithm>
#include <cmath>
#include <optional>

#include "export/StoredArea.h"

#include "app/NumberReading.h"
#include "app/NumberText.h"
#include "calc/ContourList.h"
#include "export/PointContours.h"
#include "export/ValueText.h"
#include "geometry/TableContours.h"
#include "plan/PointCoordinates.h"
#include "plan/TextGrid.h"

namespace {

// More rings than this that F9 would ask about: only the two ways of taking all of them alike.
constexpr int kRingsAsked = 10;

QString квм(double value, int decimals) {
    return ТекстЧислаСТочкой(ОкруглитьКЧетному(value, decimals)) + QStringLiteral(" кв.м");
}

}  // namespace

std::vector<ПлощадьТочек> ПлощадиТочек(const TextGrid& grid, int x, int y, int err, bool кольцаИзЧастей, bool формула1996) {
    std::vector<ПлощадьТочек> figures;
    ПараметрыКонтуров parameters;
    parameters.КольцаИзЧастей = кольцаИзЧастей;
    if (!ЧастиБезКольца(grid, x, y, parameters).empty())
        return figures;
    TextGrid tidied;
    int columnX = x, columnY = y;
    const КонтурыТаблицы read = КонтурыКопииТаблицы(grid, columnX, columnY, err, QString(), tidied, кольцаИзЧастей);
    // A contour of no area with a point in the pair read (as КонтурыБезПлощади names one): no figure.
    const auto noArea = [&](const КонтурТаблицы& k) {
        if (k.Площадь != 0)
            return false;
        for (int row = k.ПерваяСтрока; row <= (k.Прочитан ? k.ПоследняяСтрока : k.ПерваяСтрока); ++row)
            if (ПоложениеВСтроке(tidied, row, columnX, columnY))
                return true;
        return false;
    };
    // Nor from a contour the topology of the rings names: it has no figure of its own.
    if (read.empty() || std::any_of(read.begin(), read.end(), noArea) ||
        std::any_of(read.begin(), read.end(), [](const КонтурТаблицы& k) { return k.Изъян.has_value(); }))
        return figures;
    // The rings F9 asks about: inside another ring, of another designation than the one before.
    std::vector<size_t> asked;
    for (size_t i = 1; i < read.size(); ++i)
        if (read[i].Площадь < 0 && read[i].Обозначение != read[i - 1].Обозначение)
            asked.push_back(i);
    const bool every = asked.size() <= static_cast<size_t>(kRingsAsked);
    const unsigned ways = every ? 1U << asked.size() : 2U;
    for (unsigned way = 0; way < ways; ++way) {
        СписокКонтуров contours = read;
        for (size_t a = 0; a < asked.size(); ++a)
            if (every ? (way >> a) & 1U : way == 1U)
                contours[asked[a]].Площадь = -contours[asked[a]].Площадь;
        const ИтогПлощади total = ИтогПлощадиКонтуров(contours, &tidied, columnX, columnY, формула1996);
        figures.push_back({total.площадь, total.погрешность});
    }
    return figures;
}

QString ЗамечаниеОПлощади(const QString& stored, const std::vector<ПлощадьТочек>& figures) {
    const std::optional<double> area = ЧислоСГруппами(splitArea(stored).area);
    if (!area || figures.empty())
        return {};
    const ПлощадьТочек* nearest = nullptr;
    for (const ПлощадьТочек& figure : figures) {
        if (std::fabs(*area - figure.площадь) <= std::max(figure.погрешность, 0.5))
            return {};
        if (!nearest || std::fabs(*area - figure.площадь) < std::fabs(*area - nearest->площадь))
            nearest = &figure;
    }
    return QStringLiteral("указана площадь %1, а по координатам точек раздела площадь %2: расхождение %3 больше "
                          "допустимой погрешности %4. Рассчитайте площадь по точкам (F9 в этом поле): в поле могла "
                          "остаться площадь другого участка, например исходного из выписки")
        .arg(квм(*area, 2), квм(std::round(nearest->площадь), 0), квм(std::fabs(*area - nearest->площадь), 2),
             квм(nearest->погрешность, 2));
}
