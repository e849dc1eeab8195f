/*
 * Drives the section editor engine and its add and delete commands without a window: a fake view
 * records what the engine requests, and a scripted prompter supplies the answers to questions. A
 * test typically selects a tab, runs a command on it, then compares the plan, the tab captions,
 * the messages and the status text. Fields are addressed by number: instance j of a section uses
 * (j - 1) * 1000 plus the described field number, so 1000 + d belongs to instance 2. Answers and
 * settings must be in place before the call that consults them.
 */
#include <gtest/gtest.h>

#include "app/Globals.h"
#include "editor/SectionEditorEngine.h"
#include "editor/SectionInstanceCommands.h"
#include "model/SectionTable.h"
#include "plan/PlanBuilder.h"
#include "plan/PlanDocument.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "support/QtPrinters.h"
#include "support/SampleDescriptions.h"

namespace {

// Records what the engine asks of the window.
class FakeView : public SectionEditorView {
public:
    explicit FakeView(SectionEditorEngine& engine) : m_engine(engine) {}
    void tabsRebuilt() override { ++rebuilds; }
    void tabSelected(int index) override { selected.append(index); }
    // Both scroll methods work on one plain number, so a test can play the user by assigning it
    // and later read what the engine restored.
    int scrollValue() const override { return scroll; }
    void setScrollValue(int value) override { scroll = value; }
    void showSection(const QString& key, int instance) override {
        // The global flag is copied at the moment of the call, which lets a test tell layouts made
        // during a tab rebuild from the display that follows.
        shown.append({key, instance, ::ИдетПерестройкаВкладок});
    }
    void instanceBuilt(int s, int j) override { built.append({s, j}); }
    void clearControls() override { ++clears; }
    void hideFloatingEditors() override {}
    void setFrameCaption(const QString& caption) override { frameCaption = caption; }
    double gridWidth() const override { return 9000; }

    struct Shown {
        QString key;
        int instance;
        bool rebuilding;
    };
    SectionEditorEngine& m_engine;
    int rebuilds = 0, clears = 0, scroll = 0;
    QList<int> selected;
    QList<Shown> shown;
    // Pairs of section and instance, in the order the engine reported them.
    QList<std::pair<int, int>> built;
    QString frameCaption;
};

// Positions in the result equal tab indexes, so the tests can use them for selecting tabs and for
// slicing with mid().
QStringList captions(const SectionEditorEngine& engine) {
    QStringList result;
    for (const SectionTab& tab : engine.tabs())
        result.append(tab.caption);
    return result;
}

// Fixture that starts each test with a new plan and its first tab shown. The members are declared
// in dependency order: the engine takes the plan and descriptions, and the view and commands take
// the engine, so they are built after it and destroyed before it.
class SectionEditorEngineTest : public testing::Test {
protected:
    SectionEditorEngineTest() : engine(plan, descriptions), view(engine), commands(engine) {
        // The view is attached before the plan is built; otherwise the calls made during that
        // first build would not be recorded.
        engine.setView(&view);
        engine.ПостроитьНовыйПлан();
        SettingsStore::setValue("User", "QNewPart", "0");  // no question on absent tabs
    }
    // A caption that is not on the strip gives -1, and the match is on the whole caption, so
    // "Образуемые" does not find "Образуемые (2)".
    int tabOf(const QString& caption) const { return static_cast<int>(captions(engine).indexOf(caption)); }
    // Adds instances of the formed parcels until there are `count`, quietly.
    void addParcels(int count) {
        // The commands add to the section of the selected tab, so this selection has to come
        // first.
        engine.выбратьВкладку(tabOf("Образуемые"));
        for (int i = 0; i < count; ++i) {
            QString name;
            // A failure here leaves the helper but not the calling test, which would go on with
            // fewer parcels.
            ASSERT_TRUE(commands.ДобавитьРаздел(name, true));
        }
    }

    TemporarySettings settings;
    ScriptedPrompter prompter;
    RecordingStatusSink status;
    SampleDescriptions descriptions;
    PlanDocument plan;
    SectionEditorEngine engine;
    FakeView view;
    SectionInstanceCommands commands;
};

}  // namespace

