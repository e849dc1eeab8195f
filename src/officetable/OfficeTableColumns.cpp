/*
 * Rebuilds a table without the grid columns flagged as slivers, keeping texts and merged cells
 * aligned. Old columns are first mapped to new numbers, then each row is copied cell by cell while
 * its covered places are re-keyed and re-measured. Both results replace the members together at
 * the end.
 */
#include <QStringList>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "officetable/OfficeTable.h"

namespace {

// The grid columns that stay, counted: column c (from 1) becomes number[c]; a column left out
// takes the number of the next one that stays.
std::vector<int> НовыеНомера(const std::vector<bool>& slivers, int columns) {
    // Index 0 is unused, and the extra last slot serves a start past the table. With 4 columns and
    // column 2 left out, columns 1 to 5 become 1, 2, 2, 3, 4.
    std::vector<int> number(static_cast<size_t>(columns) + 2, 0);
    int kept = 0;
    for (int c = 1; c <= columns; ++c) {
        const bool out = c <= static_cast<int>(slivers.size()) && slivers[static_cast<size_t>(c - 1)];
        number[static_cast<size_t>(c)] = out ? kept + 1 : ++kept;
    }
    number[static_cast<size_t>(columns) + 1] = kept + 1;
    return number;
}

}  // namespace

void ТаблицаОфиса::УбратьСтолбцы(const std::vector<bool>& slivers) {
    if (std::none_of(slivers.begin(), slivers.end(), [](bool out) { return out; }))
        return;
    const auto sliver = [&slivers](int c) {
        return c >= 1 && c <= static_cast<int>(slivers.size()) && slivers[static_cast<size_t>(c - 1)];
    };
    const int columns = std::max(ЧислоСтолбцов(), static_cast<int>(slivers.size()));
    const std::vector<int> number = НовыеНомера(slivers, columns);
    // The columns of [first, first + width) that stay, at least one.
    const auto width = [&sliver](int first, int span) {
        int kept = 0;
        for (int c = first; c < first + span; ++c)
            kept += sliver(c) ? 0 : 1;
        return std::max(kept, 1);
    };
    std::vector<QStringList> rows;
    std::map<std::pair<int, int>, ЗакрытаяЯчейка> covered;
    for (int r = 1; r <= ЧислоСтрок(); ++r) {
        const QStringList& row = Строки[static_cast<size_t>(r - 1)];
        QStringList kept;
        // The text of a merged cell that begins in a column left out, for the next column.
        std::optional<QString> carried;
        for (int c = 1; c <= row.size(); ++c) {
            const ЗакрытаяЯчейка* cover = Закрыта(r, c);
            if (sliver(c)) {
                // An uncovered place whose right neighbour is covered from this very column is
                // where the merged cell begins, so its text would be lost with the column.
                const ЗакрытаяЯчейка* next = Закрыта(r, c + 1);
                if (!cover && next && next->Начало == c)
                    carried = row[c - 1];
                continue;
            }
            // This place becomes the merged cell's first one, so it takes the text and gets no
            // covered entry.
            if (carried && cover && cover->Начало < c && sliver(cover->Начало)) {
                kept << *carried;
                carried.reset();
                continue;
            }
            carried.reset();
            kept << row[c - 1];
            if (cover) {
                // An unknown start (0) falls back to the place itself.
                const int start = cover->Начало > 0 ? cover->Начало : c;
                covered[{r, static_cast<int>(kept.size())}] = {cover->Текст, width(start, cover->Столбцов),
                                                               number[static_cast<size_t>(std::min(start, columns + 1))],
                                                               cover->Строка};
            }
        }
        rows.push_back(kept);
    }
    // Закрыта and `row` read the old members throughout the loop, so they are replaced only here.
    Строки = std::move(rows);
    Закрытые = std::move(covered);
}
