// A plan filled the way its user fills it: the customer and the source documents through the
// sub-document editor's save, the engineer through the record editor's session, the plot's
// address through the address dialog's writer, the conclusion typed. Its electronic document
// validates against the registry's schema of its generation (8 and 6) and holds what was
// entered, in the registry's form.

#include <QDir>

#include <functional>

#include "ExportFixture.h"
#include "EditorTexts.h"
#include "Generation8Export.h"

#include "export/ExportCheck.h"
#include "export/PlanGeneration.h"
#include "export/PlanXmlWriter.h"
#include "export/SchemaModel.h"
#include "export/ShippedSchemas.h"
#include "plan/CurrentDescriptions.h"
#include "plan/PlanBuilder.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "platform/StatusSink.h"
#include "records/RecordEditorOpener.h"
#include "subdoc/FillDescription.h"
#include "subdoc/PlanSubdocOwner.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/SubdocSave.h"
#include "subdoc/SubdocValues.h"
#include "subdoc/SubdocWriter.h"
#include "support/QtPrinters.h"
#include "xml/XmlNodes.h"

namespace {

using namespace editortexts;

// A fixed identifier, handed to the writer in exportPlan with the program's name and version.
const QString kFilledGuid = QStringLiteral("0c4c3d2e-1111-4222-8333-944455556666");

// A window that runs a script on the record editor's session instead of waiting for the user.
class ScriptedRecordWindow final : public RecordEditorView {
public:
    explicit ScriptedRecordWindow(std::function<void(RecordEditorSession&)> script) : m_script(std::move(script)) {}
    // The script runs to its end before this returns, so whatever it captures by reference only
    // has to outlive the call that shows the window.
    void показать(RecordEditorSession& сессия) override { m_script(сессия); }

private:
    std::function<void(RecordEditorSession&)> m_script;
};

// The test parameter is the generation. SetUp switches the program to it, the fill methods choose
// sub-document kinds and fields by it, and exportPlan takes the schema from it, so one test body
// serves both generations.
class FilledInWindows : public ExportFixture, public testing::WithParamInterface<int> {
protected:
    // The suite set-up of the base switches to generation 8 once, so each test has to switch again
    // to its own. The address types are filled last, for the generation just set, and plotAddress
    // relies on them.
    void SetUp() override {
        ExportFixture::SetUp();
        УстановитьВерсиюXML(GetParam());
        ИзменитьВерсиюXML(QString());
        addressTypesOf(GetParam());
    }
    // The version belongs to the whole program and outlives the test. Without this, a run for
    // generation 6 would leave 6 in force for whatever runs next without switching itself.
    void TearDown() override {
        УстановитьВерсиюXML(8);
        ИзменитьВерсиюXML(QString());
    }
    int version() const { return GetParam(); }

    // The sub-document editor on a field pair or a table row, its values filled by `fill`,
    // saved as its OK button saves.
    void saveSubdoc(const QString& kind, int rowMain, int qMain, int kMain,
                    const std::function<void(ОписаниеПоддокумента&, ЗначенияПоддокумента&)>& fill) {
        PlanSubdocOwner owner(plan, currentDescriptions(), "Межевой план");
        // The three numbers say where the text belongs. For a field pair rowMain is -1, qMain is
        // the element of the XML text and kMain the element of the shown text; for a table row
        // rowMain is the row, qMain the table's field and kMain its grid element. The window below
        // must get the same three.
        auto d = loadKind(kind, version(), &owner, rowMain, qMain, kMain);
        // A failed ASSERT leaves only this method, and the caller goes on to its next step. The
        // test body therefore asks HasFatalFailure after all the filling.
        ASSERT_TRUE(d);
        auto v = ЗначенияПоддокумента::дляОписания(*d);
        fill(*d, v);
        // The window refers to the description and the values already filled, and its two
        // callbacks do nothing because no real window is open.
        ОкноПоддокумента window{*d, v, kind, qMain, kMain, rowMain, {}, version(), [](const QString&) {}, [] {}};
        bool close = true;
        // A refused save shows up as a false сохранено; the prompter's messages are printed
        // because they tell why.
        ASSERT_TRUE(СохранитьДокумент(window, close).сохранено) << prompter.texts().join('\n').toStdString();
    }

