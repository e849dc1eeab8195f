/*
 * Converts between column shares in percent and whole-twip widths. By description the way is
 * one-directional, from share to width; after a resize ПересчитатьШириныГраф first derives a share
 * from the current width, stores it, and then sets the width from it.
 */
#include <algorithm>
#include <cmath>

#include "editor/ColumnWidths.h"

#include "plan/TextGrid.h"

int ШиринаГрафыВТвипах(double percent, double gridWidth) {
    return static_cast<int>(std::nearbyint(percent * gridWidth / 100.0));
}

int ШиринаНомеровСтрок(double gridWidth) { return static_cast<int>(std::nearbyint(gridWidth / 10.0)); }

void ЗадатьШириныГрафПоДолям(TextGrid& grid, double gridWidth, const QList<double>& доли) {
    // Column 0 has no share, hence cols() - 1; a shorter list leaves the columns past its end
    // unchanged.
    const int count = std::min(grid.cols() - 1, static_cast<int>(доли.size()));
    for (int col = 1; col <= count; ++col)
        if (const double percent = доли[col - 1]; percent > -1)
            grid.setColWidth(col, ШиринаГрафыВТвипах(percent, gridWidth));
    grid.setColWidth(0, ШиринаНомеровСтрок(gridWidth));
}

void ПересчитатьШириныГраф(TextGrid& grid, double gridWidth, bool byDescription, double widthBefore,
                           const std::function<double(int col)>& percentOf,
                           const std::function<void(int col, double percent)>& setPercent) {
    if (byDescription) {
        QList<double> доли;
        for (int col = 1; col < grid.cols(); ++col)
            доли.append(percentOf(col));
        ЗадатьШириныГрафПоДолям(grid, gridWidth, доли);
        return;
    }
    for (int col = 1; col < grid.cols(); ++col) {
        const double percent = percentOf(col);
        // Written as a negation so that NaN is skipped too.
        if (!(percent > -1))
            continue;
        if (widthBefore > 0 && grid.colWidth(col) > 0) {
            // A column 1000 wide in a grid of 6000 gives 16.67, stored as 17, so in a new width of
            // 9000 it gets 1530.
            const double share = std::nearbyint(grid.colWidth(col) * 100.0 / widthBefore);
            if (share > 0) {
                setPercent(col, share);
                grid.setColWidth(col, ШиринаГрафыВТвипах(share, gridWidth));
            }
        }
    }
    grid.setColWidth(0, ШиринаНомеровСтрок(gridWidth));
}
