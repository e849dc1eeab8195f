/*
 * Tests the life of a plan file as the user sees it: opening, editing, saving, closing, autosave,
 * the recent list and the plan opened at start. The fixture prepares scripted dialogs and
 * settings, a test writes its files and stored settings first and then creates the window, and the
 * commands run through toolbar buttons, menu entries or keys. Results are read from three sides:
 * the controls on the page, the global currentPlan() and the file on disk. Since that plan and the
 * program's folder outlive a test, the fixture resets the one and deletes the files it has listed
 * in the other.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include "app/Globals.h"
#include "editor/SectionEditorEngine.h"
#include "editor/SectionInstanceCommands.h"
#include "editor/widgets/GridView.h"
#include "mainwindow/widgets/MainWindow.h"
#include "mainwindow/widgets/PlanFileCommands.h"
#include "editor/widgets/SectionEditor.h"
#include "mainwindow/widgets/ShellCommands.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/PlanDocument.h"
#include "plan/PlanFileState.h"
#include "plan/TextGrid.h"
#include "planfile/PlanWriter.h"
#include "planfile/TemplatePlans.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedShell.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "platform/widgets/StatusBarSink.h"
#include "support/DialogDriver.h"
#include "support/ModalWindows.h"
#include "support/ProgramPlanFile.h"
#include "support/QtPrinters.h"

namespace {

// Heads the plan files and the user list files that the tests write; it carries its own line end,
// so records are appended directly.
const QString kHeader = QStringLiteral("\"Тессера:МежевойПлан\",\"412\",\"7.7.4\"\r\n");

// The main window over a throwaway folder of plans: the prompter, the file chooser and the
// status panel are the test's; the plans and side files written are removed afterwards.
class MainWindowPlanFile : public testing::Test {
protected:
    // Members are constructed before SetUp runs, so the temporary settings already exist when this
    // value is stored.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        SettingsStore::setValue("User", "QNewPart", "0");
        сброситьФайлПланаПрограммы();
    }
    // The window is a local of the test body and is gone by now. Removing a path that was never
    // created merely returns false, so tests may list files in advance. The changed mark is
    // cleared because the plan is global and would carry it into the next test.
    void TearDown() override {
        for (const QString& path : written)
            QFile::remove(path);
        сброситьФайлПланаПрограммы();
        currentPlan().УстановитьПланИзменен(false);
    }

    // A plan file of generation 8 with the customer and the drawing's scale.
    QString writePlan(const QString& path, const QString& customer, const QString& scale = "1000") {
        // One record per line: section, instance, field key and value, each in quotes. The values
        // are inserted as they are, without escaping, so callers pass text that has no double
        // quote or line break.
        EXPECT_TRUE(TextFile::writeAll(path, kHeader + "\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 08\"\r\n"
                                                      "\"ТитульныйЛист\",\"1\",\"КРЗаказчик\",\"" +
                                                 customer + "\"\r\n\"ЧертежУчастков\",\"1\",\"ЧУМасштаб\",\"" + scale +
                                                 "\"\r\n"));
        written << path;
        return path;
    }
    // Creates nothing: it lists the path for removal and returns it. Listing comes before the file
    // is written, so cleanup still happens when an assertion ends the test early.
    QString programFile(const QString& name) {
        written << ПапкаПрограммы() + u'/' + name;
        return written.last();
    }

    // The caller owns the window. No events are processed here, so work that waits for the event
    // loop, such as opening the example plan, is still pending on return.
    std::unique_ptr<MainWindow> openWindow() {
        auto window = std::make_unique<MainWindow>();
        window->resize(1100, 800);
        window->show();
        return window;
    }
    // Uses EXPECT rather than ASSERT because ASSERT can only be used in functions returning void;
    // a missing key is reported by name and the negative number is still returned.
    static int field(const QString& key) {
        const int d = НомерЗакладки(key);
        EXPECT_GE(d, 0) << key.toStdString();
        return d;
    }
    // Reads the control and not the plan, so it proves that a value reached the page. The marker
    // text keeps a missing control distinct from an empty field, which several tests compare with
    // "".
    static QString customerShown(MainWindow& window) {
        auto* memo = qobject_cast<QPlainTextEdit*>(window.sectionEditor()->Элемент(field("КРЗаказчик")));
        return memo ? memo->toPlainText() : QStringLiteral("<no control>");
    }
    // Presses a key in the window; false when the platform gives the window no focus.
    static bool press(MainWindow& window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        // The wait is bounded, so a platform without focus costs a moment and gives false instead
        // of hanging. Callers then fall back to the button or skip the test.
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        if (!QTest::qWaitForWindowActive(&window, modal::kAMomentMs))
            return false;
        QTest::keyClick(window.planNameBox(), key, modifiers);
        return true;
    }

    QTemporaryDir folder;
    // Files to delete in TearDown. Those under the temporary folder would go with it anyway; those
    // in the program's folder depend on this list.
    QStringList written;
    TemporarySettings settings;
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
};

TEST_F(MainWindowPlanFile, TheToolbarHoldsThePlanFileCommandsFirst) {
    auto window = openWindow();
    PlanFileCommands& commands = window->planCommands();
    // Positions are compared as well as names, so an action inserted ahead of these fails the
    // test.
    const QList<QAction*> actions = window->commandBar()->actions();
    ASSERT_GE(actions.size(), 4);
    EXPECT_EQ(actions[0]->objectName(), "New");
    EXPECT_EQ(actions[0]->toolTip(), "Создать (Ctrl+N)");
    EXPECT_EQ(actions[1]->objectName(), "Open");
    EXPECT_EQ(actions[1]->toolTip(), "Открыть... (Ctrl+O)");
    EXPECT_EQ(actions[2]->objectName(), "Save");
    EXPECT_EQ(actions[2]->toolTip(), "Сохранить (Ctrl+S)");
    EXPECT_TRUE(actions[3]->isSeparator());
    EXPECT_EQ(actions[4]->objectName(), "keyChange");
    EXPECT_EQ(actions[1]->menu(), commands.menu("Open"));
    // No recent plans are stored here, so the menu holds just its fixed entries; the recent list
    // tests count from this same number.
    ASSERT_EQ(commands.menu("Open")->actions().size(), commands.ЧислоПунктовОткрыть());
    EXPECT_EQ(commands.menu("Open")->actions()[0]->text(), "Открыть...");
    const QList<QAction*> save = commands.menu("Save")->actions();
    // The nine entries include separators. Save as at index 1 matters beyond this test, because
    // another one triggers it by that index.
    ASSERT_EQ(save.size(), 9);
    EXPECT_EQ(save[0]->text(), "Сохранить");
    EXPECT_EQ(save[1]->objectName(), "SaveAs");
    EXPECT_EQ(save[1]->text(), "Сохранить как...");
    // After a separator the export entries, the plan's XML among them.
    EXPECT_TRUE(save[2]->isSeparator());
    EXPECT_EQ(save[4]->objectName(), "all_InXML");
}

TEST_F(MainWindowPlanFile, APlanOpenedFromTheToolbarShowsItsValues) {
    auto window = openWindow();
    const QString path = writePlan(folder.path() + "/Объект.vmr", "ООО «Кадастр»", "500");
    // The answer is queued before the trigger, since the chooser is asked while the command runs.
    chooser.choose(path);
    window->planCommands().button("Open")->trigger();

    ASSERT_EQ(chooser.requests().size(), 1);
    EXPECT_EQ(chooser.requests()[0].kind, ScriptedFileChooser::Kind::OpenFile);
    EXPECT_EQ(chooser.requests()[0].title, "Открыть");
    EXPECT_EQ(chooser.requests()[0].folder, ПапкаПрограммы() + "/Планы") << "the plans folder the first time";
    EXPECT_TRUE(prompter.shown().isEmpty()) << prompter.texts().join("|").toStdString();

    EXPECT_EQ(customerShown(*window), "ООО «Кадастр»");
    auto* scale = qobject_cast<QComboBox*>(window->sectionEditor()->Элемент(field("ЧУМасштаб")));
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->currentText(), "500");
    // The plan's name is its path without the extension. The folder stays in it because the file
    // lies outside the plans folder, while the window title shows only the last part.
    EXPECT_EQ(window->planNameBox()->text(), folder.path() + "/Объект");
    EXPECT_EQ(currentPlan().файл().TextFile, folder.path() + "/Объект");
    EXPECT_TRUE(window->windowTitle().startsWith("Объект - ")) << window->windowTitle().toStdString();
    EXPECT_EQ(window->statusPanel().panel()->text(), "Файл успешно открыт.");
    EXPECT_FALSE(currentPlan().ПланИзменен());

    // With TESSERA_SCREENSHOT set to a file name the window is saved there as a picture,
    // and its Open menu beside it ("-menu" before the extension).
    if (const QString shot = qEnvironmentVariable("TESSERA_SCREENSHOT"); !shot.isEmpty()) {
        // Lets pending layout and painting finish, so the picture shows the opened plan.
        QApplication::processEvents();
        EXPECT_TRUE(window->grab().save(shot));
        QMenu* menu = window->planCommands().menu("Open");
        // Unlike exec(), popup() returns at once, so the test can go on to picture the menu.
        menu->popup(window->mapToGlobal(QPoint(40, 40)));
        QApplication::processEvents();
        // The suffix goes in front of the last dot: "out.png" splits at 3 and gives
        // "out-menu.png".
        const qsizetype dot = shot.lastIndexOf(u'.');
        EXPECT_TRUE(menu->grab().save(shot.left(dot) + "-menu" + shot.mid(dot)));
        menu->hide();
    }

    // The folder of the dialog is the plan's from now on, and is kept when the window closes.
    EXPECT_TRUE(window->close());
    EXPECT_EQ(SettingsStore::value("User", "sOpenPath"), folder.path());
}

TEST_F(MainWindowPlanFile, AnEditedPlanSavesAndReopensEqual) {
    auto window = openWindow();
    const QString path = writePlan(folder.path() + "/Участок.vmr", "Иванов");
    chooser.choose(path);
    window->planCommands().button("Open")->trigger();
    ASSERT_EQ(customerShown(*window), "Иванов");

    auto* memo = qobject_cast<QPlainTextEdit*>(window->sectionEditor()->Элемент(field("КРЗаказчик")));
    ASSERT_NE(memo, nullptr);
    // Typed through the control, so the path from page to plan is tested as well. The text holds
    // quotes and a line break, both of which have a meaning of their own in the file format.
    memo->setPlainText("ООО \"Кадастр\"\nг. Тверь");
    EXPECT_TRUE(currentPlan().ПланИзменен());
    EXPECT_TRUE(window->windowTitle().startsWith("Участок* - ")) << window->windowTitle().toStdString();

    // Ctrl+S where the platform gives the window the keys, the button otherwise.
    if (!press(*window, Qt::Key_S, Qt::ControlModifier))
        window->planCommands().button("Save")->trigger();
    EXPECT_FALSE(currentPlan().ПланИзменен());
    EXPECT_EQ(window->statusPanel().panel()->text(), "Файл успешно сохранен.");
    EXPECT_TRUE(window->windowTitle().startsWith("Участок - "));
    // The plan's text right after saving; the reopened plan has to produce exactly the same, which
    // covers every value and not just the customer.
    const QString saved = ЗаписьПлана::ТекстПлана(window->planCommands().environment());
    const QString file = TextFile::readAll(path).value_or("");
    // A line break inside a value is stored as the mark <ENTER>, so the record stays on one line
    // and ends with the closing quote and CRLF.
    EXPECT_TRUE(file.contains("Кадастр") && file.contains("<ENTER>г. Тверь\"\r\n")) << file.toStdString();

    // A new plan, then the saved one again from the recent list.
    window->planCommands().button("New")->trigger();
    EXPECT_EQ(customerShown(*window), "");
    EXPECT_EQ(window->planNameBox()->text(), "План 1");
    EXPECT_EQ(window->statusPanel().panel()->text(), "Новый файл успешно создан.");
    // The list is fetched after the save, with the saved plan expected first. The plan being left
    // is new and unchanged, so no question about saving comes up.
    const QList<QAction*> recent = window->planCommands().recentItems();
    ASSERT_FALSE(recent.isEmpty());
    recent.first()->trigger();
    EXPECT_EQ(customerShown(*window), "ООО \"Кадастр\"\nг. Тверь");
    EXPECT_EQ(window->planNameBox()->text(), folder.path() + "/Участок");
    EXPECT_EQ(ЗаписьПлана::ТекстПлана(window->planCommands().environment()), saved);
    EXPECT_TRUE(prompter.shown().isEmpty()) << prompter.texts().join("|").toStdString();
}

TEST_F(MainWindowPlanFile, ClosingWithUnsavedEditsAsksAndCancelKeepsTheWindow) {
    auto window = openWindow();
    const int customer = field("КРЗаказчик");
    currentPlan().setValue(customer, "Петров");
    ASSERT_TRUE(currentPlan().ПланИзменен());

    // The reply must be waiting before close(), which asks while it runs. Cancel makes the window
    // refuse the close event, and close() then returns false.
    prompter.answer(Answer::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].text, "План \"План 1\" изменен. Сохранить изменения?");
    EXPECT_EQ(prompter.shown()[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(currentPlan().value(customer), "Петров");
    EXPECT_TRUE(currentPlan().ПланИзменен());
    // A refused close must leave the settings alone as well: neither the window position nor the
    // folder may be stored until the window really closes.
    EXPECT_TRUE(SettingsStore::value("Settings", "MainLeft").isEmpty()) << "nothing is written";
    EXPECT_TRUE(SettingsStore::value("User", "sOpenPath").isEmpty());

    // Yes saves the plan under its name in the plans folder, and the window closes.
    programFile("Планы/План 1.vmr");
    // The same window is closed a second time, still with the unsaved value, so this reply leads
    // to the save.
    prompter.answer(Answer::Yes);
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(TextFile::readAll(ПапкаПрограммы() + "/Планы/План 1.vmr").value_or("").contains("\"Петров\""));
    EXPECT_FALSE(SettingsStore::value("Settings", "MainLeft").isEmpty());
}

TEST_F(MainWindowPlanFile, ClosingWithoutChangesAsksNothing) {
    auto window = openWindow();
    // A freshly created plan does not count as changed, so no reply is queued.
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(MainWindowPlanFile, TheRecentListShowsTheOpenedPlanFirst) {
    // Stored before the window exists, because its load reads the recent list from these numbered
    // settings.
    SettingsStore::setValue("User", "LastFiles0", "Старый план");
    SettingsStore::setValue("User", "LastFiles1", "/srv/планы/Другой & третий");
    auto window = openWindow();
    PlanFileCommands& commands = window->planCommands();
    QMenu* menu = commands.menu("Open");
    EXPECT_EQ(commands.recentPlans(), (QStringList{"Старый план", "/srv/планы/Другой & третий"}));
    // Three more than the fixed entries: one separator and two plans. With n fixed entries the
    // separator is at index n and the plans are at n+1 and n+2.
    ASSERT_EQ(menu->actions().size(), commands.ЧислоПунктовОткрыть() + 3);
    EXPECT_TRUE(menu->actions()[commands.ЧислоПунктовОткрыть()]->isSeparator());
    // A single & in an action's text marks a shortcut letter, so the menu doubles it to show one;
    // the list itself keeps the real name.
    EXPECT_EQ(menu->actions()[commands.ЧислоПунктовОткрыть() + 2]->text(), "/srv/планы/Другой && третий");

    const QString path = writePlan(folder.path() + "/Новый.vmr", "Сидоров");
    chooser.choose(path);
    commands.menu("Open")->actions().first()->trigger();  // "Открыть...": the dialog, no recent plan
    EXPECT_EQ(chooser.requests().size(), 1);
    // The opened plan goes to the front and the others move down in their old order, in the list
    // and in the stored settings alike.
    EXPECT_EQ(commands.recentPlans(),
              (QStringList{folder.path() + "/Новый", "Старый план", "/srv/планы/Другой & третий"}));
    EXPECT_EQ(SettingsStore::value("User", "LastFiles0"), folder.path() + "/Новый");
    // Now a separator and three plans, hence four more. The menu is rebuilt in place, since the
    // pointer taken earlier is still used.
    ASSERT_EQ(menu->actions().size(), commands.ЧислоПунктовОткрыть() + 4);
    EXPECT_TRUE(menu->actions()[commands.ЧислоПунктовОткрыть()]->isSeparator());
    EXPECT_EQ(menu->actions()[commands.ЧислоПунктовОткрыть() + 1]->text(), folder.path() + "/Новый");
}

TEST_F(MainWindowPlanFile, TheLoadShowsTheRecentPlansUpToTheFirstEmptyEntry) {
    // Entry 0 is left unset, so reading stops there and entry 1 is never reached; the menu does
    // not even get its separator.
    SettingsStore::setValue("User", "LastFiles1", "План 7");
    auto window = openWindow();
    EXPECT_TRUE(window->planCommands().recentPlans().isEmpty());
    EXPECT_EQ(window->planCommands().menu("Open")->actions().size(), window->planCommands().ЧислоПунктовОткрыть());
}

TEST_F(MainWindowPlanFile, ANameTypedInTheBoxIsTheNameThePlanIsSavedUnder) {
    auto window = openWindow();
    QLineEdit* box = window->planNameBox();
    // With the old name selected, the first character replaces it instead of being added to it.
    box->selectAll();
    for (const QChar ch : QStringLiteral("Участок 7")) {
        // Each character travels as the text of a key event with no key code, so Cyrillic letters
        // need no keyboard layout. The event is sent straight to the box and works without focus.
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(box, &key);
    }
    // The plan takes the name while it is being typed; no Enter or loss of focus is needed.
    EXPECT_EQ(currentPlan().файл().TextFile, "Участок 7");
    EXPECT_TRUE(window->windowTitle().startsWith("Участок 7 - ")) << window->windowTitle().toStdString();

    const QString path = programFile("Планы/Участок 7.vmr");
    currentPlan().setValue(field("КРЗаказчик"), "Морозов");
    // A bare name is saved in the plans folder with the extension .vmr, and no dialog opens. It
    // also enters the recent list without a folder.
    window->planCommands().button("Save")->trigger();
    EXPECT_TRUE(TextFile::readAll(path).value_or("").contains("\"Морозов\""));
    EXPECT_EQ(window->planCommands().recentPlans().value(0), "Участок 7");

    // Save as: the name chosen is in the box afterwards.
    const QString other = folder.path() + "/Копия.vmr";
    written << other;
    chooser.choose(other);
    window->planCommands().menu("Save")->actions()[1]->trigger();
    EXPECT_TRUE(QFile::exists(other));
    EXPECT_EQ(box->text(), folder.path() + "/Копия");
    EXPECT_EQ(chooser.requests().last().kind, ScriptedFileChooser::Kind::SaveFile);
}

TEST_F(MainWindowPlanFile, ALongNameStaysWholeWhileTheBoxShowsItsBeginning) {
    auto window = openWindow();
    // The 300 letters alone exceed the 250 that the box shows, however short the folder is.
    const QString name = folder.path() + u'/' + QString(300, u'д');
    currentPlan().файл().TextFile = name;
    window->planCommands().ПоказатьИмяПлана();
    // Only the display is cut. If the box's text flowed back into the plan, the next save would go
    // to a shortened name, which the check below rules out.
    EXPECT_EQ(window->planNameBox()->text(), name.left(250));
    EXPECT_EQ(currentPlan().файл().TextFile, name);
}

TEST_F(MainWindowPlanFile, AutoSaveCountsItsIntervalFromTheLastSaveByHand) {
    auto window = openWindow();
    const QString path = writePlan(folder.path() + "/Авто.vmr", "Орлов");
    chooser.choose(path);
    window->planCommands().button("Open")->trigger();
    ASSERT_EQ(customerShown(*window), "Орлов");
    // Both ways of saving count as a save by hand, so the test also runs where the window gets no
    // focus. A failed ASSERT leaves only this lambda, not the test.
    auto saveByHand = [&] {
        if (!press(*window, Qt::Key_S, Qt::ControlModifier))
            window->planCommands().button("Save")->trigger();
        ASSERT_FALSE(currentPlan().ПланИзменен());
    };
    // Sets the interval to two ticks. It is a value of the plan itself, so it marks the plan
    // changed and is saved with it.
    currentPlan().setValue(field("МПАвтоФайл"), "2");
    saveByHand();

    // Ticks are called directly instead of waiting for a timer. This one brings the count to 1,
    // and the save by hand below takes it back to 0. Without that reset the next tick would be the
    // second and would save too early.
    window->shell().autoSaveTick();
    currentPlan().setValue(field("КРЗаказчик"), "Петров");
    saveByHand();
    // One minute after the save by hand: nothing yet; the second minute saves.
    currentPlan().setValue(field("КРЗаказчик"), "Сидоров");
    window->shell().autoSaveTick();
    EXPECT_TRUE(currentPlan().ПланИзменен());
    EXPECT_FALSE(TextFile::readAll(path).value_or("").contains("Сидоров"));
    // The second tick after the save by hand reaches the interval of 2 and writes the file.
    window->shell().autoSaveTick();
    EXPECT_FALSE(currentPlan().ПланИзменен());
    EXPECT_TRUE(TextFile::readAll(path).value_or("").contains("\"Сидоров\""));
}

TEST_F(MainWindowPlanFile, TheKeysRunTheCommands) {
    auto window = openWindow();
    const QString path = writePlan(folder.path() + "/Ключи.vmr", "Орлов");
    chooser.choose(path);
    // The first key doubles as a check for focus. Once it has got through, the later presses
    // ignore their result.
    if (!press(*window, Qt::Key_O, Qt::ControlModifier))
        GTEST_SKIP() << "the offscreen platform gave the window no keyboard focus";
    EXPECT_EQ(customerShown(*window), "Орлов");

    currentPlan().setValue(field("КРЗаказчик"), "Орлова");
    // Shift+F12 is a second key for saving, checked by the file's content and not only by the
    // changed mark.
    press(*window, Qt::Key_F12, Qt::ShiftModifier);
    EXPECT_FALSE(currentPlan().ПланИзменен());
    EXPECT_TRUE(TextFile::readAll(path).value_or("").contains("\"Орлова\""));

    // The plan has just been saved, so Ctrl+N replaces it without a question.
    press(*window, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(customerShown(*window), "");
    EXPECT_EQ(window->planNameBox()->text(), "План 1");

    // Two modifiers run nothing.
    currentPlan().setValue(field("КРЗаказчик"), "Лебедев");
    press(*window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(currentPlan().ПланИзменен());
    // The new plan is named "План 1", so a save run by mistake would have created this file.
    EXPECT_FALSE(QFile::exists(ПапкаПрограммы() + "/Планы/План 1.vmr"));
}

TEST_F(MainWindowPlanFile, TheFirstActivationOpensTheExamplePlan) {
    // The folder may be missing, and writing a file does not create it; mkpath also succeeds when
    // it is already there.
    QDir().mkpath(ПапкаПрограммы() + "/Планы");
    writePlan(ПапкаПрограммы() + "/Планы/План 1_2017.vmr", "Пример");
    auto window = openWindow();
    EXPECT_EQ(customerShown(*window), "") << "the example plan opens once the window is up";
    // Opening the example is deferred to the event loop, so the page is empty before this call and
    // filled after it.
    QApplication::processEvents();
    EXPECT_EQ(customerShown(*window), "Пример");
    EXPECT_EQ(window->planNameBox()->text(), "План 1_2017");
    EXPECT_FALSE(currentPlan().ПланИзменен());
    EXPECT_FALSE(ИдетСозданиеПлана);

    // Shown again later, the window opens nothing.
    currentPlan().setValue(field("КРЗаказчик"), "Правка");
    window->hide();
    window->show();
    QApplication::processEvents();
    EXPECT_EQ(customerShown(*window), "Правка");
}

TEST_F(MainWindowPlanFile, TheBlankShippedTemplateIsNoExampleToOpen) {
    // The program writes its blank generation-8 template under the example plan's name.
    const QStringList written = ШаблоныПланов::ЗаписатьНедостающиеШаблоны(ПапкаПрограммы());
    // Makes sure the blank example really was written; without the file the checks below would
    // hold for the wrong reason.
    ASSERT_TRUE(written.contains(ПапкаПрограммы() + "/Планы/План 1_2017.vmr"));
    auto window = openWindow();
    QApplication::processEvents();
    // The new plan of the load stays, under a free name ("План 1.vmr" is a template too).
    EXPECT_EQ(window->planNameBox()->text(), "План 2");
    EXPECT_FALSE(window->planCommands().recentPlans().contains("План 1_2017"));
}

TEST_F(MainWindowPlanFile, APlanFromTheCommandLineOpensInsteadOfTheExample) {
    QDir().mkpath(ПапкаПрограммы() + "/Планы");
    // The example has to exist with a customer of its own, otherwise the test could not tell which
    // of the two plans was preferred.
    writePlan(ПапкаПрограммы() + "/Планы/План 1_2017.vmr", "Пример");
    const QString path = writePlan(folder.path() + "/Заказ.vmr", "Заказчик");
    // Created by hand and not with openWindow(), because the start plan has to be set before the
    // window is shown.
    MainWindow window;
    window.planCommands().setStartPlan(path);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(customerShown(window), "Заказчик");
    EXPECT_EQ(window.planNameBox()->text(), folder.path() + "/Заказ");
    EXPECT_FALSE(window.planCommands().recentPlans().contains("План 1_2017")) << "the example was not opened";
}

TEST_F(MainWindowPlanFile, TheListControlsShowTheUsersLists) {
    // The lists are read when the window loads, so both files are written first. In this one a
    // record names a section, a field and one item; in the other file a column comes between the
    // table and the item.
    ASSERT_TRUE(TextFile::writeAll(programFile("list05.txt"),
                                   kHeader + "\"ЧертежУчастков\",\"ЧУМасштаб\",\"2000\"\r\n"
                                             "\"ОбразуемыеУчастки\",\"ОУСистемаКоординат\",\"МСК-69\"\r\n"));
    ASSERT_TRUE(TextFile::writeAll(programFile("listt05.txt"),
                                   kHeader + "\"ИсходныеДанные\",\"ИДСистемыКоординат\",\"ИДСКНаименование\",\"МСК-69 | 69.1\"\r\n"));
    auto window = openWindow();
    SectionEditor* editor = window->sectionEditor();

    // A list field of a section of the new plan.
    auto* scale = qobject_cast<QComboBox*>(editor->Элемент(field("ЧУМасштаб")));
    ASSERT_NE(scale, nullptr);
    // findText gives -1 when the item is absent. The list only offers the value: the field itself
    // stays empty until something is chosen.
    EXPECT_NE(scale->findText("2000"), -1);
    EXPECT_EQ(scale->currentText(), "");

    // A list column of a grid: the whole-row item fills the row's cells.
    const int systems = field("ИДСистемыКоординат");
    GridView* grid = editor->gridOf(systems);
    ASSERT_NE(grid, nullptr);
    const QModelIndex cell = grid->model()->index(0, 0);
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    auto* list = grid->findChild<QComboBox*>("CmT");
    ASSERT_NE(list, nullptr) << "the list editor lies over the cell";
    const int item = list->findText("МСК-69 | 69.1");
    ASSERT_NE(item, -1);
    list->setCurrentIndex(item);
    // setCurrentIndex does not emit activated, which Qt keeps for the user's own choice, so the
    // signal is sent by hand.
    emit list->activated(item);
    // The view counts cells from 0 and the plan's grid from 1, so index (0, 0) is text(1, 1). The
    // item is split at " | ": the left part goes to the edited cell and the right part to the next
    // one.
    EXPECT_EQ(currentPlan().grid(systems)->text(1, 1), "МСК-69");
    EXPECT_EQ(currentPlan().grid(systems)->text(1, 2), "69.1");
    // An object released with deleteLater() lives until its deferred delete event is handled, so
    // these events are delivered explicitly before the editor is looked up.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(grid->findChild<QComboBox*>("CmT"), nullptr) << "the list editor has closed";
    EXPECT_EQ(currentPlan().grid(systems)->text(1, 1), "МСК-69");

    // A section instance added takes the section's lists: the absent first instance made
    // present, then a second one built anew.
    SectionEditorEngine& engine = window->editorEngine();
    engine.выбратьВкладку(engine.последняяВкладкаРаздела("ОбразуемыеУчастки"));
    const int system = field("ОУСистемаКоординат");
    auto* first = qobject_cast<QComboBox*>(editor->Элемент(system));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->findText("МСК-69"), -1) << "an absent instance has no list";
    ASSERT_FALSE(currentPlan().ЭкземплярыРазделов(РазделОбразуемыеУчастки, 1));
    QString name;
    ASSERT_TRUE(SectionInstanceCommands(engine).ДобавитьРаздел(name, true));
    // The control is the one fetched before the section was added; its list is filled in place,
    // not by replacing the widget.
    EXPECT_NE(first->findText("МСК-69"), -1);
    name.clear();
    ASSERT_TRUE(SectionInstanceCommands(engine).ДобавитьРаздел(name, true));
    // A control of the second instance has the field's number plus 1000, while the plain number
    // stands for the first.
    auto* second = qobject_cast<QComboBox*>(editor->Элемент(1000 + system));
    ASSERT_NE(second, nullptr);
    int count = 0;
    // Each comparison adds 0 or 1. The total must be exactly 1, so an item that is missing or was
    // added twice fails the test.
    for (int i = 0; i < second->count(); ++i)
        count += second->itemText(i) == "МСК-69";
    EXPECT_EQ(count, 1);
}

}  // namespace

// Blanks Windows-1251 lacks (a narrow no-break one between the words of a field, a thin one in a
// table cell, as word processors and spreadsheets put them) stop Ctrl+S: the message names each
// by its code and name, and offers to make them ordinary spaces; «Отмена» leaves the plan and its
// file as they were, «Заменить и сохранить» writes the plan with spaces there.
TEST_F(MainWindowPlanFile, BlanksTheCodePageLacksAreNamedAndReplacedOnSave) {
    auto window = openWindow();
    const QString path = writePlan(folder.path() + "/Пробелы.vmr", "Иванов");
    chooser.choose(path);
    window->planCommands().button("Open")->trigger();
    ASSERT_EQ(customerShown(*window), "Иванов");
    auto* memo = qobject_cast<QPlainTextEdit*>(window->sectionEditor()->Элемент(field("КРЗаказчик")));
    ASSERT_NE(memo, nullptr);
    // A narrow no-break space between words, a blank of no width inside a number copied from a
    // web page.
    memo->setPlainText(QString::fromUtf8("ООО\u202FКадастр 77:01:\u200B0001001"));
    // Read after the edit but before any save, so it still holds the old customer.
    const QString before = TextFile::readAll(path).value_or("");
    // While this is in place the question comes up as a real QMessageBox, which the driver below
    // can answer.
    RealDialogs dialogs;
    // The order matters: the cancelled round leaves the blanks and the changed mark in place, so
    // the second round meets the same question.
    for (const char* answer : {"Отмена", "Заменить и сохранить"}) {
        SCOPED_TRACE(answer);
        QString text;
        modal::Driver driver;
        driver.on<QMessageBox>([&](QMessageBox& box) {
            text = box.text();
            // A missing button is recorded as a failure and the box is closed; left open, it would
            // block the test inside the key press.
            if (!modal::click(&box, QString::fromUtf8(answer))) {
                ADD_FAILURE() << "no button " << answer;
                box.close();
            }
            return true;
        });
        if (!press(*window, Qt::Key_S, Qt::ControlModifier))
            GTEST_SKIP() << "the platform gives the window no focus";
        EXPECT_TRUE(driver.done());
        const QString place = "в поле \"3. Сведения о заказчике кадастровых работ\" раздела \"" +
                              РазделЯрлык(РазделТитульныйЛист) + "\"";
        EXPECT_EQ(text, "Файл не сохранен. Символы нельзя записать в кодировке Windows-1251: «U+202F, узкий "
                        "неразрывный пробел» " + place + "; «U+200B, пробел нулевой ширины» " + place +
                            ". Заменить такие пробелы обычными и сохранить план?");
        if (QString::fromUtf8(answer) == u"Отмена") {
            EXPECT_EQ(TextFile::readAll(path).value_or(""), before);
            EXPECT_TRUE(currentPlan().ПланИзменен());
            EXPECT_EQ(window->statusPanel().panel()->text(), "Не сохранено.");
        }
    }
    EXPECT_FALSE(currentPlan().ПланИзменен());
    EXPECT_EQ(window->statusPanel().panel()->text(), "Файл успешно сохранен.");
    // The two blanks are treated differently: the narrow no-break space becomes an ordinary space,
    // while the one of no width disappears, so the number reads 0001001 without a gap.
    EXPECT_TRUE(TextFile::readAll(path).value_or("").contains("\"ООО Кадастр 77:01:0001001\"\r\n"));
    // The replacement reaches the page too, so what is shown matches what was saved.
    EXPECT_EQ(customerShown(*window), "ООО Кадастр 77:01:0001001");

    // A character no space can replace beside such a blank: no offer to replace, the refusal
    // names both, and the text stays as typed.
    memo->setPlainText(QString::fromUtf8("ООО\u202FКадастр 中"));
    const QString saved = TextFile::readAll(path).value_or("");
    QString refusal;
    modal::Driver driver;
    driver.on<QMessageBox>([&](QMessageBox& box) {
        refusal = box.text();
        // One button means there is nothing to choose: a mixed text is refused as a whole, and
        // even its replaceable blank stays.
        EXPECT_EQ(box.buttons().size(), 1);
        box.accept();
        return true;
    });
    // The window had focus in the rounds above, so losing it here is a failure and no reason to
    // skip.
    ASSERT_TRUE(press(*window, Qt::Key_S, Qt::ControlModifier));
    EXPECT_TRUE(driver.done());
    EXPECT_TRUE(refusal.startsWith("Файл не сохранен. Символы нельзя записать в кодировке Windows-1251: "))
        << refusal.toStdString();
    EXPECT_TRUE(refusal.contains("«U+202F, узкий неразрывный пробел»")) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains("\"中\"")) << refusal.toStdString();
    // The file still holds the text of the last successful save.
    EXPECT_EQ(TextFile::readAll(path).value_or(""), saved);
    EXPECT_EQ(customerShown(*window), QString::fromUtf8("ООО\u202FКадастр 中"));
}
