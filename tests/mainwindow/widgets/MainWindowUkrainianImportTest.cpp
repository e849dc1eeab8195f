/*
 * Runs a Ukrainian exchange file through the whole import, from the menu action to the rows of the
 * drawing table. The test writes the XML to a temporary folder, scripts the file chooser to return
 * it, and installs a driver that answers three dialogs in turn. The action runs those dialogs to
 * their end, so the titles seen, the status text and the table can be checked straight after the
 * trigger. The default point styles are shared by the whole process and are therefore reset at
 * both ends of the test.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include "editor/SectionEditorEngine.h"
#include "mainwindow/widgets/MainWindow.h"
#include "mainwindow/widgets/PlanFileCommands.h"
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
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"
#include "support/WidgetDriving.h"

// The Ukrainian exchange file through the import item into the drawing of the parcels: the
// coordinate options, the default styles and the zone and parcel choice answered as the
// engineer answers them; the points of the chosen parcel under its key, with the styles.
TEST(MainWindowUkrainianImport, AFileThroughTheDialogsIntoTheDrawing) {
    TemporarySettings settings;
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    // Styles left by an earlier test would change both the starting item of the style box and the
    // expected rows.
    стилиТочекПоУмолчанию() = СтилиТочекПоУмолчанию{};
    MainWindow window;
    window.show();
    SectionEditorEngine& engine = window.editorEngine();
    const int tab = engine.последняяВкладкаРаздела("ЧертежУчастков");
    ASSERT_GE(tab, 0);
    // The drawing section has to be the current tab before the import starts, since its table is
    // the one read at the end.
    engine.выбратьВкладку(tab);

    QTemporaryDir dir;
    const QString path = dir.path() + "/ukr.xml";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Polyline 7 runs through points 1, 2, 3 and back to 1; polyline 8 has only point 4. Zone "K
    // N" holds two parcels, bounded by 7 and 8, and zone "Q" one empty parcel. Point 1 has a
    // decimal comma in "100,5".
    file.write(
        "<UkrainianCadastralExchangeFile><InfoPart><PointInfo>"
        "<Point><UIDP>1</UIDP><X>100,5</X><Y>200</Y></Point><Point><UIDP>2</UIDP><X>110</X><Y>200</Y></Point>"
        "<Point><UIDP>3</UIDP><X>110</X><Y>210</Y></Point><Point><UIDP>4</UIDP><X>300</X><Y>300</Y></Point>"
        "</PointInfo><Polyline><PL><ULID>7</ULID><Points><P>1</P><P>2</P><P>3</P><P>1</P></Points></PL>"
        "<PL><ULID>8</ULID><Points><P>4</P></Points></PL></Polyline>"
        "<CadastralZoneInfo><KOATUU>K</KOATUU><CadastralZoneNumber>N</CadastralZoneNumber><CadastralQuarters>"
        "<CadastralQuarterInfo><Parcels><ParcelInfo><ParcelMetricInfo><Externals><Boundary><Ls><L><ULID>7</ULID>"
        "</L></Ls></Boundary></Externals></ParcelMetricInfo></ParcelInfo><ParcelInfo><ParcelMetricInfo><Externals>"
        "<Boundary><Ls><L><ULID>8</ULID></L></Ls></Boundary></Externals></ParcelMetricInfo></ParcelInfo>"
        "</Parcels></CadastralQuarterInfo></CadastralQuarters></CadastralZoneInfo>"
        "<CadastralZoneInfo><KOATUU>Q</KOATUU><CadastralQuarters><CadastralQuarterInfo><Parcels><ParcelInfo/>"
        "</Parcels></CadastralQuarterInfo></CadastralQuarters></CadastralZoneInfo>"
        "</InfoPart></UkrainianCadastralExchangeFile>");
    // Closing flushes the text to disk before the import opens the file by its path.
    file.close();
    chooser.choose(path);

    QStringList seen;
    modal::Driver watch([&](QWidget* w) {
        if (auto* options = qobject_cast<ImportOptionsDialog*>(w)) {
            seen << options->windowTitle();
            // The click is queued so that it runs in the dialog's event loop after this callback
            // has returned. With the dialog as the timer's context, the click is dropped if the
            // dialog is destroyed first.
            QTimer::singleShot(0, options, [options] { QTest::mouseClick(options->okButton(), Qt::LeftButton); });
            return false;
        }
        if (auto* styles = qobject_cast<DefaultStylesDialog*>(w)) {
            seen << styles->windowTitle();
            QTimer::singleShot(0, styles, [styles] {
                styles->styleBox(0)->setFocus();
                // One step down from the initial item of the first style box; the choice shows up
                // as the fifth column of every imported row.
                QTest::keyClick(styles->styleBox(0), Qt::Key_Down);  // "окружн. зал."
                QTest::mouseClick(styles->okButton(), Qt::LeftButton);
            });
            return false;
        }
        if (auto* choice = qobject_cast<UkrainianChoiceDialog*>(w)) {
            seen << choice->windowTitle();
            QTimer::singleShot(0, choice, [choice] {
                EXPECT_EQ(choice->tabBar()->count(), 2);
                // The tab text joins the two zone codes, each with a space before it; the same " K
                // N" opens the plot key in the table.
                EXPECT_EQ(choice->tabBar()->tabText(0), " K N");
                // The all-points box is toggled before a single parcel is picked; the rows below
                // must then lack point 4, which belongs to the second parcel.
                Щелкнуть(choice->allPointsBox());
                Щелкнуть(choice->parcelPanel().boxes[1]);  // the first parcel only
                modal::screenshot("ukrainian-choice", choice);
                QTest::mouseClick(choice->okButton(), Qt::LeftButton);
            });
            return true;
        }
        return false;
    });
    auto* action = window.findChild<QAction*>("ImpXML");
    ASSERT_NE(action, nullptr);
    action->trigger();
    // The order matters here: coordinate options first, then default styles, then the zone and
    // parcel choice.
    EXPECT_EQ(seen, (QStringList{"Параметры вставки", "Импорт сведений", "Параметры импорта сведений"}));
    EXPECT_EQ(prompter.texts(), QStringList{});
    EXPECT_EQ(statusSink().currentStatus(), "Импорт успешно завершен.");

    const int d = engine.descriptions().НомерЗакладки("ЧУТочки");
    ASSERT_GE(d, 0);
    TextGrid* grid = engine.plan().grid(НомерЭлемента(1, d));
    ASSERT_NE(grid, nullptr);
    QStringList rows;
    // Row 0 and column 0 are skipped; the imported data is read from index 1 in both directions.
    for (int r = 1; r < grid->rows(); ++r) {
        QStringList cells;
        for (int c = 1; c <= 8; ++c)
            cells << grid->text(r, c);
        rows << cells.join('|');
    }
    // Three rows come from the four references 1, 2, 3, 1, because the closing repeat of point 1
    // is not written. Coordinates are stored with a point and two decimals, so "100,5" becomes
    // "100.50".
    EXPECT_EQ(rows, (QStringList{" K N ЗУ 1|1|100.50|200.00|окружн. зал.|черный|сплошная|черный",
                                 " K N ЗУ 1|2|110.00|200.00|окружн. зал.|черный|сплошная|черный",
                                 " K N ЗУ 1|3|110.00|210.00|окружн. зал.|черный|сплошная|черный"}));
    // Undoes the style picked in the dialog, so that later tests in the same process start from
    // the defaults.
    стилиТочекПоУмолчанию() = СтилиТочекПоУмолчанию{};
}
