/*
 * Exercises the dialog that joins one starting point to several ticked end points, from opening it
 * to the rows it writes. Each test fills the point table, opens the dialog on the line table,
 * works its widgets with mouse and keys, and reads that table back. Message boxes and input or
 * colour dialogs are real ones, so a driver that answers them must be set up before the click that
 * brings them up.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "drawing/widgets/ExtraConnectionsDialog.h"
#include "plan/DescriptionEnvironment.h"
#include "platform/SettingsStore.h"
#include "support/DialogDriver.h"
#include "support/ModalWindows.h"
#include "support/PlanFixture.h"
#include "support/QtPrinters.h"

namespace {
namespace extra_connections_dialog_test {

// Supplies a plan whose tables the dialog reads and writes. The dialog belongs to the fixture, so
// it stays alive after being closed and can still be asked about its state.
class ExtraConnectionsDialogTest : public PlanFixture<СредаОписаний> {
protected:
    // A catalogue of n points н1..нn of :ЗУ1.
    void каталог(int n) {
        QList<QStringList> rows;
        // The cells are contour, name and two coordinates; for i = 1 that is ":ЗУ1", "н1", "101",
        // "201".
        for (int i = 1; i <= n; ++i)
            rows << QStringList{":ЗУ1", QString("н%1").arg(i), QString::number(100 + i), QString::number(200 + i)};
        строки("ЧУТочки", rows);
    }
    ExtraConnectionsDialog& открыть() {
        окно = std::make_unique<ExtraConnectionsDialog>(m_env, элемент("ЧУЛинии"));
        окно->show();
        // `EXPECT` and not `ASSERT`, since a fatal assertion returns without a value and this
        // function has to return a reference.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(окно.get(), modal::kAMomentMs));
        return *окно;
    }
    static void выбратьПункт(QComboBox* combo, int item) {
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        // Brings the item into the viewport first; `visualRect` is only a usable click target
        // after that.
        view->scrollTo(view->model()->index(item, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(item, 0)).center());
        QApplication::processEvents();
    }
    // Clicks near the left edge, on the indicator. The box may be wider than its text, and a click
    // in the empty middle would not toggle it.
    static void отметить(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }
    // Clicks "Добавить"; the information or warning that follows is answered with OK and its
    // text returned.
    QString добавить() {
        QString text;
        // Set up before the click, because the message box holds up the click until it is
        // answered. If no box appears, the returned text stays empty.
        modal::Driver watch([&](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                text = box->text();
                modal::click(w, "ОК");
                return true;
            }
            return false;
        });
        QTest::mouseClick(окно->addButton(), Qt::LeftButton);
        return text;
    }

    // Declared before the dialog and therefore destroyed after it.
    TemporarySettings settings;
    std::unique_ptr<ExtraConnectionsDialog> окно;
};

}  // namespace extra_connections_dialog_test
}  // namespace

using extra_connections_dialog_test::ExtraConnectionsDialogTest;

TEST_F(ExtraConnectionsDialogTest, PagesOfTenTicksKeptAndRowsAdded) {
    RealDialogs dialogs;
    // Eleven is one more than a page holds: ten boxes on the first page and a single one on the
    // second.
    каталог(11);
    ExtraConnectionsDialog& d = открыть();
    EXPECT_EQ(d.windowTitle(), "Добавить дополнительные соединения");
    EXPECT_EQ(d.startCombo()->count(), 11);
    EXPECT_EQ(d.lineTypeCombo()->currentText(), "сплошная");
    EXPECT_EQ(d.colourCombo()->currentText(), "черный");
    EXPECT_FALSE(d.backButton()->isEnabled());
    EXPECT_TRUE(d.forwardButton()->isEnabled());
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(d.endBox(i)->isVisible()) << i;
    отметить(d.endBox(2));  // н3
    QTest::mouseClick(d.forwardButton(), Qt::LeftButton);
    EXPECT_TRUE(d.endBox(0)->isVisible());
    // Boxes without a point on the last page are hidden, not just emptied.
    EXPECT_FALSE(d.endBox(1)->isVisible());
    EXPECT_EQ(d.endBox(0)->text(), ":ЗУ1 | н11");
    EXPECT_FALSE(d.forwardButton()->isEnabled());
    отметить(d.endBox(0));  // н11
    QTest::mouseClick(d.backButton(), Qt::LeftButton);
    // The ten boxes are reused from page to page, so ticks have to be remembered by point. Box 2
    // shows н3 again and must be ticked.
    EXPECT_TRUE(d.endBox(2)->isChecked());
    if (const QString dir = qEnvironmentVariable("TESSERA_SCREENSHOT_DIR"); !dir.isEmpty())
        d.grab().save(dir + "/frmAddLine.png");

    d.lengthBox()->click();
    // Sent letter by letter as event text, because `QTest::keyClicks` passes characters through
    // Latin-1 and would lose Cyrillic ones.
    for (const QChar c : QStringLiteral("забор"))
        QTest::sendKeyEvent(QTest::Click, d.noteEdit(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    EXPECT_EQ(добавить(), "Добавлено соединений: 2.");
    TextGrid& линии = таблица("ЧУЛинии");
    // Row 0 is the heading, so two connections make three rows.
    ASSERT_EQ(линии.rows(), 3);  // the blank row reused, one appended
    // The starting point was never chosen; it is the first in the list.
    EXPECT_EQ(линии.text(1, 1), ":ЗУ1 | н1");
    EXPECT_EQ(линии.text(1, 2), ":ЗУ1 | н3");
    EXPECT_EQ(линии.text(2, 2), ":ЗУ1 | н11");
    EXPECT_EQ(линии.text(1, 3), "сплошная");
    EXPECT_EQ(линии.text(1, 4), "черный");
    // The ticked length box is stored as "+"; unticked, the cell stays empty.
    EXPECT_EQ(линии.text(1, 5), "+");
    EXPECT_EQ(линии.text(1, 6), "забор");
    // Column 0 holds the running number, continued for the appended row.
    EXPECT_EQ(линии.text(2, 0), "2");
    EXPECT_TRUE(m_plan.ПланИзменен());
    EXPECT_TRUE(d.isVisible());  // open for the next group

    // "-" clears every page, then nothing ticked with the table to be emptied: kept.
    QTest::mouseClick(d.clearAllButton(), Qt::LeftButton);
    // Asks for the table to be emptied and stays set for the next attempt. The check for ticked
    // points has to come before the emptying, or the refused attempt would lose the two rows.
    d.clearBox()->click();
    EXPECT_EQ(добавить(), "Не выбрана ни одна конечная точка!");
    EXPECT_EQ(линии.rows(), 3);
    // "+" ticks every page: ten rows, the start left out, the table emptied first.
    QTest::mouseClick(d.tickAllButton(), Qt::LeftButton);
    QTest::mouseClick(d.forwardButton(), Qt::LeftButton);
    EXPECT_TRUE(d.endBox(0)->isChecked());
    // Eleven points are ticked, but the start н1 is not joined to itself, which leaves ten.
    EXPECT_EQ(добавить(), "Добавлено соединений: 10.");
    // Ten rows and the heading. Had the two old rows been kept, there would be 13.
    EXPECT_EQ(линии.rows(), 11);
    QTest::mouseClick(d.closeButton(), Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
}

TEST_F(ExtraConnectionsDialogTest, TenPointsOnePageAndTheStylesAskedFor) {
    RealDialogs dialogs;
    // The limit case: exactly one full page, so there is nowhere to turn in either direction.
    каталог(10);
    ExtraConnectionsDialog& d = открыть();
    EXPECT_FALSE(d.backButton()->isEnabled());
    EXPECT_FALSE(d.forwardButton()->isEnabled());
    const int другая = d.lineTypeCombo()->count() - 1;
    // "другая..." cancelled: the previous type comes back.
    {
        // Each driver lives in its own block, so it cannot answer the dialog of the next step.
        modal::Driver watch([](QWidget* w) {
            if (auto* input = qobject_cast<QInputDialog*>(w)) {
                input->reject();
                return true;
            }
            return false;
        });
        выбратьПункт(d.lineTypeCombo(), другая);
        // Makes sure the dialog was really met and answered before the combo is read.
        EXPECT_TRUE(modal::waitFor([&] { return watch.done(); }));
    }
    EXPECT_EQ(d.lineTypeCombo()->currentText(), "сплошная");
    // "другая..." answered: the width as typed.
    {
        modal::Driver watch([](QWidget* w) { return modal::typeAndAccept(w, "0,5"); });
        выбратьПункт(d.lineTypeCombo(), другая);
        EXPECT_TRUE(modal::waitFor([&] { return watch.done(); }));
    }
    EXPECT_EQ(d.lineTypeCombo()->currentText(), "0,5");
    // The item keeps its caption: it serves the next width.
    EXPECT_EQ(d.lineTypeCombo()->itemText(другая), "другая...");
    // Chosen again and cancelled: the width typed before stays.
    {
        modal::Driver watch([](QWidget* w) {
            if (auto* input = qobject_cast<QInputDialog*>(w)) {
                input->reject();
                return true;
            }
            return false;
        });
        выбратьПункт(d.lineTypeCombo(), другая);
        EXPECT_TRUE(modal::waitFor([&] { return watch.done(); }));
    }
    // A cancel returns to the last style in force, here the typed width, and not to the initial
    // "сплошная".
    EXPECT_EQ(d.lineTypeCombo()->currentText(), "0,5");
    EXPECT_EQ(d.lineTypeCombo()->itemText(другая), "другая...");
    // "палитра...": the chosen colour as a decimal number.
    {
        modal::Driver watch([](QWidget* w) {
            if (auto* colours = qobject_cast<QColorDialog*>(w)) {
                colours->setCurrentColor(QColor(0, 0, 255));
                colours->accept();
                return true;
            }
            return false;
        });
        выбратьПункт(d.colourCombo(), d.colourCombo()->count() - 1);
        EXPECT_TRUE(modal::waitFor([&] { return watch.done(); }));
    }
    // The number keeps red in the lowest byte and blue in the third, so pure blue is 255 * 65536 =
    // 16711680.
    EXPECT_EQ(d.colourCombo()->currentText(), QString::number(0xff0000));
    // Box 1 is н2; the start is still н1, so one connection results.
    отметить(d.endBox(1));
    EXPECT_EQ(добавить(), "Добавлено соединений: 1.");
    TextGrid& линии = таблица("ЧУЛинии");
    EXPECT_EQ(линии.text(1, 3), "0,5");
    EXPECT_EQ(линии.text(1, 4), QString::number(0xff0000));
    EXPECT_EQ(линии.text(1, 5), "");
}

TEST_F(ExtraConnectionsDialogTest, ACatalogueWithoutCoordinatesOpensNoDialog) {
    RealDialogs dialogs;
    // Each row lacks one usable coordinate, an empty one in the first and "-" in the second, so no
    // point can be joined.
    строки("ЧУТочки", {{":ЗУ1", "н1", "", "200"}, {":ЗУ1", "н2", "100", "-"}});
    QString text;
    bool otherWindow = false;
    modal::Driver watch([&](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w))
            text = box->text();
        else
            otherWindow = true;
        // Closes whatever appears and returns false to keep watching, so a dialog opened after the
        // message would be noticed too.
        w->close();
        return false;
    });
    // The result says that the element is one this command handles, not that a dialog was shown:
    // true for the line table even without usable points, false for the point table.
    EXPECT_TRUE(ExtraConnectionsDialog::Открыть(m_env, элемент("ЧУЛинии"), nullptr));
    EXPECT_EQ(text, НетКаталогаДляСоединений);
    EXPECT_FALSE(otherWindow);
    EXPECT_FALSE(ExtraConnectionsDialog::Открыть(m_env, элемент("ЧУТочки"), nullptr));
}