TEST_F(SectionEditorEngineTest, ANewPlanBuildsTheTabsOfTheSectionTable) {
    ASSERT_EQ(engine.tabs().size(), ЧислоРазделов);
    EXPECT_EQ(captions(engine),
              (QStringList{"Титульный", "Содержание", "Исходные", "Измерения", "Образуемые", "Измененные", "Доступ",
                           "Уточняемые", "Части", "Заключение", "Построения", "Расположение", "Чертеж", "Абрисы",
                           "Акт", "Извещение", "Знак", "Схема", "СхемаКПТ", "XML"}));
    // The tag carries the section key and the tooltip its full title; the short caption is a
    // separate text.
    for (const SectionTab& tab : engine.tabs()) {
        EXPECT_EQ(tab.tag, РазделКлюч(tab.section));
        EXPECT_EQ(tab.tooltip, ЗаголовокРаздела(tab.section));
    }
    EXPECT_EQ(engine.selectedTab(), 0);
    EXPECT_EQ(engine.ПоказанныйРаздел, "ТитульныйЛист");
    EXPECT_EQ(engine.ПоказанныйЭкземпляр, 1);
    EXPECT_EQ(view.frameCaption, "Общие сведения о кадастровых работах");
    EXPECT_FALSE(plan.ПланИзменен());
    // Every tab was laid out once while the tabs were rebuilt, then the first was shown.
    int hidden = 0;
    for (const auto& s : view.shown)
        hidden += s.rebuilding ? 1 : 0;
    EXPECT_EQ(hidden, ЧислоРазделов);
    EXPECT_EQ(view.shown.last().key, "ТитульныйЛист");
    EXPECT_FALSE(view.shown.last().rebuilding);
    // The fields of every section exist, of absent sections too (as placeholders).
    EXPECT_TRUE(plan.hasValue(descriptions.titleText));
    EXPECT_TRUE(plan.hasValue(descriptions.parcelNumber));
    EXPECT_TRUE(plan.checked(descriptions.widthOption));
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(SectionEditorEngineTest, TheFirstFormedParcelIsNumberedWithoutAQuestion) {
    engine.выбратьВкладку(tabOf("Образуемые"));
    QString name;
    // The second argument is the quiet switch: false is an addition by the user, true one by an
    // importer.
    ASSERT_TRUE(commands.ДобавитьРаздел(name, false));
    EXPECT_EQ(name, "ОбразуемыеУчастки");
    EXPECT_TRUE(plan.ЭкземплярыРазделов(РазделОбразуемыеУчастки, 1));
    EXPECT_EQ(plan.ЧислоЭкземпляров(РазделОбразуемыеУчастки), 1);
    EXPECT_EQ(captions(engine)[4], "Образуемые");
    // The absent section already had a placeholder tab, and the first instance takes it over, so
    // the strip does not grow.
    EXPECT_EQ(engine.tabs().size(), ЧислоРазделов);
    EXPECT_EQ(plan.value(descriptions.parcelNumber), ":ЗУ1");
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_TRUE(plan.ПланИзменен());
    EXPECT_EQ(status.currentStatus(), "Раздел был добавлен.");
    EXPECT_FALSE(engine.РазделДобавляется);
}

TEST_F(SectionEditorEngineTest, TheNextParcelTakesTheNextDesignationAndThePermanentData) {
    engine.выбратьВкладку(tabOf("Образуемые"));
    QString name;
    commands.ДобавитьРаздел(name, false);
    plan.setValue(descriptions.parcelNumber, "50:01:0001:зу7");
    plan.setValue(descriptions.parcelAddress, "г. Москва");
    // Holds the same text as the number field: after the copy the number has moved from зу7 to
    // зу8, while this field still reads зу7.
    plan.setValue(descriptions.parcelExtra, "50:01:0001:зу7");
    // The answer is given beforehand because the question comes up inside the command.
    prompter.answer(Answer::Yes);
    // The previous call wrote the section key into this variable; clearing it makes the second
    // call start from an empty name like the first.
    name.clear();
    ASSERT_TRUE(commands.ДобавитьРаздел(name, false));
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_TRUE(prompter.shown()[0].text.startsWith("Скопировать постоянную информацию"));
    EXPECT_EQ(engine.текущийЭкземпляр(), 2);
    EXPECT_EQ(captions(engine).mid(4, 2), (QStringList{"Образуемые", "Образуемые (2)"}));
    // Instance 2 lies at an offset of (2 - 1) * 1000, so the first parcel's own fields are
    // untouched by the new values.
    EXPECT_EQ(plan.value(1000 + descriptions.parcelNumber), "50:01:0001:зу8");
    EXPECT_EQ(plan.value(1000 + descriptions.parcelAddress), "г. Москва");
    EXPECT_EQ(plan.value(1000 + descriptions.parcelExtra), "50:01:0001:зу7") << "case-sensitive numbering";
}

TEST_F(SectionEditorEngineTest, AddingInstance31CreatesElementNumbersFrom30000) {
    addParcels(30);
    // Drops the records of the thirty additions, so that the list below can be compared with a
    // single build.
    view.built.clear();
    QString name;
    ASSERT_TRUE(commands.ДобавитьРаздел(name, true));
    EXPECT_EQ(plan.ЧислоЭкземпляров(РазделОбразуемыеУчастки), 31);
    EXPECT_EQ(view.built, (QList<std::pair<int, int>>{{РазделОбразуемыеУчастки, 31}}));
    // Walks the section's field numbers from its start up to, but not including, the start of the
    // next section. Instance 31 gives the offset (31 - 1) * 1000 = 30000.
    for (int d = descriptions.НачалоРаздела(РазделОбразуемыеУчастки);
         d < descriptions.НачалоРаздела(РазделОбразуемыеУчастки + 1); ++d) {
        SCOPED_TRACE(d);
        const QString kind = descriptions.ЗаклВид(d);
        // Tables live in the plan as grids and other fields as values, so they need different
        // lookups; the kind "Расчет" is left out of both checks.
        if (kind == "Таблица") {
            EXPECT_NE(plan.grid(30000 + d), nullptr);
        } else if (kind != "Расчет") {
            EXPECT_TRUE(plan.hasValue(30000 + d));
        }
    }
    EXPECT_EQ(engine.tabs()[engine.selectedTab()].caption, "Образуемые (31)");
    EXPECT_EQ(engine.ПоказанныйЭкземпляр, 31);
}

TEST_F(SectionEditorEngineTest, Instance301IsRefusedEvenAfterDeletions) {
    // Tabs of this section carry the caption "Знак"; the tab captioned "Акт" belongs to a
    // different section.
    const int s = РазделАктСдачи;
    plan.УстановитьЧислоЭкземпляров(s, 300);
    // The count stands at 300 while instance 1 is absent, so the refusal must follow from the
    // highest number given and not from how many instances are present.
    plan.УстановитьЭкземпляр(s, 1, false);
    plan.УстановитьЭкземпляр(s, 300, true);
    // The plan was changed directly, behind the engine's back. Without this rebuild the strip
    // would lack the tab "Знак (300)" and the lookup would return -1.
    engine.ПостроитьРаздел(true, -1);
    engine.выбратьВкладку(tabOf("Знак (300)"));
    // This limit is reported to importers too, unlike the limit on the number of tabs.
    for (bool quiet : {false, true}) {
        SCOPED_TRACE(quiet);
        prompter.clear();
        QString name;
        EXPECT_FALSE(commands.ДобавитьРаздел(name, quiet));
        ASSERT_EQ(prompter.shown().size(), 1);
        EXPECT_EQ(prompter.shown()[0].text, "Невозможно добавить раздел, т.к. это превысит максимально допустимое "
                                            "количество экземпляров раздела: 300.");
        EXPECT_EQ(prompter.shown()[0].icon, MessageIcon::Warning);
        EXPECT_EQ(status.currentStatus(), "Невозможно добавить раздел.");
        EXPECT_EQ(plan.ЧислоЭкземпляров(s), 300);
        EXPECT_FALSE(plan.ЭкземплярыРазделов(s, 301));
        // The flag must be down again after a refusal, or the engine would still appear to be in
        // the middle of an addition.
        EXPECT_FALSE(engine.РазделДобавляется);
    }
}

// A refused formed parcel stops there: no carry-over offer after the refusal.
TEST_F(SectionEditorEngineTest, ARefusedParcelOffersNoCarryOver) {
    plan.УстановитьЧислоЭкземпляров(РазделОбразуемыеУчастки, 300);
    plan.УстановитьЭкземпляр(РазделОбразуемыеУчастки, 300, true);
    // A second present parcel gives the carry-over something to copy from, so its absence can be
    // put down to the refusal.
    plan.УстановитьЭкземпляр(РазделОбразуемыеУчастки, 299, true);
    engine.ПостроитьРаздел(true, -1);
    engine.выбратьВкладку(tabOf("Образуемые (300)"));
    QString name;
    EXPECT_FALSE(commands.ДобавитьРаздел(name, false));
    EXPECT_EQ(prompter.shown().size(), 1) << "only the refusal";
}

TEST_F(SectionEditorEngineTest, ASingleInstanceSectionIsRefusedAlsoForImporters) {
    for (bool quiet : {false, true}) {
        prompter.clear();
        QString name;
        // No tab is selected here because the fixture leaves the title section shown, and that
        // section allows one instance.
        EXPECT_FALSE(commands.ДобавитьРаздел(name, quiet));
        ASSERT_EQ(prompter.shown().size(), 1);
        EXPECT_EQ(prompter.shown()[0].text,
                  "Невозможно добавить раздел, т.к. в документе этот раздел может быть только в одном экземпляре.");
    }
    EXPECT_EQ(plan.ЧислоЭкземпляров(РазделТитульныйЛист), 1);
}

TEST_F(SectionEditorEngineTest, TheTabStripHoldsAtMost255Tabs) {
    const int s = РазделАктСдачи;
    // The other 19 sections take one tab each, and 19 + 236 = 255 fills the strip. An instance 237
    // would still be under the limit of 300, so the refusal can come from the tab limit alone.
    plan.УстановитьЧислоЭкземпляров(s, 236);
    // Raising the count does not make instances present; each has to be marked to get its tab.
    for (int j = 1; j <= 236; ++j)
        plan.УстановитьЭкземпляр(s, j, true);
    engine.ПостроитьРаздел(true, -1);
    ASSERT_EQ(engine.tabs().size(), 255);
    engine.выбратьВкладку(tabOf("Знак (236)"));
    QString name;
    EXPECT_FALSE(commands.ДобавитьРаздел(name, true));
    EXPECT_TRUE(prompter.shown().isEmpty()) << "an importer's addition says nothing";
    EXPECT_FALSE(commands.ДобавитьРаздел(name, false));
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].text,
              "Невозможно добавить раздел, т.к. это превысит максимально допустимое количество разделов: 255.");
    EXPECT_EQ(plan.ЧислоЭкземпляров(s), 236);
    EXPECT_FALSE(engine.РазделДобавляется);
}

