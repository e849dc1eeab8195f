/*
 * Checks that the symbol command and a font field open the printing subsystem's dialogs and put
 * the choice into the document. The fixture installs the dialogs and then opens a customer window.
 * Each test creates a driver through answerPrintDialog and keeps it while the command runs, as the
 * driver presses the dialog's buttons. Afterwards the dialog's caption and the field's value show
 * which dialog came up and what it changed.
 */
#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <memory>

#include <gtest/gtest.h>

#include "SubdocWindowFixture.h"

#include "app/Globals.h"
#include "print/FontAndSymbolChoice.h"
#include "print/widgets/FontDialog.h"
#include "print/widgets/SymbolDialog.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/widgets/SubdocBrowseButtons.h"
#include "subdoc/widgets/SubdocEditorWindow.h"
#include "subdoc/widgets/SubdocPrintDialogs.h"
#include "support/DialogDriver.h"

// The sub-document editor with the printing subsystem's own font and symbol dialogs.
namespace {

// Answers the next dialog of type D with `act`, its caption kept in `title`, while the driver it
// gives lives.
template <typename D>
[[nodiscard]] std::unique_ptr<modal::Driver> answerPrintDialog(std::function<void(D&)> act, QString* title) {
    auto driver = std::make_unique<modal::Driver>();
    // The handler owns `act` but keeps `title` as a bare pointer, so the string has to outlive the
    // driver.
    driver->on<D>([act = std::move(act), title](D& dialog) {
        *title = dialog.windowTitle();
        act(dialog);
        // When `act` has not closed the dialog, it is rejected here, so that the command waiting
        // for it can return.
        if (dialog.isVisible())
            dialog.reject();
        return true;
    });
    return driver;
}

class SubdocPrintDialogsTest : public SubdocWindowFixture {
protected:
    // The dialogs are installed before the window opens. The remembered symbol is put to 0 first,
    // so that a choice made by an earlier test does not reach this one.
    SubdocPrintDialogsTest() {
        printDialogs.install(dialogs);
        ЗапомнитьПоследнийСимвол(0);
        window = openWindow("Clients", "Титульный - Заказчики");
    }
    // The symbol is remembered outside the fixture, so it is put back to 0 for whatever runs next.
    ~SubdocPrintDialogsTest() override { ЗапомнитьПоследнийСимвол(0); }

    // The toolbar button of the command, clicked.
    void press(const QString& key) {
        QAction* action = window->кнопка(key);
        ASSERT_NE(action, nullptr);
        // widgetForAction() gives null for a bar that does not hold the action, and a hidden
        // button cannot be clicked. The search goes on past both.
        for (QToolBar* bar : window->findChildren<QToolBar*>())
            if (QWidget* button = bar->widgetForAction(action); button && button->isVisible()) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        // No bar shows a button for the command, so the action is triggered directly.
        action->trigger();
    }

    // Declared before the window and therefore destroyed after it, since members go in reverse
    // order. The window never outlives its dialogs.
    ДиалогиПечатиПрограммы dialogs;
    std::unique_ptr<SubdocEditorWindow> window;
};

}  // namespace

TEST_F(SubdocPrintDialogsTest, KeySimOpensTheSymbolDialog) {
    auto* text = qobject_cast<QLineEdit*>(window->Элемент(1, 0));
    ASSERT_NE(text, nullptr);
    window->документ().setValue(1, "ab");
    text->setFocus();
    // With the caret between the letters the symbol lands inside the text: "ab" becomes
    // "a<sqrt>b".
    text->setCursorPosition(1);
    QString title;
    auto driver = answerPrintDialog<SymbolDialog>(
        [](SymbolDialog& d) {
            d.list()->setCurrentRow(0);
            QTest::mouseClick(d.okButton(), Qt::LeftButton);
        },
        &title);
    press("keySim");
    EXPECT_EQ(title, "Вставка символа");
    EXPECT_EQ(window->документ().value(1), "a<sqrt>b");
    // Cancelled: nothing.
    title.clear();
    // The new driver is built before the assignment destroys the first one, and just the new one
    // is left when keySim is pressed. A value unchanged from the first round then shows that
    // Cancel inserted nothing.
    driver = answerPrintDialog<SymbolDialog>([](SymbolDialog& d) { QTest::mouseClick(d.cancelButton(), Qt::LeftButton); },
                                    &title);
    press("keySim");
    EXPECT_EQ(title, "Вставка символа");
    EXPECT_EQ(window->документ().value(1), "a<sqrt>b");
}

TEST_F(SubdocPrintDialogsTest, AFontFieldOpensTheFontDialog) {
    const QStringList fonts = СписокШрифтов(QFontDatabase::families());
    if (fonts.isEmpty())
        GTEST_SKIP() << "the platform lists no font";
    const int n = 1;  // a text field of the window
    // Turns field 1 of this window into a font field by changing its description, so that browsing
    // it leads to the font dialog.
    window->описание()->установитьЭлемент(n, ОписаниеПоддокумента::sEM, "Шрифт");
    // The last font in capitals tests the preselection without regard to case. The handler then
    // picks row 0, so the value has to change to the first font when the list holds more than one.
    window->документ().setValue(n, fonts.last().toUpper());
    QString title, started;
    auto driver = answerPrintDialog<FontDialog>(
        [&](FontDialog& d) {
            started = d.list()->currentItem()->text();
            d.list()->setCurrentRow(0);
            QTest::mouseClick(d.okButton(), Qt::LeftButton);
        },
        &title);
    window->обзор().ОбзорЗначения(n);
    EXPECT_EQ(title, "Выбор шрифта");
    EXPECT_EQ(started, fonts.last());  // preselected without regard to case
    EXPECT_EQ(window->документ().value(n), fonts.first());
}
