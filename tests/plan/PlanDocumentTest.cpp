/*
 * Covers the plan's data store: element numbers, the table of section instances, values, grids,
 * calculated texts, the changed mark and the observers. A value or grid must be created before it
 * can be written, creation leaves the plan unmarked, and later writes mark it and are reported to
 * the observers. The reset returns the contents to those of a new plan but keeps the file state.
 * Observers are registered by plain pointer, so the tests unregister theirs before they go out of
 * scope.
 */
#include <gtest/gtest.h>

#include "model/SectionTable.h"
#include "plan/PlanDocument.h"
#include "plan/PlanFileState.h"
#include "support/QtPrinters.h"

namespace {

// Records what the plan tells its observers.
struct RecordingObserver : PlanObserver {
    // Each list keeps its calls in order and with repeats, so a test can check both what was
    // reported and how often.
    QList<int> values;
    // Element number, row and column. Row and column are both -1 when the grid changed as a whole,
    // as after setRows.
    QList<std::tuple<int, int, int>> cells;
    QList<int> grids;
    QList<int> sections;
    QList<bool> flags;
    int resets = 0;
    void valueChanged(int n) override { values.append(n); }
    void gridChanged(int n, int row, int col) override { cells.append({n, row, col}); }
    void gridCreated(int n) override { grids.append(n); }
    void instancesChanged(int s) override { sections.append(s); }
    void changedFlag(bool changed) override { flags.append(changed); }
    void planReset() override { ++resets; }
};

}  // namespace

TEST(ElementNumber, InstanceAndDescriptionIndexRoundTrip) {
    struct Case {
        int instance, index, number;
    };
    // The number is (instance - 1) * 1000 + index: instance 31 with index 17 gives 30 * 1000 + 17
    // = 30017. The first and last cases are the ends of the range, 0 and 299999.
    for (const Case& c : {Case{1, 0, 0}, Case{1, 496, 496}, Case{2, 5, 1005}, Case{31, 0, 30000},
                          Case{31, 17, 30017}, Case{300, 999, 299999}}) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(НомерЭлемента(c.instance, c.index), c.number);
        EXPECT_EQ(ЭкземплярЭлемента(c.number), c.instance);
        EXPECT_EQ(ИндексОписания(c.number), c.index);
    }
}

TEST(PlanDocument, ANewPlanHoldsInstanceOneOfTheSectionsOfANewPlan) {
    PlanDocument plan;
    for (int s = 0; s < ЧислоРазделов; ++s) {
        SCOPED_TRACE(s);
        // These four sections start with instance 1; the others are absent and report a count of
        // 0. No instance is marked for printing at first.
        const bool present = s == РазделТитульныйЛист || s == РазделСодержание || s == РазделИсходныеДанные ||
                             s == РазделЧертежУчастков;
        EXPECT_EQ(plan.ЭкземплярыРазделов(s, 1), present);
        EXPECT_EQ(plan.ЧислоЭкземпляров(s), present ? 1 : 0);
        EXPECT_EQ(plan.hasInstances(s), present);
        EXPECT_FALSE(plan.ПечатьЭкземпляров(s, 1));
    }
    EXPECT_FALSE(plan.ПланИзменен());
}

TEST(PlanDocument, InstanceTablesIgnoreSlotsOutsideTheirRange) {
    PlanDocument plan;
    // Each call misses the table by one: instance 301 of 300, then section 21 and section -1,
    // where sections run from 0 to 20. Such writes are dropped without a sign, and the reads of
    // these slots give false or 0.
    plan.УстановитьЭкземпляр(4, 301, true);
    plan.УстановитьЭкземпляр(21, 1, true);
    plan.УстановитьЭкземпляр(-1, 1, true);
    EXPECT_FALSE(plan.ЭкземплярыРазделов(4, 301));
    EXPECT_FALSE(plan.ЭкземплярыРазделов(21, 1));
    EXPECT_EQ(plan.ЧислоЭкземпляров(21), 0);
    // A count that is too large is cut to 300, not ignored as the instance writes above are.
    plan.УстановитьЧислоЭкземпляров(4, 1000);
    EXPECT_EQ(plan.ЧислоЭкземпляров(4), 300);
    // Instance 0 is a slot, not an instance: it never counts as one.
    plan.УстановитьЭкземпляр(4, 0, true);
    EXPECT_FALSE(plan.hasInstances(4));
    EXPECT_TRUE(plan.existingInstances(4).isEmpty());
}

