#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>

#include "geometry/PointRegistry.h"

#include "app/NumberReading.h"
#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "plan/GridHelpers.h"
#include "geometry/PlanTables.h"
#include "model/SectionTable.h"
#include "plan/TextGrid.h"


int ТаблицыПлана::ЧислоЭкземпляров(int section) const {
    for (int instance = 300; instance >= 1; --instance)
        if (ЭкземплярЕсть(section, instance))
            return instance;
    return 0;
}

int ЭкземплярВкладки(const QString& caption) {
    const double number = ЧислоИзЦифр(caption);
    if (number < 1 || number > std::numeric_limits<int>::max())
        return 1;
    return static_cast<int>(number);
}

void РеестрТочек::Очистить() {
    m_points.clear();
    m_byPlace.clear();
    m_designations.clear();
}

namespace {

// The whole centimetres of a coordinate as the point tables store it (their two decimals, by
// Формат2's rule: the 15-digit form, halves away from zero). Far from a half centimetre the
// product rounds alike; near one the decimal form decides, as the table's writing does.
double сантиметры(double v) {
    const double scaled = v * 100;
    const double fraction = std::abs(scaled - std::trunc(scaled));
    if (std::abs(fraction - 0.5) > std::abs(scaled) * 1e-14 + 1e-9 || !std::isfinite(scaled))
        return std::round(scaled);
    return std::round(ОкруглитьОтНуля(v, 2) * 100);
}

}  // namespace

bool РеестрТочек::placeKey(double x, double y, PlaceKey& key) {
    if (std::isnan(x) || std::isnan(y))
        return false;
    // A place is compared as it is stored: two points written alike are one place.
    x = сантиметры(x);
    y = сантиметры(y);
    // -0 and 0 are one place.
    if (x == 0)
        x = 0;
    if (y == 0)
        y = 0;
    std::memcpy(&key.x, &x, sizeof x);
    std::memcpy(&key.y, &y, sizeof y);
    return true;
}

size_t РеестрТочек::PlaceHash::operator()(const PlaceKey& key) const noexcept {
    return std::hash<quint64>()(key.x) ^ (std::hash<quint64>()(key.y) * 0x9E3779B97F4A7C15ull);
}

void РеестрТочек::Добавить(double x, double y, const QString& designation) {
    m_points.push_back({x, y, designation});
    if (designation.isEmpty())
        return;
    PlaceKey key;
    if (placeKey(x, y, key))
        m_byPlace.try_emplace(key, ВГраница());
    m_designations.insert(designation.toCaseFolded());
}

int РеестрТочек::НайтиПоМесту(double x, double y) const {
    PlaceKey key;
    if (!placeKey(x, y, key))
        return -1;
    const auto found = m_byPlace.find(key);
    return found == m_byPlace.end() ? -1 : found->second;
}

bool РеестрТочек::ОбозначениеЗанято(const QString& designation) const {
    return m_designations.contains(designation.toCaseFolded());
}

const std::vector<ТаблицаРеестра>& ТаблицыРеестра(int версияXML) {
    // Every entry in scan order; the tables of part boundaries with a second designation and
    // pair of coordinates come in with generation 6.
    struct Entry {
        ТаблицаРеестра table;
        bool from6;
    };
    static const std::vector<Entry> all = {
        {{"ОбразуемыеУчастки", "ОУТочкиЗемУч", 1, 2, 3}, false},
        {{"ОбразуемыеУчастки", "ОУТочкиЧастиЗемУч", 1, 2, 3}, false},
        {{"ИзмененныеУчастки", "ИУГраницыЧастей", 1, 2, 3}, false},
        {{"ИзмененныеУчастки", "ИУГраницыЧасти", 1, 3, 4}, true},
        {{"ИзмененныеУчастки", "ИУГраницыЧасти", 2, 5, 6}, true},
        {{"УточняемыеУчастки", "УУТочки", 1, 3, 4}, false},
        {{"УточняемыеУчастки", "УУТочки", 2, 5, 6}, false},
        {{"УточняемыеУчастки", "УУГраницыЧасти", 1, 2, 3}, false},
        {{"УточняемыеУчастки", "УУУГраницыЧасти", 1, 3, 4}, true},
        {{"УточняемыеУчастки", "УУУГраницыЧасти", 2, 5, 6}, true},
        {{"ОбразуемыеЧасти", "ОбразЧастиА", 1, 2, 3}, false},
        {{"ОбразуемыеЧасти", "ОЧГраницыЧасти", 1, 3, 4}, true},
        {{"ОбразуемыеЧасти", "ОЧГраницыЧасти", 2, 5, 6}, true},
        {{"ГеодезическиеПостроения", "ГПТочки", 2, 3, 4}, false},
        {{"РасположениеУчастков", "РУТочки", 2, 3, 4}, false},
        {{"ЧертежУчастков", "ЧУТочки", 2, 3, 4}, false},
        {{"СхемаМежЗн", "СхемаМежЗнТочки", 2, 3, 4}, false},
        {{"АктСдачи", "АСТочки", 1, 2, 3}, false},
        {{"СхемаКПТ", "СхемаКПТТочки", 2, 3, 4}, false},
    };
    static const auto listed = [](bool generation6) {
        std::vector<ТаблицаРеестра> tables;
        for (const Entry& e : all)
            if (!e.from6 || generation6)
                tables.push_back(e.table);
        return tables;
    };
    static const std::vector<ТаблицаРеестра> before6 = listed(false);
    static const std::vector<ТаблицаРеестра> from6 = listed(true);
    return версияXML >= 6 ? from6 : before6;
}

