/*
 * Drives the table import dialog in its spreadsheet, Word and plot modes, typing and clicking as a
 * user would. The mode decides which frames and which kind of column box are visible. Keys are
 * filtered as they arrive, with a hint going to the status line, while whole values are checked on
 * OK, which shows a message and keeps the dialog open if one is wrong. Settings change on
 * confirmation, and plot mode returns a number instead.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "coordimport/widgets/TableImportDialog.h"
#include "platform/ScriptedPrompter.h"
#include "platform/StatusSink.h"
#include "support/KeyTyping.h"
#include "support/QtPrinters.h"
#include "support/DialogDriver.h"
#include "support/WidgetDriving.h"

namespace {
namespace table_dialog_test {

// Shows the window modally through ОкноТаблицы and lets `drive` answer it.
template <typename Show>
void ПровестиТаблицу(const Show& show, const std::function<void(TableImportDialog*)>& drive) {
    // Set by the callback and checked after show() returns, since a dialog that never appeared
    // would otherwise leave the checks inside drive silently unrun.
    bool driven = false;
    modal::Driver driver;
    driver.on<TableImportDialog>([&](TableImportDialog& dialog) {
        drive(&dialog);
        driven = true;
        return true;
    });
    show();
    EXPECT_TRUE(driven);
}

// Empties the field with Backspace before typing, so the old text is gone even if the first typed
// key is refused. With "b5" the b is dropped and the field ends as "5".
void Ввести(QLineEdit* edit, const QString& keys) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, keys);
}

}  // namespace table_dialog_test

TEST(TableImportDialog, TheSpreadsheetModeTakesLettersAndChecksOnOk) {
    using namespace table_dialog_test;
    // Neither the prompter nor the status sink is passed to the window, yet the checks read from
    // them what it reported. Both are created before the dialog opens so that nothing is missed.
    ScriptedPrompter prompter;
    RecordingStatusSink status;
    НастройкиИмпортаТаблиц settings;
    ОкноТаблицы window;
    // Starts with the opposite of the expected result, so that the final check depends on what the
    // call returned.
    bool confirmed = false;
    ПровестиТаблицу([&] { confirmed = window.ПоказатьСтолбцы(РежимТаблицы::Excel, settings); },
                    [&](TableImportDialog* dialog) {
                        EXPECT_EQ(dialog->windowTitle(), "Импорт из Microsoft Excel");
                        EXPECT_TRUE(dialog->columnsFrame()->isVisible());
                        EXPECT_FALSE(dialog->plotFrame()->isVisible());
                        EXPECT_TRUE(dialog->letterBox(0)->isVisible());
                        EXPECT_FALSE(dialog->numberBox(0)->isVisible());
                        EXPECT_EQ(dialog->letterBox(0)->currentText(), "B");
                        EXPECT_EQ(dialog->rowsOption(0)->text(), "до пустой строки");
                        EXPECT_TRUE(dialog->rowsOption(0)->isChecked());
                        EXPECT_FALSE(dialog->rowBox(1)->isEnabled());
                        Снимок(dialog, "frmEx-excel");
                        // Typed as the engineer types: into the combo box that has the focus
                        // after a click into it.
                        QLineEdit* x = dialog->letterBox(0)->lineEdit();
                        dialog->activateWindow();
                        QApplication::setActiveWindow(dialog);
                        // Keys typed below go to whichever widget has the focus, which needs an
                        // active window, so activation is awaited first.
                        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog, modal::kAMomentMs));
                        // Digits and other Cyrillic letters are refused.
                        QWidget* focused = набратьВПоле(x, "1ж");
                        // The dialog must be closed before leaving, or the modal call would go on
                        // waiting for an answer. ADD_FAILURE records the problem without stopping
                        // the callback, hence the explicit return.
                        if (!focused) {
                            ADD_FAILURE() << "no widget has the focus";
                            dialog->reject();
                            return;
                        }
                        // The keys go to the combo box itself, not to its editor.
                        EXPECT_EQ(focused, dialog->letterBox(0)) << focused->metaObject()->className();
                        // The box held "B" before, so an empty text shows both that the old letter
                        // was removed and that neither typed key got in.
                        EXPECT_EQ(x->text(), "");
                        EXPECT_EQ(status.currentStatus(), ФормаEx::НужнаБуква);
                        // A small Latin letter becomes a capital, a Cyrillic look-alike (a Russian
                        // layout's "с" and "В") its Latin letter.
                        struct Typed {
                            int box;
                            QString keys;
                            QString shown;
                        };
                        // The X box comes last and is left with three letters on purpose: "ABC"
                        // passes the key filter but is too long for a column name, which sets up
                        // the refusal by OK.
                        for (const Typed& t : {Typed{1, "с", "C"}, Typed{2, "А", "A"}, Typed{0, "аВc", "ABC"}}) {
                            набратьВПоле(dialog->letterBox(t.box)->lineEdit(), t.keys);
                            EXPECT_EQ(dialog->letterBox(t.box)->currentText(), t.shown) << t.keys.toStdString();
                        }
                        Снимок(dialog, "frmEx-excel-typed");
                        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
                        EXPECT_EQ(prompter.texts(), QStringList{"Некорректное наименование столбца для ввода "
                                                                "координаты X."});
                        // A refusal must leave the dialog open, since the steps below correct the
                        // values in the same window.
                        EXPECT_TRUE(dialog->isVisible());
                        // Back into the box, its last letter rubbed out.
                        QTest::mouseClick(x, Qt::LeftButton);
                        // End puts the cursor behind the last letter, wherever the click landed,
                        // so Backspace removes the C and leaves "AB", a length that OK accepts.
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
                        EXPECT_EQ(x->text(), "AB");
                        Ввести(dialog->rowBox(0), "7x");
                        EXPECT_EQ(dialog->rowBox(0)->text(), "7");
                        EXPECT_EQ(status.currentStatus(), ФормаEx::НужноЧисло);
                        // Choosing the second option is what enables the box for the last row, so
                        // it has to come before typing there.
                        Щелкнуть(dialog->rowsOption(1));
                        EXPECT_TRUE(dialog->rowBox(1)->isEnabled());
                        // The value consists of digits and gets past the key filter, so it is OK
                        // that has to refuse it, being one above the highest accepted row, 65536.
                        Ввести(dialog->rowBox(1), "65537");
                        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
                        EXPECT_EQ(prompter.texts().last(), "Некорректный номер конечной строки.");
                        // 9 is not below the first row 7, so the range is valid, and Return
                        // pressed inside the field confirms the dialog like the OK button.
                        Ввести(dialog->rowBox(1), "9");
                        QTest::keyClick(dialog->rowBox(1), Qt::Key_Return);
                    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(settings.ИмпортExcelСтолбцы, (std::array<QString, 3>{"AB", "C", "A"}));
    EXPECT_EQ(settings.ИмпортТаблицыСтроки, (std::array<int, 2>{7, 9}));
    EXPECT_FALSE(settings.ИмпортДоПустойСтроки);
}

TEST(TableImportDialog, TheWordModeTakesNumbersAndEscapeCancels) {
    using namespace table_dialog_test;
    ScriptedPrompter prompter;
    RecordingStatusSink status;
    НастройкиИмпортаТаблиц settings;
    ОкноТаблицы window;
    // True at first, so that only a cancelled call can make it false.
    bool confirmed = true;
    ПровестиТаблицу([&] { confirmed = window.ПоказатьСтолбцы(РежимТаблицы::Word, settings); },
                    [&](TableImportDialog* dialog) {
                        EXPECT_EQ(dialog->windowTitle(), "Импорт из Microsoft Word");
                        EXPECT_TRUE(dialog->numberBox(0)->isVisible());
                        EXPECT_FALSE(dialog->letterBox(0)->isVisible());
                        EXPECT_EQ(dialog->numberBox(0)->text(), "2");
                        EXPECT_EQ(dialog->rowsOption(0)->text(), "до конца таблицы");
                        Снимок(dialog, "frmEx-word");
                        Ввести(dialog->numberBox(0), "b5");
                        EXPECT_EQ(dialog->numberBox(0)->text(), "5");
                        EXPECT_EQ(status.currentStatus(), ФормаEx::НужноЧисло);
                        QTest::keyClick(dialog, Qt::Key_Escape);
                    });
    EXPECT_FALSE(confirmed);
    // The first box showed 5 when Escape was pressed, but the stored column is still 2: typed
    // values do not reach the settings before OK.
    EXPECT_EQ(settings.ИмпортWordСтолбцы, (std::array<int, 3>{2, 3, 1}));
    // Escape skips the checks that OK makes, so no message is expected.
    EXPECT_TRUE(prompter.shown().isEmpty());
}

// Covers three outcomes that a caller must tell apart. Choice 1 lands on the second plot and
// returns 5, choice 2 lands on the third and returns 0, and -1 stands for Cancel and returns an
// empty optional. A plot numbered 0 is thus a confirmed answer, not a cancelled one.
TEST(TableImportDialog, ThePlotModeListsThePlotsWithTheFirstChosen) {
    using namespace table_dialog_test;
    ОкноТаблицы window;
    const std::vector<УчастокОбъектов> plots{{"Участок 1", 1}, {"Участок 2", 5}, {"Участок 3", 0}};
    for (const int choice : {1, 2, -1}) {
        SCOPED_TRACE(choice);
        std::optional<qint64> number;
        ПровестиТаблицу([&] { number = window.ВыбратьУчасток(plots); },
                        [&](TableImportDialog* dialog) {
                            EXPECT_EQ(dialog->windowTitle(), "Импорт из \"Тессера\"");
                            EXPECT_TRUE(dialog->plotFrame()->isVisible());
                            EXPECT_FALSE(dialog->columnsFrame()->isVisible());
                            EXPECT_FALSE(dialog->rowsFrame()->isVisible());
                            EXPECT_EQ(dialog->plotList()->count(), 3);
                            EXPECT_EQ(dialog->plotList()->currentText(), "Участок 1");
                            // The opening state is the same for every choice, so one snapshot is
                            // enough.
                            if (choice == 1)
                                Снимок(dialog, "frmEx-plots");
                            if (choice < 0) {
                                QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
                                // The dialog has been answered at this point, so the list must not
                                // be operated any more.
                                return;
                            }
                            dialog->plotList()->setFocus();
                            // The list opens on the first plot, so the number of presses equals
                            // the index of the plot wanted.
                            for (int k = 0; k < choice; ++k)
                                QTest::keyClick(dialog->plotList(), Qt::Key_Down);
                            QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
                        });
        if (choice < 0)
            EXPECT_FALSE(number);
        else
            EXPECT_EQ(number, choice == 1 ? 5 : 0);
    }
}

}  // namespace
