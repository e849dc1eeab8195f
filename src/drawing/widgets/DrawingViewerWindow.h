#pragma once

#include <QDialog>
#include <QImage>
#include <QList>
#include <QPointF>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "app/WheelTurns.h"
#include "drawing/DrawingCanvas.h"
#include "drawing/DrawingModel.h"
#include "drawing/DrawingViewer.h"
#include "drawing/LabelPlacementMemory.h"
#include "drawing/LabelStatus.h"
#include "drawing/RasterRegistration.h"
#include "drawing/ViewerLabelsAhead.h"
#include "plan/SectionRasters.h"

template <class T>
class QFutureWatcher;
class QAction;
class QComboBox;
class QLabel;
class QScrollBar;
class QToolBar;

// What the viewer is opened over: the model it restyles, the section instance, the caption of
// the main window's tab, the section's raster record and whether plot numbers are shortened.
struct ОткрытиеПросмотра {
    НаборТочек* модель = nullptr;
    int раздел = 0;
    int экземпляр = 1;
    QString подписьВкладки;
    РастрРаздела* растр = nullptr;  // nullptr: the section has none
    bool сокращатьНомера = false;
    // N of the section's "Масштаб 1:" field, 0 when it holds none.
    double знаменательПечати = 0;
    // The raster record was emptied: the plan is marked changed and the main caption refreshed.
    std::function<void()> растрУдален;
    // Raster-insertion mode: the viewer shows the image of `растр` alone, in pixels, and
    // registers it by two control points; then it shows the drawing over it.
    bool вставкаРастра = false;
    // The registration completed: `растр` holds the registered record.
    std::function<void(const РастрРаздела&)> растрЗарегистрирован;
    // The points the model left out, for it cannot read them: the status line names them.
    QList<ТочкаВнеЧертежа> внеЧертежа;
    // The model's points as the workers draw them (ТочкиРисунка), made as the model was read,
    // off the window's thread; null: the window copies them when it first needs them.
    std::shared_ptr<const МассивТочек> точкиРисунка;
};

// The picture box of the viewer: paints the drawing's cached image and reports the mouse.
class DrawingViewerPicture : public QWidget {
    Q_OBJECT
public:
    explicit DrawingViewerPicture(QWidget* parent = nullptr);
    void setImage(const QImage& image);
    const QImage& image() const { return m_image; }

signals:
    // A new picture was set (a redraw, the labels coming).
    void imageShown();
    void pressed(QPointF position);
    void moved(QPointF position, bool buttonDown);
    void released(QPointF position);
    void resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage m_image;
};

// `frmView`: the modal drawing viewer. It zooms, pans and picks over the drawing of one section
// instance and restyles the selected point or line; the opener reads `ЧертежИзменен` and the
// records' changed flags afterwards.
class DrawingViewerWindow : public QDialog {
    Q_OBJECT
public:
    DrawingViewerWindow(const ОткрытиеПросмотра& открытие, QWidget* parent = nullptr);
    ~DrawingViewerWindow() override;

    // The start-up checks: false when the window refused to open (its message shown, its place
    // stored); the opener then does not show it.
    bool загрузить();

    ПросмотрщикЧертежа& просмотрщик() { return m_viewer; }
    const СостояниеВида& вид() const { return m_viewer.вид; }
    bool ЧертежИзменен() const { return m_viewer.ЧертежИзменен; }
    // `РежимВставкиРастра`: the raster is being registered.
    bool вставкаРастра() const { return m_вставка; }
    // The registration under way in raster-insertion mode; nullptr otherwise.
    const РегистрацияРастра* регистрация() const { return m_регистрация ? &*m_регистрация : nullptr; }

    // `ОбновитьЧертеж`: draws the model again into the picture.
    void ОбновитьЧертеж();
    void Увеличить();
    void Уменьшить();

