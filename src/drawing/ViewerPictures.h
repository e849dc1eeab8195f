#pragma once

#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "drawing/DrawingCanvas.h"
#include "drawing/LabelPlacementMemory.h"
#include "drawing/ViewState.h"
#include "drawing/ViewerLabelsAhead.h"
#include "geometry/DrawingLine.h"
#include "geometry/DrawingPoint.h"
#include "plan/SectionRasters.h"

class QThreadPool;
template <class T>
class QFutureWatcher;

// РисункиПросмотра: the pictures of the drawing viewer's views, labelled, as the window shows them.
// It keeps what makes the next picture cheaper: the labels placed at each scale (a pan draws them
// where they were), the texts' halos and layouts, the points as the workers draw them; and the
// workers of a large drawing: one draws the first picture of the view (its point labels put off,
// the contours' captions at their centres), another places the labels and draws the view with
// them (ViewerLabelsAhead). The window asks for a view and is told each picture that comes, with
// what it shows (its coordinate system, the selection's state, the placement it was drawn with);
// a picture of a view the window no longer shows is not told.
class РисункиПросмотра {
public:
    // A picture for the window.
    struct Рисунок {
        QImage изображение;
        // The picture's coordinate system (DrawingCanvas's scale) and the view's extents and pan
        // spans it was drawn with; nothing where the picture is the labels of the view shown,
        // drawn at its scale.
        struct Масштаб {
            bool есть = false;
            double слева = 0, сверху = 0, справа = 0, снизу = 0;
            СостояниеВида вид;
        };
        std::optional<Масштаб> масштаб;
        // The selection's state (НарисоватьЧертеж's status text), where the picture says one.
        std::optional<QString> состояние;
        // The placement the picture was drawn with (one that labels no point while they are put off).
        std::shared_ptr<const РасстановкаПодписейТочек> расстановка;
    };
    using Показать = std::function<void(Рисунок&& рисунок)>;

    // The view the window asks for: the model it shows (the drawing on the window's thread marks
    // the points it joins), the section's raster, the view state (the drawing writes the extents
    // and pan spans it fits), the picture's font and size; `вФоне`: a large drawing, drawn by
    // workers until its first picture and its labels placed by a worker.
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
    // copied when first needed). `показать` is told each picture; `заново`, that the view shown
    // is to be asked for again (its labels came for a view left meanwhile, their placement kept).
    РисункиПросмотра(QThreadPool& потокПодписей, QThreadPool& потокРисунков, std::shared_ptr<const МассивТочек> точки,
                     Показать показать, std::function<void()> заново);
    ~РисункиПросмотра();
    РисункиПросмотра(const РисункиПросмотра&) = delete;
    РисункиПросмотра& operator=(const РисункиПросмотра&) = delete;

    // The view drawn: at once on this thread, or by the workers.
    void нарисовать(const Вид& вид);
    // A style was edited: a placement made before serves no later view.
    void правка() { ++m_правок; }
    // The window draws a picture of its own (the raster being registered): whatever was asked for
    // before is for a view no longer shown.
    void рисуетОкно();

    // A worker draws the view shown, or its labels, or will.
    bool подписиВпереди() const { return m_впрок.ждет() || рисуетсяПервый(); }
    // A worker draws the first picture of a large drawing.
    bool рисуетсяПервый() const { return m_первый != nullptr; }
    // How many times the labels were placed, and how many workers placing them were told to stop.
    int расстановок() const { return m_подписи.сделано(); }
    int прервано() const { return m_впрок.прервано(); }

    // The halos and the layouts of the texts the window's own pictures draw.
    KeptHalos* ореолы() const { return m_ореолы.get(); }
    ShapedTexts* формы() { return &m_формы; }

private:
    // A worker's picture with the labels: shown when its view still is; its placement kept.
    void подписиГотовы(ЧертежСПодписями&& чертеж, bool текущий);
    // The job of a worker drawing the view asked for.
    ЗаданиеЧертежа задание(const Вид& вид);
    // The first picture drawn by a worker: shown, with the coordinate system, extents and state of
    // its drawing, when its view still is the one asked for.
    void первыйГотов();

    Показать m_показать;
    std::function<void()> m_заново;
    QThreadPool& m_потокРисунков;
    // The labels placed at the scale shown: a pan draws them where they were.
    ПамятьРасстановки m_подписи;
    // The halos of the texts the window and its workers draw.
    std::shared_ptr<KeptHalos> m_ореолы = std::make_shared<KeptHalos>();
    // The texts the window's own pictures draw, laid out once (the workers lay out their own).
    ShapedTexts m_формы{kФормТекстовОкна};
    // The labels of a large drawing placed and drawn by a worker.
    ПодписиВпрок m_впрок;
    quint64 m_правок = 0;  // style edits so far: a placement made before one serves no later view
    // The points as the workers draw them, of the version of the drawing after `m_правокСнимка` edits.
    std::shared_ptr<const МассивТочек> m_снимок;
    quint64 m_правокСнимка = 0;
    // The worker drawing the first picture of a large drawing, while none is shown; the view it
    // draws (the views asked for meanwhile count it on); the labels that came before it.
    std::unique_ptr<QFutureWatcher<ЧертежБезПодписей>> m_первый;
    quint64 m_видовДоПервого = 0;
    bool m_нарисован = false;
    std::optional<std::pair<ЧертежСПодписями, bool>> m_подписиДоПервого;
};
