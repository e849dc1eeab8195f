#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "ExtractRingsInWindow.h"
#include "platform/TextFile.h"
#include "xml/SchemaValidator.h"

namespace {

// The registry's schema of a fixture, where the registry lies beside the project: the fixture
// must be valid against it.
void проверитьПоСхеме(const QString& path, const QString& schema) {
    const QString file = TESSERA_SHARED_DIR "/registry/schemas/" + schema;
    if (!QFile::exists(file))
        return;
    SchemaValidator validator;
    ASSERT_TRUE(validator.loadSchema(file)) << validator.errors().join('\n').toStdString();
    EXPECT_TRUE(validator.validateFile(path)) << validator.errors().join('\n').toStdString();
}

// The plan filled as an engineer fills it, then its document of the "Версия 08" schema: valid, and
// one name for each place of the formed plot, one place for each name. The areas of its contours.
// `прочее`: a problem of the plot's other data that the extract brings and the fill leaves (the
// older layout's permitted use beside the one the fill gives).
std::vector<double> экспорт(const QString& прочее = {}) {
    using namespace extract_rings_test;
    ЗаполнениеПлана(currentPlan()).fillFormedPlots(1, false, false);
    const auto document = exportGeneration8(currentPlan());
    const QString problems = QString::fromStdString(problemsOf(*document));
    EXPECT_TRUE(document->problems.empty() || (!прочее.isEmpty() && problems.contains(прочее) &&
                                               !problems.contains(QStringLiteral("характерных точках"))))
        << problems.toStdString();
    EXPECT_EQ(двойныеИмена(именаМест(document->dom)), QStringList{}) << document->bytes().toStdString();
    return площадиЭкспорта(document->dom);
}

}  // namespace

// "Импорт сведений из XML-файла..." of a plot of three contours whose points carry only their
// ordinals, counted from 1 in each contour: the second and third contours meet at a vertex the
// first lacks, where the ordinals of both name other places of the first. Every point there
// takes one number, in the table and in the export; every contour arrives, also from an extract of
// the older layout declared a unified land use that lists its contours ("Contours"), imported with
// each parcel onto a tab of its own, and its note names the layout's own attribute.
TEST(ExtractOneNameInWindow, APlaceWhoseOrdinalWasSetAsideHasOneNameInEveryContour) {
    using namespace extract_rings_test;
    QTemporaryDir dir;
    const QString lower = dir.filePath("three_contours.xml");
    // The third square's north-west corner is the second's south-east one.
    ASSERT_TRUE(TextFile::writeBytes(
        lower, кптКонтуров({кольцо(1000, 1000, 60, 0), кольцо(1000, 1100, 40, 0), кольцо(960, 1140, 40, 0)}, true)));
    const QString kvzu = TESSERA_TEST_DATA_DIR "/import/kvzu07_ordinals_three_contours.xml";
    const QString older = TESSERA_TEST_DATA_DIR "/import/older_kv04_unified_contours.xml";
    проверитьПоСхеме(kvzu, "KVZU_v07/KVZU/KVZU_v07.xsd");
    проверитьПоСхеме(older, "V04_STD_Region_Cadastr_KV/STD_Region_Cadastr_KV.xsd");
    struct Случай {
        const char* name;
        QString path;
        QString number;  // the attribute of a point's own number the notes name
        QString other;   // a problem of the export that is not about the points
    };
    const Случай cases[] = {
        {"a lower-case extract", lower, "\"num_geopoint\"", {}},
        {"an extract of the 2015 schemas", kvzu, "\"NumGeopoint\"", {}},
        {"an older extract of a unified land use", older, "\"Num_Geopoint\"",
         "«Вид разрешенного использования земельного участка в соответствии с классификатором"},
    };
    for (const Случай& c : cases) {
        SCOPED_TRACE(c.name);
        ИмпортВыписки import;
        if (!import.импортировать(c.path, "extract-one-name-note"))
            GTEST_SKIP() << "the platform gives no window the focus";
        const QString notes = import.notes.join('\n');
        EXPECT_EQ(notes.count(" точки без обозначения (" + c.number + ") названы по порядковым номерам"), 2)
            << notes.toStdString();
        const QStringList rows = точки();
        EXPECT_EQ(rows.size() - rows.count(QString()), 15) << rows.join('\n').toStdString();
        EXPECT_EQ(двойныеИмена(именаСтрок(rows)), QStringList{}) << rows.join('\n').toStdString();
        EXPECT_EQ(экспорт(c.other), (std::vector<double>{3600, 1600, 1600}));
    }
}