TEST_F(SectionEditorEngineTest, AFourthInstanceAfterTheThirdWasTheHighest) {
    const int s = РазделУточняемыеУчастки;
    // The count is 3 with instance 2 missing. The new instance gets 3 + 1 = 4, and the gap at 2
    // stays open.
    plan.УстановитьЧислоЭкземпляров(s, 3);
    plan.УстановитьЭкземпляр(s, 1, true);
    plan.УстановитьЭкземпляр(s, 3, true);
    engine.ПостроитьРаздел(true, -1);
    // The first tab is selected, not the last, to show that the new number does not depend on
    // where the user stands.
    engine.выбратьВкладку(tabOf("Уточняемые"));
    QString name;
    ASSERT_TRUE(commands.ДобавитьРаздел(name, false));
    EXPECT_EQ(captions(engine).mid(7, 3), (QStringList{"Уточняемые", "Уточняемые (3)", "Уточняемые (4)"}));
    EXPECT_EQ(engine.tabs()[engine.selectedTab()].caption, "Уточняемые (4)");
    EXPECT_FALSE(plan.ЭкземплярыРазделов(s, 2));
}

TEST_F(SectionEditorEngineTest, AnObligatorySectionIsNeverDeleted) {
    // Refused before the question: nothing is asked that cannot be done.
    EXPECT_FALSE(commands.УдалитьРаздел());
    // The list holds the refusal alone, which also proves that no confirmation was asked before
    // it.
    EXPECT_EQ(prompter.texts(), QStringList{"Этот раздел нельзя удалить, так как он является обязательным."});
    EXPECT_EQ(status.currentStatus(), "Раздел не был удален.");
    EXPECT_TRUE(plan.ЭкземплярыРазделов(РазделТитульныйЛист, 1));
}

