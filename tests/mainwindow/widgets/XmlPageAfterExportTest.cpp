#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <map>

#include "MainWindowOnScreen.h"
#include "editor/widgets/CommandBar.h"
#include "editor/widgets/SectionEditor.h"
#include "export/widgets/ProblemListDialog.h"
#include "mainwindow/widgets/MainWindow.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "platform/SettingsStore.h"
#include "support/DialogDriver.h"
#include "support/ModalWindows.h"
#include "support/ProgramPlanFile.h"

// A new plan has no instance of the section «XML»; the first export of the plan adds it, for the
// document's name and path are kept there. The page of that section, when it is the page shown,
// is laid out for the instance at once: its fields are not left greyed until a change of tab.
namespace {

// Every control of the fields of instance 1 of section s, by element number and part (value,
// caption, hint, button), with whether it is enabled; the controls shown on the page only.
std::map<std::pair<int, int>, bool> enabledStates(SectionEditor& editor, int s) {
    std::map<std::pair<int, int>, bool> states;
    for (int d = НачалоРаздела(s); d < НачалоРаздела(s + 1); ++d) {
        const int n = НомерЭлемента(1, d);
        for (int part = 0; part <= 3; ++part)
            if (QWidget* w = editor.Элемент(n, part); w && w->isVisibleTo(editor.page()))
                states[{n, part}] = w->isEnabled();
    }
    return states;
}

// The tab of section `key` chosen on the tab strip as the user's click chooses it; the question
// that offers to add an absent section answered `answer`.
void выбратьВкладку(MainWindow& window, const QString& key, const QString& answer) {
    const int tab = window.editorEngine().последняяВкладкаРаздела(key);
    ASSERT_GE(tab, 0) << key.toStdString();
    modal::Driver driver([&](QWidget* up) { return modal::click(up, answer); });
    window.sectionEditor()->tabBar()->setCurrentIndex(tab);
    ASSERT_TRUE(modal::waitFor([] { return !QApplication::activeModalWidget(); }));
    QApplication::processEvents();
    ASSERT_EQ(window.editorEngine().текущийКлюч(), key);
}

// The page scrolled by its scroll bar until the control is on it.
void прокрутитьДо(SectionEditor& editor, QWidget* control) {
    QScrollBar* bar = editor.pageScrollBar();
    while (!control->isVisible() && bar->value() < bar->maximum()) {
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QApplication::processEvents();
    }
}

}  // namespace

TEST(XmlPageAfterExport, TheFirstExportLaysTheShownPageOutForItsNewInstance) {
    TemporarySettings settings;
    RealDialogs dialogs;
    сброситьФайлПланаПрограммы();
    MainWindow window;
    ASSERT_TRUE(показатьАктивным(window));
    SectionEditor& editor = *window.sectionEditor();
    const QString key = QStringLiteral("XML");
    const int s = НомерРаздела(key);
    ASSERT_GE(s, 0);
    ASSERT_FALSE(currentPlan().ЭкземплярыРазделов(s, 1)) << "a new plan has no «XML» section";

    // The user opens the tab and declines to add the section.
    ASSERT_NO_FATAL_FAILURE(выбратьВкладку(window, key, QStringLiteral("Нет")));
    const int folderField = НомерЭлемента(1, НомерЗакладки(QStringLiteral("XMLВложПапка")));
    QWidget* folder = editor.Элемент(folderField);
    ASSERT_NE(folder, nullptr);
    прокрутитьДо(editor, folder);
    ASSERT_TRUE(folder->isVisible());
    EXPECT_FALSE(folder->isEnabled()) << "the fields of an absent section are greyed";
    modal::screenshot(QStringLiteral("xml-page-before-export"), &window);

    // The toolbar's «Выгрузить в XML...»; the problem window of a new plan answered «Да».
    QAction* action = window.commandTable().button(QStringLiteral("keyVVMR"));
    ASSERT_NE(action, nullptr);
    auto* button = qobject_cast<QToolButton*>(window.commandBar()->widgetForAction(action));
    ASSERT_NE(button, nullptr);
    int problemWindows = 0;
    QStringList boxes;
    {
        modal::Driver driver;
        driver.on<ProblemListDialog>([&](ProblemListDialog& dialog) {
            ++problemWindows;
            modal::click(dialog.yesButton());
            return true;
        });
        driver.on<QMessageBox>([&](QMessageBox& box) {
            boxes << box.text();
            modal::click(box.buttons().first());
            return false;
        });
        // The button's own part, left of its drop-down arrow.
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
        ASSERT_TRUE(modal::waitFor([&] { return driver.done() && !QApplication::activeModalWidget(); }));
    }
    QApplication::processEvents();
    ASSERT_EQ(problemWindows, 1);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    ASSERT_TRUE(currentPlan().ЭкземплярыРазделов(s, 1)) << "the export adds the section";
    EXPECT_FALSE(currentPlan().value(НомерЭлемента(1, НомерЗакладки(QStringLiteral("XMLПутьКФайлу")))).isEmpty());
    EXPECT_TRUE(currentPlan().ПланИзменен());

    // The same tab, no switch: the folder field is enabled and takes what the user types.
    ASSERT_EQ(window.editorEngine().текущийКлюч(), key);
    прокрутитьДо(editor, folder);
    ASSERT_TRUE(folder->isVisible());
    EXPECT_TRUE(folder->isEnabled());
    EXPECT_TRUE(editor.Элемент(folderField, 1)->isEnabled()) << "its caption";
    QTest::mouseClick(folder, Qt::LeftButton, Qt::NoModifier, QPoint(8, folder->height() / 2));
    QTest::keyClicks(folder, QStringLiteral("Scans"));
    EXPECT_EQ(currentPlan().value(folderField), QStringLiteral("Scans"));
    modal::screenshot(QStringLiteral("xml-page-after-export"), &window);

    // Every control of the page as a change of tab away and back lays it out.
    const auto afterExport = enabledStates(editor, s);
    ASSERT_FALSE(afterExport.empty());
    ASSERT_NO_FATAL_FAILURE(выбратьВкладку(window, ЗаклРаздел(0), QStringLiteral("Нет")));
    ASSERT_NO_FATAL_FAILURE(выбратьВкладку(window, key, QStringLiteral("Нет")));
    EXPECT_EQ(enabledStates(editor, s), afterExport);
    currentPlan().УстановитьПланИзменен(false);
}
