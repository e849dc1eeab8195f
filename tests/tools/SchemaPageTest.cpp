// The page that mirrors the schema tree: its items, numbers, margins and containers.

#include <gtest/gtest.h>

#include "SchemaFixtures.h"
#include "support/QtPrinters.h"

namespace {

TEST(SchemaPage, RootWithOneAttributeAndOneLine) {
    const auto s = schema_fixtures::buildBody(R"(
  <xs:element name="R"><xs:complexType><xs:attribute name="A" type="xs:string"/></xs:complexType></xs:element>)");
    ASSERT_TRUE(s->loaded);
    // Three items, numbered as they are made. Number n names the row "n", its picture "in" and, if
    // the item opens, its container "sn", which showS takes by that number. The type line is a
    // leaf: no link and no container.
    const QString golden = QStringLiteral(
        R"x(<div class="schema"><script type="text/javascript" src="schema.js"> </script>)x"
        R"x(<div style="margin-left:15px;" id="1"><nobr><a href="javascript:showS('1')">)x"
        R"x(<img src="p.gif" width="9" height="9" border="0" id="i1"/><span> R</span></a></nobr></div>)x"
        R"x(<div style="display:block;" id="s1"> )x"
        R"x(<div style="margin-left:30px;" id="2"><nobr><a href="javascript:showS('2')">)x"
        R"x(<img src="p.gif" width="9" height="9" border="0" id="i2"/><i> A A</i></a></nobr></div>)x"
        R"x(<div style="display:none;" id="s2"> )x"
        R"x(<div style="margin-left:45px;" id="3"><nobr><img src="t.gif" width="9" height="9" border="0" id="i3"/>)x"
        R"x(<span> Тип: строка</span></nobr></div></div></div></div>)x");
    EXPECT_EQ(s->tree->страница().текст(false), golden);
    // Just the root's container starts open; the attribute's waits for a click.
    EXPECT_EQ(s->tree->страница().текст(false).count("display:block;"), 1);
}

TEST(SchemaPage, LevelsKindsAndNumbers) {
    СтраницаСхемы page;
    pugi::xml_node div = page.Каркас();
    // For an element the call returns its container, the place for its children; the row with the
    // margin is the sibling before it. The margin is 15 pixels a level, so level 4 gives 60. Being
    // the first item made, it is open even at this depth.
    const pugi::xml_node deep = page.СоздатьУзелСхемы("e", div, 4, СтраницаСхемы::Элемент);
    EXPECT_STREQ(deep.attribute("style").value(), "display:block;");
    EXPECT_STREQ(deep.previous_sibling().attribute("style").value(), "margin-left:60px;");
    // A value has no container, so the call returns the row itself, with the plain number as its
    // id.
    const pugi::xml_node leaf = page.СоздатьУзелСхемы("v", deep, 5, СтраницаСхемы::Значение);
    EXPECT_STREQ(leaf.attribute("id").value(), "2");
    EXPECT_STREQ(leaf.child("nobr").child("img").attribute("src").value(), "e.gif");
    EXPECT_FALSE(leaf.child("nobr").child("a"));
    const pugi::xml_node second = page.СоздатьУзелСхемы("f", deep, 5, СтраницаСхемы::Элемент);
    EXPECT_STREQ(second.attribute("style").value(), "display:none;");
    EXPECT_STREQ(second.attribute("id").value(), "s3");
    // Another kind makes nothing and uses up its number.
    EXPECT_FALSE(page.СоздатьУзелСхемы("x", div, 1, 7));
    // Numbers so far: e 1, v 2, f 3, the refused x 4, hence 5.
    EXPECT_STREQ(page.СоздатьУзелСхемы("y", div, 1, СтраницаСхемы::Описание).attribute("id").value(), "5");
}

}  // namespace
