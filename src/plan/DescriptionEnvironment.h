#pragma once

#include "plan/CurrentDescriptions.h"
#include "plan/PlanEnvironment.h"

class PlanDocument;
class ТаблицаРастров;

// A plan environment over the current description tables, a plan and its raster records,
// without an editor on screen: the editor reset empties the plan, the section build creates
// the fields of every existing instance (PlanBuilder.h), and a change of generation sets
// ВерсияXML and runs the generation switch. The field and column look-ups read the
// description records given (the current tables unless another set of them is given).
// Over the program's own plan (currentPlan) the
// build also loads the user's field and table lists into the lists of the list controls,
// and a save brings the user's side files up to date; over any other plan the lists and
// side files are left alone. The main window builds on it
// and adds its controls; the template plans are written with it, and tests read and write
// plans with it.
class СредаОписаний : public СредаПлана {
public:
    СредаОписаний(PlanDocument& план, ТаблицаРастров& растры, PlanDescriptions& описания = currentDescriptions());

    PlanDocument& план() override { return m_plan; }
    ТаблицаРастров& растры() override { return m_rasters; }
    PlanDescriptions& описания() override { return m_descriptions; }

    int ВерсияXML() const override;
    // Sets ВерсияXML and runs ИзменитьВерсиюXML.
    void СменитьВерсиюXML(int generation) override;
    // The text of the classifier "dVersion" for the generation's code; "" when the current
    // classifiers have none (generation 7, or 6 and 8 with the short set).
    QString ТекстВерсии(int generation) const override;

    // The notice for plans below generation 8 (СменаВерсии::ПредупредитьОНовойВерсииXML).
    void ПредупредитьОНовойВерсииXML() override;

    // The plan emptied to the sections of a new plan, its raster records and lists emptied,
    // and the user's column widths of the generation read again.
    void ОчиститьРедактор() override;
    // The fields and grids of every instance the editor builds, then the field lists and
    // the table lists.
    void ПостроитьРаздел() override;
    // After a save: the user's lists, table lists, table settings and remembered choices.
    void ПослеСохранения() override;

    double ШиринаТаблиц() const override { return ширинаТаблиц; }
    // The width of the page's grids in twips that the build gives the columns and against
    // which the table settings measure them (0 leaves the widths to the page layout).
    double ширинаТаблиц = 0;

private:
    bool планПрограммы() const;

    PlanDocument& m_plan;
    ТаблицаРастров& m_rasters;
    PlanDescriptions& m_descriptions;
};
