#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "ExtractRingsInWindow.h"
#include "export/PlanGeneration.h"
#include "export/PlanXmlWriter.h"
#include "export/SchemaModel.h"
#include "export/ShippedSchemas.h"
#include "platform/TextFile.h"
#include "xml/SchemaValidator.h"

namespace {

// "Импорт сведений из XML-файла..." into the formed plot's tab, both generations of extracts
// whose contour is a square with a square hole: the outer boundary comes first in the points
// table whatever the file's order, and the import says when it reordered them; designations
// given only by ordinals that restart in the hole name no place twice; and the export of the
// imported plot is one contour of the file's area.
TEST(ExtractRingsInWindow, TheOuterBoundaryComesFirstAndEveryPlaceHasOneName) {
    using namespace extract_rings_test;
    QTemporaryDir dir;
    const QString lowerHoleFirst = dir.filePath("hole_first.xml"), lowerOrdinals = dir.filePath("ordinals.xml");
    ASSERT_TRUE(TextFile::writeBytes(lowerHoleFirst, кпт(кольцо(1020, 1020, 10, 11) + кольцо(1000, 1000, 60, 1))));
    ASSERT_TRUE(TextFile::writeBytes(lowerOrdinals, кпт(кольцо(1000, 1000, 60, 0) + кольцо(1020, 1020, 10, 0))));
    const QString reordered = " внешняя граница стоит в файле после внутренней: при импорте она записана первой.";
    struct Случай {
        const char* name;
        QString path;
        double area;
        QStringList outer;  // the designations of the outer ring's rows, then of the hole's
        QStringList hole;
        QString note;
    };
    const Случай cases[] = {
        {"a lower-case extract, the hole first", lowerHoleFirst, 3500, {"1", "2", "3", "4", "1"},
         {"11", "12", "13", "14", "11"}, "В контуре \"77:02:0002002:7\"" + reordered},
        {"a lower-case extract of ordinals alone", lowerOrdinals, 3500, {"1", "2", "3", "4", "1"},
         {"н1", "н2", "н3", "н4", "н1"},
         "В контуре \"77:02:0002002:7\" точки без обозначения (\"num_geopoint\") названы по порядковым номерам, "
         "которые повторяются в разных местах: точкам даны свои номера (мест: 4)."},
        {"an older extract, the hole first", TESSERA_TEST_DATA_DIR "/import/older_kv04_hole_first.xml", 2900,
         {"51", "52", "53", "54", "51"}, {"41", "42", "43", "44", "41"}, "В контуре \"77:01:0001001:60\"" + reordered},
    };
    for (const Случай& c : cases) {
        SCOPED_TRACE(c.name);
        ИмпортВыписки import;
        if (!import.импортировать(c.path, "extract-rings-note"))
            GTEST_SKIP() << "the platform gives no window the focus";
        EXPECT_EQ(import.notes, QStringList{c.note});
        EXPECT_EQ(ИмпортВыписки::обозначения(), c.outer + c.hole) << точки().join('\n').toStdString();

        const PlanGeneration generation = currentPlanGeneration();
        const SchemaModel& schema = shippedSchemaModel(generation.schema);
        const auto document =
            PlanXmlWriter(currentPlan(), schema).write({"0c4c3d2e-1111-4222-8333-944455556666", softwareName(), softwareVersion()});
        const std::vector<double> areas = площадиЭкспорта(document->dom);
        EXPECT_EQ(areas, std::vector<double>{c.area}) << document->bytes().toStdString();
    }
}

// "Импорт сведений из XML-файла..." of extracts whose points have only their ordinals ("ord_nmb",
// "OrdNmb"), of two contours that share a corner: the second contour's point there takes the name
// the first gives that place, its other points numbers of their own; and the export of the plot
// names the shared place once. The extract of the 2015 schemas is valid against the registry's
// schema.
TEST(ExtractRingsInWindow, APlaceTwoContoursShareKeepsTheNameTheObjectGivesIt) {
    using namespace extract_rings_test;
    QTemporaryDir dir;
    const QString lower = dir.filePath("shared_corner.xml");
    // The second square's north-west corner is the first's south-east one.
    ASSERT_TRUE(TextFile::writeBytes(lower, кптКонтуров({кольцо(1000, 1000, 60, 0), кольцо(960, 1060, 40, 0)})));
    const QString kvzu = TESSERA_TEST_DATA_DIR "/import/kvzu07_ordinals_shared_vertex.xml";
    // (The registry's schemas lie beside the project, when they are there.)
    const QString schema = TESSERA_SHARED_DIR "/registry/schemas/KVZU_v07/KVZU/KVZU_v07.xsd";
    if (QFile::exists(schema)) {
        SchemaValidator validator;
        ASSERT_TRUE(validator.loadSchema(schema)) << validator.errors().join('\n').toStdString();
        EXPECT_TRUE(validator.validateFile(kvzu)) << validator.errors().join('\n').toStdString();
    }
    struct Случай {
        const char* name;
        QString path;
        QStringList first, second;  // the designations of each contour's rows
        QString note;
        int y0;  // the Y of the first contour's west side
    };
    const Случай cases[] = {
        {"a lower-case extract", lower, {"1", "2", "3", "4", "1"}, {"3", "н1", "н2", "н3", "3"},
         "В контуре \"77:02:0002002:7\" точки без обозначения (\"num_geopoint\") названы по порядковым номерам, "
         "которые повторяются в разных местах: точкам даны свои номера (мест: 3).", 1000},
        {"an extract of the 2015 schemas", kvzu, {"1", "2", "3", "4", "1"}, {"3", "н1", "н2", "н3", "3"},
         "В контуре \"50:20:0010101:15(2)\" точки без обозначения (\"NumGeopoint\") названы по порядковым номерам, "
         "которые повторяются в разных местах: точкам даны свои номера (мест: 3).", 2000},
    };
    for (const Случай& c : cases) {
        SCOPED_TRACE(c.name);
        ИмпортВыписки import;
        if (!import.импортировать(c.path, "extract-shared-corner-note"))
            GTEST_SKIP() << "the platform gives no window the focus";
        EXPECT_EQ(import.notes, QStringList{c.note});
        EXPECT_EQ(ИмпортВыписки::обозначения(), c.first + c.second) << точки().join('\n').toStdString();

        // The rest of the plan as an engineer fills it, then the document of the plan checked
        // against the registry's schema: one name for each place of the plot.
        ЗаполнениеПлана(currentPlan()).fillFormedPlots(1, false, false);
        const auto document = exportGeneration8(currentPlan());
        EXPECT_TRUE(document->problems.empty()) << problemsOf(*document);
        const auto место = [&c](int x, int y) { return QString("%1.00 %2.00").arg(x).arg(c.y0 + y); };
        EXPECT_EQ(именаМест(document->dom), (QMap<QString, QSet<QString>>{{место(1060, 0), {"1"}},
                                                                          {место(1060, 60), {"2"}},
                                                                          {место(1000, 60), {"3"}},
                                                                          {место(1000, 0), {"4"}},
                                                                          {место(1000, 100), {"н1"}},
                                                                          {место(960, 100), {"н2"}},
                                                                          {место(960, 60), {"н3"}}}))
            << document->bytes().toStdString();
    }
}

// "Импорт сведений из XML-файла..." of an extract whose one contour element lists three nested
// rings (an island in the hole of the outer boundary, as a malformed source writes it): the
// island becomes a contour of its own with a number of its own, the import says so, and the
// export writes two contours, each under its own number, of the right areas.
TEST(ExtractRingsInWindow, AnIslandInAHoleBecomesAContourOfItsOwnNumber) {
    using namespace extract_rings_test;
    QTemporaryDir dir;
    const QString path = dir.filePath("island.xml");
    ASSERT_TRUE(TextFile::writeBytes(
        path, кпт(кольцо(1000, 1000, 100, 1) + кольцо(1020, 1020, 60, 11) + кольцо(1040, 1040, 20, 21))));
    ИмпортВыписки import;
    if (!import.импортировать(path, "extract-island-note"))
        GTEST_SKIP() << "the platform gives no window the focus";
    EXPECT_EQ(import.notes, QStringList{"В контуре \"77:02:0002002:7\" кольцо внутри внутренней границы записано "
                                        "отдельным контуром \"77:02:0002002:7(2)\"."});
    ЗаполнениеПлана(currentPlan()).fillFormedPlots(1, false, false);
    const auto document = exportGeneration8(currentPlan());
    EXPECT_TRUE(document->problems.empty()) << problemsOf(*document);
    QStringList definitions;
    for (const pugi::xpath_node& c : document->dom.select_nodes("//FormParcels/NewParcel/Contours/NewContour"))
        definitions << QString::fromUtf8(c.node().attribute("Definition").value());
    EXPECT_EQ(definitions, (QStringList{"77:02:0002002:7(1)", "77:02:0002002:7(2)"})) << document->bytes().toStdString();
    EXPECT_EQ(площадиЭкспорта(document->dom), (std::vector<double>{6400, 400}));
}

}  // namespace
