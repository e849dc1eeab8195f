/*
 * Single-step arithmetic for a wheel turn; any direction that is not negative counts as away from
 * the user, zero included.
 */
#include "editor/MouseWheel.h"

int СтрокаПослеКолеса(int rows, int row, int direction) {
    if (rows <= 2)
        return row;
    if (direction < 0)
        return row < rows - 1 ? row + 1 : row;
    return row >= 2 ? row - 1 : row;
}

int ПрокруткаПослеКолеса(int value, int minimum, int maximum, int direction) {
    if (direction < 0)
        return value < maximum ? value + 1 : value;
    return value > minimum ? value - 1 : value;
}
