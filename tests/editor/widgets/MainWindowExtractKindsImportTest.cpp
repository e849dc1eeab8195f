/*
 * Drives XML imports of different extract kinds through the main window and checks which points
 * land in the drawing. A test either writes inline XML with записать or takes a shared sample
 * file, and passes the path to Прогон::импорт. That call answers the dialogs on the way and
 * gathers their titles and the entries they listed. Afterwards ключи and строки read the point
 * grids of the plan back as text, so the checks look at the stored result and not at the widgets.
 */
#include <gtest/gtest.h>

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
#include "support/WidgetDriving.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

namespace extract_kinds_window_test {

// The main window over the drawing of the parcels, the import item triggered with the file
// chosen, every dialog answered as the engineer answers it: OK in the options and the styles,
// the listed objects ticked as they come, the boundary of the block and every zone ticked.
struct Прогон {
    // Members are built in this order and destroyed in reverse: the settings, the prompter and the
    // chooser are in place before the window is constructed and outlive it.
    TemporarySettings settings;
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    MainWindow window;
    // Dialog titles and entry texts pile up over calls of импорт; neither list is cleared, so the
    // counts in the tests hold for one import per Прогон.
    QStringList seen;
    QStringList listed;

    Прогон() {
        // The default point styles live outside this object, and the import confirms a dialog for
        // them. They are reset here and again in the destructor, so neither an earlier test nor
        // this one leaks its styles into another.
        стилиТочекПоУмолчанию() = СтилиТочекПоУмолчанию{};
        window.resize(1400, 900);
        window.show();
        const int tab = window.editorEngine().последняяВкладкаРаздела("ЧертежУчастков");
        // An ASSERT cannot be used in a constructor because it returns from the function, so a
        // missing section is only recorded and the run goes on.
        EXPECT_GE(tab, 0);
        window.editorEngine().выбратьВкладку(tab);
    }
    ~Прогон() { стилиТочекПоУмолчанию() = СтилиТочекПоУмолчанию{}; }

    // `выбрать`: the entries of the choice to leave ticked (all when empty).
    void импорт(const QString& path, const QStringList& выбрать = {}) {
        // The file and all the dialog answers must be set up before the action is triggered, since
        // the dialogs come up while trigger() runs.
        chooser.choose(path);
        modal::Driver driver;
        driver.confirm<ImportOptionsDialog>().confirm<DefaultStylesDialog>();
        driver.on<ChoiceDialog>([&](ChoiceDialog& choice) {
            if (!выбрать.isEmpty())
                modal::click(choice.clearAllButton());
            // The first page of entries.
            const int shown = std::min(static_cast<int>(choice.model().size()), 30);
            // Looks at 30 entries at most; with 45 in the model, numbers 30 to 44 are neither
            // listed nor clicked.
            for (int i = 0; i < shown; ++i) {
                QCheckBox* box = choice.entryBox(i);
                if (!box->isVisible())
                    continue;
                // The text is noted for every visible entry, chosen or not, so `listed` shows what
                // was offered and not what was imported.
                listed << box->text();
                // A click toggles the box. It ticks here because a non-empty `выбрать` has had the
                // clear-all button pressed first; with an empty list nothing matches and the ticks
                // stay as the dialog set them.
                if (выбрать.contains(box->text()))
                    Щелкнуть(box);
            }
            modal::click(choice.okButton());
            return false;
        });
        driver.on<ZoneChoiceDialog>([](ZoneChoiceDialog& zones) {
            // Only an enabled, unticked box is clicked: a click on a ticked one would take the
            // boundary out of the import. The zone boxes below follow the same rule.
            if (zones.blockBox()->isEnabled() && !zones.blockBox()->isChecked())
                Щелкнуть(zones.blockBox());
            for (QCheckBox* box : zones.panel(1).boxes)
                if (box->isVisible() && !box->isChecked())
                    Щелкнуть(box);
            modal::click(zones.okButton());
            return false;
        });
        auto* action = window.findChild<QAction*>("ImpXML");
        // A failed ASSERT leaves only this method; the calling test goes on with `seen` and
        // `listed` empty.
        ASSERT_NE(action, nullptr);
        action->trigger();
        seen << driver.titles();
    }

