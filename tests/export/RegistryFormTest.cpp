// The texts the program's editors store become the registry's form in the electronic
// document: every kind a plan's field takes, written by the sub-document writer (or the
// address dialog's writer) itself, put into a well-filled plan, leaves the document valid.

#include <functional>

#include "EditorTexts.h"
#include "ExportFixture.h"
#include "Generation8Export.h"

#include "address/AddressFields.h"
#include "address/AddressXmlWriters.h"
#include "export/ExportCheck.h"
#include "export/PlanGeneration.h"
#include "export/PlanXmlWriter.h"
#include "export/RegistryForm.h"
#include "export/ShippedSchemas.h"
#include "platform/ScriptedPrompter.h"
#include "support/QtPrinters.h"
#include "xml/XmlNodes.h"

namespace {

using namespace editortexts;

// The nested identification of a physical person: SNILS, or an address and an identity
// document.
QString snilsGroup(int version, bool withSnils) {
    // The descriptor's name depends on the generation, but the paths filled below start with
    // "GroupSnils/" in both, so one body serves 8 and 6.
    return written(version == 8 ? "GroupSnils08" : "GroupSnils", version,
                   [&](ОписаниеПоддокумента& d, ЗначенияПоддокумента& v) {
                       put(v, d, "GroupSnils/XMLTextNode", withSnils ? "1" : "0");
                       if (withSnils) {
                           put(v, d, "GroupSnils/SNILS", "12345678901");
                           // The two forms exclude each other: with a SNILS the address and the
                           // identity document are never put, and the flag above says which form
                           // was taken.
                           return;
                       }
                       ПоляАдреса address;
                       address.Txt2 = "77000000000000000";
                       address.Com[0] = "Москва г";
                       address.Com[6] = "Ленина ул";
                       address.Com[7] = "1 д";
                       put(v, d, "GroupSnils/Address", АдресXML(address, 4, version));
                       put(v, d, "GroupSnils/Address/XMLText", "г. Москва, ул. Ленина, д. 1");
                       // The identity document is a sub-document of its own. It has to be written
                       // to text first, because the outer group takes that text as the value of
                       // one field, next to a line for the reader in XMLText.
                       const QString identity = written(version == 8 ? "pDocument08" : "pDocument", version,
                                                        [](ОписаниеПоддокумента& p, ЗначенияПоддокумента& pv) {
                                                            put(pv, p, "Document/CodeDocument", "Паспорт гражданина Российской Федерации (008001001000)");
                                                            put(pv, p, "Document/Series", "4500");
                                                            put(pv, p, "Document/Number", "123456");
                                                            put(pv, p, "Document/Date", "01.02.2010");
                                                        });
                       put(v, d, "GroupSnils/Document", identity);
                       put(v, d, "GroupSnils/Document/XMLText", "Паспорт 4500 123456");
                   });
}

// The customers' table rows: a person or an organisation of a kind.
QString clients(int version, const std::function<void(ОписаниеПоддокумента&, ЗначенияПоддокумента&)>& fill) {
    return written("Clients", version, fill);
}

// The kind's words go into column 1, and the cases differ by them: the same table gives an
// Organization, a Governance or a ForeignOrganization in the plan. The country stays empty unless
// the case passes one.
QString organisation(int version, const QString& kind, const QString& country = {}) {
    return clients(version, [&](ОписаниеПоддокумента& d, ЗначенияПоддокумента& v) {
        TextGrid* rows = tableOf(v, d, "Clients/Organization");
        // A fatal assertion leaves just this lambda, not organisation(), which still returns a
        // text. The parameterised test therefore looks at HasFatalFailure() before it exports.
        ASSERT_TRUE(rows);
        // Two rows make row 1 the single customer; row 0 and column 0 are left as they are.
        rows->setRows(2);
        rows->setText(1, 1, kind);
        rows->setText(1, 2, "Организация");
        rows->setText(1, 3, "7701234567");
        rows->setText(1, 4, "1027700000000");
        rows->setText(1, 5, country);
    });
}

QString person(int version, bool withSnils) {
    // Written before the customers' document is opened, since the finished text becomes the value
    // of one cell: column 5 of the person's row holds a whole nested document.
    const QString group = snilsGroup(version, withSnils);
    return clients(version, [&](ОписаниеПоддокумента& d, ЗначенияПоддокумента& v) {
        TextGrid* rows = tableOf(v, d, "Clients/Person");
        ASSERT_TRUE(rows);
        rows->setRows(2);
        rows->setText(1, 1, "Иванов");
        rows->setText(1, 2, "Иван");
        rows->setText(1, 4, "Идентифицирующие сведения");
        rows->setText(1, 5, group);
    });
}

// Both generations share the paths under base, though their descriptors differ. Without a map
// nothing is put under AdditionalMap, and the case for it expects no such element in the plan.
QString sourceDocument(int version, bool map) {
    const QString base = "InputData/Documents/Document/";
    return written(version == 8 ? "InputData/Documents/Document08" : "InputData/Documents/Document", version,
                   [&](ОписаниеПоддокумента& d, ЗначенияПоддокумента& v) {
                       put(v, d, base + "CodeDocument", "Квитанция (555001000000)");
                       put(v, d, base + "Number", "1");
                       put(v, d, base + "Date", "10.01.2024");
                       if (!map)
                           return;
                       put(v, d, base + "AdditionalMap/XMLTextNode", "1");
                       put(v, d, base + "AdditionalMap/Scale", "1:500");
                       put(v, d, base + "AdditionalMap/DateMap", "01.06.2010");
                   });
}

// One kind in one generation. The test's name is made of name and version, so that pair must not
// repeat in the list.
struct Case {
    const char* name;
    int version;
    // Called with the fixture and the version once the plan is filled, so it may overwrite what
    // fillFormedPlots() set.
    std::function<void(ExportFixture&, int)> put;
    const char* xpath;  // what the document then holds
    // The exact number of matches, not a minimum; 0 states that the element must be absent.
    int count;
};

class RegistryFormTest : public ExportFixture, public testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        ExportFixture::SetUp();
        // The generation is set through free functions and outlives the fixture, so it is switched
        // before a text is written and put back in TearDown().
        УстановитьВерсиюXML(GetParam().version);
        ИзменитьВерсиюXML(QString());
        addressTypesOf(GetParam().version);
    }
    void TearDown() override {
        // Back to generation 8 whatever the case used, or a test run afterwards in the same
        // process would start in generation 6.
        УстановитьВерсиюXML(8);
        ИзменитьВерсиюXML(QString());
    }
    ScriptedPrompter prompter;
};

