// A neighbour whose borders are refined with the formed plots: its points are written as the
// kind of refinement of its border says, and the document validates.

#include "ExportFixture.h"
#include "Generation8Export.h"

#include "export/ExportCheck.h"
#include "export/PlanXmlWriter.h"
#include "export/SchemaModel.h"
#include "export/ShippedSchemas.h"
#include "xml/XmlNodes.h"

namespace {

// A point of the neighbour's table: its name, the existing X and Y, the refined X and Y.
QStringList point(const QString& name, const QString& oldX, const QString& oldY, const QString& x, const QString& y) {
    // Cells 3 and 4 are the existing coordinates, 5 and 6 the refined ones, 7 the accuracy. A
    // point without refined coordinates gets no accuracy either, since there is nothing measured
    // to which it could apply.
    return {name, "", oldX, oldY, x, y, x.isEmpty() ? "" : "0.10", ""};
}

// A closed square whose corners keep their existing coordinates and move by 0.50 m.
QList<QStringList> movedSquare(double x0, double y0, int number) {
    const double xs[] = {x0, x0 + 20, x0 + 20, x0, x0};
    const double ys[] = {y0, y0, y0 + 20, y0 + 20, y0};
    QList<QStringList> rows;
    // The fifth row repeats the first corner and its number to close the ring: from number 1 the
    // names run 1, 2, 3, 4, 1.
    for (int i = 0; i < 5; ++i) {
        const QString name = QString::number(i == 4 ? number : number + i);
        // Only X moves, so the corner 5000.00, 5000.00 becomes 5000.50, 5000.00 and the square
        // keeps its size.
        rows << point(name, QString::number(xs[i], 'f', 2), QString::number(ys[i], 'f', 2),
                      QString::number(xs[i] + 0.5, 'f', 2), QString::number(ys[i], 'f', 2));
    }
    return rows;
}

// The kind, points and borders go into the plan; the element and ordinates are XPath pieces looked
// up below the neighbour in the export, each with the count expected.
struct NeighbourCase {
    const char* name;
    const char* kind;  // code of the kind of refinement of the neighbour's border
    // A function, so that the rows are built when the test runs and not when the cases are
    // registered.
    std::function<QList<QStringList>()> points;
    bool borders;
    const char* element;  // what the neighbour holds
    size_t elements;
    const char* ordinates;  // ordinates below the neighbour
    size_t ordinateCount;
};

// Used with TEST_P and with TEST_F alike. The plain tests have no parameter, so the methods here
// must take what they need as arguments and not call GetParam.
class NeighbourBorderXml : public ExportFixture, public testing::WithParamInterface<NeighbourCase> {
protected:
    std::unique_ptr<ExportDocument> exportPlan() { return exportGeneration8(plan); }
    void fillNeighbour(const QString& kind, const QList<QStringList>& points, bool borders) {
        // One formed plot of one contour, so that the neighbour is written beside a plot that is
        // complete in itself.
        fillFormedPlots(1, false);
        instance(РазделУточняемыеУчастки, 1);
        set(1, "УУЭтоСмежник", НайтиВКлассификатореТекст("-1", ЗаклСправочник(field("УУЭтоСмежник"))));
        set(1, "УУНомерЗемУч", "50:20:0010101:15");
        // An empty kind leaves the field unset, which is the state
        // WithoutAKindOfRefinementTheKindIsNamed needs.
        if (!kind.isEmpty())
            set(1, "УУТипСмежника", НайтиВКлассификатореТекст(kind, ЗаклСправочник(field("УУТипСмежника"))));
        set(1, "УУКодСК", "50.1");
        set(1, "УУЧастиСК", "МСК-50, зона 1");
        table(1, "УУТочки", points);
        if (borders)
            table(1, "УУГраницы", {{"1", "2", "20.00", "по меже"}});
    }
};

TEST_P(NeighbourBorderXml, ValidatesWithItsPointsWhereTheKindSays) {
    const NeighbourCase& c = GetParam();
    fillNeighbour(c.kind, c.points(), c.borders);
    auto document = exportPlan();
    EXPECT_TRUE(document->problems.empty()) << problemsOf(*document);
    const QString neighbour = "/MP/Package/FormParcels/SpecifyRelatedParcel";
    // Counting all children here and the named ones on the next line against the same number
    // proves that the neighbour holds nothing else.
    EXPECT_EQ(selectNodes(document->dom, neighbour + "/*").size(), c.elements) << problemsOf(*document);
    EXPECT_EQ(selectNodes(document->dom, neighbour + "/" + c.element).size(), c.elements);
    EXPECT_EQ(selectNodes(document->dom, neighbour + "//" + c.ordinates).size(), c.ordinateCount);
    // Every spatial element of the neighbour is in the plan's coordinate system.
    for (const pugi::xpath_node& e : selectNodes(document->dom, neighbour + "//EntitySpatial"))
        EXPECT_EQ(attributeText(e.node(), "CsCode"), "50.1");
}

// The counts follow from the rows: a closed square gives 5 ordinates and two contours give 10. The
// excluded contour is expected to give its 5 existing ordinates although its rows hold refined
// ones too.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NeighbourBorderXml,
    testing::Values(
        NeighbourCase{"WholeBorder", "1", [] { return movedSquare(5000, 5000, 1); }, true, "AllBorder", 1,
                      "SpelementUnit[OldOrdinate and NewOrdinate]", 5},
        NeighbourCase{"ChangedStretch", "2",
                      [] {
                          // Each of the four points gives a ChangeBorder, but only three a
                          // NewOrdinate: point 2 has just its existing coordinates, point 7 just
                          // refined ones, and points 1 and 3 have both, unchanged.
                          return QList<QStringList>{point("1", "5000.00", "5000.00", "5000.00", "5000.00"),
                                                    point("2", "5010.00", "5000.00", "", ""),
                                                    point("7", "", "", "5010.50", "5000.20"),
                                                    point("3", "5020.00", "5000.00", "5020.00", "5000.00")};
                      },
                      false, "ChangeBorder", 4, "NewOrdinate", 3},
        NeighbourCase{"NewContours", "3",
                      [] {
                          // A row with a single cell opens a contour and the rows up to the next
                          // such row are its points. The second square is numbered from 5 so that
                          // its names do not repeat those of the first.
                          QList<QStringList> rows{{"50:20:0010101:15(1)"}};
                          rows << movedSquare(5000, 5000, 1) << QStringList{"50:20:0010101:15(2)"}
                               << movedSquare(5100, 5000, 5);
                          return rows;
                      },
                      false, "Contours", 1, "NewContour/EntitySpatial//Ordinate", 10},
        NeighbourCase{"ExcludedContour", "4", [] { return movedSquare(5000, 5000, 1); }, false, "DeleteAllBorder", 1,
                      "DeleteAllBorder/OldOrdinate", 5}),
    [](const testing::TestParamInfo<NeighbourCase>& info) { return std::string(info.param.name); });