TEST_F(SectionEditorEngineTest, AnAbsentInstanceCanOnlyBeAdded) {
    // The tab is there as a placeholder although the section has no instance in the plan.
    engine.выбратьВкладку(tabOf("Измерения"));
    EXPECT_FALSE(commands.УдалитьРаздел());
    EXPECT_EQ(prompter.texts(), QStringList{"Этот раздел можно только добавить, но нельзя удалить."});
}

TEST_F(SectionEditorEngineTest, TheLastInstanceOfARepeatableSectionKeepsItsTabEmptied) {
    engine.выбратьВкладку(tabOf("Образуемые"));
    QString name;
    commands.ДобавитьРаздел(name, true);
    plan.setValue(descriptions.parcelAddress, "г. Тверь");
    plan.setChecked(descriptions.parcelTick, false);
    // Deleting brings the grid back from four rows to two, so row 3 disappears together with its
    // text.
    plan.grid(descriptions.parcelPoints)->setRows(4);
    plan.grid(descriptions.parcelPoints)->setText(3, 1, "н1");
    prompter.answer(Answer::Yes);
    ASSERT_TRUE(commands.УдалитьРаздел());
    EXPECT_FALSE(plan.ЭкземплярыРазделов(РазделОбразуемыеУчастки, 1));
    // An absent section still needs a tab from which it can be added again, so the caption stays
    // at index 4.
    EXPECT_EQ(captions(engine)[4], "Образуемые");
    EXPECT_EQ(plan.value(descriptions.parcelAddress), "");
    EXPECT_FALSE(plan.checked(descriptions.parcelTick)) << "check boxes keep their state";
    EXPECT_EQ(plan.grid(descriptions.parcelPoints)->rows(), 2);
    EXPECT_EQ(status.currentStatus(), "Раздел удален.");
}

