#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "editor/SectionEditorEngine.h"
#include "editor/widgets/CommandBar.h"
#include "editor/widgets/GridView.h"
#include "mainwindow/widgets/MainWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "export/widgets/ProblemListDialog.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "platform/StatusSink.h"
#include "platform/Prompter.h"
#include "platform/widgets/DialogPrompter.h"
#include "support/QtPrinters.h"
#include "support/DialogDriver.h"
#include "support/SchemaCacheWithoutWrite.h"

// The XML export commands on the main window: the toolbar button "keyVVMR" with its drop-down
// for the plan and for the scheme, the Save menu's entry; a new plan's export shows the
// problem window, whose No writes nothing. With TESSERA_SCREENSHOTS set to a folder the
// window, the drop-down and the problem window are saved there as pictures.
TEST(MainWindowExport, CommandsRunTheExports) {
    TemporarySettings settings;
    MainWindow window;
    window.resize(1100, 800);
    window.show();
    QAction* action = window.commandTable().button("keyVVMR");
    ASSERT_NE(action, nullptr);
    auto* button = qobject_cast<QToolButton*>(window.commandBar()->widgetForAction(action));
    ASSERT_NE(button, nullptr);
    ASSERT_NE(action->menu(), nullptr);
    QStringList keys;
    for (QAction* a : action->menu()->actions())
        keys << a->objectName();
    EXPECT_EQ(keys, (QStringList{"keyVVMRM", "keyVKPT"}));
    EXPECT_EQ(action->toolTip(), "Выгрузить в XML...");
    auto* inXml = window.findChild<QAction*>("all_InXML");
    ASSERT_NE(inXml, nullptr);

    const QString folder = qEnvironmentVariable("TESSERA_SCREENSHOTS");
    if (!folder.isEmpty()) {
        window.grab().save(QDir(folder).filePath("main-window-export.png"));
        action->menu()->popup(button->mapToGlobal(QPoint(0, button->height())));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(action->menu(), modal::kAMomentMs));
        action->menu()->grab().save(QDir(folder).filePath("main-window-export-menu.png"));
        action->menu()->hide();
    }
    int shown = -1;
    modal::Driver driver;
    driver.on<ProblemListDialog>([&](ProblemListDialog& dialog) {
        shown = dialog.problemCount();
        if (!folder.isEmpty())
            dialog.grab().save(QDir(folder).filePath("main-window-export-problems.png"));
        QTest::mouseClick(dialog.noButton(), Qt::LeftButton);
        return true;
    });
    window.findChild<QAction*>("keyVVMRM")->trigger();
    EXPECT_GT(shown, 0);
    EXPECT_TRUE(QDir(Paths::inDataRoot(ИменаПапок::Экспорт)).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(statusSink().currentStatus().endsWith("не записан.")) << statusSink().currentStatus().toStdString();
}

namespace {

// Runs the plan's export and, in the problem window, goes to the first problem whose text
// holds `text`; returns whether the window offered it.
bool goToProblem(MainWindow& window, const QString& text, const QString& picture) {
    bool offered = false;
    modal::Driver driver;
    driver.on<ProblemListDialog>([&](ProblemListDialog& dialog) {
        for (int i = 0; i < dialog.list()->count() && !offered; ++i) {
            if (!dialog.list()->item(i)->text().contains(text))
                continue;
            dialog.list()->setCurrentRow(i);
            offered = dialog.goButton()->isVisible() && dialog.goButton()->isEnabled();
            const QString folder = qEnvironmentVariable("TESSERA_SCREENSHOTS");
            if (!folder.isEmpty())
                dialog.grab().save(QDir(folder).filePath(picture));
            QTest::mouseClick(dialog.goButton(), Qt::LeftButton);
        }
        if (dialog.isVisible())
            QTest::mouseClick(dialog.noButton(), Qt::LeftButton);
        return true;
    });
    window.findChild<QAction*>("keyVVMRM")->trigger();
    return offered;
}

}  // namespace

// From the problem window the user goes to the field or the table cell a problem names: its
// section instance is shown and the field or cell has the focus; nothing is written.
TEST(MainWindowExport, ProblemLeadsToItsFieldOrCell) {
    TemporarySettings settings;
    MainWindow window;
    window.resize(1100, 800);
    window.show();
    QApplication::setActiveWindow(&window);
    SectionEditor* editor = window.sectionEditor();

    // A required field left empty.
    const int date = НомерЗакладки("КИДата");
    ASSERT_GE(date, 0);
    const QString caption = plainCaption(ЗаклНадпись(date));
    // A new plan carries today's date: leave the field empty.
    currentPlan().setValue(НомерЭлемента(1, date), QString());
    ASSERT_TRUE(goToProblem(window, caption, "main-window-export-go-field.png"));
    EXPECT_EQ(window.editorEngine().текущийРаздел(), НомерРаздела(ЗаклРаздел(date)));
    QWidget* field = editor->Элемент(НомерЭлемента(1, date), 0);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(window.focusWidget() == field || field->isAncestorOf(window.focusWidget()));
    EXPECT_TRUE(field->isVisible());
    const QString folder = qEnvironmentVariable("TESSERA_SCREENSHOTS");
    if (!folder.isEmpty())
        window.grab().save(QDir(folder).filePath("main-window-export-at-field.png"));
    EXPECT_TRUE(QDir(Paths::inDataRoot(ИменаПапок::Экспорт)).entryList(QDir::Files).isEmpty());

    // A table cell: the kind of a part left empty in the table of parts.
    const int table = НомерЗакладки("ОбразЧастиБ");
    ASSERT_GE(table, 0);
    PlanDocument& plan = currentPlan();
    plan.УстановитьЭкземпляр(НомерРаздела(ЗаклРаздел(table)), 1, true);
    const int n = НомерЭлемента(1, table);
    TextGrid* grid = plan.grid(n);
    ASSERT_NE(grid, nullptr);
    grid->setRows(3);
    grid->setText(2, 1, "чзу1");
    grid->setText(2, 2, "100");
    grid->setText(2, 3, "3.5");
    ASSERT_TRUE(goToProblem(window, "вид части не выбран", "main-window-export-go-cell.png"));
    EXPECT_EQ(window.editorEngine().текущийРаздел(), НомерРаздела(ЗаклРаздел(table)));
    GridView* view = editor->gridOf(n);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(window.focusWidget() == view || view->isAncestorOf(window.focusWidget()));
    EXPECT_EQ(view->currentIndex().row() + 1, 2);  // grid row 2 (the model leaves the caption row out)
    EXPECT_EQ(view->currentIndex().column() + 1, 4);  // the kind column
    EXPECT_TRUE(view->isVisible());
    if (!folder.isEmpty())
        window.grab().save(QDir(folder).filePath("main-window-export-at-cell.png"));
}

