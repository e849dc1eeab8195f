// The area an area field states against the area of the plot's own points: the figures the points
// give (worked by hand from the squares they were typed from), the tolerance of the comparison, and
// the problem the document's check lists at the field.

#include "ExportFixture.h"
#include "Generation8Export.h"

#include "export/StoredArea.h"

namespace {
namespace stored_area_test {

// A ring of the formed plots' table: designation, X, Y, Mt.
QList<QStringList> квадрат(double x0, double y0, double side, int number) {
    QList<QStringList> rows;
    const double xs[] = {x0, x0 + side, x0 + side, x0, x0};
    const double ys[] = {y0, y0, y0 + side, y0 + side, y0};
    for (int i = 0; i < 5; ++i)
        rows << QStringList{"н" + QString::number(number + i % 4), QString::number(xs[i]), QString::number(ys[i]), "0.1"};
    return rows;
}

TextGrid сетка(const QList<QStringList>& rows) {
    TextGrid grid(int(rows.size()) + 1, 5);
    grid.setText(0, 2, "X, м");
    grid.setText(0, 3, "Y, м");
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            grid.setText(r + 1, c + 1, rows[r][c]);
    return grid;
}

// A stated text, the figures its points give and whether ЗамечаниеОПлощади names it.
struct Случай {
    const char* stored;
    std::vector<ПлощадьТочек> figures;
    bool named;
};
void проверитьСлучаи(const std::vector<Случай>& cases) {
    for (const Случай& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(!ЗамечаниеОПлощади(QString::fromUtf8(c.stored), c.figures).isEmpty(), c.named);
    }
}

}  // namespace stored_area_test
using namespace stored_area_test;

// The figures a table's points give: a square of 30 (900, ΔP = 3.5 x 0.1 x 30 = 10.5; with the
// 1996 formula and K = 1, 2 x 0.1 x 30 = 6); a square of 40 with a square hole of 10 under another
// designation, which F9 asks about (1500 as a hole, 1700 as a contour of its own, both offered);
// none for a table holding a contour of two points, or pieces that form no ring.
TEST(StoredArea, TheFiguresAPointTableGives) {
    const auto figures = [](const QList<QStringList>& rows, bool pieces = false, bool formula1996 = false) {
        QStringList texts;
        for (const ПлощадьТочек& f : ПлощадиТочек(сетка(rows), 2, 3, 4, pieces, formula1996))
            texts << QStringLiteral("%1±%2").arg(f.площадь).arg(f.погрешность, 0, 'f', 2);
        return texts;
    };
    EXPECT_EQ(figures(квадрат(0, 0, 30, 1)), QStringList{"900±10.50"});
    EXPECT_EQ(figures(квадрат(0, 0, 30, 1), false, true), QStringList{"900±6.00"});
    QList<QStringList> holed = квадрат(0, 0, 40, 1);
    holed << QStringList{"(2)"} << квадрат(10, 10, 10, 5);
    holed.prepend({"(1)"});
    EXPECT_EQ(figures(holed), (QStringList{"1500±13.56", "1700±14.43"}));
    QList<QStringList> twoPoints = квадрат(0, 0, 30, 1);
    twoPoints << QStringList{""} << QStringList{"н9", "100", "100", "0.1"} << QStringList{"н10", "100", "110", "0.1"};
    EXPECT_EQ(figures(twoPoints), QStringList{});
    QList<QStringList> pieces = квадрат(0, 0, 30, 1).mid(0, 3);
    pieces << QStringList{""} << квадрат(0, 0, 30, 1).mid(2, 2);
    EXPECT_EQ(figures(pieces, true), QStringList{});
}

// The tolerance: the admissible error of the area the points give, and no less than the half
// square metre F9 rounds the area it writes by. A field states its area by its first number, with
// or without units and the lines of its contours; a field without a number is not compared.
TEST(StoredArea, AStatedAreaBeyondItsAdmissibleErrorIsNamedWithBothFigures) {
    const std::vector<ПлощадьТочек> square{{900, 10.5}};
    проверитьСлучаи({
        {"900±10.5", square, false},
        {"910 кв.м ± 10.5 кв.м", square, false},
        {"889.5", square, false},
        {"911", square, true},
        {"889", square, true},
        {"2106 кв.м ± 32 кв.м", square, true},
        {"1300 ± 13, в том числе:\r\n(1) 900.00 ± 10.50\r\n(2) 400.00 ± 7.00", {{1300, 12.62}}, false},
        {"4", {{4.4, 0.04}}, false},
        {"5", {{4.4, 0.04}}, true},
        {"1700", {{1500, 13.56}, {1700, 14.43}}, false},
        {"много", square, false},
        {"", square, false},
        {"2106", {}, false},
    });
    EXPECT_EQ(ЗамечаниеОПлощади("2106 кв.м ± 32 кв.м", {{1051.3, 11.35}, {1900, 15.26}}),
              "указана площадь 2106 кв.м, а по координатам точек раздела площадь 1900 кв.м: расхождение 206 кв.м больше "
              "допустимой погрешности 15.26 кв.м. Рассчитайте площадь по точкам (F9 в этом поле): в поле могла "
              "остаться площадь другого участка, например исходного из выписки");
}

// The admissible error a field states after "±" (the inaccuracy the document writes), once its
// area is the points' own: the error of that area within the rounding the stated text stands for
// (half a unit of its last decimal, no finer than the hundredth: 11 for 10.5 in whole square
// metres, 10.5 to the hundredth); an error F9 wrote before the points' Mt was typed is named with
// both errors. A field without an error states none to compare.
TEST(StoredArea, AStatedAdmissibleErrorThatIsNotThePointsIsNamed) {
    const std::vector<ПлощадьТочек> square{{900, 10.5}};
    const std::vector<ПлощадьТочек> asked{{1500, 13.56}, {1700, 14.43}};
    проверитьСлучаи({
        {"900±10.5", square, false},
        {"900 ± 11", square, false},
        {"900 ± 10", square, false},
        {"900 кв.м ± 10.50 кв.м", square, false},
        {"900", square, false},
        {"900±10.49", square, true},
        {"900±10.504", square, false},
        {"900±10.506", square, true},
        {"900 ± 12", square, true},
        {"900±246.75", square, true},
        {"1700±14.43", asked, false},
        {"1500 ± 14", asked, false},
        {"1700±13.56", asked, true},
        {"1300 ± 13, в том числе:\r\n(1) 900.00 ± 10.50\r\n(2) 400.00 ± 7.00", {{1300, 12.62}}, false},
        {"1300 ± 10.5, в том числе:\r\n(1) 900.00 ± 10.50", {{1300, 12.62}}, true},
    });
    // A plot of 497007 m² whose points' Mt of 2.5 gives ±6168.64 (3.5 x 2.5 x √497007), after the
    // ±246.75 F9 wrote while the Mt was 0.1.
    EXPECT_EQ(ЗамечаниеОПлощади("497007±246.75", {{497007.3, 6168.64}}),
              "указана допустимая погрешность площади ± 246.75 кв.м, а по координатам точек раздела и их средней "
              "квадратической погрешности (Mt) для площади 497007 кв.м она ± 6168.64 кв.м. Рассчитайте площадь по "
              "точкам (F9 в этом поле): погрешность могла остаться от расчета, сделанного до того, как изменились "
              "точки или их Mt");
}

class StoredAreaInTheDocument : public ExportFixture {};

// The document's check names, at the area field of each plot, an area its points do not give (the
// parent's area an extract left); the plots whose area is their own, and a plot whose table holds a
// gap (named at its row instead), are not named by it.
TEST_F(StoredAreaInTheDocument, TheCheckNamesTheFieldOfAnAreaThatIsNotThePlots) {
    fillFormedPlots(3, false);
    set(1, "ОУПлощадьЗемУч", "2106 кв.м ± 32 кв.м");
    set(3, "ОУПлощадьЗемУч", "2106 кв.м ± 32 кв.м");
    TextGrid* third = plan.grid(НомерЭлемента(3, field("ОУТочкиЗемУч")));
    ASSERT_NE(third, nullptr);
    third->insertRow(3);  // an empty row inside the ring
    const auto document = exportGeneration8(plan);
    QStringList areas;
    bool gap = false;
    for (const ExportProblem& p : document->problems) {
        if (p.where.field == field("ОУПлощадьЗемУч"))
            areas << QStringLiteral("%1: %2").arg(p.where.instance).arg(describeProblem(p));
        gap = gap || p.text.contains("пустая строка внутри контура");
    }
    ASSERT_EQ(areas.size(), 1) << areas.join('\n').toStdString();
    EXPECT_TRUE(areas[0].startsWith("1: Образуемые, «Площадь земельного участка (P), м2»: указана площадь 2106 кв.м, а "
                                    "по координатам точек раздела площадь 900 кв.м: расхождение 1206 кв.м больше "
                                    "допустимой погрешности 10.5 кв.м"))
        << areas[0].toStdString();
    EXPECT_TRUE(gap);
}

// The Mt typed into the table after F9 wrote the area: the area stays the points' own, its error no
// longer is. The document's check names the field with the error F9 wrote and the one the points
// now give (3.5 x 2.5 x √900 = 262.5); the same error written again by F9 is not named.
TEST_F(StoredAreaInTheDocument, TheCheckNamesAnAdmissibleErrorLeftFromBeforeTheMtWasTyped) {
    fillFormedPlots(1, false);
    set(1, "ОУПлощадьЗемУч", "900±10.5");
    const auto problemsAtTheArea = [this] {
        QStringList areas;
        const auto document = exportGeneration8(plan);
        for (const ExportProblem& p : document->problems)
            if (p.where.field == field("ОУПлощадьЗемУч"))
                areas << describeProblem(p);
        return areas;
    };
    EXPECT_EQ(problemsAtTheArea(), QStringList{});
    TextGrid* points = plan.grid(НомерЭлемента(1, field("ОУТочкиЗемУч")));
    ASSERT_NE(points, nullptr);
    for (int r = 1; r < points->rows(); ++r)
        if (!points->text(r, 2).isEmpty())
            points->setText(r, 4, "2.50");
    const QStringList named = problemsAtTheArea();
    ASSERT_EQ(named.size(), 1) << named.join('\n').toStdString();
    EXPECT_TRUE(named[0].startsWith("Образуемые, «Площадь земельного участка (P), м2»: указана допустимая погрешность "
                                    "площади ± 10.5 кв.м, а по координатам точек раздела и их средней квадратической "
                                    "погрешности (Mt) для площади 900 кв.м она ± 262.5 кв.м."))
        << named[0].toStdString();
    set(1, "ОУПлощадьЗемУч", "900±262.5");
    EXPECT_EQ(problemsAtTheArea(), QStringList{});
}

}  // namespace
