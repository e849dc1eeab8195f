#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include "editor/SectionEditorEngine.h"
#include "mainwindow/widgets/MainWindow.h"
#include "extractimport/widgets/ChoiceDialog.h"
#include "extractimport/widgets/ZoneChoiceDialog.h"
#include "geometry/InsertOptions.h"
#include "import/widgets/DefaultStylesDialog.h"
#include "import/widgets/ImportOptionsDialog.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedShell.h"
#include "platform/SettingsStore.h"
#include "platform/StatusSink.h"
#include "support/DialogDriver.h"
#include "support/QtPrinters.h"
#include "support/Waits.h"
#include "support/WidgetDriving.h"

namespace {

namespace extract_kinds_window_test {

// The main window over the drawing of the parcels, the import item triggered with the file
// chosen, every dialog answered as the engineer answers it: OK in the options and the styles,
// the listed objects ticked as they come, the boundary of the block and every zone ticked.
struct Прогон {
    TemporarySettings settings;
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    MainWindow window;
    QStringList seen;
    QStringList listed;
    // The answer to "Параметры импорта КПТ" in place of ticking everything, when given.
    std::function<bool(ZoneChoiceDialog&)> зоны;

    Прогон() {
        стилиТочекПоУмолчанию() = СтилиТочекПоУмолчанию{};
        window.resize(1400, 900);
        window.show();
        const int tab = window.editorEngine().последняяВкладкаРаздела("ЧертежУчастков");
        EXPECT_GE(tab, 0);
        window.editorEngine().выбратьВкладку(tab);
    }
    ~Прогон() { стилиТочекПоУмолчанию() = СтилиТочекПоУмолчанию{}; }

    // `выбрать`: the entries of the choice to leave ticked (all when empty).
    void импорт(const QString& path, const QStringList& выбрать = {}) {
        chooser.choose(path);
        modal::Driver driver;
        driver.confirm<ImportOptionsDialog>().confirm<DefaultStylesDialog>();
        driver.on<ChoiceDialog>([&](ChoiceDialog& choice) {
            if (!выбрать.isEmpty())
                modal::click(choice.clearAllButton());
            // The first page of entries.
            const int shown = std::min(static_cast<int>(choice.model().size()), 30);
            for (int i = 0; i < shown; ++i) {
                QCheckBox* box = choice.entryBox(i);
                if (!box->isVisible())
                    continue;
                listed << box->text();
                if (выбрать.contains(box->text()))
                    Щелкнуть(box);
            }
            modal::click(choice.okButton());
            return false;
        });
        if (зоны)
            driver.on<ZoneChoiceDialog>(зоны);
        driver.on<ZoneChoiceDialog>([](ZoneChoiceDialog& zones) {
            if (zones.blockBox()->isEnabled() && !zones.blockBox()->isChecked())
                Щелкнуть(zones.blockBox());
            for (QCheckBox* box : zones.panel(1).boxes)
                if (box->isVisible() && !box->isChecked())
                    Щелкнуть(box);
            modal::click(zones.okButton());
            return false;
        });
        auto* action = window.findChild<QAction*>("ImpXML");
        ASSERT_NE(action, nullptr);
        action->trigger();
        seen << driver.titles();
    }