// "Импорт сведений из XML-файла..." of a contour whose hole renumbers its ordinals and holds two
// islands, each touching a corner of the hole: one with an ordinal there that names another place
// of the outer boundary, one with an ordinal no other place has. Each corner keeps the one name
// the hole gives it, in the islands' contours too, and the export names each place once.
TEST(ExtractOneNameInWindow, AnIslandTakesTheNameOfTheHoleCornerItTouches) {
    using namespace extract_rings_test;
    QTemporaryDir dir;
    const QString path = dir.filePath("islands_at_corners.xml");
    // The hole's corners (1080, 1080) and (1020, 1020): the first island's fifth vertex, the second
    // island's second.
    const QByteArray islands =
        многоугольник({{1070, 1050}, {1050, 1040}, {1040, 1060}, {1060, 1070}, {1080, 1080}}, 0) +
        многоугольник({{1030, 1035}, {1020, 1020}, {1035, 1030}}, 0);
    ASSERT_TRUE(TextFile::writeBytes(path, кпт(кольцо(1000, 1000, 100, 0) + кольцо(1020, 1020, 60, 0) + islands)));
    ИмпортВыписки import;
    if (!import.импортировать(path, "extract-island-corner-note"))
        GTEST_SKIP() << "the platform gives no window the focus";
    ASSERT_FALSE(import.notes.isEmpty());
    EXPECT_TRUE(import.notes.join(u'\n').contains("записаны отдельными контурами \"77:02:0002002:7(2)\", "
                                              "\"77:02:0002002:7(3)\"."))
        << import.notes.join('\n').toStdString();
    const QStringList rows = точки();
    EXPECT_EQ(двойныеИмена(именаСтрок(rows)), QStringList{}) << rows.join('\n').toStdString();
    EXPECT_EQ(экспорт(), (std::vector<double>{6400, 750, 62.5}));
}

// "Импорт сведений из XML-файла..." of one contour whose rings are listed as the outer boundary, its
// hole, two islands in the hole and then each island's hole: each island becomes a contour of its
// own holding its own hole, so the export gives each contour its area.
TEST(ExtractOneNameInWindow, EachHoleOfAnIslandGoesToTheIslandThatHoldsIt) {
    using namespace extract_rings_test;
    QTemporaryDir dir;
    const QString path = dir.filePath("islands_with_holes.xml");
    const auto прямоугольник = [](double x0, double y0, double dx, double dy, int first) {
        return многоугольник({{x0 + dx, y0}, {x0 + dx, y0 + dy}, {x0, y0 + dy}, {x0, y0}}, first);
    };
    ASSERT_TRUE(TextFile::writeBytes(path, кпт(прямоугольник(1000, 1000, 100, 200, 1) +   // outer: 20000
                                               прямоугольник(1010, 1010, 80, 180, 11) +   // hole: 14400
                                               прямоугольник(1020, 1020, 60, 70, 21) +    // island A: 4200
                                               прямоугольник(1020, 1110, 60, 70, 31) +    // island B: 4200
                                               прямоугольник(1040, 1040, 20, 20, 41) +    // A's hole: 400
                                               прямоугольник(1040, 1130, 20, 10, 51))));  // B's hole: 200
    ИмпортВыписки import;
    if (!import.импортировать(path, "extract-island-holes-note"))
        GTEST_SKIP() << "the platform gives no window the focus";
    EXPECT_EQ(import.notes, QStringList{"В контуре \"77:02:0002002:7\" кольца внутри внутренних границ записаны "
                                        "отдельными контурами \"77:02:0002002:7(2)\", \"77:02:0002002:7(3)\"."});
    EXPECT_EQ(экспорт(), (std::vector<double>{5600, 3800, 4000}));
}

// "Импорт сведений из XML-файла..." of an extract of zones into the drawing of the plots: a zone of
// two contours that share a vertex, their points given only their ordinals, is one object: the
// shared place has one name, and no name stands at two places of the drawing's points.
TEST(ExtractOneNameInWindow, AZoneNumbersItsContoursAsOneObject) {
    using namespace extract_rings_test;
    QTemporaryDir dir;
    const QString path = dir.filePath("zone.xml");
    // The second square's north-west corner is the first's south-east one.
    ASSERT_TRUE(TextFile::writeBytes(path, зона({кольцо(1000, 1000, 60, 0), кольцо(960, 1060, 40, 0)})));
    ИмпортВыписки import;
    if (!import.импортировать(path, "extract-zone-note", "ЧертежУчастков"))
        GTEST_SKIP() << "the platform gives no window the focus";
    const QStringList rows = строкиТочек("ЧУТочки", 2, 3, 4);
    EXPECT_EQ(rows.size() - rows.count(QString()), 10) << rows.join('\n').toStdString();
    EXPECT_EQ(двойныеИмена(именаСтрок(rows)), QStringList{}) << rows.join('\n').toStdString();
    // The first contour names its corners by their ordinals; the second takes "3" where it meets it.
    EXPECT_TRUE(rows.contains("3|1000.00|1060.00")) << rows.join('\n').toStdString();
}

