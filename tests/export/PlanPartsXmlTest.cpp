// The parts of plots in the plan's electronic document of generation 8: each row of a parts
// table becomes the part element of its kind with its designation, area and characteristic,
// and the part's contours come from the part point tables by designation.

#include "ExportFixture.h"
#include "Generation8Export.h"

#include "export/ExportCheck.h"
#include "export/PlanXmlWriter.h"
#include "export/SchemaModel.h"
#include "export/ShippedSchemas.h"
#include "xml/XmlNodes.h"

namespace {

const char* kEncumbranceXml = "<Encumbrance><Name>Не зарегистрировано</Name><Type>022099000000</Type></Encumbrance>";

class PlanPartsXmlTest : public ExportFixture {
protected:
    std::unique_ptr<ExportDocument> exportPlan() { return exportGeneration8(plan); }
    static QStringList texts(const ExportDocument& document, const QString& xpath) {
        QStringList values;
        for (const pugi::xpath_node& n : selectNodes(document.dom, xpath))
            values << (n.attribute() ? fromXml(n.attribute().value()) : nodeText(n.node()));
        return values;
    }

    // A plan of parts only: two formed parts (the second of two contours) and one
    // changed part with its existing and refined points.
    void fillFormedParts() {
        fillFormedPlots(0);
        set(1, "ОУСпособТ", "");
        instance(РазделОбразуемыеЧасти, 1);
        set(1, "ОбразЧастиКН", "50:20:0010101:15");
        set(1, "ОЧКодСК", "50.1");
        set(1, "ОЧЧастиСК", "МСК-50, зона 1");
        QList<QStringList> points{{"чзу1"}};
        points << squareRing(1000, 2000, 10, 1);
        points << QStringList{"чзу2(1)"} << squareRing(1010, 2010, 10, 5);
        points << QStringList{"чзу2(2)"} << squareRing(1020, 2000, 5, 9);
        table(1, "ОбразЧастиА", points);
        // Existing X, Y, then refined X, Y, the error and the fixing.
        QList<QStringList> changed{{"5"}};
        for (const QStringList& row : squareRing(1000, 2020, 8, 20))
            changed << QStringList{row[0], "", row[1], row[2], row[1], row[2], "0.10", ""};
        table(1, "ОЧГраницыЧасти", changed);
        table(1, "ОбразЧастиБ", {{"чзу1", "100", "3.5", "Образуемая", "Не зарегистрировано", kEncumbranceXml},
                                 {"чзу2", "125", "4", "Образуемая", "Не зарегистрировано", kEncumbranceXml},
                                 {"чзу2(1)", "100.00", "3.5"},
                                 {"чзу2(2)", "25.00", "1.75"},
                                 {"5", "64", "2.8", "Изменяемая", "Не зарегистрировано", kEncumbranceXml}});
    }
};

TEST_F(PlanPartsXmlTest, FormedAndChangedPartsValidate) {
    fillFormedParts();
    auto document = exportPlan();
    EXPECT_TRUE(document->problems.empty()) << problemsOf(*document);
    const QString parts = "/MP/Package/SubParcels";
    EXPECT_EQ(texts(*document, parts + "/CadastralNumberParcel"), QStringList{"50:20:0010101:15"});
    EXPECT_EQ(texts(*document, parts + "/NewSubParcel/@Definition"), (QStringList{"чзу1", "чзу2"}));
    EXPECT_EQ(texts(*document, parts + "/NewSubParcel/Area/Area"), (QStringList{"100", "125"}));
    EXPECT_EQ(texts(*document, parts + "/NewSubParcel/Area/Inaccuracy"), (QStringList{"3.5", "4"}));
    EXPECT_EQ(texts(*document, parts + "/*/Encumbrance/Type"), (QStringList{"022099000000", "022099000000", "022099000000"}));
    // The part of one contour: its ring in its own spatial element with the parts' system.
    EXPECT_EQ(selectNodes(document->dom, parts + "/NewSubParcel[1]/EntitySpatial/SpatialElement/SpelementUnit").size(), 5u);
    EXPECT_EQ(texts(*document, parts + "/NewSubParcel[1]/EntitySpatial/@CsCode"), QStringList{"50.1"});
    // The part of two contours: numbered contours, the inaccuracy from its contour rows.
    EXPECT_EQ(texts(*document, parts + "/NewSubParcel[2]/Contours/Contour/@Number"), (QStringList{"1", "2"}));
    EXPECT_EQ(texts(*document, parts + "/NewSubParcel[2]/Contours/Contour/Area/Area"), (QStringList{"100.00", "25.00"}));
    EXPECT_EQ(texts(*document, parts + "/NewSubParcel[2]/Contours/Contour/Area/Inaccuracy"), (QStringList{"3.5", "1.75"}));
    EXPECT_EQ(texts(*document, parts + "/NewSubParcel[2]/Contours/Contour/EntitySpatial/@CsCode"), (QStringList{"50.1", "50.1"}));
    // The changed part: its account number, existing and refined points.
    EXPECT_EQ(texts(*document, parts + "/ExistSubParcel/@NumberRecord"), QStringList{"5"});
    EXPECT_EQ(selectNodes(document->dom, parts + "/ExistSubParcel/EntitySpatial//OldOrdinate").size(), 5u);
    EXPECT_EQ(selectNodes(document->dom, parts + "/ExistSubParcel/EntitySpatial//NewOrdinate").size(), 5u);
    // Every cell of a part row that has a column path is found at one of its paths below the
    // row's part element (checked from the mapping).
    const pugi::xpath_node_set elements = selectNodes(document->dom, parts + "/*[Area]");
    const TextGrid* grid = plan.grid(НомерЭлемента(1, field("ОбразЧастиБ")));
    const int first = *НомерНачальныйТаблицы("ОбразЧастиБ");
    size_t part = 0;
    int cells = 0;
    for (int r = 1; r < grid->rows(); ++r) {
        if (grid->text(r, 4).isEmpty())
            continue;  // a contour row
        ASSERT_LT(part, elements.size());
        const pugi::xml_node element = elements[part++].node();
        for (int g = 1; g < grid->cols(); ++g) {
            const QString path = ГрафПутьXML(first + g - 1);
            if (path.isEmpty() || grid->text(r, g).startsWith('<'))
                continue;
            QStringList found;
            for (QString alternative : path.split(' ', Qt::SkipEmptyParts)) {
                alternative = "." + alternative;
                const qsizetype at = alternative.indexOf("/@");
                for (const pugi::xpath_node& n : selectNodes(element, alternative))
                    found << (at >= 0 ? fromXml(n.attribute().value()) : nodeText(n.node()));
            }
            EXPECT_TRUE(found.contains(grid->text(r, g))) << grid->text(r, g).toStdString() << " at " << path.toStdString();
            ++cells;
        }
    }
    EXPECT_EQ(cells, 9);
    // No part of the section's own beside those of the table.
    EXPECT_EQ(selectNodes(document->dom, "//SubParcels/*[not(@Definition) and not(@NumberRecord)][self::NewSubParcel or self::ExistSubParcel]").size(), 0u);
}

TEST_F(PlanPartsXmlTest, PartsOfAFormedPlotTakeThePlotsCoordinateSystem) {
    fillFormedPlots(1, false);
    QList<QStringList> points{{":ЗУ1/чзу1"}};
    points << squareRing(1000, 2000, 10, 1);
    table(1, "ОУТочкиЧастиЗемУч", points);
    table(1, "ОУСведенияОЧастях", {{":ЗУ1/чзу1", "100", "3.5", "Не зарегистрировано", kEncumbranceXml}});
    auto document = exportPlan();
    EXPECT_TRUE(document->problems.empty()) << problemsOf(*document);
    const QString part = "/MP/Package/FormParcels/NewParcel/SubParcels/NewSubParcel";
    EXPECT_EQ(texts(*document, part + "/@Definition"), QStringList{":ЗУ1/чзу1"});
    EXPECT_EQ(texts(*document, part + "/Area/Area"), QStringList{"100"});
    EXPECT_EQ(texts(*document, part + "/EntitySpatial/@CsCode"), QStringList{"50.1"});
    EXPECT_EQ(texts(*document, part + "/Encumbrance/Name"), QStringList{"Не зарегистрировано"});
}

struct PartProblem {
    const char* name;
    QList<QStringList> rows;
    int column;        // grid column of the cell named, 0 for the row
    const char* text;  // part of the complaint
};

class PartProblems : public PlanPartsXmlTest, public testing::WithParamInterface<PartProblem> {};

TEST_P(PartProblems, AreListedAtTheRow) {
    fillFormedParts();
    table(1, "ОбразЧастиБ", GetParam().rows);
    auto document = exportPlan();
    const int d = field("ОбразЧастиБ");
    bool named = false;
    for (const ExportProblem& p : document->problems)
        named = named || (p.where.field == d && p.where.row == 1 && p.text.contains(GetParam().text) &&
                          (GetParam().column == 0 || p.where.column == *НомерНачальныйТаблицы("ОбразЧастиБ") + GetParam().column - 1));
    EXPECT_TRUE(named) << problemsOf(*document);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PartProblems,
    testing::Values(PartProblem{"NoKind", {{"чзу1", "100", "3.5", "", "", kEncumbranceXml}}, 4, "вид части"},
                    PartProblem{"NoPoints", {{"чзу7", "100", "3.5", "Образуемая", "", kEncumbranceXml}}, 0,
                                "точки части «чзу7» не найдены"},
                    PartProblem{"BrokenCharacteristic", {{"чзу1", "100", "3.5", "Образуемая", "", "<Encumbrance><Type>"}},
                                6, "не являются правильным XML"}),
    [](const testing::TestParamInfo<PartProblem>& info) { return std::string(info.param.name); });

}  // namespace