// A coordinate stored as typing refuses it (a wrong digit group from another program): the
// export's problem window names it at its cell and leads there; nothing is written.
TEST(MainWindowExport, AStoredCoordinateTypingRefusesIsNamedAtItsCell) {
    TemporarySettings settings;
    MainWindow window;
    window.resize(1100, 800);
    window.show();
    QApplication::setActiveWindow(&window);
    const int table = НомерЗакладки("ОУТочкиЗемУч");
    ASSERT_GE(table, 0);
    PlanDocument& plan = currentPlan();
    plan.УстановитьЭкземпляр(НомерРаздела(ЗаклРаздел(table)), 1, true);
    const int n = НомерЭлемента(1, table);
    TextGrid* grid = plan.grid(n);
    ASSERT_NE(grid, nullptr);
    grid->setRows(3);
    grid->setText(2, 1, "н1");
    grid->setText(2, 2, "465 14345");
    grid->setText(2, 3, "1234567.89");
    ASSERT_TRUE(goToProblem(window, "значение «465 14345» не является числом", "main-window-export-stored-number.png"));
    GridView* view = window.sectionEditor()->gridOf(n);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(window.focusWidget() == view || view->isAncestorOf(window.focusWidget()));
    EXPECT_EQ(view->currentIndex().row() + 1, 2);
    EXPECT_EQ(view->currentIndex().column() + 1, 2);  // the X column
    EXPECT_EQ(grid->text(2, 2), "465 14345");
    EXPECT_TRUE(QDir(Paths::inDataRoot(ИменаПапок::Экспорт)).entryList(QDir::Files).isEmpty());
    currentPlan().УстановитьПланИзменен(false);
}

// A cache folder the program cannot write its schemas to: each export says that alone — the
// schema, the folder and why — in one message, and makes no remark of the plan (no list of
// fields the schema "lacks"); nothing is written, and the status says why.
TEST(MainWindowExport, ASchemaThatCannotBeWrittenOutIsSaidAloneWithItsFolder) {
    TemporarySettings settings;
    const КэшСхемБезЗаписи cache;
    // The program's own message boxes, on the screen.
    DialogPrompter prompter(QStringLiteral("Тессера: Межевой план"));
    const Service<Prompter>::Scope installed{prompter};
    MainWindow window;
    window.resize(1100, 800);
    window.show();
    const struct {
        const char* command;
        const char* title;
        const char* schema;
    } exports[] = {
        {"keyVVMRM", "Электронный документ межевого плана", "MP_v08.xsd"},
        {"keyVKPT", "Электронный документ схемы на КПТ", "SchemaParcels.xsd"},
    };
    for (const auto& e : exports) {
        SCOPED_TRACE(e.command);
        int listed = -1;
        modal::MessageBoxes boxes(QStringLiteral("export-schema-folder"));
        modal::Driver list;
        list.on<ProblemListDialog>([&](ProblemListDialog& dialog) {
            listed = dialog.problemCount();
            QTest::mouseClick(dialog.noButton(), Qt::LeftButton);
            return true;
        });
        window.findChild<QAction*>(e.command)->trigger();
        EXPECT_EQ(listed, -1) << "no list of remarks";
        ASSERT_EQ(boxes.shown.size(), 1) << boxes.texts().join('\n').toStdString();
        const QString text = boxes.shown.first().text;
        EXPECT_EQ(boxes.shown.first().icon, QMessageBox::Critical);
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(e.title) + " не сформирован. Схема электронного документа " +
                                    e.schema + " не загружена: ее файлы не удалось записать в папку \""))
            << text.toStdString();
        EXPECT_TRUE(text.contains("Подробности: \"" + cache.папка() + "\" не является папкой.")) << text.toStdString();
        EXPECT_FALSE(text.contains("не найден в схеме")) << text.toStdString();
        EXPECT_EQ(statusSink().currentStatus(),
                  QString::fromUtf8(e.title) + " не записан: схема электронного документа не загружена.");
    }
    EXPECT_TRUE(QDir(Paths::inDataRoot(ИменаПапок::Экспорт)).entryList(QDir::Files).isEmpty());
}