// "Импорт сведений из XML-файла..." of the registry's plan of territory (KPT 10), cut to its parcel
// 47:20:0835002:274: a boundary of 28 points and a hole of 4, each ring's points numbered from 1 by
// "SuNmb", which the registry's schema calls the order of the walk («порядок обхода»). Every place
// of the parcel in the file arrives with one name and no name stands at two places, in the table
// and in the document of the plan: the boundary keeps the file's numbers, the hole's points, whose
// numbers 1 to 4 name corners of the boundary, are numbered by the program past them, and the
// import says so.
TEST(ExtractOneNameInWindow, AHoleARegistryExtractNumbersFromOneAgainGetsNumbersOfItsOwn) {
    using namespace extract_rings_test;
    QFile sample(TESSERA_SHARED_DIR "/registry/samples/kpt10_cadastral_block.xml");
    if (!sample.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "the registry samples (../shared/registry/samples) are not there";
    QByteArray text = sample.readAll();
    const QByteArray open = "<Parcels>", close = "</Parcels>";
    const qsizetype from = text.indexOf(open) + open.size(), to = text.indexOf(close);
    const qsizetype at = text.indexOf("<Parcel CadastralNumber=\"47:20:0835002:274\"");
    ASSERT_TRUE(from > open.size() && at > from && at < to);
    const QByteArray parcel = text.mid(at, text.indexOf("</Parcel>", at) + qsizetype(strlen("</Parcel>")) - at);
    text.replace(from, to - from, parcel);
    QTemporaryDir dir;
    const QString path = dir.filePath("kpt10_parcel_274.xml");
    ASSERT_TRUE(TextFile::writeBytes(path, text));

    // The places of the file's rings, each with the number the file gives it ("X Y" as the table
    // writes them).
    pugi::xml_document document;
    ASSERT_TRUE(document.load_buffer(parcel.constData(), size_t(parcel.size())));
    QList<QMap<QString, QString>> rings;
    for (const pugi::xpath_node& ring : document.select_nodes("//EntitySpatial/*[local-name()='SpatialElement']")) {
        QMap<QString, QString> places;
        for (const pugi::xpath_node& unit : ring.node().select_nodes("*[local-name()='SpelementUnit']")) {
            const pugi::xml_node o = unit.node().first_child();
            places.insert(QString::number(o.attribute("X").as_double(), 'f', 2) + u' ' +
                              QString::number(o.attribute("Y").as_double(), 'f', 2),
                          QString::fromUtf8(unit.node().attribute("SuNmb").value()));
        }
        rings << places;
    }
    ASSERT_EQ(rings.size(), 2);
    ASSERT_EQ(rings[0].size(), 28);
    ASSERT_EQ(rings[1].size(), 4);
    ASSERT_EQ(QSet<QString>(rings[1].cbegin(), rings[1].cend()), (QSet<QString>{"1", "2", "3", "4"}));

    ИмпортВыписки import;
    if (!import.импортировать(path, "extract-registry-hole-note"))
        GTEST_SKIP() << "the platform gives no window the focus";
    EXPECT_EQ(import.notes, QStringList{"В контуре \"47:20:0835002:274\" точки без обозначения (\"NumGeopoint\") "
                                        "названы по порядковым номерам, которые повторяются в разных местах: точкам "
                                        "даны свои номера (мест: 4)."});
    const QStringList rows = точки();
    const QMap<QString, QSet<QString>> names = именаСтрок(rows);
    EXPECT_EQ(двойныеИмена(names), QStringList{}) << rows.join('\n').toStdString();
    QSet<QString> places(names.keyBegin(), names.keyEnd());
    EXPECT_EQ(places, QSet<QString>(rings[0].keyBegin(), rings[0].keyEnd()) +
                          QSet<QString>(rings[1].keyBegin(), rings[1].keyEnd()));
    // The boundary keeps the file's numbers; the hole's points take the numbers of new points the
    // import options give («у нумеруемых»: "н" and the next number), which no corner of the
    // boundary has.
    for (auto it = rings[0].cbegin(); it != rings[0].cend(); ++it)
        EXPECT_EQ(names.value(it.key()), QSet<QString>{*it}) << it.key().toStdString();
    QSet<QString> hole;
    for (auto it = rings[1].cbegin(); it != rings[1].cend(); ++it)
        hole += names.value(it.key());
    EXPECT_EQ(hole, (QSet<QString>{"н1", "н2", "н3", "н4"})) << rows.join('\n').toStdString();
    // (The parcel's permitted use of the older classifier beside the one the fill gives.)
    экспорт("«Вид разрешенного использования земельного участка в соответствии с классификатором");
}