TEST_F(SectionEditorEngineTest, DeletingOneOfSeveralShowsTheSectionsLastTab) {
    addParcels(3);
    engine.выбратьВкладку(tabOf("Образуемые (2)"));
    prompter.answer(Answer::Yes);
    ASSERT_TRUE(commands.УдалитьРаздел());
    // The remaining instances keep their numbers: after 2 is deleted, 3 is not moved down, so
    // field offsets stay valid.
    EXPECT_EQ(captions(engine).mid(4, 3), (QStringList{"Образуемые", "Образуемые (3)", "Измененные"}));
    EXPECT_EQ(engine.tabs()[engine.selectedTab()].caption, "Образуемые (3)");
    EXPECT_EQ(engine.ПоказанныйЭкземпляр, 3);
    EXPECT_EQ(plan.ЧислоЭкземпляров(РазделОбразуемыеУчастки), 3) << "a deletion never lowers the count";
    // The next instance takes the number after the highest ever given.
    QString name;
    commands.ДобавитьРаздел(name, true);
    EXPECT_TRUE(plan.ЭкземплярыРазделов(РазделОбразуемыеУчастки, 4));
    EXPECT_FALSE(plan.ЭкземплярыРазделов(РазделОбразуемыеУчастки, 2));
}

TEST_F(SectionEditorEngineTest, AFilledInstanceOnALaterTab) {
    addParcels(3);
    const int s = РазделОбразуемыеУчастки;
    // An instance that was just added counts as unfilled even though its date field starts with a
    // value.
    EXPECT_FALSE(commands.РазделЗаполнен(s, 3));
    // The offset 2000 addresses instance 3, so the answer changes for 3 and stays false for 2.
    plan.grid(2000 + descriptions.parcelPoints)->setText(1, 2, "512.40");
    EXPECT_TRUE(commands.РазделЗаполнен(s, 3));
    EXPECT_TRUE(commands.РазделЗаполнен("ОбразуемыеУчастки", 3));
    EXPECT_FALSE(commands.РазделЗаполнен(s, 2));
    // A date other than today's counts as content. Clearing puts today's date back, and that
    // default is not counted as filled.
    plan.setValue(1000 + descriptions.parcelDate, "01.02.2020");
    EXPECT_TRUE(commands.РазделЗаполнен(s, 2));
    commands.очиститьВкладку("ОбразуемыеУчастки", 2);
    EXPECT_EQ(plan.value(1000 + descriptions.parcelDate), СегодняшняяДата());
    EXPECT_FALSE(commands.РазделЗаполнен(s, 2));
    plan.УстановитьТекстРасчета(1000 + descriptions.parcelArea, "1200");
    EXPECT_TRUE(commands.РазделЗаполнен(s, 2)) << "a calculated value counts";
}

