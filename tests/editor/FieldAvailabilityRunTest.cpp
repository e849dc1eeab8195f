#include <gtest/gtest.h>

#include <QHash>

#include "editor/FieldAvailabilityRun.h"
#include "editor/SectionEditorEngine.h"
#include "model/DescriptionBuilder.h"
#include "model/DescriptionTables.h"
#include "model/GenerationSwitch.h"
#include "model/SectionTable.h"
#include "model/XmlVersion.h"
#include "plan/CurrentDescriptions.h"
#include "plan/ElementNumber.h"
#include "plan/PlanBuilder.h"
#include "plan/PlanDocument.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "support/FixtureDescriptions.h"
#include "support/QtPrinters.h"

namespace {

// Swallows the engine's notifications and answers its two queries with constants, so tabs can be
// built and selected with no window.
class QuietView : public SectionEditorView {
public:
    void tabsRebuilt() override {}
    void tabSelected(int) override {}
    int scrollValue() const override { return 0; }
    void setScrollValue(int) override {}
    void showSection(const QString&, int) override {}
    void instanceBuilt(int, int) override {}
    void clearControls() override {}
    void hideFloatingEditors() override {}
    void setFrameCaption(const QString&) override {}
    double gridWidth() const override { return 9000; }
};

// Controls that remember their enabled state by element number and part.
class FakeControls : public ЭлементыДоступности {
public:
    // An element without a recorded state counts as enabled, so a fresh fake has no disabled
    // control until a rule or the test itself records one.
    bool доступно(int n) const override { return states.value(n).value(ЧастьЗначение, true); }
    // The number is appended on each call, repeated or not, even if the state stays the same. An
    // empty touched list therefore proves that no rule wrote anything.
    void установитьДоступность(int n, ЧастьПоля часть, bool enabled) override {
        states[n][часть] = enabled;
        touched << n;
    }
    void убратьКомбо() override { ++hidden; }

    QHash<int, QHash<int, bool>> states;
    QList<int> touched;
    int hidden = 0;
};

class FieldAvailabilityRun : public testing::Test {
protected:
    // The order matters: descriptions and XML version are set before the plan is built, since the
    // instance fields are created from the descriptions, and the tabs are built last, once the
    // instances exist for selectTab to find.
    FieldAvailabilityRun() {
        ЗагрузитьОписанияРазделов(QString());
        УстановитьВерсиюXML(8);
        ИзменитьВерсиюXML(QString());
        engine = std::make_unique<SectionEditorEngine>(plan, descriptions);
        engine->setView(&view);
        engine->ПостроитьНовыйПлан();
        // Three refined plots and one formed plot.
        for (int j = 1; j <= 3; ++j)
            addInstance(РазделУточняемыеУчастки, j);
        addInstance(РазделОбразуемыеУчастки, 1);
        engine->ПостроитьРаздел(true, -1);
        SettingsStore::setValue("User", "QNewPart", "0");  // no offer to add an absent instance
    }
    // The XML version and the section's repeatability live outside the fixture, so they are put
    // back here; otherwise a test that lowers the version to 4 would change the tests run after
    // it.
    ~FieldAvailabilityRun() override {
        УстановитьВерсиюXML(8);
        ИзменитьВерсиюXML(QString());
        УстановитьПовторяемостьРаздела(РазделОбразуемыеЧасти, true);
    }
    void addInstance(int s, int j) {
        plan.УстановитьЭкземпляр(s, j, true);
        // The count only grows: instances 1, 2, 3 raise it to 1, 2, 3, and adding a lower instance
        // afterwards would leave it at 3.
        plan.УстановитьЧислоЭкземпляров(s, std::max(plan.ЧислоЭкземпляров(s), j));
        СоздатьПоляЭкземпляра(plan, descriptions, s, j, 0);
    }
    // Selects the first tab that matches both section and instance. FAIL leaves only this helper,
    // so after a missing tab the calling test goes on with the tab selected before.
    void selectTab(int s, int j) {
        for (int i = 0; i < engine->tabs().size(); ++i)
            if (engine->tabs()[i].section == s && engine->tabs()[i].instance == j) {
                engine->выбратьВкладку(i);
                return;
            }
        FAIL() << "no tab for section " << s << " instance " << j;
    }
    int element(const QString& key, int j) const { return НомерЭлемента(j, НомерЗакладки(key)); }
    bool valueEnabled(const QString& key, int j) const { return controls.доступно(element(key, j)); }

