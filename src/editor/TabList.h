#pragma once

#include <QList>
#include <QString>

class PlanDescriptions;
class PlanDocument;

// One tab of the section tab strip: an instance of a section, or the placeholder of a
// section that has none.
struct SectionTab {
    int section = -1;
    int instance = 1;
    QString tag;      // the section key
    QString caption;  // the short name, followed by " (j)" from the second instance on
    QString tooltip;  // the section title
    bool operator==(const SectionTab&) const = default;
};

// The tabs over the sections that a description names (the plan's twenty by default, or
// another editor's own).

// The caption of the tab of instance j of section s.
QString ПодписьВкладки(const PlanDescriptions& descriptions, int s, int j);

// The tab rule: sections in order, within a section its existing instances among
// 1 .. max(ЧислоЭкземпляров, 1) in ascending order, or one tab for instance 1 when the
// section has none there.
QList<SectionTab> СписокВкладок(const PlanDocument& plan, const PlanDescriptions& descriptions);

// The tabs right after the editor reset: one per section, the bare short name, no tooltip.
QList<SectionTab> ВкладкиПослеСброса(const PlanDescriptions& descriptions);
