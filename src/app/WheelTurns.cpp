#include <cstdlib>

#include "app/WheelTurns.h"

namespace {
int направлениеКолесаПрограммы = 0;
constexpr int зубецКолеса = 120;
}  // namespace

int НаправлениеКолеса() { return направлениеКолесаПрограммы; }

void УстановитьНаправлениеКолеса(int direction) { направлениеКолесаПрограммы = direction; }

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
        if (std::abs(m_pending) < зубецКолеса)
            return step;
        // Qt's positive delta is a turn away from the user.
        УстановитьНаправлениеКолеса(m_pending > 0 ? 1 : -1);
        m_pending = 0;
    }
    step.act = true;
    step.direction = НаправлениеКолеса() < 0 ? -1 : 1;
    return step;
}
