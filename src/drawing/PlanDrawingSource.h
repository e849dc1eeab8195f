#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "drawing/DrawingModel.h"
#include "drawing/LabelStyles.h"

class PlanDocument;

// A field of the current description: its description index and the key of its section.
struct ПолеОписания {
    int индекс = -1;
    QString раздел;
};
// Finds a field of the current description by its key (as НомерЗакладки does); nothing when
// the description has no such field.
using ПоискПоляОписания = std::function<std::optional<ПолеОписания>(const QString& ключ)>;
// The lookup in the current description tables (НомерЗакладки, ЗаклРаздел).
ПоискПоляОписания ПоискВТекущемОписании();

// The drawing model's and the label styles' view of a plan document: fields by key through the
// current description, values and grids by element number ((instance - 1) * 1000 + index).
class PlanDrawingSource final : public ИсточникЧертежа, public ПоляНастроекПодписей {
public:
    PlanDrawingSource(const PlanDocument& plan, ПоискПоляОписания поиск);
    // Over the current description.
    explicit PlanDrawingSource(const PlanDocument& plan);

    std::optional<QString> разделПоля(const QString& ключ) const override;
    const TextGrid* таблица(const QString& ключ, int экземпляр) const override;
    std::optional<QString> значение(const QString& ключ, int экземпляр) const override;
    QString надписьПоля(const QString& ключ) const override;

    // The settings fields live in the one instance of their section. A field that the plan
    // has not created reads as missing.
    std::optional<QString> текст(const QString& ключ) const override;
    std::optional<bool> отмечено(const QString& ключ) const override;

private:
    std::optional<int> элемент(const QString& ключ, int экземпляр) const;

    const PlanDocument& m_plan;
    ПоискПоляОписания m_поиск;
};

// The model of a tab's section instance of the plan, in the generation in force (ВерсияXML),
// as ПостроитьМодельЧертежа (DrawingModel.h) describes.
ПостроенныйЧертеж ПостроитьМодельЧертежа(НаборТочек& набор, const PlanDocument& plan, const QString& ключВкладки,
                                         const QString& подписьВкладки, bool& found, const QString& фильтр = {});
// `ПараметрыСимволов` over the plan's settings fields.
void ПараметрыСимволов(const PlanDocument& plan);
// N of a section instance's "Масштаб 1:" field in the current description (a decimal comma read
// as a point); 0 when the section has no such field or it holds no positive number.
double ЗнаменательМасштабаРаздела(const PlanDocument& plan, int раздел, int экземпляр);