    TextGrid* точки(int instance) {
        const int d = window.editorEngine().descriptions().НомерЗакладки("ЧУТочки");
        return d < 0 ? nullptr : window.editorEngine().plan().grid(НомерЭлемента(instance, d));
    }
    // Columns 1 to 4 of every row of the drawing's points, instance after instance (bounds and
    // zones come into an instance of their own when the parcels filled the first).
    QStringList строки() {
        QStringList rows;
        for (int n = 1; n <= 4; ++n)
            if (TextGrid* grid = точки(n))
                for (int r = 1; r < grid->rows(); ++r)
                    if (!grid->text(r, 3).isEmpty())
                        rows << QStringList{grid->text(r, 1), grid->text(r, 2), grid->text(r, 3), grid->text(r, 4)}
                                    .join('|');
        return rows;
    }
    // The rows of one key, "designation|X|Y", in the table's order; a row without coordinates
    // (the empty row after a contour) as "".
    QStringList точкиКлюча(const QString& key) {
        QStringList rows;
        for (int n = 1; n <= 4; ++n)
            if (TextGrid* grid = точки(n))
                for (int r = 1; r < grid->rows(); ++r)
                    if (grid->text(r, 1) == key)
                        rows << (grid->text(r, 3).isEmpty()
                                     ? QString()
                                     : QStringList{grid->text(r, 2), grid->text(r, 3), grid->text(r, 4)}.join('|'));
        return rows;
    }
    QStringList ключи() {
        QStringList keys;
        for (const QString& row : строки())
            if (!keys.contains(row.section('|', 0, 0)))
                keys << row.section('|', 0, 0);
        return keys;
    }
};

QString записать(QTemporaryDir& dir, const QByteArray& bytes) {
    const QString path = dir.path() + "/extract.xml";
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

}  // namespace extract_kinds_window_test

// An extract of the lower-case schemas: its plot, then its zone, into the drawing.
TEST(MainWindowExtractKindsImport, ALowerCaseExtractWithItsZoneIntoTheDrawing) {
    using namespace extract_kinds_window_test;
    Прогон прогон;
    QTemporaryDir dir;
    auto контур = [](double x) {
        QByteArray s = "<contour><entity_spatial><spatials_elements><spatial_element><ordinates>";
        for (auto [dx, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}})
            s += "<ordinate><x>" + QByteArray::number(x + dx) + "</x><y>" + QByteArray::number(y) +
                 "</y><ord_nmb>1</ord_nmb></ordinate>";
        return s + "</ordinates></spatial_element></spatials_elements></entity_spatial></contour>";
    };
    прогон.импорт(записать(dir, "<extract_cadastral_plan_territory><cadastral_blocks><cadastral_block><cadastral_number>"
                                "77:02:0002002</cadastral_number><land_records><land_record><object><common_data>"
                                "<cad_number>77:02:0002002:5</cad_number></common_data></object><contours_location>"
                                "<contours>" +
                                    контур(100) +
                                    "</contours></contours_location></land_record></land_records>"
                                    "<zones_and_territories_boundaries><zones_and_territories_record>"
                                    "<b_object_zones_and_territories><b_object><reg_numb_border>77.02.2.1"
                                    "</reg_numb_border></b_object></b_object_zones_and_territories>"
                                    "<b_contours_location><contours>" +
                                    контур(500) +
                                    "</contours></b_contours_location></zones_and_territories_record>"
                                    "</zones_and_territories_boundaries></cadastral_block></cadastral_blocks>"
                                    "</extract_cadastral_plan_territory>"));
    EXPECT_EQ(прогон.seen.size(), 4) << прогон.seen.join('|').toStdString();
    EXPECT_EQ(прогон.listed, QStringList{"77:02:0002002:5"});
    // Every point of both contours has the ordinal 1 and no number of its own: "1" names only the
    // first place of each contour, the others are numbered, and the import says so once.
    const QString repeated = " точки без обозначения (\"num_geopoint\") названы по порядковым номерам, которые "
                             "повторяются в разных местах: точкам даны свои номера (мест: 2).";
    EXPECT_EQ(прогон.prompter.texts(),
              QStringList{"В контуре \"77:02:0002002:5\"" + repeated + "\nВ контуре \"77.02.2.1\"" + repeated});
    EXPECT_EQ(statusSink().currentStatus(), "Импорт успешно завершен.");
    const QStringList keys = прогон.ключи();
    EXPECT_TRUE(keys.contains("77:02:0002002:5")) << keys.join(' ').toStdString();
    EXPECT_TRUE(keys.contains("77.02.2.1"));
    EXPECT_TRUE(прогон.строки().join('\n').contains("|500.00|")) << прогон.строки().join('\n').toStdString();
}

// An extract of the current schemas whose plot, parcel being formed and zone each have a hole:
// every ring comes into the drawing as the file gives it, the hole after its outer boundary,
// each closed on its own first point, no vertex of one ring inside the other.
TEST(MainWindowExtractKindsImport, ALowerCaseExtractKeepsEveryHoleApart) {
    using namespace extract_kinds_window_test;
    Прогон прогон;
    прогон.импорт(QStringLiteral(TESSERA_TEST_DATA_DIR "/import/lower_kpt_holes.xml"));
    EXPECT_EQ(прогон.listed, (QStringList{"77:02:0002002:5", ":ЗУ1"}));
    EXPECT_EQ(прогон.prompter.texts(), QStringList{});
    EXPECT_EQ(statusSink().currentStatus(), "Импорт успешно завершен.");
    // The squares of the file, from the north-west corner clockwise (as the import's options
    // keep them), each closed on its first point (the parcel being formed gives its rings open):
    // the outer boundary, then the hole.
    const auto квадрат = [](const QString& prefix, int first, double x0, double y0, double size) {
        const double xs[] = {x0 + size, x0 + size, x0, x0}, ys[] = {y0, y0 + size, y0 + size, y0};
        QStringList rows;
        for (int k = 0; k < 5; ++k)
            rows << QStringList{prefix + QString::number(first + k % 4), QString::number(xs[k % 4], 'f', 2),
                                QString::number(ys[k % 4], 'f', 2)}
                        .join('|');
        return rows;
    };
    const QStringList keys = прогон.ключи();
    const QString all = прогон.строки().join('\n');
    struct Объект {
        const char* key;
        QString prefix;
        int outer, hole;
        double x0, size, holeX0, holeSize;  // squares on the diagonal
    };
    const Объект objects[] = {{"77:02:0002002:5", "", 1, 11, 1000, 100, 1030, 40},
                              {"", "н", 1, 11, 2000, 100, 2030, 40},  // the parcel being formed: no key
                              {"77.02.2.1", "", 21, 31, 5000, 300, 5100, 100}};
    for (const Объект& o : objects) {
        SCOPED_TRACE(o.key);
        const QString key = o.key;
        ASSERT_TRUE(keys.contains(key)) << keys.join(' ').toStdString();
        QStringList expected = квадрат(o.prefix, o.outer, o.x0, o.x0, o.size);
        expected << квадрат(o.prefix, o.hole, o.holeX0, o.holeX0, o.holeSize);
        QStringList got = прогон.точкиКлюча(key);
        got.removeAll(QString());
        EXPECT_EQ(got, expected) << all.toStdString();
    }
}

// An extract of zones only: its bounds list is empty and says so, its buttons are off, and Enter
// in the dialog presses OK, the zone then drawn.
TEST(MainWindowExtractKindsImport, EnterInTheZoneChoiceOfAnExtractOfZonesOnlyPressesOk) {
    using namespace extract_kinds_window_test;
    Прогон прогон;
    QTemporaryDir dir;
    QByteArray contour = "<contour><entity_spatial><spatials_elements><spatial_element><ordinates>";
    for (auto [x, y] : {std::pair{600.0, 0.0}, {600.0, 10.0}, {590.0, 10.0}, {600.0, 0.0}})
        contour += "<ordinate><x>" + QByteArray::number(x) + "</x><y>" + QByteArray::number(y) +
                   "</y><ord_nmb>1</ord_nmb></ordinate>";
    contour += "</ordinates></spatial_element></spatials_elements></entity_spatial></contour>";
    bool emptyListOff = false, closedByEnter = false;
    прогон.зоны = [&](ZoneChoiceDialog& zones) {
        const ПанельОтметок& bounds = zones.panel(0);
        emptyListOff = bounds.boxes.empty() && bounds.empty->isVisible() && !bounds.markAll->isEnabled() &&
                       !bounds.clearAll->isEnabled() && !bounds.back->isEnabled() && !bounds.forward->isEnabled();
        Снимок(&zones, "zone-choice-zones-only");
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && zones.isAncestorOf(focus) ? focus : static_cast<QWidget*>(&zones), Qt::Key_Return);
        closedByEnter = !zones.isVisible();
        if (!closedByEnter)
            modal::click(zones.cancelButton());
        return false;
    };
    прогон.импорт(записать(dir, "<extract_about_zones><cadastral_blocks><cadastral_block><cadastral_number>77:02:0002002"
                                "</cadastral_number><zones_and_territories_boundaries><zones_and_territories_record>"
                                "<b_object_zones_and_territories><b_object><reg_numb_border>77.02.2.1</reg_numb_border>"
                                "</b_object></b_object_zones_and_territories><b_contours_location><contours>" +
                                    contour +
                                    "</contours></b_contours_location></zones_and_territories_record>"
                                    "</zones_and_territories_boundaries></cadastral_block></cadastral_blocks>"
                                    "</extract_about_zones>"));
    EXPECT_TRUE(прогон.seen.contains("Параметры импорта КПТ")) << прогон.seen.join('|').toStdString();
    EXPECT_TRUE(emptyListOff);
    EXPECT_TRUE(closedByEnter);
    EXPECT_EQ(statusSink().currentStatus(), "Импорт успешно завершен.");
    EXPECT_TRUE(прогон.ключи().contains("77.02.2.1")) << прогон.строки().join('\n').toStdString();
}

