#pragma once

#include "subdoc/PlanSubdocOwner.h"

class SubdocCommandWindow;

// A sub-document editor as the owner of a nested sub-document: the nested window reads its
// text from, and its save writes into, a field pair of the parent (the XML field and its
// display field) or a row of one of its grids (the hidden holder and the visible cells),
// which the parent's records describe. Every write marks the parent unsaved, so its caption
// shows " *" and its close asks before the nested result could be lost.
class SubdocNestedOwner final : public PlanSubdocOwner {
public:
    explicit SubdocNestedOwner(SubdocCommandWindow& parent);

    SubdocCommandWindow& окно() const { return m_parent; }

    bool главноеОкно() const override { return false; }
    // The parent's caption without the unsaved marker.
    QString заголовок() const override;

protected:
    void отметитьИзменение() override;

private:
    SubdocCommandWindow& m_parent;
};
