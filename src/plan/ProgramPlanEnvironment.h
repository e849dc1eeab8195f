#pragma once

#include "plan/PlanEnvironment.h"

#include <functional>

// The plan environment over the program's own state: the open plan (currentPlan), its
// raster records (РастрыРазделов), the current description tables and ВерсияXML. It builds
// the plan's fields as the section build does, without controls; the main window derives
// from it and adds its tabs, controls and captions.
class СредаПрограммы : public СредаПлана {
public:
    PlanDocument& план() override;
    ТаблицаРастров& растры() override;
    PlanDescriptions& описания() override;

    int ВерсияXML() const override;
    // Sets ВерсияXML and runs the generation switch (see УстановитьПереключательПоколения).
    void СменитьВерсиюXML(int generation) override;

    // The plan emptied to the sections of a new plan, the raster records and the lists
    // emptied, and the user's column widths of the generation read again.
    void ОчиститьРедактор() override;
    // The fields and grids of every instance the editor builds, and the field and table lists.
    void ПостроитьРаздел() override;
    // The user's lists, table lists, table settings and remembered choices, written anew.
    void ПослеСохранения() override;

    double ШиринаТаблиц() const override { return ширинаТаблиц; }

    // The width of the page's grids in twips that the build gives the columns (0 leaves the
    // widths to the page layout).
    double ширинаТаблиц = 0;
};

// The generation switch (`ИзменитьВерсиюXML`) that СменитьВерсиюXML runs after setting
// ВерсияXML. Until the program installs the full switch, the field and column set of the
// generation is made current and the tables' first column records computed again.
void УстановитьПереключательПоколения(std::function<void()> switchTables);
void ПереключитьОписанияПоколения();
