#include "editor/MouseWheel.h"

#include <cstdlib>

namespace {
int wheelDirection = 0;
constexpr int notch = 120;
}  // namespace

int НаправлениеКолеса() { return wheelDirection; }

void УстановитьНаправлениеКолеса(int direction) { wheelDirection = direction; }

WheelTurns::Step WheelTurns::take(int angleDelta, bool keysOrButtonsHeld) {
    Step step;
    if (angleDelta == 0)
        return step;  // a sideways turn
    if (keysOrButtonsHeld) {
        m_pending = 0;
    } else {
        if ((m_pending > 0) != (angleDelta > 0))
            m_pending = 0;  // a turn back starts afresh
        m_pending += angleDelta;
        if (std::abs(m_pending) < notch)
            return step;
        // Qt's positive delta is a turn away from the user.
        УстановитьНаправлениеКолеса(m_pending > 0 ? 1 : -1);
        m_pending = 0;
    }
    step.act = true;
    step.direction = НаправлениеКолеса() < 0 ? -1 : 1;
    return step;
}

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
