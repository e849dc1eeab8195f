/*
 * Checks the dialog that picks which printed section documents to join, and the function that
 * wraps it. The documents are found by folder, plan name and format, so each test first lays files
 * with the expected names beside a plan that has the matching instances. One test drives the
 * dialog itself through a scripted click on OK; the other stays below the two documents needed and
 * reads the messages told instead.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "app/Globals.h"
#include "model/SectionTable.h"
#include "plan/PlanDocument.h"
#include "platform/ScriptedPrompter.h"
#include "print/JoinSelection.h"
#include "print/PlanPrinting.h"
#include "print/widgets/JoinDialog.h"
#include "print/widgets/PrintDialogs.h"
#include "support/DialogDriver.h"
#include "support/FixtureDescriptions.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"

namespace {

namespace join_dialog_test {

// A folder with the Writer documents of the first `count` formed plots, all added.
void документы(PlanDocument& plan, const QTemporaryDir& dir, int count) {
    // The count is set first, then each instance within it is switched on.
    plan.УстановитьЧислоЭкземпляров(РазделОбразуемыеУчастки, count);
    for (int n = 1; n <= count; ++n) {
        plan.УстановитьЭкземпляр(РазделОбразуемыеУчастки, n, true);
        // An empty file is enough; its name comes from the same function as the names of printed
        // documents. A failed ASSERT leaves only this helper, not the calling test.
        QFile f(dir.filePath(ИмяПечатногоДокумента("План 1", РазделОбразуемыеУчастки, n, "odt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
}

}  // namespace join_dialog_test

}  // namespace

TEST(JoinDialog, WidthFollowsTheCountAndOkRecordsTheChoice) {
    using namespace join_dialog_test;
    // The counts lie on either side of a step in the width: 14 documents take 5880 twips, 15 take
    // 11190.
    for (const auto& [count, width] : {std::pair{14, 5880}, std::pair{15, 11190}}) {
        QTemporaryDir dir;
        FixtureDescriptions d;
        PlanDocument plan;
        документы(plan, dir, count);
        JoinDialog dialog(plan, d);
        // The folder, plan name and format are set before Загрузить, which searches by them.
        dialog.sdir = dir.path();
        dialog.sfl = "План 1";
        dialog.isOO = true;
        ASSERT_TRUE(dialog.Загрузить());
        EXPECT_EQ(dialog.ширинаВТвипах(), width) << count;
        EXPECT_EQ(dialog.width(), ИзТвипов(width));
        EXPECT_EQ(dialog.рамка()->title(), "Выберите разделы для соединения");
        // Set up before exec, which does not return until the dialog closes; the handler does its
        // clicks while the dialog is open.
        modal::Driver driver;
        driver.on<JoinDialog>([&](JoinDialog&) {
            // Nothing ticked: OK records "0" and confirms nothing.
            modal::click(dialog.кнопка("Otmetit_0"));
            modal::click(dialog.кнопка("OKButton"));
            return true;
        });
        // OK with nothing ticked ends as a rejection, yet the choice is still recorded in the
        // plan.
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
        EXPECT_FALSE(dialog.ДиалогПодтвержден());
        EXPECT_EQ(plan.СоединениеЭкземпляров(РазделОбразуемыеУчастки, count), "0");
    }
}

TEST(JoinDialog, NoDocumentOrOnlyOneIsToldAndTheDialogIsNotShown) {
    using namespace join_dialog_test;
    // Collects the messages in order, so each call below adds one entry at the next index.
    ScriptedPrompter prompter;
    FixtureDescriptions d;
    PlanDocument plan;
    QTemporaryDir dir;
    EXPECT_TRUE(ВыбратьДокументыДляСоединения(plan, d, dir.path(), "План 1", true, nullptr).isEmpty());
    документы(plan, dir, 1);
    // The folder holds one .odt, but this call asks for the Word format and so finds none.
    EXPECT_TRUE(ВыбратьДокументыДляСоединения(plan, d, dir.path(), "План 1", false, nullptr).isEmpty());
    EXPECT_TRUE(ВыбратьДокументыДляСоединения(plan, d, dir.path(), "План 1", true, nullptr).isEmpty());
    // Three calls, three messages; checked first because the lines below index up to 2.
    ASSERT_EQ(prompter.texts().size(), 3);
    EXPECT_EQ(prompter.texts()[0], НетДокументовДляСоединения(true));
    EXPECT_EQ(prompter.texts()[1], НетДокументовДляСоединения(false));  // no .doc there
    EXPECT_EQ(prompter.texts()[2], ОдинДокументДляСоединения(true));
    EXPECT_EQ(prompter.shown()[2].icon, MessageIcon::Warning);
}
