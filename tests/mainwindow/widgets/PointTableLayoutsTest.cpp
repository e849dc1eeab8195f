#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>

#include <functional>

#include "MainWindowOnScreen.h"
#include "ProgramPlanWindowFixture.h"
#include "ViewerByF5.h"
#include "drawing/widgets/DrawingViewerWindow.h"
#include "editor/SectionEditorEngine.h"
#include "editor/widgets/GridView.h"
#include "editor/widgets/SectionEditor.h"
#include "export/widgets/ProblemListDialog.h"
#include "mainwindow/widgets/CalculationInWindow.h"
#include "mainwindow/widgets/MainWindow.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanBuilder.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/DialogPrompter.h"
#include "platform/widgets/StatusBarSink.h"
#include "print/PrintTemplates.h"
#include "support/DialogDriver.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"

namespace {

// A layout of a point table typed into the first instance of its section, and what each command
// gives over it: F9 on a field (its key), F5 on the section («F5») and the export check
// («Выгрузка»). An expectation is the text written (an area; the side lengths of «Части границы», «—» for a row without one;
// the first three cells of each row of an accuracy table; «масштаб» for a scale computed), or «!»
// and words of the message that refuses (nothing written then); for F5 the list of what is not
// drawn, for the export words of a problem of the table that must be listed («!» and words that
// must not).
struct Layout {
    const char* name;
    const char* table;
    QList<QStringList> rows;  // cells from column 1 on
    QMap<QString, QString> expected;
    bool adjacent = false;    // a refined plot of the adjacent kind
};

QStringList т(const char* name, int x, int y) { return {name, QString::number(x), QString::number(y), "0.1"}; }
// A point of a refined plot's table: its designation, the same existing and refined place, Mt.
QStringList у(const char* name, int x, int y) {
    return {name, name, QString::number(x), QString::number(y), QString::number(x), QString::number(y), "0.1"};
}
// A point of the drawing table: its contour, designation and place.
QStringList ч(const char* contour, const char* name, int x, int y) {
    return {contour, name, QString::number(x), QString::number(y)};
}

const QString Отказ = QStringLiteral("!");
const QString НомерКонтуров = QStringLiteral("Порядок нумерации контуров");

class PointTableLayouts : public ProgramPlanWindowTest {
protected:
    static int поле(const QString& key) { return НомерЗакладки(key); }

    // Types the layout into its table, the plot's designation (and kind) beside it; empties every
    // field and table the commands write.
    void набрать(const Layout& layout) {
        PlanDocument& plan = currentPlan();
        const int d = поле(layout.table);
        const int section = НомерРаздела(ЗаклРаздел(d));
        plan.УстановитьЭкземпляр(section, 1, true);
        if (plan.ЧислоЭкземпляров(section) < 1)
            plan.УстановитьЧислоЭкземпляров(section, 1);
        if (!plan.grid(НомерЭлемента(1, d)))
            СоздатьПоляЭкземпляра(plan, window->editorEngine().descriptions(), section, 1, 9000);
        // The point tables of the layouts before are emptied: the accuracy tables and the export
        // read every point table of the plan.
        for (const char* key : {"ОУТочкиЗемУч", "УУТочки", "ОУТочкиЧастиЗемУч", "СхемаКПТТочки", "ЧУТочки"})
            if (TextGrid* other = plan.grid(поле(key))) {
                other->setRows(2);
                for (int c = 1; c < other->cols(); ++c)
                    other->setText(1, c, QString());
            }
        TextGrid* grid = plan.grid(НомерЭлемента(1, d));
        ASSERT_NE(grid, nullptr);
        grid->setRows(static_cast<int>(layout.rows.size()) + 1);
        for (int r = 1; r < grid->rows(); ++r)
            for (int c = 1; c < grid->cols(); ++c)
                grid->setText(r, c, c - 1 < layout.rows[r - 1].size() ? layout.rows[r - 1][c - 1] : QString());
        if (QString(layout.table) == "ОУТочкиЗемУч")
            plan.setValue(поле("ОУНомерЗемУч"), ":ЗУ1");
        if (QString(layout.table) == "УУТочки") {
            plan.setValue(поле("УУНомерЗемУч"), ":1");
            plan.setValue(поле("УУЭтоСмежник"), НайтиВКлассификатореТекст(layout.adjacent ? "-1" : "0", "dVidUU2017"));
            // An adjacent plot's whole boundary refined: its points go into the document.
            plan.setValue(поле("УУТипСмежника"), layout.adjacent ? НайтиВКлассификатореТекст("1", "dUU") : QString());
        }
        for (const char* key : {"ОУПлощадьЗемУч", "УУПлощадьЗемУч", "ЧУМасштаб"})
            plan.setValue(поле(key), QString());
        for (const char* key :
             {"ОУГраницыЗемУч", "УУГраницы", "ИРТочностьПлощади", "ИРТочностьПлощадиЧастей", "СхемаКПТОбрЗУ"}) {
            TextGrid* table = plan.grid(поле(key));
            ASSERT_NE(table, nullptr) << key;
            table->setRows(2);
            for (int c = 1; c < table->cols(); ++c)
                table->setText(1, c, QString());
        }
        plan.УстановитьПланИзменен(false);
    }

