// «Помощь» in the program's windows, pressed as the user presses it: the manual window opens at
// the chapter of that window (the dialogs of printing, rasters, the exchange panel).

#include <gtest/gtest.h>

#include "MainWindowOnScreen.h"
#include "app/widgets/ManualWindow.h"
#include "plan/SectionRasters.h"
#include "drawing/widgets/RasterCopyDialog.h"
#include "mainwindow/widgets/MainWindow.h"
#include "mainwindow/widgets/PortalPanel.h"
#include "print/widgets/FontDialog.h"
#include "print/widgets/SymbolDialog.h"
#include "support/ProgramManual.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include <functional>
#include <memory>

namespace {
namespace help_buttons_test {

QPushButton* helpOf(QWidget& window) {
    for (QPushButton* b : window.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Помощь") && b->isVisible())
            return b;
    return nullptr;
}

}  // namespace help_buttons_test
}  // namespace

TEST(HelpButtons, EachWindowOpensItsChapter) {
    using namespace help_buttons_test;
    struct Case {
        const char* window;
        std::function<std::unique_ptr<QWidget>()> make;
        const char* chapter;
    };
    const ТаблицаРастров rasters;
    const Case cases[] = {
        {"Символ", [] { return std::make_unique<SymbolDialog>(); }, "Printing"},
        {"Шрифт", [] { return std::make_unique<FontDialog>(QStringLiteral("Times New Roman")); }, "Printing"},
        {"Растр", [&] { return std::make_unique<RasterCopyDialog>(std::vector<ПунктРастра>{}, rasters); }, "Rasters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        ProgramManualOpener opener;
        std::unique_ptr<QWidget> window = c.make();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QPushButton* help = helpOf(*window);
        ASSERT_NE(help, nullptr);
        QTest::mouseClick(help, Qt::LeftButton);
        ManualWindow* manual = ManualWindow::открытое();
        ASSERT_NE(manual, nullptr);
        EXPECT_TRUE(manual->isVisible());
        EXPECT_EQ(manual->текущаяГлава(), QString::fromUtf8(c.chapter));
    }
}

TEST(HelpButtons, TheExchangePanelOpensItsPartOfTheChapter) {
    using namespace help_buttons_test;
    ProgramManualOpener opener;
    MainWindow window;
    ASSERT_TRUE(показатьАктивным(window));
    PortalPanel* panel = window.findChild<PortalPanel*>();
    ASSERT_NE(panel, nullptr);
    panel->show();
    panel->helpButton()->show();
    QApplication::processEvents();
    QTest::mouseClick(panel->helpButton(), Qt::LeftButton);
    ManualWindow* manual = ManualWindow::открытое();
    ASSERT_NE(manual, nullptr);
    EXPECT_EQ(manual->текущаяГлава(), "ExchangeWindow");
    EXPECT_TRUE(manual->browser()->textCursor().block().text().startsWith("Панель «Обмен информацией"))
        << manual->browser()->textCursor().block().text().toStdString();
}
