#pragma once

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "drawing/DrawingCanvas.h"
#include "drawing/DrawingPass.h"
#include "drawing/LabelStyles.h"
#include "drawing/PointLabelPlacement.h"
#include "drawing/ViewState.h"
#include "geometry/DrawingLine.h"
#include "geometry/DrawingPoint.h"
#include "geometry/PlaneGeometry.h"
#include "geometry/PointSet.h"
#include "plan/SectionRasters.h"

// The drawing of a section instance: its registered raster under everything, the free lines,
// the contours (each run of consecutive points with one contour key an open polyline, labelled
// with the key at the centre of the run's box), then the points with their symbols and labels.

// `КороткийКадНомер`: the contour label of a key. The key is trimmed of blanks in place; with
// the shorten flag a cadastral number keeps its tail: "1:2:3:4:ЗУ1" gives ":4:ЗУ1" (a ":ЗУ"
// designation needs exactly four ":", "1:2:3:ЗУ1" stays whole), "1:2:3:15" gives ":15".
QString КороткийКадНомер(QString& текст, bool сократить);

// The shorten flag of the plan: the check box `МППечСокКадНомера` ("Печатать сокращенные
// кадастровые номера участков в графической части"); clear when the description lacks it.
bool СокращатьКадНомера(const ПоляНастроекПодписей& поля);

// The contours of the drawing: each run of consecutive points with one contour key, its caption
// (`КороткийКадНомер` of the key), the box of its points and its closed rings (КольцаКонтура), in
// the points' order.
struct КонтурЧертежа {
    QString текст;
    Габариты рамка;
    std::vector<std::vector<QPointF>> кольца;
};
std::vector<КонтурЧертежа> КонтурыЧертежа(const МассивТочек& точки, bool сокращатьНомера);
// What the label placement is given of a contour's caption `размер` large.
ПодписьКонтура ПодписьКонтураЧертежа(const КонтурЧертежа& контур, QSizeF размер);

// The extents of a drawing: the points' box widened by the radii their symbol texts hold, and
// the registered raster's ground rectangle. With neither, the empty box (1e15 .. -1e15);
// the free lines never enter it.
Габариты ГабаритыЧертежа(const МассивТочек& точки, const МассивЛиний& линии, const РастрРаздела& растр);
// The extents `box` widened to the registered raster's ground rectangle.
Габариты ГабаритыСРастром(Габариты box, const РастрРаздела& растр);

// What one picture places its labels by, on the screen and on paper alike: its resolution and
// scale, its label fonts, and the room its symbols, pens and halos take there.
struct МерыПодписейРисунка {
    double dpi = 96;             // the picture's resolution
    double пиксель = 0;          // a pixel of the picture in ground units (east)
    // Sizes in the picture's pixels in ground units (east, north).
    std::function<QSizeF(QSizeF)> вЕдиницах;
    double экранныйПиксель = 0;  // a pixel of the screen, 1/96 inch on paper, in ground units
    double u = 0;                // the symbol unit
    double перо = 1;             // a point's dot, in pixels of the screen
    std::optional<double> мм;    // a millimetre of paper in ground units: a printed picture
    bool подписи = true;         // the point and length labels are drawn
    double допуск = 0;           // points closer than this are one place
    std::array<QFont, 3> шрифты;  // the labels' fonts by their kind (ВидПодписи)
    std::optional<РазмерыПодписейТочек::Рамка> рамка;  // the printed frame
    // What a kept placement is looked up by besides the points and the fonts: the scale (ground
    // units a pixel, or the scale's denominator) and whatever else places the labels.
    double масштабX = 0, масштабY = 0;
    QString ключ;
    // A picture that shows a part of a large drawing (`видно`, east and north) places first the
    // labels of that part with a margin around it (`область`: the points in it, the contours'
    // captions that reach into it); the rest stays unplaced until a view shows it.
    std::optional<РазмерыПодписейТочек::Рамка> область, видно;
    // Where the labels' texts are laid out once for the picture that draws them (its canvas's
    // store, on its thread); none: each measured alone.
    ShapedTexts* формы = nullptr;
};

// `РасставитьПодписиТочек` for one picture: the sizes of its labels, the symbols and the rest of
// its ink at its scale, the texts measured in its fonts at its resolution, and the contours'
// captions; the placement kept in `память` for that scale and those fonts (and the texts' sizes,
// which do not change with the scale), else made now and kept there. The screen and paper place
// their labels through this one routine.
std::shared_ptr<const РасстановкаПодписейТочек> РасставитьПодписиРисунка(const МассивТочек& точки, const МассивЛиний& линии,
                                                                        const std::vector<КонтурЧертежа>& контуры,
                                                                        const МерыПодписейРисунка& меры,
                                                                        ПамятьРасстановки* память);

