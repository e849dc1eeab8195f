/*
 * Fills the empty designation cells of a point grid, reusing the designation already given to the
 * same place or handing out the next number. The list for the plan's schema generation tells which
 * columns to read; a row's two coordinate texts become numbers, and those are looked up in a
 * registry built once before the loop. A freshly numbered point is added to that registry, so the
 * rows depend on their order: each one sees what the rows before it added. The grid's redraw is
 * held off while the loop writes.
 */
#include <optional>
#include <utility>

#include "geometry/PointRenumbering.h"

#include "app/NumberReading.h"
#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "geometry/PlanTables.h"
#include "geometry/PointRegistry.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"

namespace {

bool пустоБезПробелов(const QString& text) {
    // A lone dash counts as blank too, so a refined pair filled with dashes falls back to the
    // existing pair in место.
    const QString trimmed = ОбрезатьПробелы(text);
    return trimmed.isEmpty() || trimmed == u"-";
}

// The refined pair of a table with two pairs, as the search (or the registration) sees it;
// 0 when the table has one pair.
int графаУточненных(const QString& key, int version, bool registration) {
    if (key == u"УУТочки")
        return 5;
    if (version == 4 && (key == u"ИУГраницыЧастей" || key == u"УУГраницыЧасти"))
        return 4;
    // Generation 6 differs by purpose: the search gets 0 and reads the existing pair, while the
    // registration takes the refined one in columns 5 and 6. Generation 7 gets 0 for both.
    if (key == u"ИУГраницыЧасти" || key == u"УУУГраницыЧасти" || key == u"ОЧГраницыЧасти") {
        if (version == 8 || (registration && version == 6))
            return 5;
    }
    return 0;
}

struct Место {
    QString x;
    QString y;
};

Место место(const TextGrid& grid, int row, const ТаблицаНумерации& entry, int refined) {
    if (refined > 0) {
        const QString& x = grid.text(row, refined);
        const QString& y = grid.text(row, refined + 1);
        // Both refined cells must be filled; a half-filled pair is passed over whole, so that X
        // and Y do not come from different pairs.
        if (!пустоБезПробелов(x) && !пустоБезПробелов(y))
            return {x, y};
    }
    return {grid.text(row, entry.ГрафаX), grid.text(row, entry.ГрафаY)};
}

// The position a place gives, each coordinate read as typing reads it; nothing when either is
// no number.
std::optional<std::pair<double, double>> положение(const Место& place) {
    const std::optional<double> x = ЧислоГрафы(place.x);
    const std::optional<double> y = ЧислоГрафы(place.y);
    if (!x || !y)
        return std::nullopt;
    return std::pair{*x, *y};
}

}  // namespace

// The lists are built once and live until the program ends, so the returned reference stays valid.
// Generation 3 gets before6, 4 and 5 get generation45.
const std::vector<ТаблицаНумерации>& ТаблицыНумерации(int версияXML) {
    static const std::vector<ТаблицаНумерации> before6 = {
        {"ОУТочкиЗемУч", 1, 2, 3},   {"ОУТочкиЧастиЗемУч", 1, 2, 3}, {"ИУГраницыЧастей", 1, 2, 3},
        {"УУТочки", 0, 3, 4},        {"УУГраницыЧасти", 1, 2, 3},    {"ОбразЧастиА", 1, 2, 3},
        {"ГПТочки", 2, 3, 4},        {"РУТочки", 2, 3, 4},           {"ЧУТочки", 2, 3, 4},
        {"АбрисАТочки", 2, 3, 4},    {"АбрисБТочки", 2, 3, 4},       {"АбрисВТочки", 2, 3, 4},
        {"АбрисГТочки", 2, 3, 4},    {"ИДГеоОснова", 1, 3, 4},       {"СхемаКПТТочки", 2, 3, 4},
    };
    static const std::vector<ТаблицаНумерации> generation45 = [] {
        auto list = before6;
        // Index 13 is the place of ИДГеоОснова in before6; an entry inserted ahead of it there
        // must move this index as well.
        list[13] = {"ИДГеоОснова", 1, 4, 5};
        return list;
    }();
    static const std::vector<ТаблицаНумерации> from6 = {
        {"ОУТочкиЗемУч", 1, 2, 3},    {"ОУТочкиЧастиЗемУч", 1, 2, 3}, {"ИУГраницыЧастей", 1, 2, 3},
        {"ИУГраницыЧасти", 0, 3, 4},  {"УУТочки", 0, 3, 4},           {"УУГраницыЧасти", 1, 2, 3},
        {"УУУГраницыЧасти", 0, 3, 4}, {"ОбразЧастиА", 1, 2, 3},       {"ОЧГраницыЧасти", 0, 3, 4},
        {"ГПТочки", 2, 3, 4},         {"РУТочки", 2, 3, 4},           {"ЧУТочки", 2, 3, 4},
        {"АбрисАТочки", 2, 3, 4},     {"АбрисБТочки", 2, 3, 4},       {"АбрисВТочки", 2, 3, 4},
        {"АбрисГТочки", 2, 3, 4},     {"ИДГеоОснова", 1, 4, 5},       {"СхемаКПТТочки", 2, 3, 4},
    };
    if (версияXML >= 6)
        return from6;
    return версияXML >= 4 ? generation45 : before6;
}

