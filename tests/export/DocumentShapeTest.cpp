// What shapes the written document beyond the plan's values: the settings of «Содержание»
// (closed rings, a dash for a border without description, the file's encoding, relative paths
// of attached files, a relative XML folder), the characters XML 1.0 cannot hold, a text that
// does not parse, the conclusion, a refined plot's approximal neighbour, the names from the
// engineer's record and the code of a plot's coordinate system.

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "ExportFixture.h"
#include "Generation8Export.h"

#include "export/DocumentExport.h"
#include "export/ExportCheck.h"
#include "export/ExportFile.h"
#include "export/PlanXmlWriter.h"
#include "export/ProblemList.h"
#include "export/ShippedSchemas.h"
#include "platform/Paths.h"
#include "platform/ScriptedPrompter.h"
#include "platform/StatusSink.h"
#include "support/QtPrinters.h"
#include "xml/SchemaValidator.h"
#include "xml/XmlDocument.h"
#include "xml/XmlNodes.h"

namespace {

const QString kGuid = QStringLiteral("0c4c3d2e-1111-4222-8333-944455556666");

class DocumentShape : public ExportFixture {
protected:
    void SetUp() override {
        ExportFixture::SetUp();
        exporter.setGuidSource([] { return kGuid; });
    }
    QStringList values(const ExportDocument& document, const QString& xpath) const {
        QStringList found;
        for (const pugi::xpath_node& n : selectNodes(document.dom, xpath))
            found << (n.attribute() ? fromXml(n.attribute().value()) : nodeText(n.node()));
        return found;
    }
    bool named(const ExportDocument& document, const QString& key, const QString& text) {
        const int d = field(key);
        for (const ExportProblem& p : document.problems)
            if (p.where.field == d && p.text.contains(text))
                return true;
        return false;
    }
    // The written bytes parse as XML 1.0.
    static bool parses(const QByteArray& bytes) {
        SchemaValidator validator;
        validator.loadSchema(shippedSchemaFile(kSchemaMP08));
        validator.validateStream(bytes);
        return validator.wellFormed();
    }

    ScriptedPrompter prompter;
    RecordingStatusSink status;
    ВыгрузкаДокументов exporter{plan};
};

TEST_F(DocumentShape, ClosedRingsAndDashesAsTheSettingsSay) {
    fillFormedPlots(1, false);
    // The table leaves the closing point out; one border has no description.
    QList<QStringList> ring = squareRing(1000.0, 2000.0, 30.0, 1);
    ring.removeLast();
    table(1, "ОУТочкиЗемУч", ring);
    table(1, "ОУГраницыЗемУч", {{"н1", "н2", "30.00", ""}});
    auto open = exportGeneration8(plan);
    EXPECT_TRUE(named(*open, "ОУТочкиЗемУч", "не замкнут")) << problemsOf(*open);
    EXPECT_TRUE(values(*open, "//Border/Edge/Definition").isEmpty());

    set(1, "МПXMLЗамыкать", "1");
    set(1, "XMLПрочеркГраницы", "1");
    auto closed = exportGeneration8(plan);
    EXPECT_TRUE(closed->problems.empty()) << problemsOf(*closed);
    const QStringList x = values(*closed, "//NewParcel/EntitySpatial/SpatialElement/SpelementUnit/Ordinate/@X");
    ASSERT_EQ(x.size(), 5);
    EXPECT_EQ(x.first(), x.last());
    EXPECT_EQ(values(*closed, "//Border/Edge/Definition"), QStringList{"-"});
}

// A row of a no-break space inside a ring (a pasted cell) is a gap: the check names it, and the
// plot is written as its one ring of five points, never as two contours of two points.
TEST_F(DocumentShape, AGapInsideARingIsNamedAndTheRingWrittenWhole) {
    fillFormedPlots(1, false);
    QList<QStringList> ring = squareRing(1000.0, 2000.0, 30.0, 1);
    ring.insert(2, {"", "", "", "\u00a0"});
    table(1, "ОУТочкиЗемУч", ring);
    auto document = exportGeneration8(plan);
    EXPECT_TRUE(named(*document, "ОУТочкиЗемУч", "пустая строка внутри контура")) << problemsOf(*document);
    EXPECT_FALSE(named(*document, "ОУТочкиЗемУч", "не замкнут")) << problemsOf(*document);
    const QStringList x = values(*document, "//NewParcel/EntitySpatial/SpatialElement/SpelementUnit/Ordinate/@X");
    ASSERT_EQ(x.size(), 5);
    EXPECT_EQ(x.first(), x.last());
}

TEST_F(DocumentShape, TheFileInTheEncodingAsked) {
    QTemporaryDir folder;
    fillFormedPlots();
    // Formulas in characters the code page holds.
    table(1, "ИРТочностьТочек", {{":ЗУ1", "", "Mt = 0.10"}});
    table(1, "ИРТочностьПлощади", {{":ЗУ1", "1500", "dP = 3,5 * Mt * sqrt(P)"}});
    set(1, "МППутьXMLПапка", folder.path());
    set(1, "МПXMLКодировка", "windows-1251");
    экспортXMLvibor(0, exporter);
    ASSERT_FALSE(exporter.lastFile().isEmpty()) << prompter.texts().join('\n').toStdString();
    QFile file(exporter.lastFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"windows-1251\"?>"));
    XmlDocument written;
    ASSERT_TRUE(written.loadBytes(bytes));
    EXPECT_EQ(nodeText(selectSingleNode(written.dom(), "//Contractor/FamilyName").node()), "Петров");