    // The nested identification of a physical customer, as its own editor writes it.
    QString snilsGroup(const QString& snils) {
        // The kind's name depends on the generation, while the ids of the values inside it are the
        // same for both.
        auto d = loadKind(version() == 8 ? "GroupSnils08" : "GroupSnils", version());
        auto v = ЗначенияПоддокумента::дляОписания(*d);
        // The "1" marks the group itself as present, as it does for AdditionalMap in
        // fillDocuments; the number alone is set separately.
        put(v, *d, "GroupSnils/XMLTextNode", "1");
        put(v, *d, "GroupSnils/SNILS", snils);
        return ЗаписатьПоддокумент(*d, v).текст;
    }

    void fillCustomer() {
        // The customer is held in two fields: the XML text that is exported and the readable text
        // shown to the user. The editor gets the elements of both.
        const int xml = НомерЭлемента(1, field("КРЗаказчикXML")), shown = НомерЭлемента(1, field("КРЗаказчик"));
        plan.createValue(xml);
        plan.createValue(shown);
        // Made before the outer editor is filled, because a person's row keeps the nested
        // sub-document as one ready text in its fifth cell.
        const QString group = snilsGroup("12345678901");
        saveSubdoc("Clients", -1, xml, shown, [&](ОписаниеПоддокумента& d, ЗначенияПоддокумента& v) {
            // Position 1 is the readable text; the tables below, reached by id, hold the data
            // itself.
            v.установить(1, "Иванов Иван Иванович; ООО «Ромашка»");
            TextGrid* persons = tableOf(v, d, "Clients/Person");
            ASSERT_TRUE(persons);
            // The row count includes row 0, which holds no customer: 2 rows give one person in row
            // 1, and 3 rows further down give two organisations in rows 1 and 2.
            persons->setRows(2);
            persons->setText(1, 1, "Иванов");
            persons->setText(1, 2, "Иван");
            persons->setText(1, 3, "Иванович");
            persons->setText(1, 4, "СНИЛС 123-456-789 01");
            // This cell is the readable form with separators. The export is expected to give the
            // bare digits 12345678901, as they stand in the nested text of the next cell.
            persons->setText(1, 5, group);
            TextGrid* organisations = tableOf(v, d, "Clients/Organization");
            ASSERT_TRUE(organisations);
            organisations->setRows(3);
            // The first column is the kind of organisation, and it decides the element in the
            // export: this row is expected under Organization, the authority in the next row under
            // Governance.
            organisations->setText(1, 1, "Российское юридическое лицо");
            organisations->setText(1, 2, "ООО «Ромашка»");
            organisations->setText(1, 3, "7701234567");
            organisations->setText(1, 4, "1027700000000");
            organisations->setText(2, 1, "Орган государственной власти, орган местного самоуправления");
            organisations->setText(2, 2, "Администрация городского округа");
            organisations->setText(2, 3, "5001234567");
            organisations->setText(2, 4, "1025000000000");
        });
    }

