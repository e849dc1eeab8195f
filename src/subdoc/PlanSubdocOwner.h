#pragma once

#include "subdoc/SubdocOwner.h"

class PlanDocument;

// The main window as the owner of a sub-document: its fields and table rows are the plan's,
// its records the description in force. Every write marks the plan changed. A parent
// sub-document editor owns its nested sub-documents the same way over its own document
// (SubdocNestedOwner).
class PlanSubdocOwner : public SubdocOwner {
public:
    PlanSubdocOwner(PlanDocument& plan, PlanDescriptions& descriptions, QString caption);

    bool главноеОкно() const override { return true; }
    QString заголовок() const override { return m_caption; }
    PlanDescriptions& описание() override { return m_descriptions; }

    bool естьПоле(int элемент) const override;
    QString значение(int элемент) const override;
    bool установитьЗначение(int элемент, const QString& текст) override;
    int числоГраф(int элемент) const override;
    int числоСтрок(int элемент) const override;
    QString ячейка(int элемент, int строка, int графа) const override;
    bool установитьЯчейку(int элемент, int строка, int графа, const QString& текст) override;

protected:
    // After every write: the owner has unsaved changes.
    virtual void отметитьИзменение();

private:
    PlanDocument& m_plan;
    PlanDescriptions& m_descriptions;
    QString m_caption;
};
