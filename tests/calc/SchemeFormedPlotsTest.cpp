#include "CalcFixture.h"

#include "app/TextHelpers.h"
#include "calc/SchemeFormedPlots.h"

// The formed plots of the territory scheme from an in-memory drawing model: rings, plots,
// holes, adopted rings, sums and the rounding of the areas.
namespace {

namespace scheme_plots_test {

// A model point: contour key, label, coordinates; its grid row is its place in the model + 1.
struct Т {
    QString key;
    QString label;
    double x;
    double y;
};

МассивТочек модель(const QList<Т>& points) {
    МассивТочек model;
    for (const Т& p : points) {
        ТочкаЧертежа point;
        point.КлючКонтура = p.key;
        point.Обозначение = p.label;
        point.X = p.x;
        point.Y = p.y;
        point.КлючТаблицы = QStringLiteral("СхемаКПТТочки");
        point.СтрокаТаблицы = static_cast<int>(model.size()) + 1;
        model.push_back(point);
    }
    return model;
}

// A closed rectangle of a key from (x, y), w by h, labels from `label` on; 5 points.
QList<Т> кольцо(const QString& key, const QString& label, double x, double y, double w, double h) {
    return {{key, label + "1", x, y},
            {key, label + "2", x, y + h},
            {key, label + "3", x + w, y + h},
            {key, label + "4", x + w, y},
            {key, label + "1", x, y}};
}

// The rows written: designation, area, first row, last row.
QList<QStringList> строкиСхемы(const TextGrid& grid) {
    QList<QStringList> rows;
    for (int r = 1; r < grid.rows(); ++r)
        rows.append({grid.text(r, 1), grid.text(r, 2), grid.text(r, 3), grid.text(r, 4)});
    return rows;
}

}  // namespace scheme_plots_test

TEST(SchemeFormedPlots, PlotsRingsHolesAndAdoptedRings) {
    using namespace scheme_plots_test;
    struct Case {
        const char* what;
        QList<Т> points;
        QList<QStringList> rows;
    };
    const Case cases[] = {
        {"two plots", кольцо(":ЗУ1", "н", 0, 0, 10, 10) + кольцо(":ЗУ2", "т", 20, 0, 20, 10),
         {{":ЗУ1", "100", "1", "5"}, {":ЗУ2", "200", "6", "10"}}},
        {"one plot of two contours", кольцо(":ЗУ1(1)", "н", 0, 0, 10, 10) + кольцо(":ЗУ1(2)", "т", 20, 0, 5, 10),
         {{":ЗУ1", "150", "1", "10"}}},
        {"a same-named ring inside is a hole", кольцо(":ЗУ1", "н", 0, 0, 10, 10) + кольцо(":ЗУ1", "т", 2, 2, 2, 2),
         {{":ЗУ1", "96", "1", "10"}}},
        {"an unnamed ring inside is adopted", кольцо(":ЗУ1", "н", 0, 0, 10, 10) + кольцо("", "т", 2, 2, 2, 2),
         {{":ЗУ1", "96", "1", "10"}}},
        {"an unnamed ring outside is not, nor the next unnamed one",
         кольцо(":ЗУ1", "н", 0, 0, 10, 10) + кольцо("", "т", 20, 20, 2, 2) + кольцо("", "с", 2, 2, 2, 2),
         {{":ЗУ1", "100", "1", "5"}}},
        {"a part of a plot is not written", кольцо(":ЗУ1/чзу1", "н", 0, 0, 10, 10), {}},
        {"a plot of another key is not written", кольцо("50:01:0101010:12", "н", 0, 0, 10, 10), {}},
        {"a half rounds away from zero", кольцо(":ЗУ7", "н", 0, 0, 23.45, 10), {{":ЗУ7", "235", "1", "5"}}},
        // An open contour: the next key ends it before its own first point.
        {"an open contour ends before the next key",
         QList<Т>{{":ЗУ1", "н1", 0, 0}, {":ЗУ1", "н2", 0, 10}, {":ЗУ1", "н3", 10, 0}} + кольцо(":ЗУ2", "т", 20, 0, 20, 10),
         {{":ЗУ1", "50", "1", "3"}, {":ЗУ2", "200", "4", "8"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextGrid grid(2, 7);
        КонтурыТаблицы contours;
        const bool written = ОбозначенияИПлощади(grid, модель(c.points), contours);
        EXPECT_EQ(written, !c.rows.isEmpty());
        if (c.rows.isEmpty())
            EXPECT_EQ(строкиСхемы(grid), (QList<QStringList>{{"", "", "", ""}}));
        else
            EXPECT_EQ(строкиСхемы(grid), c.rows);
    }
}

TEST(SchemeFormedPlots, RingEntriesAreKeptForTheRun) {
    using namespace scheme_plots_test;
    TextGrid grid(2, 7);
    КонтурыТаблицы contours;
    ASSERT_TRUE(ОбозначенияИПлощади(grid, модель(кольцо(":ЗУ1", "н", 0, 0, 10, 10) + кольцо("", "т", 2, 2, 2, 2) +
                                                 кольцо("", "с", 30, 30, 1, 1)),
                                    contours));
    ASSERT_EQ(contours.size(), 3u);
    // The plot, its adopted hole (negative, named after the plot), a ring outside left alone.
    EXPECT_EQ(contours[0].Обозначение, ":ЗУ1");
    EXPECT_EQ(contours[0].ПерваяСтрока, 0);
    EXPECT_EQ(contours[0].ПоследняяСтрока, 4);
    EXPECT_DOUBLE_EQ(contours[0].Площадь, 100);
    EXPECT_EQ(contours[0].СоотношениеСторон, 1);
    EXPECT_EQ(contours[1].Обозначение, ":ЗУ1");
    EXPECT_DOUBLE_EQ(contours[1].Площадь, -4);
    EXPECT_EQ(contours[1].СоотношениеСторон, 1);
    EXPECT_EQ(contours[2].Обозначение, "");
    EXPECT_EQ(contours[2].СоотношениеСторон, 0);
}

TEST(SchemeFormedPlots, RowsFollowTheTableAndBadModelsWriteNothingWrong) {
    using namespace scheme_plots_test;
    // Rows already in the table stay; the plots follow them.
    TextGrid grid(2, 7);
    grid.setText(1, 1, "прежний");
    КонтурыТаблицы contours;
    ASSERT_TRUE(ОбозначенияИПлощади(grid, модель(кольцо(":ЗУ1", "н", 0, 0, 10, 10)), contours));
    EXPECT_EQ(строкиСхемы(grid), (QList<QStringList>{{"прежний", "", "", ""}, {":ЗУ1", "100", "1", "5"}}));
    // No point, one point, equal labels everywhere, ten thousand points of one open contour.
    TextGrid empty(2, 7);
    EXPECT_FALSE(ОбозначенияИПлощади(empty, МассивТочек{}, contours));
    EXPECT_TRUE(ОбозначенияИПлощади(empty, модель({{":ЗУ1", "1", 5, 5}}), contours));
    EXPECT_EQ(строкиСхемы(empty), (QList<QStringList>{{":ЗУ1", "0", "1", "1"}}));
    QList<Т> many;
    for (int i = 0; i < 10000; ++i)
        many.append({":ЗУ9", "1", static_cast<double>(i % 100), static_cast<double>(i / 100)});
    TextGrid big(2, 7);
    ASSERT_TRUE(ОбозначенияИПлощади(big, модель(many), contours));
    ASSERT_GE(big.rows(), 2);
    EXPECT_EQ(big.text(1, 1), ":ЗУ9");
}

TEST(SchemeFormedPlots, AreasRoundHalvesAwayFromZero) {
    for (auto [text, whole] : {std::pair{"234.5", "235"}, {"-0.5", "-1"}, {"234.49", "234"}, {"100", "100"}}) {
        SCOPED_TRACE(text);
        QString area = QString::fromUtf8(text);
        EXPECT_EQ(ОкруглитьДоЦелого(area), QString::fromUtf8(whole));
    }
}

}  // namespace

namespace {

class SchemeFormedPlotsOfThePlan : public CalcFixture {};

// F9 on the table of formed plots of the scheme: the section's points table read through the
// drawing model, a row per plot; the plan is marked and the caption refreshed.
TEST_F(SchemeFormedPlotsOfThePlan, TheCalculationReadsTheSectionsPointTable) {
    поколение(8);
    const QList<QStringList> ring1{{":ЗУ1", "н1", "0", "0"},   {":ЗУ1", "н2", "0", "10"}, {":ЗУ1", "н3", "10", "10"},
                                   {":ЗУ1", "н4", "10", "0"},  {":ЗУ1", "н1", "0", "0"}};
    const QList<QStringList> ring2{{":ЗУ2", "н5", "20", "0"},  {":ЗУ2", "н6", "20", "10"}, {":ЗУ2", "н7", "40", "10"},
                                   {":ЗУ2", "н8", "40", "0"},  {":ЗУ2", "н5", "20", "0"}};
    строки("СхемаКПТТочки", ring1 + ring2);
    m_plan.УстановитьПланИзменен(false);
    m_env.заголовков = 0;
    расчет("СхемаКПТОбрЗУ");
    const TextGrid& grid = таблица("СхемаКПТОбрЗУ");
    ASSERT_EQ(grid.rows(), 3) << m_prompter.texts().join('\n').toStdString();
    EXPECT_EQ(grid.text(1, 1), ":ЗУ1");
    EXPECT_EQ(grid.text(1, 2), "100");
    EXPECT_EQ(grid.text(1, 3), "1");
    EXPECT_EQ(grid.text(1, 4), "5");
    EXPECT_EQ(grid.text(2, 1), ":ЗУ2");
    EXPECT_EQ(grid.text(2, 2), "200");
    EXPECT_EQ(grid.text(2, 3), "6");
    EXPECT_EQ(grid.text(2, 4), "10");
    EXPECT_TRUE(m_plan.ПланИзменен());
    EXPECT_EQ(m_env.заголовков, 1);

    // Filled now: Cancel at the table question leaves it.
    m_prompter.answer(Answer::Cancel);
    расчет("СхемаКПТОбрЗУ");
    EXPECT_EQ(таблица("СхемаКПТОбрЗУ").rows(), 3);
}

// A plot's ring of no area (its points on one line) is named by the rows of the points table
// before the table question: nothing asked, nothing written, the plan unchanged; the ring of the
// plot beside it alone computes as before.
TEST_F(SchemeFormedPlotsOfThePlan, APlotOfNoAreaIsNamedAndNothingWritten) {
    поколение(8);
    const QList<QStringList> line{{":ЗУ1", "н1", "0", "0"},  {":ЗУ1", "н2", "0", "10"}, {":ЗУ1", "н3", "0", "20"},
                                  {":ЗУ1", "н4", "0", "30"}, {":ЗУ1", "н1", "0", "0"}};
    const QList<QStringList> ring{{":ЗУ2", "н5", "20", "0"}, {":ЗУ2", "н6", "20", "10"}, {":ЗУ2", "н7", "40", "10"},
                                  {":ЗУ2", "н8", "40", "0"}, {":ЗУ2", "н5", "20", "0"}};
    строки("СхемаКПТТочки", ring + line);
    m_plan.УстановитьПланИзменен(false);
    расчет("СхемаКПТОбрЗУ");
    ASSERT_EQ(m_prompter.texts().size(), 1);
    EXPECT_TRUE(m_prompter.texts()[0].startsWith("Расчет не выполнен: контур не имеет площади"));
    EXPECT_TRUE(m_prompter.texts()[0].contains("строки 6–10")) << m_prompter.texts()[0].toStdString();
    EXPECT_EQ(таблица("СхемаКПТОбрЗУ").rows(), 2);
    EXPECT_FALSE(m_plan.ПланИзменен());

    строки("СхемаКПТТочки", ring);
    расчет("СхемаКПТОбрЗУ");
    ASSERT_GE(таблица("СхемаКПТОбрЗУ").rows(), 2);
    EXPECT_EQ(таблица("СхемаКПТОбрЗУ").text(1, 2), "200");
}

// The plot's rings are the contours the one reading of the points table gives (as the drawing
// draws them): two squares of one plot typed without closing rows, an empty row between, are two
// rings (10 x 10 and 20 x 20: 100 + 400), never one ring across the empty row.
TEST_F(SchemeFormedPlotsOfThePlan, TheRingsAreTheContoursOfTheTable) {
    поколение(8);
    строки("СхемаКПТТочки", {{":ЗУ1", "н1", "0", "0"}, {":ЗУ1", "н2", "0", "10"}, {":ЗУ1", "н3", "10", "10"},
                             {":ЗУ1", "н4", "10", "0"}, {"", "", "", ""}, {":ЗУ1", "н5", "50", "50"},
                             {":ЗУ1", "н6", "50", "70"}, {":ЗУ1", "н7", "70", "70"}, {":ЗУ1", "н8", "70", "50"}});
    расчет("СхемаКПТОбрЗУ");
    const TextGrid& grid = таблица("СхемаКПТОбрЗУ");
    ASSERT_EQ(grid.rows(), 2) << m_prompter.texts().join('\n').toStdString();
    // The plot, its area, its first and last row.
    EXPECT_EQ((QStringList{grid.text(1, 1), grid.text(1, 2), grid.text(1, 3), grid.text(1, 4)}),
              (QStringList{":ЗУ1", "500", "1", "9"}));
}

}  // namespace