    void fillDocuments() {
        const int table = field("ИДДокументы");
        const int grid = НомерЭлемента(1, table);
        // Row 0 and column 0 are not filled, so 3 rows and 4 columns make room for two documents
        // of three cells each. Both rows must exist before the editor is opened on them.
        plan.createGrid(grid, 3, 4);
        const QString kind = version() == 8 ? "InputData/Documents/Document08" : "InputData/Documents/Document";
        const QString base = "InputData/Documents/Document/";
        // One document with the map's details ticked, one without.
        saveSubdoc(kind, 1, table, grid, [&](ОписаниеПоддокумента& d, ЗначенияПоддокумента& v) {
            // Positions 1 and 2 are the cells the user sees in the table's row; the values put by
            // id make up the document's XML.
            v.установить(1, "Квитанция об оплате");
            v.установить(2, "№ 50-01/2024 от 10.01.2024");
            // The value is the classifier's text with its code in brackets, and only the code
            // 555001000000 is expected in the exported document.
            put(v, d, base + "CodeDocument", "Квитанция (555001000000)");
            put(v, d, base + "Name", "Квитанция об оплате");
            put(v, d, base + "Number", "50-01/2024");
            put(v, d, base + "Date", "10.01.2024");
        });
        saveSubdoc(kind, 2, table, grid, [&](ОписаниеПоддокумента& d, ЗначенияПоддокумента& v) {
            v.установить(1, "Соглашение об установлении сервитута");
            v.установить(2, "№ 12 от 10.03.2015");
            put(v, d, base + "CodeDocument", "Соглашение об установлении сервитута (558401010214)");
            put(v, d, base + "Name", "Соглашение об установлении сервитута");
            put(v, d, base + "Number", "12");
            put(v, d, base + "Date", "10.03.2015");
            // This tick switches the map's details on. The first document leaves it unset, so a
            // single Scale is expected for the two documents.
            put(v, d, base + "AdditionalMap/XMLTextNode", "1");
            put(v, d, base + "AdditionalMap/Scale", "1:2000");
            put(v, d, base + "AdditionalMap/DateMap", "01.06.2010");
        });
    }

    // The engineer chosen as a natural person employed by a company whose name holds a comma,
    // with a surname of two words.
    void fillEngineer() {
        ScriptedRecordWindow window([this](RecordEditorSession& s) {
            // The list is indexed like the session's rows. Indexes up to 12 are assigned without a
            // check, so the session must have at least 13 rows.
            QStringList rows(s.числоСтрок());
            // Cutting the full name "Ван Дамм Жан" at its spaces would give the surname "Ван" and
            // the first name "Дамм". The test thus shows that the export takes the names from the
            // record's separate items.
            rows[2] = "Ван Дамм";
            rows[3] = "Жан";
            rows[4] = "";
            rows[5] = version() == 8 ? "12345" : "";
            rows[6] = "+7 900 000-00-00";
            rows[7] = "г. Москва, ул. Ленина, д. 1";
            rows[8] = "vandamm@mail.ru";
            // The plan field joins name and address with a comma, so cutting it at the first comma
            // would end the name after "Кадастр". The export must still give the whole name.
            rows[9] = "ООО «Кадастр, геодезия»";
            rows[10] = "г. Москва, ул. Мира, д. 2";
            rows[11] = "12345678901";
            rows[12] = "Ассоциация кадастровых инженеров";
            // Row 13 is not there in every description, hence the check before it is assigned.
            if (s.числоСтрок() > 13)
                rows[13] = "77-01-1";
            // Rows 0 and 1 are left as the session opened them; typing starts at the surname in
            // row 2.
            for (int i = 2; i < s.числоСтрок(); ++i)
                s.ввестиТекст(i, rows[i]);
            EXPECT_TRUE(s.подтвердить()) << prompter.texts().join('\n').toStdString();
        });
        RecordEditorOpener opener(plan, currentDescriptions(), window);
        // The script above runs inside this call, through показать, so the engineer's fields are
        // filled when it returns.
        ASSERT_TRUE(opener.открытьИнженера());
    }

