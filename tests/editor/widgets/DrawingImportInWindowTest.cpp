/*
 * Runs the coordinate import from the menu command to the filled point table, with a main window
 * on screen and a MIF/MID pair written by the test. A watcher installed before the command answers
 * the modal windows by type, since the command returns only after they are dealt with. Results are
 * then read from the plan, the status bar, the remembered answers and the settings. Plan state and
 * answers are global, so they are reset before the window is made and after it is destroyed.
 */
#include <gtest/gtest.h>

#include "MainWindowOnScreen.h"
#include "app/Globals.h"
#include "editor/CommandRegistry.h"
#include "editor/SectionEditorEngine.h"
#include "editor/SectionInstanceCommands.h"
#include "editor/widgets/CommandBar.h"
#include "editor/widgets/GridView.h"
#include "editor/widgets/MainWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "geometry/InsertOptions.h"
#include "import/MifColumnsForm.h"
#include "import/widgets/DefaultStylesDialog.h"
#include "import/widgets/ImportOptionsDialog.h"
#include "import/widgets/MifColumnsDialog.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/PlanDocument.h"
#include "plan/PlanFileState.h"
#include "plan/TextGrid.h"
#include "platform/CodePage.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/StatusBarSink.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"
#include "support/WidgetDriving.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>

namespace {

// "Импорт координат..." in the drawing of plots: the MIF file chosen in the real file dialog
// under its filter, "Параметры вставки", "Импорт сведений" and "Параметры импорта из MapInfo"
// answered with the mouse, the point table filled.
TEST(DrawingImportInWindow, AMifFileFillsTheDrawingTableThroughItsDialogs) {
    TemporarySettings settings;
    RealDialogs dialogs;
    SettingsStore::setValue("User", "QNewPart", "0");
    файлПлана() = {};
    параметрыВставки() = {};
    ответыMIF() = {};
    auto window = std::make_unique<MainWindow>();
    if (!показатьАктивным(*window))
        GTEST_SKIP() << "the platform gives the window no focus";
    SectionEditorEngine& engine = window->editorEngine();
    const QString section = "ЧертежУчастков";
    показатьРаздел(*window, section);
    // Instance 1 is added only when the plan has none yet, and the section is then shown again
    // before its grid is looked up.
    if (!currentPlan().ЭкземплярыРазделов(НомерРаздела(section), 1)) {
        QString name;
        ASSERT_TRUE(SectionInstanceCommands(engine).ДобавитьРаздел(name, true));
        показатьРаздел(*window, section);
    }
    const int field = НомерЗакладки("ЧУТочки");
    GridView* grid = window->sectionEditor()->gridOf(field);
    ASSERT_NE(grid, nullptr);
    встатьНаПоле(*window, grid);

    QDir().mkpath(ПапкаПрограммы() + "/Импорт");
    const QString path = ПапкаПрограммы() + "/Импорт/участок.mif";
    // Lines are joined with CRLF and encoded through CodePage, in keeping with the Cyrillic
    // charset that the header declares.
    auto write = [](const QString& name, const QStringList& lines) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(*CodePage::encode(lines.join("\r\n")));
    };
    // The region is a square of side 10 whose fifth pair repeats the first to close the ring; the
    // point object lies on its second vertex, 100 510.
    write(path, {"Version 300", "Charset \"WindowsCyrillic\"", "Delimiter \",\"", "Columns 2", "  Имя Char(10)",
                 "  Номер Integer", "Data", "Region 1", "  5", "100 500", "100 510", "110 510", "110 500", "100 500",
                 "Point 100 510"});
    // One row per object in file order: the first belongs to the region, the second names the
    // point н7. The comma inside the quotes is not a delimiter.
    write(ПапкаПрограммы() + "/Импорт/участок.mid", {"\"Участок, 1\",1", "\"н7\",2"});
    // Cleared after the setup, so that the mark checked after the import can only come from the
    // import.
    currentPlan().УстановитьПланИзменен(false);

    QStringList driven;
    modal::Watch watch([&](QWidget* modal) {
        // Recorded before the type is examined, so an unexpected window also shows up in the list
        // compared below.
        driven << modal->metaObject()->className();
        if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            auto* types = files->findChild<QComboBox*>("fileTypeCombo");
            if (types)
                types->setCurrentIndex(types->findText("Формат обмена MapInfo (*.mif)"));
            modal::screenshot("import-file-dialog", files);
            // When the path can't be entered the dialog is rejected, or it would stay open and
            // keep the command waiting.
            if (!modal::typeAndAccept(files, path))
                files->reject();
            return false;
        }
        if (auto* options = qobject_cast<ImportOptionsDialog*>(modal))
            QTest::mouseClick(options->okButton(), Qt::LeftButton);
        else if (auto* styles = qobject_cast<DefaultStylesDialog*>(modal))
            QTest::mouseClick(styles->okButton(), Qt::LeftButton);
        else if (auto* mif = qobject_cast<MifColumnsDialog*>(modal)) {
            EXPECT_EQ(mif->columnList(0)->currentText(), "Имя");
            // Three entries are one more than the two columns of the file.
            EXPECT_EQ(mif->columnList(1)->count(), 3);
            modal::screenshot("frmMIF-window", mif);
            Снимок(mif, "frmMIF-window");
            Щелкнуть(mif->numberingBox());
            QTest::mouseClick(mif->okButton(), Qt::LeftButton);
            return true;
        } else
            modal->close();
        return false;
    });
    QAction* item = window->commandTable().item("ImpToch");
    ASSERT_NE(item, nullptr);
    window->commandTable().ButtonMenuClick(item);

    EXPECT_TRUE(watch.done());
    EXPECT_EQ(driven, (QStringList{"QFileDialog", "ImportOptionsDialog", "DefaultStylesDialog", "MifColumnsDialog"}));
    EXPECT_EQ(window->statusPanel().currentStatus(), "Импортировано точек: 5");
    const TextGrid* points = currentPlan().grid(field);
    ASSERT_NE(points, nullptr);
    QStringList designations, xs;
    for (int r = 1; r < points->rows(); ++r) {
        designations << points->text(r, 2);
        xs << points->text(r, 3);
    }
    // The named point object gave its name to the vertex it stands on.
    EXPECT_TRUE(designations.contains("н7")) << designations.join("|").toStdString();
    // The second number of a MIF pair lands in column 3: 510 occurs in the file only as a second
    // number, and the table shows it with two decimals.
    EXPECT_TRUE(xs.contains("510.00")) << xs.join("|").toStdString();
    EXPECT_TRUE(ответыMIF().ИмпортНумероватьКонтуры);
    EXPECT_TRUE(currentPlan().ПланИзменен());
    EXPECT_EQ(SettingsStore::value("User", "iImpExt"), "7");
    modal::screenshot("drawing-import-window", window.get());
    Снимок(window.get(), "drawing-import-window");
    window.reset();
    файлПлана() = {};
    currentPlan().УстановитьПланИзменен(false);
    параметрыВставки() = {};
    ответыMIF() = {};
}

}  // namespace