    // The controls, for the tests.
    QAction* button(const QString& key) const;
    QComboBox* combo(int index) const;
    QScrollBar* horizontalBar() const { return m_hs; }
    QScrollBar* verticalBar() const { return m_vs; }
    QLabel* panel(int number) const;
    DrawingViewerPicture* picture() const { return m_picture; }
    // Ground coordinates (east, north) of a position on the picture and back.
    QPointF наЗемле(QPointF pixel) const;
    QPointF наКартинке(QPointF ground) const;
    const QImage& растр() const { return m_rasterImage; }
    // How many times the labels were placed since the window opened.
    int расстановокПодписей() const { return m_подписи.сделано(); }
    // The picture shows the view without its point labels, which a worker places and draws: the
    // window shows them when they come (ViewerLabelsAhead). Before the first picture of a large
    // drawing, which a worker draws too, the picture shows nothing of the view yet.
    bool подписиВпереди() const { return m_впрок.ждет() || рисуетсяПервый(); }
    // A worker draws the window's first picture of a large drawing (the window open, the
    // status line saying so).
    bool рисуетсяПервый() const { return m_первый != nullptr; }
    // Off: the labels of any drawing are placed while it is drawn, as on paper (the benchmarks
    // set it beside the placing ahead).
    void расставлятьВФоне(bool да) { m_вФоне = да; }
    // How many workers placing labels were told to stop, their view left for another scale.
    int прерваноРасстановок() const { return m_впрок.прервано(); }
    // The thread the workers place the labels on: one, kept while the program runs, so that the
    // fonts and glyphs it measured and drew stay cached for the next view.
    static QThreadPool& потокПодписей();
    // The thread that draws the first picture of a large drawing, kept as that one is.
    static QThreadPool& потокПервогоЧертежа();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void построить();
    void ЗаголовокОкна();
    void ОбновитьПанель();
    // What the status line says when nothing is selected: «Готово.», or the points left out; and
    // the labels of the picture shown that lie one on another and cannot be read there; while a
    // worker places the labels of the view shown, that they are coming.
    QString готово() const;
    // The status line says готово(), and the window knows it said it.
    void сказатьГотово();
    // The labels the picture shown cannot show legibly, from the placement it was drawn with: said
    // in the status line where it says «Готово.» (a point's or a line's state shown stays), all
    // of them in its tooltip.
    void сказатьОНечитаемых(const РасстановкаПодписейТочек* расстановка);
    void подсказкаСостояния();
    QString точкиВнеЧертежа() const;
    void показатьПанель(QComboBox* combo, const ПоказКомбо& показ);
    void послеПравки();
    void нажатие(QPointF pixel);
    void движение(QPointF pixel, bool buttonDown);
    void отпускание(QPointF pixel);
    void щелчокПанели();
    void выборВКомбо(int comboIndex, int item);
    void вводВКомбо(int comboIndex, const QString& text);
    void удалитьРастр();
    bool загрузитьРастр();
    bool загрузитьДляВставки();
    void точкаРастра(QPointF pixel);
    bool клавиша(QKeyEvent* event);
    void сохранитьПоложение();
    // A worker's picture with the labels: shown when its view still is; its placement kept.
    void подписиГотовы(ЧертежСПодписями&& чертеж, bool текущий);
    // The job of a worker drawing the view shown: the drawing as it is, the picture's size.
    ЗаданиеЧертежа заданиеВида(QSize size);
    // The window's first picture drawn by a worker: shown, with the coordinate system, extents
    // and state of its drawing, when its view still is the one asked for.
    void первыйГотов();

    ОткрытиеПросмотра m_открытие;
    ПросмотрщикЧертежа m_viewer;
    QImage m_rasterImage;
    // The labels placed at the scale shown: a pan draws them where they were.
    ПамятьРасстановки m_подписи;
    // The halos of the texts the window and its worker draw.
    std::shared_ptr<KeptHalos> m_ореолы = std::make_shared<KeptHalos>();
    // The texts the window's own pictures draw, laid out once (the worker lays out its own).
    ShapedTexts m_формы{kФормТекстовОкна};
    // The labels of a large drawing placed and drawn by a worker.
    ПодписиВпрок m_впрок{потокПодписей(), m_ореолы,
                         [this](ЧертежСПодписями&& чертеж, bool текущий) { подписиГотовы(std::move(чертеж), текущий); }};
    quint64 m_правок = 0;  // style edits so far: a placement made before one serves no later view
    // The points as the workers draw them, of the version of the drawing after `m_правокСнимка` edits.
    std::shared_ptr<const МассивТочек> m_снимок;
    quint64 m_правокСнимка = 0;
    QString m_сказано;    // what the status line said last of готово()
    bool m_вФоне = true;
    // A redraw was asked for while the window was hidden: drawn as the window shows.
    bool m_рисоватьПриПоказе = false;
    // The first picture drawn, or asked for on the next turn of the window's thread.
    bool m_показан = false;
    bool m_первыйЖдет = false;
    // The worker drawing the first picture of a large drawing, while none is shown; the view it
    // draws (the redraws asked for meanwhile count it on); the labels that came before it.
    std::unique_ptr<QFutureWatcher<ЧертежБезПодписей>> m_первый;
    quint64 m_видовДоПервого = 0;
    bool m_нарисован = false;
    std::optional<std::pair<ЧертежСПодписями, bool>> m_подписиДоПервого;
    // What the picture shown says of its labels that do not stand where they usually would.
    ПодписиВСостоянии m_оПодписях;
    WheelTurns m_wheel;
    bool m_вставка = false;
    std::optional<РегистрацияРастра> m_регистрация;

    QToolBar* m_toolBar = nullptr;
    QComboBox* m_combos[3] = {nullptr, nullptr, nullptr};
    DrawingViewerPicture* m_picture = nullptr;
    QScrollBar* m_hs = nullptr;
    QScrollBar* m_vs = nullptr;
    QLabel* m_panels[3] = {nullptr, nullptr, nullptr};

    // The picture's coordinate system after the last drawing.
    double m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
    bool m_scaleUsable = false;

    bool m_buttonDown = false;  // `КнопкаМышиНажата`
    bool m_dragging = false;    // `ВидПеретаскивается`
    QPointF m_pressAt;          // `ПозицияНажатия`
    bool m_placeStored = false;
    bool m_settingBars = false;
};
