#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

#include "editor/widgets/CaptionHeader.h"
#include "editor/widgets/GridView.h"
#include "app/Globals.h"
#include "mainwindow/widgets/MainWindow.h"
#include "mainwindow/widgets/PlanFileCommands.h"
#include "editor/widgets/SectionEditor.h"
#include "editor/widgets/TextGridModel.h"
#include "model/SectionTable.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/SettingsStore.h"
#include "model/GenerationSwitch.h"
#include "model/XmlVersion.h"
#include "platform/ScriptedPrompter.h"
#include "support/QtPrinters.h"
#include "support/Waits.h"

namespace {

// The grids laid out on the page now.
QList<GridView*> gridsOnPage(MainWindow& window) {
    QList<GridView*> grids;
    for (GridView* grid : window.sectionArea()->findChildren<GridView*>())
        if (grid->isVisibleTo(window.sectionArea()))
            grids << grid;
    return grids;
}

int tabOf(MainWindow& window, int section) {
    for (int i = 0; i < window.tabBar()->count(); ++i)
        if (window.tabBar()->tabText(i) == РазделЯрлык(section))
            return i;
    return -1;
}

class FirstUseOnScreen : public testing::Test {
protected:
    TemporarySettings settings;
};

}  // namespace

// Regression: the caption row was one line high, the captions centred and cut on both sides.
// Every caption of the generation-8 grids of these tabs is shown whole: wrapped in its
// column, the caption row as high as the longest needs, the caption the column's tooltip.
// With TESSERA_SCREENSHOT_DIR set, each tab is saved there as a picture.
TEST_F(FirstUseOnScreen, EveryCaptionOfTheTablesIsShownWhole) {
    MainWindow window;
    window.resize(1100, 800);
    window.show();
    QApplication::processEvents();
    const QString shots = qEnvironmentVariable("TESSERA_SCREENSHOT_DIR");
    int wrapped = 0;
    int checked = 0;
    for (int section : {РазделИсходныеДанные, РазделИзмеренияРасчеты, РазделОбразуемыеУчастки}) {
        SCOPED_TRACE(РазделЯрлык(section).toStdString());
        const int tab = tabOf(window, section);
        ASSERT_GE(tab, 0);
        window.tabBar()->setCurrentIndex(tab);
        QApplication::processEvents();
        const QList<GridView*> grids = gridsOnPage(window);
        EXPECT_FALSE(grids.isEmpty());
        for (GridView* grid : grids) {
            QHeaderView* header = grid->horizontalHeader();
            ASSERT_NE(dynamic_cast<CaptionHeader*>(header), nullptr);
            const int line = qRound(315 / 15.0);
            if (header->height() > line)
                ++wrapped;
            for (int c = 0; c < grid->model()->columnCount(); ++c) {
                if (header->isSectionHidden(c) || header->sectionSize(c) <= 0)
                    continue;
                const QString caption = grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
                if (caption.trimmed().isEmpty())
                    continue;
                SCOPED_TRACE(caption.toStdString());
                ++checked;
                EXPECT_LE(CaptionHeader::captionHeight(caption, header->font(), header->sectionSize(c)),
                          header->height());
                EXPECT_EQ(grid->model()->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString(), caption);
            }
            // The page gives the grid the caption row it needs and keeps its data rows.
            EXPECT_GE(grid->height(), header->height() + line);
        }
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            EXPECT_TRUE(window.grab().save(shots + "/tab-" + РазделКлюч(section) + ".png"));
        }
    }
    EXPECT_GT(checked, 20);
    EXPECT_GT(wrapped, 0) << "some caption of these tables needs more than one line";
}

TEST_F(FirstUseOnScreen, ACaptionWiderThanItsColumnTakesMoreLines) {
    const QFont font = QApplication::font();
    const QString caption = "Обозначение характерной точки границы земельного участка";
    const int one = CaptionHeader::captionHeight("X", font, 400);
    EXPECT_GT(CaptionHeader::captionHeight(caption, font, 80), 3 * (one - 6));
    EXPECT_EQ(CaptionHeader::captionHeight(caption, font, 2000), one);
    // A word wider than the column is broken rather than cut.
    EXPECT_GT(CaptionHeader::captionHeight("Курсив", font, 20), one);
    // A word a little wider than its column keeps whole in a smaller font, on one line.
    const int narrow = qRound(QFontMetricsF(font).horizontalAdvance("Примечание") * 0.9) + 6;
    EXPECT_LE(CaptionHeader::captionHeight("Примечание", font, narrow), one);

    TextGrid grid;
    grid.setCols(3);
    grid.setText(0, 1, caption);
    grid.setText(0, 2, "Y");
    grid.setColWidth(1, 80 * 15);
    grid.setColWidth(2, 80 * 15);
    EXPECT_EQ(CaptionHeader::neededHeight(grid, font, 21), CaptionHeader::captionHeight(caption, font, 80));
    // A hidden column does not count.
    grid.setColWidth(1, 0);
    EXPECT_EQ(CaptionHeader::neededHeight(grid, font, 21), std::max(21, one));
}

