/*
 * Drives three modal dialogs with simulated clicks and keys: the insert options, the text import
 * parameters and the default point styles. A test calls the Показать method of a window object,
 * which returns only when the dialog closes, so the checks on the open dialog run in a callback
 * registered beforehand. What the caller receives is checked afterwards: the options or optional
 * result, the stored user settings, or the shared default styles.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "geometry/FakePlan.h"
#include "geometry/InsertOptions.h"
#include "import/widgets/DefaultStylesDialog.h"
#include "import/widgets/ImportOptionsDialog.h"
#include "coordimport/widgets/TextImportDialog.h"
#include "platform/SettingsStore.h"
#include "support/QtPrinters.h"
#include "support/DialogDriver.h"
#include "support/WidgetDriving.h"

namespace {

// Runs `drive` on the modal window once it is shown by `show`.
template <typename Dialog>
void Провести(const std::function<void()>& show, const std::function<void(Dialog*)>& drive) {
    // The flag is what proves that the callback ran. The checks on the dialog live inside it, so
    // without the flag a window that never opened would pass unnoticed.
    bool driven = false;
    modal::Driver driver;
    // Registered before show(), because show() blocks until the dialog is closed, and closing it
    // is the job of drive.
    driver.on<Dialog>([&](Dialog& dialog) {
        drive(&dialog);
        driven = true;
        return true;
    });
    show();
    EXPECT_TRUE(driven);
}

// A plan with one table whose first column holds 5, н12 and abc. With these rows the options
// window offers 13 as the start number, one above the 12 in "н12"; "abc" has no number to count.
struct План : FakePlan {
    План() {
        addTab("ОбразуемыеУчастки", 1);
        addTable(1, "ОУТочкиЗемУч", {{"5", "1", "1"}, {"н12", "2", "2"}, {"abc", "3", "3"}});
    }
};

TEST(ImportOptionsDialog, OkWritesTheControlsAndTheColumnFrameFollowsTheCaller) {
    ПараметрыВставки options;
    План plan;
    ОкноПараметровВставки window;
    // The first flag of the braces makes the column frame visible. The test with an empty {}
    // expects the frame to be hidden.
    Провести<ImportOptionsDialog>([&] { EXPECT_TRUE(window.Показать(plan, {true, false, false}, options)); },
                                  [](ImportOptionsDialog* dialog) {
                                      EXPECT_EQ(dialog->windowTitle(), "Параметры вставки");
                                      EXPECT_TRUE(dialog->columnsFrame()->isVisible());
                                      EXPECT_EQ(dialog->columnsFrame()->title(),
                                                "Столбцы для вставки (только для уточняемых)");
                                      EXPECT_EQ(dialog->startNumberBox()->text(), "13");
                                      EXPECT_TRUE(dialog->numberingButton(1)->isChecked());
                                      EXPECT_TRUE(dialog->columnsButton(0)->isChecked());
                                      Снимок(dialog, "frmImKoor-columns");
                                      // From here the controls are moved away from the state they
                                      // opened in, so that the values checked after OK come from
                                      // the dialog and not from the defaults of the options.
                                      Щелкнуть(dialog->numberingButton(2));
                                      Щелкнуть(dialog->prefixButton(0));
                                      Щелкнуть(dialog->columnsButton(1));
                                      Щелкнуть(dialog->rowsButton(1));
                                      Щелкнуть(dialog->orderBox(3));
                                      Щелкнуть(dialog->oneNumberBox());
                                      // Selecting the text first makes the typed keys replace the
                                      // offered 13 instead of adding to it. The typed 12.6 ends up
                                      // as 13, the nearest whole number.
                                      dialog->startNumberBox()->selectAll();
                                      QTest::keyClicks(dialog->startNumberBox(), "12.6");
                                      QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
                                  });
    EXPECT_EQ(options.ИмпортНумерация, 2);
    EXPECT_EQ(options.ИмпортПрефиксН, 0);
    EXPECT_TRUE(options.ИмпортУточненные);
    EXPECT_TRUE(options.ИмпортСТекущейСтроки);
    EXPECT_TRUE(options.ИмпортПоменятьXY);
    EXPECT_TRUE(options.ИмпортОдинНомер);
    EXPECT_EQ(options.ИмпортНачальныйНомер, 13);
    // OK also writes to the user settings, while the cancel test expects this key to be absent.
    // That test therefore needs a store that does not keep the key from this one.
    EXPECT_EQ(SettingsStore::value("User", "vil"), "1");
}

TEST(ImportOptionsDialog, CancelChangesNothingAndAPlainTableShowsNoColumns) {
    ПараметрыВставки options;
    План plan;
    ОкноПараметровВставки window;
    Провести<ImportOptionsDialog>([&] { EXPECT_FALSE(window.Показать(plan, {}, options)); },
                                  [](ImportOptionsDialog* dialog) {
                                      EXPECT_FALSE(dialog->columnsFrame()->isVisible());
                                      Снимок(dialog, "frmImKoor-plain");
                                      // Both clicks change what the dialog shows, so the unchanged
                                      // options after Cancel prove that nothing is written while
                                      // the dialog is still open.
                                      Щелкнуть(dialog->numberingButton(0));
                                      Щелкнуть(dialog->orderBox(0));
                                      QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
                                  });
    EXPECT_EQ(options.ИмпортНумерация, 1);
    EXPECT_TRUE(options.ИмпортОтСевероЗапада);
    EXPECT_FALSE(SettingsStore::contains("User", "vil"));
}

TEST(ImportOptionsDialog, TheUkrainianShowingGreysTheOrderBoxesAndKeepsThem) {
    ПараметрыВставки options;
    План plan;
    ОкноПараметровВставки window;
    Провести<ImportOptionsDialog>([&] { EXPECT_TRUE(window.Показать(plan, {false, true, true}, options)); },
                                  [](ImportOptionsDialog* dialog) {
                                      // With these flags the boxes open unticked and disabled
                                      // although the options behind them are on. The state shown
                                      // is not the state stored, which is why the two order
                                      // options are checked again after the dialog closes.
                                      for (int k : {0, 1, 3}) {
                                          EXPECT_FALSE(dialog->orderBox(k)->isEnabled());
                                          EXPECT_FALSE(dialog->orderBox(k)->isChecked());
                                      }
                                      EXPECT_TRUE(dialog->withoutCoincidingBox()->isEnabled());
                                      EXPECT_TRUE(dialog->withoutCoincidingBox()->isChecked());
                                      // The one box still enabled is unticked, to show that OK
                                      // does store it while it leaves the greyed ones alone.
                                      Щелкнуть(dialog->withoutCoincidingBox());
                                      // Return sent to the dialog itself confirms it, as the true
                                      // result of Показать shows.
                                      QTest::keyClick(dialog, Qt::Key_Return);
                                  });
    EXPECT_TRUE(options.ИмпортОтСевероЗапада);
    EXPECT_TRUE(options.ИмпортПоЧасовой);
    EXPECT_FALSE(options.ИмпортБезСовпадающихТочек);
}

TEST(TextImportDialog, TheSeparatorChoiceEnablesItsControlsAndOkStoresSetZero) {
    ОкноИмпортаТекста window;
    std::optional<НастройкиИмпортаТекста> settings;
    // The first argument is the number of the settings set, and the names of the stored keys
    // checked at the end finish with that 0. The second argument, when true, takes the
    // designations away, as the next test shows.
    Провести<TextImportDialog>([&] { settings = window.Показать(0, false); },
                               [](TextImportDialog* dialog) {
                                   EXPECT_EQ(dialog->windowTitle(), "Параметры импорта");
                                   EXPECT_TRUE(dialog->separatorButton(0)->isChecked());
                                   EXPECT_FALSE(dialog->symbolBox()->isEnabled());
                                   EXPECT_TRUE(dialog->blanksBox(0)->isEnabled());
                                   Снимок(dialog, "frmImTxt");
                                   // The third separator choice swaps the enabled controls: the
                                   // symbol box opens up and the blanks boxes close. The symbol
                                   // box already holds a semicolon, which becomes the separator in
                                   // the result without being typed.
                                   Щелкнуть(dialog->separatorButton(2));
                                   EXPECT_TRUE(dialog->symbolBox()->isEnabled());
                                   EXPECT_FALSE(dialog->blanksBox(0)->isEnabled());
                                   EXPECT_EQ(dialog->symbolBox()->text(), ";");
                                   // The first click switches designations off and disables their
                                   // column box; the second restores it. Without the second click
                                   // the first column could not be typed below.
                                   Щелкнуть(dialog->designationsBox());
                                   EXPECT_FALSE(dialog->columnBox(0)->isEnabled());
                                   Щелкнуть(dialog->designationsBox());
                                   EXPECT_TRUE(dialog->columnBox(0)->isEnabled());
                                   // Gives the boxes 1, 2 and 3, all different, so a mix-up of
                                   // columns in the result would be noticed.
                                   for (int i = 0; i < 3; ++i) {
                                       dialog->columnBox(i)->selectAll();
                                       QTest::keyClicks(dialog->columnBox(i), QString::number(i + 1));
                                   }
                                   // Escape does not close this dialog. If it did, the click on OK
                                   // below would come too late and no settings would be returned.
                                   QTest::keyClick(dialog, Qt::Key_Escape);
                                   EXPECT_TRUE(dialog->isVisible());
                                   QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
                               });
    // Fatal, because the optional is dereferenced in the lines that follow.
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->Разделитель, u';');
    EXPECT_EQ(settings->Столбцы, (std::array<int, 3>{1, 2, 3}));
    EXPECT_EQ(SettingsStore::value("User", "sImT0"), ";");
    EXPECT_EQ(SettingsStore::value("User", "iImT20"), "3");
}

TEST(TextImportDialog, WithoutDesignationsTheBoxIsGreyAndCancelGivesNothing) {
    ОкноИмпортаТекста window;
    std::optional<НастройкиИмпортаТекста> settings;
    Провести<TextImportDialog>([&] { settings = window.Показать(0, true); },
                               [](TextImportDialog* dialog) {
                                   EXPECT_FALSE(dialog->designationsBox()->isEnabled());
                                   EXPECT_FALSE(dialog->designationsBox()->isChecked());
                                   EXPECT_EQ(dialog->columnBox(0)->value(), 0);
                                   QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
                               });
    // An empty optional is how Cancel reaches the caller, and the store is left without the key
    // that OK would write.
    EXPECT_FALSE(settings);
    EXPECT_FALSE(SettingsStore::contains("User", "sImT0"));
}

TEST(DefaultStylesDialog, ConfirmedUntouchedKeepsTheDefaultsAndAChoiceIsWritten) {
    // The default styles are shared state that outlives a test, so they are reset here and again
    // at the end. Skipping the last reset would hand the red point colour and the 255 to whatever
    // runs next.
    стилиТочекПоУмолчанию() = {};
    стилиТочекПоУмолчанию().ЦветЛинииПоУмолчанию = "255";
    ОкноСтилейПоУмолчанию window;
    Провести<DefaultStylesDialog>([&] { EXPECT_TRUE(window.Показать()); },
                                  [](DefaultStylesDialog* dialog) {
                                      EXPECT_EQ(dialog->windowTitle(), "Импорт сведений");
                                      EXPECT_EQ(dialog->styleBox(0)->currentText(), "окружн.");
                                      // A colour number shows as itself, and OK keeps it.
                                      EXPECT_EQ(dialog->styleBox(3)->currentText(), "255");
                                      Снимок(dialog, "frmXMLDial");
                                      QComboBox* colour = dialog->styleBox(1);
                                      colour->setFocus();
                                      // One step down moves the point colour to "красный". The
                                      // other boxes are left alone and must come back with the
                                      // values they opened with.
                                      QTest::keyClick(colour, Qt::Key_Down);
                                      QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
                                  });
    EXPECT_EQ(стилиТочекПоУмолчанию().ЗнакТочкиПоУмолчанию, "окружн.");
    EXPECT_EQ(стилиТочекПоУмолчанию().ЦветТочкиПоУмолчанию, "красный");
    EXPECT_EQ(стилиТочекПоУмолчанию().СтильЛинииПоУмолчанию, "сплошная");
    EXPECT_EQ(стилиТочекПоУмолчанию().ЦветЛинииПоУмолчанию, "255");
    стилиТочекПоУмолчанию() = {};
}

}  // namespace
