/*
 * Checks how one start point is joined to ticked end points by rows in a line table. The line
 * table's name leads to its point catalogue, the catalogue rows become labels, the labels fill a
 * paged list that keeps the ticks, and the adding step turns ticks into rows. Points are matched
 * by label text, so two catalogue rows with equal labels count as the same point. The fixture
 * supplies the plan, its tables and a prompter that records messages.
 */
#include <gtest/gtest.h>

#include "drawing/ExtraConnections.h"
#include "plan/DescriptionEnvironment.h"
#include "plan/TextGrid.h"
#include "support/PlanFixture.h"
#include "support/QtPrinters.h"

namespace {
namespace extra_connections_test {

// Counts the calls to the two window hooks, so a test can tell how often the caption was
// refreshed.
class СредаСоединений : public СредаОписаний {
public:
    СредаСоединений(PlanDocument& plan, ТаблицаРастров& rasters) : СредаОписаний(plan, rasters) {}
    void ЗаголовокОкна() override { ++заголовков; }
    void УбратьКомбо() override { ++скрытий; }
    int заголовков = 0;
    int скрытий = 0;
};

class ExtraConnections : public PlanFixture<СредаСоединений> {
protected:
    // Leaves длина and очищать at their defaults; tests that need the length mark or an emptied
    // table set them afterwards.
    ПараметрыСоединений параметры(const QString& начало) {
        ПараметрыСоединений p;
        p.начало = начало;
        p.тип = "пунктирная";
        p.цвет = "красный";
        p.примечание = "ограждение";
        return p;
    }
    // Copies columns 0 to 6: number, start, end, line type, colour, length mark and note.
    QStringList строка(const TextGrid& grid, int r) {
        QStringList out;
        for (int c = 0; c <= 6; ++c)
            out << grid.text(r, c);
        return out;
    }
};

}  // namespace extra_connections_test
}  // namespace

using extra_connections_test::ExtraConnections;

TEST(ExtraConnectionTables, EachLineTableHasItsCatalogue) {
    const std::pair<const char*, const char*> pairs[] = {
        {"ГПЛинии", "ГПТочки"},         {"РУЛинии", "РУТочки"},          {"ЧУЛинии", "ЧУТочки"},
        {"АбрисАЛинии", "АбрисАТочки"}, {"АбрисБЛинии", "АбрисБТочки"},  {"АбрисВЛинии", "АбрисВТочки"},
        {"АбрисГЛинии", "АбрисГТочки"}, {"СхемаМежЗнЛинии", "СхемаМежЗнТочки"}, {"СхемаКПТЛинии", "СхемаКПТТочки"}};
    for (const auto& [lines, points] : pairs)
        EXPECT_EQ(ТаблицаТочекЛиний(QString::fromUtf8(lines)), QString::fromUtf8(points));
    EXPECT_EQ(ТаблицаТочекЛиний("ЧУТочки"), "");
}

// Rows 2 and 3 lack a usable coordinate and yield no label, so label positions drift from row
// numbers: label 1 belongs to row 4. That row has no point name and is called by its number
// instead. A "-" for the contour is dropped, names are trimmed, and the repeated н1 is kept.
TEST(ExtraConnectionTables, TheLabelsOfTheCatalogue) {
    TextGrid grid(7, 5);
    const char* rows[6][5] = {{"1", ":ЗУ1", "н1", "100", "200"},  {"2", ":ЗУ1", "н2", "", "200"},
                              {"3", ":ЗУ1", "н3", "100", "-"},    {"4", ":ЗУ1", "", "101", "201"},
                              {"5", "-", " н5 ", "102", "202"},   {"6", ":ЗУ1", "н1", "100", "200"}};
    // Row 0 is the heading, hence r + 1.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 5; ++c)
            grid.setText(r + 1, c, QString::fromUtf8(rows[r][c]));
    EXPECT_EQ(МеткиТочекКаталога(grid), (QStringList{":ЗУ1 | н1", "Строка 4", "| н5", ":ЗУ1 | н1"}));
    EXPECT_TRUE(МеткиТочекКаталога(TextGrid(1, 5)).isEmpty());
}

TEST(ExtraConnectionTables, PagesOfTenAndTicksOnEveryPage) {
    QStringList ten;
    for (int i = 1; i <= 10; ++i)
        ten << QString("н%1").arg(i);
    СписокКонечныхТочек page(ten);
    EXPECT_FALSE(page.можноНазад());
    // Exactly ten points fill one page, and an empty second page must not be offered.
    EXPECT_FALSE(page.можноВперед());
    EXPECT_EQ(page.точкиСтраницы().size(), 10u);

    СписокКонечныхТочек eleven(ten + QStringList{"н11"});
    eleven.отметить(3, true);
    EXPECT_TRUE(eleven.можноВперед());
    eleven.вперед();
    // The page returns zero-based positions in the whole list, not on the page, so the eleventh
    // point is 10.
    EXPECT_EQ(eleven.точкиСтраницы(), std::vector<int>{10});
    EXPECT_FALSE(eleven.можноВперед());
    eleven.назад();
    EXPECT_TRUE(eleven.отмечена(3));
    // The first page is showing, yet the tick must reach point 10 on the second.
    eleven.отметитьВсе(true);
    EXPECT_TRUE(eleven.отмечена(10));
    eleven.отметитьВсе(false);
    for (int k = 0; k < 11; ++k)
        EXPECT_FALSE(eleven.отмечена(k));
    // Pages count from zero: 10000 points make 1000 pages, the last being 999.
    EXPECT_EQ(СписокКонечныхТочек(QStringList(10000, "н")).последняяСтраница(), 999);
}

