/*
 * Works on contours read from a point table: settles which are inner boundaries, drops empty ones,
 * and computes the total area with its error. The sign of Площадь carries the meaning throughout:
 * negative areas are holes and reduce the sum, and zero means the contour takes no part. Inner
 * boundaries should therefore be confirmed before the totals are taken.
 */
#include <algorithm>
#include <cmath>
#include <optional>

#include "calc/ContourList.h"

#include "app/NumberReading.h"
#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "geometry/PlaneGeometry.h"
#include "plan/PointCoordinates.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"

namespace {

// Reads contours straight from the grid. The column numbers are copied to locals, so the caller's
// request stays unchanged whatever the reading does with them.
class ЧтениеТаблицы final : public ЧтениеКонтуров {
public:
    СписокКонтуров прочитать(TextGrid& grid, const ЗапросКонтуров& запрос) override {
        int x = запрос.столбецX;
        int y = запрос.столбецY;
        return КонтурыИзТаблицы(&grid, x, y, запрос.столбецПогрешности, запрос.параметры);
    }
};

ЧтениеТаблицы чтениеТаблицы;

}  // namespace

// Returns the one reader object above, which has static lifetime, so the reference stays valid for
// the whole run of the program.
template <>
ЧтениеКонтуров& Service<ЧтениеКонтуров>::fallback() { return чтениеТаблицы; }

void ПроверитьВнутренниеГраницы(СписокКонтуров& контуры, ВопросКонтура вид) {
    struct Слова {
        const char16_t* найден;
        const char16_t* одного;
        const char16_t* это;
    };
    // Rows are picked by the numeric value of ВопросКонтура, so their order has to match that
    // enumeration.
    static constexpr Слова слова[] = {{u"Найден контур", u"одного", u"это контур"},
                                      {u"Найден контур (или часть)", u"одного(й)", u"это контур (часть)"},
                                      {u"Найден контур или участок", u"одного", u"это контур (участок)"}};
    const Слова& w = слова[static_cast<int>(вид)];
    // Starts at the second contour, because a first one has no predecessor to lie in.
    for (size_t i = 1; i < контуры.size(); ++i) {
        КонтурТаблицы& k = контуры[i];
        // A contour with the same designation as the one before it is taken as its inner boundary
        // without a question.
        if (k.Площадь >= 0 || k.Обозначение == контуры[i - 1].Обозначение)
            continue;
        QString question = QString::fromUtf16(w.найден);
        if (!k.Обозначение.isEmpty())
            question += QStringLiteral(" \"") + k.Обозначение + u'"';
        question += QStringLiteral(", который, возможно является внутренней границей ") + QString::fromUtf16(w.одного) +
                    QStringLiteral(" из предыдущих. Выберите: \"Да\" - ") + QString::fromUtf16(w.это) +
                    QStringLiteral(", \"Нет\" - это внутренняя граница.");
        // Yes turns the hole into a contour of its own: areas 100 and -20 sum to 80 before the
        // answer and to 120 after it.
        if (prompter().message(question, MessageButtons::YesNo, MessageIcon::Question, {}, Answer::Yes) == Answer::Yes) {
            k.Площадь = -k.Площадь;
            k.Внешний = 1;
        }
    }
}

void СжатьСписокУчастков(СписокКонтуров& контуры) {
    std::erase_if(контуры, [](const КонтурТаблицы& k) { return k.Площадь == 0; });
}

void ДобавитьТочкиСтрок(const TextGrid& grid, int xColumn, int yColumn, int first, int last, МассивТочек& points) {
    // Row 0 is never read, even if the range starts there. Rows without a readable position are
    // skipped, and points are appended, so several calls can build one list.
    for (int row = std::max(first, 1); row <= last && row < grid.rows(); ++row) {
        const std::optional<ПоложениеТочки> position = ПоложениеВСтроке(grid, row, xColumn, yColumn);
        if (!position)
            continue;
        ТочкаЧертежа point;
        point.X = position->X;
        point.Y = position->Y;
        points.push_back(std::move(point));
    }
}

ИтогПлощади ИтогПлощадиКонтуров(СписокКонтуров& контуры, const TextGrid* grid, int x, int y, bool формула1996) {
    ИтогПлощади итог;
    float Mt = 0;
    for (КонтурТаблицы& k : контуры) {
        итог.площадь += k.Площадь;
        if (k.Площадь == 0)
            continue;
        // An error of -2 marks a contour without one. The default is written back into the
        // caller's list, so later users of the contours see 0.1 too, and the flag lets the caller
        // show the notice.
        if (k.Погрешность == -2) {
            k.Погрешность = 0.1;
            итог.погрешностьПоУмолчанию = true;
        }
        // The largest error among the contours counts, not an average; it is kept in single
        // precision.
        if (Mt < static_cast<float>(k.Погрешность))
            Mt = static_cast<float>(k.Погрешность);
    }
    double K = 0;
    // The points of all contours with an area go into one list, giving a single ratio for the
    // whole plot. Without a grid K stays 0, and the 1996 formula then yields an error of 0.
    if (формула1996 && grid) {
        МассивТочек points;
        for (const КонтурТаблицы& k : контуры)
            if (k.Площадь != 0)
                ДобавитьТочкиСтрок(*grid, x, y, k.ПерваяСтрока, k.ПоследняяСтрока, points);
        K = СоотношениеСторонТочек(points);
    }
    итог.погрешность = ПогрешностьПлощади(итог.площадь, ОкруглитьПогрешностьТочек(Mt), формула1996, K);
    return итог;
}

double СоотношениеСторонТочек(const МассивТочек& points) {
    if (points.empty())
        return 0;
    int last = -1;
    return СоотношениеСторон(points, 0, last);
}

// With P = 400 and m = 0.1 the root is 20, so the 2003 formula gives 3.5 * 0.1 * 20 = 7, and the
// 1996 one with K = 1 gives 2 * 0.1 * 20 * 1 = 4. A total area of 0 or less gives 0.
double ПогрешностьПлощади(double P, double m, bool формула1996, double K) {
    const double root = P > 0 ? std::sqrt(P) : 0;
    if (формула1996) {
        // K is a divisor below, so a missing ratio has to leave here.
        if (K == 0)
            return 0;
        return 2 * m * root * std::sqrt((1 + K * K) / (2 * K));
    }
    return 3.5 * m * root;
}

double ОкруглитьПогрешностьТочек(double Mt) {
    // Goes through the text of the single-precision number, so that the extra digits a float such
    // as 0.1 shows when widened to double do not affect the rounding. Text that cannot be read
    // back counts as 0.
    return ОкруглитьОтНуля(ЧислоЦеликом(ТекстЧислаОдинарного(static_cast<float>(Mt))).value_or(0), 2);
}

QString ТекстОдинарногоСТочкой(float число) {
    return ТекстЧислаОдинарного(число).replace(u',', u'.');
}
