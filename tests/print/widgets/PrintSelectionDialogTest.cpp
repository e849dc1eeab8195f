/*
 * Shows the print selection dialog over a small plan, acts on it as the user and checks what it
 * leaves behind. The plan gets a known number of plots, the dialog runs modally with a callback
 * inside its loop, and the checks after it closes look at the plan's print flags and its modified
 * mark. Two further uses, choosing drawing sheets and choosing imported plots, bring their results
 * back through globals and the settings store instead. Those globals are shared by the process, so
 * the import mode is switched off again at the end.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/Globals.h"
#include "model/SectionTable.h"
#include "plan/PlanDocument.h"
#include "platform/SettingsStore.h"
#include "print/widgets/PrintDialogs.h"
#include "print/widgets/PrintSelectionDialog.h"
#include "support/DialogDriver.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"
#include "support/Screenshots.h"

namespace {

namespace print_dialog_test {

// A plan whose formed plots have `count` instances, every one added.
void планСУчастками(PlanDocument& plan, int count) {
    // Every section is emptied first, so the boxes of the dialog come from the formed plots alone
    // and their number equals `count`.
    for (int s = 0; s < ЧислоРазделов; ++s) {
        plan.УстановитьЭкземпляр(s, 1, false);
        plan.УстановитьЧислоЭкземпляров(s, 0);
    }
    plan.УстановитьЧислоЭкземпляров(РазделОбразуемыеУчастки, count);
    // Instances are numbered from 1, while the dialog's boxes are indexed from 0.
    for (int k = 1; k <= count; ++k) {
        plan.УстановитьЭкземпляр(РазделОбразуемыеУчастки, k, true);
        plan.УстановитьПечать(РазделОбразуемыеУчастки, k, true);
    }
    // The mark is cleared last, after all the setters, so that a mark found later comes from the
    // dialog.
    plan.УстановитьПланИзменен(false);
}

// Counts boxes really on screen. A child of a hidden window is not visible, so this is of use only
// while the dialog is up, inside the callback.
int видимых(const PrintSelectionDialog& dialog) {
    int n = 0;
    for (QCheckBox* box : dialog.флажки())
        n += box->isVisible() ? 1 : 0;
    return n;
}

// Shows the dialog modally, lets `inDialog` act on it as the user, and returns whether it
// was confirmed (exec() and the accessor agree).
bool показать(PrintSelectionDialog& dialog, const std::function<void(PrintSelectionDialog&)>& inDialog) {
    modal::Driver driver;
    driver.on<PrintSelectionDialog>([&](PrintSelectionDialog& up) {
        EXPECT_EQ(&up, &dialog);
        inDialog(dialog);
        // A callback that leaves the dialog open, or is cut short by a failed ASSERT, would
        // otherwise keep exec() from returning. Closing it here counts as not confirmed.
        if (dialog.isVisible())
            dialog.reject();
        return true;
    });
    const bool accepted = dialog.exec() == QDialog::Accepted;
    EXPECT_EQ(accepted, dialog.ДиалогПодтвержден());
    return accepted;
}

}  // namespace print_dialog_test

}  // namespace

TEST(PrintSelectionDialog, WidthFollowsTheCountAndPagingMovesOneColumn) {
    using namespace print_dialog_test;
    // The window widens between 14 and 15 boxes, from 4050 to 5640 twips, so both sides of the
    // step are tried.
    for (const auto& [count, width] : {std::pair{14, 4050}, std::pair{15, 5640}}) {
        PlanDocument plan;
        планСУчастками(plan, count);
        PrintSelectionDialog dialog(plan);
        показать(dialog, [&, count = count, width = width](PrintSelectionDialog& d) {
            EXPECT_EQ(d.ширинаВТвипах(), width) << count;
            EXPECT_EQ(d.width(), ИзТвипов(width));
            EXPECT_EQ(d.windowTitle(), "Печатная форма");
            EXPECT_EQ(d.рамка()->title(), "Выберите разделы для печати");
            EXPECT_EQ(видимых(d), count);
            QPushButton* forward = d.кнопка("Cmd1_1");
            EXPECT_NEAR(forward->geometry().right(), d.рамка()->geometry().right(), 1);
        });
    }

    PlanDocument plan;
    // With 15 boxes to a column, 31 make three columns of 15, 15 and 1, of which two are shown at
    // a time.
    планСУчастками(plan, 31);
    PrintSelectionDialog dialog(plan);
    показать(dialog, [](PrintSelectionDialog& d) {
        EXPECT_EQ(видимых(d), 30);
        modal::click(d.кнопка("Cmd1_1"));
        // One column on, boxes 15 to 30 are shown: 15 and 1, so 16 in all.
        EXPECT_EQ(видимых(d), 16);
        EXPECT_TRUE(d.флажки()[15]->isVisible());
        EXPECT_FALSE(d.флажки()[14]->isVisible());
        modal::click(d.кнопка("Cmd1_1"));
        // Columns count from 0, and with three of them 1 is the last start that fills both places.
        // The second click therefore moves nothing.
        EXPECT_EQ(d.листание().колонка, 1);
        EXPECT_EQ(видимых(d), 16);
        modal::screenshot(QStringLiteral("frmUrDial"), &d);
        if (!screenshotFolder().isEmpty())
            d.grab().save(screenshotFolder() + QStringLiteral("/frmUrDial.png"));
        // "--" then "+" reach the items not shown.
        modal::click(d.кнопка("Otmetit_0"));
        // Box 0 is on the column paged away, so its state shows that the button works on hidden
        // boxes too.
        EXPECT_FALSE(d.флажки()[0]->isChecked());
        modal::click(d.кнопка("Otmetit_1"));
        EXPECT_TRUE(d.флажки()[0]->isChecked());
        d.reject();
    });
    EXPECT_FALSE(dialog.ДиалогПодтвержден());
}

TEST(PrintSelectionDialog, OkWritesTheFlagsEvenWithNothingTickedAndMarksThePlan) {
    using namespace print_dialog_test;
    PlanDocument plan;
    планСУчастками(plan, 3);
    PrintSelectionDialog dialog(plan);
    // Every box is unticked before OK, and the dialog must still report that it was confirmed.
    EXPECT_TRUE(показать(dialog, [](PrintSelectionDialog& d) {
        modal::click(d.кнопка("Otmetit_0"));
        modal::click(d.кнопка("OKButton"));
    }));
    // The setup had turned these three flags on, so false here was written by OK.
    for (int k = 1; k <= 3; ++k)
        EXPECT_FALSE(plan.ПечатьЭкземпляров(РазделОбразуемыеУчастки, k));
    EXPECT_TRUE(plan.ПланИзменен());

    // Отмена changes nothing.
    plan.УстановитьПечать(РазделОбразуемыеУчастки, 2, true);
    // Cleared again because the OK above and the setter have touched the plan; only then does the
    // check at the end speak about the cancelled dialog.
    plan.УстановитьПланИзменен(false);
    PrintSelectionDialog again(plan);
    EXPECT_FALSE(показать(again, [](PrintSelectionDialog& d) {
        modal::click(d.кнопка("Otmetit_1"));
        modal::click(d.кнопка("CancelButton"));
    }));
    // Instance 1 was off and its box was ticked before cancelling, so a flag written in spite of
    // the cancel would show here.
    EXPECT_FALSE(plan.ПечатьЭкземпляров(РазделОбразуемыеУчастки, 1));
    EXPECT_FALSE(plan.ПланИзменен());
}

TEST(PrintSelectionDialog, SheetsAndPlotImportUses) {
    using namespace print_dialog_test;
    PlanDocument plan;
    // Stored before the dialog is built, as the box for empty sheets takes its first state from
    // this setting.
    SettingsStore::setValue("User", "isPust", "1");
    PrintSelectionDialog sheets(plan);
    // These fields select the use of the dialog and have to be set before it is shown. Three
    // sheets give three boxes, the last named "Чертеж [3]".
    sheets.selectGraph = true;
    sheets.razd = "Чертеж";
    sheets.iKolGr = 3;
    EXPECT_TRUE(показать(sheets, [](PrintSelectionDialog& d) {
        EXPECT_EQ(d.рамка()->title(), "Выберите листы чертежа для печати:");
        // A failed ASSERT leaves only this callback; показать then closes the dialog.
        ASSERT_EQ(d.флажки().size(), 3);
        EXPECT_EQ(d.флажки()[2]->text(), "Чертеж [3]");
        EXPECT_TRUE(d.флажокПустыхЛистов()->isVisible());
        EXPECT_TRUE(d.флажокПустыхЛистов()->isChecked());
        // The buttons stand below the box.
        EXPECT_GT(d.кнопка("OKButton")->y(), d.флажокПустыхЛистов()->geometry().bottom());
        EXPECT_LE(d.кнопка("OKButton")->geometry().bottom(), d.height());
        // The boxes start ticked, so a click unticks: the second sheet drops out and the list
        // becomes true, false, true.
        d.флажки()[1]->click();
        d.флажокПустыхЛистов()->click();
        modal::click(d.кнопка("OKButton"));
    }));
    EXPECT_EQ(ВыбранныеЛисты, (QList<bool>{true, false, true}));
    EXPECT_FALSE(ПечататьПустыеЛисты);
    // OK also stores the unticked box, replacing the "1" set above.
    EXPECT_EQ(SettingsStore::value("User", "isPust"), "0");

    РежимИмпортаГКН = true;
    // The same global carries the input and the answer. This text gives two boxes; with the first
    // unticked, OK replaces it with "/2".
    СписокУчастковГКН = "x/A//B";
    PrintSelectionDialog plots(plan);
    plots.selectGraph = true;  // the plot import wins
    EXPECT_TRUE(показать(plots, [](PrintSelectionDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Импорт ГКН");
        ASSERT_EQ(d.флажки().size(), 2);
        d.флажки()[0]->click();
        modal::click(d.кнопка("OKButton"));
    }));
    // The mode is global and would otherwise turn later dialogs in this process into the import
    // one.
    РежимИмпортаГКН = false;
    EXPECT_EQ(СписокУчастковГКН, "/2");
}