TEST_F(ExtraConnections, RowsAreAppendedABlankRowReusedAndThePlanMarked) {
    using namespace extra_connections_test;
    строки("ЧУТочки", {{":ЗУ1", "н1", "100", "200"}, {":ЗУ1", "н2", "110", "200"}, {":ЗУ1", "н1", "100", "200"},
                       {":ЗУ1", "н3", "110", "210"}});
    const QStringList метки = МеткиТочекКаталога(таблица("ЧУТочки"));
    СписокКонечныхТочек точки(метки);
    точки.отметитьВсе(true);
    TextGrid& линии = таблица("ЧУЛинии");
    ASSERT_EQ(линии.rows(), 2);  // one blank data row
    // Cleared here so that the later check shows the mark set by the adding itself.
    m_plan.УстановитьПланИзменен(false);
    const int added = ДобавитьСоединения(m_env, элемент("ЧУЛинии"), точки, параметры(":ЗУ1 | н1"));
    // Both rows labelled like the start are left out: the start is never joined to itself.
    EXPECT_EQ(added, 2);
    // The heading plus two rows: the blank row took the first connection and just one row was
    // appended. Without the reuse there would be four.
    ASSERT_EQ(линии.rows(), 3);
    EXPECT_EQ(строка(линии, 1), (QStringList{"1", ":ЗУ1 | н1", ":ЗУ1 | н2", "пунктирная", "красный", "", "ограждение"}));
    EXPECT_EQ(строка(линии, 2), (QStringList{"2", ":ЗУ1 | н1", ":ЗУ1 | н3", "пунктирная", "красный", "", "ограждение"}));
    // The style cells carry a picture and a background colour besides their text.
    EXPECT_GT(линии.cell(1, 3).picture, 0);
    EXPECT_NE(линии.cell(1, 4).backColor, -1);
    EXPECT_TRUE(m_plan.ПланИзменен());
    EXPECT_EQ(m_env.заголовков, 1);
    EXPECT_EQ(m_prompter.texts(), QStringList{"Добавлено соединений: 2."});

    // The next click adds to what is there; with "+" for the length.
    ПараметрыСоединений p = параметры(":ЗУ1 | н2");
    p.длина = true;
    точки.отметитьВсе(false);
    точки.отметить(3, true);
    EXPECT_EQ(ДобавитьСоединения(m_env, элемент("ЧУЛинии"), точки, p), 1);
    ASSERT_EQ(линии.rows(), 4);
    EXPECT_EQ(линии.text(3, 5), "+");

    // The table emptied first when asked to.
    p.очищать = true;
    // The tick on н3 is still set from the previous call, since adding does not clear the list.
    // The old rows go first, so the new one lands in row 1.
    EXPECT_EQ(ДобавитьСоединения(m_env, элемент("ЧУЛинии"), точки, p), 1);
    ASSERT_EQ(линии.rows(), 2);
    EXPECT_EQ(линии.text(1, 2), ":ЗУ1 | н3");
}

// Emptying is requested in the first two calls, yet the old row must survive: the table may be
// cleared only after it is certain that there is something to add. Each refusal returns 0, shows
// one message and leaves the plan unmarked.
TEST_F(ExtraConnections, NothingTickedOrNoStartKeepsTheTable) {
    using namespace extra_connections_test;
    строки("ЧУЛинии", {{"Строка 1", "Строка 2", "сплошная", "черный", "", ""}});
    СписокКонечныхТочек точки({"н1", "н2"});
    ПараметрыСоединений p = параметры("н1");
    p.очищать = true;
    m_plan.УстановитьПланИзменен(false);
    EXPECT_EQ(ДобавитьСоединения(m_env, элемент("ЧУЛинии"), точки, p), 0);
    // Only the start ticked: nothing to join either.
    точки.отметить(0, true);
    // The start is left out of the end points, so this ends with the same message as no tick at
    // all.
    EXPECT_EQ(ДобавитьСоединения(m_env, элемент("ЧУЛинии"), точки, p), 0);
    EXPECT_EQ(ДобавитьСоединения(m_env, элемент("ЧУЛинии"), точки, параметры("")), 0);
    EXPECT_EQ(m_prompter.texts(), (QStringList{"Не выбрана ни одна конечная точка!", "Не выбрана ни одна конечная точка!",
                                               "Не выбрана начальная точка!"}));
    EXPECT_EQ(таблица("ЧУЛинии").rows(), 2);
    EXPECT_EQ(таблица("ЧУЛинии").text(1, 1), "Строка 1");
    EXPECT_FALSE(m_plan.ПланИзменен());
}
