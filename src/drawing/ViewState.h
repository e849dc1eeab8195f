#pragma once

// What the drawing viewer keeps of its view between redraws: the drawing routine reads the
// zoom, the pan position, the selection and the labels button, and writes the fitted extents
// and the pan spans back for the viewer's pan and mouse code.

// A scroll bar's range and position.
struct ПолосаПрокрутки {
    int минимум = -1000;
    int максимум = 1000;
    int значение = 0;
};

struct СостояниеВида {
    // `ФормаЗагружена`: the viewer has finished loading; nothing is drawn before.
    bool ФормаЗагружена = true;
    // The view extents in metres after the fit (X north, Y east).
    double ГабаритМинX = 0;
    double ГабаритМаксX = 0;
    double ГабаритМинY = 0;
    double ГабаритМаксY = 0;
    // The ground distance a scroll bar moved from its middle to an end pans the view (north, east).
    double ДиапазонПрокруткиX = 0;
    double ДиапазонПрокруткиY = 0;
    // Zoom: 1 shows the fitted view, smaller values zoom in.
    float МасштабВида = 1;
    // The selected point, -1 for none.
    int ВыбраннаяТочка = -1;
    // The selected line, -1 for none: 0..n the contour segment that starts at point i,
    // n + 1 + k line k of the free lines.
    int ВыбраннаяЛиния = -1;
    // `VS1` (north pan) and `HS1` (east pan).
    ПолосаПрокрутки VS1;
    ПолосаПрокрутки HS1;
    // `keyABC` pressed: point labels and length labels are drawn.
    bool keyABC = true;
    // N of the section's printed scale 1:N, 0 when the section has none: points the print
    // cannot show apart are one place for labels on the screen too. Without a scale, points
    // closer than half a millimetre of the screen are.
    double ЗнаменательПечати = 0;
};
