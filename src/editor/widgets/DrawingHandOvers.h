#pragma once

#include "calc/HandOverCalls.h"

class MainWindow;

// What the main window does with the calculations that hand a drawing field over: the scale
// of a drawing section is computed for the plan in the window. The dialog of extra connections
// is not in the program yet: its keys say so.
class DrawingHandOvers final : public ПередачиЧертежа {
public:
    explicit DrawingHandOvers(MainWindow& window) : m_window(window) {}
    bool дополнительныеСоединения(int element) override;
    bool масштаб(int element) override;

private:
    MainWindow& m_window;
};
