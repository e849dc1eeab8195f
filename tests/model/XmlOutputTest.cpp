/*
 * Checks the steps around a plan's XML: telling document kinds apart by their elements, reading
 * the output parameters from fields, opening the editor and routing an export. The parameter tests
 * feed field values from a map through a reader function, and the result depends on the XML
 * version switched to beforehand. The editor and export tests pass in recording classes and
 * compare the logged calls as strings. Where a question is asked, its scripted answer has to be
 * queued before the call that asks it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include "app/Globals.h"
#include "support/HeldService.h"
#include "model/DescriptionBuilder.h"
#include "model/DescriptionTables.h"
#include "model/GenerationSwitch.h"
#include "model/SectionTable.h"
#include "model/XmlDocumentKind.h"
#include "model/XmlOutput.h"
#include "model/XmlVersion.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "support/QtPrinters.h"
#include "xml/XmlDocument.h"

namespace {

// The name becomes part of the generated test's name, so it has to be unique and made of letters,
// digits or underscores.
struct KindCase {
    const char* name;
    const char* xml;
    ВидДокументаXML kind;
};

class DocumentKind : public testing::TestWithParam<KindCase> {};

TEST_P(DocumentKind, IsRecognisedByLocalName) {
    XmlDocument document;
    // A fatal check, because the kind of a document that failed to parse would say nothing about
    // recognition.
    ASSERT_TRUE(document.loadText(QString::fromUtf8(GetParam().xml))) << document.error().message().toStdString();
    EXPECT_EQ(ПроверитьВидXML(document.dom()), GetParam().kind);
}

// The cases fix the precedence and the matching. A request stays a request even with an MP inside
// it, while a plan element below some other root still makes the document a plan. Prefix and
// namespace do not matter, but the whole local name does: MPX, CMP and MP_Info are no plans.
INSTANTIATE_TEST_SUITE_P(
    Documents, DocumentKind,
    testing::Values(
        KindCase{"request", R"(<Requests_GZK_Realty><Realty/></Requests_GZK_Realty>)", ВидXMLЗапрос},
        KindCase{"requestHoldingAPlan", R"(<Requests_GZK_Realty><Appendix><MP Version="08"/></Appendix></Requests_GZK_Realty>)",
                 ВидXMLЗапрос},
        KindCase{"planWithDefaultNamespace",
                 R"(<MP xmlns="urn://x-artefacts-rosreestr-ru/outgoing/mp/8.1.1" Version="08"><GUID>1</GUID></MP>)",
                 ВидXMLМежевойПлан},
        KindCase{"planWithPrefix", R"(<tns:MP xmlns:tns="urn://x-artefacts-rosreestr-ru/outgoing/mp/8.1.1"/>)",
                 ВидXMLМежевойПлан},
        KindCase{"olderPlan", R"(<STD_MP Version="04"><eDocument/></STD_MP>)", ВидXMLМежевойПлан},
        KindCase{"planInsideAnotherRoot", R"(<Package><Files><STD_MP/></Files></Package>)", ВидXMLМежевойПлан},
        KindCase{"extract", R"(<KPT xmlns="urn://x-artefacts-rosreestr-ru/outgoing/kpt/10.0.1"><MPX/></KPT>)",
                 ВидXMLПрочий},
        KindCase{"nameThatOnlyEndsLikeAPlan", R"(<SchemaParcels><CMP/><MP_Info/></SchemaParcels>)", ВидXMLПрочий}),
    [](const testing::TestParamInfo<KindCase>& info) { return info.param.name; });

TEST(DocumentKindSample, RegistryExtractIsNoPlan) {
    const QString path = QStringLiteral(TESSERA_SHARED_DIR) + "/registry/samples/kvzu07_parcel.xml";
    if (!QFile::exists(path))
        GTEST_SKIP() << "the registry samples are not here: " << path.toStdString();
    XmlDocument document;
    ASSERT_TRUE(document.loadFile(path));
    EXPECT_EQ(ПроверитьВидXML(document.dom()), ВидXMLПрочий);
    EXPECT_EQ(ЛокальноеИмя(document.documentElement()).isEmpty(), false);
}

class XmlParameters : public testing::Test {
protected:
    void SetUp() override {
        ЗагрузитьОписанияРазделов(QString());
    }
    // The version, the creation flag and the section's repeatability are set outside the fixture
    // and outlive it, so a test that ends on version 3 would otherwise hand it to the next one.
    void TearDown() override {
        ИдетСозданиеПлана = false;
        switchTo(8);
        УстановитьПовторяемостьРаздела(РазделОбразуемыеЧасти, true);
    }
    static void switchTo(int v) {
        УстановитьВерсиюXML(v);
        ИзменитьВерсиюXML(QString());
    }
    // The reader looks the field up by name at each call, so a later change to the map is seen by
    // the next read, and a field absent from the map reads as an empty string. It holds a pointer
    // to the fixture and must not outlive it.
    ЗначениеПоля reader() const {
        return [this](int d) { return values.value(ЗаклИмя(d)); };
    }
    QHash<QString, QString> values;
};

TEST_F(XmlParameters, OlderGenerationsGiveAllSix) {
    switchTo(3);
    // The name is taken from the classifier by its code, so the test can expect that same code
    // back without spelling the name out. An empty name would leave nothing to translate, hence
    // the fatal check.
    const QString office = НайтиВКлассификатореТекст("051301023000", "dRegions");
    ASSERT_FALSE(office.isEmpty());
    // Blanks are put around several values to show that they are trimmed: "  GKUZU " is read as
    // "GKUZU". The two flags come from "1" and "0".
    values = {{"МПГУИД", "1"},          {"МПXMLПрефикс", "  GKUZU "}, {"МПXMLДата", " 01.02.2016"},
              {"МПXMLПолучатель", office}, {"МПXMLОтправитель", "7701 "}, {"МПXMLДатаУказ", "0"}};
    const ПараметрыXML p = ПрочитатьПараметрыXML(reader());
    EXPECT_TRUE(p.XMLУникальноеИмя);
    EXPECT_EQ(p.XMLПрефиксИмени, "GKUZU");
    EXPECT_EQ(p.XMLДатаФормирования, "01.02.2016");
    EXPECT_EQ(p.XMLКодПолучателя, "051301023000");  // the office's name became its code
    EXPECT_EQ(p.XMLКодОтправителя, "7701");
    EXPECT_FALSE(p.XMLДатаВИмени);
    // A receiver the classifier does not know is kept as typed.
    values["МПXMLПолучатель"] = " Неизвестное управление ";
    EXPECT_EQ(ПрочитатьПараметрыXML(reader()).XMLКодПолучателя, "Неизвестное управление");
}

TEST_F(XmlParameters, GenerationEightDescribesOnlyTheFirstTwo) {
    switchTo(8);
    // All six values are filled in, so the empty results below come from the version and not from
    // missing input: even the "1" of the last field reads as false.
    values = {{"МПГУИД", "0"},         {"МПXMLПрефикс", "P"},      {"МПXMLДата", "01.02.2016"},
              {"МПXMLПолучатель", "x"}, {"МПXMLОтправитель", "y"}, {"МПXMLДатаУказ", "1"}};
    const ПараметрыXML p = ПрочитатьПараметрыXML(reader());
    EXPECT_FALSE(p.XMLУникальноеИмя);
    EXPECT_EQ(p.XMLПрефиксИмени, "P");
    EXPECT_EQ(p.XMLДатаФормирования, "");
    EXPECT_EQ(p.XMLКодПолучателя, "");
    EXPECT_EQ(p.XMLКодОтправителя, "");
    EXPECT_FALSE(p.XMLДатаВИмени);
}

// Each call becomes one string in a shared list, so a single comparison covers which method ran,
// in what order and with what arguments.
class RecordingEditor : public РедакторXML {
public:
    void ОткрытьФайл(const QString& path) override { calls << "file:" + path; }
    void Открыть() override { calls << "choose"; }
    void Создать() override { calls << "new"; }
    void ОткрытьНовоеОкно(const ОкноРедактораXML& w, bool modal) override {
        calls << QStringLiteral("window:%1|%2|%3|%4|%5|%6|%7")
                     .arg(w.txt, w.sd, w.sfl)
                     .arg(w.sLog)
                     .arg(w.sEncode)
                     .arg(w.sAct)
                     .arg(modal);
    }
    QStringList calls;
};

TEST(OpenXmlEditorWindow, HandsEveryValueToANewWindowAndSaysWhenNoEditorIsThere) {
    const Service<РедакторXML>::Scope none(nullptr);
    EXPECT_FALSE(ОткрытьРедакторXML(QStringLiteral("текст"), QStringLiteral("/p"), QStringLiteral("f.txt"), true,
                                    false, 1));
    // Declared before the holder that installs it, so it is destroyed after the holder, also when
    // the test ends early.
    RecordingEditor editor;
    HeldService<Service<РедакторXML>> installed;
    installed.install(editor);
    EXPECT_TRUE(ОткрытьРедакторXML(QStringLiteral("текст"), QStringLiteral("/p"), QStringLiteral("f.txt"), true,
                                   false, 1));
    EXPECT_TRUE(ОткрытьРедакторXML(QStringLiteral("<a/>"), QStringLiteral("/q"), QStringLiteral("a.xml"), false,
                                   true, 0, true));
    installed.reset();
    // The sixth argument of the call comes out last, as the modal flag: 1 in the first record, 0
    // in the second. The seventh is left out of the first call and shows there as 0.
    EXPECT_EQ(editor.calls, (QStringList{QStringLiteral("window:текст|/p|f.txt|1|0|0|1"),
                                         QStringLiteral("window:<a/>|/q|a.xml|0|1|1|0")}));
}

// The editor is handed straight to the function under test here, so no editor service has to be
// installed.
class LastXml : public testing::Test {
protected:
    TemporarySettings settings;
    ScriptedPrompter prompter;
    RecordingStatusSink status;
    RecordingEditor editor;
    QTemporaryDir folder;
};

TEST_F(LastXml, ExistingLastFileOffersItFirst) {
    // An empty file is enough, since only its path reaches the editor; what matters is that it
    // exists on disk.
    const QString last = folder.path() + "/GKUZU_1.xml";
    QFile file(last);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ЗапомнитьПоследнийФайлXML(last);
    const struct {
        // Cancel does not abandon this question: it starts a new document, while No lets the user
        // choose a file.
        Answer answer;
        QString call;
    } cases[] = {{Answer::Yes, "file:" + last}, {Answer::No, "choose"}, {Answer::Cancel, "new"}};
    for (const auto& c : cases) {
        // The recorded calls and questions are emptied in each round, otherwise the check for
        // exactly one question would fail from the second round on.
        editor.calls.clear();
        prompter.clear();
        prompter.answer(c.answer);
        ОткрытьПоследнийXML(editor);
        ASSERT_EQ(prompter.shown().size(), 1);
        EXPECT_EQ(prompter.shown()[0].buttons, MessageButtons::YesNoCancel);
        EXPECT_TRUE(prompter.shown()[0].text.startsWith("Нажмите для открытия редактора электронных документов: \r\n"
                                                        "\"Да\" - открыть последний"));
        EXPECT_EQ(editor.calls, QStringList{c.call});
        EXPECT_EQ(status.currentStatus(), "Редактор XML открыт.");
    }
}

// With the remembered file gone the answers shift: Yes chooses a file, No starts a new document,
// and Cancel opens nothing and leaves the status untouched.
TEST_F(LastXml, DeletedLastFileGivesTheSecondQuestion) {
    ЗапомнитьПоследнийФайлXML(folder.path() + "/deleted.xml");
    prompter.answer(Answer::Cancel);
    ОткрытьПоследнийXML(editor);
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_TRUE(prompter.shown()[0].text.endsWith("\"Отмена\" - не открывать."));
    EXPECT_TRUE(editor.calls.isEmpty());
    EXPECT_TRUE(status.texts().isEmpty());

    prompter.answer(Answer::Yes);
    ОткрытьПоследнийXML(editor);
    prompter.answer(Answer::No);
    ОткрытьПоследнийXML(editor);
    // The cancelled question added no call, so the list holds just the results of Yes and No, in
    // that order.
    EXPECT_EQ(editor.calls, QStringList({"choose", "new"}));
}

class RecordingExports : public ВыгрузкиXML {
public:
    void экспортXML() override { calls << "plan"; }
    void экспортСхемыКПТ() override { calls << "scheme"; }
    QStringList calls;
};

TEST(XmlExportRouting, KindZeroIsThePlanAnyOtherTheScheme) {
    RecordingExports exports;
    // The values 2 and -1 show that the scheme is the fallback for whatever is not zero, negative
    // numbers included.
    for (qint16 kind : {0, 1, 2, -1})
        экспортXMLvibor(kind, exports);
    EXPECT_EQ(exports.calls, QStringList({"plan", "scheme", "scheme", "scheme"}));
}

}  // namespace
