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
#include "drawing/DrawingModel.h"
#include "drawing/DrawingRoutine.h"
#include "drawing/DrawingViewer.h"
#include "drawing/LabelStatus.h"
#include "drawing/RasterRegistration.h"
#include "drawing/ViewerPictures.h"
#include "plan/SectionRasters.h"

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

// The picture box of the viewer: paints the drawing's cached image and reports the mouse. An
// image drawn for a view (its ground frame) other than the one shown, while the new one comes, is
// painted where that view puts its ground: moved by a pan, stretched by a zoom.
class DrawingViewerPicture : public QWidget {
    Q_OBJECT
public:
    explicit DrawingViewerPicture(QWidget* parent = nullptr);
    // The image and the frame it was drawn in (none: it fills the picture whatever the view).
    void setImage(const QImage& image, const std::optional<КадрЧертежа>& frame = std::nullopt);
    const QImage& image() const { return m_image; }
    // The frame of the view shown (none: the image's own).
    void showFrame(const std::optional<КадрЧертежа>& frame);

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
    std::optional<КадрЧертежа> m_imageFrame, m_viewFrame;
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
    int расстановокПодписей() const { return m_рисунки.расстановок(); }
    // The view asked for is not shown whole yet: a worker draws its picture (every view of a large
    // drawing; the picture before stays meanwhile), or places and draws its labels, which the
    // window shows when they come (ViewerPictures). Before the first picture of a large drawing
    // the picture shows nothing of the view yet.
    bool подписиВпереди() const { return m_рисунки.подписиВпереди(); }
    // A worker draws the picture of the view asked for (of a large drawing); the picture before
    // stays meanwhile.
    bool рисуетсяВид() const { return m_рисунки.рисуется(); }
    // A worker draws the window's first picture of a large drawing (the window open, the
    // status line saying so).
    bool рисуетсяПервый() const { return m_рисунки.рисуетсяПервый(); }
    // Off: the labels of any drawing are placed while it is drawn, as on paper (the benchmarks
    // set it beside the placing ahead).
    void расставлятьВФоне(bool да) { m_вФоне = да; }
    // How many workers placing labels were told to stop, their view left for another scale.
    int прерваноРасстановок() const { return m_рисунки.прервано(); }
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
    // A picture of the view: shown, with its coordinate system, the extents and pan spans it
    // was drawn with and the selection's state where it gives them, and what its labels say.
    void показатьРисунок(РисункиПросмотра::Рисунок&& рисунок);

    ОткрытиеПросмотра m_открытие;
    ПросмотрщикЧертежа m_viewer;
    QImage m_rasterImage;
    // The pictures of the views: drawn here or by the workers, the labels placed at each scale kept.
    РисункиПросмотра m_рисунки{потокПодписей(), потокПервогоЧертежа(), m_открытие.точкиРисунка,
                               [this](РисункиПросмотра::Рисунок&& рисунок) { показатьРисунок(std::move(рисунок)); }};
    QString m_сказано;    // what the status line said last of готово()
    bool m_вФоне = true;
    // A redraw was asked for while the window was hidden: drawn as the window shows.
    bool m_рисоватьПриПоказе = false;
    // The first picture drawn, or asked for on the next turn of the window's thread.
    bool m_показан = false;
    bool m_первыйЖдет = false;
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

    // The picture's coordinate system: of the view shown (its picture may still be coming).
    double m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
    bool m_scaleUsable = false;

    bool m_buttonDown = false;  // `КнопкаМышиНажата`
    bool m_dragging = false;    // `ВидПеретаскивается`
    QPointF m_pressAt;          // `ПозицияНажатия`
    bool m_placeStored = false;
    bool m_settingBars = false;
};
