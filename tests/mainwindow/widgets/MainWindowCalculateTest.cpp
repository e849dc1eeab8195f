#include <gtest/gtest.h>

#include <QMessageBox>
#include <QRegularExpression>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <cmath>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

#include "calc/CalculateCommand.h"
#include "editor/SectionEditorEngine.h"
#include "MainWindowOnScreen.h"
#include "ProgramPlanWindowFixture.h"
#include "editor/widgets/GridView.h"
#include "mainwindow/widgets/MainWindow.h"
#include "mainwindow/widgets/PlanFileCommands.h"
#include "editor/widgets/SectionEditor.h"
#include "mainwindow/widgets/ShellCommands.h"
#include "mainwindow/widgets/CalculationInWindow.h"
#include "export/widgets/ProblemListDialog.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanBuilder.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/Paths.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/StatusBarSink.h"
#include "print/PrintTemplates.h"
#include "support/QtPrinters.h"
#include "support/DialogDriver.h"
#include "support/ModalWindows.h"
#include "platform/widgets/DialogPrompter.h"
#include "xml/XmlDocument.h"
#include "xml/XmlNodes.h"

namespace {

// F9 in the main window over the program's plan.
class MainWindowCalculate : public ProgramPlanWindowTest {
protected:
    // Shows the first instance of a section on the page.
    void показать(const QString& section) { показатьРаздел(*window, section); }
    static int поле(const QString& key) { return НомерЗакладки(key); }
    // Scrolls the page to the control of a field and gives it the focus; the engineer can reach
    // the field whatever the availability rules of a new plan say.
    void встатьНа(QWidget* control) {
        прокрутитьК(control);
        control->setEnabled(true);
        control->setFocus();
        QApplication::processEvents();
    }
    // Scrolls the page until the control of a field is laid out on it.
    void прокрутитьК(QWidget* control) {
        QScrollBar* bar = window->sectionEditor()->pageScrollBar();
        while (!control->isVisible() && bar->value() < bar->maximum()) {
            bar->setValue(bar->value() + 1);
            QApplication::processEvents();
        }
    }
    // A square of side 20 with Mt 0.1 in a point table of designation, X, Y, Mt.
    static void квадрат(const QString& key) {
        TextGrid* grid = currentPlan().grid(поле(key));
        ASSERT_NE(grid, nullptr);
        const char* rows[][3] = {{"0", "0", "0.1"}, {"0", "20", "0.1"}, {"20", "20", "0.1"}, {"20", "0", "0.1"},
                                 {"0", "0", "0.1"}};
        grid->setRows(6);
        for (int r = 0; r < 5; ++r) {
            grid->setText(r + 1, 1, QString::number(r % 4 + 1));
            for (int c = 0; c < 3; ++c)
                grid->setText(r + 1, c + 2, QString::fromUtf8(rows[r][c]));
        }
    }

    // The program's own message boxes, shown on the screen for the test to answer.
    struct СообщенияНаЭкране {
        DialogPrompter dialogs{QStringLiteral("Тессера: Межевой план")};
        const Service<Prompter>::Scope installed{dialogs};
    };