TEST_F(SectionEditorEngineTest, EveryTabKeepsItsOwnScrollPosition) {
    addParcels(2);
    engine.выбратьВкладку(tabOf("Образуемые"));
    // Stands for the user scrolling. The engine reads the position when the tab is left, so it has
    // to be set before the next selection.
    view.scroll = 4;
    engine.выбратьВкладку(tabOf("Образуемые (2)"));
    EXPECT_EQ(view.scroll, 0) << "a tab never left opens at the top";
    view.scroll = 2;
    engine.выбратьВкладку(tabOf("Титульный"));
    EXPECT_EQ(view.scroll, 0);
    engine.выбратьВкладку(tabOf("Образуемые"));
    EXPECT_EQ(view.scroll, 4);
    EXPECT_EQ(engine.ПоказанныйЭкземпляр, 1);
    // The tabs of one section keep separate positions: 4 for instance 1 and 2 for instance 2.
    engine.выбратьВкладку(tabOf("Образуемые (2)"));
    EXPECT_EQ(view.scroll, 2);
    EXPECT_EQ(engine.ПоказанныйЭкземпляр, 2);
    EXPECT_EQ(view.shown.last().key, "ОбразуемыеУчастки");
    EXPECT_EQ(view.shown.last().instance, 2);
}

TEST_F(SectionEditorEngineTest, TheAddQuestionOnTheTabOfAnAbsentSection) {
    // Overrides the "0" written by the fixture, which keeps this question away from the other
    // tests.
    SettingsStore::setValue("User", "QNewPart", "1");
    prompter.answer(Answer::No);
    engine.выбратьВкладку(tabOf("Измерения"));
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_FALSE(plan.ЭкземплярыРазделов(РазделИзмеренияРасчеты, 1));

    prompter.answer(Answer::Yes);
    engine.выбратьВкладку(tabOf("Доступ"));
    EXPECT_TRUE(plan.ЭкземплярыРазделов(РазделДоступКУчасткам, 1));

    // Cancel does more than decline: it writes "0" to the setting, so selecting an absent section
    // later asks nothing.
    prompter.answer(Answer::Cancel);
    engine.выбратьВкладку(tabOf("Заключение"));
    EXPECT_EQ(SettingsStore::value("User", "QNewPart"), "0");
    prompter.clear();
    engine.выбратьВкладку(tabOf("Измерения"));
    EXPECT_TRUE(prompter.shown().isEmpty()) << "never asked again";
}

TEST_F(SectionEditorEngineTest, InstanceZeroIsShownAsInstanceOne) {
    // The instance is passed by reference and corrected in place, hence a variable instead of a
    // literal.
    int instance = 0;
    engine.ПоказатьРаздел("ТитульныйЛист", instance);
    EXPECT_EQ(instance, 1) << "the caller's variable receives the 1";
    EXPECT_EQ(view.shown.last().instance, 1);
}

