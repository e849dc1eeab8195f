// The type description lines under a declaration, the dictionary values with their texts,
// and the page that mirrors the tree.

#include <gtest/gtest.h>

#include "SchemaFixtures.h"
#include "support/QtPrinters.h"

namespace {

namespace schema_types_test {
using schema_fixtures::build;
using schema_fixtures::buildBody;
using schema_fixtures::schemaText;

// T2 restricts T1, which restricts xs:string, so two ancestors are written. The digit after
// baseType counts the steps up from the type: T1 is one step away, string is two, and the farther
// one comes first.
TEST(SchemaTypes, BaseChainFacetsAndPatterns) {
    const auto s = buildBody(R"(
  <xs:simpleType name="T1"><xs:restriction base="xs:string"><xs:maxLength value="10"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="T2"><xs:restriction base="T1">
    <xs:pattern value="a+"/><xs:pattern value="b+"/><xs:pattern value="c+"/>
  </xs:restriction></xs:simpleType>
  <xs:element name="R"><xs:complexType><xs:sequence>
    <xs:element name="two" type="T2"/>
    <xs:element name="num"><xs:simpleType><xs:restriction base="xs:decimal">
      <xs:totalDigits value="5"/><xs:fractionDigits value="0"/></xs:restriction></xs:simpleType></xs:element>
    <xs:element name="str" type="xs:string"/>
    <xs:element name="fixed" type="xs:string" fixed="08"/>
  </xs:sequence></xs:complexType></xs:element>)");
    ASSERT_TRUE(s->loaded) << s->model.errors().join("\n").toStdString();
    // Deeper ancestors first, then the type's own line and its facets; patterns in order.
    const QStringList two = s->childrenOf("O two");
    // Stops the test if lines are missing, since the checks below index the list directly and
    // QList does not tolerate an index past its end.
    ASSERT_GE(two.size(), 6) << two.join(" | ").toStdString();
    EXPECT_EQ(two[0], "baseType2: string");
    EXPECT_EQ(two[1], "baseType1: T1");
    EXPECT_TRUE(two.contains("Type: T2"));
    // A facet taken from an ancestor carries that ancestor's number, so T1's length of 10 appears
    // as MaxLength1 and belongs before the line of T2 itself.
    EXPECT_LT(two.indexOf("MaxLength1: 10"), two.indexOf("Type: T2"));
    // Here the digit counts the type's own patterns from 1; it is not a distance to an ancestor.
    EXPECT_EQ(two.mid(two.size() - 3), (QStringList{"Patterns1: a+", "Patterns2: b+", "Patterns3: c+"}));
    // An anonymous type: no "Type: " line; fraction digits 0 written.
    const QStringList num = s->childrenOf("O num");
    // Comparing the whole list also shows that nothing else was written, such as a line for a
    // facet the schema leaves out.
    EXPECT_EQ(num, (QStringList{"baseType1: decimal", "totalDigits: 5", "fractionDigits: 0"}));
    EXPECT_EQ(s->childrenOf("O str"), (QStringList{"Type: string"}));
    // The fixed value has to stay text: read as a number, 08 would lose its leading zero.
    EXPECT_EQ(s->childrenOf("O fixed"), (QStringList{"Type: string", "fixedValue: 08"}));
    // The page says the same in Russian.
    const QString page = s->tree->страница().текст();
    EXPECT_TRUE(page.contains(" Тип: строка")) << page.left(2000).toStdString();
    EXPECT_TRUE(page.contains(" Цифр в дробной части не более: 0"));
    EXPECT_TRUE(page.contains(" Максимальное количество цифр: 5"));
    // The page puts the ancestor's number in parentheses, so baseType2 in the tree becomes (2)
    // here, and the built-in name string is shown in Russian.
    EXPECT_TRUE(page.contains(" Базовый тип (2): строка"));
    EXPECT_TRUE(page.contains(" Максимальное количество символов (1): 10"));
    EXPECT_FALSE(page.contains(" Шаблон проверки (1)1: "));  // T1 has no pattern
    EXPECT_TRUE(page.contains(" Шаблон проверки 3: c+"));
    EXPECT_TRUE(page.contains(" Фиксированное значение: 08"));
}

// The type is filled in by hand and passed straight to ОписаниеТипа. All four facets hold the same
// text "0", so what is written and what is left out depends on the kind of facet alone.
TEST(SchemaTypes, ZeroFacets) {
    // 0 fraction digits and a minimum length of 0 are written; 0 total digits and a maximum
    // length of 0 are not.
    XsdType type;
    type.name = "Z";
    type.totalDigits = "0";
    type.fractionDigits = "0";
    type.minLength = "0";
    type.maxLength = "0";
    СправочникиСхемы dictionaries;
    ДеревоСхемы tree(dictionaries);
    const XsdElement root{"R", {}, nullptr, std::nullopt, {}};
    // Has to run before ОписаниеТипа: it creates node 0, under which the lines are hung, and the
    // page container they are written into.
    tree.ПостроитьОтКорня(root, "R");
    // pugixml answers a missing child or sibling with a null node, so the chain can be followed
    // without checks in between and the ASSERT below catches a changed page layout.
    pugi::xml_node container = tree.страница().документ().document_element().child("div").next_sibling("div");
    ASSERT_TRUE(container);  // the root's container
    tree.ОписаниеТипа(&type, std::nullopt, "R", container, 2);
    QStringList lines;
    // The nodes form one flat list in which each names its parent by index, so parent 0 picks out
    // what hangs directly under the root, in the order written.
    for (const УзелСхемы& n : tree.узлы())
        if (n.parent == 0)
            lines << n.caption;
    EXPECT_EQ(lines, (QStringList{"Type: Z", "fractionDigits: 0", "MinLength: 0"}));
    const QString page = tree.страница().текст();
    EXPECT_TRUE(page.contains(" Цифр в дробной части не более: 0"));
    EXPECT_FALSE(page.contains("Максимальное количество цифр"));
}

// Names are matched without regard to case or surrounding spaces, so " INTEGER " is translated. A
// name with no translation comes back exactly as given: " token " keeps its spaces.
TEST(SchemaTypes, RussianNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"string", "строка"},
        {" INTEGER ", "целое число"},
        {"int", "целое число"},
        {"positiveInteger", "целое положительное число (1, 2, 3... >0)"},
        {"boolean", "логический тип (0-нет или 1-да)"},
        {"IDREF", "ссылка (ID)"},
        {"anySimpleType", "любой простой тип"},
        {"token", "token"},
        {" token ", " token "},
    };
    for (const auto& [name, text] : cases)
        EXPECT_EQ(ДеревоСхемы::ТипРусский(QString::fromUtf8(name)), QString::fromUtf8(text)) << name;
}

