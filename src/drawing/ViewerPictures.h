#pragma once

#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

#include "drawing/DrawingCanvas.h"
#include "drawing/LabelPlacementMemory.h"
#include "drawing/ViewState.h"
#include "drawing/ViewerLabelsAhead.h"
#include "geometry/DrawingLine.h"
#include "geometry/DrawingPoint.h"
#include "geometry/PlaneGeometry.h"
#include "plan/SectionRasters.h"

class QThreadPool;

// РисункиПросмотра: the pictures of the drawing viewer's views, labelled, as the window shows them.
// It keeps what makes the next picture cheaper: the labels placed at each scale (a pan draws them
// where they were), the texts' halos and layouts, the points as the workers draw them, the
// drawing's extents. A small drawing's view is drawn at once on the window's thread, its labels
// with it. Every view of a large one is drawn off the window's thread, as its first picture is:
// the window is given the view's coordinate system at once (the pointer and the pan work on it
// while the picture comes) and shows the picture before until the new one comes; one worker draws
// the view with the labels placed before at its scale (a pan), or without its point labels where
// none are (the contours' captions at their centres), and another places the labels of a scale
// not placed yet and draws the view with them. Each worker draws one view at a time: the views
// asked for while it works wait, the last one alone drawn next, and a placement no view asked for
// any longer needs is told to stop. A picture of a view the window no longer shows is not shown,
// nor one without labels after the view's labelled one; a placement is kept whatever view it came
// for. A worker owns copies of all it draws: the window closed, its picture goes nowhere.
class РисункиПросмотра {
public:
    // The picture's coordinate system (DrawingCanvas's scale) and the view's extents and pan spans
    // it is drawn with.
    struct Масштаб {
        bool есть = false;
        double слева = 0, сверху = 0, справа = 0, снизу = 0;
        СостояниеВида вид;
    };
    // A picture for the window.
    struct Рисунок {
        QImage изображение;
        Масштаб масштаб;
        // The selection's state (НарисоватьЧертеж's status text), where the picture says one.
        std::optional<QString> состояние;
        // The placement the picture was drawn with (one that labels no point while they are put off).
        std::shared_ptr<const РасстановкаПодписейТочек> расстановка;
    };
    using Показать = std::function<void(Рисунок&& рисунок)>;

    // The view the window asks for: the model it shows (the drawing on the window's thread marks
    // the points it joins), the section's raster, the view state (the drawing writes the extents
    // and pan spans it fits), the picture's font and size; `вФоне`: a large drawing, drawn off the
    // window's thread.
    struct Вид {
        МассивТочек* точки = nullptr;
        const МассивЛиний* линии = nullptr;
        const РастрРаздела* растр = nullptr;
        const QImage* изображениеРастра = nullptr;
        СостояниеВида* вид = nullptr;
        bool сокращатьНомера = false;
        QFont шрифт;
        QSize размер;
        bool вФоне = false;
    };

    // The workers run on `потокПодписей` and `потокРисунков` (the window's threads, kept while
    // the program runs, so that the fonts and glyphs they measured stay cached); `точки`: the
    // model's points as the workers draw them, where they were made as the model was read (else
    // copied when first needed). `показать` is told each picture to show.
    РисункиПросмотра(QThreadPool& потокПодписей, QThreadPool& потокРисунков, std::shared_ptr<const МассивТочек> точки,
                     Показать показать);
    ~РисункиПросмотра();
    РисункиПросмотра(const РисункиПросмотра&) = delete;
    РисункиПросмотра& operator=(const РисункиПросмотра&) = delete;

    // The view drawn: at once on this thread (`показать` told before this returns), or by the
    // workers: then its coordinate system, the extents and pan spans written into the view.
    std::optional<Масштаб> нарисовать(const Вид& вид);
    // A style was edited: a placement made before serves no later view.
    void правка() { ++m_правок; }
    // The window draws a picture of its own (the raster being registered): whatever was asked for
    // before is for a view no longer shown.
    void рисуетОкно();

    // The view asked for is not yet shown whole: its picture or its labels are coming.
    bool подписиВпереди() const { return рисуется() || подписиИдут(); }
    // A worker draws the picture of the view asked for.
    bool рисуется() const;
    // A worker draws the first picture: none is shown yet.
    bool рисуетсяПервый() const { return !m_показан && рисуется(); }
    // The picture shown waits for its labels, which a worker places.
    bool подписиИдут() const;
    // How many times the labels were placed, and how many workers placing them were told to stop.
    int расстановок() const { return m_подписи.сделано(); }
    int прервано() const { return m_прервано; }

    // The halos and the layouts of the texts the window's own pictures draw.
    KeptHalos* ореолы() const { return m_ореолы.get(); }
    ShapedTexts* формы() { return &m_формы; }

private:
    struct Работник;
    // A job to one of the workers: at once when it is free, else after the job at work.
    void заказать(Работник& работник, ЗаданиеЧертежа задание);
    void запустить(Работник& работник);
    void готово(Работник& работник);
    // What each worker gave.
    void рисунокГотов(ЧертежВида&& чертеж, quint64 принятоПрежде);
    void подписиГотовы(ЧертежВида&& чертеж);
    // The labels of the view asked for placed by a worker.
    void заказатьПодписи();
    void показать(ЧертежВида&& чертеж);
    // The job of a worker drawing the view asked for.
    ЗаданиеЧертежа задание(const Вид& вид);
    // The view drawn on the window's thread: a small drawing's.
    void нарисоватьЗдесь(const Вид& вид);

    Показать m_показать;
    // The labels placed at the scale shown and the one before (a zoom in and out again): a pan
    // draws them where they were. (A large drawing's placement is megabytes.)
    ПамятьРасстановки m_подписи{2};
    // The halos of the texts the window and its workers draw.
    std::shared_ptr<KeptHalos> m_ореолы = std::make_shared<KeptHalos>();
    // The texts the window's own pictures draw, laid out once (the workers lay out their own).
    ShapedTexts m_формы{kФормТекстовОкна};
    // The worker that draws the views (their labels as kept or put off), and the one that places
    // the labels.
    std::unique_ptr<Работник> m_рисунки, m_расстановка;
    quint64 m_правок = 0;  // style edits so far: a placement made before one serves no later view
    // The points as the workers draw them, of the version of the drawing after `m_правокСнимка`
    // edits; the points' extents, of the version after `m_правокГабаритов`.
    std::shared_ptr<const МассивТочек> m_снимок;
    quint64 m_правокСнимка = 0;
    std::optional<Габариты> m_габариты;
    quint64 m_правокГабаритов = 0;
    bool m_отрезкиОтмечены = false;
    // The view asked for last (its generation, its job), and what is shown of it.
    quint64 m_поколение = 0;
    std::optional<ЗаданиеЧертежа> m_вид;
    bool m_показан = false;          // a picture is shown
    quint64 m_показаноПоколение = 0;  // of that view
    bool m_показаныПодписи = false;   // with its labels
    bool m_ждатьПодписей = false;     // the picture shown waits for labels a worker places
    // The view whose labels were asked for last: another at its scale needs no placement of its own.
    std::optional<ЗаданиеЧертежа> m_заказаныПодписи;
    // Placements taken back from the workers so far: a view drawn before one came may find it now.
    quint64 m_принято = 0;
    int m_прервано = 0;
};
