#pragma once

#include <QFont>
#include <QHash>
#include <QPointF>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "drawing/DrawingCanvas.h"
#include "drawing/LabelStyles.h"

class ПамятьРасстановки;
struct РасстановкаПодписейТочек;

// A line's style text as the line drawing reads it: the row of its style table and, for a
// solid line, the width it starts with.
struct РазборСтиляЛинии {
    int вид = 0;
    double миллиметров = 0;
    int пикселей = 0;
};

// A point's symbol text as the point drawing reads it: the symbol's row, the radius of the
// symbol's own circle in symbol units, and the radius circle in metres.
struct РазборСимволаТочки {
    int знак = 0;
    double кругЕдиниц = 1;
    double радиус = 0;
};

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
    // Points closer than this (ground metres) are one place for labels.
    double допускМест = 0;
    // Where the next point's label goes: the top left corner of its text; without it the label
    // starts one blank to the right of the point, its top at the point's height.
    std::optional<QPointF> уголПодписи;
    // The placement of the labels when the caller made it (a printed picture places them once for
    // its scale and its extents); else the pass places them, keeping the placement in `память`
    // when given, where a redraw at the same scale finds it.
    std::shared_ptr<const РасстановкаПодписейТочек> расстановка;
    ПамятьРасстановки* память = nullptr;

    // A printed picture: line widths in millimetres are widths on paper, and each kind of
    // label takes its font (ВидПодписи: points, plots, lengths). Nothing on the screen, where
    // every label takes the picture's font and widths follow the screen's pixel rule.
    bool бумага = false;
    std::optional<std::array<QFont, 3>> шрифтыПодписей;

    // The length labels of the lines drawn, kept here while it is set, to be printed over the
    // points' symbols drawn after the lines: the top left corner of each text, its text and colour.
    struct ПодписьДлины {
        QPointF угол;
        QString текст;
        int цвет = 0;
    };
    std::vector<ПодписьДлины>* подписиДлин = nullptr;

    // What the texts of the styles and colours read as, kept for the pass: a model repeats a
    // handful of them over thousands of records.
    QHash<QString, std::optional<int>> цвета;
    QHash<QString, РазборСтиляЛинии> стилиЛиний;
    QHash<QString, РазборСимволаТочки> символыТочек;

    // The colour a colour text names (ЦветПоИмени as a whole number); nothing when it does
    // not fit a colour value.
    std::optional<int> цвет(const QString& текст);

    // Before a label of that kind: its font on paper; the picture's font is kept on the screen.
    void шрифтПодписи(ВидПодписи вид) {
        if (шрифтыПодписей)
            холст.setFont((*шрифтыПодписей)[вид]);
    }
};
