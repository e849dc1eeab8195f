/*
 * Drives the copy dialog with real clicks and key presses over a filled fake plan, then reads the
 * outcome from the shared choice, copy parameters and point styles. The dialog is built for a text
 * or a drawing target, and load must succeed before it is shown. Pressing OK stores the choice;
 * Escape leaves it empty.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "import/widgets/CoordinateCopyDialog.h"

#include "geometry/CopyFixtures.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"

namespace {

class CoordinateCopyDialogTest : public testing::Test {
protected:
    void SetUp() override {
        // The choice is global and survives from test to test; without the reset the cancel test
        // could find the source an earlier one confirmed.
        СброситьВыборКопирования();
        ЗаполнитьПланДляКопирования(plan);
    }
    // Saves a picture only when the environment names a folder, so ordinary runs write no files.
    void shot(QWidget& w, const QString& name) {
        if (const QString folder = qEnvironmentVariable("TESSERA_SCREENSHOT_DIR"); !folder.isEmpty()) {
            EXPECT_TRUE(w.grab().save(folder + "/" + name + ".png"));
        }
    }

    FakePlan plan;
    ScriptedPrompter asker;
    RecordingStatusSink status;
    TemporarySettings settings;
};

TEST_F(CoordinateCopyDialogTest, ATextTargetShowsTheSourceFrameAlone) {
    CoordinateCopyDialog dialog(plan, false);
    ASSERT_TRUE(dialog.load());
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.windowTitle(), "Копирование координат");
    EXPECT_FALSE(dialog.findChild<QGroupBox*>("Frame2")->isVisible());
    EXPECT_EQ(dialog.sourceBox()->count(), 7);
    EXPECT_EQ(dialog.sourceBox()->currentText(), "Образуемые участки");
    shot(dialog, "copy-dialog-text");

    dialog.sourceBox()->setCurrentIndex(1);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test sends it
    // by hand to let the dialog react.
    emit dialog.sourceBox()->activated(1);
    QTest::mouseClick(dialog.allInstancesBox(), Qt::LeftButton);
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.confirmed());
    EXPECT_EQ(выборРастра().КодРастра, "ОУТочкиЗемУч");
    EXPECT_EQ(выборРастра().НомерРастра, 3);
    EXPECT_EQ(ИстинаИзТекста(параметрыКопирования().КопироватьВсеЭкземпляры), true);
}

TEST_F(CoordinateCopyDialogTest, ADrawingTargetShowsTheStyleFrames) {
    // Set before the dialog is built and loaded, so that it opens with the colour box 7 disabled.
    параметрыКопирования().ТипыНовыхИзИсходной = true;
    CoordinateCopyDialog dialog(plan, true);
    ASSERT_TRUE(dialog.load());
    dialog.show();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.findChild<QGroupBox*>("Frame2")->isVisible());
    EXPECT_TRUE(dialog.findChild<QGroupBox*>("Frame3")->isVisible());
    EXPECT_TRUE(dialog.allTablesBox()->isChecked());
    EXPECT_EQ(dialog.styleBox(0)->currentText(), "окружн.");
    EXPECT_EQ(dialog.styleBox(7)->currentText(), "красный");
    EXPECT_FALSE(dialog.styleBox(7)->isEnabled());
    EXPECT_EQ(dialog.typeBox(0)->text(), "по приказу №921");
    shot(dialog, "copy-dialog-styles");

    // "Графические разделы": both boxes greyed, the types read from the source.
    const int graphic = dialog.sourceBox()->findText("Графические разделы");
    dialog.sourceBox()->setCurrentIndex(graphic);
    emit dialog.sourceBox()->activated(graphic);
    EXPECT_EQ(dialog.allTablesBox()->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(dialog.typeBox(1)->text(), "из исходной таблицы");
    // This click switches off taking the types from the source: box 7 becomes enabled, and after
    // OK the ТипыНовыхИзИсходной set above reads false.
    QTest::mouseClick(dialog.typeBox(1), Qt::LeftButton);
    EXPECT_TRUE(dialog.styleBox(7)->isEnabled());
    dialog.styleBox(4)->setCurrentIndex(8);
    emit dialog.styleBox(4)->activated(8);
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    // The graphic sections are stored as the code "-3" instead of a table key such as
    // "ОУТочкиЗемУч".
    EXPECT_EQ(выборРастра().КодРастра, "-3");
    EXPECT_EQ(стилиТочекПоУмолчанию().ЗнакНовойТочки, "точка");
    EXPECT_FALSE(параметрыКопирования().ТипыНовыхИзИсходной);
}

TEST_F(CoordinateCopyDialogTest, CancelConfirmsNothing) {
    CoordinateCopyDialog dialog(plan, false);
    ASSERT_TRUE(dialog.load());
    dialog.show();
    // Escape rejects a QDialog, so this takes the cancel path without needing the button.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.confirmed());
    EXPECT_TRUE(выборРастра().КодРастра.isEmpty());
}

}  // namespace
