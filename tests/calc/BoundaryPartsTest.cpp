#include <cmath>

#include "CalcFixture.h"

#include "calc/BoundaryParts.h"
#include "geometry/PlaneGeometry.h"

namespace {

// Degrees and minutes of a directional angle, seconds dropped.
QString ГрадусыМинуты(double x1, double y1, double x2, double y2) {
    const double d = ДирекционныйУгол(x1, y1, x2, y2) * 180 / ПИ;
    return QString::number(std::trunc(d)) + "°" + QString::number(std::trunc((d - std::trunc(d)) * 60)) + "′";
}

TEST(DirectionAngle, DegreesAndMinutes) {
    struct Case {
        double x, y;
        const char* text;
    };
    for (const Case& c : {Case{3, 4, "53°7′"}, {0, 1, "90°0′"}, {0, -1, "270°0′"}, {-1, 1, "134°59′"},
                          {1, 0, "0°0′"}, {-1, 0, "180°0′"}, {0, 0, "90°0′"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ГрадусыМинуты(0, 0, c.x, c.y), QString::fromUtf8(c.text));
    }
}

TEST(DirectionAngle, RowKindOfAPairTable) {
    TextGrid grid(4, 8);
    grid.setText(1, 5, "10");
    grid.setText(1, 6, "20");
    grid.setText(2, 3, "10");
    grid.setText(2, 4, "20");
    grid.setText(2, 5, "11");
    grid.setText(2, 6, "-");
    EXPECT_EQ(ТипСтрокиКоординат(grid, 1, 0), 3);
    EXPECT_EQ(ТипСтрокиКоординат(grid, 2, 0), 1);
    EXPECT_EQ(ТипСтрокиКоординат(grid, 3, 0), -1);
    EXPECT_EQ(ТипСтрокиКоординат(grid, 2, 1), 3);
}

class BoundaryParts : public CalcFixture {
protected:
    // The sides written, one "from-to length" text per row ("" for an empty row).
    QStringList стороны(const QString& key) {
        QStringList rows;
        const TextGrid& t = таблица(key);
        for (int r = 1; r < t.rows(); ++r) {
            QString row = t.text(r, 1);
            if (!t.text(r, 2).isEmpty())
                row += "-" + t.text(r, 2) + " " + t.text(r, 3);
            rows << row;
        }
        return rows;
    }
    void да() { m_prompter.answer(Answer::Yes); }
};

TEST_F(BoundaryParts, ClosedContourGivesItsSides) {
    const Service<ЧтениеКонтуров>::Scope tableReader(nullptr);
    строки("ОУТочкиЗемУч", {{"н1", "0", "0"}, {"н2", "0", "10"}, {"н3", "10", "10"}, {"н1", "0", "0"}});
    да();
    расчет("ОУГраницыЗемУч");
    EXPECT_EQ(m_prompter.texts()[0], "Заполнить таблицу данными из предыдущей таблицы данного раздела?");
    EXPECT_EQ(стороны("ОУГраницыЗемУч"), (QStringList{"н1-н2 10.00", "н2-н3 10.00", "н3-н1 14.14"}));
    const TextGrid& t = таблица("ОУГраницыЗемУч");
    EXPECT_EQ(t.text(1, 4), "-");
    EXPECT_EQ(t.text(3, 0), "3");
    EXPECT_TRUE(m_plan.ПланИзменен());
    EXPECT_EQ(m_env.заголовков, 1);
}

TEST_F(BoundaryParts, NoAtTheFirstQuestionChangesNothing) {
    строки("ОУТочкиЗемУч", {{"н1", "0", "0"}, {"н2", "0", "10"}, {"н3", "10", "10"}, {"н1", "0", "0"}});
    m_plan.УстановитьПланИзменен(false);
    расчет("ОУГраницыЗемУч");
    EXPECT_EQ(стороны("ОУГраницыЗемУч"), QStringList{""});
    EXPECT_FALSE(m_plan.ПланИзменен());
    EXPECT_TRUE(m_contours.запросы.empty());
}

// A point's designation without coordinates between a contour's first point and its closing row
// (its refined designation beside it) is a point whose coordinates are not filled, no marker and
// no row to pass over: it is named, no side is written.
TEST_F(BoundaryParts, ADesignationWithoutCoordinatesInsideAContourIsNamed) {
    строки("УУТочки", {{"1", "н1", "0", "0", "0", "0"},
                        {"2", "н2", "0", "10", "0", "10"},
                        {"x", "x", "-", "-", "-", "-"},
                        {"3", "н3", "10", "10", "10", "10"},
                        {"1", "н1", "0", "0", "0", "0"}});
    m_contours.очередь = {{Контур("", 50, 0.1, 1, 5)}};
    да();
    расчет("УУГраницы");
    EXPECT_EQ(стороны("УУГраницы"), QStringList{""});
    ASSERT_FALSE(m_prompter.texts().isEmpty());
    EXPECT_TRUE(m_prompter.texts().last().contains("строка 3")) << m_prompter.texts().join('|').toStdString();
    EXPECT_EQ(m_prompter.texts().last().count("координата точки не заполнена"), 2);
    EXPECT_TRUE(m_contours.запросы.empty());
}

TEST_F(BoundaryParts, RefinedDesignationWinsAndExistingPointsTakeNoPart) {
    строки("УУТочки", {{"1", "н1", "0", "0", "0", "0"},
                        {"2", "-", "0", "10", "0", "10"},
                        {"3", "", "5", "5", "-", "-"},
                        {"4", "н4", "10", "10", "10", "10"},
                        {"1", "н1", "0", "0", "0", "0"}});
    m_contours.очередь = {{Контур("", 50, 0.1, 1, 5)}};
    да();
    расчет("УУГраницы");
    ASSERT_EQ(m_contours.запросы.size(), 1U);
    EXPECT_EQ(m_contours.запросы[0].столбецX, 5);
    EXPECT_FALSE(m_contours.запросы[0].параметры.ОткрытыеКонцы);
    EXPECT_EQ(стороны("УУГраницы"), (QStringList{"н1-2 10.00", "2-н4 10.00", "н4-н1 14.14"}));
}

TEST_F(BoundaryParts, AdjacentRefinedPlotReadsOpenEnds) {
    задать("УУЭтоСмежник", "Уточнение границ смежного земельного участка (<SpecifyRelatedParcel>)");
    да();
    расчет("УУГраницы");
    задать("УУЭтоСмежник", "0");
    да();
    m_prompter.answer(Answer::Yes);
    расчет("УУГраницы");
    ASSERT_EQ(m_contours.запросы.size(), 2U);
    EXPECT_TRUE(m_contours.запросы[0].параметры.ОткрытыеКонцы);
    EXPECT_FALSE(m_contours.запросы[1].параметры.ОткрытыеКонцы);
}

// A table of closed rings whose contours do not come back to their first point (the boundary of
// a formed plot typed as open chains; a refined plot itself; a lone point) gives no side: the
// contours are named by their rows before anything is asked, the tables stay as they were.
TEST_F(BoundaryParts, UnclosedContoursAreNamedAndNothingIsWritten) {
    struct Case {
        const char* name;
        const char* points;
        const char* sides;
        QList<QStringList> rows;
        QStringList named;
    };
    const Case cases[] = {
        {"two open chains of a formed plot", "ОУТочкиЗемУч", "ОУГраницыЗемУч",
         {{"a", "0", "0"}, {"b", "0", "10"}, {"c", "-", "-"}, {""}, {"d", "100", "100"}, {"e", "100", "110"},
          {"f", "110", "110"}},
         {"строки 1–2", "строки 5–7"}},
        {"a refined plot itself, its ring without the closing row", "УУТочки", "УУГраницы",
         {{"1", "н1", "0", "0", "0", "0"}, {"2", "н2", "0", "10", "0", "10"}, {"3", "н3", "10", "10", "10", "10"}},
         {"строки 1–3"}},
        {"a lone point after a closed ring", "ОУТочкиЗемУч", "ОУГраницыЗемУч",
         {{"н1", "0", "0"}, {"н2", "0", "10"}, {"н3", "10", "10"}, {"н1", "0", "0"}, {""}, {"н9", "90", "90"}},
         {"строка 6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_prompter.clear();
        строки(c.points, {});
        строки(c.points, c.rows);
        строки(c.sides, {{"x", "y", "1.00", "-"}});
        const TextGrid before = таблица(c.points);
        m_plan.УстановитьПланИзменен(false);
        расчет(c.sides);
        ASSERT_EQ(m_prompter.texts().size(), 1) << m_prompter.texts().join('|').toStdString();
        const QString text = m_prompter.texts()[0];
        EXPECT_TRUE(text.startsWith("Расчет не выполнен: контур не замкнут")) << text.toStdString();
        for (const QString& rows : c.named)
            EXPECT_TRUE(text.contains(rows)) << text.toStdString();
        EXPECT_EQ(таблица(c.points), before);
        EXPECT_EQ(стороны(c.sides), QStringList{"x-y 1.00"});
        EXPECT_EQ(статус(), "Расчет не выполнен.");
        EXPECT_FALSE(m_plan.ПланИзменен());
        EXPECT_TRUE(m_contours.запросы.empty());
    }
}

// The boundary of an adjacent plot: its point rows are read with open ends.
class AdjacentBoundary : public BoundaryParts {
protected:
    AdjacentBoundary() {
        задать("УУЭтоСмежник", "Уточнение границ смежного земельного участка (<SpecifyRelatedParcel>)");
    }
    QStringList рассчитать(const QList<QStringList>& points) {
        строки("УУТочки", {});
        строки("УУТочки", points);
        строки("УУГраницы", {});
        строки("УУГраницы", {{""}});
        да();
        расчет("УУГраницы");
        return стороны("УУГраницы");
    }
    // The points subsystem's reader of the grids in place of the given contours.
    const Service<ЧтениеКонтуров>::Scope m_tableReader{nullptr};
};

TEST_F(AdjacentBoundary, OpenBoundaryEndingInARemovedPointHasNoClosingSide) {
    EXPECT_EQ(рассчитать({{"н1", "", "-", "-", "0", "0"},
                          {"н2", "", "-", "-", "0", "10"},
                          {"н3", "", "-", "-", "10", "10"},
                          {"н4", "", "0", "0", "-", "-"}}),
              (QStringList{"н1-н2 10.00", "н2-н3 10.00"}));
}

TEST_F(AdjacentBoundary, StraightBoundariesGetTheirSides) {
    EXPECT_EQ(рассчитать({{"н1", "", "-", "-", "0", "0"}, {"н2", "", "-", "-", "0", "10"}}), QStringList{"н1-н2 10.00"});
    EXPECT_EQ(рассчитать({{"н1", "", "-", "-", "0", "0"}, {"н2", "", "-", "-", "0", "10"}, {"н3", "", "-", "-", "0", "30"}}),
              (QStringList{"н1-н2 10.00", "н2-н3 20.00"}));
}

// The status counts the contours written: a piece of one point, which has no side, is named there
// and not counted.
TEST_F(AdjacentBoundary, TheStatusCountsTheContoursWrittenAndNamesAPieceWithoutSides) {
    EXPECT_EQ(рассчитать({{"н1", "", "-", "-", "0", "0"},
                          {"н2", "", "-", "-", "0", "10"},
                          {""},
                          {"н3", "", "-", "-", "10", "10"}}),
              (QStringList{"н1-н2 10.00", ""}));
    EXPECT_EQ(статус(), "Части границы рассчитаны по координатам точек: строк 2, контуров 1. Без сторон (меньше "
                        "двух точек): строки 4.");
}

// A point typed twice in a row is named by the row repeating it and the row it repeats, before
// anything is asked, and no side is written: in a piece of an adjacent plot's boundary; in a refined
// plot's ring where a point of the existing boundary only stands between the two rows (it takes no
// part in a side, so the side would run from the point to itself), named by its refined designation.
TEST_F(AdjacentBoundary, APointTypedTwiceInAPieceIsNamedAndNothingIsWritten) {
    const QStringList sides = рассчитать({{"н1", "", "-", "-", "0", "0"},
                                          {"н2", "", "-", "-", "0", "10"},
                                          {"н2", "", "-", "-", "0", "10"},
                                          {"н3", "", "-", "-", "10", "10"}});
    EXPECT_EQ(sides, QStringList{""});
    ASSERT_EQ(m_prompter.texts().size(), 1) << m_prompter.texts().join('|').toStdString();
    EXPECT_TRUE(m_prompter.texts()[0].startsWith("Расчет не выполнен: точка набрана дважды подряд"));
    EXPECT_TRUE(m_prompter.texts()[0].contains("строка 3 повторяет точку н2 строки 2 — удалите строку 3 или, если "
                                                "здесь кончается одна часть границы и начинается следующая, вставьте "
                                                "между ними пустую строку"))
        << m_prompter.texts()[0].toStdString();
    EXPECT_EQ(статус(), "Расчет не выполнен.");
    // Either road the words give: the row deleted, one piece; an empty row between, two pieces.
    m_prompter.clear();
    EXPECT_EQ(рассчитать({{"н1", "", "-", "-", "0", "0"},
                          {"н2", "", "-", "-", "0", "10"},
                          {"н3", "", "-", "-", "10", "10"}}),
              (QStringList{"н1-н2 10.00", "н2-н3 10.00"}));
    EXPECT_EQ(рассчитать({{"н1", "", "-", "-", "0", "0"},
                          {"н2", "", "-", "-", "0", "10"},
                          {""},
                          {"н2", "", "-", "-", "0", "10"},
                          {"н3", "", "-", "-", "10", "10"}}),
              (QStringList{"н1-н2 10.00", "", "н2-н3 10.00"}));
}

TEST_F(BoundaryParts, ARefinedPointTypedTwiceAroundAnExistingPointIsNamed) {
    const Service<ЧтениеКонтуров>::Scope tableReader(nullptr);
    const QStringList н1{"1", "н1", "0", "0", "0", "0"}, н2{"2", "н2", "0", "10", "0", "10"},
        existing{"3", "-", "5", "5", "-", "-"}, н4{"4", "н4", "10", "10", "10", "10"};
    const struct {
        const char* name;
        QList<QStringList> rows;
        QString named;  // the words naming the repeat, or none where the sides are written
        QStringList sides;
    } cases[] = {
        {"the refined point typed twice around the existing one", {н1, н2, existing, н2, н4, н1},
         "строка 4 повторяет точку н2 строки 2 — удалите строку 4", {""}},
        {"the existing point's row is no repeat", {н1, н2, existing, н4, н1}, {},
         {"н1-н2 10.00", "н2-н4 10.00", "н4-н1 14.14"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_prompter.clear();
        строки("УУТочки", {});
        строки("УУТочки", c.rows);
        да();
        расчет("УУГраницы");
        EXPECT_EQ(стороны("УУГраницы"), c.sides);
        if (c.named.isEmpty())
            continue;
        ASSERT_EQ(m_prompter.texts().size(), 1) << m_prompter.texts().join('|').toStdString();
        EXPECT_TRUE(m_prompter.texts()[0].contains(c.named)) << m_prompter.texts()[0].toStdString();
    }
}

TEST_F(BoundaryParts, TwoContoursWithTitleRows) {
    строки("ОУТочкиЗемУч", {{":ЗУ1"}, {"(1)"}, {"1", "0", "0"}, {"2", "0", "10"}, {"3", "10", "10"}, {"1", "0", "0"},
                            {":ЗУ1"}, {"(2)"}, {"4", "50", "50"}, {"5", "50", "60"}, {"6", "60", "60"}, {"4", "50", "50"}});
    m_contours.очередь = {{Контур(":ЗУ1(1)", 50, 0.1, 3, 6), Контур(":ЗУ1(2)", 50, 0.1, 9, 12)}};
    да();
    расчет("ОУГраницыЗемУч");
    EXPECT_EQ(стороны("ОУГраницыЗемУч"),
              (QStringList{":ЗУ1", ":ЗУ1(1)", "1-2 10.00", "2-3 10.00", "3-1 14.14", ":ЗУ1", ":ЗУ1(2)", "4-5 10.00",
                           "5-6 10.00", "6-4 14.14"}));
}

TEST_F(BoundaryParts, SingleContourWithAnInnerBoundary) {
    m_contours.очередь = {{Контур("", 50, 0.1, 1, 4), Контур("", -0.5, 0.1, 5, 8)}};
    строки("ОУТочкиЗемУч", {{"1", "0", "0"}, {"2", "0", "10"}, {"3", "10", "10"}, {"1", "0", "0"},
                            {"4", "1", "1"}, {"5", "1", "2"}, {"6", "2", "2"}, {"4", "1", "1"}});
    да();
    расчет("ОУГраницыЗемУч");
    EXPECT_EQ(стороны("ОУГраницыЗемУч"),
              (QStringList{"1-2 10.00", "2-3 10.00", "3-1 14.14", "", "4-5 1.00", "5-6 1.00", "6-4 1.41"}));
}

TEST_F(BoundaryParts, AnglesInGenerationThree) {
    поколение(3);
    const Service<ЧтениеКонтуров>::Scope tableReader(nullptr);
    строки("ОУТочкиЗемУч", {{"1", "0", "0"}, {"2", "3", "4"}, {"3", "3", "0"}, {"1", "0", "0"}});
    да();
    расчет("ОУГраницыЗемУч");
    const TextGrid& t = таблица("ОУГраницыЗемУч");
    ASSERT_GE(t.rows(), 2);
    EXPECT_EQ(t.text(1, 3), "5.00");
    EXPECT_EQ(t.text(1, 6), "53");
    EXPECT_EQ(t.text(1, 7), "7");
}

TEST_F(BoundaryParts, CancelAtTheTableQuestionKeepsTheTable) {
    строки("ОУГраницыЗемУч", {{"a", "b", "1.00", "-"}});
    да();
    m_prompter.answer(Answer::Cancel);
    m_plan.УстановитьПланИзменен(false);
    расчет("ОУГраницыЗемУч");
    EXPECT_EQ(стороны("ОУГраницыЗемУч"), QStringList{"a-b 1.00"});
    EXPECT_FALSE(m_plan.ПланИзменен());
    EXPECT_EQ(m_env.заголовков, 0);
}

using AdjacentPlots = CalcFixture;

TEST_F(AdjacentPlots, SidesAndTheirNumbers) {
    строки("УУГраницы", {{"н1", "н2", "10.00", "-", "01:01:1:9"}, {"", "", "", "", ""}, {"н2", "н3", "5.00", "-", ""}});
    расчет("УУСмежные");
    const TextGrid& t = таблица("УУСмежные");
    ASSERT_EQ(t.rows(), 4);
    EXPECT_EQ(t.text(1, 1), "н1-н2");
    EXPECT_EQ(t.text(1, 2), "01:01:1:9");
    EXPECT_EQ(t.text(2, 1), "-");
    EXPECT_EQ(t.text(3, 1), "н2-н3");
    EXPECT_EQ(t.text(3, 2), "");
    EXPECT_EQ(t.text(3, 0), "3");
}

TEST_F(AdjacentPlots, EmptySideTableSaysSo) {
    расчет("УУСмежные");
    const QStringList texts = m_prompter.texts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0], QString::fromUtf8("Таблица cведений о частях границы уточняемого земельного участка пуста."));
    EXPECT_EQ(texts[0][8], u'c');
}

// A formed plot's adjacent plots against its point table: the rows whose points the plot does
// not have (the parent's boundary left after a division) are said by row, the others not; the
// table is not changed.
TEST_F(AdjacentPlots, FormedPlotRowsNamingOtherPointsAreSaid) {
    строки("ОУТочкиЗемУч", {{"1", "10", "20"}, {"н1", "11", "21"}, {"н2", "12", "22"}, {"1", "10", "20"}});
    строки("ОУСведСмеж", {{"1-н1", "26:04:170401:5"}, {"13-12,12-11", "26:04:170401:131"}, {"н2, 40", "-"}});
    m_plan.УстановитьПланИзменен(false);
    расчет("ОУСведСмеж");
    ASSERT_EQ(m_prompter.shown().size(), 1);
    const QString text = m_prompter.shown()[0].text;
    EXPECT_EQ(m_prompter.shown()[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(text.contains("строка 2 (13-12,12-11): точек 13, 12, 11 нет в таблице точек участка")) << text.toStdString();
    EXPECT_TRUE(text.contains("строка 3 (н2, 40): точки 40 нет")) << text.toStdString();
    EXPECT_FALSE(text.contains("строка 1")) << text.toStdString();
    EXPECT_EQ(таблица("ОУСведСмеж").text(2, 1), "13-12,12-11");
    EXPECT_FALSE(m_plan.ПланИзменен());

    // Every named point in the table: said in one line.
    m_prompter.clear();
    строки("ОУСведСмеж", {{"1-н1", "26:04:170401:5"}});
    расчет("ОУСведСмеж");
    EXPECT_EQ(m_prompter.texts(), QStringList{"В таблице «Сведения о земельных участках, смежных с образуемым земельным "
                                              "участком» все названные точки есть в таблице точек участка."});
}

}  // namespace
