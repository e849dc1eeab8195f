#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

#include "drawing/DrawingLegend.h"
#include "drawing/DrawingPicture.h"

class PlanDocument;
class СредаПлана;
struct НаборТочек;

// The drawing scale of the six drawing sections: the denominator at which the section's
// drawing fits into the frame of the office template it is printed with.

// The frame reader the scale asks: the template's frame, in millimetres of paper, written
// into width and height (passed in at 0), as РазмерНадписи does.
using ЧтениеРамкиШаблона = std::function<void(const QString& путь, int раздел, double& ширина, double& высота,
                                               const QStringList& РазделыРамок, const QStringList& СловаРамок)>;

// The frame-word lists, nine entries: the drawing sections and the words of their frames.
void СписокРамок(QStringList& РазделыРамок, QStringList& СловаРамок);

// The scale rules of the drawing (МасштабПоРамке, ОкруглитьМасштаб, МасштабРисункаВРамку) are
// those of the printed picture, drawing/DrawingPicture.h.

// A plan's drawing in a frame of `ширинаММ` × `высотаММ` on paper, as the print draws it and F9
// measures it: the bottom of the frame left to the legend of `обозначения` (its height, or 0
// when it would take more than half the frame), the rest to the picture at 300 dpi with the
// plan's symbol and label settings (ПараметрыСимволов is applied). The scale is not set.
struct РамкаЧертежаПлана {
    ПараметрыРисункаЧертежа параметры;
    double высотаЛегенды = 0;
};
РамкаЧертежаПлана РамкаЧертежа(const PlanDocument& план, const QList<ОбозначениеЧертежа>& обозначения,
                               double ширинаММ, double высотаММ);
// The plan's label styles as the print takes them (ПараметрыСимволов applied).
std::array<СтильПодписи, 3> СтилиПодписейПлана(const PlanDocument& план);
// The same with what it reads of the plan given: the label styles and whether plot numbers are
// shortened (ПараметрыСимволов applied before); it reads nothing else, on any thread.
РамкаЧертежаПлана РамкаЧертежа(const std::array<СтильПодписи, 3>& стили, bool сокращатьНомера,
                               const QList<ОбозначениеЧертежа>& обозначения, double ширинаММ, double высотаММ);

// `РассчитатьМасштаб`: computes the scale field's number (element number `элемент`) from the
// template of its section instance and the drawing model, which is built into `набор` and stays
// there. Reports in the status panel; failures in a warning box, leaving the field unchanged.
void РассчитатьМасштаб(СредаПлана& среда, НаборТочек& набор, int& элемент,
                       const ЧтениеРамкиШаблона& чтение = {});
