/*
 * Runs the calculation of the table "УУТочки" and checks which questions it asks, which status it
 * leaves and what it writes to the cells. A test fills the rows, queues its answers in the order
 * the questions will come, calls расчет and then compares the recorded texts and the grid. In the
 * rows, columns 1 and 2 hold the existing and refined designations, 3 and 4 the existing X and Y,
 * 5 and 6 the refined pair. The recorded texts accumulate from run to run, so a test that runs
 * twice clears them or remembers their count.
 */
#include "CalcFixture.h"

#include "geometry/CoordinateCopy.h"
#include "geometry/GridFixtures.h"

namespace {

// Cancel is a working choice here, not a way out: it leads to filling the missing designations.
const QString ТриВопроса = QStringLiteral(
    "Упорядочить существующие и уточняемые координаты - нажмите \"Да\", перенести координаты из другой таблицы - "
    "нажмите \"Нет\", заполнить недостающие обозначения характерных точек - нажмите \"Отмена\"?");

using RefinedPointTables = CalcFixture;

// With nothing in the table there is nothing to order or fill, so the copy question comes first
// and takes the queued Cancel.
TEST_F(RefinedPointTables, EmptyTableStartsTheCopyWithoutAsking) {
    m_prompter.answer(Answer::Cancel);
    расчет("УУТочки");
    ASSERT_FALSE(m_prompter.texts().isEmpty());
    EXPECT_EQ(m_prompter.texts()[0], ВопросГрафКопирования);
    EXPECT_FALSE(m_prompter.texts().contains(ТриВопроса));
}

TEST_F(RefinedPointTables, SelectedBlockWithAnEmptyDesignationIsNumbered) {
    строки("УУТочки", {{"", "", "1", "1", "1", "1"}, {"", "", "2", "2", "2", "2"}});
    TextGrid& grid = таблица("УУТочки");
    // The block runs upwards, from row 2 to row 1, so the calculation has to accept a selection
    // whose end lies above its start.
    grid.row = 2;
    grid.rowSel = 1;
    grid.col = 1;
    m_prompter.answer(Answer::No);
    расчет("УУТочки");
    EXPECT_EQ(m_prompter.texts(), QStringList{"Пронумеровать точки? (отмена будет невозможна)"});
}

TEST_F(RefinedPointTables, RefinedCoordinatesAloneAreOfferedToTheExistingPair) {
    // The blanks around н1 must be gone after the transfer: the cell is compared with the bare
    // "н1".
    строки("УУТочки", {{"", " н1 ", "", "", "10", "20"}, {"", "н2", "", "", "11", "21"}});
    m_prompter.answer(Answer::Yes);
    m_prompter.answer(Answer::Yes);
    // Clears the mark after the rows are filled, so that the check below can only be met by the
    // calculation itself.
    m_plan.УстановитьПланИзменен(false);
    расчет("УУТочки");
    EXPECT_EQ(m_prompter.texts(), (QStringList{ТриВопроса, "Перенести уточняемые координаты в существующие?"}));
    const TextGrid& t = таблица("УУТочки");
    EXPECT_EQ(t.text(1, 1), "н1");
    EXPECT_EQ(t.text(1, 3), "10");
    EXPECT_EQ(t.text(2, 4), "21");
    EXPECT_TRUE(m_plan.ПланИзменен());
    EXPECT_EQ(m_env.заголовков, 0);
}

TEST_F(RefinedPointTables, TransferKeepsWhatAnEmptySourceCellWouldErase) {
    // Designations in column 1 only, refined coordinates only: the designations stay.
    строки("УУТочки", {{"1", "", "", "", "10", "20"}, {"н2", "-", "", "", "11", "21"}, {"", "н3", "", "", "12", "22"}});
    m_prompter.answer(Answer::Yes);
    m_prompter.answer(Answer::Yes);
    расчет("УУТочки");
    const TextGrid& t = таблица("УУТочки");
    // Row 1 has no refined designation and row 2 only a dash, so "1" and "н2" stay; row 3 has
    // nothing to lose and takes "н3".
    EXPECT_EQ(Столбец(t, 1), (QStringList{"1", "н2", "н3"}));
    EXPECT_EQ(Столбец(t, 3), (QStringList{"10", "11", "12"}));

    // The mirror transfer: refined designations and a refined pair already there stay.
    строки("УУТочки", {{"", "н1", "10", "20", "", ""}, {"2", "", "11", "21", "", ""}});
    m_prompter.answer(Answer::Yes);
    m_prompter.answer(Answer::Yes);
    расчет("УУТочки");
    // Row 1 keeps its refined "н1" because column 1 is empty there, while row 2 takes "2" from
    // column 1.
    EXPECT_EQ(Столбец(t, 2), (QStringList{"н1", "2"}));
    EXPECT_EQ(Столбец(t, 6), (QStringList{"20", "21"}));
}

TEST_F(RefinedPointTables, OrderingThatLeavesTheTableSaysSo) {
    // The dashes in row 2 count as filled coordinates, so neither row has only one pair and there
    // is nothing to merge.
    строки("УУТочки", {{"1", "1", "1", "1", "2", "2"}, {"2", "2", "3", "3", "-", "-"}});
    m_prompter.answer(Answer::Yes);
    расчет("УУТочки");
    EXPECT_EQ(статус(), "Таблица не изменена: нет точек, у которых заполнены только существующие или только "
                        "уточняемые координаты.");
    EXPECT_EQ(Столбец(таблица("УУТочки"), 1), (QStringList{"1", "2"}));

    // Two rows of one point merge: nothing to say.
    const qsizetype said = m_status.texts().size();
    строки("УУТочки", {{"1", "", "1", "1", "", ""}, {"1", "", "", "", "2", "2"}});
    m_prompter.answer(Answer::Yes);
    расчет("УУТочки");
    EXPECT_EQ(Столбец(таблица("УУТочки"), 2), QStringList{"1"});
    // The status texts accumulate, so an unchanged count shows that the successful merge reported
    // nothing.
    EXPECT_EQ(m_status.texts().size(), said);
}

// The ordering needs both designation columns and every coordinate column; a point that leaves
// one of its coordinates empty is named before anything is asked, as a text the column refuses is.
TEST_F(RefinedPointTables, OneEmptyExistingColumnRefusesTheOrdering) {
    // All coordinates are there but both designation columns are empty; this is found only after
    // Yes to the ordering.
    строки("УУТочки", {{"", "", "10", "20", "10", "20"}});
    m_prompter.answer(Answer::Yes);
    расчет("УУТочки");
    EXPECT_EQ(m_prompter.texts(), (QStringList{ТриВопроса, "Невозможно выполнить упорядочение существующих и уточняемых "
                                                           "точек, т.к. не все столбцы в этой таблице заполнены."}));

    m_prompter.clear();
    // Now only the existing X is empty, and the refusal comes before the three-way question: one
    // text in all, with the queued Yes not needed.
    строки("УУТочки", {{"1", "н1", "", "20", "10", "20"}});
    m_prompter.answer(Answer::Yes);
    расчет("УУТочки");
    ASSERT_EQ(m_prompter.texts().size(), 1) << m_prompter.texts().join("|").toStdString();
    EXPECT_TRUE(m_prompter.texts()[0].startsWith("Расчет не выполнен: в таблицах раздела есть точки без координаты:\n"))
        << m_prompter.texts()[0].toStdString();
    EXPECT_TRUE(m_prompter.texts()[0].contains("строка 1, графа «X сущ, м»: координата точки не заполнена"))
        << m_prompter.texts()[0].toStdString();
    EXPECT_EQ(статус(), "Расчет не выполнен.");
}

TEST_F(RefinedPointTables, DesignationsAlreadyFilledAndMissing) {
    // No answer is queued, and the run is expected to go on as if Cancel had been chosen, to the
    // filling of designations.
    строки("УУТочки", {{"1", "н1", "1", "1", "1", "1"}, {"2", "н5", "2", "2", "2", "2"}});
    расчет("УУТочки");
    EXPECT_EQ(m_prompter.texts(), QStringList{ТриВопроса});
    EXPECT_EQ(статус(), "Обозначения уже заполнены.");

    m_prompter.clear();
    строки("УУТочки", {{"1", "-", "1", "1", "1", "1"}, {"", "н5", "2", "2", "2", "2"}});
    m_prompter.answer(Answer::Cancel);
    m_prompter.answer(Answer::No);
    расчет("УУТочки");
    ASSERT_EQ(m_prompter.texts().size(), 2);
    EXPECT_TRUE(m_prompter.texts()[1].startsWith("Заполнить недостающие обозначения существующих точек"));
    EXPECT_TRUE(m_prompter.texts()[1].endsWith("из графы \"Обозначение существующих точек\" - нажмите \"Нет\"?"));
    const TextGrid& t = таблица("УУТочки");
    // No copies from column 1 to column 2 only: the dash counts as missing and becomes "1", the
    // empty cell in column 1 stays empty, and "н5" is not overwritten.
    EXPECT_EQ(t.text(1, 2), "1");
    EXPECT_EQ(t.text(2, 1), "");
    EXPECT_EQ(t.text(2, 2), "н5");
}

// Filling copies one designation column into the other, so with both empty there is no source and
// only the status tells of it.
TEST_F(RefinedPointTables, NoDesignationsAnywhere) {
    строки("УУТочки", {{"", "", "1", "1", "1", "1"}});
    расчет("УУТочки");
    EXPECT_EQ(статус(), "Обозначения не найдены.");
}

}  // namespace
