#pragma once

// The mouse wheel of the editor windows: in a table (or a floating cell editor over one)
// it moves the current row, elsewhere it scrolls the section by one element, and in a
// list field it does nothing. Only the direction of a turn counts: one turn, however far,
// moves one step.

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

// Where a wheel step goes, by the control that has the focus.
enum class WheelTarget { Grid, Page, Nothing };

// The current row of a grid after one wheel step: towards the user the next row while
// there is one, away the previous while above row 1; a grid of two rows or fewer (one
// data row) does not move.
int СтрокаПослеКолеса(int rows, int row, int direction);
// The page scroll value after one wheel step, kept within min .. max.
int ПрокруткаПослеКолеса(int value, int minimum, int maximum, int direction);
