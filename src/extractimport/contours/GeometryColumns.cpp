/*
 * Chooses the grid columns that imported points are written to: designation, X, Y, fixing and
 * accuracy, and in a drawing section the contour and style columns. In a text section, parcels and
 * objects each have a table of cases, and the first row that fits the target's flags gives the
 * columns, some of them varying with the generation. Parts don't use such a table: their columns
 * are looked up by key endings in the plan's descriptions. The accuracy step runs last, on columns
 * already chosen, and replaces two of them for tables below generation 4.
 */
#include <algorithm>
#include <array>
#include <vector>

#include "extractimport/contours/GeometryColumns.h"

#include "plan/PlanDescriptions.h"

namespace {

// A column that moves with the generation: below 4, at 4, from 5 on.
struct ГрафаВерсий {
    int ниже4;
    int при4;
    int от5;
    // Columns {7, 8, 8} give 7 at generation 3 and 8 at generation 4 and at any later one.
    int при(int v) const { return v < 4 ? ниже4 : v == 4 ? при4 : от5; }
};
constexpr ГрафаВерсий все(int c) { return {c, c, c}; }

// One case of a text section: the conditions (-1 either), the offsets of the designation, X
// and Y from the section's columns, and the fixing and accuracy columns.
struct СлучайГраф {
    int уточняемые;
    int вИзмененные;
    int уточненные;
    int dD, dX, dY;
    ГрафаВерсий закрепление;
    ГрафаВерсий погрешность;
};

// A negative condition accepts either value; otherwise 1 asks for true and 0 for false.
bool подходит(int условие, bool значение) { return условие < 0 || (условие == 1) == значение; }

// The parcel geometry import.
constexpr std::array<СлучайГраф, 5> случаиУчастка{{
    {0, -1, -1, 0, 0, 0, все(5), все(4)},
    {1, 1, 1, 0, 2, 2, все(7), все(6)},
    {1, 1, 0, 0, 0, 0, все(5), {6, 8, 4}},
    {1, 0, 1, 1, 2, 2, {7, 8, 8}, {0, 7, 7}},
    {1, 0, 0, 0, 0, 0, {7, 8, 8}, {6, 7, 7}},
}};

// The points of one object before its boundary table.
constexpr std::array<СлучайГраф, 5> случаиОбъекта{{
    {1, 1, 1, 0, 2, 2, все(7), все(6)},
    {1, 1, -1, 0, 0, 0, все(7), {6, 8, 4}},
    {1, -1, 1, 1, 2, 2, {7, 8, 8}, {6, 7, 7}},
    {1, -1, -1, 0, 0, 0, {7, 8, 8}, {6, 9, 9}},
    {-1, -1, -1, 0, 0, 0, все(5), все(4)},
}};

// Row order matters, since the search stops at the first fit: a row with -1 conditions must stand
// after the narrower rows it would otherwise hide. In the object table the last row accepts
// everything.
template <size_t N>
ГрафыЗаписиТочек поСлучаям(const std::array<СлучайГраф, N>& случаи, const ЦельТочекИмпорта& ц) {
    ГрафыЗаписиТочек г;
    // Both row options start switched off here; ЗаписатьТочкиОбъекта sets them from the run's
    // parameters after the columns are chosen.
    г.СТекущейСтроки = false;
    г.ПустаяСтрока = false;
    for (const СлучайГраф& с : случаи) {
        if (!подходит(с.уточняемые, ц.уточняемые) || !подходит(с.вИзмененные, ц.вИзмененные) ||
            !подходит(с.уточненные, ц.уточненные))
            continue;
        // For a parcel with D = 1, X = 2, Y = 3, уточняемые and уточненные set, вИзмененные clear
        // and generation 4, the fourth row fits: designation 2, X 4, Y 5, fixing 8, accuracy 7.
        г.Обозначение = ц.D + с.dD;
        г.X = ц.X + с.dX;
        г.Y = ц.Y + с.dY;
        г.Закрепление = с.закрепление.при(ц.версия);
        г.ПогрешностьТекст = с.погрешность.при(ц.версия);
        return г;
    }
    // Reached only when no row fits. The parcel and object tables above cover every combination of
    // the three flags.
    return г;
}

}  // namespace

