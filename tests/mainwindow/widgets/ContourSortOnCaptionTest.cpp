/*
 * Clicks the caption of the point table's first column and checks that the contours are sorted
 * after Yes and left alone after No. The fixture fills a grid of the shared currentPlan(), the
 * click goes through the real header widget, and the result is read back from the plan's grid.
 * Each test scripts its answer before the click, because the question comes up while the click is
 * being handled.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTest>

#include "editor/SectionEditorEngine.h"
#include "editor/SectionInstanceCommands.h"
#include "editor/widgets/GridView.h"
#include "mainwindow/widgets/MainWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "support/ProgramPlanFile.h"

namespace {

// The main window with a formed plot whose point table holds :ЗУ2 above :ЗУ1.
class ContourSortOnCaption : public testing::Test {
protected:
    void SetUp() override {
        SettingsStore::setValue("User", "QNewPart", "0");
        сброситьФайлПланаПрограммы();
        window = std::make_unique<MainWindow>();
        window->resize(1100, 800);
        window->show();
        SectionEditorEngine& engine = window->editorEngine();
        engine.выбратьВкладку(engine.последняяВкладкаРаздела("ОбразуемыеУчастки"));
        // An instance is added only when the section has none, so a plan that already holds one
        // does not get a second.
        if (!currentPlan().ЭкземплярыРазделов(РазделОбразуемыеУчастки, 1)) {
            QString name;
            ASSERT_TRUE(SectionInstanceCommands(engine).ДобавитьРаздел(name, true));
        }
        element = НомерЗакладки("ОУТочкиЗемУч");
        ASSERT_GE(element, 0);
        TextGrid* grid = currentPlan().grid(element);
        ASSERT_NE(grid, nullptr);
        // A one-cell row is a contour's caption; the rows under it are its points, the first
        // repeated at the end to close the contour.
        const QList<QStringList> rows{{":ЗУ2"}, {"1", "12.50", "1"}, {"2", "13", "1"}, {"3", "13", "2"}, {"1", "12.50", "1"},
                                      {":ЗУ1"}, {"4", "0", "0"},     {"5", "0", "1"},  {"6", "1", "1"},  {"4", "0", "0"}};
        // Row 0 is not used for data, so these ten rows need a grid of eleven.
        grid->setRows(static_cast<int>(rows.size()) + 1);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                grid->setText(r + 1, c + 1, rows[r][c]);
        // Clears the changed mark after the filling, so that a mark seen later comes from the
        // click.
        currentPlan().УстановитьПланИзменен(false);
        QApplication::processEvents();
    }
    void TearDown() override {
        // The window is destroyed before the plan it shows is reset.
        window.reset();
        сброситьФайлПланаПрограммы();
        currentPlan().УстановитьПланИзменен(false);
    }

    void clickCaptionOfColumn1() {
        GridView* view = window->sectionEditor()->gridOf(element);
        ASSERT_NE(view, nullptr);
        QHeaderView* header = view->horizontalHeader();
        // The middle of the section keeps the click away from the edges, where a header can take
        // the mouse for resizing.
        const QPoint at(header->sectionViewportPosition(0) + header->sectionSize(0) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    QStringList column1() const {
        QStringList texts;
        const TextGrid* grid = currentPlan().grid(element);
        for (int r = 1; r < grid->rows(); ++r)
            texts << grid->text(r, 1);
        return texts;
    }

    TemporarySettings settings;
    ScriptedPrompter prompter;
    std::unique_ptr<MainWindow> window;
    int element = -1;
};

TEST_F(ContourSortOnCaption, YesSortsTheTableAndMarksThePlanChanged) {
    prompter.answer(Answer::Yes);
    clickCaptionOfColumn1();
    ASSERT_EQ(prompter.texts(), QStringList{"Сортировать контуры по обозначению?"});
    // Whole contours change places: :ЗУ1 moves up with its points still in the order 4, 5, 6, 4,
    // which sorting the single rows would have broken.
    EXPECT_EQ(column1(), (QStringList{":ЗУ1", "4", "5", "6", "4", ":ЗУ2", "1", "2", "3", "1"}));
    EXPECT_TRUE(currentPlan().ПланИзменен());
    EXPECT_TRUE(window->windowTitle().contains(u'*')) << window->windowTitle().toStdString();
}

TEST_F(ContourSortOnCaption, NoChangesNothing) {
    const QStringList before = column1();
    prompter.answer(Answer::No);
    clickCaptionOfColumn1();
    ASSERT_EQ(prompter.texts(), QStringList{"Сортировать контуры по обозначению?"});
    EXPECT_EQ(column1(), before);
    EXPECT_FALSE(currentPlan().ПланИзменен());
}

}  // namespace
