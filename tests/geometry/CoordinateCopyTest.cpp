/*
 * Runs the coordinate copy against an in-memory plan and compares the cells it leaves in the
 * target grid, with a scripted dialog and prompter in place of the user. Each fixture test starts
 * from one formed plot of three rows, adds target tabs and tables, sets the dialog's fields,
 * queues the answers and then starts the copy. The dialog returns just a yes or no; the chosen
 * source and flags travel through shared objects that outlive a test, so SetUp resets them. The
 * last test needs no plan and checks the source lists of several generations directly.
 */
#include <gtest/gtest.h>

#include "geometry/CoordinateCopy.h"

#include "CopyFixtures.h"
#include "GridFixtures.h"
#include "geometry/CoordinateSources.h"
#include "geometry/InsertOptions.h"
#include "platform/ScriptedPrompter.h"

namespace {

// A dialog that confirms the choice it was given and records how it was opened.
class Диалог final : public ДиалогКопированияКоординат {
public:
    // A source code rather than a plain table key: "УУТочкиС" and "УУТочкиУ" name the two
    // coordinate pairs of the one table "УУТочки".
    QString код;
    int номер = 1;
    bool всеТаблицы = false;
    bool всеЭкземпляры = false;
    bool подтвердить = true;
    int показан = 0;
    bool fromGr = false;

    // The call is counted and the flag kept before the refusal, so a test can read both after a
    // refused dialog too. A refusal leaves the shared choice as it was.
    bool Показать(const ТаблицыПлана&, bool drawing) override {
        ++показан;
        fromGr = drawing;
        if (!подтвердить)
            return false;
        выборРастра() = {код, номер};
        параметрыКопирования().КопироватьВсеТаблицы = ТекстИстины(всеТаблицы);
        параметрыКопирования().КопироватьВсеЭкземпляры = ТекстИстины(всеЭкземпляры);
        return true;
    }
};

class CoordinateCopy : public testing::Test {
protected:
    void SetUp() override {
        // Without this, the styles or flags set by one test would still hold in the next one run
        // in the same process.
        СброситьВыборКопирования();
        plan.addTab("ОбразуемыеУчастки", 1);
        // The padding is deliberate input: the expected headings read ":ЗУ1" without spaces.
        plan.setValue(1, "ОУНомерЗемУч", " :ЗУ1 ");
        // The ring is closed by repeating point 1, so three rows describe two distinct points.
        // Cells start at column 1, which leaves column 0 for the row number.
        plan.addTable(1, "ОУТочкиЗемУч", {{"1", "10", "20"}, {"н2", "11", "21"}, {"1", "10", "20"}}, 7);
        dialog.код = "ОУТочкиЗемУч";
    }
    // The result tells whether the copy went through, not whether rows were written: a known
    // source without data still gives true.
    bool Копировать(TextGrid& target, const QString& key) {
        return РасстоянияИПереносКоординат(target, key, plan, dialog, asker, БезКраски);
    }

