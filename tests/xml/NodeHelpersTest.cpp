/*
 * Checks the search for an XML node by a short path and an index, and the opposite direction,
 * writing a path for an XML node or for a captioned tree item. The fixture loads the same parcels
 * document for each of its tests, picks start nodes by XPath, independently of the search under
 * test, and collects matches by asking for one index after another. The depth test builds its own
 * document, and the caption tests need none.
 */
#include <gtest/gtest.h>

#include "support/QtPrinters.h"
#include "xml/NodeHelpers.h"
#include "xml/XmlDocument.h"
#include "xml/XmlNodes.h"

namespace {

// Parcels holding parcels: the inner "Parcel" sits in a "Parcels" inside the outer one.
const char* const kParcels =
    "<Package>"
    "<Parcels>"
    "<Parcel id='1'><Parcels><Parcel id='1.1'/></Parcels></Parcel>"
    "<Parcel id='2'><Location Type='a'/></Parcel>"
    "<Other><Parcels><Parcel id='3'/></Parcels></Other>"
    "</Parcels>"
    "<Location Type='b'/><Location/><Location Type='c'/>"
    "<adrInp2:Region>47</adrInp2:Region><Region>48</Region>"
    "</Package>";

// GoogleTest creates a new fixture object for each test, so each starts from a freshly loaded
// document. The nodes handed out are handles into doc and must not outlive it.
class NodeHelpers : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running on an empty document.
    void SetUp() override { ASSERT_TRUE(doc.loadText(kParcels)); }
    pugi::xml_node find(const char* xpath) { return selectSingleNode(doc.dom(), xpath).node(); }
    // Every match of the path from the start, asking index 0, 1, 2 ... until none comes.
    QStringList all(const pugi::xml_node& start, const QString& path, const char* attribute = "id") {
        QStringList found;
        // The bound keeps a search that never runs out of matches from looping forever; the tests
        // here expect three at most.
        for (int i = 0; i < 100; ++i) {
            const pugi::xml_node n = НайтиУзелXML(start, path, i);
            if (!n) break;
            const QString a = attributeText(n, attribute);
            // Elements without the attribute are told apart by their text, as with the two Region
            // elements, 47 and 48.
            found << (a.isEmpty() ? nodeText(n) : a);
        }
        return found;
    }
    XmlDocument doc;
};

