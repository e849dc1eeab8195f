/*
 * Pins how area texts are built from the XML of a parcel and how nodes are recognised and found in
 * it. Most tests walk a table of cases: the XML is parsed, its root goes to the function under
 * test, and the result is compared with the text or flag of the row. The area tests cover three
 * functions whose rules for units, errors and blanks differ, so an expectation of one cannot be
 * carried over to another. The remaining tests cover geometry, child nodes, unified land use and
 * the lookup by path, null nodes included. Tests share no state, only two small helpers.
 */
#include "import/ImportFixture.h"

#include "extractimport/generations/AreaTexts.h"
#include "xml/NodeHelpers.h"
#include "extractimport/scan/ParcelNodeTests.h"
#include "model/ClassifierTable.h"
#include "xml/XmlNodes.h"

namespace {

// The document is a local because pugixml nodes are only handles into its tree; the text is built
// before the tree goes away.
QString areas(const QString& xml, bool units = true, bool plain = false) {
    ТестовыйXML doc(xml);
    return ПлощадьСЕдиницей(doc.корень(), units, plain);
}

// A null code leaves AreaCode out altogether, which is a case of its own in the choice of the
// entry. The error is always 1, so a text built with it would show "± 1".
QString entry(const char* code, const char* area) {
    QString e = "<Area>";
    if (code)
        e += QString("<AreaCode>%1</AreaCode>").arg(QString::fromUtf8(code));
    return e + QString("<Area>%1</Area><Unit>055</Unit><Innccuracy>1</Innccuracy></Area>").arg(area);
}

// The code decides, not the position: an entry without a code beats 007 and 009, 009 beats 007,
// 007 beats 008, and 002 beats 008. In the first row the areas 1, 2 and 3 carry 007, no code and
// 009, so 2 is taken. On equal levels the earlier entry stays.
TEST(AreaText, ChoosesTheEntryByItsCode) {
    struct Case {
        QString xml;
        const char* area;
    };
    const Case cases[] = {
        {entry("007", "1") + entry(nullptr, "2") + entry("009", "3"), "2"},
        {entry("008", "1") + entry("002", "2"), "2"},
        {entry("007", "1") + entry("009", "3"), "3"},
        {entry(" 009", "5") + entry("123", "6"), "5"},  // both level 5: the first
        {entry("9", "7"), "7"},
        {entry("008", "8") + entry("007", "9"), "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml.toStdString());
        // The plain form drops the error, so the expected text needs only the area and its unit.
        EXPECT_EQ(areas("<Areas>" + c.xml + "</Areas>", true, true), QString(c.area) + " кв.м");
    }
    // The code is compared untrimmed: with its leading blank, " 009" falls to the same level as
    // the unlisted 123.
    EXPECT_EQ(ПриоритетКодаПлощади(" 009"), 5);
}

TEST(AreaText, UnitsErrorsAndBlanks) {
    const QString one = "<Areas><Area><Area>1200</Area><Unit>055</Unit><Innccuracy>12</Innccuracy></Area></Areas>";
    EXPECT_EQ(areas(one), "1200 кв.м ± 12 кв.м");
    // Without units only the words go; the blanks around them stay, hence two before the sign and
    // one at the end.
    EXPECT_EQ(areas(one, false), "1200  ± 12 ");
    EXPECT_EQ(areas(one, true, true), "1200 кв.м");
    // The 3 stands under Inaccuracy and comes out as 0 here, whereas the 12 under Innccuracy above
    // is taken. The 2015 form below takes both spellings.
    EXPECT_EQ(areas("<Areas><Area><Area>12,5</Area><Unit>059</Unit><Inaccuracy>3</Inaccuracy></Area></Areas>"),
              "12,5 га ± 0 га");
    // An area that is no number becomes 0, and a unit code without a word leaves its blank behind.
    EXPECT_EQ(areas("<Areas><Area><Area>abc</Area><Unit>050</Unit></Area></Areas>"), "0  ± 0 ");
    EXPECT_EQ(areas("<Areas/>"), "");
    EXPECT_EQ(ПлощадьСЕдиницей(pugi::xml_node(), true, false), "");
}

// This form takes the Area element itself, not the Areas list. A decimal point becomes a comma, a
// blank inside the number is dropped ("1 2,5" gives "12,5"), and without an error element there is
// no "±" part at all.
TEST(AreaText2015, Table) {
    struct Case {
        const char* xml;
        bool units, plain;
        const char* text;
    };
    const Case cases[] = {
        {"<Area><Area>12.5</Area><Unit>055</Unit><Inaccuracy>12</Inaccuracy></Area>", true, false, "12,5 кв.м ± 12 кв.м"},
        {"<Area><Area>12.5</Area><Unit>055</Unit><Innccuracy>12</Innccuracy></Area>", true, false, "12,5 кв.м ± 12 кв.м"},
        {"<Area><Area>12.5</Area><Unit>055</Unit><Inaccuracy>12</Inaccuracy></Area>", true, true, "12,5 кв.м"},
        {"<Area><Area>12.5</Area><Unit>055</Unit></Area>", true, false, "12,5 кв.м"},
        {"<Area><Area>12.5</Area><Unit>055</Unit><Inaccuracy>12</Inaccuracy></Area>", false, false, "12,5  ± 12 "},
        {"<Area><Area>12.5</Area><Unit>055</Unit><Inaccuracy>12</Inaccuracy></Area>", false, true, "12,5 "},
        {"<Area><Area>0.1234</Area><Unit>059</Unit></Area>", true, false, "0,1234 га"},
        {"<Area><Area>7</Area><Unit>050</Unit></Area>", true, false, "7 "},
        {"<Area><AreaCode>009</AreaCode><Area>1 2,5</Area></Area>", true, false, "12,5 "},
        {"<Area><Area>нет</Area></Area>", true, false, "0 "},
        {"<Area/>", true, false, "0 "},
        {"<Area/>", false, true, "0 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        ТестовыйXML doc(QString::fromUtf8(c.xml));
        EXPECT_EQ(ПлощадьСЕдиницей2015(doc.корень(), c.units, c.plain), QString::fromUtf8(c.text));
    }
    // A null node gives an empty text, while an existing but empty Area gives "0 ".
    EXPECT_EQ(ПлощадьСЕдиницей2015(pugi::xml_node(), true, false), "");
}

TEST(AreaTextSecondGeneration, UnitFromTheClassifier) {
    // The arrays run in parallel: the entries at one index make one row, so 055 of dUnit is
    // "Квадратный метр". The full words differ from the "кв.м" of the other forms, which shows
    // that they come from this table.
    const НаборСправочников units =
        НаборСправочников::изМассивов({"dUnit", "dUnit"}, {"055", "059"}, {"Квадратный метр", "Гектар"}, {"", ""});
    struct Case {
        const char* xml;
        bool units, plain;
        const char* text;
    };
    // Code 099 is not in the table, so its unit is blank. A missing error is still written as "±
    // 0", unlike the 2015 form, and an Area without children gives an empty text instead of a
    // zero.
    const Case cases[] = {
        {"<Area><Area>15</Area><Unit>055</Unit><Innccuracy>2</Innccuracy></Area>", true, false,
         "15 Квадратный метр ± 2 Квадратный метр"},
        {"<Area><Area>15</Area><Unit>059</Unit></Area>", true, false, "15 Гектар ± 0 Гектар"},
        {"<Area><Area>15</Area><Unit>099</Unit><Inaccuracy>2</Inaccuracy></Area>", true, false, "15  ± 0 "},
        {"<Area><AreaCode>007</AreaCode><Area>15</Area><Unit>055</Unit></Area>", false, false, "15  ± 0 "},
        {"<Area><Area>15</Area><Unit>055</Unit></Area>", true, true, "15 Квадратный метр"},
        {"<Area/>", true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        ТестовыйXML doc(QString::fromUtf8(c.xml));
        EXPECT_EQ(ЕдиницаПлощадиТекст(doc.корень(), c.units, c.plain, &units), QString::fromUtf8(c.text));
    }
}

// The three checks narrow step by step. Geometry also accepts outlines inside contours,
// coordinates need a direct EntitySpatial or Entity_Spatial child under any prefix, and the last
// accepts only EntitySpatial.
TEST(ParcelNodeTest, GeometryCoordinatesAndChildren) {
    struct Case {
        const char* xml;
        bool geometry, coordinates, entitySpatial;
    };
    // The lower-case entity_spatial counts inside a contour but not directly under the parcel. A
    // second Contours is searched when the first has no outline, while contours_location counts
    // only with contours as its first child. The outline of a SubParcel is not the parcel's own.
    const Case cases[] = {
        {"<Parcel><EntitySpatial/></Parcel>", true, true, true},
        {"<Parcel><ns:Entity_Spatial xmlns:ns='u'/></Parcel>", true, true, false},
        {"<Parcel><entity_spatial/></Parcel>", false, false, false},
        {"<Parcel><Contours><Contour><entity_spatial/></Contour></Contours></Parcel>", true, false, false},
        {"<Parcel><Contours><Contour/></Contours><Contours><C><EntitySpatial/></C></Contours></Parcel>", true, false,
         false},
        {"<Parcel><contours_location><contours><contour><entity_spatial/></contour></contours></contours_location>"
         "</Parcel>",
         true, false, false},
        {"<Parcel><contours_location><a/><contours><contour><entity_spatial/></contour></contours>"
         "</contours_location></Parcel>",
         false, false, false},
        {"<Parcel><SubParcels><SubParcel><EntitySpatial/></SubParcel></SubParcels></Parcel>", false, false, false},
        {"<Parcel><X><EntitySpatial/></X></Parcel>", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        ТестовыйXML doc(QString::fromUtf8(c.xml));
        EXPECT_EQ(ЕстьГеометрия(doc.корень()), c.geometry);
        EXPECT_EQ(ЕстьКоординаты(doc.корень()), c.coordinates);
        EXPECT_EQ(ЕстьEntitySpatial(doc.корень()), c.entitySpatial);
    }
    EXPECT_FALSE(ЕстьГеометрия(pugi::xml_node()));
    EXPECT_FALSE(ЕстьКоординаты(pugi::xml_node()));

    // Two elements of the same name at different depths show that the direct parent decides, not
    // the name or mere descent.
    ТестовыйXML doc("<Parcel><Utilization/><A><Utilization/></A></Parcel>");
    const pugi::xml_node parcel = doc.корень();
    EXPECT_TRUE(ЭтоДочерний(parcel, parcel.first_child()));
    EXPECT_FALSE(ЭтоДочерний(parcel, parcel.last_child().first_child()));
    EXPECT_FALSE(ЭтоДочерний(parcel, parcel));
    EXPECT_FALSE(ЭтоДочерний(pugi::xml_node(), parcel));
}

// The value must be exactly "02": "2", " 02" and "002" all fail. The Name attribute goes before
// the child element, so '01' in the attribute wins over 02 in the child.
TEST(ParcelNodeTest, UnifiedLandUse) {
    struct Case {
        const char* xml;
        bool ezp;
    };
    for (const Case& c : {Case{"<Parcel Name='02'/>", true}, Case{"<Parcel><Name>02</Name></Parcel>", true},
                          Case{"<Parcel><ns:Name xmlns:ns='u'>02</ns:Name></Parcel>", true},
                          Case{"<Parcel Name='01'><Name>02</Name></Parcel>", false}, Case{"<Parcel Name='2'/>", false},
                          Case{"<Parcel Name=' 02'/>", false}, Case{"<Parcel><Name>002</Name></Parcel>", false},
                          Case{"<Parcel/>", false}}) {
        SCOPED_TRACE(c.xml);
        ТестовыйXML doc(QString::fromUtf8(c.xml));
        EXPECT_EQ(ЭтоЕЗП(doc.корень()), c.ezp);
    }
}

TEST(NodeByName, LastTwoStepsLocalNamesAndIndex) {
    ТестовыйXML doc(
        "<R xmlns:a='urn:a'><Parcels><Parcel CadastralNumber='1'/><Parcel CadastralNumber='2'><Parcel "
        "CadastralNumber='inner'/></Parcel><Parcel/><x:Parcel xmlns:x='u' CadastralNumber='3'/></Parcels>"
        "<Address><a:Region>47</a:Region></Address><Cadastral_Block><Coord_System Name='c'/></Cadastral_Block></R>");
    const pugi::xml_node root = doc.корень();
    struct Case {
        const char* path;
        int index;
        const char* attribute;  // CadastralNumber of the node found, "-" for none
    };
    // Indexes count from 0 in document order. With an attribute as the last step, elements lacking
    // it are passed over: the fourth Parcel has no number, so index 3 gives "3". With
    // "Parcels/Parcel" that same element is counted and is index 2.
    const Case cases[] = {
        {"Parcel/@CadastralNumber", 0, "1"},
        {"Parcel/@CadastralNumber", 1, "2"},
        {"Parcel/@CadastralNumber", 2, "inner"},
        {"Parcel/@CadastralNumber", 3, "3"},
        {"Parcel/@CadastralNumber", 4, "-"},
        {"Parcels/Parcel", 1, "2"},
        {"Parcels/Parcel", 2, ""},  // the inner Parcel lies inside a match
        {"/Package/Whatever/Parcels/Parcel", 3, "3"},
        {"", 0, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.index));
        const pugi::xml_node found = НайтиУзелПоИмени(root, QString::fromUtf8(c.path), c.index);
        // The dash keeps "no node" apart from a node found without the attribute, which gives an
        // empty text.
        EXPECT_EQ(found ? attributeText(found, "CadastralNumber") : QString("-"), QString::fromUtf8(c.attribute));
    }
    EXPECT_EQ(nodeText(НайтиУзелПоИмени(root, "Address/Region", 0)), "47");
    // Prefixes are dropped from the document's names but not from the path, so a prefixed step
    // matches nothing.
    EXPECT_FALSE(НайтиУзелПоИмени(root, "Address/a:Region", 0));
    // Package, Federal and Cadastral_Regions do not occur in this document; only the last two
    // steps are looked at.
    EXPECT_TRUE(НайтиУзелПоИмени(root, "/Package/Federal/Cadastral_Regions/Cadastral_Block/Coord_System", 0));
    // The start node is the first candidate.
    const pugi::xml_node first = root.first_child().first_child();
    // The Parcels step is matched by the parent, which lies above the start node and outside its
    // subtree.
    EXPECT_EQ(НайтиУзелПоИмени(first, "Parcels/Parcel", 0), first);
}

// At 20000 levels a search that called itself for each level could exhaust the stack; the target
// lies at the very bottom, so the whole depth is walked.
TEST(NodeByName, DeepDocumentsNeedNoRecursion) {
    QString xml;
    for (int i = 0; i < 20000; ++i)
        xml += "<a>";
    xml += "<P><N>x</N></P>";
    for (int i = 0; i < 20000; ++i)
        xml += "</a>";
    // Read by pugixml itself: an extract nested like this is refused when it is read.
    pugi::xml_document doc;
    const QByteArray bytes = xml.toUtf8();
    ASSERT_TRUE(doc.load_buffer(bytes.constData(), size_t(bytes.size())));
    EXPECT_EQ(nodeText(НайтиУзелПоИмени(doc.document_element(), "P/N", 0)), "x");
    EXPECT_FALSE(XmlDocument().loadText(xml));
}

}  // namespace
