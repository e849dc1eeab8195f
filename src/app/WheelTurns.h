#pragma once

// How the program reads the mouse wheel, shared by the editor windows and the drawing viewer.

// НаправлениеКолеса: -1 after a turn towards the user, +1 after one away from the user;
// 0 at the start of the program, which counts as away. Shared by every window.
int НаправлениеКолеса();
void УстановитьНаправлениеКолеса(int direction);

// Reads wheel turns as notches of 120 (an eighth of a degree each, as Qt reports them).
// A turn with nothing held sets the direction: one, two or three notches at once do so
// at once; the small steps of a high-resolution wheel or a touchpad are summed until they
// make a notch, and only then count. A turn with a key or a mouse button held leaves the
// direction as it was and moves in it.
class WheelTurns {
public:
    struct Step {
        bool act = false;
        int direction = 1;  // -1 towards the user, +1 away
    };
    Step take(int angleDelta, bool keysOrButtonsHeld);

private:
    int m_pending = 0;
};
