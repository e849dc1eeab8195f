#pragma once

#include "plan/DescriptionEnvironment.h"

class SectionEditorEngine;

// The plan environment of the section editor: what the plan files need of the program,
// answered by the editor. The field look-ups, the change of generation (ВерсияXML and the
// generation switch ИзменитьВерсиюXML) and the XML parameters are those of СредаОписаний
// over the editor's description records; the reset, the build, the tab layout and the
// program-wide flags are the editor's. Plans read through it appear in the editor; plans
// written through it are the editor's.
class EditorPlanEnvironment : public СредаОписаний {
public:
    explicit EditorPlanEnvironment(SectionEditorEngine& engine);

    // The engine's reset, and the lists of the list controls emptied.
    void ОчиститьРедактор() override;
    // The engine's full build, then the user's field and table lists.
    void ПостроитьРаздел() override;
    double ШиринаТаблиц() const override;
    void ПоказатьВкладки() override;
    void ПронумероватьСтроки(TextGrid& grid, int elementNumber) override;
    void ПеренумероватьТаблицы() override;
    void ШиринаГрафПоОписанию() override;
    void УстановитьИдетПерестройкаВкладок(bool rebuilding) override;

private:
    SectionEditorEngine& m_engine;
};