    TemporarySettings settings;
};

TEST_F(MainWindowCalculate, F9OnTheAreaOfAFormedPlotFillsIt) {
    if (!active)
        GTEST_SKIP() << "the platform gives the window no focus";
    показать("ОбразуемыеУчастки");
    квадрат("ОУТочкиЗемУч");
    currentPlan().УстановитьПланИзменен(false);
    window->ЗаголовокОкна();
    ASSERT_FALSE(window->windowTitle().contains('*'));
    QWidget* area = window->sectionEditor()->Элемент(поле("ОУПлощадьЗемУч"));
    ASSERT_NE(area, nullptr);
    встатьНа(area);
    ASSERT_EQ(ПолеРасчета(*window, QApplication::focusWidget()), поле("ОУПлощадьЗемУч"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    EXPECT_EQ(currentPlan().value(поле("ОУПлощадьЗемУч")), "400±7");
    EXPECT_EQ(window->statusPanel().currentStatus(), "Площадь рассчитана: 400±7");
    EXPECT_TRUE(window->windowTitle().contains('*')) << window->windowTitle().toStdString();
    EXPECT_TRUE(prompter.shown().isEmpty()) << prompter.texts().join("|").toStdString();
    if (const QString folder = qEnvironmentVariable("TESSERA_SCREENSHOTS"); !folder.isEmpty()) {
        QApplication::processEvents();
        EXPECT_TRUE(window->grab().save(folder + "/calculate-area.png"));
    }
}

// A coordinate stored as typing refuses it (from an older plan or another program: a wrong digit
// group, two groups of a number, one past the bound) is never read to its leading digits: F9 on
// the area names the cell in a message box (answered with its OK) and computes nothing. A number
// grouped by a blank reads whole.
TEST_F(MainWindowCalculate, F9NamesAStoredCoordinateThatTypingRefuses) {
    if (!active)
        GTEST_SKIP() << "the platform gives the window no focus";
    const СообщенияНаЭкране onScreen;
    показать("ОбразуемыеУчастки");
    struct Case {
        const char* x;
        const char* why;  // nothing: read
    };
    const Case cases[] = {{"2 0000", "не является числом"},
                          {"1 0", "не является числом"},
                          {"1000000000.01", "больше допустимого по модулю (1 000 000 000)"},
                          {"2 000", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        квадрат("ОУТочкиЗемУч");
        TextGrid* grid = currentPlan().grid(поле("ОУТочкиЗемУч"));
        // Row 3 of the square (20, 20).
        grid->setText(3, 2, QString::fromUtf8(c.x));
        currentPlan().setValue(поле("ОУПлощадьЗемУч"), QString());
        QStringList boxes;
        modal::Driver driver;
        driver.on<QMessageBox>([&](QMessageBox& box) {
            boxes << box.text();
            modal::screenshot("calculate-stored-number", &box);
            EXPECT_TRUE(modal::click(&box, "ОК"));
            return false;
        });
        QWidget* area = window->sectionEditor()->Элемент(поле("ОУПлощадьЗемУч"));
        ASSERT_NE(area, nullptr);
        // The window active again after the message box of the case before.
        QApplication::setActiveWindow(window.get());
        встатьНа(area);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        if (!c.why) {
            // (0,0) (0,20) (2000,20) (20,0): the square's X of 20 became 2000 in one corner.
            EXPECT_TRUE(currentPlan().value(поле("ОУПлощадьЗемУч")).startsWith("20200"))
                << currentPlan().value(поле("ОУПлощадьЗемУч")).toStdString();
            EXPECT_EQ(grid->text(3, 2), "2000.00");
            EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
            continue;
        }
        EXPECT_EQ(currentPlan().value(поле("ОУПлощадьЗемУч")), "");
        EXPECT_EQ(window->statusPanel().currentStatus(), "Расчет не выполнен.");
        ASSERT_EQ(boxes.size(), 1) << boxes.join("|").toStdString();
        const QString caption = grid->text(0, 2).simplified().remove(QRegularExpression("^[!* ]+"));
        EXPECT_TRUE(boxes.first().startsWith("Расчет не выполнен: в таблицах раздела есть значения, которые не читаются "
                                             "как числа:\n«"))
            << boxes.first().toStdString();
        EXPECT_TRUE(boxes.first().contains(
            QString("строка 3, графа «%1»: «%2» %3").arg(caption, QString::fromUtf8(c.x), QString::fromUtf8(c.why))))
            << boxes.first().toStdString();
        EXPECT_EQ(grid->text(3, 2), QString::fromUtf8(c.x));
    }
}

// A point that leaves a coordinate empty (the other one filled, or only its designation and its
// Mt) is never read as 0: F9 on the area and on the border table names each empty cell in a
// message box (answered with its OK), writes nothing and says «Расчет не выполнен.». A row that
// only names a contour is no point: the area is computed as before.
TEST_F(MainWindowCalculate, F9NamesAPointThatLeavesACoordinateEmpty) {
    if (!active)
        GTEST_SKIP() << "the platform gives the window no focus";
    const СообщенияНаЭкране onScreen;
    показать("ОбразуемыеУчастки");
    struct Case {
        const char* x;
        const char* y;
        QList<int> empty;  // the columns named
    };
    const Case cases[] = {{"", "20", {2}}, {"20", "-", {3}}, {"", " ", {2, 3}}};
    const char* targets[] = {"ОУПлощадьЗемУч", "ОУГраницыЗемУч"};
    for (const char* target : targets)
        for (const Case& c : cases) {
            SCOPED_TRACE(QString("%1: «%2» «%3»").arg(target, c.x, c.y).toStdString());
            квадрат("ОУТочкиЗемУч");
            TextGrid* grid = currentPlan().grid(поле("ОУТочкиЗемУч"));
            grid->setText(3, 2, QString::fromUtf8(c.x));
            grid->setText(3, 3, QString::fromUtf8(c.y));
            currentPlan().setValue(поле("ОУПлощадьЗемУч"), QString());
            TextGrid* sides = currentPlan().grid(поле("ОУГраницыЗемУч"));
            sides->setRows(2);
            for (int col = 1; col < sides->cols(); ++col)
                sides->setText(1, col, QString());
            QStringList boxes;
            modal::Driver driver;
            driver.on<QMessageBox>([&](QMessageBox& box) {
                boxes << box.text();
                modal::screenshot("calculate-empty-coordinate", &box);
                EXPECT_TRUE(modal::click(&box, "ОК") || modal::click(&box, "Да"));
                return false;
            });
            QApplication::setActiveWindow(window.get());
            // The page lays the tables out again after their rows changed, from its top.
            window->sectionEditor()->pageScrollBar()->setValue(0);
            QApplication::processEvents();
            QWidget* control = QString(target) == "ОУПлощадьЗемУч"
                                   ? window->sectionEditor()->Элемент(поле(target))
                                   : window->sectionEditor()->gridOf(поле(target));
            ASSERT_NE(control, nullptr);
            встатьНа(control);
            ASSERT_EQ(ПолеРасчета(*window, QApplication::focusWidget()), поле(target));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
            EXPECT_EQ(currentPlan().value(поле("ОУПлощадьЗемУч")), "");
            EXPECT_EQ(sides->rows(), 2);
            EXPECT_EQ(sides->text(1, 1), "");
            EXPECT_EQ(window->statusPanel().currentStatus(), "Расчет не выполнен.");
            ASSERT_EQ(boxes.size(), 1) << boxes.join("|").toStdString();
            EXPECT_TRUE(boxes.first().startsWith("Расчет не выполнен: в таблицах раздела есть точки без координаты:\n«"))
                << boxes.first().toStdString();
            for (const int col : c.empty) {
                const QString caption = grid->text(0, col).simplified().remove(QRegularExpression("^[!* ]+"));
                EXPECT_TRUE(boxes.first().contains(
                    QString("строка 3, графа «%1»: координата точки не заполнена").arg(caption)))
                    << boxes.first().toStdString();
            }
            EXPECT_EQ(boxes.first().count("координата точки не заполнена"), c.empty.size());
            EXPECT_EQ(grid->text(3, 2), QString::fromUtf8(c.x));
        }

    // A row naming the contour before the square, and one with nothing in it after it.
    квадрат("ОУТочкиЗемУч");
    TextGrid* grid = currentPlan().grid(поле("ОУТочкиЗемУч"));
    grid->insertRow(1);
    grid->setText(1, 1, ":ЗУ1");
    grid->setRows(grid->rows() + 1);
    currentPlan().setValue(поле("ОУПлощадьЗемУч"), QString());
    QStringList boxes;
    modal::Driver driver;
    driver.on<QMessageBox>([&](QMessageBox& box) {
        boxes << box.text();
        modal::click(&box, "ОК");
        return false;
    });
    QApplication::setActiveWindow(window.get());
    window->sectionEditor()->pageScrollBar()->setValue(0);
    QApplication::processEvents();
    встатьНа(window->sectionEditor()->Элемент(поле("ОУПлощадьЗемУч")));
    ASSERT_EQ(ПолеРасчета(*window, QApplication::focusWidget()), поле("ОУПлощадьЗемУч"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    EXPECT_EQ(currentPlan().value(поле("ОУПлощадьЗемУч")), "400±7");
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
}

TEST_F(MainWindowCalculate, F9InAFloatingCellEditorCalculatesTheGrid) {
    if (!active)
        GTEST_SKIP() << "the platform gives the window no focus";
    показать("ОбразуемыеУчастки");
    TextGrid* points = currentPlan().grid(поле("ОУТочкиЧастиЗемУч"));
    ASSERT_NE(points, nullptr);
    квадрат("ОУТочкиЧастиЗемУч");
    points->setText(1, 1, "чзу1");
    points->insertRow(1);
    points->setText(1, 1, "чзу1");
    points->setText(2, 1, "1");
    GridView* grid = window->sectionEditor()->gridOf(поле("ОУСведенияОЧастях"));
    ASSERT_NE(grid, nullptr);
    встатьНа(grid);
    QWidget* editor = открытьРедакторЯчейки(*grid);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor, grid);
    ASSERT_TRUE(grid->isAncestorOf(editor));
    ASSERT_EQ(window->editorEngine().FGIndex, поле("ОУСведенияОЧастях"));
    QTest::keyClick(editor, Qt::Key_F9);
    const TextGrid* parts = currentPlan().grid(поле("ОУСведенияОЧастях"));
    EXPECT_EQ(parts->text(1, 1), "чзу1");
    EXPECT_EQ(parts->text(1, 2), "400");
    EXPECT_EQ(parts->text(1, 3), "7");
    EXPECT_TRUE(prompter.shown().isEmpty()) << prompter.texts().join("|").toStdString();
}

TEST_F(MainWindowCalculate, F9OnTheAgreementActFillsItsTable) {
    if (!active)
        GTEST_SKIP() << "the platform gives the window no focus";
    PlanDocument& plan = currentPlan();
    // The formed plot the engineer has added.
    plan.УстановитьЭкземпляр(РазделОбразуемыеУчастки, 1, true);
    TextGrid* neighbours = plan.grid(поле("ОУСведСмеж"));
    ASSERT_NE(neighbours, nullptr);
    neighbours->setText(1, 1, "н1-н2");
    neighbours->setText(1, 2, "01:01:1:9");
    neighbours->setText(1, 3, "Петров");
    показать("АктСогласования");
    GridView* act = window->sectionEditor()->gridOf(поле("АктСоглас"));
    ASSERT_NE(act, nullptr);
    встатьНа(act);
    ASSERT_EQ(ПолеРасчета(*window, QApplication::focusWidget()), поле("АктСоглас"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    const TextGrid* rows = plan.grid(поле("АктСоглас"));
    EXPECT_EQ(rows->text(1, 1), "н1-н2");
    EXPECT_EQ(rows->text(1, 4), "01:01:1:9");
    EXPECT_EQ(rows->text(1, 5), "Петров");
    EXPECT_TRUE(prompter.shown().isEmpty()) << prompter.texts().join("|").toStdString();
}

TEST_F(MainWindowCalculate, F9OnTheSidesOfARefinedPlotFillsThem) {
    if (!active)
        GTEST_SKIP() << "the platform gives the window no focus";
    PlanDocument& plan = currentPlan();
    TextGrid* points = plan.grid(поле("УУТочки"));
    ASSERT_NE(points, nullptr);
    const char* rows[][6] = {{"1", "н1", "0", "0", "0", "0"},
                             {"2", "н2", "0", "10", "0", "10"},
                             {"3", "н3", "10", "10", "10", "10"},
                             {"1", "н1", "0", "0", "0", "0"}};
    points->setRows(5);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 6; ++c)
            points->setText(r + 1, c + 1, QString::fromUtf8(rows[r][c]));
    показать("УточняемыеУчастки");
    GridView* sides = window->sectionEditor()->gridOf(поле("УУГраницы"));
    ASSERT_NE(sides, nullptr);
    встатьНа(sides);
    prompter.answer(Answer::Yes);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    const TextGrid* table = plan.grid(поле("УУГраницы"));
    ASSERT_GE(table->rows(), 4);
    EXPECT_EQ(table->text(1, 1), "н1");
    EXPECT_EQ(table->text(1, 2), "н2");
    EXPECT_EQ(table->text(1, 3), "10.00");
    EXPECT_EQ(table->text(3, 2), "н1");
    EXPECT_EQ(table->text(3, 3), "14.14");
    // The grid on the page shows every row written, without the tab shown again.
    QApplication::processEvents();
    EXPECT_EQ(sides->model()->rowCount(), table->rows() - 1);
    if (const QString folder = qEnvironmentVariable("TESSERA_SCREENSHOTS"); !folder.isEmpty()) {
        QApplication::processEvents();
        EXPECT_TRUE(window->grab().save(folder + "/calculate-sides.png"));
    }
}

// F9 in a border table says what it computed, and the table it filled shows its new rows at
// once; before, the status kept the previous message and the box its old two rows until the
// tab was shown again.
TEST_F(MainWindowCalculate, F9InABorderTableSaysWhatItComputedAndGrowsTheTable) {
    if (!active)
        GTEST_SKIP() << "the platform gives the window no focus";
    PlanDocument& plan = currentPlan();
    TextGrid* points = plan.grid(поле("УУТочки"));
    ASSERT_NE(points, nullptr);
    // Twelve points on a circle of radius 100, the first again at the end: twelve sides, more
    // rows than the table's box shows.
    points->setRows(14);
    for (int r = 0; r <= 12; ++r) {
        const int i = r % 12;
        const QString x = QString::number(100 * std::cos(i * M_PI / 6), 'f', 2);
        const QString y = QString::number(100 * std::sin(i * M_PI / 6), 'f', 2);
        const QStringList row{QString::number(i + 1), "н" + QString::number(i + 1), x, y, x, y};
        for (int c = 0; c < 6; ++c)
            points->setText(r + 1, c + 1, row[c]);
    }
    показать("УточняемыеУчастки");
    GridView* sides = window->sectionEditor()->gridOf(поле("УУГраницы"));
    ASSERT_NE(sides, nullptr);
    встатьНа(sides);
    const int before = sides->height();
    window->statusPanel().showStatus("Прежнее сообщение.");
    prompter.answer(Answer::Yes);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    QApplication::processEvents();
    ASSERT_EQ(plan.grid(поле("УУГраницы"))->rows(), 13);
    EXPECT_EQ(window->statusPanel().currentStatus(), "Части границы рассчитаны по координатам точек: строк 12, контуров 1.");
    EXPECT_GT(sides->height(), before);
}

// F9 in the border table of a formed plot over a square: the box on the page grows at once to
// show the four sides, without the tab shown again.
TEST_F(MainWindowCalculate, F9InTheBorderTableOfAFormedPlotShowsEveryRowAtOnce) {
    if (!active)
        GTEST_SKIP() << "the platform gives the window no focus";
    показать("ОбразуемыеУчастки");
    квадрат("ОУТочкиЗемУч");
    GridView* sides = window->sectionEditor()->gridOf(поле("ОУГраницыЗемУч"));
    ASSERT_NE(sides, nullptr);
    встатьНа(sides);
    prompter.answer(Answer::Yes);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    QApplication::processEvents();
    const TextGrid* table = currentPlan().grid(поле("ОУГраницыЗемУч"));
    ASSERT_EQ(table->rows(), 5) << prompter.texts().join("|").toStdString();
    EXPECT_EQ(sides->model()->rowCount(), 4);
    sides = window->sectionEditor()->gridOf(поле("ОУГраницыЗемУч"));
    ASSERT_NE(sides, nullptr);
    EXPECT_TRUE(sides->isVisible());
    // Every row's text lies in the box (the last one may lose its bottom line to the frame).
    EXPECT_LE(sides->verticalHeader()->sectionPosition(3) + sides->rowHeight(3) * 3 / 4, sides->viewport()->height())
        << "rows shown: " << sides->viewport()->height() / std::max(1, sides->rowHeight(0));
    if (const QString folder = qEnvironmentVariable("TESSERA_SCREENSHOTS"); !folder.isEmpty()) {
        EXPECT_TRUE(window->grab().save(folder + "/calculate-formed-borders.png"));
    }
}

TEST_F(MainWindowCalculate, F9OnThePlanNameBoxAsksForAField) {
    if (!active)
        GTEST_SKIP() << "the platform gives the window no focus";
    window->planNameBox()->setFocus();
    QTest::keyClick(window->planNameBox(), Qt::Key_F9);
    EXPECT_EQ(prompter.texts(), QStringList{"Сначала выберите показатель для расчета."});
    EXPECT_EQ(window->statusPanel().currentStatus(), "Расчет не выполнен.");
}

TEST_F(MainWindowCalculate, CalculatingAPhraseFieldPopsUpItsMenu) {
    const struct {
        const char* key;
        const char* menu;
    } cases[] = {{"КРНаименование", "КРНаименование1"}, {"ИзвещениеАдрес", "АдресУчастка1"},
                 {"АктСдачиПредоставл", "ОУВидИспользования103"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Расчет(window->planCommands().environment(), поле(QString::fromUtf8(c.key)));
        QMenu* menu = window->shell().phraseMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->isVisible());
        EXPECT_EQ(menu->objectName(), QString::fromUtf8(c.menu));
        EXPECT_EQ(window->shell().ЭлементМеню, поле(QString::fromUtf8(c.key)));
        menu->hide();
    }
    EXPECT_TRUE(prompter.shown().isEmpty()) << prompter.texts().join("|").toStdString();
}

// A formed plot in instance `instance`: its fields, its designation and a square point table.
void ОбразуемыйУчасток(MainWindow& window, int instance, const QString& designation, double side) {
    PlanDocument& plan = currentPlan();
    plan.УстановитьЭкземпляр(РазделОбразуемыеУчастки, instance, true);
    if (plan.ЧислоЭкземпляров(РазделОбразуемыеУчастки) < instance)
        plan.УстановитьЧислоЭкземпляров(РазделОбразуемыеУчастки, instance);
    const int table = НомерЭлемента(instance, НомерЗакладки("ОУТочкиЗемУч"));
    if (!plan.grid(table))
        СоздатьПоляЭкземпляра(plan, window.editorEngine().descriptions(), РазделОбразуемыеУчастки, instance, 9000);
    plan.setValue(НомерЭлемента(instance, НомерЗакладки("ОУНомерЗемУч")), designation);
    TextGrid* grid = plan.grid(table);
    ASSERT_NE(grid, nullptr);
    const double corners[][2] = {{0, 0}, {0, side}, {side, side}, {side, 0}, {0, 0}};
    grid->setRows(6);
    for (int r = 0; r < 5; ++r) {
        grid->setText(r + 1, 1, QString::number(r % 4 + 1));
        grid->setText(r + 1, 2, QString::number(corners[r][0]));
        grid->setText(r + 1, 3, QString::number(corners[r][1]));
        grid->setText(r + 1, 4, "0.1");
    }
}

TEST_F(MainWindowCalculate, F9OnTheAreaAccuracyTableFillsIt) {
    if (!active)
        GTEST_SKIP() << "the platform gives the window no focus";
    ОбразуемыйУчасток(*window, 1, ":ЗУ1", 20);
    ОбразуемыйУчасток(*window, 2, ":ЗУ2", 30);
    показать("ИзмеренияРасчеты");
    GridView* view = window->sectionEditor()->gridOf(поле("ИРТочностьПлощади"));
    ASSERT_NE(view, nullptr);
    встатьНа(view);
    ASSERT_EQ(ПолеРасчета(*window, QApplication::focusWidget()), поле("ИРТочностьПлощади"));
    currentPlan().УстановитьПланИзменен(false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    const TextGrid* table = currentPlan().grid(поле("ИРТочностьПлощади"));
    ASSERT_EQ(table->rows(), 3);
    EXPECT_EQ(table->text(1, 1), ":ЗУ1");
    EXPECT_EQ(table->text(1, 2), "400");
    EXPECT_EQ(table->text(1, 3), "<delta>Р =3.5  * Mt * <sqrt>P = 3.5 * 0.1 * <sqrt>400 = 7");
    EXPECT_EQ(table->text(2, 1), ":ЗУ2");
    EXPECT_EQ(table->text(2, 2), "900");
    EXPECT_EQ(table->text(2, 0), "2");
    EXPECT_TRUE(window->windowTitle().contains('*')) << window->windowTitle().toStdString();
    EXPECT_TRUE(prompter.shown().isEmpty()) << prompter.texts().join("|").toStdString();
    if (const QString folder = qEnvironmentVariable("TESSERA_SCREENSHOTS"); !folder.isEmpty()) {
        QApplication::processEvents();
        EXPECT_TRUE(window->grab().save(folder + "/calculate-area-accuracy.png"));
    }
}

// The accuracy tables read the point tables of every plot: a point of the second formed plot that
// leaves its Y empty is named with its tab, and the table is left as it was.
TEST_F(MainWindowCalculate, F9OnTheAreaAccuracyTableNamesAnEmptyCoordinateOfAnyPlot) {
    if (!active)
        GTEST_SKIP() << "the platform gives the window no focus";
    const СообщенияНаЭкране onScreen;
    ОбразуемыйУчасток(*window, 1, ":ЗУ1", 20);
    ОбразуемыйУчасток(*window, 2, ":ЗУ2", 30);
    TextGrid* second = currentPlan().grid(НомерЭлемента(2, поле("ОУТочкиЗемУч")));
    ASSERT_NE(second, nullptr);
    second->setText(3, 3, "");
    показать("ИзмеренияРасчеты");
    QStringList boxes;
    modal::Driver driver;
    driver.on<QMessageBox>([&](QMessageBox& box) {
        boxes << box.text();
        EXPECT_TRUE(modal::click(&box, "ОК"));
        return false;
    });
    GridView* view = window->sectionEditor()->gridOf(поле("ИРТочностьПлощади"));
    ASSERT_NE(view, nullptr);
    встатьНа(view);
    ASSERT_EQ(ПолеРасчета(*window, QApplication::focusWidget()), поле("ИРТочностьПлощади"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    const TextGrid* table = currentPlan().grid(поле("ИРТочностьПлощади"));
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->text(1, 1), "");
    EXPECT_EQ(window->statusPanel().currentStatus(), "Расчет не выполнен.");
    ASSERT_EQ(boxes.size(), 1) << boxes.join("|").toStdString();
    EXPECT_TRUE(boxes[0].startsWith("Расчет не выполнен: в таблицах точек плана есть точки без координаты:\n" +
                                    РазделЯрлык(РазделОбразуемыеУчастки) + " (2), «"))
        << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains("строка 3, графа «Y, м»: координата точки не заполнена")) << boxes[0].toStdString();
}

// A row between the second and the third corner of a closed square that is neither a point nor a
// marker: only its Mt, only its fixing, a designation alone inside the contour (in a drawing
// table, which has no Mt or fixing: only a point symbol, only a line colour). F9 on the area, the
// boundary table, the accuracy of areas and the drawing's scale names the row's coordinates in a
// message box (answered with its OK), writes nothing and says «Расчет не выполнен.»; the same
// plans compute as before without that row.
TEST_F(MainWindowCalculate, F9NamesARowThatIsNeitherAPointNorAMarker) {
    if (!active)
        GTEST_SKIP() << "the platform gives the window no focus";
    const СообщенияНаЭкране onScreen;
    ШаблоныПечати::ЗаписатьНедостающиеШаблоны();
    struct Row {
        const char* what;
        QStringList plain;    // designation, X, Y, Mt, fixing
        QStringList drawing;  // contour, designation, X, Y, point symbol, point colour, line, line colour
    };
    const Row rows[] = {
        {"Mt alone", {"", "", "", "0.10", ""}, {"", "", "", "", "", "", "", "голубой"}},
        {"fixing alone", {"", "-", " ", "", "Металлический штырь"}, {"", "", "", "", "окружн."}},
        {"designation alone", {"н4", "", "", "", ""}, {":ЗУ1", "н4", "", ""}},
    };
    struct Target {
        const char* key;
        const char* section;
        bool table;
    };
    const Target targets[] = {{"ОУПлощадьЗемУч", "ОбразуемыеУчастки", false},
                              {"ОУГраницыЗемУч", "ОбразуемыеУчастки", true},
                              {"ИРТочностьПлощади", "ИзмеренияРасчеты", true},
                              {"ЧУМасштаб", "ЧертежУчастков", false}};
    for (const Target& target : targets)
        for (const Row& row : rows) {
            SCOPED_TRACE(QString("%1: %2").arg(target.key, row.what).toStdString());
            const bool drawing = QString(target.key) == "ЧУМасштаб";
            TextGrid* points = nullptr;
            if (drawing) {
                points = currentPlan().grid(поле("ЧУТочки"));
                ASSERT_NE(points, nullptr);
                const char* square[][4] = {{"н1", "0", "0"}, {"н2", "0", "200"}, {"н3", "200", "200"},
                                           {"н5", "200", "0"}, {"н1", "0", "0"}};
                points->setRows(6);
                for (int r = 0; r < 5; ++r) {
                    points->setText(r + 1, 1, ":ЗУ1");
                    for (int c = 0; c < 3; ++c)
                        points->setText(r + 1, c + 2, QString::fromUtf8(square[r][c]));
                }
            } else {
                ОбразуемыйУчасток(*window, 1, ":ЗУ1", 20);
                points = currentPlan().grid(поле("ОУТочкиЗемУч"));
            }
            const QStringList& odd = drawing ? row.drawing : row.plain;
            points->insertRow(3);
            for (int c = 0; c < odd.size(); ++c)
                points->setText(3, c + 1, odd[c]);
            currentPlan().setValue(поле("ОУПлощадьЗемУч"), QString());
            currentPlan().setValue(поле("ЧУМасштаб"), QString());
            for (const char* key : {"ОУГраницыЗемУч", "ИРТочностьПлощади"}) {
                TextGrid* table = currentPlan().grid(поле(key));
                ASSERT_NE(table, nullptr);
                table->setRows(2);
                for (int col = 1; col < table->cols(); ++col)
                    table->setText(1, col, QString());
            }
            показать(target.section);
            QStringList boxes;
            modal::Driver driver;
            driver.on<QMessageBox>([&](QMessageBox& box) {
                boxes << box.text();
                modal::screenshot("calculate-no-point-row", &box);
                EXPECT_TRUE(modal::click(&box, "ОК") || modal::click(&box, "Да") || modal::click(&box, "Шаблон Writer"));
                return false;
            });
            QApplication::setActiveWindow(window.get());
            window->sectionEditor()->pageScrollBar()->setValue(0);
            QApplication::processEvents();
            QWidget* control = target.table ? window->sectionEditor()->gridOf(поле(target.key))
                                            : window->sectionEditor()->Элемент(поле(target.key));
            ASSERT_NE(control, nullptr);
            встатьНа(control);
            ASSERT_EQ(ПолеРасчета(*window, QApplication::focusWidget()), поле(target.key));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
            EXPECT_EQ(currentPlan().value(поле("ОУПлощадьЗемУч")), "");
            EXPECT_EQ(currentPlan().value(поле("ЧУМасштаб")), "");
            for (const char* key : {"ОУГраницыЗемУч", "ИРТочностьПлощади"}) {
                EXPECT_EQ(currentPlan().grid(поле(key))->rows(), 2) << key;
                EXPECT_EQ(currentPlan().grid(поле(key))->text(1, 1), "") << key;
            }
            EXPECT_EQ(window->statusPanel().currentStatus(), "Расчет не выполнен.");
            ASSERT_EQ(boxes.size(), 1) << boxes.join("|").toStdString();
            EXPECT_TRUE(boxes.first().startsWith("Расчет не выполнен: в таблицах")) << boxes.first().toStdString();
            for (const char* column : {"X, м", "Y, м"})
                EXPECT_TRUE(boxes.first().contains(
                    QString("строка 3, графа «%1»: координата точки не заполнена").arg(column)))
                    << boxes.first().toStdString();
            EXPECT_EQ(boxes.first().count("координата точки не заполнена"), 2) << boxes.first().toStdString();
            EXPECT_EQ(points->text(3, 1), odd.first());
        }
}

// F9 on the scale field of the drawing: without points the scale calculation's message and the
// field as it was; with points the scale it computes from the template's frame, the plan
// marked and the status line saying it.
TEST_F(MainWindowCalculate, F9OnTheScaleOfTheDrawingComputesIt) {
    if (!active)
        GTEST_SKIP() << "the platform gives the window no focus";
    ШаблоныПечати::ЗаписатьНедостающиеШаблоны();
    показать("ЧертежУчастков");
    QWidget* scale = window->sectionEditor()->Элемент(поле("ЧУМасштаб"));
    ASSERT_NE(scale, nullptr);
    встатьНа(scale);
    ASSERT_EQ(ПолеРасчета(*window, QApplication::focusWidget()), поле("ЧУМасштаб"));
    currentPlan().setValue(поле("ЧУМасштаб"), "");
    // The template kind asked for: «Шаблон Writer» takes the word processor's template of the section.
    prompter.press("Шаблон Writer");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    EXPECT_TRUE(prompter.texts().contains("В таблицах нет ни одной точки, расчет масштаба невозможен."))
        << prompter.texts().join('\n').toStdString();
    EXPECT_EQ(currentPlan().value(поле("ЧУМасштаб")), "");

    TextGrid* points = currentPlan().grid(поле("ЧУТочки"));
    ASSERT_NE(points, nullptr);
    const char* rows[][4] = {{":ЗУ1", "н1", "0", "0"}, {":ЗУ1", "н2", "0", "200"}, {":ЗУ1", "н3", "300", "200"},
                             {":ЗУ1", "н1", "0", "0"}};
    points->setRows(5);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            points->setText(r + 1, c + 1, QString::fromUtf8(rows[r][c]));
    currentPlan().УстановитьПланИзменен(false);
    prompter.clear();
    prompter.press("Шаблон Writer");
    встатьНа(scale);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    const QString computed = currentPlan().value(поле("ЧУМасштаб"));
    bool number = false;
    EXPECT_GT(computed.toInt(&number), 0) << prompter.texts().join('\n').toStdString();
    EXPECT_TRUE(number) << computed.toStdString();
    EXPECT_TRUE(currentPlan().ПланИзменен());
    EXPECT_TRUE(window->windowTitle().contains('*'));
}

// F9 on the coordinate systems of a plan that names none: the status line says there was
// nothing to compute, the table stays empty and the caption shows no change.
TEST_F(MainWindowCalculate, F9OnCoordinateSystemsWithNothingToCollectChangesNothing) {
    if (!active)
        GTEST_SKIP() << "the platform gives the window no focus";
    показать("ИсходныеДанные");
    GridView* systems = window->sectionEditor()->gridOf(поле("ИДСистемыКоординат"));
    ASSERT_NE(systems, nullptr);
    currentPlan().УстановитьПланИзменен(false);
    window->ЗаголовокОкна();
    встатьНа(systems);
    ASSERT_EQ(ПолеРасчета(*window, QApplication::focusWidget()), поле("ИДСистемыКоординат"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    EXPECT_EQ(window->statusPanel().currentStatus(), "Нечего рассчитывать: в плане не указана ни одна система координат.");
    EXPECT_FALSE(currentPlan().ПланИзменен());
    EXPECT_FALSE(window->windowTitle().contains('*')) << window->windowTitle().toStdString();
    EXPECT_TRUE(prompter.shown().isEmpty()) << prompter.texts().join("|").toStdString();
}

// The formulas F9 writes keep the program's symbol tags in the cells; the plan's electronic
// document written by the export button carries their characters.
TEST_F(MainWindowCalculate, TheFormulasOfF9GoIntoTheDocumentAsCharacters) {
    if (!active)
        GTEST_SKIP() << "the platform gives the window no focus";
    ОбразуемыйУчасток(*window, 1, ":ЗУ1", 20);
    // The section is not in a new plan: the engineer adds it with its toolbar button.
    показать("ИзмеренияРасчеты");
    QAction* addSection = window->findChild<QAction*>("RAdd");
    ASSERT_NE(addSection, nullptr);
    addSection->trigger();
    ASSERT_TRUE(currentPlan().ЭкземплярыРазделов(РазделИзмеренияРасчеты, 1)) << prompter.texts().join('|').toStdString();
    GridView* view = window->sectionEditor()->gridOf(поле("ИРТочностьПлощади"));
    ASSERT_NE(view, nullptr);
    встатьНа(view);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    const QString formula = currentPlan().grid(поле("ИРТочностьПлощади"))->text(1, 3);
    ASSERT_EQ(formula, "<delta>Р =3.5  * Mt * <sqrt>P = 3.5 * 0.1 * <sqrt>400 = 7");

    // The export button; the problem window of an unfinished plan answered "write anyway".
    QString listed;
    modal::Driver driver;
    driver.on<ProblemListDialog>([&](ProblemListDialog& dialog) {
        for (int i = 0; i < dialog.list()->count(); ++i)
            listed += dialog.list()->item(i)->text() + u'\n';
        QTest::mouseClick(dialog.yesButton(), Qt::LeftButton);
        return true;
    });
    window->findChild<QAction*>("keyVVMRM")->trigger();
    const QDir exported(Paths::inDataRoot(ИменаПапок::Экспорт));
    const QStringList files = exported.entryList({"*.xml"}, QDir::Files);
    ASSERT_EQ(files.size(), 1) << statusSink().currentStatus().toStdString();
    QFile file(exported.filePath(files[0]));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    XmlDocument written;
    ASSERT_TRUE(written.loadBytes(bytes));
    QStringList formulas;
    for (const pugi::xpath_node& n : selectNodes(written.dom(), "//Formula"))
        formulas << nodeText(n.node());
    EXPECT_TRUE(formulas.contains(QStringLiteral("ΔР =3.5  * Mt * √P = 3.5 * 0.1 * √400 = 7"))) << formulas.join('|').toStdString();
    EXPECT_FALSE(bytes.contains("&lt;sqrt&gt;")) << bytes.toStdString();
    // The schema's check finds nothing wrong with the formulas' texts.
    EXPECT_FALSE(listed.contains("Formula")) << listed.toStdString();
    EXPECT_FALSE(listed.contains("sqrt")) << listed.toStdString();
}


}  // namespace

// F9 on the refined plot's points orders the existing and the refined rows into one: Mt and the
// fixing are the refined point's whichever block stands first, and column 9 keeps what belongs
// to its point (the existing accuracy from the existing row where the generation puts it there).
// The merged row used to take them from the upper row: with the existing block first, Mt 0 and
// no fixing.
TEST_F(MainWindowCalculate, F9OrderingKeepsTheRefinedPointsMtAndFixing) {
    if (!active)
        GTEST_SKIP() << "the platform gives the window no focus";
    const bool existingAccuracy = НомерГрафы("УУТочки", "УУНормТочностьСущ") == 9;
    const QString ninth = existingAccuracy ? "0.30" : "";
    const QStringList existing1{"1", "", "10.00", "10.00", "", "", "", "", ninth};
    const QStringList existing2{"2", "", "20.00", "20.00", "", "", "", "", ninth};
    const QStringList refined1{"1", "", "", "", "10.50", "10.50", "0.10", "металлический штырь", ""};
    const QStringList refinedNew{"н1", "", "", "", "15.00", "15.00", "0.10", "металлический штырь", ""};
    const QStringList refined2{"2", "", "", "", "20.50", "20.50", "0.10", "металлический штырь", ""};
    struct Случай {
        const char* имя;
        QList<QStringList> строки;
    };
    for (const Случай& c : {Случай{"existing block first", {existing1, existing2, refined1, refinedNew, refined2}},
                            Случай{"refined block first", {refined1, refinedNew, refined2, existing1, existing2}}}) {
        SCOPED_TRACE(c.имя);
        PlanDocument& plan = currentPlan();
        TextGrid* points = plan.grid(поле("УУТочки"));
        ASSERT_NE(points, nullptr);
        points->setRows(1);
        points->setRows(static_cast<int>(c.строки.size()) + 1);
        for (int r = 0; r < c.строки.size(); ++r)
            for (int col = 0; col < c.строки[r].size() && col + 1 < points->cols(); ++col)
                points->setText(r + 1, col + 1, c.строки[r][col]);
        показать("УточняемыеУчастки");
        GridView* view = window->sectionEditor()->gridOf(поле("УУТочки"));
        ASSERT_NE(view, nullptr);
        встатьНа(view);
        prompter.answer(Answer::Yes);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        ASSERT_EQ(prompter.texts().size(), 1);
        EXPECT_TRUE(prompter.texts().front().startsWith("Упорядочить существующие и уточняемые координаты"));
        prompter.clear();
        QList<QStringList> rows;
        for (int r = 1; r < points->rows(); ++r) {
            QStringList cells;
            for (int col = 1; col <= 9 && col < points->cols(); ++col)
                cells << points->text(r, col);
            rows << cells;
        }
        const QStringList expected[] = {{"1", "1", "10.00", "10.00", "10.50", "10.50", "0.10", "металлический штырь", ninth},
                                        {"н1", "н1", "-", "-", "15.00", "15.00", "0.10", "металлический штырь", ""},
                                        {"2", "2", "20.00", "20.00", "20.50", "20.50", "0.10", "металлический штырь", ninth}};
        ASSERT_EQ(rows.size(), 3);
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(rows[r], expected[r].mid(0, rows[r].size())) << r + 1;
    }
}

// The registry area of a specified parcel that F9 wrote with «кв.м» goes out through the
// toolbar's «Выгрузить в XML межевой план...» as the whole number the schema wants: the check
// names no problem of it, and the written document holds the number.
TEST_F(MainWindowCalculate, TheRegistryAreaF9WroteWithItsUnitIsExportedAsItsNumber) {
    if (!active)
        GTEST_SKIP() << "the platform gives the window no focus";
    PlanDocument& plan = currentPlan();
    plan.setValue(поле("МПЕдиницыИзмерения"), "1");
    plan.setValue(поле("ОУСпособТ"), "");
    plan.УстановитьЭкземпляр(НомерРаздела("УточняемыеУчастки"), 1, true);
    plan.setValue(поле("УУНомерЗемУч"), "50:20:0010101:15");
    TextGrid* points = plan.grid(поле("УУТочки"));
    ASSERT_NE(points, nullptr);
    const char* rows[][7] = {{"1", "н1", "0.00", "0.00", "0.00", "0.00", "0.10"},
                             {"2", "н2", "0.00", "20.00", "0.00", "20.00", "0.10"},
                             {"3", "н3", "20.00", "20.00", "20.00", "20.00", "0.10"},
                             {"4", "н4", "20.00", "0.00", "20.00", "0.00", "0.10"},
                             {"1", "н1", "0.00", "0.00", "0.00", "0.00", "0.10"}};
    points->setRows(6);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 7; ++c)
            points->setText(r + 1, c + 1, QString::fromUtf8(rows[r][c]));
    показать("УточняемыеУчастки");
    QWidget* area = window->sectionEditor()->Элемент(поле("УУПлощадьКадастрЗемУ"));
    ASSERT_NE(area, nullptr);
    встатьНа(area);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    ASSERT_EQ(plan.value(поле("УУПлощадьКадастрЗемУ")), "400 кв.м");

    const QDir exported(Paths::inDataRoot(ИменаПапок::Экспорт));
    const QStringList before = exported.entryList({"GKUZU*.xml"}, QDir::Files);
    QStringList problems;
    modal::Driver driver;
    driver.on<ProblemListDialog>([&](ProblemListDialog& dialog) {
        for (int i = 0; i < dialog.list()->count(); ++i)
            problems << dialog.list()->item(i)->text();
        QTest::mouseClick(dialog.yesButton(), Qt::LeftButton);
        return true;
    });
    QAction* command = window->findChild<QAction*>("keyVVMRM");
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->text(), "Выгрузить в XML межевой план...");
    command->trigger();
    for (const QString& problem : problems)
        EXPECT_FALSE(problem.contains("кв.м") || problem.contains("AreaInGKN")) << problem.toStdString();
    QStringList files = exported.entryList({"GKUZU*.xml"}, QDir::Files);
    for (const QString& file : before)
        files.removeAll(file);
    ASSERT_EQ(files.size(), 1) << window->statusPanel().currentStatus().toStdString();
    const QString written = exported.filePath(files.front());
    XmlDocument document;
    ASSERT_TRUE(document.loadFile(written)) << written.toStdString();
    QStringList numbers;
    for (const pugi::xpath_node& n : selectNodes(document.dom(), "//SpecifyParcel/ExistParcel/AreaInGKN"))
        numbers << nodeText(n.node());
    EXPECT_EQ(numbers, QStringList{"400"});
    QFile::remove(written);
}
