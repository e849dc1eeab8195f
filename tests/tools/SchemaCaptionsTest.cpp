// The walk of a schema's content model: the captions with their marks, group and sequence
// nodes, the keys, and what stops a branch.

#include <gtest/gtest.h>

#include "SchemaFixtures.h"
#include "support/QtPrinters.h"

namespace {

namespace schema_captions_test {
using schema_fixtures::buildBody;
using schema_fixtures::build;
using schema_fixtures::schemaText;

// A required single element gets "O", an unbounded one "M", and a bounded one "M" with its limit,
// so 1..3 reads "O M3 three" and 0..1 has no mark at all. DocCategory and DocUtilization are
// exceptions by name: required here, yet shown without "O".
TEST(SchemaCaptions, ElementMarks) {
    const auto s = buildBody(R"(
  <xs:element name="R"><xs:complexType><xs:sequence>
    <xs:element name="x" type="xs:string"/>
    <xs:element name="many" type="xs:string" minOccurs="0" maxOccurs="unbounded"/>
    <xs:element name="three" type="xs:string" maxOccurs="3"/>
    <xs:element name="opt" type="xs:string" minOccurs="0"/>
    <xs:element name="DocCategory" type="xs:string"/>
    <xs:element name="DocCategory" type="xs:string" maxOccurs="2"/>
    <xs:element name="DocUtilization" type="xs:string"/>
  </xs:sequence></xs:complexType></xs:element>)");
    ASSERT_TRUE(s->loaded) << s->model.errors().join("\n").toStdString();
    QStringList elements;
    for (const QString& c : s->children(0))
        elements << c;
    // DocCategory appears twice because its exception depends on the occurrence too: 1..1 gives
    // the bare name, while 1..2 gives the usual "O M2". The order is that of the declarations, and
    // equal names are not merged.
    EXPECT_EQ(elements, (QStringList{"O x", "M many", "O M3 three", "opt", "DocCategory", "O M2 DocCategory",
                                     "DocUtilization"}));
}

// Both Document elements are required and occur once, so only their documentation can make the
// difference: the text about the act assigning addresses drops the "O", and another text keeps it.
TEST(SchemaCaptions, DocumentWithTheAddressActTextHasNoRequiredMark) {
    const auto s = buildBody(R"(
  <xs:element name="R"><xs:complexType><xs:sequence>
    <xs:element name="a"><xs:complexType><xs:sequence>
      <xs:element name="Document" type="xs:string"><xs:annotation><xs:documentation>Реквизиты акта органа государственной власти или органа местного самоуправления, уполномоченного присваивать адреса земельным участкам</xs:documentation></xs:annotation></xs:element>
    </xs:sequence></xs:complexType></xs:element>
    <xs:element name="b"><xs:complexType><xs:sequence>
      <xs:element name="Document" type="xs:string"><xs:annotation><xs:documentation>Другой документ</xs:documentation></xs:annotation></xs:element>
    </xs:sequence></xs:complexType></xs:element>
  </xs:sequence></xs:complexType></xs:element>)");
    ASSERT_TRUE(s->loaded);
    // Each Document sits in a parent of its own, so the two lists joined give the special one at
    // index 0 and the ordinary one at index 1.
    const QStringList c = s->childrenOf("O a") + s->childrenOf("O b");
    // The size is asserted, not just expected, because the lines below index the list.
    ASSERT_EQ(c.size(), 2);
    EXPECT_TRUE(c[0].startsWith("Document / Реквизиты акта")) << c[0].toStdString();
    EXPECT_EQ(c[1], "O Document / Другой документ");
}

TEST(SchemaCaptions, AttributesWithDocumentation) {
    const auto s = buildBody(R"(
  <xs:element name="R"><xs:complexType><xs:sequence>
    <xs:element name="e"><xs:complexType>
      <xs:attribute name="Kind" type="xs:string" use="required"><xs:annotation><xs:documentation>d</xs:documentation></xs:annotation></xs:attribute>
      <xs:attribute name="Kind2" type="xs:string"><xs:annotation><xs:documentation>d</xs:documentation></xs:annotation></xs:attribute>
    </xs:complexType></xs:element>
  </xs:sequence></xs:complexType></xs:element>)");
    ASSERT_TRUE(s->loaded);
    // An attribute starts with "A", and use="required" adds "O" directly after it. Leaving out use
    // means optional in XSD, so Kind2 has "A" alone. The documentation follows the name after " /
    // ".
    EXPECT_EQ(s->childrenOf("O e"), (QStringList{"AO Kind / d", "A Kind2 / d"}));
}

// Five parents under one root each hold a different arrangement of particles, so every case can be
// checked through the caption of its parent. The captions are compared character by character:
// leading and trailing spaces count, and so does the difference between Latin and Cyrillic letters
// that look alike.
TEST(SchemaCaptions, ChoicesGroupsAndSequences) {
    const auto s = buildBody(R"(
  <xs:element name="R"><xs:complexType><xs:sequence>
    <xs:element name="c1"><xs:complexType><xs:choice>
      <xs:element name="x" type="xs:string"/><xs:element name="x" type="xs:string"/>
    </xs:choice></xs:complexType></xs:element>
    <xs:element name="c2"><xs:complexType><xs:choice>
      <xs:sequence><xs:element name="a" type="xs:string"/><xs:element name="b" type="xs:string"/></xs:sequence>
      <xs:element name="c" type="xs:string"/>
    </xs:choice></xs:complexType></xs:element>
    <xs:element name="t"><xs:complexType><xs:sequence>
      <xs:sequence minOccurs="0"><xs:element name="a" type="xs:string"/></xs:sequence>
      <xs:element name="b" type="xs:string"/>
    </xs:sequence></xs:complexType></xs:element>
    <xs:element name="s1"><xs:complexType><xs:sequence>
      <xs:sequence maxOccurs="unbounded"><xs:element name="a" type="xs:string"/></xs:sequence>
      <xs:element name="after" type="xs:string"/>
    </xs:sequence></xs:complexType></xs:element>
    <xs:element name="s2"><xs:complexType><xs:sequence>
      <xs:sequence minOccurs="0" maxOccurs="5"><xs:element name="a" type="xs:string"/></xs:sequence>
    </xs:sequence></xs:complexType></xs:element>
  </xs:sequence></xs:complexType></xs:element>)");
    ASSERT_TRUE(s->loaded) << s->model.errors().join("\n").toStdString();
    // A choice of plain elements needs no group node: each alternative carries the choice mark
    // itself, and alternatives of the same name stay separate.
    EXPECT_EQ(s->childrenOf("O c1"), (QStringList{"УO x", "УO x"}));
    // A sequence among the alternatives changes the shape: the whole choice becomes one group
    // node. The choice mark moves to that node, so a, b and even the plain alternative c show only
    // their own "O" below it.
    EXPECT_EQ(s->childrenOf("O c2"), (QStringList{"УО (Группа)"}));
    EXPECT_EQ(s->childrenOf("УО (Группа)"), (QStringList{"O a", "O b", "O c"}));
    // An optional sequence without marks or text is no node: its element joins the parent.
    EXPECT_EQ(s->childrenOf("O t"), (QStringList{"O a", "O b"}));
    // A repeated sequence holds its elements and the particles after it.
    EXPECT_EQ(s->childrenOf("O s1"), (QStringList{" (Последовательность узлов)O M "}));
    EXPECT_EQ(s->childrenOf(" (Последовательность узлов)O M "), (QStringList{"O a", "O after"}));
    // The bounds of the sequence go into its caption: 0..5 ends in "M5 " and starts with "МН",
    // while the required unbounded one above has "O M " and no such start.
    EXPECT_EQ(s->childrenOf("O s2"), (QStringList{"МН (Последовательность узлов)M5 "}));
}

TEST(SchemaCaptions, ChoiceRootMarksTheFirstLevel) {
    const auto s = buildBody(R"(
  <xs:element name="R"><xs:complexType><xs:choice>
    <xs:element name="a" type="xs:string"/><xs:element name="b" type="xs:string" minOccurs="0"/>
  </xs:choice></xs:complexType></xs:element>)");
    ASSERT_TRUE(s->loaded);
    // The choice mark is put straight before the caption the element would have otherwise: "O a"
    // becomes "УO a", and the optional "b" becomes "Уb" with no space between.
    EXPECT_EQ(s->children(0), (QStringList{"УO a", "Уb"}));
}

// Content and attributes are numbered separately, each from 1, so the first attribute is ChAN1
// although two elements precede it. The attributes follow the content.
TEST(SchemaCaptions, KeysAndRootAttributes) {
    const auto s = buildBody(R"(
  <xs:element name="R"><xs:complexType>
    <xs:sequence><xs:element name="first" type="xs:string"/><xs:element name="second" type="xs:string"/></xs:sequence>
    <xs:attribute name="A1" type="xs:string"/><xs:attribute name="A2" type="xs:string"/><xs:attribute name="A3" type="xs:string"/>
  </xs:complexType></xs:element>)");
    ASSERT_TRUE(s->loaded);
    QStringList rootChildren;
    // Parents are indexes into the node list and the root is node 0. The root itself must not have
    // parent 0, or its key "R" would appear in this list.
    for (const УзелСхемы& n : s->nodes())
        if (n.parent == 0)
            rootChildren << n.key;
    EXPECT_EQ(rootChildren, (QStringList{"Ch1N1", "Ch1N2", "ChAN1", "ChAN2", "ChAN3"}));
    EXPECT_EQ(s->nodes()[0].key, "R");
    EXPECT_EQ(s->nodes()[0].caption, "R");
}

TEST(SchemaCaptions, NamespacePrefixes) {
    // The prefix a dictionary file declares goes before the name; "xs" declares none.
    const QByteArray p = schemaText(R"(<xs:element name="x" type="xs:string"/>)",
                                    R"(targetNamespace="urn:p" xmlns:p="urn:p" elementFormDefault="qualified")");
    const QByteArray q = schemaText(R"(<xs:element name="y" type="xs:string"/>)",
                                    R"(targetNamespace="urn:q" elementFormDefault="qualified")");
    // The main schema binds q to "urn:q" as well, yet the expected caption is "O y": a prefix
    // declared only by the importing file does not reach the caption.
    const QByteArray main = schemaText(R"(
  <xs:import namespace="urn:p" schemaLocation="p.xsd"/><xs:import namespace="urn:q" schemaLocation="q.xsd"/>
  <xs:element name="R"><xs:complexType><xs:sequence>
    <xs:element ref="p:x"/><xs:element ref="q:y"/>
  </xs:sequence></xs:complexType></xs:element>)",
                                       R"(xmlns:p="urn:p" xmlns:q="urn:q")");
    // A file read first that declares "urn:q" under the prefix "xs".
    const QByteArray xsForQ = R"(<xs:schema xmlns:xs="urn:q"/>)";
    // Nothing imports a.xsd; it is only supplied beside the others, so its "xs" binding must leave
    // the caption of y unchanged.
    const auto s = build({{"main.xsd", main}, {"p.xsd", p}, {"q.xsd", q}, {"a.xsd", xsForQ}});
    ASSERT_TRUE(s->loaded) << s->model.errors().join("\n").toStdString();
    EXPECT_EQ(s->children(0), (QStringList{"O p:x", "O y"}));
}

// The walk goes from R to the required Node, then to the optional Node inside tNode. There the
// type repeats, so the branch ends in a single "Type: tNode" child instead of descending forever.
TEST(SchemaCaptions, RecursiveTypeEndsWithATooltip) {
    const auto s = buildBody(R"(
  <xs:complexType name="tNode"><xs:sequence>
    <xs:element name="Node" type="tNode" minOccurs="0"/>
  </xs:sequence></xs:complexType>
  <xs:element name="R"><xs:complexType><xs:sequence><xs:element name="Node" type="tNode"/></xs:sequence></xs:complexType></xs:element>)");
    ASSERT_TRUE(s->loaded);
    // The two nodes share a name but differ in occurrence, so "O Node" finds the outer one and
    // "Node" the inner one.
    const int outer = s->find("O Node");
    const int inner = s->find("Node");
    ASSERT_GE(outer, 0);
    ASSERT_GE(inner, 0);
    // The index is cast to an unsigned type, so the checks for a negative result have to come
    // first.
    EXPECT_EQ(s->nodes()[size_t(inner)].parent, outer);
    EXPECT_EQ(s->children(inner), (QStringList{"Type: tNode"}));
    EXPECT_TRUE(s->nodes()[size_t(inner)].tooltip.contains("tNode"));
}

// The wildcard gets no node and ends the list it stands in: "after" is lost from w, while the walk
// of the parent goes on to "next".
TEST(SchemaCaptions, WildcardStopsItsOwnListOnly) {
    const auto s = buildBody(R"(
  <xs:element name="R"><xs:complexType><xs:sequence>
    <xs:element name="w"><xs:complexType><xs:sequence>
      <xs:element name="before" type="xs:string"/><xs:any processContents="lax"/><xs:element name="after" type="xs:string"/>
    </xs:sequence></xs:complexType></xs:element>
    <xs:element name="next" type="xs:string"/>
  </xs:sequence></xs:complexType></xs:element>)");
    ASSERT_TRUE(s->loaded);
    EXPECT_EQ(s->childrenOf("O w"), (QStringList{"O before"}));
    EXPECT_EQ(s->children(0), (QStringList{"O w", "O next"}));
}

}  // namespace schema_captions_test
}  // namespace