    FakePlan plan;
    Диалог dialog;
    ScriptedPrompter asker;
};

TEST_F(CoordinateCopy, IntoTheRefinedPlotsTableTheAnswerChoosesThePair) {
    plan.addTab("УточняемыеУчастки", 1);
    // The reference stays valid while other tables are added, as the plan holds each grid by
    // pointer; adding the same instance and key again would destroy this grid.
    TextGrid& existing = plan.addTable(1, "УУТочки", {{}}, 9);
    // Yes selects the existing pair: designation in column 1, X and Y in columns 3 and 4. No,
    // further down, selects the refined pair: designation in column 2, X and Y in columns 5 and 6.
    asker.answer(Answer::Yes);
    ASSERT_TRUE(Копировать(existing, "УУТочки"));
    EXPECT_EQ(asker.texts(), QStringList{ВопросГрафКопирования});
    EXPECT_FALSE(dialog.fromGr);
    EXPECT_EQ(Строки(existing), (QList<QStringList>{{":ЗУ1", "", "", "", "", "", "", ""},
                                                     {"1", "", "10", "20", "", "", "", ""},
                                                     {"н2", "", "11", "21", "", "", "", ""},
                                                     {"1", "", "10", "20", "", "", "", ""}}));
    EXPECT_EQ(existing.text(4, 0), "4");

    TextGrid refined = Сетка(QStringList(8, QString()), {{}});
    asker.answer(Answer::No);
    ASSERT_TRUE(Копировать(refined, "УУТочки"));
    EXPECT_EQ(Строки(refined)[1], (QStringList{"", "1", "", "", "10", "20", "", ""}));
    EXPECT_EQ(Строки(refined)[0], (QStringList{"", ":ЗУ1", "", "", "", "", "", ""}));

    // Cancel ends the copy before the dialog opens, hence the unchanged count.
    asker.answer(Answer::Cancel);
    const int shown = dialog.показан;
    EXPECT_FALSE(Копировать(refined, "УУТочки"));
    EXPECT_EQ(dialog.показан, shown);
}

TEST_F(CoordinateCopy, TwoInstancesGiveAHeadingRowEach) {
    plan.addTab("ОбразуемыеУчастки", 2);
    plan.setValue(2, "ОУНомерЗемУч", ":ЗУ2");
    plan.addTable(2, "ОУТочкиЗемУч", {{"5", "1", "2"}, {"6", "3", "4"}}, 7);
    plan.addTab("ОбразуемыеЧасти", 1);
    TextGrid& target = plan.addTable(1, "ОбразЧастиА", {{}, {}}, 6);
    dialog.всеЭкземпляры = true;
    ASSERT_TRUE(Копировать(target, "ОбразЧастиА"));
    // Seven rows are 1 + 3 for the first plot and 1 + 2 for the second; the two blank rows of the
    // target are filled, not left above the copy.
    EXPECT_EQ(Столбец(target, 1), (QStringList{":ЗУ1", "1", "н2", "1", ":ЗУ2", "5", "6"}));
    EXPECT_EQ(Столбец(target, 2), (QStringList{"", "10", "11", "10", "", "1", "3"}));
}

TEST_F(CoordinateCopy, ATextTableIntoADrawingTableGetsPlotMarksAndStyles) {
    стилиТочекПоУмолчанию().ЗнакНовойТочки = "точка";
    стилиТочекПоУмолчанию().ЦветНовойТочки = "красный";
    стилиТочекПоУмолчанию().СтильНовойЛинии = "пунктирная";
    стилиТочекПоУмолчанию().ЦветНовойЛинии = "красный";
    plan.addTab("ЧертежУчастков", 1);
    TextGrid& target = plan.addTable(1, "ЧУТочки", {{}}, 12);
    QList<std::pair<int, int>> painted;
    ASSERT_TRUE(РасстоянияИПереносКоординат(target, "ЧУТочки", plan, dialog, asker,
                                            [&](TextGrid&, int r, int c) { painted.append({r, c}); }));
    EXPECT_TRUE(dialog.fromGr);
    ASSERT_EQ(target.rows(), 4);
    // A formed plot keeps its parent's points: only the designation with "н" is a new point, as
    // in the electronic document; the plot's other points take the existing points' styles.
    EXPECT_EQ(Строки(target)[0], (QStringList{":ЗУ1", "1", "10", "20", "окружн.", "черный", "сплошная", "черный", "+", "+", ""}));
    EXPECT_EQ(Строки(target)[1], (QStringList{":ЗУ1", "н2", "11", "21", "точка", "красный", "пунктирная", "красный", "+", "+", ""}));
    EXPECT_EQ(Строки(target)[2].mid(4, 4), Строки(target)[0].mid(4, 4));
    EXPECT_EQ(Столбец(target, 1), (QStringList{":ЗУ1", ":ЗУ1", ":ЗУ1"}));
    // Three rows with four style cells each give 12 calls, the first for row 1 at column 5, where
    // the styles begin.
    EXPECT_EQ(painted.size(), 12);
    EXPECT_EQ(painted.first(), (std::pair{1, 5}));

    // The existing set of the refined plots gives existing points; a refined pair clears the marks.
    plan.addTab("УточняемыеУчастки", 1);
    plan.setValue(1, "УУНомерЗемУч", ":ЗУ5");
    // Point 7 has a refined pair, so its columns 9 and 10 end up blank; point 8 has none and gets
    // "+" in both.
    plan.addTable(1, "УУТочки", {{"7", "", "1", "1", "2", "2"}, {"8", "", "3", "3", "", ""}}, 9);
    TextGrid& second = plan.addTable(1, "РУТочки", {{}}, 12);
    dialog.код = "УУТочкиС";
    ASSERT_TRUE(Копировать(second, "РУТочки"));
    EXPECT_EQ(Строки(second)[0], (QStringList{":ЗУ5", "7", "1", "1", "окружн.", "черный", "сплошная", "черный", "", "", ""}));
    EXPECT_EQ(Строки(second)[1].mid(8, 2), (QStringList{"+", "+"}));
}

TEST_F(CoordinateCopy, ADrawingTableIntoATextTableGetsAHeadingAtEveryPlot) {
    plan.addTab("ЧертежУчастков", 1);
    plan.addTable(1, "ЧУТочки", {{":ЗУ1", "1", "1", "1"}, {":ЗУ1", "2", "2", "2"}, {":ЗУ2", "3", "3", "3"}}, 12);
    // This replaces the table SetUp stored under the same key. With setRows(2) it has the caption
    // row and one blank row, which the first heading takes.
    TextGrid& target = plan.addTable(1, "ОУТочкиЗемУч", {}, 7);
    target.setRows(2);
    dialog.код = "ЧУТочки";
    // The formed plot's own table is the target: it is never a source of itself.
    ASSERT_TRUE(Копировать(target, "ОУТочкиЗемУч"));
    // A heading is written where the plot in column 1 of the source changes: two plots and three
    // points make five rows.
    EXPECT_EQ(Столбец(target, 1), (QStringList{":ЗУ1", "1", "2", ":ЗУ2", "3"}));
}

TEST_F(CoordinateCopy, ARefinedRowWithoutCoordinatesIsDropped) {
    plan.addTab("УточняемыеУчастки", 1);
    // The source chosen below reads the existing pair in columns 3 and 4, so point 2 drops out for
    // its dashes although its refined pair is 3 and 3. Point 3 stays without a refined pair.
    plan.addTable(1, "УУТочки", {{"1", "", "1", "1", "2", "2"}, {"2", "", "-", "-", "3", "3"}, {"3", "", "4", "4", "", ""}}, 9);
    plan.addTab("ОбразуемыеЧасти", 1);
    TextGrid& target = plan.addTable(1, "ОбразЧастиА", {{}}, 6);
    dialog.код = "УУТочкиС";
    ASSERT_TRUE(Копировать(target, "ОбразЧастиА"));
    // The heading row of a plot without designation stays blank, so the first point takes it.
    EXPECT_EQ(Столбец(target, 1), (QStringList{"1", "3"}));
}

TEST_F(CoordinateCopy, AFilledActTableGetsAnEmptyRowThenTheLengths) {
    plan.addTab("АктСдачи", 1);
    TextGrid& act = plan.addTable(1, "АСТочки", {{"А", "0", "0"}, {"Б", "0", "5"}}, 6);
    asker.answer(Answer::No);
    ASSERT_TRUE(Копировать(act, "АСТочки"));
    EXPECT_EQ(asker.texts().first(), ВопросАктаСдачи);
    EXPECT_EQ(Столбец(act, 1), (QStringList{"А", "Б", "", "1", "н2", "1"}));
    // Lengths are worked out for each block apart. А and Б are 5 apart and the open ring is closed
    // back to А, giving 5.00 twice. The copied ring already repeats its first point, so its sides
    // are √2 = 1.41 and the closing row gets a dash.
    EXPECT_EQ(Столбец(act, 4), (QStringList{"5.00", "5.00", "", "1.41", "1.41", "-"}));
}

TEST_F(CoordinateCopy, RefusalsChangeNothing) {
    plan.addTab("ОбразуемыеЧасти", 1);
    TextGrid& target = plan.addTable(1, "ОбразЧастиА", {{"9", "9", "9"}}, 6);
    // A copy by value, since target refers to the very grid the plan holds.
    const TextGrid before = target;
    dialog.подтвердить = false;
    EXPECT_FALSE(Копировать(target, "ОбразЧастиА"));
    dialog.подтвердить = true;
    dialog.код = "ГПТочки";  // a table the plan has no data in
    dialog.номер = 1;
    // Missing data is no refusal: the result is true and the target keeps its row, whereas an
    // unknown code below gives false.
    EXPECT_TRUE(Копировать(target, "ОбразЧастиА"));
    dialog.код = "НетТакойТаблицы";
    EXPECT_FALSE(Копировать(target, "ОбразЧастиА"));
    EXPECT_EQ(Строки(target), Строки(before));
    asker.answer(Answer::Cancel);
    EXPECT_FALSE(Копировать(target, "АСТочки"));
}

TEST(CoordinateSources, ListsOfTheGenerations) {
    EXPECT_EQ(ИсточникиКоординат(4).size(), 20u);
    EXPECT_EQ(ИсточникиКоординат(2).size(), 18u);
    EXPECT_EQ(ИсточникиКоординат(5).size(), 18u);
    EXPECT_EQ(ИсточникиКоординат(8).size(), 24u);
    // The pointers are used after this statement, so the lists must outlive the call that returns
    // them.
    const auto* geo3 = НайтиИсточник(ИсточникиКоординат(3), "ИДГеоОснова");
    const auto* geo5 = НайтиИсточник(ИсточникиКоординат(5), "ИДГеоОснова");
    ASSERT_TRUE(geo3 && geo5);
    EXPECT_EQ((std::pair{geo3->ГрафаX, geo5->ГрафаX}), (std::pair{3, 4}));
    const auto* refined = НайтиИсточник(ИсточникиКоординат(8), "УУТочкиУ");
    ASSERT_TRUE(refined);
    // The list leaves out the source's own code but includes "УУТочкиС", its counterpart for the
    // existing pair.
    EXPECT_EQ(refined->ТаблицыРаздела, (QStringList{"УУТочкиС", "УУГраницыЧасти", "УУУГраницыЧастиС", "УУУГраницыЧастиУ"}));
    EXPECT_EQ(refined->КлючТаблицы(), "УУТочки");
    // A capital "Н" marks a new point just as the "н" of "н2" does in the drawing test.
    EXPECT_TRUE(ЭтоНоваяТочка("Н5"));
    EXPECT_FALSE(ЭтоНоваяТочка(""));
}

}  // namespace
