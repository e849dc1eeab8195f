#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QMessageBox>
#include <QSet>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>
#include <pugixml.hpp>

#include "MainWindowOnScreen.h"
#include "export/ExportFixture.h"
#include "export/Generation8Export.h"
#include "editor/widgets/CommandBar.h"
#include "export/PlanGeneration.h"
#include "export/PlanXmlWriter.h"
#include "export/SchemaModel.h"
#include "export/ShippedSchemas.h"
#include "extractimport/widgets/ChoiceDialog.h"
#include "geometry/PlaneGeometry.h"
#include "import/widgets/ImportOptionsDialog.h"
#include "mainwindow/widgets/MainWindow.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/ScriptedShell.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "platform/widgets/StatusBarSink.h"
#include "support/DialogDriver.h"
#include "support/ModalWindows.h"
#include "support/ProgramPlanFile.h"
#include "support/QtPrinters.h"
#include "support/WidgetDriving.h"
#include "xml/SchemaValidator.h"

namespace {
namespace extract_rings_test {

// A square ring as the lower-case extracts write it: its corners from the north-east clockwise
// and the first again, each "ordinate" with its ordinal from 1, its number ("num_geopoint") from
// `first` unless 0, and its accuracy.
QByteArray кольцо(double x0, double y0, double side, int first) {
    const double xs[] = {x0 + side, x0 + side, x0, x0}, ys[] = {y0, y0 + side, y0 + side, y0};
    QByteArray s = "<spatial_element><ordinates>";
    for (int k = 0; k < 5; ++k) {
        s += "<ordinate><x>" + QByteArray::number(xs[k % 4], 'f', 2) + "</x><y>" + QByteArray::number(ys[k % 4], 'f', 2) +
             "</y><ord_nmb>" + QByteArray::number(k + 1) + "</ord_nmb>";
        if (first)
            s += "<num_geopoint>" + QByteArray::number(first + k % 4) + "</num_geopoint>";
        s += "<delta_geopoint>0.1</delta_geopoint></ordinate>";
    }
    return s + "</ordinates></spatial_element>";
}

// A plan of territory of the lower-case schemas with one plot whose only contour has these rings.
QByteArray кпт(const QByteArray& rings) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<extract_cadastral_plan_territory><cadastral_blocks>"
           "<cadastral_block><cadastral_number>77:02:0002002</cadastral_number><record_data><base_data><land_records>"
           "<land_record><object><common_data><cad_number>77:02:0002002:7</cad_number></common_data></object>"
           "<contours_location><contours><contour><entity_spatial><sk_id>МСК-77 зона 2</sk_id><spatials_elements>" +
           rings +
           "</spatials_elements></entity_spatial></contour></contours></contours_location></land_record>"
           "</land_records></base_data></record_data></cadastral_block></cadastral_blocks>"
           "</extract_cadastral_plan_territory>\n";
}

// A plan of territory of the lower-case schemas with one plot of these contours, each given by
// its rings.
QByteArray кптКонтуров(const QList<QByteArray>& contours) {
    QByteArray list;
    for (const QByteArray& rings : contours)
        list += "<contour><entity_spatial><sk_id>МСК-77 зона 2</sk_id><spatials_elements>" + rings +
                "</spatials_elements></entity_spatial></contour>";
    QByteArray document = кпт("@");
    const qsizetype from = document.indexOf("<contour>");
    const qsizetype to = document.indexOf("</contour>") + int(strlen("</contour>"));
    return document.replace(from, to - from, list);
}

// The area of every contour the export writes for the formed plot, each its first ring less the
// others: the rings of the plot's own spatial element when it has no list of contours.
std::vector<double> площадиЭкспорта(const pugi::xml_document& document) {
    std::vector<double> areas;
    const auto area = [](const pugi::xml_node& entity) {
        double total = 0;
        bool first = true;
        for (const pugi::xpath_node& ring : entity.select_nodes("SpatialElement")) {
            МассивXY points;
            for (const pugi::xpath_node& o : ring.node().select_nodes("SpelementUnit/Ordinate"))
                points.push_back({o.node().attribute("X").as_double(), o.node().attribute("Y").as_double()});
            const double a = std::abs(ПлощадьКонтура(points, 0, static_cast<int>(points.size()) - 1));
            total += first ? a : -a;
            first = false;
        }
        return total;
    };
    const pugi::xml_node plot = document.select_node("//FormParcels/NewParcel").node();
    const pugi::xpath_node_set contours = plot.select_nodes("Contours/NewContour/EntitySpatial");
    if (contours.empty())
        areas.push_back(area(plot.child("EntitySpatial")));
    for (const pugi::xpath_node& entity : contours)
        areas.push_back(area(entity.node()));
    return areas;
}

// The names the document gives each place of the formed plot: "X Y" with the prefix and number
// of every point written there.
QMap<QString, QSet<QString>> именаМест(const pugi::xml_document& document) {
    QMap<QString, QSet<QString>> names;
    const pugi::xml_node plot = document.select_node("//FormParcels/NewParcel").node();
    for (const pugi::xpath_node& o : plot.select_nodes(".//*[@X and @Y]")) {
        const pugi::xml_node n = o.node();
        const QString place = QString::number(n.attribute("X").as_double(), 'f', 2) + u' ' +
                              QString::number(n.attribute("Y").as_double(), 'f', 2);
        names[place].insert(QString::fromUtf8(n.attribute("PointPref").value()) +
                            QString::fromUtf8(n.attribute("NumGeopoint").value()));
    }
    return names;
}

// The rows of the formed plot's points: designation, X and Y; a row without coordinates as "".
QStringList точки() {
    QStringList rows;
    const TextGrid* grid = currentPlan().grid(НомерЗакладки("ОУТочкиЗемУч"));
    for (int r = 1; grid && r < grid->rows(); ++r)
        rows << (grid->text(r, 2).isEmpty() ? QString()
                                            : QStringList{grid->text(r, 1), grid->text(r, 2), grid->text(r, 3)}.join(u'|'));
    return rows;
}

// "Импорт сведений из XML-файла..." through the main window of a new plan, into the formed
// plot's first tab: the options and the choice confirmed, each note the import ends with closed
// with "ОК" (saved as `shot`-n under TESSERA_SCREENSHOTS). The program's plan is dropped after.
class ИмпортВыписки {
public:
    ~ИмпортВыписки() {
        window.reset();
        сброситьФайлПланаПрограммы();
        currentPlan().УстановитьПланИзменен(false);
    }
    // False when the platform gives the window no focus.
    bool импортировать(const QString& path, const QString& shot) {
        SettingsStore::setValue("User", "QNewPart", "0");
        сброситьФайлПланаПрограммы();
        window = std::make_unique<MainWindow>();
        if (!показатьАктивным(*window, 1400, 900))
            return false;
        EXPECT_TRUE(показатьПервыйЭкземпляр(*window, "ОбразуемыеУчастки"));
        chooser.choose(path);
        modal::Driver driver;
        driver.confirm<ImportOptionsDialog>().confirm<ChoiceDialog>();
        driver.on<QMessageBox>([&](QMessageBox& box) {
            notes << box.text();
            Снимок(&box, QString("%1-%2").arg(shot).arg(notes.size()));
            modal::click(&box, "ОК");
            return true;
        });
        window->commandTable().ButtonMenuClick(window->commandTable().item("ImpXML"));
        EXPECT_EQ(window->statusPanel().currentStatus(), "Импорт успешно завершен.");
        return true;
    }
    // The designations of the formed plot's point rows, rows without coordinates left out.
    static QStringList обозначения() {
        QStringList designations;
        for (const QString& row : точки())
            designations << row.section(u'|', 0, 0);
        designations.removeAll(QString());
        return designations;
    }

    TemporarySettings settings;
    RealDialogs dialogs;
    ScriptedFileChooser chooser;
    std::unique_ptr<MainWindow> window;
    QStringList notes;
};

}  // namespace extract_rings_test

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
