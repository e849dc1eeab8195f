/*
 * Checks that F9, pressed in the area accuracy table, fills that table from the formed plots in
 * the current plan. The fixture opens a main window and notes whether it got the focus; участок
 * then puts square plots of known size straight into the plan. The test brings the table into
 * view, focuses it, sends the key and reads the result from the plan's grid, not from the view.
 */
#include <gtest/gtest.h>

#include "editor/SectionEditorEngine.h"
#include "editor/widgets/GridView.h"
#include "editor/widgets/MainWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "editor/widgets/WindowCalculation.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanBuilder.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

namespace {

// F9 on the area accuracy table of the measurements section in the main window.
class MainWindowMeasurement : public testing::Test {
protected:
    void SetUp() override {
        SettingsStore::setValue("User", "QNewPart", "0");
        window = std::make_unique<MainWindow>();
        window->resize(1100, 800);
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        // Key presses go to the focused widget, so a platform that never activates the window
        // makes the test skip and not fail.
        active = QTest::qWaitForWindowActive(window.get(), 1000);
    }
    void TearDown() override {
        // The plan is reached through currentPlan() and outlives the window, so its changed mark
        // is cleared here for the next test.
        window.reset();
        currentPlan().УстановитьПланИзменен(false);
    }

    // A formed plot: its instance with fields, its designation and a square point table.
    void участок(int instance, const QString& designation, double side) {
        PlanDocument& plan = currentPlan();
        plan.УстановитьЭкземпляр(РазделОбразуемыеУчастки, instance, true);
        // The instance count is only ever raised: filling instance 1 after instance 2 keeps it at
        // 2.
        if (plan.ЧислоЭкземпляров(РазделОбразуемыеУчастки) < instance)
            plan.УстановитьЧислоЭкземпляров(РазделОбразуемыеУчастки, instance);
        // Fields are created only when the point grid is absent, so an instance that already has
        // them is reused.
        if (!plan.grid(НомерЭлемента(instance, НомерЗакладки("ОУТочкиЗемУч"))))
            СоздатьПоляЭкземпляра(plan, window->editorEngine().descriptions(), РазделОбразуемыеУчастки, instance, 9000);
        plan.setValue(НомерЭлемента(instance, НомерЗакладки("ОУНомерЗемУч")), designation);
        TextGrid* grid = plan.grid(НомерЭлемента(instance, НомерЗакладки("ОУТочкиЗемУч")));
        ASSERT_NE(grid, nullptr);
        // The first corner is repeated to close the ring. With r % 4 + 1 the points are numbered
        // 1, 2, 3, 4, 1, and six rows hold the header and these five.
        const double corners[][2] = {{0, 0}, {0, side}, {side, side}, {side, 0}, {0, 0}};
        grid->setRows(6);
        for (int r = 0; r < 5; ++r) {
            grid->setText(r + 1, 1, QString::number(r % 4 + 1));
            grid->setText(r + 1, 2, QString::number(corners[r][0]));
            grid->setText(r + 1, 3, QString::number(corners[r][1]));
            grid->setText(r + 1, 4, "0.1");
        }
    }

    TemporarySettings settings;
    ScriptedPrompter prompter;
    std::unique_ptr<MainWindow> window;
    bool active = false;
};

TEST_F(MainWindowMeasurement, F9OnTheAreaAccuracyTableFillsIt) {
    if (!active)
        GTEST_SKIP() << "the platform gives the window no focus";
    участок(1, ":ЗУ1", 20);
    участок(2, ":ЗУ2", 30);
    SectionEditorEngine& engine = window->editorEngine();
    const int tab = engine.последняяВкладкаРаздела("ИзмеренияРасчеты");
    ASSERT_GE(tab, 0);
    engine.выбратьВкладкуКомандой(tab);
    QApplication::processEvents();
    const int n = НомерЗакладки("ИРТочностьПлощади");
    GridView* view = window->sectionEditor()->gridOf(n);
    ASSERT_NE(view, nullptr);
    QScrollBar* bar = window->sectionEditor()->pageScrollBar();
    // Scrolls one step at a time until the table shows, and stops at the end of the bar so that a
    // table that never appears cannot loop forever.
    while (!view->isVisible() && bar->value() < bar->maximum()) {
        bar->setValue(bar->value() + 1);
        QApplication::processEvents();
    }
    view->setEnabled(true);
    view->setFocus();
    QApplication::processEvents();
    // Makes sure the focus resolves to this table before the key is sent; otherwise F9 would act
    // on another field or none.
    ASSERT_EQ(ПолеРасчета(*window, QApplication::focusWidget()), n);
    // Filling the plots may have marked the plan changed. Clearing the mark lets the asterisk in
    // the title, checked below, be put down to the calculation.
    currentPlan().УстановитьПланИзменен(false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    const TextGrid* table = currentPlan().grid(n);
    // The header and one row for each plot.
    ASSERT_EQ(table->rows(), 3);
    EXPECT_EQ(table->text(1, 1), ":ЗУ1");
    EXPECT_EQ(table->text(1, 2), "400");
    // Side 20 gives an area of 400 with root 20, and the points carry 0.1 in column 4, so 3.5 *
    // 0.1 * 20 = 7.
    EXPECT_EQ(table->text(1, 3), "<delta>Р =3.5  * Mt * <sqrt>P = 3.5 * 0.1 * <sqrt>400 = 7");
    EXPECT_EQ(table->text(2, 1), ":ЗУ2");
    EXPECT_EQ(table->text(2, 2), "900");
    EXPECT_EQ(table->text(2, 0), "2");
    EXPECT_TRUE(window->windowTitle().contains('*')) << window->windowTitle().toStdString();
    EXPECT_TRUE(prompter.shown().isEmpty()) << prompter.texts().join("|").toStdString();
}

}  // namespace