// The model's part of the drawing in the pass's coordinate system: the free lines, the contour
// segments and labels, the points. Each point from which a contour segment is drawn gets the
// index of the next point as its next-point index; the others keep theirs. Each point label goes
// where `РасставитьПодписиТочек` places it at the pass's scale; returns that placement (nothing
// while labels are off).
РасстановкаПодписейТочек НарисоватьСодержимое(ПроходЧертежа& проход, МассивТочек& точки, const МассивЛиний& линии, bool сокращатьНомера);
// The same over points it leaves as they are, the next-point indexes written into `отмечать` (the
// same points elsewhere) where given.
РасстановкаПодписейТочек НарисоватьСодержимое(ПроходЧертежа& проход, const МассивТочек& точки, const МассивЛиний& линии,
                                              bool сокращатьНомера, МассивТочек* отмечать);

// The ground coordinates of a picture's edges (east horizontal, north vertical, metres): its
// left, top, right and bottom, top above bottom.
struct КадрЧертежа {
    double слева = 0, сверху = 0, справа = 0, снизу = 0;
};

// What draws a picture of the drawing besides its frame: the scale 1:N it stands for (its points
// closer than half a millimetre of paper at that scale are one place; none: half a millimetre of
// the screen at the picture's own scale), whether the point and length labels are drawn, where
// their placement is kept (ПроходЧертежа::память) or the placement made for the picture before;
// on paper the labels' fonts by their kind, the line widths in millimetres of paper.
struct ПараметрыКадра {
    double знаменатель = 0;
    bool подписи = true;
    ПамятьРасстановки* память = nullptr;
    std::shared_ptr<const РасстановкаПодписейТочек> расстановка;
    std::optional<std::array<QFont, 3>> шрифтыБумаги;
    // Where the points the contour segments leave get the next-point index (the points drawn, of
    // the model the picture is of); none: the points' own stay as they are.
    МассивТочек* отмечать = nullptr;
};

// What a picture drawn in its frame leaves: the placement of its labels and the working size s
// the last symbol or double line left (the selection's marks are drawn in it).
struct НарисованныйКадр {
    РасстановкаПодписейТочек расстановка;
    double s = 0;
};

// One picture of the drawing, on the screen and on paper alike: the canvas's coordinate system
// set to the frame, the symbol unit the ground length of 50 twips of the picture's width, the
// registered raster painted under everything (a null image left out), then the model's part
// (НарисоватьСодержимое).
НарисованныйКадр НарисоватьКадр(DrawingCanvas& холст, const МассивТочек& точки, const МассивЛиний& линии,
                                const РастрРаздела& растр, const QImage& изображениеРастра, const КадрЧертежа& кадр,
                                const ПараметрыКадра& параметры, bool сокращатьНомера);

// The viewer's frame of the drawing of extents `габариты` in a picture `ширина` × `высота` twips:
// the extents widened on one axis to the picture's proportions, a tenth of margin, zoomed and
// panned as the view says. The view gets the fitted extents and the pan spans.
КадрЧертежа КадрВида(const Габариты& габариты, double ширина, double высота, СостояниеВида& вид);

// `НарисоватьЧертеж`: the whole drawing into the viewer's picture, fitted to it with a margin of
// a tenth, zoomed and panned as the view says, and the selected point or line marked. The view
// gets the fitted extents and the pan spans. Returns the selection's status text ("Точка №н1:
// x = 10; y = 20", "Линия: x1 = …"), nothing when no selection is marked. A raster image that
// failed to load (a null image) is left out; its registered rectangle still counts in the fit.
// With `память` the labels placed at a scale are kept there and a redraw at that scale (a pan)
// takes them as they are.
std::optional<QString> НарисоватьЧертеж(DrawingCanvas& холст, МассивТочек& точки, const МассивЛиний& линии,
                                        const РастрРаздела& растр, const QImage& изображениеРастра,
                                        СостояниеВида& вид, bool сокращатьНомера, ПамятьРасстановки* память = nullptr);
// The same over points it leaves as they are (a worker's drawing of the points the window shares
// with others, their next-point indexes set before): the selected segment is marked as far as the
// point its start's index names.
std::optional<QString> НарисоватьЧертеж(DrawingCanvas& холст, const МассивТочек& точки, const МассивЛиний& линии,
                                        const РастрРаздела& растр, const QImage& изображениеРастра,
                                        СостояниеВида& вид, bool сокращатьНомера, ПамятьРасстановки* память = nullptr);

// The selection's status text НарисоватьЧертеж gives: "Точка №н1: x = 10; y = 20" for the point
// selected, "Линия: x1 = …" for the line (a contour segment as far as the point its start leads
// to); nothing when no selection is marked.
std::optional<QString> СостояниеВыбора(const МассивТочек& точки, const МассивЛиний& линии, const СостояниеВида& вид);

// The same over the drawing model of a section instance: the raster record is the one of
// (раздел, экземпляр) in РастрыРазделов; an address outside that table has none, and the
// drawing goes on without a raster.
std::optional<QString> НарисоватьЧертеж(DrawingCanvas& холст, НаборТочек& модель, int раздел, int экземпляр,
                                        const QImage& изображениеРастра, СостояниеВида& вид, bool сокращатьНомера,
                                        ПамятьРасстановки* память = nullptr);
