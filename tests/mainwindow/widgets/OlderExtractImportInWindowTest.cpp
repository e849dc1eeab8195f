#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "MainWindowOnScreen.h"
#include "app/Globals.h"
#include "editor/SectionEditorEngine.h"
#include "editor/SectionInstanceCommands.h"
#include "editor/widgets/CommandBar.h"
#include "mainwindow/widgets/ExtractPointsInWindow.h"
#include "mainwindow/widgets/MainWindow.h"
#include "geometry/InsertOptions.h"
#include "app/widgets/ChoiceDialog.h"
#include "extractimport/widgets/ChoiceDialog.h"
#include "import/widgets/ImportOptionsDialog.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedShell.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/StatusBarSink.h"
#include "support/DialogDriver.h"
#include "support/ProgramPlanFile.h"
#include "support/QtPrinters.h"
#include "support/WidgetDriving.h"

namespace {

// The main window on a new plan at 1400×900, the prompter and the file chooser scripted, the
// plan's file and the insertion options of earlier tests forgotten before and after.
class OlderExtractImportInWindow : public testing::Test {
protected:
    void SetUp() override {
        SettingsStore::setValue("User", "QNewPart", "0");
        сброситьФайлПланаПрограммы();
        window = std::make_unique<MainWindow>();
        active = показатьАктивным(*window, 1400, 900);
    }
    void TearDown() override {
        window.reset();
        сброситьФайлПланаПрограммы();
        currentPlan().УстановитьПланИзменен(false);
    }

    TemporarySettings settings;
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    std::unique_ptr<MainWindow> window;
    bool active = false;
};

// "Импорт сведений из XML-файла..." from the toolbar's drop-down over the formed parcels' tab
// with an older plan of territory (written from the registry's schema of its generation): the
// options and the choice answered with the mouse, the second parcel's fields, points and sides
// in the tab, the plan marked unsaved.
TEST_F(OlderExtractImportInWindow, AnOlderPlanOfTerritoryFillsTheFormedParcelFromTheToolbar) {
    if (!active)
        GTEST_SKIP() << "the platform gives no window the focus";
    ASSERT_TRUE(показатьПервыйЭкземпляр(*window, "ОбразуемыеУчастки"));
    currentPlan().УстановитьПланИзменен(false);
    window->ЗаголовокОкна();
    chooser.choose(QStringLiteral(TESSERA_TEST_DATA_DIR "/import/older_kpt07.xml"));

    QStringList choices;
    // The options confirmed as they stand, the second entry alone ticked in the choice.
    const auto импорт = [&](const char* снимок) {
        modal::Driver driver;
        driver.confirm<ImportOptionsDialog>().on<ChoiceDialog>([&](ChoiceDialog& choice) {
            for (int i = 0; i < choice.model().size(); ++i) {
                choices << choice.entryBox(i)->text();
                if (choice.entryBox(i)->isChecked() != (i == 1))
                    QTest::mouseClick(choice.entryBox(i), Qt::LeftButton, {}, QPoint(8, choice.entryBox(i)->height() / 2));
            }
            if (снимок)
                Снимок(&choice, снимок);
            modal::click(choice.okButton());
            return true;
        });
        window->commandTable().ButtonMenuClick(window->commandTable().item("ImpXML"));
        return driver.names();
    };
    ASSERT_NE(window->commandTable().item("ImpXML"), nullptr);
    const QStringList driven = импорт("vibuch-older-kpt07");

    EXPECT_EQ(driven.size(), 2) << driven.join("|").toStdString();
    EXPECT_EQ(choices, (QStringList{"77:01:0001001:1", "77:01:0001001:2", "77:01:0001001:3"}));
    // One closing message: what the extract filled that speaks of the parcel itself, for a
    // division to look at; the values stay as the extract gives them.
    ASSERT_EQ(prompter.shown().size(), 1) << prompter.texts().join("|").toStdString();
    EXPECT_TRUE(prompter.shown()[0].text.contains(
        "«Обозначение образуемого земельного участка»: 77:01:0001001:2 — номер участка из выписки"))
        << prompter.shown()[0].text.toStdString();
    EXPECT_EQ(window->statusPanel().currentStatus(), "Импорт успешно завершен.");
    auto value = [&](const char* key) { return currentPlan().value(НомерЗакладки(QString::fromUtf8(key))); };
    EXPECT_EQ(value("ОУНомерЗемУч"), "77:01:0001001:2");
    EXPECT_EQ(value("ОУПлощадьЗемУч"), "600 кв.м ± 5 кв.м");
    EXPECT_EQ(value("ОУСистемаКоординат"), "МСК-77");
    const TextGrid* points = currentPlan().grid(НомерЗакладки("ОУТочкиЗемУч"));
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->rows(), 6) << "four points and the closing row";
    // A plan of territory of this generation describes no boundary parts: the sides table waits
    // for F9.
    const TextGrid* sides = currentPlan().grid(НомерЗакладки("ОУГраницыЗемУч"));
    ASSERT_NE(sides, nullptr);
    EXPECT_EQ(sides->text(1, 1), "");
    EXPECT_TRUE(currentPlan().ПланИзменен());
    Снимок(window.get(), "import-older-kpt07-window");