TEST(PlanDocument, ExistingInstancesAndTheInstancesToBuild) {
    PlanDocument plan;
    const int s = РазделОбразуемыеУчастки;
    EXPECT_EQ(plan.instancesToBuild(s), QList<int>{1});  // the placeholder of an absent section
    plan.УстановитьЧислоЭкземпляров(s, 3);
    plan.УстановитьЭкземпляр(s, 1, true);
    plan.УстановитьЭкземпляр(s, 3, true);
    // Instance 2 lies within the count but was not set, so it is missing from the list. The count
    // alone doesn't make an instance exist.
    EXPECT_EQ(plan.existingInstances(s), (QList<int>{1, 3}));
    EXPECT_EQ(plan.instancesToBuild(s), (QList<int>{1, 3}));
    plan.УстановитьЭкземпляр(s, 1, false);
    EXPECT_EQ(plan.instancesToBuild(s), QList<int>{3});
    plan.УстановитьЭкземпляр(s, 3, false);
    // The placeholder returns as soon as no instance exists, even though a count of 3 was set. The
    // result therefore has at least one entry in each state tested here.
    EXPECT_EQ(plan.instancesToBuild(s), QList<int>{1});
}

TEST(PlanDocument, ValuesExistOnlyOnceCreated) {
    PlanDocument plan;
    // Writing to an element that was not created fails, creates nothing and leaves the mark alone.
    // Reading it gives an empty text, so hasValue is the way to tell a missing field from an empty
    // one.
    EXPECT_FALSE(plan.setValue(1005, "x"));
    EXPECT_EQ(plan.value(1005), "");
    EXPECT_FALSE(plan.hasValue(1005));
    EXPECT_FALSE(plan.ПланИзменен());
    EXPECT_TRUE(plan.createValue(1005, "start"));
    EXPECT_FALSE(plan.ПланИзменен()) << "creating a field is no edit";
    EXPECT_EQ(plan.value(1005), "start");
    // One past the last element number, 299999.
    EXPECT_FALSE(plan.createValue(300000));
    EXPECT_FALSE(plan.createValue(-1));
}

TEST(PlanDocument, EveryChangeOfAValueMarksThePlanChanged) {
    PlanDocument plan;
    RecordingObserver observer;
    plan.addObserver(&observer);
    plan.createValue(7);
    plan.createValue(8, "0");
    // Creating values is reported too; the list is emptied so that the checks below see edits
    // alone.
    observer.values.clear();

    // True means that the element exists, not that anything changed. Writing the same text sets no
    // mark and reports nothing, as the single entries in the lists below confirm.
    EXPECT_TRUE(plan.setValue(7, ""));  // the same text: no change
    EXPECT_FALSE(plan.ПланИзменен());
    EXPECT_TRUE(plan.setValue(7, "Иванов"));
    EXPECT_TRUE(plan.ПланИзменен());
    EXPECT_EQ(observer.flags, QList<bool>{true});
    EXPECT_EQ(observer.values, QList<int>{7});

    // The mark is taken back so that the next check proves that setChecked sets it by itself.
    plan.УстановитьПланИзменен(false);
    EXPECT_TRUE(plan.setChecked(8, true));
    EXPECT_TRUE(plan.checked(8));
    // A checkbox is held as the text "1" or "0" among the ordinary values, so value and checked
    // read the same data.
    EXPECT_EQ(plan.value(8), "1");
    EXPECT_TRUE(plan.ПланИзменен());
    // The observer is declared after the plan and so destroyed before it; without this call the
    // plan would be left with a dangling pointer.
    plan.removeObserver(&observer);
}

TEST(PlanDocument, GridCellsMarkThePlanChangedThroughTheirChangeHandler) {
    PlanDocument plan;
    RecordingObserver observer;
    plan.addObserver(&observer);
    // Element 2040 is index 40 of instance 3. The table of instance 1, number 40, is a separate
    // element and still has no grid at the end of the test.
    TextGrid* grid = plan.createGrid(2040, 2, 5);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(plan.grid(2040), grid);
    EXPECT_EQ(observer.grids, QList<int>{2040});
    EXPECT_FALSE(plan.ПланИзменен());

    // The cell is written through the grid itself, not through the plan, and the plan still learns
    // of it.
    grid->setText(1, 3, "512.40");
    EXPECT_TRUE(plan.ПланИзменен());
    ASSERT_EQ(observer.cells.size(), 1);
    EXPECT_EQ(observer.cells[0], std::make_tuple(2040, 1, 3));

    plan.УстановитьПланИзменен(false);
    grid->setRows(10);
    EXPECT_TRUE(plan.ПланИзменен());
    EXPECT_EQ(observer.cells.last(), std::make_tuple(2040, -1, -1));
    EXPECT_EQ(plan.gridElements(), QList<int>{2040});
    EXPECT_EQ(plan.grid(40), nullptr);
    plan.removeObserver(&observer);
}

