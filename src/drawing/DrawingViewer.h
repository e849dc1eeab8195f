#pragma once

#include <QString>

#include <optional>

#include "drawing/ViewState.h"
#include "geometry/PointSet.h"

// What the drawing viewer does apart from its window: zoom, the arrow keys and the pan by
// scroll values, picking under the pointer, stepping the selection, what the style controls
// show for the selection, and the style edits with their changed flags.

// How one style combo shows the selection: enabled or not, the item to select (nothing: it
// keeps the item it showed) and a text to put in its edit field after that.
struct ПоказКомбо {
    bool включен = false;
    std::optional<int> элемент;
    std::optional<QString> текст;
};

// `ОбновитьПанель`: the three combos and the three label toggles for the selection.
struct ПанельВида {
    ПоказКомбо символ;
    ПоказКомбо типЛинии;
    ПоказКомбо цвет;
    bool italicВкл = false, italicНажата = false;
    bool underВкл = false, underНажата = false;
    bool metrВкл = false, metrНажата = false;
};

// A style picked or typed into a combo.
enum class ПравкаСтиля { Символ, Цвет, ТипЛинии };

// The step of a scroll bar: (maximum - minimum) / 20, rounded.
int ШагПолосы(const ПолосаПрокрутки& полоса);
// The pick tolerance: the ground length 1/280 of the screen's width covers at the scale of a
// picture `ширинаКартинки` pixels wide showing `ширинаМасштаба` metres; 0 when not positive.
double ДопускВыбора(double ширинаМасштаба, double ширинаКартинки, double ширинаЭкрана);
// The start-up check of a model without a registered raster: at least two points, or one point
// drawn as a circle of a given radius.
bool ЧертежМожноПоказать(const МассивТочек& точки, bool растрЗарегистрирован);

// The state of one opening of the viewer over a model that it restyles in place.
class ПросмотрщикЧертежа {
public:
    ПросмотрщикЧертежа(НаборТочек& модель, bool разделЧертеж);

    СостояниеВида вид;
    // `ЧертежИзменен`: a style or label flag was changed since the viewer opened.
    bool ЧертежИзменен = false;

    НаборТочек& модель() { return m_модель; }
    int n() const { return static_cast<int>(m_модель.ТочкиЧертежа.size()) - 1;}
    int m() const { return static_cast<int>(m_модель.ЛинииЧертежа.size()) - 1; }

    // `Увеличить`: the factor divided by 1.5; false (nothing changes) when it would fall below
    // 1e-9. `Уменьшить`: multiplied by 1.5; false when it would leave the float range.
    bool Увеличить();
    bool Уменьшить();

    // An arrow key: the bar's value moved by its step towards the end, limited to its range.
    static void Шагнуть(ПолосаПрокрутки& полоса, int направление);

    // The press at (x east, y north) in metres with tolerance t: the first point within t on
    // both axes, else the first free line, else the first shown contour segment closer than t.
    void Выбрать(double x, double y, double t);
    // `СдвинутьВид`: the scroll bars moved so that (x0, y0) goes to (x, y); nothing unless both
    // distances are positive.
    void СдвинутьВид(double x0, double y0, double x, double y, double DX, double DY);
    // A click on status panel 3: the next point (after the last the first), the next line
    // (shown segments, then free lines, then the first again), or point 0 with none selected.
    // False when the model is empty.
    bool ШагПанели();
    // The contour segment from point i is drawn: point i + 1 has the same contour key.
    bool ОтрезокПоказан(int i) const;

    ПанельВида ОбновитьПанель() const;

    // The texts the selection's style controls stand for: its symbol (a point), its line style
    // and its line colour (a free line or the segment's start point), its colour (a point, else
    // the line's).
    std::optional<QString> текущийСтиль(ПравкаСтиля вид) const;
    // Writes a style into the selection; false when there is no target or the text equals the
    // current value. A taken text sets the record's changed flag and `ЧертежИзменен`.
    bool ИзменитьСтиль(ПравкаСтиля вид, const QString& текст);
    // A typed text: the line type takes only a positive number of millimetres.
    bool ВвестиСтиль(ПравкаСтиля вид, const QString& текст);
    // `keyItalic`, `keyUnder` on the selected point, `keyMetr` on the selected free line.
    bool УстановитьКурсив(bool нажата);
    bool УстановитьПодчеркивание(bool нажата);
    bool УстановитьРасстояние(bool нажата);

    bool разделЧертеж() const { return m_разделЧертеж; }

private:
    ТочкаЧертежа* выбраннаяТочка();
    ЛинияЧертежа* выбраннаяСвободная();
    ТочкаЧертежа* началоОтрезка();

    НаборТочек& m_модель;
    bool m_разделЧертеж = false;
};

// `ЗаголовокОкна` of the viewer: tab caption, "* - " or " - ", then the mode.
QString ЗаголовокПросмотра(const QString& подписьВкладки, bool изменен, bool вставкаРастра = false);
// A pointer position on status panels 1 and 2, to two decimals: "X = 12,5 м", "Y = 2195477,13 м".
QString ТекстКоординаты(const QString& ось, double значение, bool вставкаРастра = false);