// The order of the entries matters to the lookups below: dKind 01, dKind 02, dOther 01. Code 01
// stands in both types with different texts, 02 has no documentation, and the spaces around the
// first text must not reach the output.
const QByteArray kDictionary = schemaText(R"(
  <xs:simpleType name="dKind"><xs:restriction base="xs:string">
    <xs:enumeration value="01"><xs:annotation><xs:documentation> Первый </xs:documentation></xs:annotation></xs:enumeration>
    <xs:enumeration value="02"/>
  </xs:restriction></xs:simpleType>
  <xs:simpleType name="dOther"><xs:restriction base="xs:string">
    <xs:enumeration value="01"><xs:annotation><xs:documentation>Другой первый</xs:documentation></xs:annotation></xs:enumeration>
  </xs:restriction></xs:simpleType>)");

// The position of the last hit carries over from one element to the next. Once o is written it
// rests on dOther's 01, which is why the anonymous type of u shows that text and not dKind's,
// although dKind's entry comes first in the file.
TEST(SchemaValues, DocumentedUndocumentedAndUnknown) {
    const QByteArray main = schemaText(R"(
  <xs:include schemaLocation="dKind.xsd"/>
  <xs:element name="R"><xs:complexType><xs:sequence>
    <xs:element name="k" type="dKind"/>
    <xs:element name="o" type="dOther"/>
    <xs:element name="u"><xs:simpleType><xs:restriction base="xs:string">
      <xs:enumeration value="01"/><xs:enumeration value="99"/></xs:restriction></xs:simpleType></xs:element>
  </xs:sequence></xs:complexType></xs:element>)");
    const auto s = build({{"main.xsd", main}, {"dKind.xsd", kDictionary}});
    ASSERT_TRUE(s->loaded) << s->model.errors().join("\n").toStdString();
    // A value without documentation is still an entry and has its own code as its text, hence "02
    // / 02". Code 99 under u has no entry at all and stands without a slash.
    EXPECT_EQ(s->childrenOf("O k"), (QStringList{"baseType1: string", "Type: dKind", "01 / Первый", "02 / 02"}));
    // The same code in another type: that type's text.
    EXPECT_EQ(s->childrenOf("O o"), (QStringList{"baseType1: string", "Type: dOther", "01 / Другой первый"}));
    // An anonymous type takes the first entry of the code from the previous hit on, wrapping.
    EXPECT_EQ(s->childrenOf("O u"), (QStringList{"baseType1: string", "01 / Другой первый", "99"}));
}

