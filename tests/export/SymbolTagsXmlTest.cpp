// The special-symbol tags of the plan's texts ("<sqrt>", "<delta>", "<2>", ...) in the
// electronic document: the formulas F9 writes into the accuracy tables, a text typed with the
// symbol dialog, a sub-document's text and an attribute all carry the characters, the document
// still validates; a "<" that opens none of the tags stays as typed; an encoding that has no
// place for a symbol gets its character reference.

#include "ExportFixture.h"
#include "Generation8Export.h"

#include "export/ExportDocument.h"
#include "export/ExportFile.h"
#include "support/QtPrinters.h"
#include "xml/XmlDocument.h"
#include "xml/XmlNodes.h"

namespace {

namespace symbol_tags_test {

// The texts F9 writes into the accuracy tables of a plot of 400 m2 with Mt 0.1 (the calculations'
// own tests pin them).
const QString kPointsFormula = QStringLiteral("Mt=<sqrt>(m0<2> + m1<2>)=<sqrt>(0.07<2> + 0.07<2>)=0.10");
const QString kAreaFormula = QStringLiteral("<delta>Р =3.5  * Mt * <sqrt>P = 3.5 * 0.1 * <sqrt>400 = 7");

QStringList values(const ExportDocument& document, const QString& xpath) {
    QStringList found;
    for (const pugi::xpath_node& n : selectNodes(document.dom, xpath))
        found << (n.attribute() ? fromXml(n.attribute().value()) : nodeText(n.node()));
    return found;
}

}  // namespace symbol_tags_test

class SymbolTagsXml : public ExportFixture {};

TEST_F(SymbolTagsXml, TheFormulasOfF9GoAsCharactersAndTheDocumentValidates) {
    using namespace symbol_tags_test;
    fillFormedPlots();
    table(1, "ИРТочностьТочек", {{":ЗУ1", "", kPointsFormula}});
    table(1, "ИРТочностьПлощади", {{":ЗУ1", "400", kAreaFormula}});
    // Typed with the symbol dialog, in capitals, beside a "<" that is no tag.
    set(1, "ОУИныеСведения", "Угол <ALPHA> < 90, a<b, <abc> и <pi>");
    // A sub-document's text holds the tag as its editor wrote it.
    table(1, "ИДДокументы", {{"Выписка", "№ 1", "<Document><CodeDocument>558101010000</CodeDocument><Name>Выписка "
                                                "&lt;alpha&gt;</Name><Number>50-01/2024</Number><Date>2024-01-10</Date>"
                                                "</Document>"}});
    auto document = exportGeneration8(plan);
    EXPECT_TRUE(document->problems.empty()) << problemsOf(*document);
    const QStringList formulas = values(*document, "//Formula");
    EXPECT_TRUE(formulas.contains(QStringLiteral("Mt=√(m0² + m1²)=√(0.07² + 0.07²)=0.10"))) << formulas.join('|').toStdString();
    // Delta as its XML reference names it: the Greek capital letter.
    EXPECT_TRUE(formulas.contains(QStringLiteral("ΔР =3.5  * Mt * √P = 3.5 * 0.1 * √400 = 7"))) << formulas.join('|').toStdString();
    EXPECT_TRUE(values(*document, "//Note").contains(QStringLiteral("Угол α < 90, a<b, <abc> и π"))) << (values(*document, "//Note").join('|')).toStdString();
    EXPECT_TRUE(values(*document, "//Document/Name").contains(QStringLiteral("Выписка α")))
        << values(*document, "//Document/Name").join('|').toStdString();
    const QByteArray bytes = document->bytes();
    EXPECT_FALSE(bytes.contains("&lt;sqrt&gt;")) << bytes.left(3000).toStdString();
    EXPECT_FALSE(bytes.contains("&lt;2&gt;"));
    EXPECT_TRUE(bytes.contains("a&lt;b, &lt;abc&gt;"));
}

TEST_F(SymbolTagsXml, EveryTagInTextsAndAttributes) {
    struct Case {
        QString typed;
        QString written;
    };
    const std::vector<Case> cases{
        {"<sqrt>", "√"},   {"<delta>", "Δ"}, {"<2>", "²"},     {"<rho>", "ρ"},         {"<alpha>", "α"},
        {"<beta>", "β"},   {"<sigma>", "σ"}, {"<pi>", "π"},     {"<Sqrt>x", "√x"},      {"<3>", "<3>"},
        {"<sqrt", "<sqrt"}, {"a < b > c", "a < b > c"},       {"<2><2>", "²²"},         {"", ""},
    };
    for (const Case& c : cases) {
        ExportDocument document;
        pugi::xml_node root = document.dom.append_child("Root");
        root.append_attribute("Name").set_value(c.typed.toStdString().c_str());
        root.append_child(pugi::node_pcdata).set_value(c.typed.toStdString().c_str());
        document.keepToXml10();
        EXPECT_EQ(fromXml(root.attribute("Name").value()), c.written) << c.typed.toStdString();
        EXPECT_EQ(nodeText(root), c.written) << c.typed.toStdString();
        EXPECT_TRUE(document.problems.empty()) << c.typed.toStdString();
    }
}

TEST_F(SymbolTagsXml, AnEncodingWithoutTheSymbolsGetsTheirReferences) {
    using namespace symbol_tags_test;
    fillFormedPlots();
    table(1, "ИРТочностьПлощади", {{":ЗУ1", "400", kAreaFormula}});
    auto document = exportGeneration8(plan);
    QString error;
    const QByteArray bytes = encodedDocument(document->bytes(), "windows-1251", &error);
    ASSERT_FALSE(bytes.isEmpty()) << error.toStdString();
    EXPECT_TRUE(bytes.contains("&#x394;")) << bytes.left(3000).toStdString();
    EXPECT_TRUE(bytes.contains("&#x221A;400"));
    XmlDocument written;
    ASSERT_TRUE(written.loadBytes(bytes));
    QStringList formulas;
    for (const pugi::xpath_node& n : selectNodes(written.dom(), "//Formula"))
        formulas << nodeText(n.node());
    EXPECT_TRUE(formulas.contains(QStringLiteral("ΔР =3.5  * Mt * √P = 3.5 * 0.1 * √400 = 7"))) << formulas.join('|').toStdString();
}

}  // namespace
