// The export commands as the user runs them: the check, the question with the problem list
// (default No), the file in the plan's XML folder with its name from the output parameters,
// the last electronic document remembered and the status bar; and the scheme export.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ExportFixture.h"

#include "export/DocumentExport.h"
#include "export/ExportFile.h"
#include "export/ShippedSchemas.h"
#include "platform/Paths.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "xml/SchemaValidator.h"
#include "xml/XmlDocument.h"
#include "xml/XmlNodes.h"

namespace {

// Each test fills the plan, runs экспортXMLvibor and then looks at what the run left behind: the
// questions put to the prompter, the status text, the exporter's last file and problems, the files
// on disk and the plan's own fields.
class DocumentExportTest : public ExportFixture {
protected:
    // The GUID and today's date can both become part of a file name, so they are fixed here to let
    // the tests compare names exactly.
    void SetUp() override {
        ExportFixture::SetUp();
        exporter.setGuidSource([] { return kGuid; });
        exporter.setToday(QDate(2024, 3, 15));
    }
    // Lists bare file names of the default export folder only. A plan with its own XML folder
    // writes elsewhere and does not show up here. A folder that does not exist gives an empty list
    // too.
    QStringList exportedFiles() const {
        return QDir(Paths::inDataRoot(ИменаПапок::Экспорт)).entryList(QDir::Files);
    }
    // False also when the schema itself does not load, so a failure does not by itself prove the
    // document invalid.
    static bool validates(const QString& path, const ShippedSchema& schema) {
        SchemaValidator validator;
        return validator.loadSchema(shippedSchemaFile(schema)) && validator.validateFile(path);
    }