    void fillPlot() {
        // The sections built as the editor builds them: every field with its starting value.
        for (int s : {РазделТитульныйЛист, РазделСодержание, РазделИсходныеДанные, РазделИзмеренияРасчеты,
                      РазделЧертежУчастков, РазделЗаключениеИнженера, РазделОбразуемыеУчастки}) {
            instance(s, 1);
            // Gives every field its starting value, so it has to come before the values below,
            // which replace some of them.
            СоздатьПоляЭкземпляра(plan, currentDescriptions(), s, 1, 0);
        }
        // Building the sections is not the user's editing, so the changed mark is cleared before
        // the first value is entered.
        plan.УстановитьПланИзменен(false);
        set(1, "КРНаименование", "Образование земельного участка из земель, находящихся в муниципальной собственности");
        // With generation 8 a field missing from the description fails the test; with generation 6
        // it is skipped.
        setIfAny(1, "ОУСпособТ", "Раздел");
        set(1, "КРЦель", "Подготовка документов для постановки на учет");
        setIfAny(1, "ТитулДопИнформация", "15/2024");
        setIfAny(1, "ТитулДатаДоговора", "01.02.2024");
        set(1, "КИДата", "15.03.2024");
        table(1, "ИДСредстваИзмерений", {{"Аппаратура геодезическая спутниковая", "12345-67", "01.01.2025",
                                          "Свидетельство о поверке № 1 от 01.01.2024"}});
        table(1, "ИРМетод", {{":ЗУ1", "", "692001000000"}});
        table(1, "ИРТочностьТочек", {{":ЗУ1", "", "Mt = √(m0² + m1²)"}});
        table(1, "ИРТочностьПлощади", {{":ЗУ1", "1500", "ΔP = 3,5 · Mt · √P"}});
        set(1, "ОУНомКадКвар", "50:20:0010101");
        set(1, "ОУНомерЗемУч", ":ЗУ1");
        set(1, "ОУСистемаКоординат", "МСК-50, зона 1");
        // The plot gets only the name of its system, and the code 50.1 stands just here. The name
        // must be spelt as in the plot's field for the export to find the code.
        table(1, "ИДСистемыКоординат", {{"МСК-50, зона 1", "50.1"}});
        set(1, "ОУАдрес", plotAddress(version()));
        set(1, "ОУАдресТип", "Описание местоположения объекта недвижимости");
        set(1, "ЧУПриложФайлыНев", attachedDrawing());
        set(1, "ОУКатегорияЗемель", "Земли населенных пунктов");
        setIfAny(1, "ОУВидИспользованияВидНовый", "214001000000");
        if (version() == 6)
            set(1, "ОУВидИспользованияВидДок", "Для индивидуального жилищного строительства");
        set(1, "ОУПлощадьЗемУч", "900 ± 10");
        // Five rows, н1 to н4 and н1 again, close a square of 30 x 30 = 900 square metres, the
        // area set above. The boundary row below names the side from н1 to н2, which is 30.00
        // long.
        table(1, "ОУТочкиЗемУч", squareRing(1000.0, 2000.0, 30.0, 1));
        table(1, "ОУГраницыЗемУч", {{"н1", "н2", "30.00", "по забору"}});
        set(1, "ЗИ", "Кадастровые работы выполнены\r\nпо договору № 15/2024.");
    }

    std::unique_ptr<ExportDocument> exportPlan() {
        const ShippedSchema shipped = planGeneration(version())->schema;
        const SchemaModel& schema = shippedSchemaModel(shipped);
        // An EXPECT, because ASSERT cannot be used in a method that returns a value.
        EXPECT_TRUE(schema.isLoaded()) << schema.error().toStdString();
        auto document = PlanXmlWriter(plan, schema).write({kFilledGuid, softwareName(), softwareVersion()});
        // The check adds its findings to the document's own problems, so it must run before the
        // test looks at them.
        ExportCheck(schema, shippedSchemaValidator(shipped), planFieldsForPath).check(*document);
        return document;
    }

