/*
 * Runs the calculate command's branch for a point table and checks that the copy dialog fills that
 * table from the drawing's. Both tables are grids of the shared currentPlan(), so the test
 * prepares the drawing's rows, leaves the target unfilled and reads the target afterwards. The
 * dialog is modal, so its handler is registered with the driver before the call that opens it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "calc/PointTableNumbering.h"
#include "editor/EditorPlanTables.h"
#include "editor/SectionEditorEngine.h"
#include "editor/SectionInstanceCommands.h"
#include "mainwindow/widgets/MainWindow.h"
#include "import/widgets/CoordinateCopyDialog.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "support/DialogDriver.h"
#include "support/ProgramPlanFile.h"

namespace {

// The calculate command's branch on a formed plot's point table opens the copy dialog of the
// main window; driven like a user it fills the table from the drawing.
TEST(CoordinateCopyInWindow, TheDialogFillsTheFormedPlotsTable) {
    TemporarySettings settings;
    ScriptedPrompter prompter;
    SettingsStore::setValue("User", "QNewPart", "0");
    сброситьФайлПланаПрограммы();
    выборРастра() = {};
    auto window = std::make_unique<MainWindow>();
    window->resize(1100, 800);
    window->show();
    SectionEditorEngine& engine = window->editorEngine();
    // Both sections need an instance for their grids to exist; the formed plots come last, so
    // their tab is the one selected when the command runs.
    for (const QString section : {"ЧертежУчастков", "ОбразуемыеУчастки"}) {
        engine.выбратьВкладку(engine.последняяВкладкаРаздела(section));
        if (!currentPlan().ЭкземплярыРазделов(НомерРаздела(section), 1)) {
            QString name;
            ASSERT_TRUE(SectionInstanceCommands(engine).ДобавитьРаздел(name, true));
        }
    }
    TextGrid* drawing = currentPlan().grid(НомерЗакладки("ЧУТочки"));
    TextGrid* target = currentPlan().grid(НомерЗакладки("ОУТочкиЗемУч"));
    ASSERT_TRUE(drawing && target);
    // Three rows are the heading row 0 and two points, each with contour, designation and two
    // coordinates.
    drawing->setRows(3);
    drawing->setText(1, 1, ":ЗУ1");
    drawing->setText(1, 2, "н1");
    drawing->setText(1, 3, "100.5");
    drawing->setText(1, 4, "200.5");
    drawing->setText(2, 1, ":ЗУ1");
    drawing->setText(2, 2, "н2");
    drawing->setText(2, 3, "101");
    drawing->setText(2, 4, "201");
    currentPlan().УстановитьПланИзменен(false);

    bool driven = false;
    modal::Driver driver;
    driver.on<CoordinateCopyDialog>([&](CoordinateCopyDialog& dialog) {
        // The picture is saved only when the environment variable names a folder; the checks do
        // not depend on it.
        if (const QString folder = qEnvironmentVariable("TESSERA_SCREENSHOT_DIR"); !folder.isEmpty())
            dialog.grab().save(folder + "/copy-dialog-window.png");
        EXPECT_EQ(dialog.sourceBox()->currentText(), "Чертеж участков");
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        driven = true;
        return true;
    });
    // Cursor and selection end are set to the same cell, so the selection is the single cell 1, 1.
    target->row = target->rowSel = 1;
    target->col = target->colSel = 1;
    const auto tables = ТаблицыРедактора(engine);
    EXPECT_EQ(РасчетТаблицыТочек("ОУТочкиЗемУч", *target, tables, "ОбразуемыеУчастки", prompter),
              ИтогВетвиРасчета::ОбщийКонец);
    // Shows that the dialog really came up, since the checks inside the handler count for nothing
    // if it never ran.
    EXPECT_TRUE(driven);
    // Heading, contour caption and two points make at least four rows.
    ASSERT_GE(target->rows(), 4);
    EXPECT_EQ(target->text(1, 1), ":ЗУ1");
    EXPECT_EQ(target->text(2, 1), "н1");
    // The contour has a caption row of its own here, so the point's cells move one column left and
    // one row down: 100.5 from row 1, column 3 of the drawing lands in row 2, column 2.
    EXPECT_EQ(target->text(2, 2), "100.5");
    EXPECT_EQ(target->text(3, 3), "201");
    EXPECT_TRUE(currentPlan().ПланИзменен());
    window.reset();
    сброситьФайлПланаПрограммы();
    currentPlan().УстановитьПланИзменен(false);
}

}  // namespace
