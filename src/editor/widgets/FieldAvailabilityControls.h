#pragma once

#include "editor/FieldAvailabilityRun.h"

class SectionEditorControls;

// The section editor's controls as the field availability rules set them: the enabled state
// of a value control; one part of a field enabled or greyed (the value control, except the
// line of a separator, which has no enabled state; the caption label; the hint label; the
// browse button; the text colour of a grid's fixed cells, button text or button shadow);
// the floating cell editors hidden. Values are never touched.
class FieldAvailabilityControls final : public ЭлементыДоступности {
public:
    explicit FieldAvailabilityControls(SectionEditorControls& editor) : m_editor(editor) {}

    bool доступно(int n) const override;
    void установитьДоступность(int n, ЧастьПоля часть, bool доступно) override;
    void убратьКомбо() override;

private:
    SectionEditorControls& m_editor;
};
