// The analyser's loading: the file of a kind (the program folder's, else the shipped set),
// the caption, the root, the legend, the status, and what a missing or broken schema gives.

#include "SchemaFixtures.h"
#include "app/Globals.h"
#include "platform/ScriptedPrompter.h"
#include "support/QtPrinters.h"
#include "tools/SchemaAnalyser.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

namespace {

namespace schema_analyser_test {
using schema_fixtures::schemaText;
using schema_fixtures::writeFile;

TEST(SchemaAnalyser, MpVersion08FromTheShippedSet) {
    ScriptedPrompter prompter;
    RecordingStatusSink status;
    АнализаторСхемы a;
    ASSERT_TRUE(a.Загрузить(14));
    EXPECT_EQ(a.заголовок(), "Просмотр схемы MP v.08");
    EXPECT_TRUE(prompter.shown().isEmpty()) << prompter.texts().join("\n").toStdString();
    EXPECT_EQ(status.texts(), (QStringList{"Идет загрузка XSD-схемы...", "Готово."}));
    const auto& nodes = a.дерево().узлы();
    ASSERT_GT(nodes.size(), 30000u);
    EXPECT_EQ(nodes[0].caption, "MP");
    EXPECT_EQ(nodes[1].caption, "O Package / Пакет информации");
    // The root's attributes come after its content.
    QStringList rootChildren;
    for (const УзелСхемы& n : nodes)
        if (n.parent == 0)
            rootChildren << n.key;
    EXPECT_EQ(rootChildren.first(), "Ch1N1");
    EXPECT_TRUE(rootChildren.last().startsWith("ChAN"));
}

TEST(SchemaAnalyser, ProgramFolderSchemaComesFirst) {
    ScriptedPrompter prompter;
    writeFile(ПапкаПрограммы() + "/xml/08/MP_v08.xsd", schemaText(R"(
  <xs:element name="MP"><xs:complexType><xs:choice><xs:element name="One" type="xs:string"/></xs:choice>
    <xs:attribute name="A1" type="xs:string"/><xs:attribute name="A2" type="xs:string"/><xs:attribute name="A3" type="xs:string"/>
  </xs:complexType></xs:element>)"));
    АнализаторСхемы a;
    ASSERT_TRUE(a.Загрузить(14));
    QStringList captions;
    for (const УзелСхемы& n : a.дерево().узлы())
        if (n.parent == 0)
            captions << n.key + " " + n.caption;
    // No target namespace; a choice root marks its first level.
    EXPECT_EQ(captions, (QStringList{"Ch1N1 УO One", "ChAN1 A A1", "ChAN2 A A2", "ChAN3 A A3"}));
}

TEST(SchemaAnalyser, KindsWithoutASchema) {
    for (const int kind : {0, 15, 8, 255}) {
        ScriptedPrompter prompter;
        RecordingStatusSink status;
        АнализаторСхемы a;
        EXPECT_FALSE(a.Загрузить(kind)) << kind;
        EXPECT_EQ(prompter.texts(), QStringList{"Файл XSD-схемы не найден."}) << kind;
        ASSERT_FALSE(prompter.shown().isEmpty());
        EXPECT_EQ(prompter.shown().first().icon, MessageIcon::Warning);
        EXPECT_EQ(status.currentStatus(), "Готово.") << kind;
        EXPECT_TRUE(a.дерево().узлы().empty());
    }
    EXPECT_EQ(АнализаторСхемы().заголовок(), "Просмотр схемы ");
}

TEST(SchemaAnalyser, BrokenSchemasNameTheRoot) {
    const std::pair<const char*, QByteArray> cases[] = {
        {"not XML", "<xs:schema"},
        {"no root of that name", schemaText(R"(<xs:element name="Other" type="xs:string"/>)")},
        {"undefined type", schemaText(R"(<xs:element name="MP" type="Missing"/>)")},
        {"import by URL", schemaText(R"(<xs:import namespace="urn:x" schemaLocation="http://127.0.0.1:9/x.xsd"/>
  <xs:element name="MP" type="xs:string"/>)")},
        {"missing include", schemaText(R"(<xs:include schemaLocation="absent.xsd"/><xs:element name="MP" type="xs:string"/>)")},
    };
    for (const auto& [what, text] : cases) {
        writeFile(ПапкаПрограммы() + "/xml/06/MP_v06.xsd", text);
        ScriptedPrompter prompter;
        RecordingStatusSink status;
        АнализаторСхемы a;
        QElapsedTimer t;
        t.start();
        EXPECT_TRUE(a.Загрузить(11)) << what;
        EXPECT_LT(t.elapsed(), 5000) << what;
        EXPECT_EQ(prompter.texts(), QStringList{"Не найден корневой элемент схемы: MP"}) << what;
        EXPECT_TRUE(a.дерево().узлы().empty()) << what;
        EXPECT_EQ(status.currentStatus(), "Готово.");
        // A web address is never fetched: the reference is refused and named.
        if (std::string(what) == "import by URL")
            EXPECT_TRUE(a.ошибкиСхемы().join("\n").contains("Ссылка на документ вне компьютера не читается"));
    }
}

TEST(SchemaAnalyser, StatementKindReadsTheFolderAbove) {
    ScriptedPrompter prompter;
    const QString base = ПапкаПрограммы() + "/Заявление/2015";
    writeFile(base + "/StatementGKN/StatementGKN_v01.xsd", schemaText(R"(
  <xs:element name="StatementGKN"><xs:complexType><xs:sequence><xs:element name="Kind"><xs:simpleType>
    <xs:restriction base="xs:string"><xs:enumeration value="K1"/></xs:restriction></xs:simpleType></xs:element>
  </xs:sequence></xs:complexType></xs:element>)"));
    writeFile(base + "/Dictionaries/dKinds.xsd", schemaText(R"(<xs:simpleType name="dKinds"><xs:restriction base="xs:string">
    <xs:enumeration value="K1"><xs:annotation><xs:documentation>Вид один</xs:documentation></xs:annotation></xs:enumeration>
  </xs:restriction></xs:simpleType>)"));
    АнализаторСхемы a;
    ASSERT_TRUE(a.Загрузить(10));
    EXPECT_EQ(a.заголовок(), "Просмотр схемы StatementGKN v.01");
    QStringList captions;
    for (const УзелСхемы& n : a.дерево().узлы())
        captions << n.caption;
    EXPECT_EQ(captions, (QStringList{"StatementGKN", "O Kind", "baseType1: string", "K1 / Вид один"}));
}

TEST(SchemaAnalyser, KindOfAGeneration) {
    const std::pair<int, int> cases[] = {{8, 14}, {6, 11}, {4, 4}, {5, 8}, {3, 6}, {2, 7}, {7, 0}};
    for (const auto& [generation, kind] : cases)
        EXPECT_EQ(ВидСхемыВерсии(generation), kind) << generation;
}

TEST(SchemaAnalyser, Legend) {
    const QStringList lines = ТекстОбозначений().split("\r\n");
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], "Условные обозначения:");
    EXPECT_TRUE(lines[3].startsWith("* У -из нескольких"));
    EXPECT_TRUE(lines[5].endsWith("не выводятся и обозначения О, М, У, А)"));
    EXPECT_FALSE(ТекстОбозначений().endsWith("\n"));
}

}  // namespace schema_analyser_test
}  // namespace