// One stored text is put into a plan that is otherwise complete, and the plan is written and
// checked against the schema of its generation. With the rest of the plan valid, a problem in the
// list points at the text under test.
TEST_P(RegistryFormTest, EditorsTextValidatesInAWellFilledPlan) {
    const Case& c = GetParam();
    fillFormedPlots();
    // For generation 6 further fields are filled before the case's own text goes in: the
    // engineer's certificate, the coordinate system and the permitted use of plots 1 and 2.
    if (c.version == 6) {
        set(1, "КИАттестат", "50-11-123");
        table(1, "ИДСистемыКоординат", {{"МСК-50, зона 1"}});
        for (int j : {1, 2})
            set(j, "ОУВидИспользованияВидДок", "Для индивидуального жилищного строительства");
    }
    c.put(*this, c.version);
    // Stops here if a table was not found while the text was being made; the export would
    // otherwise report problems that only follow from that.
    if (HasFatalFailure())
        return;
    const ShippedSchema shipped = planGeneration(c.version)->schema;
    const SchemaModel& schema = shippedSchemaModel(shipped);
    auto document = PlanXmlWriter(plan, schema).write({"0c4c3d2e-1111-4222-8333-944455556666", "b", "1"});
    // The check adds to the document's own list of problems, so it has to run before the list is
    // read below.
    ExportCheck(schema, shippedSchemaValidator(shipped), planFieldsForPath).check(*document);
    EXPECT_TRUE(document->problems.empty()) << problemsOf(*document);
    // Validity alone is not enough: a text dropped on the way could also leave a valid document.
    // The count shows that the value arrived at its place.
    EXPECT_EQ(int(selectNodes(document->dom, QString::fromUtf8(c.xpath)).size()), c.count) << problemsOf(*document);
    // The search goes to any depth, so the editors' own elements must be gone from nested groups
    // and maps too, not just from the top of the text.
    EXPECT_TRUE(selectNodes(document->dom, "//XMLText | //XMLTextNode | //GroupSnils").empty());
}

void customer(ExportFixture& f, const QString& text) { f.set(1, "КРЗаказчикXML", text); }

void documentRow(ExportFixture& f, const QString& text) {
    f.table(1, "ИДДокументы", {{"Документ", "№ 1", text}});
}

