// The analyser's loading: the file of a kind (the program folder's, else the shipped set),
// the caption, the root, the legend, the status, and what a missing or broken schema gives.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

#include "SchemaFixtures.h"
#include "app/Globals.h"
#include "platform/ScriptedPrompter.h"
#include "support/QtPrinters.h"
#include "support/ThreadClock.h"
#include "tools/SchemaAnalyser.h"

namespace {

namespace schema_analyser_test {
using schema_fixtures::schemaText;
using schema_fixtures::writeFile;
using schema_fixtures::extendingTypes;

TEST(SchemaAnalyser, MpVersion08FromTheShippedSet) {
    ScriptedPrompter prompter;
    RecordingStatusSink status;
    АнализаторСхемы a;
    ASSERT_TRUE(a.Загрузить(14));
    EXPECT_EQ(a.заголовок(), "Просмотр схемы MP v.08");
    EXPECT_TRUE(prompter.shown().isEmpty()) << prompter.texts().join("\n").toStdString();
    EXPECT_EQ(status.texts(), (QStringList{"Идет загрузка XSD-схемы...", "Готово."}));
    // Built as it is opened: the root's level at first, every branch once opened.
    EXPECT_LT(a.дерево().узлы().size(), 100u);
    schema_fixtures::openAll(a.дерево());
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
        const qint64 started = threadProcessorMs();
        EXPECT_TRUE(a.Загрузить(11)) << what;
        // Refused at once, in place (no wait for a network, no loop): the processor time of a
        // moment, with room for a slow machine.
        EXPECT_LT(threadProcessorMs() - started, 5000) << what;
        EXPECT_EQ(prompter.texts(), QStringList{"Не найден корневой элемент схемы: MP"}) << what;
        EXPECT_TRUE(a.дерево().узлы().empty()) << what;
        EXPECT_EQ(status.currentStatus(), "Готово.");
        // A web address is never fetched: the reference is refused and named.
        if (std::string(what) == "import by URL") {
            EXPECT_TRUE(a.ошибкиСхемы().join("\n").contains("Ссылка на документ вне компьютера не читается"));
        }
    }
}

// Elements nested `levels` deep below the root MP, each in an anonymous type.
QByteArray nestedElements(int levels) {
    QByteArray open, close;
    for (int i = 0; i < levels; ++i) {
        open += "<xs:element name=\"E\"><xs:complexType><xs:sequence>";
        close += "</xs:sequence></xs:complexType></xs:element>";
    }
    return "<xs:element name=\"MP\"><xs:complexType><xs:sequence>" + open + close +
           "</xs:sequence></xs:complexType></xs:element>";
}

// Named types, each holding an element of the next: a chain `length` long below the root MP,
// its text nested only a few levels.
QByteArray chainOfTypes(int length) {
    QByteArray text = "<xs:element name=\"MP\" type=\"T0\"/>";
    for (int i = 0; i < length; ++i)
        text += "<xs:complexType name=\"T" + QByteArray::number(i) + "\"><xs:sequence><xs:element name=\"E\" type=\"T" +
                QByteArray::number(i + 1) + "\" minOccurs=\"0\"/></xs:sequence></xs:complexType>";
    return text + "<xs:complexType name=\"T" + QByteArray::number(length) + "\"/>";
}

// Regression: a schema nested 30,000 levels deep overflowed the stack (the analyser's walks,
// then Xerces'), losing the plan on screen. Its nesting is judged before it is compiled, every
// document it includes as well, and the copy of the compiled schema stops at the same bound:
// the schema is refused with a message.
TEST(SchemaAnalyser, ASchemaNestedTooDeeplyIsRefusedWithAMessage) {
    const QString message = "Схема MP не открыта: ее элементы вложены друг в друга глубже 256 уровней.";
    const QString folder = ПапкаПрограммы() + "/xml/06";
    const std::tuple<const char*, QByteArray, QByteArray> cases[] = {
        {"30000 уровней", schemaText(nestedElements(30000)), {}},
        {"глубоко во включенном файле", schemaText(R"(<xs:include schemaLocation="deep.xsd"/>)"),
         schemaText(nestedElements(30000).replace("name=\"MP\"", "name=\"Other\""))},
        {"цепочка из 30000 типов", schemaText(chainOfTypes(30000)), {}},
    };
    for (const auto& [what, text, included] : cases) {
        SCOPED_TRACE(what);
        writeFile(folder + "/MP_v06.xsd", text);
        QFile::remove(folder + "/deep.xsd");
        if (!included.isEmpty())
            writeFile(folder + "/deep.xsd", included);
        ScriptedPrompter prompter;
        RecordingStatusSink status;
        АнализаторСхемы a;
        EXPECT_TRUE(a.Загрузить(11));
        EXPECT_EQ(prompter.texts(), QStringList{message});
        EXPECT_TRUE(a.дерево().узлы().empty());
        EXPECT_EQ(status.currentStatus(), "Готово.");
    }
    QFile::remove(folder + "/deep.xsd");
    // Nesting well within the bound is shown to its deepest element.
    writeFile(folder + "/MP_v06.xsd", schemaText(nestedElements(60)));
    ScriptedPrompter prompter;
    АнализаторСхемы a;
    ASSERT_TRUE(a.Загрузить(11));
    EXPECT_TRUE(prompter.shown().isEmpty()) << prompter.texts().join("\n").toStdString();
    schema_fixtures::openAll(a.дерево());
    EXPECT_EQ(a.дерево().узлы().size(), 61u);
}

// Types extending one another, declared from the last of the chain to its base, after a root
// that holds an element of each from the base up: the walk of references meets every type from
// below and goes no deeper than two, but the count of their content follows the chain from its
// top. A chain of 30,000 such types is refused with a message, as one of elements is.
QByteArray extensionsFromTheTop(int length) {
    QByteArray text = "<xs:element name=\"MP\"><xs:complexType><xs:sequence>";
    for (int i = 0; i < length; ++i)
        text += "<xs:element name=\"E" + QByteArray::number(i) + "\" type=\"T" + QByteArray::number(i) + "\" minOccurs=\"0\"/>";
    text += "</xs:sequence></xs:complexType></xs:element>";
    for (int i = length - 1; i > 0; --i)
        text += "<xs:complexType name=\"T" + QByteArray::number(i) + "\"><xs:complexContent><xs:extension base=\"T" +
                QByteArray::number(i - 1) + "\"/></xs:complexContent></xs:complexType>";
    return text + "<xs:complexType name=\"T0\"/>";
}

TEST(SchemaAnalyser, AChainOfExtensionsDeclaredFromItsTopIsRefusedWithAMessage) {
    const QString folder = ПапкаПрограммы() + "/xml/06";
    writeFile(folder + "/MP_v06.xsd", schemaText(extensionsFromTheTop(30000)));
    ScriptedPrompter prompter;
    RecordingStatusSink status;
    АнализаторСхемы a;
    EXPECT_TRUE(a.Загрузить(11));
    EXPECT_EQ(prompter.texts(), QStringList{"Схема MP не открыта: ее элементы вложены друг в друга глубже 256 уровней."});
    EXPECT_TRUE(a.дерево().узлы().empty());
    EXPECT_EQ(status.currentStatus(), "Готово.");
    QFile::remove(folder + "/MP_v06.xsd");
}

// Regression: types extending one another in long chains (250 types of 20 elements each, a file
// of 330 KB) kept Xerces compiling for minutes and took gigabytes while the window froze. The
// content the types would hold is counted before compiling and a schema past the bounds is
// refused at once, with a message naming the bound; within them it opens.
TEST(SchemaAnalyser, TypesExtendingOneAnotherPastTheBoundAreRefusedBeforeCompiling) {
    const QString folder = ПапкаПрограммы() + "/xml/06";
    const QString slow = "; разбор такой схемы занял бы минуты и гигабайты памяти.";
    const struct {
        const char* what;
        int chains, length, elements;
        QString message;  // "" opens
    } cases[] = {
        {"250 типов по 20 элементов", 1, 250, 20,
         "Схема MP не открыта: тип \"C0T249\" вместе со своими базовыми типами (длина цепочки расширений - 250) "
         "содержит элементов: 5000, а анализатор схем принимает в одном типе не больше 1000" + slow},
        {"51 тип по 20 элементов", 1, 51, 20,
         "Схема MP не открыта: тип \"C0T50\" вместе со своими базовыми типами (длина цепочки расширений - 51) "
         "содержит элементов: 1020, а анализатор схем принимает в одном типе не больше 1000" + slow},
        {"три цепочки по 40 типов", 3, 40, 20, {}},
        {"четыре цепочки по 40 типов", 4, 40, 20,
         "Схема MP не открыта: ее сложные типы вместе со своими базовыми типами содержат элементов: 65600, а "
         "анализатор схем принимает не больше 50000" + slow},
        {"50 типов по 20 элементов", 1, 50, 20, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(folder + "/MP_v06.xsd", schemaText(extendingTypes(c.chains, c.length, c.elements)));
        ScriptedPrompter prompter;
        RecordingStatusSink status;
        АнализаторСхемы a;
        EXPECT_TRUE(a.Загрузить(11));
        EXPECT_EQ(status.currentStatus(), "Готово.");
        if (c.message.isEmpty()) {
            EXPECT_TRUE(prompter.shown().isEmpty()) << prompter.texts().join("\n").toStdString();
            // The root's type holds the first chain's elements, the base's first.
            QStringList elements;
            for (const УзелСхемы& n : a.дерево().узлы())
                if (n.caption.contains(QRegularExpression("^C0T\\d+E\\d+$")))
                    elements << n.caption;
            ASSERT_EQ(elements.size(), c.length * c.elements);
            EXPECT_EQ(elements.first(), "C0T0E0");
            EXPECT_EQ(elements.last(), QStringLiteral("C0T%1E%2").arg(c.length - 1).arg(c.elements - 1));
        } else {
            EXPECT_EQ(prompter.texts(), QStringList{c.message});
            EXPECT_TRUE(a.дерево().узлы().empty());
        }
    }
    QFile::remove(folder + "/MP_v06.xsd");
}

// The kinds of schema the count of elements by local name let through to a compile of minutes
// and gigabytes: an imported namespace declaring types under the schema's own names (its chain
// was taken for the schema's empty namesakes), a chain of attribute groups, a chain of model
// groups and a chain of substitution groups. Each is refused before compiling, with a message
// naming what it counted (a chain of groups is no chain of extensions); within the bounds each
// opens.
TEST(SchemaAnalyser, ChainsOfImportedTypesGroupsAndSubstitutionsAreRefusedBeforeCompiling) {
    using namespace schema_analyser_test;
    const QString folder = ПапкаПрограммы() + "/xml/06";
    const QString slow = "; разбор такой схемы занял бы минуты и гигабайты памяти.";
    const struct {
        const char* what;
        std::map<QString, QByteArray> files;
        QString message;  // "" opens
    } cases[] = {
        {"импортированные одноименные типы 250 x 20", schema_fixtures::importedNamesakeChain(250, 20),
         "Схема MP не открыта: тип \"C0T249\" вместе со своими базовыми типами (длина цепочки расширений - 250) "
         "содержит элементов: 5000, а анализатор схем принимает в одном типе не больше 1000" + slow},
        {"импортированные одноименные типы 10 x 20", schema_fixtures::importedNamesakeChain(10, 20), {}},
        {"группы атрибутов 600 x 20", {{"MP_v06.xsd", schemaText(schema_fixtures::attributeGroupChain(600, 20))}},
         "Схема MP не открыта: группа атрибутов \"G599\" вместе с группами атрибутов и базовыми типами, на которые "
         "ссылается, содержит атрибутов: 12000, а анализатор схем принимает в одном типе или группе не больше 1000" + slow},
        {"группы атрибутов 10 x 20", {{"MP_v06.xsd", schemaText(schema_fixtures::attributeGroupChain(10, 20))}}, {}},
        {"группы элементов 600 x 20", {{"MP_v06.xsd", schemaText(schema_fixtures::modelGroupChain(600, 20))}},
         "Схема MP не открыта: безымянный тип элемента \"MP\" вместе с группами элементов, на которые ссылается, "
         "содержит элементов: 12000, а анализатор схем принимает в одном типе не больше 1000" + slow},
        {"один тип из 1001 элемента", {{"MP_v06.xsd", schemaText(schema_fixtures::extendingTypes(1, 1, 1001))}},
         "Схема MP не открыта: тип \"C0T0\" содержит элементов: 1001, а анализатор схем принимает в одном типе не "
         "больше 1000" + slow},
        {"группы замены 4000", {{"MP_v06.xsd", schemaText(schema_fixtures::substitutionChain(4000))}},
         "Схема MP не открыта: элемент \"E3999\" входит в цепочку групп замены из 4000 элементов, а анализатор схем "
         "принимает цепочки не длиннее 64" + slow},
        {"группы замены 20", {{"MP_v06.xsd", schemaText(schema_fixtures::substitutionChain(20))}}, {}},
        {"цикл групп замены 101", {{"MP_v06.xsd", schemaText(schema_fixtures::substitutionCycle(101))}},
         "Схема MP не открыта: группы замены образуют цикл из 101 элемента: элемент \"E0\" по цепочке групп замены "
         "входит в группу замены самого себя."},
        {"цикл групп замены 2", {{"MP_v06.xsd", schemaText(schema_fixtures::substitutionCycle(2))}},
         "Схема MP не открыта: группы замены образуют цикл из 2 элементов: элемент \"E0\" по цепочке групп замены "
         "входит в группу замены самого себя."},
        // Circular group definitions, which the compile refuses without a word: the cycle named.
        {"цикл групп элементов 2", {{"MP_v06.xsd", schemaText(schema_fixtures::groupCycle("group", 2))}},
         "Схема MP не открыта: группы элементов образуют цикл из 2 групп: группа элементов \"G0\" по цепочке ссылок "
         "на группы входит в саму себя."},
        {"цикл групп элементов 1", {{"MP_v06.xsd", schemaText(schema_fixtures::groupCycle("group", 1))}},
         "Схема MP не открыта: группы элементов образуют цикл из 1 группы: группа элементов \"G0\" по цепочке ссылок "
         "на группы входит в саму себя."},
        {"цикл групп атрибутов 3", {{"MP_v06.xsd", schemaText(schema_fixtures::groupCycle("attributeGroup", 3))}},
         "Схема MP не открыта: группы атрибутов образуют цикл из 3 групп: группа атрибутов \"G0\" по цепочке ссылок "
         "на группы входит в саму себя."},
        {"цикл базовых типов 2",
         {{"MP_v06.xsd", schemaText("<xs:complexType name=\"T0\"><xs:complexContent><xs:extension base=\"T1\"/>"
                                    "</xs:complexContent></xs:complexType><xs:complexType name=\"T1\"><xs:complexContent>"
                                    "<xs:extension base=\"T0\"/></xs:complexContent></xs:complexType>"
                                    "<xs:element name=\"MP\" type=\"T0\"/>")}},
         "Схема MP не открыта: базовые типы образуют цикл из 2 типов: тип \"T0\" по цепочке базовых типов происходит "
         "от самого себя."},
        // Simple types deriving from themselves, which the compile turns into a schema without its
        // root: a restriction's base, a union's member (by name, or in a type declared within).
        {"цикл простых типов 2",
         {{"MP_v06.xsd", schemaText("<xs:simpleType name=\"S0\"><xs:restriction base=\"S1\"/></xs:simpleType>"
                                    "<xs:simpleType name=\"S1\"><xs:restriction base=\"S0\"><xs:maxLength value=\"5\"/>"
                                    "</xs:restriction></xs:simpleType><xs:element name=\"MP\" type=\"S0\"/>")}},
         "Схема MP не открыта: простые типы образуют цикл из 2 типов: простой тип \"S0\" по цепочке базовых типов, "
         "типов элементов списков и членов объединений происходит от самого себя."},
        {"цикл простых типов через объединение",
         {{"MP_v06.xsd", schemaText("<xs:simpleType name=\"U0\"><xs:union memberTypes=\"xs:int U1\"/></xs:simpleType>"
                                    "<xs:simpleType name=\"U1\"><xs:union><xs:simpleType><xs:restriction base=\"U2\"/>"
                                    "</xs:simpleType></xs:union></xs:simpleType><xs:simpleType name=\"U2\">"
                                    "<xs:list itemType=\"U0\"/></xs:simpleType>"
                                    "<xs:element name=\"MP\"><xs:complexType><xs:attribute name=\"a\" type=\"U0\"/>"
                                    "</xs:complexType></xs:element>")}},
         "Схема MP не открыта: простые типы образуют цикл из 3 типов: простой тип \"U0\" по цепочке базовых типов, "
         "типов элементов списков и членов объединений происходит от самого себя."},
        {"простой тип от самого себя",
         {{"MP_v06.xsd", schemaText("<xs:simpleType name=\"S0\"><xs:restriction base=\"S0\"/></xs:simpleType>"
                                    "<xs:element name=\"MP\" type=\"S0\"/>")}},
         "Схема MP не открыта: простые типы образуют цикл из 1 типа: простой тип \"S0\" по цепочке базовых типов, "
         "типов элементов списков и членов объединений происходит от самого себя."},
        {"цепочка простых типов без цикла",
         {{"MP_v06.xsd", schemaText("<xs:simpleType name=\"S0\"><xs:union memberTypes=\"S1 S2\"/></xs:simpleType>"
                                    "<xs:simpleType name=\"S1\"><xs:list itemType=\"S2\"/></xs:simpleType>"
                                    "<xs:simpleType name=\"S2\"><xs:restriction base=\"xs:string\"/></xs:simpleType>"
                                    "<xs:element name=\"MP\"><xs:complexType><xs:sequence>"
                                    "<xs:element name=\"A\" type=\"S0\"/></xs:sequence></xs:complexType></xs:element>")}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(folder).removeRecursively();
        for (const auto& [name, text] : c.files)
            writeFile(folder + "/" + name, text);
        ScriptedPrompter prompter;
        RecordingStatusSink status;
        const qint64 started = threadProcessorMs();
        АнализаторСхемы a;
        EXPECT_TRUE(a.Загрузить(11));
        // Refused or opened in place without a loop: seconds of processor time at most.
        EXPECT_LT(threadProcessorMs() - started, 10000);
        EXPECT_EQ(status.currentStatus(), "Готово.");
        if (c.message.isEmpty()) {
            EXPECT_TRUE(prompter.shown().isEmpty()) << prompter.texts().join("\n").toStdString();
            EXPECT_FALSE(a.дерево().узлы().empty());
        } else {
            EXPECT_EQ(prompter.texts(), QStringList{c.message});
            EXPECT_FALSE(prompter.texts().join("").contains("длина цепочки расширений - 1"));
            EXPECT_TRUE(a.дерево().узлы().empty());
        }
    }
    QDir(folder).removeRecursively();
}

// Every schema of the registry's sets passes the judgement before compiling: none is refused
// as too large or too deep.
TEST(SchemaAnalyser, EveryRegistrySchemaPassesTheBounds) {
    const QString root = QStringLiteral(TESSERA_SHARED_DIR) + "/registry/schemas";
    if (!QFileInfo::exists(root))
        GTEST_SKIP() << "the registry schemas are not here: " << root.toStdString();
    int judged = 0;
    QDirIterator files(root, {"*.xsd"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const XsdModel::Отказ refusal = XsdModel::проверитьДоРазбора(path);
        EXPECT_TRUE(refusal.причина.isEmpty()) << path.toStdString() << ": " << refusal.причина.toStdString();
        ++judged;
    }
    EXPECT_GT(judged, 100);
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
    schema_fixtures::openAll(a.дерево());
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
