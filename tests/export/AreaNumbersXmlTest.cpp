// The registry's area of a specified parcel as the extract import and F9 write it into the plan
// («20727 кв.м», «3170 кв.м в т.ч.:» with a line per contour, the plain number) reaches the
// document as the number its whole-number element wants, and the document is valid; the
// numbers of the value texts that an area element or a coordinate takes.

#include "ExportFixture.h"
#include "Generation8Export.h"

#include "export/SchemaModel.h"
#include "export/ValueText.h"
#include "support/QtPrinters.h"
#include "xml/XmlNodes.h"

namespace {

namespace area_numbers_xml_test {

class AreaNumbersXml : public ExportFixture {
protected:
    // A plan whose only parcel is a specified one, its registry area given.
    void specifiedParcel(const QString& registryArea, const QString& discrepancy) {
        refinedParcelOnly();
        set(1, "УУПлощадьКадастрЗемУ", registryArea);
        set(1, "УУПлощадьРасхождение", discrepancy);
        QList<QStringList> rows;
        for (const QStringList& corner : squareRing(1000.0, 2000.0, 20.0, 1))
            rows << QStringList{corner[0], "", corner[1], corner[2], corner[1], corner[2], "0.10", corner[4]};
        table(1, "УУТочки", rows);
    }
    static QStringList valuesOf(const ExportDocument& document, const QString& xpath) {
        QStringList found;
        for (const pugi::xpath_node& n : selectNodes(document.dom, xpath))
            found << nodeText(n.node());
        return found;
    }
};

}  // namespace area_numbers_xml_test

using area_numbers_xml_test::AreaNumbersXml;

TEST_F(AreaNumbersXml, TheRegistryAreaOfASpecifiedParcelIsExportedAsItsNumber) {
    using namespace area_numbers_xml_test;
    struct Case {
        QString registryArea;
        QString discrepancy;
        QString area;
        QString delta;
    };
    const Case cases[] = {
        // As the extract import writes it: with the unit's short name or its full name (second
        // generation extracts), and without the units.
        {"20727 кв.м", "10 кв.м", "20727", "10"},
        {"20727 Квадратный метр", "10", "20727", "10"},
        {"20727 ", "10", "20727", "10"},
        // A parcel of contours: the parcel's area, then a line per contour.
        {"3170 кв.м в т.ч.:\r\n(1) 2000 кв.м\r\n(2) 1170 кв.м\r\n\r\n", "5 кв.м", "3170", "5"},
        // As F9 writes it with «Указывать единицы измерения (кв.м)» on, the digits grouped.
        {"1510 кв.м", "7 кв.м", "1510", "7"},
        {"20 727", "3", "20727", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.registryArea.toStdString());
        specifiedParcel(c.registryArea, c.discrepancy);
        auto document = exportGeneration8(plan);
        EXPECT_TRUE(document->problems.empty()) << problemsOf(*document);
        EXPECT_EQ(valuesOf(*document, "/MP/Package/SpecifyParcel/ExistParcel/AreaInGKN"), QStringList{c.area});
        EXPECT_EQ(valuesOf(*document, "/MP/Package/SpecifyParcel/ExistParcel/DeltaArea"), QStringList{c.delta});
    }
}

// A parcel's area with its inaccuracy goes out at the decimals its elements allow, as every other
// number does (the points' own error, 3.5 x 0.1 x √400 = 7, typed with a third decimal).
TEST_F(AreaNumbersXml, AnAreasInaccuracyIsRoundedToTheDecimalsOfItsElement) {
    using namespace area_numbers_xml_test;
    specifiedParcel("400", "0");
    set(1, "УУПлощадьЗемУч", "400 ± 7,004");
    auto document = exportGeneration8(plan);
    EXPECT_TRUE(document->problems.empty()) << problemsOf(*document);
    EXPECT_EQ(valuesOf(*document, "/MP/Package/SpecifyParcel/ExistParcel/Area/Area"), QStringList{"400"});
    EXPECT_EQ(valuesOf(*document, "/MP/Package/SpecifyParcel/ExistParcel/Area/Inaccuracy"), QStringList{"7.00"});
}

// What a number element of an area takes of its text, in any generation's naming; other
// elements keep their text, and a complex area's number and inaccuracy are read alike.
TEST(AreaNumbers, AnAreaElementTakesTheNumberItsTextBeginsWith) {
    SchemaNode whole;
    whole.found = true;
    whole.baseType = "nonNegativeInteger";
    SchemaNode decimal = whole;
    decimal.baseType = "decimal";
    decimal.fractionDigits = 2;
    struct Case {
        const char* path;
        const SchemaNode* node;
        QString text;
        QString value;
    };
    const Case cases[] = {
        {"/MP/Package/SpecifyParcel/ExistParcel/AreaInGKN", &whole, "20727 кв.м", "20727"},
        {"/STD_MP/Package/SpecifyParcel/ExistParcel/Area_In_GKN", &whole, "3170 кв.м в т.ч.:\r\n(1) 2000 кв.м", "3170"},
        {"/MP/Package/SpecifyParcel/ExistParcel/DeltaArea", &whole, "12 кв.м", "12"},
        {"/MP/Package/SpecifyParcel/ExistParcel/AreaInGKN", &whole, " 20 727 ", "20727"},
        {"/MP/X/@Area", &decimal, "1500,5 кв.м ± 14 кв.м", "1500.5"},
        {"/MP/X/Area", &decimal, "1500,555 кв.м", "1500.56"},
        {"/MP/X/Area", &decimal, "-5 кв.м", "-5"},
        // No number at its start: left for the check to name.
        {"/MP/Package/SpecifyParcel/ExistParcel/AreaInGKN", &whole, "кв.м", "кв.м"},
        // Not an area: the text as it is.
        {"/MP/Package/Number", &whole, "12 шт", "12 шт"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(valueForXmlAt(c.path, c.text, *c.node, false), c.value);
    }
    const AreaText lines = splitArea("3170\r\n1000");
    EXPECT_EQ(lines.area, "3170");
    const AreaText withUnits = splitArea("1500 кв.м ± 14 кв.м");
    EXPECT_EQ(withUnits.area, "1500");
    EXPECT_EQ(withUnits.inaccuracy, "14");
    const AreaText plain = splitArea("1500 +- 14");
    EXPECT_EQ(plain.area, "1500");
    EXPECT_EQ(plain.inaccuracy, "14");
}

}  // namespace
