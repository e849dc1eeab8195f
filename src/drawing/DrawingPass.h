#pragma once

#include "drawing/DrawingCanvas.h"
#include "drawing/LabelStyles.h"

#include <QFont>

#include <array>
#include <optional>

// The state one drawing of a model carries from line to line and point to point: the canvas
// with its coordinate system (east horizontal, north vertical, metres), the symbol unit u (the
// ground length of 50 twips of the picture's width), the working size s that the last double
// line, wide dotted line or point symbol left, and whether labels are drawn.
struct ПроходЧертежа {
    explicit ПроходЧертежа(DrawingCanvas& холст) : холст(холст) {}

    DrawingCanvas& холст;
    double u = 0;
    double s = 0;
    bool подписи = true;

    // A printed picture: line widths in millimetres are widths on paper, and each kind of
    // label takes its font (ВидПодписи: points, plots, lengths). Nothing on the screen, where
    // every label takes the picture's font and widths follow the screen's pixel rule.
    bool бумага = false;
    std::optional<std::array<QFont, 3>> шрифтыПодписей;

    // Before a label of that kind: its font on paper; the picture's font is kept on the screen.
    void шрифтПодписи(ВидПодписи вид) {
        if (шрифтыПодписей)
            холст.setFont((*шрифтыПодписей)[вид]);
    }
};