    // A character the encoding cannot hold: listed, and the file is not offered.
    set(1, "КРЦель", "Цель 😀");
    prompter.answer(Answer::Yes);
    экспортXMLvibor(0, exporter);
    EXPECT_TRUE(exporter.lastFile().isEmpty());
    EXPECT_TRUE(prompter.texts().last().contains(ЗаписьНевозможна)) << prompter.texts().join('\n').toStdString();
    bool listed = false;
    for (const ExportProblem& p : exporter.lastProblems())
        listed = listed || (p.where.field == field("МПXMLКодировка") && p.text.contains("windows-1251"));
    EXPECT_TRUE(listed);
}

TEST_F(DocumentShape, RelativeFoldersAndAttachedFiles) {
    EXPECT_EQ(xmlFolder("Выгрузка/2024"), Paths::inDataRoot("Выгрузка/2024"));
    EXPECT_EQ(xmlFolder(""), Paths::inDataRoot(ИменаПапок::Экспорт));
    EXPECT_EQ(xmlFolder("C:\\Экспорт"), Paths::inDataRoot(ИменаПапок::Экспорт));

    fillFormedPlots();
    // A drawing that is not there is named by its field.
    set(1, "ЧУПриложФайлыНев", "/нет/такого/Чертеж.pdf");
    auto missing = exportGeneration8(plan);
    EXPECT_TRUE(named(*missing, "ЧУПриложФайлыНев", "не найден")) << problemsOf(*missing);

    // Below the document's folder the file is named relative to it when the plan asks so.
    QTemporaryDir folder;
    QDir(folder.path()).mkpath("Приложения");
    const QString drawing = folder.path() + "/Приложения/Чертеж.pdf";
    QFile(drawing).open(QIODevice::WriteOnly);
    set(1, "ЧУПриложФайлыНев", drawing);
    const SchemaModel& schema = shippedSchemaModel(kSchemaMP08);
    const auto names = [&] {
        PlanXmlWriter writer(plan, schema);
        writer.setFolder(folder.path());
        auto document = writer.write({kGuid, "b", "1"});
        return values(*document, "//AppliedFile/@Name");
    };
    // The document names each file where its package puts it: in the folder of «Имя вложенной
    // папки в ZIP-архиве» ("Images" when empty); a single point names it beside the document,
    // by its path below it when the plan asks for relative paths.
    struct Case {
        const char* folder;
        const char* relative;
        const char* name;
    };
    for (const Case& c : {Case{"", "0", "Images/Чертеж.pdf"}, Case{"", "1", "Images/Чертеж.pdf"},
                          Case{".", "0", "Чертеж.pdf"}, Case{".", "1", "Приложения/Чертеж.pdf"},
                          Case{" Сканы ", "0", "Сканы/Чертеж.pdf"}, Case{"Сканы/", "1", "Сканы/Чертеж.pdf"}}) {
        set(1, "XMLВложПапка", c.folder);
        set(1, "XMLПутьЗаменить", c.relative);
        EXPECT_EQ(names(), QStringList{c.name}) << c.folder << " " << c.relative;
    }
}