// Parcel 1.1 lies inside parcel 1, which is already a match, so it is passed over, while parcel 3
// is reached through Other, which is not a match.
TEST_F(NodeHelpers, MatchesInDocumentOrderWithoutDescendingIntoAMatch) {
    const pugi::xml_node parcels = find("/Package/Parcels");
    EXPECT_EQ(all(parcels, "Parcels/Parcel"), (QStringList{"1", "2", "3"}));  // never 1.1
    // The additional leading step changes nothing, even though Package lies above the start node.
    EXPECT_EQ(all(parcels, "Package/Parcels/Parcel"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(attributeText(НайтиУзелXML(parcels, "Parcels/Parcel", 1), "id"), "2");
    // Three matches have the indexes 0 to 2; the next one gives a null node, which is what ends
    // the loop in all().
    EXPECT_FALSE(НайтиУзелXML(parcels, "Parcels/Parcel", 3));
    // From the outer parcel: it is match 0 itself, and its inside is searched.
    EXPECT_EQ(all(find("//Parcel[@id='1']"), "Parcels/Parcel"), (QStringList{"1", "1.1"}));
    // From the document: the top "Parcels" is a match's parent, so its children match.
    EXPECT_EQ(all(doc.dom(), "Parcels/Parcel"), (QStringList{"1", "2", "3"}));
}

TEST_F(NodeHelpers, PathsThatFindNothing) {
    const pugi::xml_node top = doc.documentElement();
    EXPECT_TRUE(all(top, "Parcel").isEmpty());      // one step: no parent name
    EXPECT_TRUE(all(top, "").isEmpty());
    // The trailing slash leaves an empty last name, which matches no element.
    EXPECT_TRUE(all(top, "Parcels/").isEmpty());
    EXPECT_TRUE(all(top, "parcels/parcel").isEmpty());  // names compare case-sensitively
    EXPECT_FALSE(НайтиУзелXML(pugi::xml_node(), "Parcels/Parcel", 0));
}

// A last step beginning with @ names an attribute, and the element carrying it is returned. The
// Location without Type is skipped and uses up no index, so index 1 is "b" and index 2 is "c".
TEST_F(NodeHelpers, AttributeModeReturnsTheCarryingElement) {
    const pugi::xml_node top = doc.documentElement();
    EXPECT_EQ(all(top, "Location/@Type", "Type"), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(all(top, "Location/@@Type", "Type"), (QStringList{"a", "b", "c"}));
    const pugi::xml_node first = НайтиУзелXML(top, "Parcel/Location/@Type", 0);
    EXPECT_EQ(nodeName(first), "Location");
    // The start element itself is looked at for the attribute.
    EXPECT_EQ(НайтиУзелXML(find("/Package/Location[1]"), "Location/@Type", 0), find("/Package/Location[1]"));
}

// pugixml does not interpret namespaces, so adrInp2:Region is one plain name although the prefix
// is declared nowhere in the text.
TEST_F(NodeHelpers, PrefixesArePartOfTheName) {
    const pugi::xml_node top = doc.documentElement();
    EXPECT_EQ(all(top, "Package/adrInp2:Region"), QStringList{"47"});
    EXPECT_EQ(all(top, "Package/Region"), QStringList{"48"});
}

TEST_F(NodeHelpers, ПутьУзла) {
    EXPECT_EQ(ПутьУзла(doc.documentElement()), "Package");
    // Names are joined without any index, so the path does not tell a parcel from its siblings.
    EXPECT_EQ(ПутьУзла(find("//Parcel[@id='1.1']")), "Package/Parcels/Parcel/Parcels/Parcel");
    EXPECT_EQ(ПутьУзла(find("//Location[@Type='a']")), "Package/Parcels/Parcel/Location");
    EXPECT_EQ(ПутьУзла(pugi::xml_node()), "");
    EXPECT_EQ(ПутьУзла(find("//Region/text()")), "Package/Region/#text");
}

TEST(NodeHelpersDepth, ПутьУзлаGivesNothingForVeryDeepNodes) {
    for (const int depth : {1999, 2000, 2001}) {
        SCOPED_TRACE(depth);
        pugi::xml_document deep;
        pugi::xml_node n = deep.append_child("e");
        // Runs `depth` times, since the document element is already there at depth 0.
        for (int i = 1; i < depth + 1; ++i)
            n = n.append_child("e");
        // n is `depth` levels below the document element.
        const QString path = ПутьУзла(n);
        // A node 1999 levels down has 2000 names joined by 1999 slashes; from 2000 levels on the
        // path is empty, not cut short.
        if (depth < 2000)
            EXPECT_EQ(path.count(u'/'), depth);
        else
            EXPECT_EQ(path, "");
    }
}

// The path starts at the nearest ancestor of the given name. The node's own name does not count:
// 1.1 is itself a Parcel, yet the path for "Parcel" starts at parcel 1.
TEST_F(NodeHelpers, ПутьУзлаДо) {
    const pugi::xml_node inner = find("//Parcel[@id='1.1']");
    EXPECT_EQ(ПутьУзлаДо(inner, "Package"), "Package/Parcels/Parcel/Parcels/Parcel");
    EXPECT_EQ(ПутьУзлаДо(inner, "Parcels"), "Parcels/Parcel");  // the nearest proper ancestor
    EXPECT_EQ(ПутьУзлаДо(inner, "Parcel"), "Parcel/Parcels/Parcel");
    // With no such ancestor the path runs from the document element, the same as ПутьУзла gives.
    EXPECT_EQ(ПутьУзлаДо(inner, "Nowhere"), "Package/Parcels/Parcel/Parcels/Parcel");
    EXPECT_EQ(ПутьУзлаДо(find("//adrInp2:Region"), "Package"), "Package/Region");  // local names
    EXPECT_EQ(ПутьУзлаДо(pugi::xml_node(), "Package"), "");
}

// A caption holds marks, a name and an optional comment after a slash. The capital A among the
// marks makes the step an attribute: "AO  Name  / x / y" loses everything from the first slash on
// and becomes "@Name". Without a space there is no mark to split off, so "A" stays "A".
TEST(NodeHelpersCaptions, ЭлементПути) {
    const std::pair<const char*, const char*> cases[] = {
        {"AO CadastralNumber / Кадастровый номер", "@CadastralNumber"},
        {"A State", "@State"},
        {"OM Parcel / Земельный участок", "Parcel"},
        {"M Area", "Area"},
        {"A", "A"},
        {"AO", "AO"},
        {"Name ", ""},
        {"   ", ""},
        {"", ""},
        {"a O Name", "Name"},
        {"AO  Name  / x / y", "@Name"},
    };
    for (const auto& [caption, step] : cases)
        EXPECT_EQ(ЭлементПути(QString::fromUtf8(caption)), QString::fromUtf8(step)) << caption;
}

// Offers just the parent() that the climb needs; the caption is fetched through the function
// passed in. The pointer does not own the parent, so parents must outlive their children.
struct TreeNode {
    QString caption;
    const TreeNode* up = nullptr;
    const TreeNode* parent() const { return up; }
};

TEST(NodeHelpersCaptions, ПутьУзлаДерева) {
    const TreeNode root{"OM KPT / Кадастровый план"};
    const TreeNode block{"M CadastralBlock", &root};
    const TreeNode empty{"", &block};
    const TreeNode attribute{"AO CadastralNumber / номер", &empty};
    const auto caption = [](const TreeNode* n) { return n->caption; };
    EXPECT_EQ(ПутьУзлаДерева(&root, caption), "KPT");
    EXPECT_EQ(ПутьУзлаДерева(&block, caption), "KPT/CadastralBlock");
    // The item with the empty caption still takes its place in the path, which gives the two
    // slashes in a row.
    EXPECT_EQ(ПутьУзлаДерева(&attribute, caption), "KPT/CadastralBlock//@CadastralNumber");
}

}  // namespace
