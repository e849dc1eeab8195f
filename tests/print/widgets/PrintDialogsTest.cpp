/*
 * Drives the font and symbol dialogs as a user would and checks what the calls that show them hand
 * back. Those calls block until the dialog closes, so a test first registers an act through
 * whenShown; the act runs while the dialog is up, reads its state and presses a control, and the
 * call then returns a text or nullopt. Three tests build a dialog directly and work without a
 * modal loop. The last symbol outlives a dialog, so the tests that depend on it set it to 0 first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "app/Globals.h"
#include "platform/ScriptedPrompter.h"
#include "print/FontAndSymbolChoice.h"
#include "print/widgets/FontDialog.h"
#include "print/widgets/PrintDialogs.h"
#include "print/widgets/SymbolDialog.h"
#include "support/QtPrinters.h"
#include "support/DialogDriver.h"
#include "support/Waits.h"

namespace {

// Answers the next modal dialog of type D with `act`, once it is shown, while the driver it
// gives lives.
template <typename D>
[[nodiscard]] std::unique_ptr<modal::Driver> whenShown(std::function<void(D&)> act, bool* seen = nullptr) {
    auto driver = std::make_unique<modal::Driver>();
    driver->on<D>([act = std::move(act), seen](D& dialog) {
        // The flag goes up before the act runs, so it tells that the dialog appeared whatever the
        // act then does.
        if (seen)
            *seen = true;
        act(dialog);
        // Whatever the act left open closes unconfirmed, so a failing test cannot hang.
        if (dialog.isVisible())
            dialog.reject();
        return true;
    });
    return driver;
}

void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

void doubleClick(QListWidget* list, int row) {
    // The rectangle is in the viewport's coordinates, so the clicks go to the viewport and not to
    // the list itself.
    const QRect rect = list->visualItemRect(list->item(row));
    // The plain click makes the row current before the double click confirms it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// Without a current row the result is a null string, which compares equal to "".
QString selected(const QListWidget* list) { return list->currentItem() ? list->currentItem()->text() : QString(); }

// Does nothing unless TESSERA_SCREENSHOTS names a folder. The result of the save is dropped, so a
// folder that cannot be written does not fail a test.
void saveShot(QWidget& widget, const char* name) {
    if (const QByteArray folder = qgetenv("TESSERA_SCREENSHOTS"); !folder.isEmpty())
        widget.grab().save(QString::fromLocal8Bit(folder) + "/" + name);
}

}  // namespace

TEST(FontDialogTest, OpensOnTheFieldsFontOrTheDefault) {
    // The expected names are taken from the fonts of the machine at hand, so the test holds on any
    // set of them.
    const QStringList installed = СписокШрифтов(QFontDatabase::families());
    if (installed.isEmpty())
        GTEST_SKIP() << "the platform lists no font";
    const QString start = installed.contains("Times New Roman") ? QString("Times New Roman") : installed.first();
    struct Case {
        QString field;
        QString selected;
    };
    // An empty field and an unknown name fall back differently: the empty one to Times New Roman
    // if it is installed, the unknown one to the first row even then.
    QList<Case> cases = {{"", start}, {"Шрифта нет такого", installed.first()}};
    // The match ignores case, and the answer has the list's spelling: "dejavu sans" gives "DejaVu
    // Sans".
    if (installed.contains("DejaVu Sans"))
        cases.append(Case{"dejavu sans", "DejaVu Sans"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field.toStdString());
        QString shown, sample;
        // The locals are filled by reference while the call below blocks, and are compared after
        // it returns.
        const auto driver = whenShown<FontDialog>([&](FontDialog& dialog) {
            shown = selected(dialog.list());
            sample = dialog.sample()->text();
            EXPECT_EQ(dialog.windowTitle(), "Выбор шрифта");
            EXPECT_EQ(dialog.sample()->font().family(), shown);
            click(dialog.okButton());
        });
        const std::optional<QString> chosen = ПоказатьВыборШрифта(c.field, nullptr);
        EXPECT_EQ(shown, c.selected);
        EXPECT_EQ(sample, c.selected + "\nОбразец шрифта");
        EXPECT_EQ(chosen, std::optional<QString>(c.selected));
    }
}

TEST(FontDialogTest, TheListIsSortedAndAnotherFontIsChosenByDoubleClick) {
    // The order ignores case: {"c", "B", "a"} becomes a, B, c, where a plain comparison of codes
    // would put B first. The field "b" finds "B" in the same way.
    FontDialog dialog("b", nullptr, {"c", "B", "a"});
    ASSERT_EQ(dialog.list()->count(), 3);
    EXPECT_EQ(dialog.list()->item(0)->text(), "a");
    EXPECT_EQ(dialog.list()->item(2)->text(), "c");
    EXPECT_EQ(selected(dialog.list()), "B");
    dialog.show();
    // The mouse events need a window that is on screen and laid out, as the row's rectangle is
    // asked from the list.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, modal::kAMomentMs));
    doubleClick(dialog.list(), 2);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.имяШрифта(), "c");
}

TEST(FontDialogTest, CancelEscapeAndTheCloseBoxConfirmNothing) {
    const std::function<void(FontDialog&)> ways[] = {
        [](FontDialog& d) { click(d.cancelButton()); },
        [](FontDialog& d) { QTest::keyClick(d.list(), Qt::Key_Escape); },
        [](FontDialog& d) { d.close(); },
    };
    for (const auto& way : ways) {
        // A nullopt alone would not show that a dialog had come up at all; this flag does.
        bool seen = false;
        const auto driver = whenShown<FontDialog>(way, &seen);
        EXPECT_EQ(ПоказатьВыборШрифта("Arial", nullptr), std::nullopt);
        EXPECT_TRUE(seen);
    }
    // Enter is OK.
    auto driver = whenShown<FontDialog>([](FontDialog& d) { QTest::keyClick(d.list(), Qt::Key_Return); });
    // With no font installed there is no row to confirm, so an empty answer is accepted in that
    // case only.
    EXPECT_TRUE(ПоказатьВыборШрифта("", nullptr).has_value() || QFontDatabase::families().isEmpty());
}

TEST(FontDialogTest, AnEmptyListConfirmsNothing) {
    FontDialog dialog("Arial", nullptr, {"x"});
    // Emptying the list afterwards gives a dialog with no current row, whatever the constructor
    // does with its fonts.
    dialog.list()->clear();
    // The result is set to Accepted beforehand, so finding Rejected below proves that accept()
    // itself changed it.
    dialog.setResult(QDialog::Accepted);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.имяШрифта(), "");
}

TEST(SymbolDialogTest, OpensOnTheLastSymbolAndHandsBackItsText) {
    // The last symbol is kept as a row number; 0 is the row "Корень".
    ЗапомнитьПоследнийСимвол(0);
    QString first;
    auto driver = whenShown<SymbolDialog>([&](SymbolDialog& d) {
        first = selected(d.list());
        EXPECT_EQ(d.windowTitle(), "Вставка символа");
        EXPECT_EQ(d.list()->count(), 9);
        d.list()->setCurrentRow(7);  // Сигма
        click(d.okButton());
    });
    // Row 7 comes back as a tag, while row 2 below comes back as the character itself, U+00B1.
    EXPECT_EQ(ПоказатьВставкуСимвола(nullptr), std::optional<QString>("<sigma>"));
    EXPECT_EQ(first, "Корень");
    EXPECT_EQ(ПоследнийСимвол(), 7);
    // The next opening selects Сигма; a double click on Плюс-минус hands back the character.
    driver = whenShown<SymbolDialog>([&](SymbolDialog& d) {
        first = selected(d.list());
        doubleClick(d.list(), 2);
    });
    EXPECT_EQ(ПоказатьВставкуСимвола(nullptr), std::optional<QString>(QString(QChar(0xB1))));
    EXPECT_EQ(first, "Сигма");
    // Cancel: nothing, and the last symbol stays.
    driver = whenShown<SymbolDialog>([](SymbolDialog& d) { click(d.cancelButton()); });
    EXPECT_EQ(ПоказатьВставкуСимвола(nullptr), std::nullopt);
    // Still 2, the row of the double click: cancelling neither clears nor replaces it.
    EXPECT_EQ(ПоследнийСимвол(), 2);
    ЗапомнитьПоследнийСимвол(0);
}

TEST(SymbolDialogTest, HelpOpensTheManual) {
    // Receives the messages of both dialogs, so it has to outlive both calls.
    ScriptedPrompter prompter;
    auto driver = whenShown<SymbolDialog>([](SymbolDialog& d) {
        // Help leaves the dialog open, so a second click is needed to close it.
        click(d.helpButton());
        click(d.cancelButton());
    });
    ПоказатьВставкуСимвола(nullptr);
    driver = whenShown<FontDialog>([](FontDialog& d) {
        click(d.helpButton());
        click(d.cancelButton());
    });
    ПоказатьВыборШрифта("", nullptr);
    // One message from each dialog. The count is asserted first because the loop would pass on an
    // empty list.
    ASSERT_EQ(prompter.texts().size(), 2);
    for (const QString& text : prompter.texts())
        EXPECT_TRUE(text.startsWith("Руководство пользователя не найдено.")) << text.toStdString();
}

TEST(PrintDialogsScreens, BothDialogsAsShown) {
    FontDialog font("DejaVu Sans");
    font.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&font, modal::kAMomentMs));
    // Every control lies inside the fixed window.
    for (QWidget* w : font.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(font.rect().contains(w->geometry())) << w->objectName().toStdString();
    saveShot(font, "frmFont.png");
    // A fixed row keeps the picture independent of the tests run before.
    ЗапомнитьПоследнийСимвол(0);
    SymbolDialog symbols;
    symbols.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&symbols, modal::kAMomentMs));
    // Only direct children are compared, because geometry() is relative to the parent and a nested
    // widget's would be in other coordinates.
    for (QWidget* w : symbols.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(symbols.rect().contains(w->geometry())) << w->objectName().toStdString();
    saveShot(symbols, "frmSim.png");
}