    // Constructed before the constructor body writes QNewPart, and destroyed after the engine, so
    // the setting stays temporary for the engine's whole life.
    TemporarySettings settings;
    ScriptedPrompter prompter;
    PlanDocument plan;
    CurrentDescriptions& descriptions = currentDescriptions();
    QuietView view;
    // Declared after the plan and the view it works on, so it is destroyed before them.
    std::unique_ptr<SectionEditorEngine> engine;
    FakeControls controls;
};

TEST_F(FieldAvailabilityRun, TabOfTheThirdInstanceRunsTheRulesForItOnly) {
    // Instances 1 and 3 get opposite values, so a rule that read the wrong instance would give a
    // different result.
    plan.setChecked(element("УУВыгрузитьУчасток", 1), true);
    plan.setChecked(element("УУВыгрузитьУчасток", 3), false);
    selectTab(РазделУточняемыеУчастки, 3);
    ASSERT_EQ(engine->текущийЭкземпляр(), 3);
    ДоступностьПолей(*engine, 0, controls);
    // Without this check the loop below would pass on an empty list and prove nothing.
    ASSERT_FALSE(controls.touched.isEmpty());
    for (int n : controls.touched)
        EXPECT_EQ(ЭкземплярЭлемента(n), 3) << n;
    EXPECT_FALSE(valueEnabled("УУТипСмежника", 3));
    EXPECT_FALSE(valueEnabled("УУВключЕЗ", 3));
    EXPECT_TRUE(valueEnabled("УУТипСмежника", 1));  // untouched
}

TEST_F(FieldAvailabilityRun, AChangedControllingFieldRunsItsRuleInItsInstance) {
    plan.setChecked(element("УУВыгрузитьУчасток", 2), true);
    plan.setValue(element("УУЭтоСмежник", 2), НайтиВКлассификатореТекст("2", "dVidUU2017"));
    plan.setChecked(element("УУЕЗВыгружать", 2), false);
    // No tab is selected in this test: instance 2 follows from the element number passed in.
    ДоступностьПолей(*engine, element("УУЕЗВыгружать", 2), controls);
    EXPECT_TRUE(valueEnabled("УУВходящийВЕЗП", 2));
    EXPECT_FALSE(valueEnabled("УУВключЕЗ", 2));
    for (int n : controls.touched)
        EXPECT_EQ(ЭкземплярЭлемента(n), 2) << n;

    // The rule reads the present state of the kind combo: disabled, it counts as empty.
    controls.states[element("УУЭтоСмежник", 2)][ЧастьЗначение] = false;
    // The plan values are the same as in the first call; only the combo's recorded state differs,
    // and that alone turns УУВходящийВЕЗП from enabled to disabled.
    ДоступностьПолей(*engine, element("УУЕЗВыгружать", 2), controls);
    EXPECT_FALSE(valueEnabled("УУВходящийВЕЗП", 2));
}

TEST_F(FieldAvailabilityRun, FormedPlotPassHidesTheCellEditorsAndNothingElsewhere) {
    selectTab(РазделОбразуемыеУчастки, 1);
    ДоступностьПолей(*engine, 0, controls);
    EXPECT_EQ(controls.hidden, 1);
    EXPECT_FALSE(valueEnabled("ОУЛесЦель", 1));  // no natural object chosen

    // A new fake drops the writes of the first pass, so the title page's pass can be shown to make
    // none of its own.
    controls = {};
    selectTab(РазделТитульныйЛист, 1);
    EXPECT_TRUE(ДоступностьПолей(*engine, 0, controls).isEmpty());
    EXPECT_TRUE(controls.touched.isEmpty());
}

TEST_F(FieldAvailabilityRun, NothingBelowGenerationFive) {
    // Generation 4 is the last one below the limit. Both forms of the call, the whole tab and a
    // single field, must return an empty result there.
    УстановитьВерсиюXML(4);
    selectTab(РазделУточняемыеУчастки, 1);
    EXPECT_TRUE(ДоступностьПолей(*engine, 0, controls).isEmpty());
    EXPECT_TRUE(ДоступностьПолей(*engine, element("УУВыгрузитьУчасток", 1), controls).isEmpty());
    EXPECT_TRUE(controls.touched.isEmpty());
}

TEST_F(FieldAvailabilityRun, ThePlaceholderTabOfASectionWithoutInstancesChangesNothing) {
    // The formed plot is deleted: its tab stands for the section, no instance exists.
    plan.УстановитьЭкземпляр(РазделОбразуемыеУчастки, 1, false);
    // Flag and count are cleared together before the tabs are rebuilt. The section still keeps a
    // tab for instance 1, which is why selectTab succeeds and the pass has to notice by itself
    // that the instance is absent.
    plan.УстановитьЧислоЭкземпляров(РазделОбразуемыеУчастки, 0);
    engine->ПостроитьРаздел(true, -1);
    selectTab(РазделОбразуемыеУчастки, 1);
    EXPECT_TRUE(ДоступностьПолей(*engine, 0, controls).isEmpty());
    EXPECT_EQ(controls.hidden, 0);
}

// The rules read the program's current field table: an editor over other records (a
// fixture with check boxes of other keys at the places of the controlling fields) is left
// alone, whatever its values.
TEST_F(FieldAvailabilityRun, AnEditorOverOtherRecordsIsLeftAlone) {
    FixtureDescriptions fixture;
    fixture.setVersion(8);
    // The + 1 makes the fixture reach the controlling field's own number: if that were 12, records
    // 0 to 12 would be added. The number then exists in this editor too, but under the key Поле12.
    for (int d = 0; d < НомерЗакладки("УУВыгрузитьУчасток") + 1; ++d)
        fixture.addField(РазделУточняемыеУчастки, QStringLiteral("Поле%1").arg(d), "ГалочкаДа");
    PlanDocument other;
    SectionEditorEngine editorOverFixture(other, fixture);
    QuietView quiet;
    editorOverFixture.setView(&quiet);
    editorOverFixture.ПостроитьНовыйПлан();
    other.УстановитьЭкземпляр(РазделУточняемыеУчастки, 1, true);
    other.УстановитьЧислоЭкземпляров(РазделУточняемыеУчастки, 1);
    editorOverFixture.ПостроитьРаздел(true, -1);
    for (int i = 0; i < editorOverFixture.tabs().size(); ++i)
        if (editorOverFixture.tabs()[i].section == РазделУточняемыеУчастки)
            editorOverFixture.выбратьВкладку(i);
    // Makes sure the loop found the tab; otherwise the empty results below could come from another
    // section being current.
    ASSERT_EQ(editorOverFixture.текущийРаздел(), РазделУточняемыеУчастки);
    EXPECT_TRUE(ДоступностьПолей(editorOverFixture, 0, controls).isEmpty());
    EXPECT_TRUE(ДоступностьПолей(editorOverFixture, element("УУВыгрузитьУчасток", 1), controls).isEmpty());
    EXPECT_TRUE(controls.touched.isEmpty());
    // The same instance in the editor over the current tables runs its rules.
    selectTab(РазделУточняемыеУчастки, 1);
    EXPECT_FALSE(ДоступностьПолей(*engine, 0, controls).isEmpty());
}

}  // namespace