TEST_F(DocumentShape, TheFilesOfADocumentsTextAreNamedWhereThePackagePutsThem) {
    fillFormedPlots();
    // A document of the source data as its editor keeps it: the file by its name alone.
    table(1, "ИДДокументы",
          {{"Выписка", "", "<Document><CodeDocument>558101010000</CodeDocument><Name>Выписка</Name>"
                           "<Number>1</Number><Date>2024-01-10</Date><AppliedFile Name=\"Выписка.pdf\"/></Document>"}});
    for (const auto& [folder, name] : {std::pair{"", "Images/Выписка.pdf"}, std::pair{".", "Выписка.pdf"},
                                       std::pair{"Док", "Док/Выписка.pdf"}}) {
        set(1, "XMLВложПапка", folder);
        auto document = exportGeneration8(plan);
        EXPECT_EQ(values(*document, "//Document/AppliedFile/@Name"), QStringList{name}) << folder;
    }
}

TEST_F(DocumentShape, ControlCharactersNeverMakeTheDocumentUnreadable) {
    fillFormedPlots();
    set(1, "КРНаименование", QString("Цель\x0Bработ") + QChar(0x07) + QChar(0x1B) + QChar(0x0C) + "конец");
    auto document = exportGeneration8(plan);
    EXPECT_TRUE(parses(document->bytes()));
    EXPECT_FALSE(document->notWritable);
    EXPECT_TRUE(named(*document, "КРНаименование", "управляющие символы")) << problemsOf(*document);
    EXPECT_EQ(values(*document, "/MP/GeneralCadastralWorks/Reason"), QStringList{"Цель\r\nработ\r\nконец"});
}

TEST_F(DocumentShape, LineBreaksOfAnAttributeReadBack) {
    fillFormedPlots();
    set(1, "ОУВидИспользованияВидДок", "Для ведения\r\nличного подсобного хозяйства");
    auto document = exportGeneration8(plan);
    XmlDocument written;
    ASSERT_TRUE(written.loadBytes(document->bytes()));
    EXPECT_EQ(attributeText(selectSingleNode(written.dom(), "//NewParcel//Utilization[@ByDoc]").node(), "ByDoc"),
              "Для ведения\r\nличного подсобного хозяйства");
}

TEST_F(DocumentShape, AnUnreadableTextIsNamedAndNeverWritten) {
    ExportDocument document;
    pugi::xml_node root = document.dom.append_child("MP");
    pugi::xml_node broken = root.append_child("GeneralCadastralWorks");
    document.setOrigin(broken, {РазделТитульныйЛист, 1, field("КРЦель")});
    // A name the DOM takes but XML does not.
    broken.append_child("Reason a").text().set("x");
    const SchemaModel& schema = shippedSchemaModel(kSchemaMP08);
    ExportCheck(schema, shippedSchemaValidator(kSchemaMP08), planFieldsForPath).check(document);
    EXPECT_TRUE(document.notWritable);
    int unreadable = 0;
    for (const ExportProblem& p : document.problems)
        if (p.text.contains("не может быть прочитан")) {
            ++unreadable;
            EXPECT_EQ(p.where.field, field("КРЦель"));
        }
    EXPECT_EQ(unreadable, 1) << problemsOf(document);
}

