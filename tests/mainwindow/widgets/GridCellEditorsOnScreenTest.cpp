#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTabBar>
#include <QTest>

#include "editor/widgets/CellEditorDelegate.h"
#include "editor/widgets/GridView.h"
#include "mainwindow/widgets/MainWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "editor/widgets/TextGridModel.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "support/QtPrinters.h"

// The point and line tables of the drawing of generation 8 with each kind of floating editor
// laid over a cell: the text box, the point-symbol, colour and line-type combos, and the
// point references of the line table, which list the points of the point table. With
// TESSERA_SCREENSHOT_DIR set, each grid with its editor is saved there as a picture.
TEST(GridCellEditorsOnScreen, EachKindOfEditorOverAPointTable) {
    TemporarySettings settings;
    ScriptedPrompter prompter;
    MainWindow window;
    window.resize(1200, 850);
    window.show();
    QApplication::processEvents();
    for (int i = 0; i < window.tabBar()->count(); ++i)
        if (window.tabBar()->tabText(i) == РазделЯрлык(РазделЧертежУчастков))
            window.tabBar()->setCurrentIndex(i);
    QApplication::processEvents();
    SectionEditor& editor = *window.sectionEditor();
    GridView* points = editor.gridOf(НомерЭлемента(1, НомерЗакладки("ЧУТочки")));
    GridView* lines = editor.gridOf(НомерЭлемента(1, НомерЗакладки("ЧУЛинии")));
    ASSERT_NE(points, nullptr);
    ASSERT_NE(lines, nullptr);
    TextGrid& g = *points->grid();
    g.setRows(4);
    const QStringList rows[] = {{":ЗУ1", "н1", "512345.67", "1234567.89"},
                                {":ЗУ1", "н2", "512350.00", "1234570.00"},
                                {":ЗУ1", "н3", "512355.10", "1234561.30"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            g.setText(r + 1, c + 1, rows[r][c]);
    g.setText(1, 5, "радиус 3");
    g.setText(1, 6, "255");

    const QString shots = qEnvironmentVariable("TESSERA_SCREENSHOT_DIR");
    struct Case {
        GridView* grid;
        int row, col;
        const char* editor;
        const char* name;
    };
    const Case cases[] = {
        {points, 2, 2, "txtEdit", "text"},  {points, 1, 5, "ICm1", "symbol"}, {points, 1, 6, "ICm1", "colour"},
        {points, 2, 7, "ICm1", "line-type"}, {lines, 1, 1, "CmU2", "point-reference"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.grid->setFocus();
        c.grid->setCurrentGridCell(c.row, c.col);
        c.grid->edit(c.grid->currentIndex());
        QWidget* cellEditor = c.grid->indexWidget(c.grid->currentIndex());
        ASSERT_NE(cellEditor, nullptr);
        EXPECT_EQ(cellEditor->objectName(), c.editor);
        if (auto* box = qobject_cast<QComboBox*>(cellEditor)) {
            if (QString(c.name) == "symbol") {
                EXPECT_EQ(box->currentText(), "радиус 3");
            }
            if (QString(c.name) == "colour") {
                EXPECT_EQ(box->currentText(), "255");
            }
            if (QString(c.name) == "point-reference") {
                ASSERT_EQ(box->count(), 3);
                EXPECT_EQ(box->itemText(0), ":ЗУ1 | н1");
            }
        }
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            QApplication::processEvents();
            EXPECT_TRUE(c.grid->grab().save(shots + "/editor-" + c.name + ".png"));
        }
        c.grid->closeFloatingEditor();
    }
    // Passing through the cells changed none of them.
    EXPECT_EQ(g.text(1, 5), "радиус 3");
    EXPECT_EQ(g.text(1, 6), "255");
}