// Regression: at the default width the toolbar's commands pushed the plan-name box into the
// toolbar's overflow, so the file the next save writes was out of sight.
TEST_F(FirstUseOnScreen, TheNameBoxStaysInSightAtTheDefaultWidth) {
    MainWindow window;
    window.resize(1100, 800);
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(window.planNameBox()->isVisible());
    EXPECT_GE(window.planNameBox()->width(), 220);
    EXPECT_TRUE(window.rect().contains(window.planNameBox()->mapTo(&window, QPoint(0, 0))));
}

// Regression: the focus started in the name box and came back there after every tab click,
// so ordinary typing renamed the file the next save writes.
TEST_F(FirstUseOnScreen, TheFocusGoesToTheFirstFieldNotToTheNameBox) {
    MainWindow window;
    window.resize(1100, 800);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, modal::kAMomentMs));
    QApplication::processEvents();
    EXPECT_EQ(window.planNameBox()->focusPolicy(), Qt::ClickFocus);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_NE(focus, window.planNameBox());
    EXPECT_TRUE(window.sectionArea()->isAncestorOf(focus));

    const QString name = window.planNameBox()->text();
    window.tabBar()->setCurrentIndex(tabOf(window, РазделОбразуемыеУчастки));
    QApplication::processEvents();
    focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(window.sectionArea()->isAncestorOf(focus));
    QTest::keyClicks(focus, "abc");
    EXPECT_EQ(window.planNameBox()->text(), name);

    // A name typed into the box shows in the caption.
    window.planNameBox()->setText("Новое имя");
    EXPECT_TRUE(window.windowTitle().startsWith("Новое имя"));
}

// Regression: the "Заполнить" buttons and the date pickers ("13.12.202") were narrower than
// their text at the default font. Every button and date picker of every tab of every
// generation, at every scroll position, is at least as wide as the style asks for its text.
// With TESSERA_SCREENSHOT_DIR set, every page is saved there as a picture.
TEST_F(FirstUseOnScreen, ButtonsAndDatePickersAreAsWideAsTheirText) {
    ScriptedPrompter prompter;
    MainWindow window;
    window.resize(1100, 800);
    window.show();
    QApplication::processEvents();
    const QString shots = qEnvironmentVariable("TESSERA_SCREENSHOT_DIR");
    for (int generation : {8, 6, 5, 4, 3, 2}) {
        SCOPED_TRACE(generation);
        if (generation != 8) {
            УстановитьВерсиюXML(generation);
            ИзменитьВерсиюXML(ПапкаПрограммы());
            window.planCommands().ButtonClick("New");
            QApplication::processEvents();
        }
        int buttons = 0, dates = 0;
        for (int tab = 0; tab < window.tabBar()->count(); ++tab) {
            SCOPED_TRACE(window.tabBar()->tabText(tab).toStdString());
            window.tabBar()->setCurrentIndex(tab);
            QApplication::processEvents();
            QScrollBar* scroll = window.sectionEditor()->pageScrollBar();
            for (int value = 0;; value = std::min(value + std::max(scroll->pageStep(), 1), scroll->maximum())) {
                scroll->setValue(value);
                for (QPushButton* button : window.sectionArea()->findChildren<QPushButton*>()) {
                    if (!button->isVisibleTo(window.sectionArea()))
                        continue;
                    ++buttons;
                    EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
                }
                for (QDateEdit* date : window.sectionArea()->findChildren<QDateEdit*>()) {
                    if (!date->isVisibleTo(window.sectionArea()))
                        continue;
                    ++dates;
                    EXPECT_GE(date->width(), date->sizeHint().width());
                }
                if (!shots.isEmpty()) {
                    QDir().mkpath(shots);
                    window.grab().save(
                        QString("%1/page-%2-%3-%4.png").arg(shots).arg(generation).arg(tab, 2, 10, QChar('0')).arg(value));
                }
                if (value >= scroll->maximum())
                    break;
            }
        }
        EXPECT_GT(buttons, 0);
        EXPECT_GT(dates, 0);
    }
    УстановитьВерсиюXML(8);
    ИзменитьВерсиюXML(ПапкаПрограммы());
}
