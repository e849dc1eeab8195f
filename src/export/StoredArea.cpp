#include <algorithm>
#include <cmath>
#include <optional>

#include "export/StoredArea.h"

#include "app/NumberReading.h"
#include "app/NumberText.h"
#include "calc/CalculationContext.h"
#include "calc/ContourList.h"
#include "export/PlanXmlSteps.h"
#include "export/PointContours.h"
#include "export/PointTablesXml.h"
#include "export/ValueText.h"
#include "geometry/TableContours.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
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

namespace {

// Half a unit of the last decimal a number's text writes: the rounding that text stands for
// (0.005 for "246.75", 0.5 for "13"); never finer than the hundredth F9 writes an error to.
double округлениеТекста(const QString& text) {
    const qsizetype point = text.indexOf(u'.');
    const qsizetype decimals = point < 0 ? 0 : std::min<qsizetype>(text.size() - point - 1, 2);
    return 0.5 * std::pow(10.0, -static_cast<double>(decimals));
}

// Each area field F9 computes from the points of its section's table, that table and the grid
// columns of X, Y and Mt read there (a refined plot's refined pair).
struct ПолеПлощади {
    const char16_t* поле;
    const char16_t* таблица;
    int x, y, погрешность;
};
constexpr ПолеПлощади kПоляПлощади[] = {{u"ОУПлощадьЗемУч", u"ОУТочкиЗемУч", 2, 3, 4},
                                        {u"УУПлощадьЗемУч", u"УУТочки", 5, 6, 7},
                                        {u"ОбразЧастиПлощадь", u"ОбразЧастиА", 2, 3, 4}};

// The admissible error a figure gives within the rounding of a stated error (held in single
// precision as F9 writes it).
bool таЖеПогрешность(double stated, double rounding, double figure) {
    return std::fabs(stated - figure) <= rounding + 1e-6 * std::max(1.0, std::fabs(figure));
}

}  // namespace

QString ЗамечаниеОПлощади(const QString& stored, const std::vector<ПлощадьТочек>& figures) {
    const AreaText text = splitArea(stored);
    const std::optional<double> area = ЧислоСГруппами(text.area);
    if (!area || figures.empty())
        return {};
    const ПлощадьТочек* nearest = nullptr;
    std::vector<const ПлощадьТочек*> within;
    for (const ПлощадьТочек& figure : figures) {
        if (std::fabs(*area - figure.площадь) <= std::max(figure.погрешность, 0.5))
            within.push_back(&figure);
        if (!nearest || std::fabs(*area - figure.площадь) < std::fabs(*area - nearest->площадь))
            nearest = &figure;
    }
    if (within.empty())
        return QStringLiteral("указана площадь %1, а по координатам точек раздела площадь %2: расхождение %3 больше "
                              "допустимой погрешности %4. Рассчитайте площадь по точкам (F9 в этом поле): в поле могла "
                              "остаться площадь другого участка, например исходного из выписки")
            .arg(квм(*area, 2), квм(std::round(nearest->площадь), 0), квм(std::fabs(*area - nearest->площадь), 2),
                 квм(nearest->погрешность, 2));
    const std::optional<double> error = ЧислоСГруппами(text.inaccuracy);
    if (!error)
        return {};
    const double rounding = округлениеТекста(text.inaccuracy);
    const ПлощадьТочек* closest = nullptr;
    for (const ПлощадьТочек* figure : within) {
        if (таЖеПогрешность(*error, rounding, figure->погрешность))
            return {};
        if (!closest || std::fabs(*area - figure->площадь) < std::fabs(*area - closest->площадь))
            closest = figure;
    }
    return QStringLiteral("указана допустимая погрешность площади ± %1, а по координатам точек раздела и их средней "
                          "квадратической погрешности (Mt) для площади %2 она ± %3. Рассчитайте площадь по точкам (F9 "
                          "в этом поле): погрешность могла остаться от расчета, сделанного до того, как изменились "
                          "точки или их Mt")
        .arg(квм(*error, 2), квм(std::round(closest->площадь), 0), квм(closest->погрешность, 2));
}

ЧтениеКонтуровТочек ЧтениеТаблицыТочек(const PlanDocument& план, int экземпляр, int d, int версияXML) {
    ЧтениеКонтуровТочек reading;
    if (ЗаклИмя(d) == u"УУТочки")
        if (const int kind = НомерЗакладки(QStringLiteral("УУЭтоСмежник")); kind >= 0)
            reading.открытыеКонцы = ОткрытыеКонцыУточняемого(план.value(НомерЭлемента(экземпляр, kind)), версияXML);
    return reading;
}

QString ЗамечаниеПоляПлощади(const PlanDocument& план, int экземпляр, int d, const QString& значение, int версияXML,
                             const QHash<int, bool>* прочитанные) {
    const QString key = ЗаклИмя(d);
    for (const ПолеПлощади& field : kПоляПлощади) {
        if (key != QStringView(field.поле))
            continue;
        const int table = НомерЗакладки(QString::fromUtf16(field.таблица));
        const TextGrid* grid = table < 0 ? nullptr : план.grid(НомерЭлемента(экземпляр, table));
        if (!grid)
            return {};
        // A table whose points cannot all be read is named at them, not compared.
        const ЧтениеКонтуровТочек reading = ЧтениеТаблицыТочек(план, экземпляр, table, версияXML);
        const auto unreadable = [&] {
            if (прочитанные)
                if (const auto read = прочитанные->constFind(НомерЭлемента(экземпляр, table));
                    read != прочитанные->constEnd())
                    return *read;
            const auto [first, count] = planxml::columnsOf(table);
            return !PointTablesXml::unreadablePoints(*grid, first, count, reading).isEmpty();
        };
        if (unreadable())
            return {};
        const int formula = НомерЗакладки(QStringLiteral("МПФормула"));
        const bool formula1996 = formula >= 0 && ЗначениеФлага(план.value(НомерЭлемента(1, formula)));
        return ЗамечаниеОПлощади(
            значение, ПлощадиТочек(*grid, field.x, field.y, field.погрешность, reading.открытыеКонцы, formula1996));
    }
    return {};
}

QList<std::pair<int, QString>> ЗамечанияПолейПлощади(const PlanDocument& план, int раздел, int экземпляр,
                                                   int версияXML) {
    QList<std::pair<int, QString>> remarks;
    for (const ПолеПлощади& field : kПоляПлощади) {
        const int d = НомерЗакладки(QString::fromUtf16(field.поле));
        if (d < 0 || НомерРаздела(ЗаклРаздел(d)) != раздел)
            continue;
        const QString value = план.value(НомерЭлемента(экземпляр, d));
        if (planxml::isEmptyValue(value))
            continue;
        if (QString remark = ЗамечаниеПоляПлощади(план, экземпляр, d, value, версияXML); !remark.isEmpty())
            remarks.append({d, std::move(remark)});
    }
    return remarks;
}
