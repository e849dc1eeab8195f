#pragma once

#include <QFont>
#include <QImage>
#include <QSize>
#include <QtGlobal>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "drawing/DrawingCanvas.h"
#include "drawing/LabelPlacementMemory.h"
#include "drawing/ViewState.h"
#include "geometry/DrawingLine.h"
#include "geometry/DrawingPoint.h"
#include "plan/SectionRasters.h"

class QThreadPool;

// ViewerLabelsAhead: the viewer's point labels of a large drawing placed off the window's thread.
// The window draws the view at once without its point labels (the contours' captions at their
// centres), while a worker draws the same view again with them, placing them; the window shows
// the worker's picture when it comes, and keeps its placement for the next redraw at that scale.
// A picture of a view the window no longer shows (a pan, a zoom, a style edited meanwhile) is
// dropped, its placement kept all the same: the memory serves it only where the points and the
// scale are those it was made for. One worker at a time: the views asked for while it works wait,
// the last one alone drawn next; a worker whose placement cannot serve the view asked for now
// (another scale, size, labels or styles) is told to stop, and ends as soon as it sees it. A
// window closed while a worker draws waits for nothing: the worker owns copies of all it draws,
// and its picture goes nowhere. The window and its worker keep the texts' halos in one store.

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
    // sizes measured before; the placement made goes back to the window in it.
    ПамятьРасстановки память;
    // The halos the worker's texts take theirs from: the window's, kept from job to job (set by
    // ПодписиВпрок).
    std::shared_ptr<KeptHalos> ореолы;
    // Set when the view this job draws is left for one its placement cannot serve (set by
    // ПодписиВпрок): the worker ends short.
    std::shared_ptr<std::atomic<bool>> прервать;
};

// The points as a drawing reads them, for a worker's copy: their places, names, contours, symbols,
// colours, line styles and the labels' italics and underline; the rest of each record left empty
// (copying a large drawing's whole records held the window's thread).
МассивТочек ТочкиРисунка(const МассивТочек& точки);

// Whether a placement made for one job serves another: the same picture's size, zoom, labels,
// fonts and drawing; a pan moves the view, not the scale.
bool РасстановкаПодходит(const ЗаданиеЧертежа& сделано, const ЗаданиеЧертежа& нужно);

// What a worker gives back: the picture of its view with the labels (a null image where the
// drawing failed), its memory.
struct ЧертежСПодписями {
    quint64 поколение = 0;
    QImage изображение;  // null where the drawing failed or ended short
    ПамятьРасстановки память;
};

// The job drawn with its labels on the calling thread, the way the window draws it.
ЧертежСПодписями НарисоватьЗадание(ЗаданиеЧертежа задание, quint64 поколение);

// The job drawn on the calling thread the way the window draws a view whose labels a worker
// places: the points' labels put off (the contours' captions at their centres). What the window
// takes of its own drawing comes with the picture: the picture's coordinate system, the extents
// and scroll ranges the drawing set in the view, the selection's state.
struct ЧертежБезПодписей {
    quint64 поколение = 0;
    QImage изображение;  // null where the drawing failed
    СостояниеВида вид;
    bool масштабЕсть = false;  // DrawingCanvas::scaleUsable and its scale
    double слева = 0, сверху = 0, справа = 0, снизу = 0;
    std::optional<QString> состояние;
    // The placement the picture was drawn with (one that labels no point).
    std::shared_ptr<const РасстановкаПодписейТочек> расстановка;
};
ЧертежБезПодписей НарисоватьБезПодписей(ЗаданиеЧертежа задание, quint64 поколение);

class ПодписиВпрок {
public:
    // Told on the window's thread as each worker ends: its result, and whether its view is the
    // one shown (no redraw since it was asked for).
    using Готово = std::function<void(ЧертежСПодписями&& чертеж, bool текущий)>;
    // The workers run on `поток` (the window gives one thread kept while the program runs, so
    // that the fonts and glyphs it measured stay cached for the next view) and keep the texts'
    // halos in `ореолы`, the window's store.
    ПодписиВпрок(QThreadPool& поток, std::shared_ptr<KeptHalos> ореолы, Готово готово);
    ~ПодписиВпрок();
    ПодписиВпрок(const ПодписиВпрок&) = delete;
    ПодписиВпрок& operator=(const ПодписиВпрок&) = delete;

    // A redraw of the window: whatever was asked for before is for a view no longer shown.
    void новыйВид();
    // The labels of the view shown, drawn by a worker: at once, or after the one at work.
    void заказать(ЗаданиеЧертежа задание);
    // A worker draws the view shown, or will.
    bool ждет() const { return m_ждет; }
    // How many workers were started, and told to stop (for the tests and the benchmarks).
    int запущено() const { return m_запущено; }
    int прервано() const { return m_прервано; }

private:
    struct Работа;
    void запустить();
    void завершено();

    QThreadPool& m_поток;
    Готово m_готово;
    quint64 m_поколение = 0;
    bool m_ждет = false;
    int m_запущено = 0;
    int m_прервано = 0;
    std::unique_ptr<Работа> m_работа;
    // What the worker at work draws: all but its copies of the drawing.
    ЗаданиеЧертежа m_рисует;
    std::optional<ЗаданиеЧертежа> m_очередное;
    // The window's halos: a worker let go keeps them alive.
    std::shared_ptr<KeptHalos> m_ореолы;
};
