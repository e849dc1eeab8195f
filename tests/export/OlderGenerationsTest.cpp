// The plan's electronic document of the older generations: generation 6 is written as MP
// version 06 and validates against the shipped MP_v06; generations without a schema get one
// line saying so and no file.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>

#include "EditorTexts.h"
#include "ExportFixture.h"

#include "export/DocumentExport.h"
#include "extractimport/generations/ParcelNeighbours.h"
#include "export/ExportCheck.h"
#include "export/PlanGeneration.h"
#include "export/PlanXmlWriter.h"
#include "export/SchemaModel.h"
#include "export/ShippedSchemas.h"
#include "platform/Paths.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "xml/SchemaValidator.h"
#include "xml/XmlDocument.h"
#include "xml/XmlNodes.h"

namespace {

void switchTo(int generation) {
    УстановитьВерсиюXML(generation);
    ИзменитьВерсиюXML(QString());
}

// Each test runs in one generation and leaves generation 8 in force.
class OlderGenerationTest : public ExportFixture, public testing::WithParamInterface<int> {
protected:
    void TearDown() override { switchTo(8); }

    std::unique_ptr<ExportDocument> exportPlan(const ShippedSchema& shipped) {
        const SchemaModel& schema = shippedSchemaModel(shipped);
        EXPECT_TRUE(schema.isLoaded()) << schema.error().toStdString();
        auto document = PlanXmlWriter(plan, schema).write({kGuid, softwareName(), softwareVersion()});
        ExportCheck(schema, shippedSchemaValidator(shipped), planFieldsForPath).check(*document);
        return document;
    }
    // The export command run with a scripted prompter: what it asked and the file it wrote.
    struct CommandRun {
        QStringList asked;
        QString file;
    };
    CommandRun runExportCommand(std::optional<Answer> answer = std::nullopt) {
        ScriptedPrompter prompter;
        if (answer)
            prompter.answer(*answer);
        RecordingStatusSink status;
        ВыгрузкаДокументов exporter{plan};
        exporter.setGuidSource([] { return kGuid; });
        экспортXMLvibor(0, exporter);
        return {prompter.texts(), exporter.lastFile()};
    }
    static QString problemTexts(const ExportDocument& document) {
        QStringList texts;
        for (const ExportProblem& p : document.problems)
            texts << describeProblem(p);
        return texts.join('\n');
    }
};

class NoSchemaGeneration : public OlderGenerationTest {};

TEST_P(NoSchemaGeneration, SaysSoInOneLineAndWritesNothing) {
    switchTo(GetParam());
    fillFormedPlots();
    const CommandRun run = runExportCommand();
    ASSERT_EQ(run.asked.size(), 1);
    const QString text = run.asked.first();
    EXPECT_EQ(text, noSchemaText(GetParam()));
    EXPECT_FALSE(text.contains('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("версии 0%1").arg(GetParam()))) << text.toStdString();
    EXPECT_TRUE(text.contains("схема этой версии недоступна")) << text.toStdString();
    EXPECT_TRUE(run.file.isEmpty());
    EXPECT_TRUE(QDir(Paths::inDataRoot(ИменаПапок::Экспорт)).entryList(QDir::Files).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Generations, NoSchemaGeneration, testing::Values(2, 3, 5));

TEST(PlanGenerations, HaveTheirSchemaRootAndVersion) {
    EXPECT_FALSE(planGeneration(2) || planGeneration(3) || planGeneration(5) || planGeneration(7));
    ASSERT_TRUE(planGeneration(6) && planGeneration(8));
    EXPECT_EQ(planGeneration(6)->schema.set, "MP_v06");
    EXPECT_EQ(planGeneration(6)->version, "06");
    EXPECT_EQ(planGeneration(8)->schema.set, "MP_v08");
    EXPECT_EQ(planGeneration(8)->version, "08");
    for (int g : {6, 8}) {
        const PlanGeneration generation = *planGeneration(g);
        const SchemaModel& schema = shippedSchemaModel(generation.schema);
        ASSERT_TRUE(schema.isLoaded()) << schema.error().toStdString();
        EXPECT_TRUE(schema.node("/" + generation.root).requiredAttributes.contains("Version"));
    }
}

class Generation6Test : public OlderGenerationTest {
protected:
    void SetUp() override {
        OlderGenerationTest::SetUp();
        switchTo(6);
    }
};

TEST_F(Generation6Test, EveryDescriptionPathExistsInMPv06) {
    const SchemaModel& schema = shippedSchemaModel(kSchemaMP06);
    ASSERT_TRUE(schema.isLoaded()) << schema.error().toStdString();
    int fields = 0;
    for (int d = 0; d < ЧислоЗакладок(); ++d)
        for (const QString& path : fieldPaths(d)) {
            EXPECT_TRUE(path.startsWith("/MP/"));
            EXPECT_TRUE(schema.exists(path)) << ЗаклИмя(d).toStdString() << " " << path.toStdString();
            ++fields;
        }
    EXPECT_GT(fields, 100);
}

// The generation-8 fill with what generation 6 asks otherwise: the certificate number in
// its old form, the permitted use by document, the list of coordinate systems.
void fillForGeneration6(ExportFixture& f) {
    f.fillFormedPlots();
    f.set(1, "КИАттестат", "50-11-123");
    f.table(1, "ИДСистемыКоординат", {{"МСК-50, зона 1"}});
    for (int j : {1, 2})
        f.set(j, "ОУВидИспользованияВидДок", "Для индивидуального жилищного строительства");
}

TEST_F(Generation6Test, WellFilledPlanValidatesAgainstMPv06) {
    fillForGeneration6(*this);
    auto document = exportPlan(kSchemaMP06);
    EXPECT_TRUE(document->problems.empty()) << problemTexts(*document).toStdString() << "\n"
                                            << document->bytes().toStdString();
    const pugi::xml_node root = document->dom.document_element();
    EXPECT_STREQ(root.name(), "MP");
    EXPECT_STREQ(root.attribute("Version").value(), "06");
    EXPECT_STREQ(root.attribute("GUID").value(), kGuid.toUtf8().constData());
    EXPECT_EQ(selectNodes(document->dom, "/MP/Package/FormParcels/NewParcel").size(), 2u);
    EXPECT_EQ(selectNodes(document->dom, "/MP/Package/FormParcels/NewParcel[@Definition=':ЗУ1']/Contours/NewContour")
                  .size(), 2u);
    EXPECT_EQ(selectNodes(document->dom, "/MP/GeneralCadastralWorks/Contractor/FamilyName").size(), 1u);
    EXPECT_STREQ(root.attribute("NameSoftware").value(), softwareName().toUtf8().constData());
    // The coordinate system listed once and referred to by its identifier.
    const auto systems = selectNodes(document->dom, "/MP/CoordSystems/CoordSystem");
    ASSERT_EQ(systems.size(), 1u);
    EXPECT_STREQ(systems.first().node().attribute("Name").value(), "МСК-50, зона 1");
    EXPECT_STREQ(systems.first().node().attribute("CsId").value(), "ID1");
    for (const pugi::xpath_node& ref : selectNodes(document->dom, "//@EntSys"))
        EXPECT_STREQ(ref.attribute().value(), "ID1");
    EXPECT_EQ(selectNodes(document->dom, "//@EntSys").size(), 3u);
}

TEST_F(Generation6Test, TheExportCommandWritesAValidFile) {
    fillForGeneration6(*this);
    ScriptedPrompter prompter;
    RecordingStatusSink status;
    ВыгрузкаДокументов exporter{plan};
    exporter.setGuidSource([] { return kGuid; });
    экспортXMLvibor(0, exporter);
    EXPECT_TRUE(prompter.shown().isEmpty()) << prompter.texts().join("\n").toStdString();
    ASSERT_FALSE(exporter.lastFile().isEmpty());
    SchemaValidator validator;
    ASSERT_TRUE(validator.loadSchema(shippedSchemaFile(kSchemaMP06)));
    EXPECT_TRUE(validator.validateFile(exporter.lastFile()));
    SchemaValidator newer;
    ASSERT_TRUE(newer.loadSchema(shippedSchemaFile(kSchemaMP08)));
    EXPECT_FALSE(newer.validateFile(exporter.lastFile()));
}

TEST_F(Generation6Test, EmptyPlanListsWhatIsRequiredAndWritesNothingOnNo) {
    ScriptedPrompter prompter;
    RecordingStatusSink status;
    ВыгрузкаДокументов exporter{plan};
    экспортXMLvibor(0, exporter);
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_TRUE(prompter.shown().first().text.contains("Записать файл, несмотря на ошибки?"));
    EXPECT_FALSE(exporter.lastProblems().empty());
    EXPECT_TRUE(exporter.lastFile().isEmpty());
}



// How many nodes of the document the expression selects.
size_t countOf(const ExportDocument& document, const char* xpath) { return selectNodes(document.dom, xpath).size(); }

class Generation4Test : public OlderGenerationTest {
protected:
    void SetUp() override {
        OlderGenerationTest::SetUp();
        switchTo(4);
    }
};

// The XML texts of generation 8 that generation 4 writes under its own names: an address of
// the newest template (with the identifiers the older layout has no place for) and a document.
const char* kAddressXml8 =
    "<Address AddressOrLocation=\"1\"><FIAS>0c5b2444-70a0-4932-980c-b4dc0d3f02b5</FIAS><OKATO>46241000000</OKATO>"
    "<KLADR>500000000000000</KLADR><OKTMO>46641000</OKTMO><PostalCode>143000</PostalCode>"
    "<RussianFederation>Российская Федерация</RussianFederation><Region>50</Region>"
    "<District Name=\"Одинцовский\" Type=\"р-н\"/><Other>д. Ивановка, участок 5</Other></Address>";
const char* kCategoryXml8 =
    "<Document><CodeDocument>558214010000</CodeDocument><Name>Кадастровая выписка о земельном участке</Name>"
    "<Number>50/24-1</Number><Date>2024-01-10</Date><AppliedFile Kind=\"01\" Name=\"Выписка.pdf\"/></Document>";
const char* kUtilizationXml8 =
    "<Document><CodeDocument>558401020300</CodeDocument><Number>12</Number><Date>2023-05-04</Date></Document>";

// A plan of formed plots of generation 4 filled as an engineer fills it for the registry: the
// generation-8 fill where the keys agree, and the fields only this generation has.
void fillForGeneration4(ExportFixture& f) {
    f.fillFormedPlots();
    f.instance(РазделXML, 1);
    f.set(1, "XMLТипИнф", "014");
    f.set(1, "КИДатаПроведения", "15.03.2024");
    f.table(1, "КРЗаказчикТ",
            {{"Российское юридическое лицо", "ООО «Заказчик»", "", "", "Сидоров", "Иван", "Иванович", "Директор",
              "20.03.2024"},
             {"Физическое лицо", "", "12345678901", "", "Кузнецова", "Анна", "", "", "21.03.2024"}});
    f.table(1, "ИДСредстваИзмерений", {{"Аппаратура геодезическая спутниковая", "Сертификат № 5",
                                        "Свидетельство о поверке № 1 от 01.01.2024"}});
    f.table(1, "ЧУПриложФайлы", {{"Образ документа", attachedDrawing()}});
    f.table(1, "ИРФайлы", {{"Образ документа", attachedFile("Измерения.pdf")}});
    for (int j : {1, 2}) {
        f.set(j, "ОУАдрес", kAddressXml8);
        f.set(j, "ОУКатегорияЗемельДокументXML", kCategoryXml8);
        f.set(j, "ОУВидИспользованияВид", "Для размещения объектов жилищно-коммунального хозяйства");
        f.set(j, "ОУВидИспользованияДокументXML", kUtilizationXml8);
        f.set(j, "ОУДопНаименованиеУ", "приусадебный участок");
    }
    f.set(1, "ОУАдресДокументXML", kUtilizationXml8);
    f.set(2, "ОУЛесВид", "Лес");
    f.set(2, "ОУЛесЦель", "Защитные леса");
    f.set(2, "ОУЛесКатегория", "леса, расположенные в водоохранных зонах");
}

TEST_F(Generation4Test, WritesSTD_MPWithItsOwnElementNames) {
    fillForGeneration4(*this);
    auto document = exportPlan(kSchemaSTD_MP04);
    const pugi::xml_node root = document->dom.document_element();
    EXPECT_STREQ(root.name(), "STD_MP");
    EXPECT_FALSE(root.attribute("GUID"));
    const pugi::xml_node identity = root.first_child();
    EXPECT_STREQ(identity.name(), "eDocument");
    EXPECT_STREQ(identity.attribute("GUID").value(), kGuid.toUtf8().constData());
    EXPECT_STREQ(identity.attribute("Version").value(), "04");
    EXPECT_EQ(countOf(*document, "/STD_MP/Title/Contractor/FIO/Surname"), 1u);
    EXPECT_EQ(countOf(*document, "/STD_MP/Package/FormParcels/NewParcel"), 2u);
    // The plot of two contours lists them, each with its points; every plot's own spatial
    // element holds all its rings, named as this schema names them.
    EXPECT_EQ(countOf(*document, "//NewContour[Entity_Spatial/Spatial_Element/Spelement_Unit/"
                                 "NewOrdinate[@Num_Geopoint and @X and @Y]]"),
              2u);
    EXPECT_EQ(countOf(*document, "//NewParcel[@Definition=':ЗУ2']/Contours/*"), 0u);
    EXPECT_EQ(countOf(*document, "//NewParcel[@Definition=':ЗУ1']/Entity_Spatial/Spatial_Element"), 2u);
    EXPECT_EQ(countOf(*document, "//NewParcel[@Definition=':ЗУ2']/Entity_Spatial/Spatial_Element"), 1u);
    EXPECT_TRUE(selectNodes(document->dom, "//EntitySpatial|//SpatialElement").empty());
    // The area with the unit the schema fixes and its inaccuracy under this schema's name.
    const auto areas = selectNodes(document->dom, "/STD_MP/Package/FormParcels/NewParcel/Area");
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_STREQ(areas.first().node().child("Unit").text().get(), "055");
    EXPECT_STREQ(areas.first().node().child("Innccuracy").text().get(), "13");
    // The border refers to the points by number alone.
    EXPECT_GE(selectNodes(document->dom, "//Border[@Point1='1'][@Point2='2']").size(), 2u);
}

TEST_F(Generation4Test, XmlTextsOfTheNewestGenerationTakeThisSchemasNames) {
    fillForGeneration4(*this);
    // The address dialog's template with prefixed names.
    set(2, "ОУАдрес",
        "<Location xmlns:adrInp4=\"adrInp4\"><adrInp4:OKATO>46241000000</adrInp4:OKATO>"
        "<adrInp4:KLADR>500000000000000</adrInp4:KLADR><adrInp4:Region>50</adrInp4:Region>"
        "<adrInp4:Note>участок у реки</adrInp4:Note></Location>");
    auto document = exportPlan(kSchemaSTD_MP04);
    const auto second = selectNodes(document->dom, "/STD_MP/Package/FormParcels/NewParcel[2]/Location");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_STREQ(second.first().node().child("Code_KLADR").text().get(), "500000000000000");
    EXPECT_STREQ(second.first().node().child("Note").text().get(), "участок у реки");
    EXPECT_FALSE(second.first().node().first_attribute());
    const auto location = selectNodes(document->dom, "/STD_MP/Package/FormParcels/NewParcel[1]/Location");
    ASSERT_EQ(location.size(), 1u);
    const pugi::xml_node address = location.first().node();
    EXPECT_STREQ(address.child("Code_OKATO").text().get(), "46241000000");
    EXPECT_STREQ(address.child("Code_KLADR").text().get(), "500000000000000");
    EXPECT_STREQ(address.child("Postal_Code").text().get(), "143000");
    EXPECT_STREQ(address.child("District").attribute("Type").value(), "р-н");
    EXPECT_STREQ(address.child("Other").text().get(), "д. Ивановка, участок 5");
    // What the older layout has no place for stays out.
    EXPECT_FALSE(address.child("OKTMO") || address.child("FIAS") || address.child("RussianFederation"));
    EXPECT_FALSE(address.attribute("AddressOrLocation"));
    EXPECT_FALSE(address.child("Address"));
    const auto category = selectNodes(document->dom, "//NewParcel[1]/Category/DocCategory");
    ASSERT_EQ(category.size(), 1u);
    EXPECT_STREQ(category.first().node().child("Code_Document").text().get(), "558214010000");
    EXPECT_EQ(countOf(*document, "//NewParcel[1]/Category/DocCategory/AppliedFiles/AppliedFile[@Name='Images/Выписка.pdf']"),
              1u);
    EXPECT_EQ(countOf(*document, "//NewParcel[1]/Utilization[@Utilization='142006000000']/DocUtilization/Code_Document"),
              1u);
    EXPECT_EQ(countOf(*document, "/STD_MP/Input_Data/Documents/Document/Code_Document"), 1u);
    EXPECT_EQ(countOf(*document, "/STD_MP/Input_Data/Means_Survey/Means_Survey[Certificate='Сертификат № 5']"), 1u);
    EXPECT_EQ(countOf(*document, "//NewParcel[1]/Location/Document/Code_Document"), 1u);
    // The forest plot's kind of object and the purpose of its forests by code.
    const auto forest = selectNodes(document->dom, "//NewParcel[2]/NaturalObject");
    ASSERT_EQ(forest.size(), 1u);
    EXPECT_STREQ(forest.first().node().child("Name").text().get(), "233001000000");
    EXPECT_STREQ(forest.first().node().child("ForestUse").text().get(), "234001000000");
    EXPECT_STREQ(forest.first().node().child("Type_ProtectiveForest").text().get(),
                 "леса, расположенные в водоохранных зонах");
    EXPECT_TRUE(selectNodes(document->dom, "//CodeDocument|//PostalCode|//KLADR").empty());
}

TEST_F(Generation4Test, ClientsTheirKindsAndAttachedFiles) {
    fillForGeneration4(*this);
    auto document = exportPlan(kSchemaSTD_MP04);
    const auto clients = selectNodes(document->dom, "/STD_MP/Title/Client");
    ASSERT_EQ(clients.size(), 2u);
    const pugi::xml_node organization = clients[0].node();
    EXPECT_STREQ(organization.attribute("Date").value(), "2024-03-20");
    EXPECT_STREQ(organization.child("Organization").child("Name").text().get(), "ООО «Заказчик»");
    EXPECT_STREQ(organization.child("Organization").child("Agent").child("Surname").text().get(), "Сидоров");
    EXPECT_STREQ(organization.child("Organization").child("Agent").child("Appointment").text().get(), "Директор");
    const pugi::xml_node person = clients[1].node();
    EXPECT_STREQ(person.child("Person").child("FIO").child("Surname").text().get(), "Кузнецова");
    EXPECT_FALSE(person.child("Organization"));
    const pugi::xml_node contractor = document->dom.document_element().child("Title").child("Contractor");
    EXPECT_STREQ(contractor.attribute("Date").value(), "2024-03-15");
    EXPECT_EQ(countOf(*document, "/STD_MP/Diagram_Parcels_SubParcels/AppliedFile[@Kind='01'][@Name='Images/Чертеж.pdf']"), 1u);
    EXPECT_EQ(countOf(*document, "/STD_MP/Survey/AppliedFile[@Kind='01'][@Name='Images/Измерения.pdf']"), 1u);
}



// The shipped STD_MP V04 written into `folder` with the package's kinds of content made
// optional, and read by `validator`.
bool loadWithOptionalPackageKinds(const QTemporaryDir& folder, SchemaValidator& validator) {
    const QDir source = QFileInfo(shippedSchemaFile(kSchemaSTD_MP04)).dir();
    for (const QString& name : source.entryList({"*.xsd"}, QDir::Files))
        if (!QFile::copy(source.filePath(name), folder.filePath(name)))
            return false;
    QFile main(folder.filePath(kSchemaSTD_MP04.mainFile));
    if (!main.open(QIODevice::ReadOnly))
        return false;
    QByteArray text = main.readAll();
    main.close();
    for (const char* declaration : {"<xs:element name=\"SpecifyParcel\">",
                                    "<xs:element name=\"NewSubParcel\" type=\"tNewSubParcel\" maxOccurs=\"unbounded\">",
                                    "<xs:element name=\"SpecifyParcelsApproximal\" maxOccurs=\"unbounded\">"}) {
        QByteArray optional(declaration);
        optional.insert(optional.size() - 1, " minOccurs=\"0\"");
        if (text.count(declaration) != 1)
            return false;
        text.replace(declaration, optional);
    }
    if (!main.open(QIODevice::WriteOnly | QIODevice::Truncate) || main.write(text) != text.size())
        return false;
    main.close();
    return validator.loadSchema(main.fileName());
}

testing::AssertionResult validWithOptionalPackageKinds(const ExportDocument& document) {
    QTemporaryDir folder;
    SchemaValidator validator;
    if (!loadWithOptionalPackageKinds(folder, validator))
        return testing::AssertionFailure() << "the schema with optional package kinds cannot be read";
    if (!validator.validateBytes(document.bytes(false)))
        return testing::AssertionFailure() << validator.errors().join("\n").toStdString();
    return testing::AssertionSuccess();
}

// A source document written by the sub-document editor of generation 4 takes STD_MP's names
// and leaves the program's own elements behind: the document is as valid as with a text in
// the registry's form.
TEST_F(Generation4Test, ADocumentWrittenByItsEditorValidates) {
    fillForGeneration4(*this);
    const QString base = "Input_Data/Documents/Document/";
    const QString text = editortexts::written("Input_Data/Documents/Document", 4,
                                              [&](ОписаниеПоддокумента& d, ЗначенияПоддокумента& v) {
                                                  editortexts::put(v, d, base + "Code_Document", "Квитанция (555001000000)");
                                                  editortexts::put(v, d, base + "Name", "Квитанция");
                                                  editortexts::put(v, d, base + "Number", "7");
                                                  editortexts::put(v, d, base + "Date", "10.01.2024");
                                              });
    ASSERT_TRUE(text.contains("Code_Document")) << text.toStdString();
    table(1, "ИДДокументы", {{"Квитанция", "№ 7 от 10.01.2024", text}});
    auto document = exportPlan(kSchemaSTD_MP04);
    EXPECT_EQ(document->problems.size(), 3u) << problemTexts(*document).toStdString();
    EXPECT_EQ(selectNodes(document->dom, "//Input_Data/Documents/Document/Code_Document").size(), 1u)
        << document->bytes().left(3000).toStdString();
    EXPECT_TRUE(selectNodes(document->dom, "//XMLText | //XMLTextNode").empty());
    EXPECT_TRUE(validWithOptionalPackageKinds(*document));
}

// The shipped STD_MP V04 lists every kind of package content as required: the plots formed,
// the plot refined, the parts formed and the refinement of several neighbours. A plan of
// formed plots is told so; with those four made optional (as a package of one kind needs)
// the same document is valid, so nothing else is wrong in it.
TEST_F(Generation4Test, FormedPlotsValidateSaveForThePackageKindsTheSchemaMakesRequired) {
    fillForGeneration4(*this);
    auto document = exportPlan(kSchemaSTD_MP04);
    ASSERT_FALSE(document->problems.empty());
    ASSERT_EQ(document->problems.size(), 3u) << problemTexts(*document).toStdString();
    for (const ExportProblem& p : document->problems)
        EXPECT_TRUE(p.text.endsWith("схема версии 04 требует их в каждом документе")) << p.text.toStdString();
    SchemaValidator shipped;
    ASSERT_TRUE(shipped.loadSchema(shippedSchemaFile(kSchemaSTD_MP04)));
    EXPECT_FALSE(shipped.validateBytes(document->bytes(false)));
    for (const QString& error : shipped.errors())
        EXPECT_TRUE(error.contains("SpecifyParcel") || error.contains("NewSubParcel")) << error.toStdString();

    EXPECT_TRUE(validWithOptionalPackageKinds(*document));
}



TEST_F(Generation4Test, EveryDescriptionPathExistsInSTD_MP) {
    const SchemaModel& schema = shippedSchemaModel(kSchemaSTD_MP04);
    ASSERT_TRUE(schema.isLoaded()) << schema.error().toStdString();
    int paths = 0;
    for (int d = 0; d < ЧислоЗакладок(); ++d) {
        const QStringList own = fieldPaths(d);
        for (const QString& path : own) {
            EXPECT_TRUE(schema.exists(path)) << ЗаклИмя(d).toStdString() << " " << path.toStdString();
            ++paths;
        }
        if (ЗаклВид(d) != "Таблица" && ЗаклВид(d) != "ТаблицаН")
            continue;
        const int first = НомерНачальныйТаблицы(ЗаклИмя(d)).value_or(ЧислоГраф());
        for (int c = first; c < ЧислоГраф() && ГрафТаблица(c) == ЗаклИмя(d); ++c)
            for (const QString& column : ГрафПутьXML(c).split(' ', Qt::SkipEmptyParts)) {
                // Below the table's own element where it repeats, or below one of its rows (a
                // table of parts has a row element for each kind of part).
                bool below = false;
                for (const QString& table : own) {
                    below = below || schema.exists(table + column);
                    for (const SchemaChild& row : schema.node(table).children)
                        below = below || schema.exists(table + "/" + row.name + column);
                }
                EXPECT_TRUE(below) << ГрафИмя(c).toStdString() << " " << column.toStdString();
                ++paths;
            }
    }
    EXPECT_GT(paths, 100);
    // A required value that the description leads to is named by its field or column.
    const QList<ExportOrigin> client = planFieldsForPath("/STD_MP/Title/Client/Person/FIO/Surname");
    ASSERT_FALSE(client.isEmpty());
    EXPECT_EQ(ГрафИмя(client.first().column), "ЗакФамилия");
    EXPECT_EQ(ЗаклИмя(planFieldsForPath("/STD_MP/Package/FormParcels/NewParcel/Location").value(0).field), "ОУАдрес");
}



// Generation 4 ticks a box for a neighbour whose boundary is refined: with formed plots it
// goes into FormParcels, otherwise into SpecifyParcel; unticked, the plot itself is refined.
TEST_F(Generation4Test, TheNeighbourBoxPlacesARefinedPlot) {
    fillForGeneration4(*this);
    instance(РазделУточняемыеУчастки, 1);
    set(1, "УУЭтоСмежник", "1");
    set(1, "УУНомерЗемУч", "50:20:0010101:5");
    instance(РазделУточняемыеУчастки, 2);
    set(2, "УУЭтоСмежник", "0");
    set(2, "УУНомерЗемУч", "50:20:0010101:6");
    set(2, "УУНомерКвартала", "50:20:0010101");
    auto document = exportPlan(kSchemaSTD_MP04);
    EXPECT_EQ(countOf(*document, "/STD_MP/Package/FormParcels/SpecifyRelatedParcel[@CadastralNumber='50:20:0010101:5']"),
              1u);
    EXPECT_EQ(countOf(*document,
                      "/STD_MP/Package/SpecifyParcel/ExistParcel[@CadastralNumber='50:20:0010101:6']/CadastralBlock"),
              1u);
    EXPECT_EQ(countOf(*document, "//@CadastralNumber[starts-with(., '50:20:0010101:')]"), 2u);
}



// A side along two neighbours lists both numbers in its cell of the refined plot's boundary;
// the neighbours' fragment the import writes from it names each in an element of its own, and
// the document's check finds no fault in them.
TEST_F(Generation4Test, ASideAlongTwoNeighboursGivesOneNumberAnElement) {
    fillForGeneration4(*this);
    instance(РазделУточняемыеУчастки, 1);
    set(1, "УУЭтоСмежник", "0");
    set(1, "УУНомерЗемУч", "26:04:170401:5");
    set(1, "УУНомерКвартала", "26:04:170401");
    table(1, "УУСмежные", {{"н1-н2", "26:04:170401:128,26:04:170401:132", "", ""}});
    СмежныеXML(plan.grid(НомерЭлемента(1, field("УУСмежные"))));
    auto document = exportPlan(kSchemaSTD_MP04);
    const QString neighbours = "//SpecifyParcel//ParcelNeighbours[Definition='н1-н2']/ParcelNeighbour/Cadastral_Number";
    const auto numbers = selectNodes(document->dom, neighbours);
    ASSERT_EQ(numbers.size(), 2u) << document->bytes().toStdString();
    EXPECT_STREQ(numbers.first().node().text().get(), "26:04:170401:128");
    EXPECT_STREQ((numbers.begin() + 1)->node().text().get(), "26:04:170401:132");
    SchemaValidator shipped;
    ASSERT_TRUE(shipped.loadSchema(shippedSchemaFile(kSchemaSTD_MP04)));
    shipped.validateBytes(document->bytes(false));
    for (const QString& error : shipped.errors())
        EXPECT_FALSE(error.contains("Cadastral_Number") || error.contains("ParcelNeighbour")) << error.toStdString();
    for (const ExportProblem& p : document->problems)
        EXPECT_FALSE(p.text.contains("26:04:170401:128")) << p.text.toStdString();
}

// A part formed sits in the package itself in generation 4: its plot, designation, area,
// encumbrance (written by its editor under the newest names) and its contour listed, as the
// schema asks, next to the part's own spatial element.
TEST_F(Generation4Test, APartFormedIsWrittenIntoThePackage) {
    fillForGeneration4(*this);
    instance(РазделОбразуемыеЧасти, 1);
    set(1, "ОбразЧастиКН", "50:20:0010101:5");
    set(1, "ОбразЧастиОЧ", "чзу1");
    set(1, "ОбразЧастиПризнакОН", "0");
    set(1, "ОбразЧастиПлощадь", "100 ± 3");
    set(1, "ОбразЧастиСведенияОбОгрНев",
        "<Encumbrance><Name>Проход к участку</Name><Type>022001002000</Type>"
        "<CadastralNumberRestriction>50:20:0010101:7</CadastralNumberRestriction></Encumbrance>");
    table(1, "ОбразЧастиА", squareRing(1000.0, 2000.0, 10.0, 1, "чзу1-"));
    auto document = exportPlan(kSchemaSTD_MP04);
    const auto parts = selectNodes(document->dom, "/STD_MP/Package/NewSubParcel[@Definition='чзу1']");
    ASSERT_EQ(parts.size(), 1u) << document->bytes().toStdString();
    const pugi::xml_node part = parts.first().node();
    EXPECT_STREQ(part.attribute("SubParcel_Realty").value(), "false");
    EXPECT_STREQ(part.child("CadastralNumber_Parcel").text().get(), "50:20:0010101:5");
    EXPECT_STREQ(part.child("Area").child("Area").text().get(), "100");
    EXPECT_STREQ(part.child("Area").child("Innccuracy").text().get(), "3");
    EXPECT_STREQ(part.child("Encumbrance").child("Type").text().get(), "022001002000");
    EXPECT_STREQ(part.child("Encumbrance").child("CadastralNumber_Restriction").text().get(), "50:20:0010101:7");
    EXPECT_EQ(selectNodes(part, "Contours/Contour[@Number='1']/Entity_Spatial/Spatial_Element/Spelement_Unit").size(),
              5u);
    EXPECT_EQ(selectNodes(part, "Entity_Spatial/Spatial_Element/Spelement_Unit/NewOrdinate[@Delta_Geopoint='0.10']")
                  .size(),
              5u);
    // The part is valid but for the package's other kinds of content the schema makes required.
    EXPECT_TRUE(validWithOptionalPackageKinds(*document));
}



// The export command of generation 4: the well-filled plan of formed plots is told which
// kinds of package content the schema still asks for; No writes nothing, Yes writes STD_MP.
TEST_F(Generation4Test, TheExportCommandNamesThePackageKindsAndWritesOnYes) {
    fillForGeneration4(*this);
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        const CommandRun run = runExportCommand(answer);
        ASSERT_EQ(run.asked.size(), 1);
        const QString& text = run.asked.first();
        for (const char* kind : {"«Уточнение границ»", "«Сведения об образуемых частях»",
                                 "«Уточнение границ нескольких смежных земельных участков»"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(kind) + ": схема версии 04 требует их в каждом документе"))
                << kind << "\n"
                << text.toStdString();
        EXPECT_EQ(text.count("\n- "), 3) << text.toStdString();
        if (answer == Answer::No) {
            EXPECT_TRUE(run.file.isEmpty());
            continue;
        }
        XmlDocument written;
        ASSERT_TRUE(written.loadFile(run.file));
        EXPECT_EQ(localName(written.documentElement()), "STD_MP");
    }
}

}  // namespace

namespace {

// The registry's area of a refined plot, as the extract import and F9 write it, goes into the
// older schemas' whole-number elements as its number, and nothing is said against it.
void refinedPlotWithRegistryArea(ExportFixture& f) {
    f.instance(РазделУточняемыеУчастки, 1);
    f.set(1, "УУЭтоСмежник", "0");
    f.set(1, "УУНомерЗемУч", "50:20:0010101:6");
    f.set(1, "УУНомерКвартала", "50:20:0010101");
    f.set(1, "УУПлощадьЗемУч", "3182 ± 20");
    f.set(1, "УУПлощадьКадастрЗемУ", "3170 кв.м в т.ч.:\r\n(1) 2000 кв.м\r\n(2) 1170 кв.м\r\n\r\n");
    f.set(1, "УУПлощадьРасхождение", "12 кв.м");
}

// The document holds the area and the discrepancy as numbers, and the check finds neither
// value unfit for its element (the plan around them is not complete: other problems stay).
void expectRegistryAreaNumbers(const ExportDocument& document, const char* area, const char* delta) {
    EXPECT_EQ(countOf(document, area), 1u) << document.bytes().toStdString();
    EXPECT_EQ(countOf(document, delta), 1u);
    for (const char* key : {"УУПлощадьКадастрЗемУ", "УУПлощадьРасхождение"})
        for (const ExportProblem& p : document.problems)
            EXPECT_FALSE(p.where.field == НомерЗакладки(QString::fromUtf8(key)) && p.text.contains("не подходит"))
                << describeProblem(p).toStdString();
}

}  // namespace

TEST_F(Generation4Test, TheRegistryAreaTextGoesOutAsItsNumber) {
    fillForGeneration4(*this);
    refinedPlotWithRegistryArea(*this);
    expectRegistryAreaNumbers(*exportPlan(kSchemaSTD_MP04),
                              "/STD_MP/Package/SpecifyParcel/ExistParcel/Area_In_GKN[.='3170']",
                              "/STD_MP/Package/SpecifyParcel/ExistParcel/Delta_Area[.='12']");
}

TEST_F(Generation6Test, TheRegistryAreaTextGoesOutAsItsNumber) {
    fillFormedPlots();
    refinedPlotWithRegistryArea(*this);
    expectRegistryAreaNumbers(*exportPlan(kSchemaMP06), "//SpecifyParcel/ExistParcel/AreaInGKN[.='3170']",
                              "//SpecifyParcel/ExistParcel/DeltaArea[.='12']");
}