    // The extract of the generation describes them: the derived parcel's sides in point order.
    choices.clear();
    prompter.answer(Answer::Yes);
    chooser.choose(QStringLiteral(TESSERA_TEST_DATA_DIR "/import/older_kv04.xml"));
    импорт(nullptr);
    EXPECT_EQ(choices, (QStringList{"(ЕЗП) 77:01:0001001:50", "77:01:0001001:51"}));
    EXPECT_EQ(value("ОУНомерЗемУч"), "77:01:0001001:51");
    EXPECT_EQ(value("ОУСистемаКоординат"), "Местная");
    ASSERT_NE(sides, nullptr);
    ASSERT_GE(sides->rows(), 5);
    EXPECT_NE(sides->text(1, 1), "");
    EXPECT_NE(sides->text(4, 2), "");
    Снимок(window.get(), "import-older-kv04-window");
}

// The main window's import of a parcel's points from an older plan of territory: a filled
// instance answered Нет gets a new instance of the section (added with the window's own
// checks), the parcel chosen in frmInput and the options confirmed with the mouse, the points
// written as read into the new instance's table.
TEST_F(OlderExtractImportInWindow, ThePointsOfOneParcelIntoANewInstance) {
    if (!active)
        GTEST_SKIP() << "the platform gives no window the focus";
    SectionEditorEngine& engine = window->editorEngine();
    ASSERT_TRUE(показатьПервыйЭкземпляр(*window, "ОбразуемыеУчастки"));
    currentPlan().setValue(НомерЗакладки("ОУНомерЗемУч"), "прежний");
    prompter.answer(Answer::No);
    chooser.choose(QStringLiteral(TESSERA_TEST_DATA_DIR "/import/older_kpt07.xml"));
    modal::Driver driver;
    QString title;
    driver.confirm<ImportOptionsDialog>(true).on<FrmInput>([&](FrmInput& input) {
        title = input.windowTitle();
        Снимок(&input, "frmInput-older-kpt07");
        input.list()->setCurrentIndex(3);
        modal::click(input.confirmButton());
        return false;
    });
    int instance = 1;
    const bool done = ИмпортТочекИзВыпискиОкна(*window, instance, {"ОУТочкиЗемУч", 1, 2, 3, 4}, false);
    ASSERT_TRUE(done) << prompter.texts().join("|").toStdString();
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(driver.kinds(), (QStringList{"FrmInput", "ImportOptionsDialog"}));
    EXPECT_EQ(title, "Импорт сведений");
    EXPECT_EQ(instance, 2);
    EXPECT_FALSE(engine.ИмпортДобавляетРаздел);
    const TextGrid* points = currentPlan().grid(НомерЭлемента(2, НомерЗакладки("ОУТочкиЗемУч")));
    ASSERT_NE(points, nullptr);
    // Five records (the ring closed) after what the new instance's table holds.
    ASSERT_GE(points->rows(), 6);
    const int first = points->rows() - 5;
    EXPECT_EQ(points->text(first, 4), "77:01:0001001:3");
    EXPECT_EQ(points->text(first + 1, 2), "320");
    EXPECT_EQ(points->text(first + 4, 1), points->text(first, 1));
    EXPECT_EQ(currentPlan().value(НомерЗакладки("ОУНомерЗемУч")), "прежний");
    EXPECT_EQ(window->statusPanel().currentStatus(), "Импорт успешно завершен.");
    Снимок(window.get(), "points-older-kpt07-window");
}