TEST_F(NeighbourBorderXml, WithoutAKindOfRefinementTheKindIsNamed) {
    fillNeighbour("", movedSquare(5000, 5000, 1), false);
    auto document = exportPlan();
    const int kind = field("УУТипСмежника");
    bool named = false;
    for (const ExportProblem& p : document->problems) {
        named = named || (p.where.field == kind && p.text.contains("не выбран вид уточнения"));
        // The points themselves are in order, so the missing kind must not bring up a problem at
        // their table as well.
        EXPECT_NE(p.where.field, field("УУТочки")) << describeProblem(p).toStdString();
    }
    EXPECT_TRUE(named) << problemsOf(*document);
}

// The ChangedStretch case uses the same kind without a boundary table and has no problems. Here
// the table is filled, and the user must be told that its rows are left out of the document.
TEST_F(NeighbourBorderXml, BordersOfAChangedStretchHaveNoPlace) {
    fillNeighbour("2", {point("1", "5000.00", "5000.00", "5000.10", "5000.00"),
                        point("2", "5010.00", "5000.00", "5010.10", "5000.00")},
                  true);
    auto document = exportPlan();
    bool named = false;
    for (const ExportProblem& p : document->problems)
        named = named || (p.where.field == field("УУГраницы") && p.text.contains("не выгружаются"));
    EXPECT_TRUE(named) << problemsOf(*document);
}

}  // namespace
