#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "print/TemplateFill.h"

class PlanDescriptions;
class PlanDocument;
class ТаблицаРастров;
class ДокументODF;

// The line under a frame's picture: "Масштаб 1:N", for a sketch's box ("АбрисА" ...) with the
// sketch's letter before it: "Абрис А. Масштаб 1:N".
QString ПодписьМасштабаРамки(const QString& слово, double знаменатель);

// The picture of a drawing frame of a section instance: the ready picture of its picture field
// ("КР<key><word>") when the field holds one; else the drawing at the scale of the section's
// "Масштаб 1:" field (computed from the frame and the drawing's extents when the field is
// empty), with ПодписьМасштабаРамки as the line beneath: for the "Чертеж" frame the whole instance over
// its raster, for a sketch box ("АбрисА" ...) the points and lines of that sketch's own tables.
// The raster is found as the drawing viewer finds it (ФайлРастраДляЗагрузки); one that cannot be
// loaded is left out and named in `ошибки`. Nothing when the frame gets no picture (refusals of
// a ready picture are told by the picture checks); `нечего` is then set when that is because
// the frame has nothing to draw (no ready picture, no point in its tables, no raster). A scale of
// the field larger than the one at which all that is drawn fits (МасштабРисункаВРамку) is kept
// and told in `ошибки`: "Чертеж в масштабе 1:100 не помещается в рамку; нужен масштаб 1:340 или
// мельче (F9 пересчитает)." ("Абрис А ..." for a sketch's box). How the labels are printed (names
// of near points together, labels over others or cut by the frame) is told in `замечания`.
std::optional<РисунокРамки> РисунокРамкиРаздела(const PlanDocument& план, PlanDescriptions& описания,
                                               const ТаблицаРастров& растры, int раздел, int экземпляр,
                                               const QString& слово, double ширинаМм, double высотаМм,
                                               QStringList* ошибки = nullptr, bool* нечего = nullptr,
                                               QStringList* замечания = nullptr);

// What the drawing of a frame of a section instance needs of the plan, read on the window's thread
// (ЗаданиеРисункаРамки: the tables copied, not read) so that its picture is made on another
// (НарисоватьРисунокРамки) while the plan stays in the window's hands. Its outcome: the picture, or
// nothing (`нечего` when the frame has nothing to draw), what the print says of it (`ошибки`,
// `замечания`) and why a picture could not be made (`состояние`, for the status line).
struct ЗаданиеРисункаРамки;
struct ИтогРисункаРамки {
    std::optional<РисунокРамки> рисунок;
    bool нечего = false;
    QStringList ошибки;
    QStringList замечания;
    QString состояние;
};
// The frame's job: `готово` set where it needs no drawing (a ready picture, a refusal, nothing to
// draw; the outcome in `итог`), else the job to draw.
struct ПодготовкаРисункаРамки {
    std::shared_ptr<const ЗаданиеРисункаРамки> задание;
    ИтогРисункаРамки итог;
};
ПодготовкаРисункаРамки ПодготовитьРисунокРамки(const PlanDocument& план, PlanDescriptions& описания,
                                               const ТаблицаРастров& растры, int раздел, int экземпляр,
                                               const QString& слово, double ширинаМм, double высотаМм);
// The picture drawn from the job, on any thread; `отмена`, when set, ends it short (nothing comes).
ИтогРисункаРамки НарисоватьРисунокРамки(const ЗаданиеРисункаРамки& задание, const std::atomic<bool>* отмена = nullptr);

// The picture of a frame of the section being printed by its word and size in millimetres.
using РисункиРамок = std::function<std::optional<РисунокРамки>(const QString&, double, double)>;
// What the print says of a drawing section none of whose frames has anything to draw, in the
// section's own word: "Чертеж не напечатан: в таблицах раздела нет точек.", "Схема …", "Абрисы …".
QString ЗамечаниеПустогоЧертежа(int раздел);
// The A2 sheet's frame below the rows of the form, the scale line under the title.
void ЧертежНаЛисте(ДокументODF& лист, const РисункиРамок& рисунки);
// The sketches on the A2 sheet as the sketch template has them: a box each, two across and two
// down, each filled one drawn at its own scale with its scale line under it. The boxes are
// taken in order by the sketches that have points.
void АбрисыНаЛисте(ДокументODF& лист, const QStringList& слова, const РисункиРамок& рисунки);