// With the entries numbered 0 (dKind 01), 1 (dKind 02) and 2 (dOther 01), the hits below fall on
// 2, 2, 1, 2, 0, 0. Each search without a type starts at the previous hit, that entry included, so
// the order of these checks is part of the test.
TEST(SchemaValues, LookupWrapsFromTheLastHit) {
    СправочникиСхемы d;
    QTemporaryDir dir;
    schema_fixtures::writeFile(dir.filePath("d.xsd"), kDictionary);
    ASSERT_TRUE(d.ПрочитатьФайл(dir.filePath("d.xsd")));
    // Code 01 counts twice, as the entries of different types are kept apart.
    EXPECT_EQ(d.ЧислоЗначений(), 3);
    EXPECT_EQ(d.ПолучитьКоммент("01", "dOther"), "Другой первый");
    EXPECT_EQ(d.ПолучитьКоммент("01", ""), "Другой первый");  // from the last hit on
    EXPECT_EQ(d.ПолучитьКоммент("02", ""), "02");             // wraps to the start
    EXPECT_EQ(d.ПолучитьКоммент("01", ""), "Другой первый");  // on from there
    EXPECT_EQ(d.ПолучитьКоммент("01", "dKind"), "Первый");
    EXPECT_EQ(d.ПолучитьКоммент("01", ""), "Первый");
    // A type name that matches no entry gives an empty text; the search does not fall back to the
    // code alone, which would have found 01.
    EXPECT_EQ(d.ПолучитьКоммент("01", "dkind"), "");  // case counts
    // An unknown code gives an empty text, unlike the undocumented 02, which gives "02".
    EXPECT_EQ(d.ПолучитьКоммент("77", ""), "");
}

// The file names put the two unreadable files between main.xsd and d_values.XSD in alphabetical
// order, and the namespace urn:n is bound to a different prefix in the subfolder and in the
// folder.
TEST(SchemaValues, PrefixesFoldersAndBadFiles) {
    QTemporaryDir dir;
    const QString root = dir.path();
    // Subfolders are read before the folder; two levels down is not read.
    schema_fixtures::writeFile(root + "/sub/a.xsd", schemaText("", R"(xmlns:first="urn:n")"));
    schema_fixtures::writeFile(root + "/sub/deeper/b.xsd", schemaText(R"(
  <xs:simpleType name="deep"><xs:restriction base="xs:string"><xs:enumeration value="D"/></xs:restriction></xs:simpleType>)"));
    schema_fixtures::writeFile(root + "/main.xsd", schemaText("", R"(xmlns:second="urn:n" xmlns="urn:default")"));
    // Not XML, and XML without a schema element: each passed over, the later files still read.
    schema_fixtures::writeFile(root + "/b_broken.xsd", "<xs:schema");
    schema_fixtures::writeFile(root + "/c_plain.xsd", "<root/>");
    // The extension is matched without regard to case, so this file is read.
    schema_fixtures::writeFile(root + "/d_values.XSD", kDictionary);
    schema_fixtures::writeFile(root + "/e_ignored.txt", kDictionary);
    СправочникиСхемы d;
    d.ЗагрузитьПапку(root);
    // The prefix met first is kept: sub/a.xsd is read before main.xsd, whose "second" does not
    // replace it.
    EXPECT_EQ(d.ПрефиксПространства("urn:n"), "first");
    EXPECT_EQ(d.ПрефиксПространства("http://www.w3.org/2001/XMLSchema"), "");
    EXPECT_TRUE(d.ПространствоИзвестно("http://www.w3.org/2001/XMLSchema"));
    EXPECT_TRUE(d.ПространствоИзвестно("urn:default"));
    // An empty prefix has several meanings: a default namespace, the XML Schema namespace or one
    // never met. Only ПространствоИзвестно tells the known ones from the last.
    EXPECT_EQ(d.ПрефиксПространства("urn:default"), "");
    EXPECT_EQ(d.ПрефиксПространства("urn:unknown"), "");
    // These are the three entries of d_values.XSD; the value D from two levels down is not among
    // them, as the next check confirms.
    EXPECT_EQ(d.ЧислоЗначений(), 3);
    EXPECT_EQ(d.ПолучитьКоммент("D", ""), "");
}

}  // namespace schema_types_test
}  // namespace