TEST(PlanDocument, ASuspenderKeepsCodeWritesFromMarkingThePlan) {
    PlanDocument plan;
    plan.createValue(3);
    TextGrid* grid = plan.createGrid(12, 3, 2);
    {
        // Lives as long as its block. Writes inside the block take effect as usual but don't set
        // the mark.
        PlanDocument::ChangeMarkSuspender quiet(plan);
        {
            // The end of this inner block must not switch marking back on while the outer one
            // still runs: the colour and the value written after it stay unmarked as well.
            PlanDocument::ChangeMarkSuspender nested(plan);
            grid->setText(1, 0, "1");
        }
        grid->setBackColor(1, 1, 0x80C0FF);
        plan.setValue(3, "x");
    }
    EXPECT_FALSE(plan.ПланИзменен());
    EXPECT_EQ(plan.value(3), "x");
    grid->setText(2, 1, "y");
    EXPECT_TRUE(plan.ПланИзменен());
}

TEST(PlanDocument, CalculatedTextsCoverEveryElementNumberUpTo300000) {
    PlanDocument plan;
    EXPECT_EQ(plan.ТекстыРасчета(5), "");
    // The range ends at 300000 inclusive, one further than that of the values. A calculated text
    // needs no creation beforehand, and setting it marks the plan.
    EXPECT_TRUE(plan.УстановитьТекстРасчета(300000, "12"));
    EXPECT_EQ(plan.ТекстыРасчета(300000), "12");
    EXPECT_TRUE(plan.ПланИзменен());
    EXPECT_FALSE(plan.УстановитьТекстРасчета(300001, "x"));
    EXPECT_FALSE(plan.УстановитьТекстРасчета(-1, "x"));
    EXPECT_EQ(plan.ТекстыРасчета(300001), "");
}

// The reset before a new or opened plan leaves nothing of the previous one behind,
// calculated texts included (a stale one would be saved into the next plan).
TEST(PlanDocument, ResetEmptiesValuesGridsAndCalculatedTexts) {
    PlanDocument plan;
    RecordingObserver observer;
    plan.addObserver(&observer);
    plan.createValue(1, "a");
    plan.createGrid(2);
    plan.УстановитьТекстРасчета(3, "17");
    plan.УстановитьЧислоЭкземпляров(РазделОбразуемыеУчастки, 4);
    plan.УстановитьЭкземпляр(РазделОбразуемыеУчастки, 4, true);
    plan.УстановитьПечать(РазделОбразуемыеУчастки, 4, true);
    // Removes an instance that a new plan has, so that the reset must bring it back and not merely
    // clear the table.
    plan.УстановитьЭкземпляр(РазделТитульныйЛист, 1, false);
    ASSERT_TRUE(plan.ПланИзменен());

    plan.reset();
    EXPECT_EQ(observer.resets, 1);
    // The mark is dropped with a notice to the observers, so a display of the changed state can
    // follow the reset.
    EXPECT_EQ(observer.flags.last(), false);
    EXPECT_FALSE(plan.ПланИзменен());
    EXPECT_FALSE(plan.hasValue(1));
    EXPECT_EQ(plan.grid(2), nullptr);
    EXPECT_EQ(plan.ТекстыРасчета(3), "");
    EXPECT_EQ(plan.ЧислоЭкземпляров(РазделОбразуемыеУчастки), 0);
    EXPECT_FALSE(plan.ЭкземплярыРазделов(РазделОбразуемыеУчастки, 4));
    EXPECT_FALSE(plan.ПечатьЭкземпляров(РазделОбразуемыеУчастки, 4));
    EXPECT_TRUE(plan.ЭкземплярыРазделов(РазделТитульныйЛист, 1));
    plan.removeObserver(&observer);
}

TEST(PlanDocument, AnObserverMayLeaveWhileItIsTold) {
    PlanDocument plan;
    // Removes another observer from within its own notification, which changes the plan's list
    // while the plan is going through it.
    struct Leaving : PlanObserver {
        PlanDocument* plan = nullptr;
        PlanObserver* other = nullptr;
        int calls = 0;
        void valueChanged(int) override {
            ++calls;
            plan->removeObserver(other);
        }
    };
    RecordingObserver second;
    Leaving first;
    // Both pointers must be set before the first notification, as the callback uses them
    // unchecked.
    first.plan = &plan;
    first.other = &second;
    plan.addObserver(&first);
    plan.addObserver(&second);
    // Creation sends valueChanged to the first observer, which removes the second one before its
    // turn comes. Going on with a copy of the list without a further check would still call it.
    plan.createValue(1);
    EXPECT_EQ(first.calls, 1);
    EXPECT_TRUE(second.values.isEmpty()) << "a removed observer is not told any more";
    plan.removeObserver(&first);
}

