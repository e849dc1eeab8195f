/*
 * Drives the raster commands and F9 through a real main window with simulated clicks and keys,
 * then checks what they did to the plan. The plan and the raster registry are program-wide state,
 * so the fixture resets both around each test. A test opens a section, sets up a driver callback
 * where real dialogs will appear, and starts the command. The callback answers the windows as they
 * come up. The assertions then read the registry, the changed flag, the asterisk in the title and
 * the status line.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <memory>

#include "drawing/widgets/DrawingViewerWindow.h"
#include "drawing/widgets/ExtraConnectionsDialog.h"
#include "drawing/widgets/RasterCopyDialog.h"
#include "editor/widgets/CommandBar.h"
#include "editor/SectionEditorEngine.h"
#include "mainwindow/widgets/MainWindow.h"
#include "mainwindow/widgets/PlanFileCommands.h"
#include "MainWindowOnScreen.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/PlanDocument.h"
#include "plan/SectionRasters.h"
#include "plan/TextGrid.h"
#include "platform/Paths.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedShell.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/StatusBarSink.h"
#include "support/DialogDriver.h"
#include "support/ModalWindows.h"
#include "support/ProgramPlanFile.h"
#include "support/QtPrinters.h"

namespace {
namespace main_window_rasters_test {

// The raster commands of the toolbar menu and the extra connections of F9, over the program's
// plan in the main window.
class MainWindowRasters : public testing::Test {
protected:
    void SetUp() override {
        SettingsStore::setValue("User", "QNewPart", "0");
        сброситьФайлПланаПрограммы();
        РастрыРазделов().очистить();
        // The plan and the registry are reset before the window is built, so it starts over fresh
        // ones.
        window = std::make_unique<MainWindow>();
        active = показатьАктивным(*window);
    }
    // The window goes first, while the plan and the registry it was showing are still filled. The
    // changed flag is cleared last, after the resets, so that it does not carry over to the next
    // test.
    void TearDown() override {
        window.reset();
        РастрыРазделов().очистить();
        сброситьФайлПланаПрограммы();
        currentPlan().УстановитьПланИзменен(false);
    }
    // Shows a section's tab with its first instance added.
    void открытьРаздел(const QString& section) {
        SectionEditorEngine& engine = window->editorEngine();
        показатьРаздел(*window, section);
        if (!currentPlan().ЭкземплярыРазделов(НомерРаздела(section), 1)) {
            QString name;
            // A failed ASSERT leaves only this helper, not the calling test, which then goes on
            // with the section not added.
            ASSERT_TRUE(SectionInstanceCommands(engine).ДобавитьРаздел(name, true));
            показатьРаздел(*window, section);
        }
    }
    // The drawing table of ЧертежУчастков: a plot of three points.
    void чертеж() {
        TextGrid* grid = currentPlan().grid(НомерЗакладки("ЧУТочки"));
        ASSERT_NE(grid, nullptr);
        // Row 0 is the header, so three points need four rows and the cells are written from (1,
        // 1). For example, rows[1][2], "1100", lands in row 2, column 3.
        grid->setRows(4);
        const char* rows[3][4] = {{":ЗУ1", "н1", "1000", "2000"}, {":ЗУ1", "н2", "1100", "2100"},
                                  {":ЗУ1", "н3", "1050", "2150"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                grid->setText(r + 1, c + 1, QString::fromUtf8(rows[r][c]));
        // Filling the grid is only preparation. With the flag cleared here, a mark found later
        // comes from the command under test.
        currentPlan().УстановитьПланИзменен(false);
    }
    // Writes a 400 by 300 image with a dark vertical line every 50 pixels, into the temporary
    // folder that goes away with the fixture.
    QString картинка() {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(QColor(230, 225, 200));
        for (int x = 0; x < 400; x += 50)
            for (int y = 0; y < 300; ++y)
                image.setPixel(x, y, qRgb(120, 110, 90));
        const QString path = folder.filePath("скан.jpg");
        EXPECT_TRUE(image.save(path, "JPG"));
        return path;
    }
    // Calls the menu's handler directly instead of popping the menu up. A driver for the windows
    // the command opens must already exist when this is called.
    void меню(const char* key) {
        QAction* item = window->commandTable().item(QString::fromLatin1(key));
        ASSERT_NE(item, nullptr) << key;
        window->commandTable().ButtonMenuClick(item);
        QApplication::processEvents();
    }

    QTemporaryDir folder;
    // Constructed with the fixture, so it already exists when SetUp writes its setting and is
    // still there during TearDown.
    TemporarySettings settings;
    std::unique_ptr<MainWindow> window;
    // Each test skips itself when this is false, because keys and focus checks mean nothing in a
    // window without focus.
    bool active = false;
};

}  // namespace main_window_rasters_test
}  // namespace

using main_window_rasters_test::MainWindowRasters;

// "Вставить растр из файла...": the image chosen in the file dialog, two control points clicked
// in the viewer and their coordinates typed, "Да"; the drawing shows over the raster; the plan
// saved and opened again keeps the registration, and F5 shows it.
TEST_F(MainWindowRasters, ARasterIsInsertedRegisteredSavedAndViewedAgain) {
    if (!active)
        GTEST_SKIP() << "the platform gives the window no focus";
    открытьРаздел("ЧертежУчастков");
    чертеж();
    const QString image = картинка();
    QStringList seen;
    bool registeredInViewer = false;
    {
        RealDialogs dialogs;
        // One string for each coordinate dialog, X then Y of the first point, then of the second.
        // Each dialog takes the front one, so the order must match the order of the questions.
        std::deque<QString> typed{"1000", "2000", "1100", "2100"};
        // Called for each window that comes up. Returning false keeps the driver watching, which
        // this chain of file dialog, viewer, coordinate inputs and message boxes needs.
        modal::Driver watch([&](QWidget* w) {
            seen << w->metaObject()->className();
            if (qobject_cast<QFileDialog*>(w))
                return !modal::typeAndAccept(w, image);
            if (qobject_cast<QInputDialog*>(w)) {
                modal::typeAndAccept(w, typed.front());
                typed.pop_front();
                return false;
            }
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                modal::click(w, box->text().startsWith("Завершить регистрацию растра") ? "Да" : "ОК");
                return false;
            }
            if (auto* viewer = qobject_cast<DrawingViewerWindow*>(w)) {
                EXPECT_TRUE(viewer->windowTitle().endsWith("Вставка растра")) << viewer->windowTitle().toStdString();
                // Takes a position in image pixels and lets the viewer turn it into a widget
                // point, so the clicks do not depend on the scale at which the picture is shown.
                const auto click = [viewer](double column, double row) {
                    QTest::mouseClick(viewer->picture(), Qt::LeftButton, {},
                                      viewer->наКартинке(QPointF(column, row)).toPoint());
                    QApplication::processEvents();
                };
                click(40, 60);
                click(240, 260);
                // Read after both clicks and the dialogs they bring up: the viewer must have left
                // its insertion mode by then.
                registeredInViewer = !viewer->вставкаРастра();
                QTest::keyClick(viewer->picture(), Qt::Key_Escape);
                // Rejects the viewer only if Escape has not already closed it.
                if (viewer->isVisible())
                    viewer->reject();
            }
            return false;
        });
        меню("InsPic");
    }
    EXPECT_TRUE(seen.contains("QFileDialog")) << seen.join(',').toStdString();
    EXPECT_TRUE(registeredInViewer);
    // Taken as a copy on purpose: "New" empties the registry entry below, and the reopened plan is
    // compared with these values.
    const РастрРаздела р = РастрыРазделов().запись(РазделЧертежУчастков, 1);
    ASSERT_TRUE(р.Зарегистрирован);
    EXPECT_EQ(р.ФайлРастра, image);
    // The clicks are 200 pixels apart for 100 units, so a pixel is 0.5. X follows the row: 1000 -
    // 60 * 0.5 = 970. Y follows the column: 2000 + (400 - 40) * 0.5 = 2180. The tolerance of 2
    // allows for clicks rounded to whole widget pixels.
    EXPECT_NEAR(р.МинX, 970, 2);
    EXPECT_NEAR(р.МаксY, 2180, 2);
    EXPECT_TRUE(currentPlan().ПланИзменен());
    EXPECT_TRUE(window->windowTitle().contains('*')) << window->windowTitle().toStdString();
    EXPECT_EQ(window->statusPanel().currentStatus(), "Готово.");

    // Saved, a new plan, the saved one opened again: the raster is there and F5 shows it.
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    const QString plan = folder.filePath("Участок с растром.vmr");
    // The answer must be queued before the command runs, and is queued again before "Open".
    chooser.choose(plan);
    window->planCommands().menu("Save")->actions()[1]->trigger();
    ASSERT_FALSE(currentPlan().ПланИзменен()) << prompter.texts().join('|').toStdString();
    window->planCommands().button("New")->trigger();
    // Shows that the registry was emptied in between, so the record found after opening can only
    // come from the saved file.
    EXPECT_FALSE(РастрыРазделов().запись(РазделЧертежУчастков, 1).Зарегистрирован);
    chooser.choose(plan);
    window->planCommands().button("Open")->trigger();
    const РастрРаздела& снова = РастрыРазделов().запись(РазделЧертежУчастков, 1);
    ASSERT_TRUE(снова.Зарегистрирован);
    EXPECT_NEAR(снова.МинX, р.МинX, 1e-6);
    показатьРаздел(*window, "ЧертежУчастков");
    bool painted = false;
    modal::Driver view([&](QWidget* w) {
        auto* viewer = qobject_cast<DrawingViewerWindow*>(w);
        if (!viewer)
            return false;
        QApplication::processEvents();
        painted = !viewer->растр().isNull() && viewer->button("keyClose")->isEnabled();
        // A picture is written only when the environment variable names a folder.
        if (const QString dir = qEnvironmentVariable("TESSERA_SCREENSHOT_DIR"); !dir.isEmpty())
            viewer->grab().save(dir + "/raster-reopened-f5.png");
        viewer->reject();
        return true;
    });
    QWidget* focus = QApplication::focusWidget();
    // The key goes to the focused widget if it belongs to this window, otherwise to the window
    // itself, so there is a target even when nothing has the focus.
    QTest::keyClick(focus && focus->window() == window.get() ? focus : window.get(), Qt::Key_F5);
    // The viewer may come up after the key click has returned, so the result is read only once the
    // driver has finished.
    EXPECT_TRUE(modal::waitFor([&] { return view.done(); }));
    EXPECT_TRUE(painted);
}

// "Вставить растр из раздела...": the copy dialog lists the registered raster of the drawing;
// OK copies it into the scheme and marks the plan.
TEST_F(MainWindowRasters, ARegistrationIsCopiedFromAnotherSectionThroughTheDialog) {
    if (!active)
        GTEST_SKIP() << "the platform gives the window no focus";
    РастрРаздела r;
    r.ФайлРастра = картинка();
    r.Зарегистрирован = true;
    r.ВысотаРастра = 300;
    r.ШиринаРастра = 400;
    r.МаксX = 300;
    r.МаксY = 400;
    // Written straight into the registry, without the viewer, and before the target section is
    // opened.
    РастрыРазделов().записать(РазделЧертежУчастков, 1, r);
    открытьРаздел("СхемаКПТ");
    // Cleared after the section is opened, so that only the copy can account for the mark checked
    // below.
    currentPlan().УстановитьПланИзменен(false);
    QStringList messages;
    QStringList listed;
    {
        RealDialogs dialogs;
        modal::Driver watch([&](QWidget* w) {
            if (auto* copy = qobject_cast<RasterCopyDialog*>(w)) {
                // The entries are read before OK is pressed, while the dialog is still open.
                for (int i = 0; i < copy->list()->count(); ++i)
                    listed << copy->list()->itemText(i);
                QTest::mouseClick(copy->okButton(), Qt::LeftButton);
            } else if (auto* box = qobject_cast<QMessageBox*>(w)) {
                messages << box->text();
                modal::click(w, "ОК");
            }
            return false;
        });
        меню("VstPic");
    }
    // Exactly one entry: the target section, which has no registered raster yet, must not be
    // offered as a source.
    EXPECT_EQ(listed, QStringList{РазделЯрлык(РазделЧертежУчастков)});
    EXPECT_EQ(messages, QStringList{"Растр зарегистрирован в данном разделе."});
    EXPECT_EQ(РастрыРазделов().запись(РазделСхемаКПТ, 1), r);
    EXPECT_TRUE(currentPlan().ПланИзменен());
    EXPECT_TRUE(window->windowTitle().contains('*'));
    EXPECT_EQ(window->statusPanel().currentStatus(), "Растр зарегистрирован.");
}

// "Импорт изображения из MapInfo": MapInfo cannot be reached on this system; one line says so.
TEST_F(MainWindowRasters, TheMapPictureSaysMapInfoCannotBeReached) {
    if (!active)
        GTEST_SKIP() << "the platform gives the window no focus";
    открытьРаздел("ЧертежУчастков");
    ScriptedPrompter prompter;
    меню("ImpPicMI");
    // Comparing the whole list also proves that no second message followed.
    EXPECT_EQ(prompter.texts(), QStringList{"Импорт изображения окна карты из MapInfo невозможен: программа MapInfo в "
                                            "этой системе не работает."});
    EXPECT_EQ(window->statusPanel().currentStatus(), "Ошибка вставки изображения окна карты из MapInfo.");
    EXPECT_FALSE(currentPlan().ПланИзменен());
}

// F9 on the line table of the drawing opens "Добавить дополнительные соединения" over its
// catalogue; "Добавить" fills the table.
TEST_F(MainWindowRasters, F9OnALineTableOpensTheExtraConnections) {
    if (!active)
        GTEST_SKIP() << "the platform gives the window no focus";
    открытьРаздел("ЧертежУчастков");
    чертеж();
    // F9 is sent below to whichever widget has the focus, so the line table must have it first.
    GridView* grid = встатьВТаблицу(*window, "ЧертежУчастков", "ЧУЛинии");
    ASSERT_NE(grid, nullptr);
    QStringList points;
    QStringList messages;
    {
        RealDialogs dialogs;
        modal::Driver watch([&](QWidget* w) {
            if (auto* dialog = qobject_cast<ExtraConnectionsDialog*>(w)) {
                for (int i = 0; i < dialog->startCombo()->count(); ++i)
                    points << dialog->startCombo()->itemText(i);
                // The index counts from zero, so this is the third point, н3. The click is aimed
                // near the left edge, at the check mark, because the middle of a wide box can lie
                // outside its clickable part.
                QTest::mouseClick(dialog->endBox(2), Qt::LeftButton, {}, QPoint(8, dialog->endBox(2)->height() / 2));
                QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
                if (const QString dir = qEnvironmentVariable("TESSERA_SCREENSHOT_DIR"); !dir.isEmpty())
                    dialog->grab().save(dir + "/frmAddLine-from-F9.png");
                QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
            } else if (auto* box = qobject_cast<QMessageBox*>(w)) {
                messages << box->text();
                modal::click(w, "ОК");
            }
            return false;
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        // Waits until the callback has read the points, since the dialog may appear only after the
        // key click returns.
        modal::waitFor([&] { return !points.isEmpty(); });
    }
    EXPECT_EQ(points, (QStringList{":ЗУ1 | н1", ":ЗУ1 | н2", ":ЗУ1 | н3"}));
    EXPECT_EQ(messages, QStringList{"Добавлено соединений: 1."});
    TextGrid* lines = currentPlan().grid(НомерЗакладки("ЧУЛинии"));
    ASSERT_NE(lines, nullptr);
    // The start was left at the combo's initial choice, the first point, so the new line runs from
    // н1 to the ticked н3 in the first row under the header.
    EXPECT_EQ(lines->text(1, 1), ":ЗУ1 | н1");
    EXPECT_EQ(lines->text(1, 2), ":ЗУ1 | н3");
    EXPECT_TRUE(currentPlan().ПланИзменен());
    EXPECT_TRUE(window->windowTitle().contains('*'));
}