// A passport of a building and a construction: both contours, the building's under its number.
TEST(MainWindowExtractKindsImport, ABuildingPassportIntoTheDrawing) {
    using namespace extract_kinds_window_test;
    Прогон прогон;
    QTemporaryDir dir;
    auto контур = [](double x) {
        QByteArray s = "<EntitySpatial><SpatialElement>";
        for (auto [dx, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 0.0}})
            s += "<SpelementUnit TypeUnit='Точка' SuNmb='1'><Ordinate X='" + QByteArray::number(x + dx) + "' Y='" +
                 QByteArray::number(y) + "' OrdNmb='1'/></SpelementUnit>";
        return s + "</SpatialElement></EntitySpatial>";
    };
    прогон.импорт(записать(dir, "<KVOKS><Realty><Building CadastralNumber='50:20:1:5'>" + контур(100) +
                                    "</Building><Construction>" + контур(300) + "</Construction></Realty></KVOKS>"));
    EXPECT_EQ(прогон.seen.size(), 3) << прогон.seen.join('|').toStdString();
    EXPECT_EQ(прогон.listed, (QStringList{"50:20:1:5", "2"}));
    EXPECT_EQ(statusSink().currentStatus(), "Импорт успешно завершен.");
    EXPECT_EQ(прогон.ключи(), (QStringList{"50:20:1:5", ""})) << прогон.строки().join('\n').toStdString();
}