TEST(PlanDocument, TheCurrentPlanIsOneObject) {
    EXPECT_EQ(&currentPlan(), &currentPlan());
}

// The join choice is the plan's own: it is no edit of the plan (no mark, no observer), keeps
// to the instance table's range and goes when the plan is emptied for a new or another plan.
TEST(PlanDocument, TheJoinChoiceIsNoEditAndGoesWithTheResetPlan) {
    PlanDocument plan;
    RecordingObserver observer;
    plan.addObserver(&observer);
    EXPECT_EQ(plan.СоединениеЭкземпляров(РазделОбразуемыеУчастки, 2), QString());
    plan.УстановитьСоединение(РазделОбразуемыеУчастки, 2, "1");
    plan.УстановитьСоединение(РазделТитульныйЛист, 1, "0");
    // Just outside the table on each side: section 21 and -1, instance 301 and -1. The write is
    // ignored and reads back as empty; a null and an empty QString compare equal, so the check
    // accepts either.
    for (const auto& [s, n] : {std::pair{21, 1}, std::pair{-1, 1}, std::pair{4, 301}, std::pair{4, -1}}) {
        plan.УстановитьСоединение(s, n, "1");
        EXPECT_EQ(plan.СоединениеЭкземпляров(s, n), QString()) << s << ' ' << n;
    }
    EXPECT_EQ(plan.СоединениеЭкземпляров(РазделОбразуемыеУчастки, 2), "1");
    EXPECT_EQ(plan.СоединениеЭкземпляров(РазделТитульныйЛист, 1), "0");
    EXPECT_FALSE(plan.ПланИзменен());
    EXPECT_TRUE(observer.values.isEmpty());
    EXPECT_TRUE(observer.sections.isEmpty());

    plan.reset();
    // Both choices go, including that of the title sheet, whose instance 1 exists again after the
    // reset.
    EXPECT_EQ(plan.СоединениеЭкземпляров(РазделОбразуемыеУчастки, 2), QString());
    EXPECT_EQ(plan.СоединениеЭкземпляров(РазделТитульныйЛист, 1), QString());
    plan.removeObserver(&observer);
}

// The plan's file (its name, path, the folder last used, what the reading found) is the plan's
// own, no edit of it, and stays through the reset: the commands that open, create and save a
// plan set it themselves.
TEST(PlanDocument, TheFileIsThePlansOwnAndStaysThroughTheReset) {
    PlanDocument plan;
    // A second plan shows that the file state belongs to one object: the changes made through the
    // first must not appear here.
    PlanDocument other;
    EXPECT_EQ(plan.файл().TextFile, "План 1");
    EXPECT_TRUE(plan.файл().MainSFile.isEmpty());
    RecordingObserver observer;
    plan.addObserver(&observer);
    // файл() gives access to the state itself, so these assignments change the plan's own data
    // directly and pass by the mark and the observers.
    plan.файл().TextFile = "Участок";
    plan.файл().MainSFile = "/планы/Участок.vmr";
    plan.файл().ФайлСПропусками = "/планы/Участок.vmr";
    plan.файл().датыБезСтроки = {7};
    EXPECT_FALSE(plan.ПланИзменен());
    EXPECT_TRUE(observer.values.isEmpty());
    EXPECT_TRUE(observer.flags.isEmpty());
    EXPECT_EQ(other.файл().TextFile, "План 1");
    EXPECT_TRUE(other.файл().MainSFile.isEmpty());
    EXPECT_TRUE(other.файл().датыБезСтроки.isEmpty());

    // Code that starts another plan can't rely on the reset to clear these: the old path and the
    // record of what the reading found remain until they are set anew.
    plan.reset();
    EXPECT_EQ(plan.файл().TextFile, "Участок");
    EXPECT_EQ(plan.файл().MainSFile, "/планы/Участок.vmr");
    EXPECT_EQ(plan.файл().ФайлСПропусками, "/планы/Участок.vmr");
    EXPECT_EQ(plan.файл().датыБезСтроки, QSet<int>{7});
    plan.removeObserver(&observer);
}
