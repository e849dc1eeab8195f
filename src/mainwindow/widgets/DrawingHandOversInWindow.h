#pragma once

#include "calc/HandOverCalls.h"

class CommandWindow;

// What the main window does with the calculations that hand a drawing field over: the dialog of
// extra connections of a line table and the scale of a drawing section, for the plan in the
// window.
class DrawingHandOversInWindow final : public ПередачиЧертежа {
public:
    explicit DrawingHandOversInWindow(CommandWindow& window) : m_window(window) {}
    bool дополнительныеСоединения(int element) override;
    bool масштаб(int element) override;

private:
    CommandWindow& m_window;
};