    // The point grid of one drawing instance, or null when the descriptions have no such element.
    // Callers must also expect null for an instance without a grid, as строки does.
    TextGrid* точки(int instance) {
        const int d = window.editorEngine().descriptions().НомерЗакладки("ЧУТочки");
        return d < 0 ? nullptr : window.editorEngine().plan().grid(НомерЭлемента(instance, d));
    }
    // Columns 1 to 4 of every row of the drawing's points, instance after instance (bounds and
    // zones come into an instance of their own when the parcels filled the first).
    QStringList строки() {
        // Rows whose third column is empty are left out, and row 0 is not read. The four cells are
        // joined with bars, so a test can look for "|500.00|" and match a whole cell, not the tail
        // of 1500.00.
        QStringList rows;
        for (int n = 1; n <= 4; ++n)
            if (TextGrid* grid = точки(n))
                for (int r = 1; r < grid->rows(); ++r)
                    if (!grid->text(r, 3).isEmpty())
                        rows << QStringList{grid->text(r, 1), grid->text(r, 2), grid->text(r, 3), grid->text(r, 4)}
                                    .join('|');
        return rows;
    }
    // The distinct first columns in order of first appearance. Rows with keys A, A, B give A, B;
    // rows with an empty first column add one empty key, which the tests check for as well.
    QStringList ключи() {
        QStringList keys;
        for (const QString& row : строки())
            if (!keys.contains(row.section('|', 0, 0)))
                keys << row.section('|', 0, 0);
        return keys;
    }
};

// Writes the bytes under a fixed name in `dir` and returns the path. The QFile closes on return,
// so the content is on disk before the import opens it. `dir` must outlive the import, and a
// second call with the same folder replaces the first file.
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
    // Three corners of an open triangle: x = 100 gives (100,0), (110,0), (110,10). The parcel and
    // the zone use different x values, so their rows can be told apart.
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
    // Four titles, one for each kind of dialog that импорт answers, the zone choice among them.
    EXPECT_EQ(прогон.seen.size(), 4) << прогон.seen.join('|').toStdString();
    // The zone is absent here because only the parcel choice adds to `listed`; its arrival is
    // checked through the keys below.
    EXPECT_EQ(прогон.listed, QStringList{"77:02:0002002:5"});
    EXPECT_EQ(прогон.prompter.texts(), QStringList{});
    EXPECT_EQ(statusSink().currentStatus(), "Импорт успешно завершен.");
    const QStringList keys = прогон.ключи();
    EXPECT_TRUE(keys.contains("77:02:0002002:5")) << keys.join(' ').toStdString();
    EXPECT_TRUE(keys.contains("77.02.2.1"));
    // Only the zone's contour starts at x = 500, so this cell shows that its points came in and
    // not just its number.
    EXPECT_TRUE(прогон.строки().join('\n').contains("|500.00|")) << прогон.строки().join('\n').toStdString();
}

// A passport of a building and a construction: both contours, the building's under its number.
TEST(MainWindowExtractKindsImport, ABuildingPassportIntoTheDrawing) {
    using namespace extract_kinds_window_test;
    Прогон прогон;
    QTemporaryDir dir;
    // Here the ring is closed: x = 300 gives (300,0), (310,0), (310,10) and (300,0) again.
    auto контур = [](double x) {
        QByteArray s = "<EntitySpatial><SpatialElement>";
        for (auto [dx, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 0.0}})
            s += "<SpelementUnit TypeUnit='Точка' SuNmb='1'><Ordinate X='" + QByteArray::number(x + dx) + "' Y='" +
                 QByteArray::number(y) + "' OrdNmb='1'/></SpelementUnit>";
        return s + "</SpatialElement></EntitySpatial>";
    };
    прогон.импорт(записать(dir, "<KVOKS><Realty><Building CadastralNumber='50:20:1:5'>" + контур(100) +
                                    "</Building><Construction>" + контур(300) + "</Construction></Realty></KVOKS>"));
    // One dialog fewer than for the extract with a zone: this file holds no zones to choose from.
    EXPECT_EQ(прогон.seen.size(), 3) << прогон.seen.join('|').toStdString();
    // The construction has no CadastralNumber in the XML, so it is offered as "2", while its rows
    // in the drawing carry an empty key, as the last check expects.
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
    // Leaves this one parcel ticked; the block boundary and the zones are ticked separately in the
    // zone dialog.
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
    // Lets the event loop run so that the newly chosen tab is laid out and painted before the
    // picture is taken.
    QTest::qWait(50);
    Снимок(&прогон.window, "import-region-cadastr08-drawing");
}

}  // namespace