// The registry's second-generation plan of territory: one parcel, then the block boundary and
// both zones, each under its own number.
TEST(MainWindowExtractKindsImport, TheSamplePlanOfTerritoryWithItsBlockAndZones) {
    using namespace extract_kinds_window_test;
    const QString sample = QStringLiteral(TESSERA_SHARED_DIR "/registry/samples/region_cadastr08_kpt.xml");
    if (!QFile::exists(sample))
        GTEST_SKIP() << "the registry samples (../shared/registry/samples) are not there";
    Прогон прогон;
    прогон.импорт(sample, {"26:05:023415:1"});
    EXPECT_EQ(statusSink().currentStatus(), "Импорт успешно завершен.");
    EXPECT_TRUE(прогон.seen.contains("Параметры импорта КПТ")) << прогон.seen.join('|').toStdString();
    const QStringList keys = прогон.ключи();
    EXPECT_TRUE(keys.contains("26:05:023415")) << keys.join(' ').toStdString();
    EXPECT_TRUE(keys.contains("26.05.2.65"));
    EXPECT_TRUE(keys.contains("26.05.2.64"));
    EXPECT_TRUE(keys.contains("")) << "the parcel alone in a drawing keeps no key";
    const int tab = прогон.window.editorEngine().последняяВкладкаРаздела("ЧертежУчастков");
    прогон.window.editorEngine().выбратьВкладку(tab);
    modal::waitForQueued();
    Снимок(&прогон.window, "import-region-cadastr08-drawing");
}

}  // namespace