TEST_F(DocumentShape, ConclusionAsTyped) {
    fillFormedPlots();
    instance(РазделЗаключениеИнженера, 1);
    set(1, "ЗИ", "Заключение\r\nв две строки");
    auto document = exportGeneration8(plan);
    EXPECT_TRUE(document->problems.empty()) << problemsOf(*document);
    EXPECT_EQ(values(*document, "/MP/Conclusion"), QStringList{"Заключение\r\nв две строки"});
    // The composed one wins once the calculation has filled it.
    set(1, "ЗИПолный", "Полное заключение");
    EXPECT_EQ(values(*exportGeneration8(plan), "/MP/Conclusion"), QStringList{"Полное заключение"});
}

TEST_F(DocumentShape, SystemCodeFromTheTableOfSystems) {
    fillFormedPlots(1, false);
    set(1, "ОУКодСК", "");
    table(1, "ИДСистемыКоординат", {{"МСК-50, зона 1", "50.1"}});
    auto document = exportGeneration8(plan);
    EXPECT_TRUE(document->problems.empty()) << problemsOf(*document);
    EXPECT_EQ(values(*document, "//NewParcel/EntitySpatial/@CsCode"), QStringList{"50.1"});
    // A code typed into the plot wins.
    set(1, "ОУКодСК", "50.2");
    EXPECT_EQ(values(*exportGeneration8(plan), "//NewParcel/EntitySpatial/@CsCode"), QStringList{"50.2"});
}

TEST_F(DocumentShape, EngineersNamesFromTheRecordAndAmbiguousSplitsListed) {
    fillFormedPlots();
    // Typed by hand: four words, a comma inside the quoted name.
    set(1, "КИФИО", "Ван Дамм Жан Клод");
    set(1, "КИЮрЛицо", "ООО «Кадастр, геодезия», г. Москва");
    auto typed = exportGeneration8(plan);
    EXPECT_TRUE(named(*typed, "КИФИО", "больше слов")) << problemsOf(*typed);
    EXPECT_TRUE(named(*typed, "КИЮрЛицо", "внутри кавычек")) << problemsOf(*typed);
    // Written by the record editor: its items give each part.
    set(1, "ТЛСведИн", "Ф'Физическое лицо'Ван Дамм'Жан Клод''12345'+7 900'Москва'a@b.ru'ООО «Кадастр, геодезия»'"
                       "г. Москва'12345678901'СРО'");
    set(1, "КИФИО", "Ван Дамм Жан Клод");
    auto recorded = exportGeneration8(plan);
    EXPECT_FALSE(named(*recorded, "КИФИО", "больше слов"));
    EXPECT_FALSE(named(*recorded, "КИЮрЛицо", "кавычек"));
    EXPECT_FALSE(named(*recorded, "ТЛСведИн", "в редакторе поля")) << problemsOf(*recorded);
    EXPECT_EQ(values(*recorded, "//Contractor/FamilyName"), QStringList{"Ван Дамм"});
    EXPECT_EQ(values(*recorded, "//Contractor/FirstName"), QStringList{"Жан Клод"});
    EXPECT_EQ(values(*recorded, "//Contractor/Organization/Name"), QStringList{"ООО «Кадастр, геодезия»"});
    EXPECT_EQ(values(*recorded, "//Contractor/Organization/AddressOrganization"), QStringList{"г. Москва"});
}

