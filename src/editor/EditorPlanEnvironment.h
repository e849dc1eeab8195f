#pragma once

#include "plan/PlanEnvironment.h"

class SectionEditorEngine;

// What the plan files need of the program, answered by the section editor: its plan and
// description records, its reset, build and tab layout, and the program-wide flags. Plans
// read through it appear in the editor; plans written through it are the editor's.
class EditorPlanEnvironment : public СредаПлана {
public:
    explicit EditorPlanEnvironment(SectionEditorEngine& engine) : m_engine(engine) {}

    PlanDocument& план() override;
    ТаблицаРастров& растры() override;

    PlanDescriptions& описания() override;

    int ВерсияXML() const override;
    void СменитьВерсиюXML(int generation) override;
    QString ТекстВерсии(int generation) const override;

    // The engine's reset, and the lists of the list controls emptied.
    void ОчиститьРедактор() override;
    // The engine's full build, then the user's field and table lists.
    void ПостроитьРаздел() override;
    // The user's lists, table lists, table settings and remembered choices, after a save.
    void ПослеСохранения() override;
    double ШиринаТаблиц() const override;
    void ПоказатьВкладки() override;
    void ПронумероватьСтроки(TextGrid& grid, int elementNumber) override;
    void ПеренумероватьТаблицы() override;
    void ШиринаГрафПоОписанию() override;
    void УстановитьИдетЗагрузка(bool loading) override;
    void УстановитьИдетПерестройкаВкладок(bool rebuilding) override;

private:
    SectionEditorEngine& m_engine;
};
