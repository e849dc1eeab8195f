// «Помощь» in the program's windows, pressed as the user presses it: the manual window opens at
// the chapter of that window (the dialogs of printing, rasters, the exchange panel).

#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include <functional>
#include <memory>

#include "MainWindowOnScreen.h"
#include "address/AddressRequest.h"
#include "address/widgets/AddressDialog.h"
#include "app/widgets/ManualWindow.h"
#include "plan/SectionRasters.h"
#include "drawing/widgets/RasterCopyDialog.h"
#include "mainwindow/widgets/MainWindow.h"
#include "mainwindow/widgets/PortalPanel.h"
#include "print/widgets/FontDialog.h"
#include "print/widgets/SymbolDialog.h"
#include "support/ProgramManual.h"
#include "support/DialogDriver.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"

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
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), modal::kAMomentMs));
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

// «Помощь» of the address window placed where the screen leaves less than a readable width
// beside it: the chapter opens readable (600 px wide at the least), where it covers the least of
// the window, not in a narrow strip beside it.
TEST(HelpButtons, TheAddressChapterOpensReadableWhereItCoversTheLeastOfTheWindow) {
    using namespace help_buttons_test;
    ProgramManualOpener opener;
    AddressRequest request;
    request.mode = 3;
    request.generation = 8;
    AddressDialog dialog(request);
    dialog.load();
    const QRect free = dialog.screen()->availableGeometry();
    int width = 0, height = 0;
    qint64 covered = -1, strip = 0;
    modal::Driver driver;
    driver.on<AddressDialog>([&](AddressDialog& up) {
        // As wide as the screen but for 400 px on its right.
        up.move(free.left(), free.top());
        up.resize(std::max(up.width(), free.width() - 400 - (up.frameGeometry().width() - up.width())), up.height());
        QApplication::processEvents();
        strip = free.right() - up.frameGeometry().right();
        QPushButton* help = helpOf(up);
        if (!help) {
            up.reject();
            return true;
        }
        QTest::mouseClick(help, Qt::LeftButton);
        ManualWindow* manual = ManualWindow::открытое();
        if (manual && QTest::qWaitForWindowExposed(manual, modal::kAMomentMs)) {
            width = manual->width();
            height = manual->height();
            const QRect both = manual->frameGeometry().intersected(up.frameGeometry());
            covered = both.isEmpty() ? 0 : qint64(both.width()) * both.height();
            modal::screenshot(QStringLiteral("manual-beside-address"), manual);
            if (const QString folder = qEnvironmentVariable("TESSERA_SCREENSHOTS"); !folder.isEmpty()) {
                QPixmap shot = manual->screen()->grabWindow(0);
                shot.save(folder + "/manual-beside-address.png");
            }
            manual->close();
        }
        up.reject();
        return true;
    });
    dialog.exec();
    ASSERT_LT(strip, 600);
    EXPECT_GE(width, 600);
    EXPECT_GE(height, 360);
    // Never more of the window than a readable strip at its right, as high as the window.
    ASSERT_GE(covered, 0);
    EXPECT_LE(covered, qint64(600 + 40 - strip) * dialog.frameGeometry().height());
}
