/*
 * Tests the dialog that picks columns for a MapInfo import. A request describes the column names,
 * the preselected positions and which lists are usable; the dialog is shown modally, a callback
 * operates it, and the choices land in an answers object. Confirming writes them either as
 * positions or as names, depending on a flag in the request, and cancelling leaves the answers as
 * they were.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "coordimport/widgets/MifColumnsDialog.h"
#include "support/QtPrinters.h"
#include "support/DialogDriver.h"
#include "support/WidgetDriving.h"

namespace {
namespace mif_dialog_test {

// Shows the window modally through ОкноMIF and lets `drive` answer it as the engineer does.
bool ПоказатьMIF(const ЗапросMIF& request, ОтветыMIF& answers, const std::function<void(MifColumnsDialog*)>& drive) {
    bool driven = false;
    modal::Driver driver;
    driver.on<MifColumnsDialog>([&](MifColumnsDialog& dialog) {
        drive(&dialog);
        driven = true;
        return true;
    });
    ОкноMIF window;
    const bool confirmed = window.Показать(request, answers);
    EXPECT_TRUE(driven);
    return confirmed;
}

// Each list offers "(нет)" followed by the three names, hence four entries. The positions cover
// three cases: 1 selects "Name", -1 selects nothing and 0 selects "(нет)". The third list is also
// disabled.
ЗапросMIF запрос(bool positions) {
    ЗапросMIF request;
    request.Столбцы = {"Name", "Num", "3"};
    request.Позиции = {1, -1, 0};
    request.Доступны = {true, true, false};
    request.ОтветыПозициями = positions;
    return request;
}

}  // namespace mif_dialog_test

TEST(MifColumnsDialog, TheListsAndTheNumberingBoxGiveTheAnswers) {
    using namespace mif_dialog_test;
    struct Case {
        bool positions;
        QStringList expected;
    };
    // The same choices in both forms of answer. One step down from "Name" reaches "Num", position
    // 2; End reaches the last entry, the column named "3", also position 3; the untouched third
    // list stays on "(нет)", position 0.
    const Case cases[] = {{true, {"2", "3", "0"}}, {false, {"Num", "3", "(нет)"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.positions);
        ОтветыMIF answers;
        // Set to true although the box is expected to open unticked, which shows that the box
        // follows the request and not the old answers.
        answers.ИмпортНумероватьКонтуры = true;
        const bool confirmed = ПоказатьMIF(запрос(c.positions), answers, [&](MifColumnsDialog* dialog) {
            EXPECT_EQ(dialog->windowTitle(), "Параметры импорта из MapInfo");
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(dialog->columnList(k)->count(), 4);
            EXPECT_EQ(dialog->columnList(0)->currentText(), "Name");
            EXPECT_EQ(dialog->columnList(1)->currentIndex(), -1);
            EXPECT_EQ(dialog->columnList(2)->currentText(), "(нет)");
            EXPECT_FALSE(dialog->columnList(2)->isEnabled());
            EXPECT_FALSE(dialog->numberingBox()->isChecked());
            EXPECT_TRUE(dialog->columnList(1)->isEnabled());
            Снимок(dialog, "frmMIF");
            // Ticking the box disables the contour list; unticking enables it again.
            Щелкнуть(dialog->numberingBox());
            EXPECT_FALSE(dialog->columnList(1)->isEnabled());
            Щелкнуть(dialog->numberingBox());
            EXPECT_TRUE(dialog->columnList(1)->isEnabled());
            dialog->columnList(0)->setFocus();
            QTest::keyClick(dialog->columnList(0), Qt::Key_Down);
            dialog->columnList(1)->setFocus();
            QTest::keyClick(dialog->columnList(1), Qt::Key_End);
            // The third click leaves the box ticked, so the contour list is disabled when OK is
            // pressed, yet its choice still has to appear in the answers.
            Щелкнуть(dialog->numberingBox());
            QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        });
        EXPECT_TRUE(confirmed);
        // A disabled list is read like any other.
        EXPECT_EQ((QStringList{answers.ИмпортСтолбецОбозначений, answers.ИмпортСтолбецКонтуров,
                               answers.ИмпортСтолбецПримечаний}),
                  c.expected);
        EXPECT_TRUE(answers.ИмпортНумероватьКонтуры);
    }
}

TEST(MifColumnsDialog, CancelAndTheCloseBoxLeaveTheAnswers) {
    using namespace mif_dialog_test;
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape);
        ОтветыMIF answers;
        answers.ИмпортСтолбецОбозначений = "keep";
        ЗапросMIF request = запрос(true);
        // Opens the dialog with numbering already ticked, so the contour list has to be disabled
        // from the start and not just after a click.
        request.Нумеровать = true;
        const bool confirmed = ПоказатьMIF(request, answers, [&](MifColumnsDialog* dialog) {
            EXPECT_TRUE(dialog->numberingBox()->isChecked());
            EXPECT_FALSE(dialog->columnList(1)->isEnabled());
            if (escape)
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        });
        EXPECT_FALSE(confirmed);
        EXPECT_EQ(answers.ИмпортСтолбецОбозначений, "keep");
        // The box was ticked while the dialog was open, so false here shows that neither way of
        // closing copied it into the answers.
        EXPECT_FALSE(answers.ИмпортНумероватьКонтуры);
    }
}

}  // namespace
