/*
 * Drives the choice dialog through its buttons. An entry pairs a text with a number, and
 * confirming copies both from the selected entry into the dialog's results and into program-wide
 * variables. Tests that call exec() register a driver beforehand, because exec() does not return
 * until a button has closed the dialog.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>

#include "app/Globals.h"
#include "support/DialogDriver.h"
#include "support/HeldService.h"
#include "app/widgets/ChoiceDialog.h"
#include "platform/ScriptedPrompter.h"

TEST(ChoiceDialog, ConfirmRecordsTheChosenEntry) {
    FrmInput dialog;
    EXPECT_FALSE(dialog.ДиалогПодтвержден());
    EXPECT_EQ(dialog.confirmButton()->text(), QString::fromUtf8("\xD0\x9E\xD0\x9A"));  // Cyrillic О and К
    // The Latin text looks the same on screen, so only the character codes tell the two apart.
    EXPECT_NE(dialog.confirmButton()->text(), QStringLiteral("OK"));
    EXPECT_TRUE(dialog.confirmButton()->isDefault());
    dialog.setFrameCaption("Выберите раздел из списка:");
    EXPECT_EQ(dialog.findChild<QGroupBox*>("Frame6")->title(), "Выберите раздел из списка:");
    dialog.addEntry("Образуемые", 1);
    dialog.addEntry("Образуемые (3)", 3);
    // The argument is the row, counted from 0, not the entry's number: row 1 holds the entry
    // numbered 3.
    dialog.selectEntry(1);
    modal::Driver driver;
    driver.on<FrmInput>([&](FrmInput&) {
        dialog.confirmButton()->click();
        return true;
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(dialog.ДиалогПодтвержден());
    EXPECT_EQ(dialog.ВыборДиалога(), 3);
    EXPECT_EQ(dialog.ЗначениеДляДиалога(), "3");
    EXPECT_EQ(dialog.ТекстДляДиалога(), "Образуемые (3)");
    // The program-wide choice too.
    EXPECT_EQ(::ВыборДиалога, 3);
    EXPECT_EQ(::ТекстДляДиалога, "Образуемые (3)");
}

TEST(ChoiceDialog, NoEntryWarnsAndStaysOpen) {
    ScriptedPrompter prompter;
    FrmInput dialog;
    dialog.addEntry("Образуемые", 1);
    dialog.selectEntry(-1);
    // Shown without exec(), so the click returns here while the dialog is still open.
    dialog.show();
    dialog.confirmButton()->click();
    EXPECT_EQ(prompter.texts(), QStringList{"Выберите значение из списка!"});
    EXPECT_EQ(prompter.shown().value(0).icon, MessageIcon::Warning);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.ДиалогПодтвержден());
}

TEST(ChoiceDialog, CancelKeepsTheMode) {
    FrmInput dialog;
    dialog.addEntry("Образуемые", 1);
    dialog.selectEntry(0);
    modal::Driver driver;
    driver.on<FrmInput>([&](FrmInput&) {
        dialog.cancelButton()->click();
        return true;
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_FALSE(dialog.ДиалогПодтвержден());
    // The only entry has the number 1, so this 2 does not come from the list. A caller has to
    // check ДиалогПодтвержден before using the number.
    EXPECT_EQ(dialog.ВыборДиалога(), 2);
}

TEST(ChoiceDialog, HelpRunsTheGivenCommandOrSaysItIsNotThere) {
    ScriptedPrompter prompter;
    FrmInput dialog;
    dialog.helpButton()->click();
    EXPECT_EQ(prompter.texts(), QStringList{"Команда \"Помощь\" пока недоступна."});
    int runs = 0;
    HeldService<FrmInput::HelpCommand> help;
    // The command refers to a local counter, so it is released again before the test ends.
    help.hold([&] { ++runs; });
    dialog.helpButton()->click();
    EXPECT_EQ(runs, 1);
    help.reset();
}