TEST_F(SectionEditorEngineTest, RenumberingTablesLeavesGridsWithTheirOwnLastNumber) {
    TextGrid* grid = plan.grid(descriptions.titleTable);
    grid->setRows(4);
    grid->setText(1, 0, "1");
    grid->setText(2, 0, "2");
    // The last row is number 3 but reads 5, so the grid is taken as needing new numbers and the
    // cell becomes 3.
    grid->setText(3, 0, "5");
    engine.ПеренумероватьТаблицы();
    EXPECT_EQ(grid->text(3, 0), "3");
    // The last cell now matches its row, 3, and that alone decides: the grid is skipped and the
    // wrong 7 in row 1 survives.
    grid->setText(1, 0, "7");
    engine.ПеренумероватьТаблицы();
    EXPECT_EQ(grid->text(1, 0), "7");
}

TEST_F(SectionEditorEngineTest, TheResetLeavesOneTabPerSection) {
    addParcels(2);
    engine.ОчиститьРедактор();
    EXPECT_EQ(engine.tabs().size(), ЧислоРазделов);
    // No tab is selected after the reset, so the index must not be used to look into the tabs
    // until one is chosen.
    EXPECT_EQ(engine.selectedTab(), -1);
    EXPECT_FALSE(plan.hasValue(descriptions.titleText));
    EXPECT_FALSE(plan.ЭкземплярыРазделов(РазделОбразуемыеУчастки, 1));
    EXPECT_EQ(engine.ПозицияПрокрутки(РазделОбразуемыеУчастки, 1), 0);
    // The counter has been running since the fixture attached the view, so calls from building the
    // first plan are included.
    EXPECT_GE(view.clears, 2);
}

#include "editor/EditorPlanTables.h"

TEST_F(SectionEditorEngineTest, ThePointRoutinesReadTheEditorsTabsAndTables) {
    addParcels(2);
    plan.grid(1000 + descriptions.parcelPoints)->setText(1, 1, "н1");
    const ТаблицыДокумента tables = ТаблицыРедактора(engine);
    // Two parcels add one tab, not two, since the first uses the placeholder.
    ASSERT_EQ(tables.ЧислоВкладок(), ЧислоРазделов + 1);
    // Tabs are counted from 0 here, while instances are counted from 1: tab 5 is instance 2 of the
    // section.
    EXPECT_EQ(tables.ЗаголовокВкладки(5), "Образуемые (2)");
    EXPECT_EQ(tables.ТегВкладки(5), "ОбразуемыеУчастки");
    EXPECT_TRUE(tables.ЭкземплярЕсть(РазделОбразуемыеУчастки, 2));
    const TextGrid* points = tables.Таблица(2, "ОУТочки");
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->text(1, 1), "н1");
    // The fallback "?" separates a field that exists but is empty from one that is not found.
    EXPECT_EQ(tables.Значение(1, "ОУНомерЗемУч").value_or("?"), "");
}

// Builds its own engine without a view, since the command works on the plan's grid. The table is
// described with a single field, whose number also serves as the grid's number for instance 1.
TEST(SectionInstanceCommandsAlone, AnExtraCoordinateSystemColumnWithoutWidthIsRemoved) {
    FixtureDescriptions descriptions;
    const int table = descriptions.addField(РазделИсходныеДанные, "ИДСистемыКоординат", "Таблица", "Системы", "3");
    PlanDocument plan;
    SectionEditorEngine engine(plan, descriptions);
    SectionInstanceCommands commands(engine);
    // With 12 columns the last has index 11, the one whose width decides whether it is removed.
    TextGrid* grid = plan.createGrid(table, 2, 12);
    grid->setColWidth(11, 1);
    commands.УбратьЛишнююГрафуСК();
    EXPECT_EQ(grid->cols(), 12) << "a last column 1 twip wide stays";
    grid->setColWidth(11, 0);
    commands.УбратьЛишнююГрафуСК();
    EXPECT_EQ(grid->cols(), 11);
    commands.УбратьЛишнююГрафуСК();
    EXPECT_EQ(grid->cols(), 11) << "only a grid of exactly 12 columns changes";
}