namespace {

// Visits every non-empty point table of the scan list: entry, then tab order, then the grid.
void walkTables(const ТаблицыПлана& plan,
                const std::function<void(const ТаблицаРеестра&, const QString& tag, const TextGrid&)>& visit) {
    for (const auto& entry : ТаблицыРеестра(plan.ВерсияXML())) {
        const int tabs = plan.ЧислоВкладок();
        for (int tab = 0; tab < tabs; ++tab) {
            const QString tag = plan.ТегВкладки(tab);
            if (tag != entry.Раздел)
                continue;
            const int section = НомерРаздела(tag);
            const int instance = ЭкземплярВкладки(plan.ЗаголовокВкладки(tab));
            if (!plan.ЭкземплярЕсть(section, instance))
                continue;
            const TextGrid* grid = plan.Таблица(instance, entry.Таблица);
            if (ТаблицаПустая(grid, 0))
                continue;
            visit(entry, tag, *grid);
        }
    }
}

}  // namespace

РеестрТочек ТочкиВТаблицахПрограммы(const ТаблицыПлана& plan, const QString& КодРазделаУчастка) {
    РеестрТочек registry;
    walkTables(plan, [&](const ТаблицаРеестра& entry, const QString& tag, const TextGrid& grid) {
        for (int row = 1; row < grid.rows(); ++row) {
            QString x = grid.text(row, entry.ГрафаX);
            QString y = grid.text(row, entry.ГрафаY);
            QString designation = grid.text(row, entry.ГрафаОбозначения);
            const QString cleanX = ОчиститьТекстЯчейки(x, false);
            const QString cleanY = ОчиститьТекстЯчейки(y, false);
            const QString clean = ОчиститьТекстЯчейки(designation, false);
            auto absent = [](const QString& t) { return t.isEmpty() || t == u"-"; };
            if (absent(cleanX) || absent(cleanY) || absent(clean))
                continue;
            // A purely numeric designation is an existing point's number, which repeats from
            // section to section; it counts only in the section being edited.
            const bool gathered = !ОставитьЦифры(clean, 1).isEmpty() || tag == КодРазделаУчастка;
            if (!gathered)
                continue;
            // x and y were cleaned in place above: the coordinates are read from them, as typing
            // reads them; a point whose coordinate is no number is no place of the registry.
            const std::optional<double> X = ЧислоГрафы(x);
            const std::optional<double> Y = ЧислоГрафы(y);
            if (X && Y)
                registry.Добавить(*X, *Y, clean);
        }
    });
    if (registry.Записи().empty())
        registry.Добавить(0, 0, QString());
    return registry;
}

std::optional<int> НомерОбозначения(const QString& designation) {
    QString text = designation;
    if (!text.isEmpty() && text.front().toUpper() == u'Н')
        text = text.mid(1);
    const double number = ОкруглитьКЧетному(ЧислоТекста(text), 0);
    if (number > std::numeric_limits<int>::max() || number < std::numeric_limits<int>::min() || std::isnan(number))
        return std::nullopt;
    return static_cast<int>(number);
}

int НомерТочкиБольш(const ТаблицыПлана& plan) {
    int largest = 0;
    walkTables(plan, [&](const ТаблицаРеестра& entry, const QString&, const TextGrid& grid) {
        for (int row = 1; row < grid.rows(); ++row) {
            if (grid.isEmpty(row, entry.ГрафаОбозначения))
                continue;
            const QString designation = grid.text(row, entry.ГрафаОбозначения);
            const auto number = НомерОбозначения(designation);
            if (number && *number > largest)
                largest = *number;
        }
    });
    // The largest number the counter can take stays the answer rather than wrapping round.
    return largest == std::numeric_limits<int>::max() ? largest : largest + 1;
}