    // These three are not passed to anything; as members they exist from before SetUp until after
    // TearDown. The tests read only the prompter's texts, for failure messages.
    ScriptedPrompter prompter;
    RecordingStatusSink status;
    TemporarySettings settings;
};

// fillPlot goes first because it builds the sections whose fields the other three fill. The stored
// values are checked before the export, so a failure shows whether the filling or the writing went
// wrong.
TEST_P(FilledInWindows, ExportsAValidDocumentHoldingWhatWasEntered) {
    fillPlot();
    fillCustomer();
    fillDocuments();
    fillEngineer();
    if (HasFatalFailure())
        return;
    // The engineer's record and the fields it filled.
    EXPECT_EQ(plan.value(НомерЭлемента(1, field("КИФИО"))), "Ван Дамм Жан");
    EXPECT_EQ(plan.value(НомерЭлемента(1, field("КИЮрЛицо"))), "ООО «Кадастр, геодезия», г. Москва, ул. Мира, д. 2");
    // The stored texts are the program's own form.
    EXPECT_TRUE(plan.value(НомерЭлемента(1, field("КРЗаказчикXML"))).startsWith("<Clients><Person>"));

    auto document = exportPlan();
    EXPECT_TRUE(document->problems.empty()) << problemsOf(*document);
    const pugi::xml_document& dom = document->dom;
    const auto texts = [&dom](const char* xpath) {
        QStringList values;
        // An XPath may select attributes as well as elements, as the one for @CsCode does, and
        // each kind gives its text differently.
        for (const pugi::xpath_node& n : selectNodes(dom, QString::fromUtf8(xpath)))
            values << (n.attribute() ? fromXml(n.attribute().value()) : nodeText(n.node()));
        return values;
    };
    // The customers in the registry's form: each a Client, the person identified by SNILS,
    // the organisations by their kind.
    EXPECT_EQ(texts("/MP/GeneralCadastralWorks/Clients/Client/Person/FamilyName"), QStringList{"Иванов"});
    EXPECT_EQ(texts("/MP/GeneralCadastralWorks/Clients/Client/Person/SNILS"), QStringList{"12345678901"});
    EXPECT_EQ(texts("/MP/GeneralCadastralWorks/Clients/Client/Organization/Name"), QStringList{"ООО «Ромашка»"});
    EXPECT_EQ(texts("/MP/GeneralCadastralWorks/Clients/Client/Governance/Name"),
              QStringList{"Администрация городского округа"});
    // These elements serve the editors' stored texts only and must not reach the registry's
    // document.
    EXPECT_TRUE(texts("//XMLText | //XMLTextNode | //GroupSnils").isEmpty());
    // Two documents, the map's details only where ticked.
    EXPECT_EQ(texts("/MP/InputData/Documents/Document/CodeDocument"), (QStringList{"555001000000", "558401010214"}));
    EXPECT_EQ(texts("/MP/InputData/Documents/Document/AdditionalMap/Scale"), QStringList{"1:2000"});
    // The engineer's names from the record's items.
    EXPECT_EQ(texts("/MP/GeneralCadastralWorks/Contractor/FamilyName"), QStringList{"Ван Дамм"});
    EXPECT_EQ(texts("/MP/GeneralCadastralWorks/Contractor/FirstName"), QStringList{"Жан"});
    EXPECT_TRUE(texts("/MP/GeneralCadastralWorks/Contractor/Patronymic").isEmpty());
    EXPECT_EQ(texts("/MP/GeneralCadastralWorks/Contractor/Organization/Name"), QStringList{"ООО «Кадастр, геодезия»"});
    // The conclusion as typed; the plot's system code from the table of systems.
    EXPECT_EQ(texts("/MP/Conclusion"), QStringList{"Кадастровые работы выполнены\r\nпо договору № 15/2024."});
    if (version() == 8) {
        EXPECT_EQ(texts("//NewParcel/EntitySpatial/@CsCode"), QStringList{"50.1"});
    }
}

INSTANTIATE_TEST_SUITE_P(Generations, FilledInWindows, testing::Values(8, 6),
                         [](const testing::TestParamInfo<int>& info) { return "Generation" + std::to_string(info.param); });

}  // namespace
