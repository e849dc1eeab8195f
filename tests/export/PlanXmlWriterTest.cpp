// The plan's electronic document of generation 8: a well-filled plan validates against the
// shipped schema and every value of the plan is found at its path; what is missing or wrong
// is listed with where it is in the plan.

#include <QRegularExpression>

#include <functional>

#include "ExportFixture.h"
#include "Generation8Export.h"

#include "export/ExportCheck.h"
#include "export/PlanXmlWriter.h"
#include "export/SchemaModel.h"
#include "export/ShippedSchemas.h"
#include "export/ValueText.h"
#include "platform/Paths.h"
#include "xml/SchemaValidator.h"
#include "xml/XmlNodes.h"

namespace {

class PlanXmlWriterTest : public ExportFixture {
protected:
    std::unique_ptr<ExportDocument> exportPlan() { return exportGeneration8(plan); }
};

// The texts an absolute path selects in the document ("/MP/A/@B" selects attributes): the
// value of each attribute, the text of each element and every text and attribute value below
// it.
QStringList valuesAt(const pugi::xml_document& dom, const QString& path, bool deep = false) {
    QStringList values;
    const qsizetype at = path.indexOf(QStringLiteral("/@"));
    const QString xpath = at < 0 ? path : path.left(at) + QStringLiteral("/@") + path.mid(at + 2);
    for (const pugi::xpath_node& n : selectNodes(dom, xpath)) {
        if (n.attribute()) {
            values << fromXml(n.attribute().value());
            continue;
        }
        values << nodeText(n.node());
        if (deep)
            for (const pugi::xpath_node& inner : selectNodes(n.node(), QStringLiteral(".//@*|.//text()")))
            values << (inner.attribute() ? fromXml(inner.attribute().value()) : fromXml(inner.node().value()));
    }
    return values;
}

// The value as the document may hold it: itself, as a date, a number, an area, a code of
// its classifier, a file name, or its words spread over several paths.
bool holds(const QStringList& found, int d, const QString& value) {
    const QStringList forms{value, dateForXml(value), numberForXml(value), splitArea(value).area,
                            НайтиВКлассификаторе(value, ЗаклСправочник(d)),
                            // An attached file, in the package's folder of attachments.
                            "Images/" + Paths::fileNameOf(value)};
    for (const QString& form : forms)
        if (!form.isEmpty() && found.contains(form))
            return true;
    // Words spread over sibling paths (a name, a name and an address).
    const QString joined = found.join(' ');
    for (const QString& word : value.split(QRegularExpression("[ ,]+"), Qt::SkipEmptyParts))
        if (!joined.contains(word))
            return false;
    return !found.isEmpty();
}

TEST_F(PlanXmlWriterTest, WellFilledPlanValidatesAndHoldsEveryValue) {
    fillFormedPlots();
    instance(РазделЗаключениеИнженера, 1);
    set(1, "ЗИ", "Кадастровые работы выполнены по договору.");
    auto document = exportPlan();
    EXPECT_TRUE(document->problems.empty()) << problemTexts(*document).join("\n").toStdString() << "\n"
                                            << document->bytes().left(6000).toStdString();
    const pugi::xml_node root = document->dom.document_element();
    EXPECT_EQ(nodeName(root), "MP");
    EXPECT_EQ(attributeText(root, "Version"), "08");
    EXPECT_EQ(attributeText(root, "GUID"), "0c4c3d2e-1111-4222-8333-944455556666");
    EXPECT_FALSE(attributeText(root, "NameSoftware").isEmpty());

    // Every plain value of the plan that has a path is found at one of its paths.
    int checked = 0;
    for (int s = 0; s < ЧислоРазделов; ++s)
        for (int j : plan.existingInstances(s))
            for (int d = НачалоРаздела(s); d < НачалоРаздела(s + 1); ++d) {
                const QString value = plan.value(НомерЭлемента(j, d)).trimmed();
                if (ЗаклПутьXML(d).isEmpty() || value.isEmpty() || value.startsWith('<') ||
                    ЗаклВид(d) == "Таблица")
                    continue;
                SCOPED_TRACE(ЗаклИмя(d).toStdString());
                QStringList found;
                for (const QString& path : fieldPaths(d))
                    found += valuesAt(document->dom, path, true);
                EXPECT_TRUE(holds(found, d, value)) << value.toStdString() << " not in "
                                                    << found.join(" | ").toStdString();
                ++checked;
            }
    EXPECT_GT(checked, 20);
    // The conclusion as typed, which has no path of its own: at the place of the conclusion.
    EXPECT_EQ(valuesAt(document->dom, "/MP/Conclusion"), QStringList{"Кадастровые работы выполнены по договору."});

    // Every cell of a column that has a path is found below its table's row element.
    const SchemaModel& schema = shippedSchemaModel(kSchemaMP08);
    int cells = 0;
    for (int n : plan.gridElements()) {
        const int d = ИндексОписания(n);
        if (ЗаклПутьXML(d).isEmpty())
            continue;
        const TextGrid* grid = plan.grid(n);
        const int first = *НомерНачальныйТаблицы(ЗаклИмя(d));
        const QString tablePath = fieldPaths(d).first();
        const QString row = schema.rowElement(tablePath);
        for (int g = 1; g < grid->cols(); ++g) {
            const int c = first + g - 1;
            if (ГрафПутьXML(c).isEmpty())
                continue;
            const QString path = tablePath + (row.isEmpty() ? QString() : "/" + row) + ГрафПутьXML(c);
            SCOPED_TRACE(ГрафИмя(c).toStdString());
            for (int r = 1; r < grid->rows(); ++r) {
                const QString value = grid->text(r, g).trimmed();
                if (value.isEmpty())
                    continue;
                QStringList found = valuesAt(document->dom, path);
                if (path.contains("/Borders/"))
                    found = valuesAt(document->dom, "//Borders/Border" + ГрафПутьXML(c));
                const QString code = НайтиВКлассификаторе(value, ГрафСправочник(c));
                EXPECT_TRUE(found.contains(value) || found.contains(dateForXml(value)) ||
                            found.contains(numberForXml(value)) || (!code.isEmpty() && found.contains(code)))
                    << value.toStdString() << " not in " << found.join(" | ").toStdString();
                ++cells;
            }
        }
    }
    EXPECT_GT(cells, 5);
    // The grafted fragments and the points are there.
    EXPECT_EQ(valuesAt(document->dom, "/MP/GeneralCadastralWorks/Clients/Client/Organization/INN"),
              QStringList{"7701234567"});
    EXPECT_EQ(valuesAt(document->dom, "/MP/InputData/Documents/Document/CodeDocument"), QStringList{"558101010000"});
    EXPECT_EQ(valuesAt(document->dom, "/MP/Package/FormParcels/NewParcel/Address/Region"), (QStringList{"50", "50"}));
    EXPECT_EQ(valuesAt(document->dom, "//NewContour/@Definition"), (QStringList{":ЗУ1(1)", ":ЗУ1(2)"}));
    EXPECT_EQ(selectNodes(document->dom, "//Ordinate").size(), 15u);
    EXPECT_EQ(valuesAt(document->dom, "//NewContour/EntitySpatial/@CsCode"), (QStringList{"50.1", "50.1"}));
}

TEST_F(PlanXmlWriterTest, EmptyPlanListsWhatIsRequired) {
    auto document = exportPlan();
    const QString list = problemTexts(*document).join("\n");
    ASSERT_FALSE(document->problems.empty());
    // The required fields by their captions and sections, as the user sees them.
    for (const char* key : {"КРНаименование", "КИДата", "КИФИО", "ЧУПриложФайлыНев"}) {
        const int d = field(key);
        EXPECT_TRUE(list.contains(describePlace({НомерРаздела(ЗаклРаздел(d)), 1, d}))) << key << "\n"
                                                                                     << list.toStdString();
    }
    EXPECT_FALSE(list.contains("Missing child")) << list.toStdString();
}

TEST_F(PlanXmlWriterTest, ValuesTheSchemaFixesAreWritten) {
    fillFormedPlots();
    auto document = exportPlan();
    // The unit of every area is the only one the schema allows.
    EXPECT_EQ(valuesAt(document->dom, "/MP/Package/FormParcels/NewParcel/Area/Unit"), (QStringList{"055", "055"}));
    EXPECT_EQ(valuesAt(document->dom, "//NewContour/Area/Unit"), (QStringList{"055", "055"}));
    // A table's area column alone: its unit comes from the schema.
    EXPECT_EQ(valuesAt(document->dom, "/MP/Survey/TochnAreaParcels/TochnAreaParcel/Area/Unit"), QStringList{"055"});
    EXPECT_TRUE(document->problems.empty()) << problemTexts(*document).join("\n").toStdString();
}

TEST_F(PlanXmlWriterTest, RefinedPlotGoesWhereItsKindOfRefinementSays) {
    instance(РазделУточняемыеУчастки, 1);
    set(1, "УУНомерЗемУч", "50:20:0010101:15");
    set(1, "УУНомерКвартала", "50:20:0010101");
    set(1, "УУПлощадьЗемУч", "1510");
    // The plot itself.
    set(1, "УУЭтоСмежник", НайтиВКлассификатореТекст("0", ЗаклСправочник(field("УУЭтоСмежник"))));
    auto own = exportPlan();
    EXPECT_EQ(valuesAt(own->dom, "/MP/Package/SpecifyParcel/ExistParcel/@CadastralNumber"),
              QStringList{"50:20:0010101:15"});
    EXPECT_EQ(valuesAt(own->dom, "/MP/Package/SpecifyParcel/ExistParcel/Area/Area"), QStringList{"1510"});
    // A neighbour of formed plots: below the formed plots; the area has no place there.
    fillFormedPlots();
    set(1, "УУЭтоСмежник", НайтиВКлассификатореТекст("-1", ЗаклСправочник(field("УУЭтоСмежник"))));
    auto neighbour = exportPlan();
    EXPECT_EQ(valuesAt(neighbour->dom, "/MP/Package/FormParcels/SpecifyRelatedParcel/@CadastralNumber"),
              QStringList{"50:20:0010101:15"});
    EXPECT_TRUE(selectNodes(neighbour->dom, "//ExistParcel").empty());
    const int area = field("УУПлощадьЗемУч");
    bool named = false;
    for (const ExportProblem& p : neighbour->problems)
        named = named || (p.where.field == area && p.text.contains("не выгружаются"));
    EXPECT_TRUE(named) << problemTexts(*neighbour).join("\n").toStdString();
}

// A parcel's area with its contours' list, as an extract brings it: the parcel's own number is
// written.
TEST_F(PlanXmlWriterTest, AnAreaWithItsContoursListGivesTheParcelsNumber) {
    fillFormedPlots();
    set(1, "ОУПлощадьЗемУч", "2345 кв.м ± 17 кв.м в т.ч.:\r\n(1) 2000 кв.м ± 16 кв.м\r\n(2) 345 кв.м ± 6 кв.м\r\n\r\n");
    auto document = exportPlan();
    EXPECT_EQ(valuesAt(document->dom, "//NewParcel[@Definition=':ЗУ1']/Area/Area"), QStringList{"2345"});
}

TEST_F(PlanXmlWriterTest, EmptyOptionalElementsAreLeftOut) {
    fillFormedPlots();
    set(1, "ОУНомераЗемУч", " ; - ");
    set(2, "ОУНомераЗемУч", "50:20:0010101:1; 50:20:0010101:2");
    auto document = exportPlan();
    EXPECT_TRUE(document->problems.empty()) << problemTexts(*document).join("\n").toStdString();
    EXPECT_EQ(selectNodes(document->dom, "//PrevCadastralNumbers").size(), 1u);
    EXPECT_EQ(valuesAt(document->dom, "//PrevCadastralNumbers/CadastralNumber"),
              (QStringList{"50:20:0010101:1", "50:20:0010101:2"}));
}

TEST_F(PlanXmlWriterTest, ReadingThePointTablesLeavesThePlanAsItWas) {
    fillFormedPlots();
    // Two blank rows between the contours, which the contour reading tidies in its copy.
    TextGrid* grid = plan.grid(НомерЭлемента(1, field("ОУТочкиЗемУч")));
    grid->insertRow(7);
    const TextGrid before = *grid;
    plan.УстановитьПланИзменен(false);
    auto document = exportPlan();
    EXPECT_TRUE(document->problems.empty()) << problemTexts(*document).join("\n").toStdString();
    EXPECT_FALSE(plan.ПланИзменен());
    EXPECT_TRUE(*grid == before);
    EXPECT_EQ(selectNodes(document->dom, "//NewContour").size(), 2u);
}

TEST_F(PlanXmlWriterTest, AnythingTypedAnywhereNeverBreaksTheExport) {
    // Every field and table cell that has a path, in two instances of every section, holds
    // one of a few hostile texts.
    const QStringList texts{"<Address><KLADR>", "&amp;<>\"'", "32.13.2024", QString(5000, u'я'), "-",
                            "<Clients xmlns:x=\"urn:x\"><x:Client/></Clients>", "1,5 ± x", "н", ";;;",
                            QString("строка\x0Bвторая") + QChar(0x07) + QChar(0x1B), "<a>\x01</a>",
                            QString(QChar(0xFFFF)) + "\r\nконец"};
    int k = 0;
    for (int s = 0; s < ЧислоРазделов; ++s)
        for (int j = 1; j <= 2; ++j) {
            instance(s, j);
            for (int d = НачалоРаздела(s); d < НачалоРаздела(s + 1); ++d) {
                if (ЗаклПутьXML(d).isEmpty())
                    continue;
                if (ЗаклВид(d) == "Таблица") {
                    TextGrid* grid = plan.createGrid(НомерЭлемента(j, d), 4, 8);
                    for (int r = 1; r < 4; ++r)
                        for (int c = 1; c < 8; ++c)
                            grid->setText(r, c, texts[(k++) % texts.size()]);
                } else {
                    plan.createValue(НомерЭлемента(j, d), texts[(k++) % texts.size()]);
                }
            }
        }
    auto document = exportPlan();
    EXPECT_FALSE(document->problems.empty());
    EXPECT_FALSE(document->notWritable) << problemsOf(*document);
    // What is written is XML that reads back.
    SchemaValidator reader;
    reader.loadSchema(shippedSchemaFile(kSchemaMP08));
    reader.validateStream(document->bytes());
    EXPECT_TRUE(reader.wellFormed()) << reader.errors().mid(0, 5).join("\n").toStdString();
}

struct BadInput {
    const char* name;
    std::function<void(ExportFixture&)> spoil;
    const char* key;  // the field the problem names
    const char* text; // part of the complaint
    int row = 0;
};

class PlanXmlBadInput : public PlanXmlWriterTest, public testing::WithParamInterface<BadInput> {
public:
    void spoil(const std::function<void(ExportFixture&)>& f) { f(*this); }
};

TEST_P(PlanXmlBadInput, IsListedWhereItIs) {
    fillFormedPlots();
    spoil(GetParam().spoil);
    auto document = exportPlan();
    ASSERT_FALSE(document->problems.empty());
    const int d = field(GetParam().key);
    bool named = false;
    for (const ExportProblem& p : document->problems)
        named = named || (p.where.field == d && p.text.contains(GetParam().text) &&
                          (GetParam().row == 0 || p.where.row == GetParam().row));
    EXPECT_TRUE(named) << problemTexts(*document).join("\n").toStdString();
}

// A number the plan stores with digit groups goes out whole; a text that reading refuses goes out
// as it stands (for the check to name), not joined into the number its digits would make.
TEST(NumberForXml, ReadsAsTypingReads) {
    const std::pair<const char*, const char*> cases[] = {
        {"465 143,45", "465143.45"}, {"1 234 567,89", "1234567.89"}, {"465\u00a0143,45", "465143.45"},
        {"465 14345", "465 14345"},  {"12 34", "12 34"},             {"1,5E3", "1500"},
        {"465abc", "465abc"},
    };
    for (const auto& [text, written] : cases)
        EXPECT_EQ(numberForXml(QString::fromUtf8(text)), QString::fromUtf8(written)) << text;
}

// A formed plot's point table (a square) whose cell at `row` (from 0) and `col` holds `text`.
std::function<void(ExportFixture&)> storedCoordinate(int row, int col, const char* text) {
    return [row, col, text](ExportFixture& f) {
        QList<QStringList> rows = squareRing(5000, 5000, 10, 1);
        rows[row][col] = QString::fromUtf8(text);
        f.table(2, "ОУТочкиЗемУч", rows);
    };
}

// The same square with a row inserted between its second and third corner (row 3 of the grid).
std::function<void(ExportFixture&)> insertedRow(const QStringList& cells) {
    return [cells](ExportFixture& f) {
        QList<QStringList> rows = squareRing(5000, 5000, 10, 1);
        QStringList row = cells;
        while (row.size() < rows.first().size())
            row << QString();
        rows.insert(2, row);
        f.table(2, "ОУТочкиЗемУч", rows);
    };
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanXmlBadInput,
    testing::Values(
        BadInput{"TooLong", [](ExportFixture& f) { f.set(1, "КРНаименование", QString(4001, u'я')); },
                 "КРНаименование", "длиннее допустимого"},
        BadInput{"NotADate", [](ExportFixture& f) { f.set(1, "КИДата", "32.13.2024"); }, "КИДата",
                 "не является датой"},
        BadInput{"UnclosedContour",
                 [](ExportFixture& f) {
                     QList<QStringList> rows = squareRing(5000, 5000, 10, 1);
                     rows.removeLast();
                     f.table(2, "ОУТочкиЗемУч", rows);
                 },
                 "ОУТочкиЗемУч", "не замкнут", 4},
        // A coordinate stored as typing refuses it (a wrong digit group, two groups of a number,
        // one past the bound): named at its cell, never joined into another number.
        BadInput{"StoredCoordinateOfAWrongGroup", storedCoordinate(1, 1, "5 01000"), "ОУТочкиЗемУч",
                 "значение «5 01000» не является числом", 2},
        BadInput{"StoredCoordinateOfTwoGroups", storedCoordinate(2, 2, "50 10"), "ОУТочкиЗемУч",
                 "значение «50 10» не является числом", 3},
        BadInput{"StoredCoordinatePastTheBound", storedCoordinate(1, 1, "1000000000.01"), "ОУТочкиЗемУч",
                 "значение «1000000000.01» больше допустимого по модулю (1 000 000 000)", 2},
        // A row that is neither a point nor a marker: only its Mt, only its fixing, a designation
        // alone inside the contour. Its coordinates are named, never left out in silence.
        BadInput{"MtAloneRow", insertedRow({"", "", "", "0.10"}), "ОУТочкиЗемУч", "координата точки не заполнена", 3},
        BadInput{"FixingAloneRow", insertedRow({"", "", "", "", "Закрепление отсутствует"}), "ОУТочкиЗемУч",
                 "координата точки не заполнена", 3},
        // A point's name alone inside the ring is a point without coordinates; a contour's
        // designation there ends the open chain, and the chain of two points is named.
        BadInput{"DesignationAloneInsideAContour", insertedRow({"н9"}), "ОУТочкиЗемУч", "координата точки не заполнена",
                 3},
        BadInput{"MarkerAfterAnOpenChain", insertedRow({":ЗУ1(2)"}), "ОУТочкиЗемУч",
                 "контур не имеет площади (строки 1–2)", 1},
        // A blank row inside the ring, empty or of a no-break space: named at its row.
        BadInput{"BlankRowInsideARing", insertedRow({}), "ОУТочкиЗемУч", "пустая строка внутри контура", 3},
        BadInput{"NoBreakSpaceRowInsideARing", insertedRow({"", "", "", "\u00a0"}), "ОУТочкиЗемУч",
                 "пустая строка внутри контура", 3},
        BadInput{"BrokenFragment", [](ExportFixture& f) { f.set(2, "ОУАдрес", "<Address><KLADR>5</Address>"); },
                 "ОУАдрес", "не являются правильным XML"},
        BadInput{"BadEmail", [](ExportFixture& f) { f.set(1, "КИЭлАдрес", "петров"); }, "КИЭлАдрес",
                 "не в том виде"},
        // The rule of the e-mail's pattern in words: the domain's ending of 2 to 5 letters.
        BadInput{"EmailDomainEnding", [](ExportFixture& f) { f.set(1, "КИЭлАдрес", "petrov@mail.r"); }, "КИЭлАдрес",
                 "в конце — точка и от 2 до 5 латинских букв"},
        // An address saved without its KLADR code: the remark names the code, not the address.
        BadInput{"EmptyKladr",
                 [](ExportFixture& f) {
                     f.set(1, "ОУАдрес", "<Address AddressOrLocation=\"1\"><KLADR></KLADR><Region>50</Region></Address>");
                 },
                 "ОУАдрес", "«КЛАДР»: значение не заполнено, а схема не допускает пустого значения"},
        // Texts of several lines and markup holding "<" before the bad value: the complaint is
        // still tied to the element it names.
        BadInput{"AfterMultilineMarkup",
                 [](ExportFixture& f) {
                     f.set(1, "ОУИныеСведения", "Первая строка\nвторая строка < третьей\n\nчетвертая");
                     f.set(1, "ОУАдрес",
                           "<Address AddressOrLocation=\"1\"><!-- комментарий <с угловой>\nскобкой -->"
                           "<KLADR>500000000000000</KLADR><Region>50</Region>"
                           "<Other><![CDATA[д. Ивановка <1>\nучасток 5]]></Other></Address>");
                     f.set(2, "ОУНомКадКвар", "50:20");
                 },
                 "ОУНомКадКвар", "не в том виде"}),
    [](const testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// An address whose region the plan stores as a name ("98!" and the name, as an extract brings
// it): the document takes the region's code where the regions' classifier knows the name; an
// unknown name is named in the remark without the plan's inner marker. The plan keeps its text.
struct StoredRegionCase {
    const char* name;
    const char* stored;
    const char* written;
    const char* remark;  // "" for none about the region
};

class StoredRegionTest : public ExportFixture, public testing::WithParamInterface<StoredRegionCase> {};

TEST_P(StoredRegionTest, TheDocumentTakesTheRegionsCode) {
    const StoredRegionCase& c = GetParam();
    fillFormedPlots();
    const QString address = QString("<Address AddressOrLocation=\"1\"><KLADR>500000000000000</KLADR><Region>%1</Region>"
                                    "<Other>д. Ивановка, участок 5</Other></Address>")
                                .arg(c.stored);
    set(1, "ОУАдрес", address);
    auto document = exportGeneration8(plan);
    EXPECT_EQ(valuesAt(document->dom, "/MP/Package/FormParcels/NewParcel/Address/Region"),
              (QStringList{c.written, "50"}));
    const QString list = problemTexts(*document).join("\n");
    EXPECT_FALSE(list.contains("98!")) << list.toStdString();
    if (*c.remark)
        EXPECT_TRUE(list.contains(QString::fromUtf8(c.remark))) << list.toStdString();
    else
        EXPECT_TRUE(document->problems.empty()) << list.toStdString();
    // The plan keeps what it stores.
    EXPECT_EQ(plan.value(НомерЭлемента(1, field("ОУАдрес"))), address);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, StoredRegionTest,
    testing::Values(
        StoredRegionCase{"NameInTheClassifier", "98!Ставропольский край", "26", ""},
        StoredRegionCase{"NameWithBlanks", "98! Ставропольский край ", "26", ""},
        StoredRegionCase{"CodeAsBefore", "50", "50", ""},
        StoredRegionCase{"UnknownName", "98!Ставропольская губерния", "Ставропольская губерния",
                         "регион «Ставропольская губерния» не найден в справочнике регионов"}),
    [](const testing::TestParamInfo<StoredRegionCase>& info) { return std::string(info.param.name); });

}  // namespace

// The pieces of an adjacent refined plot: written as the ring they form end to start, each point
// once (the point where two pieces meet is not repeated); pieces that do not join end to start (one
// typed the other way, one out of its order, the middle one left out) are named at the piece that
// breaks the chain and nothing of them is written as a ring; the heading «Части границы» writes
// before the sides (the plot's designation alone) names no point.
TEST_F(PlanXmlWriterTest, APlotsPiecesAreWrittenAsTheirRingEachPointOnce) {
    fillFormedPlots();
    instance(РазделУточняемыеУчастки, 1);
    set(1, "УУНомерЗемУч", "50:20:0010101:15");
    set(1, "УУНомерКвартала", "50:20:0010101");
    set(1, "УУЭтоСмежник", НайтиВКлассификатореТекст("-1", ЗаклСправочник(field("УУЭтоСмежник"))));
    // The whole boundary refined.
    set(1, "УУТипСмежника", НайтиВКлассификатореТекст("1", ЗаклСправочник(field("УУТипСмежника"))));
    const auto у = [](const char* name, int x, int y) {
        return QStringList{name, name, QString::number(x), QString::number(y), QString::number(x), QString::number(y), "0.1"};
    };
    const QStringList L1 = у("1", 0, 0), L2 = у("2", 0, 60), L3 = у("3", 20, 60), L4 = у("4", 20, 40),
                      L5 = у("5", 40, 40), L6 = у("6", 40, 0), пусто{""};
    table(1, "УУТочки", {L1, L2, L3, пусто, L3, L4, L5, пусто, L5, L6, L1});
    table(1, "УУГраницы", {{"50:20:0010101:15"}, {"1", "2", "60.00"}, {"2", "3", "20.00"}, {"3", "4", "20.00"},
                          {"4", "5", "20.00"}, {"5", "6", "40.00"}, {"6", "1", "40.00"}});
    auto document = exportPlan();
    const QString problems = problemTexts(*document).join("\n");
    EXPECT_FALSE(problems.contains("части границы")) << problems.toStdString();
    EXPECT_FALSE(problems.contains("не найдены на одном контуре")) << problems.toStdString();
    EXPECT_EQ(valuesAt(document->dom, "//SpecifyRelatedParcel//NewOrdinate/@NumGeopoint"),
              (QStringList{"1", "2", "3", "4", "5", "6", "1"}));

    struct Broken {
        const char* name;
        QList<QStringList> rows;
        int row;
        const char* words;
    };
    const Broken broken[] = {
        {"a piece typed the other way", {L1, L2, L3, пусто, L5, L4, L3, пусто, L5, L6, L1}, 5,
         "строка 5: часть границы набрана в обратном направлении"},
        {"a piece out of its order", {L1, L2, пусто, L4, L5, пусто, L2, L3, L4, пусто, L5, L6, L1}, 4,
         "строка 4: часть границы начинается не в той точке, где закончилась предыдущая часть (строка 2)"},
        {"the middle piece left out", {L1, L2, L3, пусто, L5, L6, L1}, 5,
         "строка 5: часть границы начинается не в той точке, где закончилась предыдущая часть (строка 3)"},
    };
    for (const Broken& b : broken) {
        SCOPED_TRACE(b.name);
        table(1, "УУТочки", b.rows);
        document = exportPlan();
        bool named = false;
        for (const ExportProblem& p : document->problems)
            named = named || (p.where.row == b.row &&
                              p.text.contains(QStringLiteral("части границы не образуют замкнутый контур: ") +
                                              QString::fromUtf8(b.words)));
        EXPECT_TRUE(named) << problemTexts(*document).join("\n").toStdString();
        EXPECT_TRUE(selectNodes(document->dom, "//SpecifyRelatedParcel//NewOrdinate").empty());
    }
}