TEST_F(DocumentShape, ApproximalNeighbourOfARefinementWithoutFormedPlots) {
    fillFormedPlots(0);
    set(1, "ОУСпособТ", "");
    const auto refined = [this](int j, const char* kind, const QString& number, double x0) {
        instance(РазделУточняемыеУчастки, j);
        set(j, "УУЭтоСмежник", НайтиВКлассификатореТекст(kind, ЗаклСправочник(field("УУЭтоСмежник"))));
        set(j, "УУНомерЗемУч", number);
        set(j, "УУНомерКвартала", "50:20:0010101");
        set(j, "УУЧастиСК", "МСК-50, зона 1");
        set(j, "УУКодСК", "50.1");
        set(j, "УУПлощадьЗемУч", "400 ± 7");
        set(j, "УУПлощадьКадастрЗемУ", "390");
        set(j, "УУПлощадьРасхождение", "10");
        QList<QStringList> rows;
        for (const QStringList& corner : squareRing(x0, 2000.0, 20.0, 1))
            rows << QStringList{corner[0], "", corner[1], corner[2], corner[1], corner[2], "0.10", corner[4]};
        table(j, "УУТочки", rows);
    };
    refined(1, "0", "50:20:0010101:15", 1000.0);
    refined(2, "2", "50:20:0010101:16", 1020.0);
    auto document = exportGeneration8(plan);
    EXPECT_TRUE(document->problems.empty()) << problemsOf(*document);
    EXPECT_EQ(values(*document, "/MP/Package/SpecifyParcel/SpecifyParcelApproximal/ExistParcel/@CadastralNumber"),
              QStringList{"50:20:0010101:16"});
    EXPECT_TRUE(selectNodes(document->dom, "//FormParcels").empty());
}

TEST_F(DocumentShape, ProblemsOfAnIncompletePlanAreRussian) {
    // A required element left out in the middle, values of wrong kinds.
    fillIncompletePlan();
    set(1, "ОУПлощадьЗемУч", "много");
    auto document = exportGeneration8(plan);
    ASSERT_FALSE(document->problems.empty());
    static const QRegularExpression english(
        "\\b(Element|element|expected|Expected|attribute|value|type|facet|not|is|valid|Missing)\\b");
    for (const ExportProblem& p : document->problems) {
        const QString line = describeProblem(p);
        EXPECT_FALSE(english.match(line).hasMatch()) << line.toStdString();
    }
    // The missing block is listed once, by its field, with no complaint about what follows it.
    EXPECT_TRUE(named(*document, "ОУНомКадКвар", "не заполнено")) << problemsOf(*document);
    EXPECT_FALSE(problemTexts(*document).join('\n').contains("не допускаются схемой")) << problemsOf(*document);
}

TEST_F(DocumentShape, ComplaintKindsInPlainWords) {
    const SchemaModel& schema = shippedSchemaModel(kSchemaMP08);
    ExportCheck check(schema, shippedSchemaValidator(kSchemaMP08), planFieldsForPath);
    struct Kind {
        const char* message;
        const char* words;
    };
    const Kind kinds[] = {
        {"Element 'SNILS': '123' is not a valid value of the atomic type 'SNILSType'.", "не подходит к виду"},
        {"Element 'Area': This element is not expected. Expected is ( CadastralBlock ).", "ожидаются"},
        {"Element 'Reason': This element is not expected.", "не допускаются схемой"},
        {"Element 'Area': [facet 'maxInclusive'] The value '5' is greater than the maximum value allowed ('4').",
         "вне допустимых пределов"},
        {"Element 'Clients': Character content other than whitespace is not allowed because the content type is "
         "'element-only'.",
         "только вложенные"},
        {"Element 'X': something libxml2 says otherwise.", "не соответствуют схеме"},
        {"Element 'SNILS': [facet 'length'] The value has a length of '3'; this differs from the allowed length of "
         "'11'.",
         "3 знаков, нужно ровно 11"},
    };
    for (const Kind& k : kinds) {
        const QString words = check.plainWords(k.message, "/MP/Package/FormParcels/NewParcel/Area");
        EXPECT_TRUE(words.contains(QString::fromUtf8(k.words))) << words.toStdString();
        EXPECT_FALSE(words.contains("Element")) << words.toStdString();
    }
}

}  // namespace