std::vector<Case> cases() {
    // Eight kinds in two generations give sixteen cases. The lambdas only describe the work: the
    // list is built before any SetUp() runs, so a text made here would be written before its
    // generation is switched on.
    std::vector<Case> all;
    for (int v : {8, 6}) {
        all.push_back({"PersonWithSnils", v, [](ExportFixture& f, int v) { customer(f, person(v, true)); },
                       "/MP/GeneralCadastralWorks/Clients/Client/Person/SNILS", 1});
        // The path has Document directly under Person: the GroupSnils level of the stored text
        // must be taken out while its contents stay.
        all.push_back({"PersonWithoutSnils", v, [](ExportFixture& f, int v) { customer(f, person(v, false)); },
                       "/MP/GeneralCadastralWorks/Clients/Client/Person/Document/Number", 1});
        all.push_back({"Organisation", v,
                       [](ExportFixture& f, int v) { customer(f, organisation(v, "Российское юридическое лицо")); },
                       "/MP/GeneralCadastralWorks/Clients/Client/Organization/INN", 1});
        all.push_back({"Authority", v,
                       [](ExportFixture& f, int v) {
                           customer(f, organisation(v, "Орган государственной власти, орган местного самоуправления"));
                       },
                       "/MP/GeneralCadastralWorks/Clients/Client/Governance/OGRN", 1});
        all.push_back({"ForeignOrganisation", v,
                       [](ExportFixture& f, int v) {
                           customer(f, organisation(v, "Иностранное юридическое лицо", "Франция"));
                       },
                       "/MP/GeneralCadastralWorks/Clients/Client/ForeignOrganization/Country", 1});
        all.push_back({"DocumentWithMap", v, [](ExportFixture& f, int v) { documentRow(f, sourceDocument(v, true)); },
                       "/MP/InputData/Documents/Document/AdditionalMap/Scale", 1});
        all.push_back({"DocumentWithoutMap", v,
                       [](ExportFixture& f, int v) { documentRow(f, sourceDocument(v, false)); },
                       "/MP/InputData/Documents/Document/AdditionalMap", 0});
        // The path takes in every NewParcel, so the 2 is counted over the whole document and not
        // over plot 1 alone.
        all.push_back({"AddressOfThePlot", v,
                       [](ExportFixture& f, int v) {
                           f.set(1, "ОУАдрес", plotAddress(v));
                           f.set(1, "ОУАдресТип", "Описание местоположения объекта недвижимости");
                       },
                       "/MP/Package/FormParcels/NewParcel/Address/Other", 2});
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Kinds, RegistryFormTest, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case>& info) {
                             // Gives names such as "AuthorityGeneration6". GoogleTest wants them
                             // unique and without spaces or punctuation, hence the version at the
                             // end.
                             return std::string(info.param.name) + "Generation" + std::to_string(info.param.version);
                         });

TEST(RegistryForm, RulesOfTheKindsAndTheCommonOnes) {
    // Wrapped only where the target's schema repeats Client; the program's elements dropped
    // everywhere; an attached file gets its kind.
    const SchemaModel& schema = shippedSchemaModel(kSchemaMP08);
    pugi::xml_document dom;
    // Two customers under one Clients: a person whose SNILS sits inside the editor's group, and an
    // organisation whose kind is given by the 4 in XMLText.
    ASSERT_TRUE(dom.load_string("<Clients><Person><FamilyName>А</FamilyName><GroupSnils><XMLTextNode>Да</XMLTextNode>"
                                "<SNILS>1</SNILS><XMLText>x</XMLText></GroupSnils></Person>"
                                "<Organization><XMLText>4</XMLText><Name>B</Name></Organization></Clients>"));
    // The tree is changed in place, and the path tells which element of the schema it is to
    // become. Each customer gets a Client of its own, SNILS moves up into Person, and the
    // organisation of kind 4 is renamed ForeignOrganization.
    toRegistryForm(dom.document_element(), "/MP/GeneralCadastralWorks/Clients", schema);
    EXPECT_EQ(serializeXml(dom.document_element()),
              "<Clients><Client><Person><FamilyName>А</FamilyName><SNILS>1</SNILS></Person></Client>"
              "<Client><ForeignOrganization><Name>B</Name></ForeignOrganization></Client></Clients>");
    pugi::xml_document doc;
    // The map's flag says "Нет", so the whole AdditionalMap goes, its empty Scale included, rather
    // than just the flag.
    ASSERT_TRUE(doc.load_string("<Document><Number>1</Number><AppliedFile Name=\"a.pdf\"/><AdditionalMap>"
                                "<XMLTextNode>Нет</XMLTextNode><Scale/></AdditionalMap></Document>"));
    toRegistryForm(doc.document_element(), "/MP/InputData/Documents/Document", schema);
    // Compared as text, so the order of attributes counts: Kind is put before the Name already
    // there.
    EXPECT_EQ(serializeXml(doc.document_element()),
              "<Document><Number>1</Number><AppliedFile Kind=\"01\" Name=\"a.pdf\"/></Document>");
    EXPECT_TRUE(registryFormKinds().contains("Clients"));
}

}  // namespace