// The same older extract imported twice into the formed parcel: its two coordinate systems stand
// once each in the source data's table, the generation's code column holds no description, the
// parcel still finds its system; the derived parcel's ring, started at its north-west point,
// keeps the accuracy its first record gives (the closing record gives none).
TEST_F(OlderExtractImportInWindow, ASecondImportOfOneExtractAddsNoSystemTwice) {
    if (!active)
        GTEST_SKIP() << "the platform gives no window the focus";
    ASSERT_TRUE(показатьПервыйЭкземпляр(*window, "ОбразуемыеУчастки"));
    const auto импорт = [&] {
        chooser.choose(QStringLiteral(TESSERA_TEST_DATA_DIR "/import/older_kv04_accuracy.xml"));
        modal::Driver driver;
        driver.confirm<ImportOptionsDialog>().on<ChoiceDialog>([&](ChoiceDialog& choice) {
            for (int i = 0; i < choice.model().size(); ++i)
                if (choice.entryBox(i)->isChecked() != (i == 1))
                    QTest::mouseClick(choice.entryBox(i), Qt::LeftButton, {}, QPoint(8, choice.entryBox(i)->height() / 2));
            modal::click(choice.okButton());
            return true;
        });
        window->commandTable().ButtonMenuClick(window->commandTable().item("ImpXML"));
        EXPECT_TRUE(driver.done());
        EXPECT_EQ(window->statusPanel().currentStatus(), "Импорт успешно завершен.");
    };
    импорт();
    prompter.answer(Answer::Yes);  // the filled instance written over
    импорт();
    const TextGrid* systems = currentPlan().grid(НомерЗакладки("ИДСистемыКоординат"));
    ASSERT_NE(systems, nullptr);
    QStringList names, codes;
    for (int r = 1; r < systems->rows(); ++r) {
        names << systems->text(r, 1);
        codes << systems->text(r, 2);
    }
    EXPECT_EQ(names, (QStringList{"МСК-77", "Местная"})) << codes.join('|').toStdString();
    EXPECT_FALSE(codes.contains("условная")) << codes.join('|').toStdString();
    EXPECT_EQ(systems->cols(), 3) << "the run's working column taken off";
    EXPECT_EQ(currentPlan().value(НомерЗакладки("ОУСистемаКоординат")), "Местная");

    const TextGrid* points = currentPlan().grid(НомерЗакладки("ОУТочкиЗемУч"));
    ASSERT_NE(points, nullptr);
    QStringList rows;
    for (int r = 1; r < points->rows(); ++r) {
        QStringList cells;
        for (int c = 1; c < points->cols(); ++c)
            cells << points->text(r, c);
        rows << cells.join('|');
    }
    const QString table = rows.join('\n');
    // Started at 32, the north-west corner: 32, 33, 34, 31, 32.
    ASSERT_GE(points->rows(), 6) << table.toStdString();
    EXPECT_EQ(points->text(1, 1), "32") << table.toStdString();
    EXPECT_EQ(points->text(4, 1), "31") << table.toStdString();
    EXPECT_EQ(points->text(5, 1), "32") << table.toStdString();
    EXPECT_TRUE(rows[3].split('|').contains("0.10")) << table.toStdString();
    EXPECT_TRUE(rows[0].split('|').contains("0.20")) << table.toStdString();
}

// A run rolled back (the new instance asked for with Отмена, then the choice cancelled) leaves
// the plan as it was and the engineer on the tab he started from, not on the title sheet.
TEST_F(OlderExtractImportInWindow, ARolledBackRunStaysOnTheUsersTab) {
    if (!active)
        GTEST_SKIP() << "the platform gives no window the focus";
    SectionEditorEngine& engine = window->editorEngine();
    ASSERT_TRUE(показатьПервыйЭкземпляр(*window, "ОбразуемыеУчастки"));
    currentPlan().setValue(НомерЗакладки("ОУНомерЗемУч"), "прежний");
    const int tab = engine.selectedTab();
    const QString caption = engine.tabs()[tab].caption;
    ASSERT_EQ(engine.текущийКлюч(), "ОбразуемыеУчастки");
    prompter.answer(Answer::Cancel);
    chooser.choose(QStringLiteral(TESSERA_TEST_DATA_DIR "/import/older_kpt07.xml"));
    modal::Driver driver;
    driver.confirm<ImportOptionsDialog>().on<ChoiceDialog>([](ChoiceDialog& choice) {
        modal::click(choice.cancelButton());
        return true;
    });
    QAction* item = window->commandTable().item("ImpXML");
    ASSERT_NE(item, nullptr);
    window->commandTable().ButtonMenuClick(item);
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(driver.kinds(), (QStringList{"ImportOptionsDialog", "ChoiceDialog"}));
    EXPECT_EQ(window->statusPanel().currentStatus(), "Импорт невыполнен.");
    EXPECT_FALSE(currentPlan().ЭкземплярыРазделов(НомерРаздела("ОбразуемыеУчастки"), 2)) << "the added instance is gone";
    EXPECT_EQ(currentPlan().value(НомерЗакладки("ОУНомерЗемУч")), "прежний");
    EXPECT_EQ(engine.текущийКлюч(), "ОбразуемыеУчастки");
    ASSERT_GE(engine.selectedTab(), 0);
    EXPECT_EQ(engine.tabs()[engine.selectedTab()].caption, caption);
    EXPECT_EQ(engine.ПоказанныйРаздел, "ОбразуемыеУчастки");
    Снимок(window.get(), "import-rolled-back-window");
}

}  // namespace
