/*
 * Checks how a plan's section instances become editor tabs: which instances get a tab, in what
 * order, and how each is captioned. A new plan serves as the baseline, and later cases set
 * instance counts and flags on a plan before asking for the list again. The caption rule is also
 * tested by itself, without a plan. Expected positions rely on tabs following section order, with
 * a section's instances side by side.
 */
#include <gtest/gtest.h>

#include "editor/TabList.h"
#include "model/SectionTable.h"
#include "plan/PlanDocument.h"
#include "support/FixtureDescriptions.h"
#include "support/QtPrinters.h"

namespace {
// The plan's own sections, as any description without records of its own names them.
const FixtureDescriptions sections;

QStringList captions(const QList<SectionTab>& tabs) {
    QStringList result;
    for (const SectionTab& tab : tabs)
        result.append(tab.caption);
    return result;
}
}  // namespace

TEST(TabList, ANewPlanHasOneTabPerSection) {
    PlanDocument plan;
    const QList<SectionTab> tabs = СписокВкладок(plan, sections);
    // Stops the test on a wrong count, since the loop below indexes the list by section number.
    ASSERT_EQ(tabs.size(), ЧислоРазделов);
    for (int s = 0; s < ЧислоРазделов; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(tabs[s].section, s);
        EXPECT_EQ(tabs[s].instance, 1);
        EXPECT_EQ(tabs[s].tag, РазделКлюч(s));
        EXPECT_EQ(tabs[s].caption, РазделЯрлык(s));
        EXPECT_EQ(tabs[s].tooltip, ЗаголовокРаздела(s));
    }
    EXPECT_EQ(tabs[0].caption, "Титульный");
    EXPECT_EQ(tabs[19].caption, "XML");
    EXPECT_EQ(ВкладкиПослеСброса(sections).size(), ЧислоРазделов);
    // The tabs after a reset carry no tooltip here, unlike those built from a plan, whose tooltip
    // is the section's heading.
    EXPECT_TRUE(ВкладкиПослеСброса(sections)[4].tooltip.isEmpty());
}

TEST(TabList, CaptionsCarryTheInstanceFromTheSecondOn) {
    EXPECT_EQ(ПодписьВкладки(sections, РазделОбразуемыеУчастки, 1), "Образуемые");
    EXPECT_EQ(ПодписьВкладки(sections, РазделОбразуемыеУчастки, 2), "Образуемые (2)");
    EXPECT_EQ(ПодписьВкладки(sections, РазделОбразуемыеУчастки, 3), "Образуемые (3)");
    // The number is appended as given: no plan is passed, so instance 300 need not exist.
    EXPECT_EQ(ПодписьВкладки(sections, РазделАктСдачи, 300), "Знак (300)");
}

TEST(TabList, InstancesOneAndThreeOfARepeatableSection) {
    PlanDocument plan;
    const int s = РазделОбразуемыеУчастки;
    plan.УстановитьЧислоЭкземпляров(s, 3);
    plan.УстановитьЭкземпляр(s, 1, true);
    plan.УстановитьЭкземпляр(s, 3, true);
    const QList<SectionTab> tabs = СписокВкладок(plan, sections);
    // Instances 1 and 3 are set and 2 is not, so the section adds two tabs instead of one.
    ASSERT_EQ(tabs.size(), ЧислоРазделов + 1);
    // Positions 3 to 6: the section before, the two instances, then the section after, which has
    // moved on by one.
    EXPECT_EQ(captions(tabs).mid(3, 4), (QStringList{"Измерения", "Образуемые", "Образуемые (3)", "Измененные"}));
    EXPECT_EQ(tabs[5].instance, 3);
    EXPECT_EQ(tabs[5].tag, "ОбразуемыеУчастки");
}

// Instances 1 and 2 deleted, 3 left: one tab, captioned with the number 3.
TEST(TabList, ASectionWhoseFirstInstancesWereDeleted) {
    PlanDocument plan;
    const int s = РазделУточняемыеУчастки;
    plan.УстановитьЧислоЭкземпляров(s, 3);
    plan.УстановитьЭкземпляр(s, 3, true);
    const QList<SectionTab> tabs = СписокВкладок(plan, sections);
    ASSERT_EQ(tabs.size(), ЧислоРазделов);
    // Every section still has one tab, so the section number works as the tab index even though
    // the instance is 3.
    EXPECT_EQ(tabs[s].caption, "Уточняемые (3)");
    EXPECT_EQ(tabs[s].instance, 3);
}
