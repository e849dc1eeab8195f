/*
 * Checks what a calculation started from a point table or for the count of boundary marks does.
 * Depending on the selection and the cells, a point table is either numbered after a question or
 * handed to the coordinate copy dialog. The tests call the functions directly with a fake plan,
 * scripted answers and a dialog that counts its showings. They check the returned ИтогВетвиРасчета
 * together with the cells, because a refused replacement and a finished numbering both end in
 * Завершено.
 */
#include <gtest/gtest.h>

#include "calc/BoundaryMarks.h"
#include "calc/PointTableNumbering.h"

#include "geometry/FakePlan.h"
#include "plan/PlanDocument.h"
#include "platform/ScriptedPrompter.h"

namespace {

// A copy dialog that is never confirmed and counts its showings.
class Диалог final : public ДиалогКопированияКоординат {
public:
    int показан = 0;
    bool Показать(const ТаблицыПлана&, bool) override {
        ++показан;
        return false;
    }
};

// A plan with one tab and three points whose designations in column 1 are blank, as numbering
// needs. grid points at the table held by the plan, so it must not be used after the plan is gone.
struct План : FakePlan {
    TextGrid* grid = nullptr;
    План() {
        addTab("ОбразуемыеУчастки", 1);
        grid = &addTable(1, "ОУТочкиЗемУч", {{"", "0", "0"}, {"", "0", "1"}, {"", "1", "1"}}, 7);
    }
};

// Selects cells of one column from row to rowSel. rowSel may be smaller than row, as after a
// selection dragged upwards.
void Выделить(TextGrid& grid, int row, int col, int rowSel) {
    grid.row = row;
    grid.col = col;
    grid.rowSel = rowSel;
    grid.colSel = col;
}

TEST(PointTableBranch, ASingleRowStartsTheCopy) {
    План plan;
    // One row is no block to number, even with a blank designation, so the copy dialog opens
    // without a question.
    Выделить(*plan.grid, 2, 1, 2);
    ScriptedPrompter asker;
    Диалог dialog;
    EXPECT_EQ(РасчетТаблицыТочек("ОУТочкиЗемУч", *plan.grid, plan, "ОбразуемыеУчастки", asker, dialog),
              ИтогВетвиРасчета::ОбщийКонец);
    EXPECT_EQ(dialog.показан, 1);
    EXPECT_EQ(plan.grid->text(2, 1), "");
    EXPECT_TRUE(asker.shown().isEmpty());
}

TEST(PointTableBranch, ABlockSelectedUpwardsIsNumberedFromTheTop) {
    План plan;
    // The selection starts in row 3 and ends in row 1, yet н1 must land in row 1. Numbering takes
    // the place of the dialog here.
    Выделить(*plan.grid, 3, 1, 1);
    ScriptedPrompter asker;
    Диалог dialog;
    EXPECT_EQ(РасчетТаблицыТочек("ОУТочкиЗемУч", *plan.grid, plan, "ОбразуемыеУчастки", asker, dialog),
              ИтогВетвиРасчета::Завершено);
    EXPECT_EQ(asker.texts(), QStringList{"Пронумеровать точки? (отмена будет невозможна)"});
    EXPECT_EQ(dialog.показан, 0);
    EXPECT_EQ((QStringList{plan.grid->text(1, 1), plan.grid->text(2, 1), plan.grid->text(3, 1)}),
              (QStringList{"н1", "н2", "н3"}));
}

TEST(PointTableBranch, FilledDesignationsOrAnotherColumnStartTheCopy) {
    for (int column : {1, 2}) {
        План plan;
        // With column 1 the designations are filled, and the dash in row 2 counts as filled too.
        // With column 2 they stay blank, but the selection is not in the designation column.
        if (column == 1)
            for (int r = 1; r <= 3; ++r)
                plan.grid->setText(r, 1, r == 2 ? "-" : QString::number(r));
        Выделить(*plan.grid, 1, column, 3);
        ScriptedPrompter asker;
        Диалог dialog;
        EXPECT_EQ(РасчетТаблицыТочек("ОУТочкиЗемУч", *plan.grid, plan, "ОбразуемыеУчастки", asker, dialog),
                  ИтогВетвиРасчета::ОбщийКонец);
        EXPECT_EQ(dialog.показан, 1) << column;
    }
    EXPECT_EQ(ГрафаОбозначенияТочек("ЧУТочки"), 2);
    EXPECT_EQ(ГрафаОбозначенияТочек("УУТочки"), 0);
}

TEST(BoundaryMarks, TheCountOfFilledRows) {
    PlanDocument document;
    const int field = 5;
    document.createValue(field);
    TextGrid marks(1, 6);
    // Three of the four rows count. The row of dashes does not, while the last one does for the
    // text in its fifth column alone.
    for (const QStringList& row : {QStringList{"1", "1", "1"}, QStringList{"-", "-"}, QStringList{"2", "2", "2"},
                                   QStringList{"", "", "", "", "тумба"}}) {
        marks.setRows(marks.rows() + 1);
        for (int c = 0; c < row.size(); ++c)
            marks.setText(marks.rows() - 1, c + 1, row[c]);
    }
    ScriptedPrompter asker;
    EXPECT_EQ(КоличествоМежевыхЗнаков(document, field, &marks, asker), ИтогВетвиРасчета::ОбщийКонец);
    EXPECT_EQ(document.value(field), "3");
    EXPECT_TRUE(asker.shown().isEmpty());
    EXPECT_TRUE(document.ПланИзменен());

    // Even "0" counts as a calculated value, so the question comes up; the answer No leaves the
    // value and the change flag alone.
    document.setValue(field, "0");
    document.УстановитьПланИзменен(false);
    asker.answer(Answer::No);
    EXPECT_EQ(КоличествоМежевыхЗнаков(document, field, &marks, asker), ИтогВетвиРасчета::Завершено);
    EXPECT_EQ(asker.texts(), QStringList{"Количество межевых знаков уже расчитано, заменить данные?"});
    EXPECT_EQ(document.value(field), "0");
    EXPECT_FALSE(document.ПланИзменен());

    // Without a marks table the function returns normally and writes nothing, not even a zero.
    EXPECT_EQ(КоличествоМежевыхЗнаков(document, field, nullptr, asker), ИтогВетвиРасчета::ОбщийКонец);
    EXPECT_EQ(document.value(field), "0");
}

TEST(BoundaryMarks, TheMarksTableAsksWhatToDo) {
    План plan;
    plan.addTab("АктСдачи", 1);
    TextGrid& marks = plan.addTable(1, "АСТочки", {{"1", "0", "0"}, {"2", "3", "4"}}, 6);
    ScriptedPrompter asker;
    asker.answer(Answer::Yes);
    Диалог dialog;
    EXPECT_EQ(РасчетТаблицыЗнаков(marks, plan, asker, dialog), ИтогВетвиРасчета::ОбщийКонец);
    // The distance to the next point goes into the row of the first one: sqrt(3 x 3 + 4 x 4) =
    // 5.00.
    EXPECT_EQ(marks.text(1, 4), "5.00");
    EXPECT_EQ(dialog.показан, 0);
}

}  // namespace