    // F9 on the field with that key: what it wrote, or «!» and the message that refused. Every
    // message box shown is kept in `boxes`.
    QString F9(const QString& key, QStringList& boxes) {
        const int n = поле(key);
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        показатьРаздел(*window, ЗаклРаздел(n));
        window->sectionEditor()->pageScrollBar()->setValue(0);
        QApplication::processEvents();
        const bool table = ЗаклВид(n).startsWith("Таблица");
        QWidget* control = table ? window->sectionEditor()->gridOf(n) : window->sectionEditor()->Элемент(n);
        if (!control)
            return "no control";
        встатьНаПоле(*window, control);
        if (ПолеРасчета(*window, QApplication::focusWidget()) != n)
            return "no focus";
        QString refused;
        modal::Driver driver;
        driver.on<QMessageBox>([&](QMessageBox& box) {
            boxes << box.text();
            if (box.text().startsWith("Расчет не выполнен"))
                refused = Отказ + box.text();
            modal::screenshot(QStringLiteral("point-table-layouts-%1").arg(++m_boxes), &box);
            EXPECT_TRUE(modal::click(&box, "ОК") || modal::click(&box, "Да") || modal::click(&box, "Шаблон Writer"));
            return false;
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        if (!refused.isEmpty())
            return refused;
        if (!table) {
            const QString value = currentPlan().value(n);
            bool number = false;
            return key == u"ЧУМасштаб" && value.toInt(&number) > 0 && number ? QStringLiteral("масштаб") : value;
        }
        const TextGrid* grid = currentPlan().grid(n);
        QStringList rows;
        const bool accuracy = key.startsWith(u"ИРТочность");
        // The scheme's plots: the area of each.
        const int column = key == u"СхемаКПТОбрЗУ" ? 2 : 3;
        for (int r = 1; r < grid->rows(); ++r)
            rows << (accuracy ? QStringList{grid->text(r, 1), grid->text(r, 2), grid->text(r, 3)}.join(" | ")
                              : grid->text(r, column).isEmpty() ? QStringLiteral("—") : grid->text(r, column));
        return rows.join(accuracy ? "; " : " ");
    }

    // F5 on the section of the table: the list of what the viewer did not draw.
    QString F5(const QString& table) {
        показатьРаздел(*window, ЗаклРаздел(поле(table)));
        QString tip = "no viewer";
        ПросмотрПоF5(*window, [&](DrawingViewerWindow& viewer) {
            // Its lines on the points; the lists of the labels that follow them left out.
            QStringList points;
            for (const QString& line : viewer.panel(3)->toolTip().split(u'\n')) {
                if (line == "Не читаются подписи:" || line.startsWith("Подписи контуров "))
                    break;
                points << line;
            }
            tip = points.join(u'\n');
            modal::screenshot(QStringLiteral("point-table-layouts-f5-%1").arg(++m_boxes), &viewer);
        });
        return tip;
    }

    // The export's check: the problems it lists, its window answered «Нет» (nothing written).
    QStringList проверкаВыгрузки() {
        QStringList problems;
        modal::Driver driver;
        driver.on<ProblemListDialog>([&](ProblemListDialog& dialog) {
            for (int i = 0; i < dialog.list()->count(); ++i)
                problems << dialog.list()->item(i)->text().simplified();
            QTest::mouseClick(dialog.noButton(), Qt::LeftButton);
            return true;
        });
        window->findChild<QAction*>("keyVVMRM")->trigger();
        return problems;
    }

    // Every command of the layout's expectations over it, each after the layout typed anew: what
    // it gives, and where it refuses, nothing written.
    void проверить(const Layout& layout) {
        for (auto target = layout.expected.cbegin(); target != layout.expected.cend(); ++target) {
            SCOPED_TRACE(QString("%1: %2").arg(layout.name, target.key()).toStdString());
            набрать(layout);
            const TextGrid before = *currentPlan().grid(поле(layout.table));
            QStringList boxes;
            const QString& want = target.value();
            if (target.key() == "F5") {
                const QString tip = F5(layout.table);
                if (want.isEmpty())
                    EXPECT_EQ(tip, "");
                else
                    EXPECT_TRUE(tip.endsWith(want)) << tip.toStdString();
            } else if (target.key() == "Выгрузка") {
                const QStringList problems = проверкаВыгрузки();
                const QString words = want.startsWith(Отказ) ? want.mid(1) : want;
                EXPECT_EQ(problems.filter(words).isEmpty(), want.startsWith(Отказ)) << problems.join('\n').toStdString();
                if (!want.contains("координата точки не заполнена")) {
                    EXPECT_TRUE(problems.filter("координата точки не заполнена").isEmpty()) << problems.join('\n').toStdString();
                }
                EXPECT_TRUE(problems.filter("не замкнут").isEmpty()) << problems.join('\n').toStdString();
                // The sides «Части границы» writes are found on the rings written.
                EXPECT_TRUE(problems.filter("не найдены на одном контуре").isEmpty()) << problems.join('\n').toStdString();
            } else {
                const QString got = F9(target.key(), boxes);
                if (want.startsWith(Отказ))
                    EXPECT_TRUE(got.startsWith(Отказ) && got.contains(want.mid(1))) << got.toStdString();
                else
                    EXPECT_EQ(got, want) << boxes.join('\n').toStdString();
                EXPECT_TRUE(boxes.filter(НомерКонтуров).isEmpty()) << boxes.join('\n').toStdString();
                if (!want.contains("координата точки не заполнена")) {
                    EXPECT_TRUE(boxes.filter("координата точки не заполнена").isEmpty()) << boxes.join('\n').toStdString();
                }
            }
            // A refusal writes nothing: the table as it was typed, the fields and tables empty.
            if (want.startsWith(Отказ) && target.key() != "Выгрузка") {
                EXPECT_EQ(*currentPlan().grid(поле(layout.table)), before);
                EXPECT_EQ(window->statusPanel().currentStatus(), "Расчет не выполнен.");
                EXPECT_FALSE(currentPlan().ПланИзменен());
            }
        }
    }

    // The program's own message boxes, shown on the screen for the test to answer.
    DialogPrompter dialogs{QStringLiteral("Тессера: Межевой план")};
    TemporarySettings settings;
    int m_boxes = 0;  // message boxes shown, for their pictures
};

const QStringList Маркер1{":ЗУ1(1)"}, Маркер2{":ЗУ1(2)"}, Пусто{""};

}  // namespace

// Every layout of a point table read by its own contours through the real commands: closed rings
// with markers and holes, touching rings and rings typed without closing rows give the figures
// they always gave; a blank row (empty, blanks, a no-break space) inside a ring is named as a gap
// at its row, with no numbering question and nothing written, also where it stands right before
// the row closing the ring and the next ring follows straight after; a marker after an open chain
// (a drawing table with contour names, the pieces of an adjacent plot, a ring with a gap after it)
// stays a marker; the pieces of an adjacent plot typed end to start give the area and accuracy of
// the ring they form (pieces that do not join end to start are named at their row), their sides as
// typed, no question; a contour of two points or
// of points on one line is named by its rows and no area, accuracy or scheme row is written from
// it, and the export check names it.
TEST_F(PointTableLayouts, EachLayoutGivesItsFiguresOrNamesItsRow) {
    if (!active)
        GTEST_SKIP() << "the platform gives the window no focus";
    const Service<Prompter>::Scope onScreen{dialogs};
    ШаблоныПечати::ЗаписатьНедостающиеШаблоны();
    const QString брешь = QStringLiteral("строка 3: пустая строка внутри контура");
    // A ring of six points with an empty row after the third.
    const QList<QStringList> шесть{у("1", 0, 0),   у("2", 0, 60),  у("3", 20, 60), Пусто,
                                   у("4", 20, 40), у("5", 40, 40), у("6", 40, 0),  у("1", 0, 0)};
    // The same L's corners, for its pieces.
    const QStringList L1 = у("1", 0, 0), L2 = у("2", 0, 60), L3 = у("3", 20, 60), L4 = у("4", 20, 40),
                      L5 = у("5", 40, 40), L6 = у("6", 40, 0);
    const QString неТам4 = QStringLiteral("строка 4: часть границы начинается не в той точке, где закончилась "
                                          "предыдущая часть (строка 2); с той точки начинается часть в строке 7");
    const QString неТам5 = QStringLiteral("строка 5: часть границы начинается не в той точке, где закончилась "
                                          "предыдущая часть (строка 3)");
    const QString обратно5 = QStringLiteral("строка 5: часть границы набрана в обратном направлении: она "
                                            "заканчивается там, где закончилась предыдущая часть (строка 3)");
    const QString обратно6 = QStringLiteral("строка 6: часть границы набрана в обратном направлении: она "
                                            "заканчивается там, где закончилась предыдущая часть (строка 4)");
    const QString незамкнуто = QStringLiteral("части границы не образуют замкнутый контур: ");
    const Layout layouts[] = {
        {"closed rings with markers and holes",
         "ОУТочкиЗемУч",
         {Маркер1, т("н1", 0, 0), т("н2", 0, 40), т("н3", 40, 40), т("н4", 40, 0), т("н1", 0, 0), Пусто,
          т("н5", 10, 10), т("н6", 10, 20), т("н7", 20, 20), т("н8", 20, 10), т("н5", 10, 10), Маркер2,
          т("н9", 100, 100), т("н10", 100, 120), т("н11", 120, 120), т("н12", 120, 100), т("н9", 100, 100)},
         {{"ОУПлощадьЗемУч", "1900±15.26, в том числе:\r\n(1) 1500.00 ± 13.56\r\n(2) 400.00 ± 7.00"},
          {"ОУГраницыЗемУч", "— 40.00 40.00 40.00 40.00 — 10.00 10.00 10.00 10.00 — 20.00 20.00 20.00 20.00"},
          {"ИРТочностьПлощади",
           ":ЗУ1 | 1900 | <delta>Р =3.5  * Mt * <sqrt>P = 3.5 * 0.1 * <sqrt>1900 = 15.26; "
           ":ЗУ1(1) | 1500.00 | <delta>Р = 3.5 * 0.1 * <sqrt>1500 = 13.56; "
           ":ЗУ1(2) | 400.00 | <delta>Р = 3.5 * Mt * <sqrt>P = 3.5 * 0.1 * <sqrt>400 = 7.00"},
          {"F5", ""},
          {"Выгрузка", "!внутри контура"}}},
        {"touching rings",
         "ОУТочкиЗемУч",
         {Маркер1, т("н1", 0, 0), т("н2", 0, 20), т("н3", 20, 20), т("н4", 20, 0), т("н1", 0, 0), Маркер2,
          т("н3", 20, 20), т("н5", 20, 40), т("н6", 40, 40), т("н7", 40, 20), т("н3", 20, 20)},
         {{"ОУПлощадьЗемУч", "800±9.9, в том числе:\r\n(1) 400.00 ± 7.00\r\n(2) 400.00 ± 7.00"},
          {"ИРТочностьПлощади",
           ":ЗУ1 | 800 | <delta>Р =3.5  * Mt * <sqrt>P = 3.5 * 0.1 * <sqrt>800 = 9.9; "
           ":ЗУ1(1) | 400.00 | <delta>Р = 3.5 * Mt * <sqrt>P = 3.5 * 0.1 * <sqrt>400 = 7.00; "
           ":ЗУ1(2) | 400.00 | <delta>Р = 3.5 * Mt * <sqrt>P = 3.5 * 0.1 * <sqrt>400 = 7.00"},
          {"F5", ""}}},
        {"rings typed without closing rows",
         "ОУТочкиЗемУч",
         {Маркер1, т("н1", 0, 0), т("н2", 0, 20), т("н3", 20, 20), т("н4", 20, 0), Маркер2, т("н5", 50, 50),
          т("н6", 50, 70), т("н7", 70, 70), т("н8", 70, 50)},
         {{"ОУПлощадьЗемУч", "800±9.9, в том числе:\r\n(1) 400.00 ± 7.00\r\n(2) 400.00 ± 7.00"},
          {"ИРТочностьПлощади",
           ":ЗУ1 | 800 | <delta>Р =3.5  * Mt * <sqrt>P = 3.5 * 0.1 * <sqrt>800 = 9.9; "
           ":ЗУ1(1) | 400.00 | <delta>Р = 3.5 * Mt * <sqrt>P = 3.5 * 0.1 * <sqrt>400 = 7.00; "
           ":ЗУ1(2) | 400.00 | <delta>Р = 3.5 * Mt * <sqrt>P = 3.5 * 0.1 * <sqrt>400 = 7.00"},
          {"F5", ""}}},
        {"one square", "ОУТочкиЗемУч",
         {т("н1", 0, 0), т("н2", 0, 20), т("н3", 20, 20), т("н4", 20, 0), т("н1", 0, 0)},
         {{"ОУПлощадьЗемУч", "400±7"}, {"ОУГраницыЗемУч", "20.00 20.00 20.00 20.00"}, {"ИРТочностьПлощади", ":ЗУ1 | 400 | <delta>Р =3.5  * Mt * <sqrt>P = 3.5 * 0.1 * <sqrt>400 = 7"}}},
        {"a blank row inside a ring",
         "ОУТочкиЗемУч",
         {т("н1", 0, 0), т("н2", 0, 20), Пусто, т("н3", 20, 20), т("н4", 20, 0), т("н1", 0, 0)},
         {{"ОУПлощадьЗемУч", "!" + брешь},
          {"ОУГраницыЗемУч", "!" + брешь},
          {"ИРТочностьПлощади", "!" + брешь},
          {"F5", брешь},
          {"Выгрузка", "строка 3: пустая строка внутри контура"}}},
        {"a row of a blank inside a ring",
         "ОУТочкиЗемУч",
         {т("н1", 0, 0), т("н2", 0, 20), {" ", " ", "", ""}, т("н3", 20, 20), т("н4", 20, 0), т("н1", 0, 0)},
         {{"ОУПлощадьЗемУч", "!" + брешь}, {"ИРТочностьПлощади", "!" + брешь}, {"F5", брешь}}},
        {"a row of a no-break space inside a ring",
         "ОУТочкиЗемУч",
         {т("н1", 0, 0), т("н2", 0, 20), {"", "", "", "\u00a0"}, т("н3", 20, 20), т("н4", 20, 0), т("н1", 0, 0)},
         {{"ОУПлощадьЗемУч", "!" + брешь},
          {"ИРТочностьПлощади", "!" + брешь},
          {"F5", брешь},
          {"Выгрузка", "строка 3: пустая строка внутри контура"}}},
        {"a contour of two points",
         "ОУТочкиЗемУч",
         {Маркер1, т("н1", 0, 0), т("н2", 0, 20), т("н3", 20, 20), т("н4", 20, 0), т("н1", 0, 0), Маркер2,
          т("н5", 50, 50), т("н6", 50, 70)},
         {{"ОУПлощадьЗемУч", "!строки 8–9"}, {"ИРТочностьПлощади", "!строки 8–9"}}},
        {"a part's ring", "ОУТочкиЧастиЗемУч",
         {{"чзу1"}, т("н1", 0, 0), т("н2", 0, 20), т("н3", 20, 20), т("н4", 20, 0), т("н1", 0, 0)},
         {{"ИРТочностьПлощадиЧастей", ":ЗУ1 | чзу1 | 400"}}},
        {"a part's ring with a blank row inside", "ОУТочкиЧастиЗемУч",
         {т("н1", 0, 0), т("н2", 0, 20), Пусто, т("н3", 20, 20), т("н4", 20, 0), т("н1", 0, 0)},
         {{"ИРТочностьПлощадиЧастей", "!" + брешь}}},
        {"a part of two points beside a part's ring", "ОУТочкиЧастиЗемУч",
         {{"чзу1"}, т("н1", 0, 0), т("н2", 0, 20), т("н3", 20, 20), т("н4", 20, 0), т("н1", 0, 0), {"чзу2"},
          т("н5", 50, 50), т("н6", 50, 70)},
         {{"ИРТочностьПлощадиЧастей", "!строки 8–9"}}},
        {"open pieces of an adjacent plot with a marker and a later piece back to the first point",
         "УУТочки",
         {у("1", 0, 0), у("2", 0, 20), у("3", 20, 20), {"(2)"}, у("3", 20, 20), у("4", 20, 0), у("1", 0, 0)},
         // One ring, the square 20 x 20 = 400, ΔP = 3.5 x 0.1 x √400 = 7: no breakdown by pieces.
         {{"УУГраницы", "— 20.00 20.00 — 20.00 20.00"},
          {"УУПлощадьЗемУч", "400±7"},
          {"ИРТочностьПлощади", ":1 | 400 | <delta>Р =3.5  * Mt * <sqrt>P = 3.5 * 0.1 * <sqrt>400 = 7"},
          {"F5", ""}},
         true},
        // The rectangle 20 x 16 = 320 with a triangle of base 16 and height 5 on each short side
        // (2 x 40): 400, ΔP = 3.5 x 0.1 x √400 = 7.00. The sides of the pieces as typed.
        {"a hexagon in three pieces of an adjacent plot",
         "УУТочки",
         {у("1", 0, 0), у("2", -5, 8), у("3", 0, 16), Пусто, у("3", 0, 16), у("4", 20, 16), у("5", 25, 8), Пусто,
          у("5", 25, 8), у("6", 20, 0), у("1", 0, 0)},
         {{"УУПлощадьЗемУч", "400±7"},
          {"ИРТочностьПлощади", ":1 | 400 | <delta>Р =3.5  * Mt * <sqrt>P = 3.5 * 0.1 * <sqrt>400 = 7"},
          {"УУГраницы", "— 9.43 9.43 — 20.00 9.43 — 9.43 20.00"},
          {"F5", ""}},
         true},
        // The L of 20 x 60 and 20 x 40: 1200 + 800 = 2000, ΔP = 3.5 x 0.1 x √2000 = 15.652 → 15.65.
        {"the L of an adjacent plot in three pieces end to start",
         "УУТочки",
         {L1, L2, L3, Пусто, L3, L4, L5, Пусто, L5, L6, L1},
         {{"УУПлощадьЗемУч", "2000±15.65"},
          {"ИРТочностьПлощади", ":1 | 2000 | <delta>Р =3.5  * Mt * <sqrt>P = 3.5 * 0.1 * <sqrt>2000 = 15.65"},
          {"УУГраницы", "— 60.00 20.00 — 20.00 20.00 — 40.00 40.00"},
          {"F5", ""},
          {"Выгрузка", "!части границы"}},
         true},
        {"the L's pieces from another piece, the whole the other way",
         "УУТочки",
         {L5, L4, L3, Пусто, L3, L2, L1, {"(2)"}, L1, L6, L5},
         {{"УУПлощадьЗемУч", "2000±15.65"},
          {"ИРТочностьПлощади", ":1 | 2000 | <delta>Р =3.5  * Mt * <sqrt>P = 3.5 * 0.1 * <sqrt>2000 = 15.65"},
          {"F5", ""}},
         true},
        // The same L's pieces not typed end to start (one out of its order, one typed the other way,
        // two from one corner, the middle one left out, an empty row inside the ring): refused and
        // named at the piece that breaks the chain by F9 on the area and on the accuracy of areas and
        // by the export's check, the table untouched; «Части границы» and F5 read the pieces as typed.
        {"the L's pieces with one out of its order",
         "УУТочки",
         {L1, L2, Пусто, L4, L5, Пусто, L2, L3, L4, Пусто, L5, L6, L1},
         {{"УУПлощадьЗемУч", "!" + неТам4},
          {"ИРТочностьПлощади", "!" + неТам4},
          {"УУГраницы", "— 60.00 — 20.00 — 20.00 20.00 — 40.00 40.00"},
          {"F5", ""},
          {"Выгрузка", незамкнуто + неТам4}},
         true},
        {"the L's pieces with one reversed",
         "УУТочки",
         {L1, L2, L3, Пусто, L5, L4, L3, Пусто, L5, L6, L1},
         {{"УУПлощадьЗемУч", "!" + обратно5},
          {"ИРТочностьПлощади", "!" + обратно5},
          {"F5", ""},
          {"Выгрузка", незамкнуто + обратно5}},
         true},
        {"the L in two pieces from one corner",
         "УУТочки",
         {L1, L2, L3, L4, Пусто, L1, L6, L5, L4},
         {{"УУПлощадьЗемУч", "!" + обратно6},
          {"ИРТочностьПлощади", "!" + обратно6},
          {"F5", ""},
          {"Выгрузка", незамкнуто + обратно6}},
         true},
        {"the L with its middle piece left out",
         "УУТочки",
         {L1, L2, L3, Пусто, L5, L6, L1},
         {{"УУПлощадьЗемУч", "!" + неТам5},
          {"ИРТочностьПлощади", "!" + неТам5},
          {"F5", ""},
          {"Выгрузка", незамкнуто + неТам5}},
         true},
        {"a ring of six points of an adjacent plot with an empty row after the third",
         "УУТочки",
         шесть,
         {{"УУПлощадьЗемУч", "!" + неТам5},
          {"ИРТочностьПлощади", "!" + неТам5},
          {"F5", ""}},
         true},
        {"a point's name alone inside a piece of an adjacent plot",
         "УУТочки",
         {L1, L2, L3, Пусто, L3, {"4", "4"}, L5, Пусто, L5, L6, L1},
         {{"УУПлощадьЗемУч", "!строка 6, графа «X сущ, м»: координата точки не заполнена"},
          {"ИРТочностьПлощади", "!строка 6, графа «X сущ, м»: координата точки не заполнена"},
          {"УУГраницы", "!строка 6, графа «X сущ, м»: координата точки не заполнена"},
          {"F5", "строка 6 (4), графа «Y сущ, м»: координата не заполнена"},
          {"Выгрузка", "координата точки не заполнена"}},
         true},
        {"pieces of an adjacent plot that never come back to the first point",
         "УУТочки",
         {у("1", 0, 0), у("2", 0, 20), у("3", 20, 20), Пусто, у("3", 20, 20), у("4", 20, 0)},
         {{"УУПлощадьЗемУч", "!строка 6: последняя часть границы заканчивается не в первой точке первой части (строка 1)"},
          {"ИРТочностьПлощади", "!строка 6: последняя часть границы заканчивается не в первой точке первой части (строка 1)"},
          {"F5", ""}},
         true},
        // The same ring of a plot that is not adjacent reads as a ring: the empty row is a gap.
        {"a ring of six points of a plot itself with an empty row after the third",
         "УУТочки",
         шесть,
         {{"УУПлощадьЗемУч", "!строка 4: пустая строка внутри контура"}}},
        {"an empty row before the row closing a ring, the next ring straight after",
         "ОУТочкиЗемУч",
         {т("н1", 0, 0), т("н2", 0, 20), т("н3", 20, 20), т("н4", 20, 0), Пусто, т("н1", 0, 0), т("н5", 50, 50),
          т("н6", 50, 60), т("н7", 60, 60), т("н8", 60, 50), т("н5", 50, 50)},
         {{"ОУПлощадьЗемУч", "!строка 5: пустая строка внутри контура"},
          {"ОУГраницыЗемУч", "!строка 5: пустая строка внутри контура"},
          {"F5", "строка 5: пустая строка внутри контура"},
          {"Выгрузка", "строка 5: пустая строка внутри контура"}}},
        {"a marker after an open chain, an empty row in the ring after it",
         "ОУТочкиЗемУч",
         {{":ЗУ1"}, т("н1", 0, 0), т("н2", 0, 20), т("н3", 20, 20), {":ЗУ1(2)"}, т("н3", 20, 20), т("н1", 0, 0),
          т("н4", 20, 0), Пусто, т("н5", 40, 40), т("н3", 20, 20)},
         {{"ОУПлощадьЗемУч", "!строка 9: пустая строка внутри контура"},
          {"F5", "строка 9: пустая строка внутри контура"}}},
        {"a ring of points on one line",
         "ОУТочкиЗемУч",
         {т("н1", 0, 0), т("н2", 0, 10), т("н3", 0, 20), т("н4", 0, 30), т("н1", 0, 0)},
         {{"ОУПлощадьЗемУч", "!строки 1–5"}, {"Выгрузка", "контур не имеет площади (строки 1–5)"}}},
        {"a plot of the scheme on one line",
         "СхемаКПТТочки",
         {ч(":ЗУ1", "н1", 0, 0), ч(":ЗУ1", "н2", 0, 10), ч(":ЗУ1", "н3", 0, 20), ч(":ЗУ1", "н4", 0, 30),
          ч(":ЗУ1", "н1", 0, 0)},
         {{"СхемаКПТОбрЗУ", "!строки 1–5"}}},
        // The plot's name alone right before the row closing its ring: a point without coordinates.
        {"a plot of the scheme with its name alone before the closing row",
         "СхемаКПТТочки",
         {ч(":ЗУ1", "н1", 0, 0), ч(":ЗУ1", "н2", 0, 10), ч(":ЗУ1", "н3", 10, 10), ч(":ЗУ1", "н4", 10, 0), {":ЗУ1"},
          ч(":ЗУ1", "н1", 0, 0)},
         {{"СхемаКПТОбрЗУ", "!строка 5, графа «X, м»: координата точки не заполнена"},
          {"F5", "строка 5, графа «Y, м»: координата не заполнена"}}},
        {"a drawing table with a contour's name alone before its closing row",
         "ЧУТочки",
         {ч(":ЗУ1", "1", 0, 0), ч(":ЗУ1", "2", 0, 200), ч(":ЗУ1", "3", 200, 200), {":ЗУ1"}, ч(":ЗУ1", "1", 0, 0)},
         {{"ЧУМасштаб", "!строка 4, графа «X, м»: координата точки не заполнена"},
          {"F5", "строка 4, графа «Y, м»: координата не заполнена"}}},
        // Squares of 10 x 10 and 20 x 20 typed without closing rows, an empty row between: two
        // rings, 100 + 400.
        {"a plot of the scheme in two rings without closing rows",
         "СхемаКПТТочки",
         {ч(":ЗУ1", "н1", 0, 0), ч(":ЗУ1", "н2", 0, 10), ч(":ЗУ1", "н3", 10, 10), ч(":ЗУ1", "н4", 10, 0), Пусто,
          ч(":ЗУ1", "н5", 50, 50), ч(":ЗУ1", "н6", 50, 70), ч(":ЗУ1", "н7", 70, 70), ч(":ЗУ1", "н8", 70, 50)},
         {{"СхемаКПТОбрЗУ", "500"}}},
        {"a plot of the scheme",
         "СхемаКПТТочки",
         {ч(":ЗУ1", "н1", 0, 0), ч(":ЗУ1", "н2", 0, 10), ч(":ЗУ1", "н3", 10, 10), ч(":ЗУ1", "н4", 10, 0),
          ч(":ЗУ1", "н1", 0, 0)},
         {{"СхемаКПТОбрЗУ", "100"}}},
        {"an open chain before a marker and a plot back through its first point",
         "ЧУТочки",
         {{"линия"}, ч("линия", "1", 0, 0), ч("линия", "2", 0, 200), ч("линия", "3", 200, 200), {":ЗУ1"},
          ч(":ЗУ1", "3", 200, 200), ч(":ЗУ1", "4", 200, 0), ч(":ЗУ1", "1", 0, 0), ч(":ЗУ1", "3", 200, 200)},
         {{"ЧУМасштаб", "масштаб"}, {"F5", ""}}},
        {"a drawing table with contour names",
         "ЧУТочки",
         {ч(":ЗУ1", "1", 0, 0), ч(":ЗУ1", "2", 0, 200), ч(":ЗУ1", "3", 200, 200), ч(":ЗУ1", "1", 0, 0),
          ч(":ЗУ2", "5", 300, 300), ч(":ЗУ2", "6", 300, 400), ч(":ЗУ2", "7", 400, 400), ч(":ЗУ2", "5", 300, 300)},
         {{"ЧУМасштаб", "масштаб"}, {"F5", ""}}},
    };
    for (const Layout& layout : layouts)
        проверить(layout);
}

// «Части границы» written by F9 over a plot's table, then the export's check: the headings the
// calculation writes before a contour's sides (the plot's designation alone in the first column)
// name no point, and every side is found on a ring written: nothing is listed for the table, for
// the pieces of an adjacent plot and for closed rings with markers alike.
TEST_F(PointTableLayouts, TheSidesF9WritesAreFoundByTheExportsCheck) {
    if (!active)
        GTEST_SKIP() << "the platform gives the window no focus";
    const Service<Prompter>::Scope onScreen{dialogs};
    const QStringList L1 = у("1", 0, 0), L2 = у("2", 0, 60), L3 = у("3", 20, 60), L4 = у("4", 20, 40),
                      L5 = у("5", 40, 40), L6 = у("6", 40, 0);
    const Layout layouts[] = {
        {"the L of an adjacent plot in three pieces", "УУТочки", {L1, L2, L3, Пусто, L3, L4, L5, Пусто, L5, L6, L1},
         {{"УУГраницы", "— 60.00 20.00 — 20.00 20.00 — 40.00 40.00"}}, true},
        {"two squares with markers", "ОУТочкиЗемУч",
         {Маркер1, т("н1", 0, 0), т("н2", 0, 20), т("н3", 20, 20), т("н4", 20, 0), т("н1", 0, 0), Маркер2,
          т("н5", 50, 50), т("н6", 50, 70), т("н7", 70, 70), т("н8", 70, 50), т("н5", 50, 50)},
         {{"ОУГраницыЗемУч", "— 20.00 20.00 20.00 20.00 — 20.00 20.00 20.00 20.00"}}},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        набрать(layout);
        QStringList boxes;
        const QString key = layout.expected.firstKey();
        EXPECT_EQ(F9(key, boxes), layout.expected.first()) << boxes.join('\n').toStdString();
        const QStringList problems = проверкаВыгрузки();
        EXPECT_TRUE(problems.filter("не найдены на одном контуре").isEmpty()) << problems.join('\n').toStdString();
        EXPECT_TRUE(problems.filter("части границы").isEmpty()) << problems.join('\n').toStdString();
    }
}

// The layouts of a plot's contours as a surveyor draws them, through the real window beside figures
// worked by hand. A hexagon of 2000 m² (a rectangle 40 x 30 with a triangle of 400 m² on either end)
// typed right gives 2000; with two rows swapped (н1-н2-н4-н3-н5-н6-н1, also as the pieces н1-н2-н4 /
// н4-н3-н5 / н5-н6-н1 of an adjacent plot) its ring crosses itself: F9, the accuracy table and the
// export check name the two sides by their rows, nothing written. A contour of 5000 m² and one of
// 1500 m² sharing a stretch of its side, the second typed from each of its corners: 6500 every time,
// no question. A ring typed twice is named as a repeat. A pentagon of 500 m² with an empty row
// inside and the rectangle of 400 m² beside it typed straight after from the point after the empty
// row (the table reads as three contours of 700 m²): named at the contour whose first point comes
// back after the empty row, nothing asked or written. A hole numbered н1, н4, н3, н2 again, numbers
// the outer ring gives to other corners: each number named with its rows and both places.
TEST_F(PointTableLayouts, ContoursAsASurveyorDrawsThemGiveTheShapesFiguresOrNameTheirRows) {
    if (!active)
        GTEST_SKIP() << "the platform gives the window no focus";
    const Service<Prompter>::Scope onScreen{dialogs};
    ШаблоныПечати::ЗаписатьНедостающиеШаблоны();
    const QStringList H1 = т("н1", 0, 0), H2 = т("н2", 0, 30), H3 = т("н3", 20, 50), H4 = т("н4", 40, 30),
                      H5 = т("н5", 40, 0), H6 = т("н6", 20, -20);
    const QStringList U1 = у("1", 0, 0), U2 = у("2", 0, 30), U3 = у("3", 20, 50), U4 = у("4", 40, 30),
                      U5 = у("5", 40, 0), U6 = у("6", 20, -20);
    // 5000 m²: X 0..50, Y 0..100; 1500 m²: X 50..100, Y 0..30, sharing X = 50 from н4 to н6.
    const QList<QStringList> large{т("н1", 0, 0), т("н2", 0, 100), т("н3", 50, 100), т("н4", 50, 0), т("н1", 0, 0)};
    const QList<QStringList> small{т("н4", 50, 0), т("н6", 50, 30), т("н7", 100, 30), т("н8", 100, 0)};
    const auto from = [&](int corner, bool back) {
        QList<QStringList> rows;
        for (int i = 0; i <= 4; ++i)
            rows << small[back ? (corner + 4 - i % 4) % 4 : (corner + i) % 4];
        return rows;
    };
    const QString sixtyFive = QStringLiteral("6500±28.22, в том числе:\r\n(1) 5000.00 ± 24.75\r\n(2) 1500.00 ± 13.56");
    const QString crossing = QStringLiteral("строки 1–7: стороны контура между строками 2 и 3 и между строками 4 и 5 "
                                            "пересекаются");
    std::vector<Layout> layouts{
        {"the hexagon typed right", "ОУТочкиЗемУч", {H1, H2, H3, H4, H5, H6, H1}, {{"ОУПлощадьЗемУч", "2000±15.65"}}},
        {"the hexagon with two rows swapped", "ОУТочкиЗемУч", {H1, H2, H4, H3, H5, H6, H1},
         {{"ОУПлощадьЗемУч", Отказ + crossing},
          {"ИРТочностьПлощади", Отказ + crossing},
          {"ОУГраницыЗемУч", Отказ + crossing},
          {"Выгрузка", crossing}}},
        {"the hexagon's pieces with two rows swapped", "УУТочки", {U1, U2, U4, Пусто, U4, U3, U5, Пусто, U5, U6, U1},
         {{"УУПлощадьЗемУч", Отказ + QStringLiteral("пересекаются (граница пересекает сама себя")}}, true},
        {"a ring typed twice", "ОУТочкиЗемУч", large + QList<QStringList>{Пусто} + large,
         {{"ОУПлощадьЗемУч", Отказ + QStringLiteral("строки 7–11: контур повторяет контур в строках 1–5")},
          {"ИРТочностьПлощади", Отказ + QStringLiteral("повторяет контур в строках 1–5")},
          {"Выгрузка", QStringLiteral("контур повторяет контур в строках 1–5")}}},
        {"a pentagon with an empty row, the next ring straight after from the point after it", "ОУТочкиЗемУч",
         {т("н1", 0, 0), т("н2", 0, 20), т("н3", 10, 30), Пусто, т("н4", 20, 20), т("н5", 20, 0), т("н1", 0, 0),
          т("н4", 20, 20), т("н6", 40, 20), т("н7", 40, 0), т("н5", 20, 0), т("н4", 20, 20)},
         {{"ОУПлощадьЗемУч", Отказ + QStringLiteral("строки 1–3: первая точка контура повторяется в строке 7, после "
                                                     "пустой строки 4")},
          {"ИРТочностьПлощади", Отказ + QStringLiteral("после пустой строки 4")}}},
        {"a hole numbered again from н1", "ОУТочкиЗемУч",
         {т("н1", 0, 0), т("н2", 0, 40), т("н3", 40, 40), т("н4", 40, 0), т("н1", 0, 0), Пусто, т("н1", 10, 10),
          т("н4", 10, 20), т("н3", 20, 20), т("н2", 20, 10), т("н1", 10, 10)},
         {{"ОУПлощадьЗемУч", Отказ + QStringLiteral("точка н1 указана в двух разных местах: строка 1 (X 0.00, Y 0.00) и "
                                                     "строка 7 (X 10.00, Y 10.00)")},
          {"ИРТочностьПлощади", Отказ + QStringLiteral("одно обозначение дано разным точкам")}}},
    };
    // The small contour typed from each of its corners (and the other way from one).
    for (const auto& [corner, back] : {std::pair{0, false}, {1, false}, {2, false}, {3, false}, {1, true}}) {
        layouts.push_back({"5000 and 1500 m² sharing a side", "ОУТочкиЗемУч",
                           QList<QStringList>{Маркер1} + large + QList<QStringList>{Маркер2} + from(corner, back),
                           {{"ОУПлощадьЗемУч", sixtyFive}}});
        if (corner == 1 && !back)
            layouts.back().expected.insert("Выгрузка", Отказ + QStringLiteral("перекрывает"));
    }
    for (const Layout& layout : layouts)
        проверить(layout);
}
