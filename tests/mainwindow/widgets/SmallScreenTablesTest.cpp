#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTabBar>

#include "MainWindowFixture.h"
#include "MainWindowOnScreen.h"
#include "editor/widgets/GridView.h"
#include "mainwindow/widgets/MainWindow.h"
#include "plan/TextGrid.h"
#include "support/GridOnScreen.h"
#include "support/Screenshots.h"

namespace {

// Whole data rows the grid shows.
int видимыхСтрок(GridView* view) {
    const int rowHeight = view->rowHeight(0);
    return rowHeight > 0 ? view->viewport()->height() / rowHeight : 0;
}

// The user's click on the tab with this text.
void нажатьВкладку(QTabBar* tabs, const QString& text) {
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == text) {
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
            QApplication::processEvents();
            return;
        }
    ADD_FAILURE() << "no tab " << text.toStdString();
}

}  // namespace

// A laptop's screen (1366 x 768 less the panel): a point table holding many points takes the room
// of the page under it instead of its spinner's five lines; an empty one keeps them, and the rows
// after the grown table are reached by scrolling the page.
class SmallScreenTables : public MainWindowFixture {
protected:
    SmallScreenTables() : MainWindowFixture(1366, 728) {}
};

TEST_F(SmallScreenTables, APointTableHoldingManyPointsTakesThePage) {
    MainWindow& window = *this->window;
    GridView* view = onscreen::showSectionGrid(window, "ОбразуемыеУчастки", "ОУТочкиЗемУч");
    ASSERT_NE(view, nullptr);
    const int before = видимыхСтрок(view);
    EXPECT_LE(before, 4) << "an empty table keeps its spinner's lines";
    const int value = window.sectionEditor()->pageScrollBar()->value();
    GridView* borders = window.sectionEditor()->gridOf(НомерЭлемента(1, НомерЗакладки("ОУГраницыЗемУч")));
    ASSERT_NE(borders, nullptr);
    EXPECT_TRUE(borders->isVisible());

    TextGrid& grid = *view->grid();
    grid.setRows(41);
    for (int r = 1; r <= 40; ++r)
        grid.setText(r, 1, QString::number(r));
    // The engineer comes back to the section.
    нажатьВкладку(window.tabBar(), QStringLiteral("Титульный"));
    нажатьВкладку(window.tabBar(), QStringLiteral("Образуемые"));
    window.sectionEditor()->pageScrollBar()->setValue(value);
    QApplication::processEvents();
    if (!screenshotFolder().isEmpty())
        window.grab().save(QDir(screenshotFolder()).filePath("small-screen-point-table.png"));

    EXPECT_GE(видимыхСтрок(view), 15);
    EXPECT_TRUE(view->isVisible());
    const QWidget* frame = view->parentWidget();
    EXPECT_LE(view->geometry().bottom(), frame->height()) << "the grown table ends inside the page";
    EXPECT_FALSE(borders->isVisible()) << "the next table moved to the next page";

    // Two steps down the grown table is off the page and the next table is back.
    window.sectionEditor()->pageScrollBar()->setValue(value + 2);
    QApplication::processEvents();
    EXPECT_TRUE(borders->isVisible());
}