int ПеренумероватьТочки(const QString& key, TextGrid& grid, int first, int last, int currentColumn,
                        const ТаблицыПлана& plan, const QString& section, Prompter& asker) {
    const int version = plan.ВерсияXML();
    if (asker.message(QStringLiteral("Пронумеровать точки? (отмена будет невозможна)"), MessageButtons::YesNo,
                      MessageIcon::Question, {}, Answer::Yes)
        != Answer::Yes)
        return 0;
    const auto& tables = ТаблицыНумерации(version);
    const auto found = std::find_if(tables.begin(), tables.end(), [&](const auto& t) { return t.Таблица == key; });
    if (found == tables.end())
        return 0;
    // A copy, because the current column is filled in below and the shared list must stay as it
    // is.
    ТаблицаНумерации entry = *found;
    if (entry.ГрафаОбозначения == 0)
        entry.ГрафаОбозначения = currentColumn;
    const int col = entry.ГрафаОбозначения;

    const QString head = ОбрезатьПробелы(grid.text(first, col));
    // Decided once from the first row and kept for the whole range: "н7" or an empty cell there
    // gives "н13", while "12" gives plain "13".
    const QString prefix = grid.isEmpty(first, col) || (!head.isEmpty() && head.front().toUpper() == u'Н')
                               ? QStringLiteral("н")
                               : QString();
    // Both are taken before the first cell is written; from here on next++ and Добавить keep them
    // current without another scan of the plan.
    int next = НомерТочкиБольш(plan);
    РеестрТочек registry = ТочкиВТаблицахПрограммы(plan, section);
    const int searchPair = графаУточненных(key, version, false);
    const int registerPair = графаУточненных(key, version, true);

    int written = 0;
    const bool redraw = grid.redraw();
    grid.setRedraw(false);
    for (int row = first; row <= last && row < grid.rows(); ++row) {
        // Row 0 is passed over even when the range starts there.
        if (row < 1 || !grid.isEmpty(row, col))
            continue;
        // No position (a row that cannot be read included): nothing to number.
        const std::optional<std::pair<double, double>> search = положение(место(grid, row, entry, searchPair));
        if (!search)
            continue;
        const int at = registry.НайтиПоМесту(search->first, search->second);
        if (at >= 0 && !registry.Записи()[static_cast<size_t>(at)].Обозначение.isEmpty()) {
            grid.setText(row, col, registry.Записи()[static_cast<size_t>(at)].Обозначение);
            ++written;
            continue;
        }
        // The counter moves only here, so reused designations and skipped rows leave no gaps. With
        // 12 the largest number and new places A, B, C, A in empty rows, the cells become н13,
        // н14, н15 and again н13.
        const QString designation = prefix + QString::number(next++);
        grid.setText(row, col, designation);
        ++written;
        // The registered place may come from another pair than the one searched. If that pair is
        // no number, the cell keeps its new designation but the point does not join the registry.
        if (const std::optional<std::pair<double, double>> own = положение(место(grid, row, entry, registerPair)))
            registry.Добавить(own->first, own->second, designation);
    }
    grid.setRedraw(redraw);
    return written;
}
