#include "editor/ColumnWidths.h"

#include "plan/TextGrid.h"

#include <cmath>

int ШиринаГрафыВТвипах(double percent, double gridWidth) {
    return static_cast<int>(std::nearbyint(percent * gridWidth / 100.0));
}

int ШиринаНомеровСтрок(double gridWidth) { return static_cast<int>(std::nearbyint(gridWidth / 10.0)); }

void ПересчитатьШириныГраф(TextGrid& grid, double gridWidth, bool byDescription, double widthBefore,
                           const std::function<double(int col)>& percentOf,
                           const std::function<void(int col, double percent)>& setPercent) {
    for (int col = 1; col < grid.cols(); ++col) {
        const double percent = percentOf(col);
        if (!(percent > -1))
            continue;
        if (!byDescription && widthBefore > 0 && grid.colWidth(col) > 0) {
            const double share = std::nearbyint(grid.colWidth(col) * 100.0 / widthBefore);
            if (share > 0) {
                setPercent(col, share);
                grid.setColWidth(col, ШиринаГрафыВТвипах(share, gridWidth));
            }
        } else if (byDescription) {
            grid.setColWidth(col, ШиринаГрафыВТвипах(percent, gridWidth));
        }
    }
    grid.setColWidth(0, ШиринаНомеровСтрок(gridWidth));
}
