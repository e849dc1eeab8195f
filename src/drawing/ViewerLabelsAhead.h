#pragma once

#include <QFont>
#include <QImage>
#include <QSize>
#include <QtGlobal>

#include <atomic>
#include <memory>
#include <optional>

#include "drawing/DrawingCanvas.h"
#include "drawing/LabelPlacementMemory.h"
#include "drawing/ViewState.h"
#include "geometry/DrawingLine.h"
#include "geometry/DrawingPoint.h"
#include "plan/SectionRasters.h"


// ViewerLabelsAhead: the jobs of the viewer's workers over a large drawing. Every view of it is
// drawn off the window's thread: one worker draws the view with the labels placed before at its
// scale (a pan), or without its point labels where none are (the contours' captions at their
// centres), while another places the labels and draws the view with them. A worker owns copies
// of all it draws: a window closed while one draws waits for nothing, and the picture goes nowhere.

// A drawing of at least so many points has its labels placed off the window's thread; a smaller
// one's are placed while it is drawn (a few milliseconds), so that its labels never flicker.
inline constexpr size_t kТочекДляРасстановкиВФоне = 1000;

// The viewer's window keeps the layouts of so many texts from redraw to redraw (half a kilobyte
// each: six megabytes at most; a drawing of more lays its texts out again as a first picture does).
inline constexpr qsizetype kФормТекстовОкна = 12'000;

// One redraw of the viewer as a worker makes it: copies of everything it draws (the points as the
// drawing reads them, shared by the jobs of one version of the drawing).
struct ЗаданиеЧертежа {
    std::shared_ptr<const МассивТочек> точки;
    МассивЛиний линии;
    РастрРаздела растр;
    QImage изображениеРастра;
    СостояниеВида вид;
    bool сокращатьНомера = false;
    QFont шрифт;
    QSize размер;
    // How many times the drawing was restyled before this redraw: a placement of another serves
    // no other.
    quint64 правок = 0;
    // The window's memory for this thread (ПамятьРасстановки::дляДругогоПотока): the texts'
    // sizes measured before and the placements kept; the placement made goes back to the window in
    // it.
    ПамятьРасстановки память;
    // The halos the worker's texts take theirs from: the window's, kept from job to job.
    std::shared_ptr<KeptHalos> ореолы;
    // Set when the view this job draws is left for one its placement cannot serve: the worker
    // ends short.
    std::shared_ptr<std::atomic<bool>> прервать;
    // The labels placed where the memory keeps none for the view; else put off (the point labels
    // left out, the contours' captions at their centres).
    bool расставить = true;
};

// The points as a drawing reads them, for the workers' copy: their places, names, contours,
// symbols, colours, line styles and the labels' italics and underline, and the next-point index
// as the drawing marks it; the rest of each record left empty (copying a large drawing's whole
// records held the window's thread). The workers draw them as they are, never marking them.
МассивТочек ТочкиРисунка(const МассивТочек& точки);

// Whether a placement made for one job serves another: the same picture's size, zoom, labels,
// fonts and drawing; a pan moves the view, not the scale.
bool РасстановкаПодходит(const ЗаданиеЧертежа& сделано, const ЗаданиеЧертежа& нужно);

// What a worker gives back: the picture of its view (a null image where the drawing failed or
// ended short) and what the window takes of its drawing with it: the picture's coordinate system,
// the extents and scroll ranges the drawing set in the view, the selection's state, the placement
// the picture was drawn with (one that labels no point where it was put off) and whether it was
// put off; the memory, with the placement made.
struct ЧертежВида {
    quint64 поколение = 0;
    QImage изображение;
    СостояниеВида вид;
    bool масштабЕсть = false;  // DrawingCanvas::scaleUsable and its scale
    double слева = 0, сверху = 0, справа = 0, снизу = 0;
    std::optional<QString> состояние;
    std::shared_ptr<const РасстановкаПодписейТочек> расстановка;
    bool подписиОтложены = false;
    ПамятьРасстановки память;
};

// The job drawn on the calling thread, the way the window draws a view: its labels placed, or
// put off where the job says so and the memory keeps none for the view.
ЧертежВида НарисоватьЗадание(ЗаданиеЧертежа задание, quint64 поколение);