    // Neither the prompter nor the status sink is handed to the exporter; constructing them is
    // enough for them to receive what a run shows.
    ScriptedPrompter prompter;
    RecordingStatusSink status;
    // Reused for several runs within a test: the last file is emptied again by a run that writes
    // nothing.
    ВыгрузкаДокументов exporter{plan};
};

TEST_F(DocumentExportTest, EmptyPlanListsProblemsAndWritesNothingOnNo) {
    // The first argument picks the document: 0 is the one checked against kSchemaMP08, 1 the
    // scheme checked against kSchemaParcels01.
    экспортXMLvibor(0, exporter);
    ASSERT_EQ(prompter.shown().size(), 1);
    const auto& question = prompter.shown().first();
    EXPECT_EQ(question.buttons, MessageButtons::YesNo);
    EXPECT_TRUE(question.text.contains("Записать файл, несмотря на ошибки?"));
    EXPECT_TRUE(question.text.contains("Дата подготовки межевого плана")) << question.text.toStdString();
    // Answering No drops the file but not the findings: the problem list stays readable after the
    // run.
    EXPECT_FALSE(exporter.lastProblems().empty());
    EXPECT_TRUE(exporter.lastFile().isEmpty());
    EXPECT_TRUE(exportedFiles().isEmpty());
    EXPECT_TRUE(ПоследнийФайлXML().isEmpty());
    EXPECT_TRUE(status.currentStatus().endsWith("не записан."));
}

TEST_F(DocumentExportTest, YesWritesTheFileDespiteProblems) {
    // The answer has to be queued before the run, because the question is asked and answered
    // inside the call.
    prompter.answer(Answer::Yes);
    экспортXMLvibor(0, exporter);
    EXPECT_EQ(exportedFiles(), QStringList{"GKUZU.xml"});
}

TEST_F(DocumentExportTest, WellFilledPlanIsWrittenWithoutQuestion) {
    fillFormedPlots();
    set(1, "МПГУИД", "1");
    экспортXMLvibor(0, exporter);
    EXPECT_TRUE(prompter.shown().isEmpty()) << prompter.texts().join("\n").toStdString();
    // The default prefix GKUZU, then the GUID because МПГУИД is on; in the test above it is not
    // set and the name is plain GKUZU.xml.
    const QString path = Paths::inDataRoot(ИменаПапок::Экспорт) + "/GKUZU_" + kGuid + ".xml";
    EXPECT_EQ(exporter.lastFile(), path);
    EXPECT_EQ(ПоследнийФайлXML(), path);
    EXPECT_TRUE(status.currentStatus().contains(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readLine().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    file.close();
    EXPECT_TRUE(validates(path, kSchemaMP08));
}

// A written document's path goes into the fields signing and the package read; a plan without
// the section of those fields gets it, so that its file keeps them; a run that writes nothing
// leaves them as they were.
TEST_F(DocumentExportTest, TheWrittenFileGoesIntoThePlansFields) {
    // The starting states differ in whether the section is marked present and whether its two
    // fields already exist, empty; the expected result is the same for all.
    struct Case {
        const char* name;
        bool sectionPresent;
        bool fieldsCreated;
    };
    for (const Case& c : {Case{"section present", true, true}, Case{"placeholder fields only", false, true},
                          Case{"no section, no fields", false, false}}) {
        SCOPED_TRACE(c.name);
        // The cases share one plan, so the path and section stored by the previous case must go
        // first, and the fill and prefix are set anew.
        plan.reset();
        fillFormedPlots();
        set(1, "МПXMLПрефикс", "План");
        const int xml = НомерРаздела(QStringLiteral("XML"));
        // The presence flag and the instance count are set together so that they agree; the export
        // must bring both to "present" and 1.
        plan.УстановитьЭкземпляр(xml, 1, c.sectionPresent);
        plan.УстановитьЧислоЭкземпляров(xml, c.sectionPresent ? 1 : 0);
        if (c.fieldsCreated)
            for (const char* key : {"XMLПутьКФайлу", "XMLФ"})
                set(1, QString::fromUtf8(key), "");
        // Filling the plan may already have marked it changed. Clearing the mark makes the check
        // after the run speak for the export alone.
        plan.УстановитьПланИзменен(false);
        экспортXMLvibor(0, exporter);
        const QString path = Paths::inDataRoot(ИменаПапок::Экспорт) + "/План.xml";
        ASSERT_EQ(exporter.lastFile(), path) << prompter.texts().join("\n").toStdString();
        EXPECT_EQ(plan.value(НомерЭлемента(1, field("XMLПутьКФайлу"))), path);
        EXPECT_EQ(plan.value(НомерЭлемента(1, field("XMLФ"))), "План.xml");
        EXPECT_TRUE(plan.ЭкземплярыРазделов(xml, 1));
        EXPECT_EQ(plan.ЧислоЭкземпляров(xml), 1);
        EXPECT_TRUE(plan.ПланИзменен());
        // The next case writes the same name. A file left here would raise the question about
        // replacing it, and the default No would leave the last file empty.
        QFile::remove(path);
    }
    // A run that writes nothing keeps the last document's path.
    const QString kept = plan.value(НомерЭлемента(1, field("XMLПутьКФайлу")));
    set(1, "КИДата", "");
    // With КИДата emptied the check has something to report, and the unanswered question counts as
    // No. The file was removed in the loop, so replacing is not what stops the run.
    экспортXMLvibor(0, exporter);
    EXPECT_TRUE(exporter.lastFile().isEmpty());
    EXPECT_EQ(plan.value(НомерЭлемента(1, field("XMLПутьКФайлу"))), kept);
}

TEST_F(DocumentExportTest, WritesIntoThePlansXmlFolderAndAsksBeforeReplacing) {
    QTemporaryDir folder;
    fillFormedPlots();
    set(1, "МППутьXMLПапка", folder.path());
    set(1, "МПXMLПрефикс", "План");
    экспортXMLvibor(0, exporter);
    const QString path = folder.path() + "/План.xml";
    ASSERT_EQ(exporter.lastFile(), path);
    // The same name again: the question, No keeps the file there.
    QFile::resize(path, 5);
    экспортXMLvibor(0, exporter);
    // The prompter keeps the questions of both runs, so a count of one also shows that the first
    // run asked nothing.
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_TRUE(prompter.shown().first().text.contains("уже существует"));
    // The written file was cut to five bytes as a mark; any rewriting would have changed the size.
    EXPECT_EQ(QFileInfo(path).size(), 5);
    EXPECT_TRUE(exporter.lastFile().isEmpty());
}

// The name becomes the suffix of the test's name, so it must be unique and hold only letters,
// digits or underscores.
struct NameCase {
    const char* name;
    ПараметрыXML parameters;
    const char* expected;
};

class XmlFileNames : public testing::TestWithParam<NameCase> {};

TEST_P(XmlFileNames, FollowTheOutputParameters) {
    EXPECT_EQ(xmlFileName(GetParam().parameters, kGuid, QDate(2024, 3, 15)), QString::fromUtf8(GetParam().expected));
}

// Mind the order of the last two arguments: the receiver's code comes before the sender's, as in
// the file name.
ПараметрыXML parameters(bool unique, const char* prefix, bool dateInName, const char* date = "",
                        const char* receiver = "", const char* sender = "") {
    ПараметрыXML p;
    p.XMLУникальноеИмя = unique;
    p.XMLПрефиксИмени = QString::fromUtf8(prefix);
    p.XMLДатаВИмени = dateInName;
    p.XMLДатаФормирования = QString::fromUtf8(date);
    p.XMLКодПолучателя = QString::fromUtf8(receiver);
    p.XMLКодОтправителя = QString::fromUtf8(sender);
    return p;
}

// The parts follow as prefix, receiver, sender, date, GUID, joined by underscores, and empty ones
// are left out. A given date 01.02.2024 is read day first and becomes 20240201, but counts only
// when the date is switched on. From the prefix "../a:b*" the slash, colon and asterisk are
// dropped, leaving "..ab".
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlFileNames,
    testing::Values(NameCase{"DefaultPrefix", parameters(false, "", false), "GKUZU.xml"},
                    NameCase{"Unique", parameters(true, "", false), "GKUZU_0c4c3d2e-1111-4222-8333-944455556666.xml"},
                    NameCase{"DateToday", parameters(false, "MP", true), "MP_20240315.xml"},
                    NameCase{"DateGiven", parameters(false, "MP", true, "01.02.2024"), "MP_20240201.xml"},
                    NameCase{"DateOff", parameters(false, "MP", false, "01.02.2024"), "MP.xml"},
                    NameCase{"Codes", parameters(true, "MP", true, "", "051301023000", "7701"),
                             "MP_051301023000_7701_20240315_0c4c3d2e-1111-4222-8333-944455556666.xml"},
                    NameCase{"UnsafePrefix", parameters(false, "../a:b*", false), "..ab.xml"}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST_F(DocumentExportTest, SchemeOfTwoFormedPlotsValidates) {
    fillFormedPlots(2, false);
    instance(РазделСхемаКПТ, 1);
    set(1, "СхКПТНаим", "Постановление об утверждении схемы");
    set(1, "СхКПТНомер", "125");
    set(1, "СхКПТДата", "10.03.2024");
    set(1, "СхемаКПТСисКоор", "МСК-50");
    table(1, "СхемаКПТАвтор", {{"Администрация городского округа"}});
    table(1, "ФЛЧертежКПТ", {{"Схема.pdf"}});
    // These fields belong to a plot, not to the scheme, so each of the two plots gets its own.
    for (int j = 1; j <= 2; ++j) {
        set(j, "ОУРеестрНомГр", "50:20-7.1");
        set(j, "ОУВидИспИндивОб", "Ж-1");
        set(j, "ОУВидИспользованияВидДок", "Для индивидуального жилищного строительства");
    }
    экспортXMLvibor(1, exporter);
    EXPECT_TRUE(prompter.shown().isEmpty()) << prompter.texts().join("\n").toStdString();
    ASSERT_FALSE(exporter.lastFile().isEmpty());
    EXPECT_TRUE(QFileInfo(exporter.lastFile()).fileName().startsWith("SchemaParcels_"));
    EXPECT_TRUE(validates(exporter.lastFile(), kSchemaParcels01));
    XmlDocument written;
    ASSERT_TRUE(written.loadFile(exporter.lastFile()));
    EXPECT_EQ(selectNodes(written.dom(), "/SchemaParcels/NewParcels/NewParcel").size(), 2u);
    // Two plots of five points each: four corners and the first one repeated to close the ring.
    EXPECT_EQ(selectNodes(written.dom(), "//NewOrdinate").size(), 10u);
    EXPECT_EQ(nodeText(selectSingleNode(written.dom(), "//NewParcel/Area/Area").node()), "900");  // 30 x 30
    // The scheme's image named where its package puts it.
    EXPECT_EQ(selectNodes(written.dom(), "/SchemaParcels/ParcelSchema_In_Block/AppliedFile[@Name='Images/Схема.pdf']").size(),
              1u);
    // The scheme's signing and package find it in the scheme's field.
    EXPECT_EQ(plan.value(НомерЭлемента(1, field("XMLПутьКФайлуКПТ"))), exporter.lastFile());
    EXPECT_TRUE(plan.ПланИзменен());
}

TEST_F(DocumentExportTest, SchemeOfAnEmptyPlanNamesWhatIsMissing) {
    экспортXMLvibor(1, exporter);
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_TRUE(exportedFiles().isEmpty());
    EXPECT_FALSE(exporter.lastProblems().empty());
}

}  // namespace
