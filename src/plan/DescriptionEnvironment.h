#pragma once

#include "plan/CurrentDescriptions.h"
#include "plan/PlanEnvironment.h"

class PlanDescriptions;
class PlanDocument;
class ТаблицаРастров;

// A plan environment over the current description tables, a plan and its raster records,
// without an editor on screen: the editor reset empties the plan, the section build creates
// the fields of every existing instance (PlanBuilder.h), and a change of generation sets
// ВерсияXML and runs the generation switch (ИзменитьВерсиюXML). The template plans are
// written with it and tests read and write plans with it; the section editor's environment
// (editor/EditorPlanEnvironment.h) builds on it and puts the editor's controls in place of
// the plain build.
//
// The field and column look-ups read the description records given (the current tables,
// CurrentDescriptions, unless another set of the current records is given).
class СредаОписаний : public СредаПлана {
public:
    СредаОписаний(PlanDocument& план, ТаблицаРастров& растры, PlanDescriptions& описания = currentDescriptions());

    PlanDocument& план() override { return m_plan; }
    ТаблицаРастров& растры() override { return m_rasters; }
    PlanDescriptions& описания() { return m_descriptions; }

    int ЧислоПолей() const override;
    QString ЗаклИмя(int d) const override;
    QString ЗаклРаздел(int d) const override;
    QString ЗаклВид(int d) const override;
    int НомерЗакладки(const QString& key) const override;
    QStringList ГрафыТаблицы(const QString& tableKey) const override;
    int НомерГрафы(const QString& tableKey, const QString& columnKey) const override;
    QString РедакторГрафы(const QString& tableKey, int column) const override;

    int ВерсияXML() const override;
    // Sets ВерсияXML and runs ИзменитьВерсиюXML with the program folder.
    void СменитьВерсиюXML(int generation) override;
    // The text of the classifier "dVersion" for the generation's code; "" when the current
    // classifiers have none (generation 7, or 6 and 8 with the short set).
    QString ТекстВерсии(int generation) const override;

    // The notice for plans below generation 8 (СменаВерсии::ПредупредитьОНовойВерсииXML).
    void ПредупредитьОНовойВерсииXML() override;

    void ОчиститьРедактор() override;
    void ПостроитьРаздел() override;
    // Takes the plan's XML output parameters from its settings fields.
    void запомнитьПараметрыXML() override;

private:
    PlanDocument& m_plan;
    ТаблицаРастров& m_rasters;
    PlanDescriptions& m_descriptions;
};