// In a drawing section only designation, X and Y follow the target; the contour and style columns
// are fixed numbers, whatever the generation.
ГрафыЗаписиТочек ГрафыТочекУчастка(const ЦельТочекИмпорта& цель) {
    if (!цель.графический)
        return поСлучаям(случаиУчастка, цель);
    ГрафыЗаписиТочек г;
    г.Обозначение = цель.D;
    г.X = цель.X;
    г.Y = цель.Y;
    г.Контур = 1;
    г.ТипТочки = 5;
    г.ЦветТочки = 6;
    г.ТипЛинии = 7;
    г.ЦветЛинии = 8;
    return г;
}

// A drawing section takes the parcel's columns and adds the section's own accuracy column, which
// stays 0 if the target names none.
ГрафыЗаписиТочек ГрафыТочекОбъекта(const ЦельТочекИмпорта& цель) {
    if (!цель.графический)
        return поСлучаям(случаиОбъекта, цель);
    ГрафыЗаписиТочек г = ГрафыТочекУчастка(цель);
    г.ПогрешностьТекст = цель.допТекст;
    return г;
}

ГрафыЗаписиТочек ГрафыТочекЧасти(const ЦельТочекИмпорта& цель, bool второе, PlanDescriptions& описания,
                                 const QString& таблица) {
    ГрафыЗаписиТочек г;
    г.СТекущейСтроки = false;
    г.ПустаяСтрока = false;
    if (второе)
        return г;
    std::vector<QString> ключи;
    // The table's keys are taken as one unbroken run of columns, ending at the first that belongs
    // to another table. An unknown table leaves the list empty, so every lookup below gives 0.
    if (const std::optional<int> первая = описания.НомерНачальныйТаблицы(таблица))
        for (int c = *первая;
             c < описания.columnCount() && описания.ГрафТаблица(c).compare(таблица, Qt::CaseInsensitive) == 0; ++c)
            ключи.push_back(описания.ГрафИмя(c));
    // The grid column of the first key with this ending, 0 without one.
    auto графа = [&](const QString& конец) {
        // The first matching key wins and case counts. A key ending in "XС" does not end in "X",
        // so the plain lookup passes over the existing coordinates.
        for (const QString& ключ : ключи)
            if (ключ.endsWith(конец))
                return std::max(0, описания.НомерГрафы(таблица, ключ));
        return 0;
    };
    // All three must hold: the table has both kinds of columns, the refined ones were not asked
    // for, and an "XС" column is really there.
    const bool существующие = цель.уточняемые && !цель.уточненные && графа(QStringLiteral("XС")) > 0;
    const QString сущ = существующие ? QStringLiteral("С") : QString();
    // Without a matching key, X and Y keep the defaults of the structure, whereas accuracy and
    // fixing below become 0.
    if (const int x = графа(QStringLiteral("X") + сущ))
        г.X = x;
    if (const int y = графа(QStringLiteral("Y") + сущ))
        г.Y = y;
    г.ПогрешностьТекст = графа(QStringLiteral("СрКвадПогрешность") + (существующие ? QStringLiteral("Сущ") : QString()));
    г.Закрепление = графа(QStringLiteral("Примечание"));
    return г;
}

void ГрафыТочностиПоКлючам(ГрафыЗаписиТочек& графы, const ЦельТочекИмпорта& цель, PlanDescriptions& описания,
                           const QString& таблица) {
    if (цель.графический || !цель.уточняемые || цель.версия >= 4)
        return;
    // Cleared before the lookup, so an unknown table or a missing key leaves 0 and not the number
    // from the case tables, which may belong to another column here.
    графы.ПогрешностьТекст = 0;
    графы.Закрепление = 0;
    const std::optional<int> первая = описания.НомерНачальныйТаблицы(таблица);
    if (!первая)
        return;
    for (int c = *первая; c < описания.columnCount() && описания.ГрафТаблица(c).compare(таблица, Qt::CaseInsensitive) == 0;
         ++c) {
        const QString имя = описания.ГрафИмя(c);
        if (имя.endsWith(QStringLiteral("НормТочность")))
            графы.ПогрешностьТекст = описания.НомерГрафы(таблица, имя);
        else if (имя.endsWith(QStringLiteral("ЗакреплениеТочки")))
            графы.Закрепление = описания.НомерГрафы(таблица, имя);
    }
}
