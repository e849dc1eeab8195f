#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

#include "ProgramPlanWindowFixture.h"
#include "editor/widgets/SectionEditor.h"
#include "mainwindow/widgets/CalculationInWindow.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/widgets/DialogPrompter.h"
#include "platform/widgets/StatusBarSink.h"
#include "support/DialogDriver.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"

// «Части границы» (F9 on the side table of a formed plot) over point tables that do not read as
// one set of closed rings: what it names, before any question, and that it writes nothing then;
// and the tables that do read so, whose sides it writes and counts.
namespace {
namespace boundary_parts_window_test {

// A point of a formed plot's table: designation, X, Y, Mt.
QStringList т(const char* name, int x, int y) { return {name, QString::number(x), QString::number(y), "0.1"}; }
const QStringList Пусто{""};

struct Раскладка {
    const char* name;
    QList<QStringList> rows;  // cells from column 1 on
    // Words the refusal must hold (each), or the side lengths written when it is empty.
    QStringList named;
    QString sides;
    QString status;
};

class BoundaryPartsInWindow : public ProgramPlanWindowTest {
protected:
    static int поле(const char* key) { return НомерЗакладки(QString::fromUtf8(key)); }

    void набрать(const QList<QStringList>& rows) {
        PlanDocument& plan = currentPlan();
        const int d = поле("ОУТочкиЗемУч");
        // The formed plot's tab, added as «Добавить раздел» adds it where the plan has none.
        ASSERT_TRUE(показатьПервыйЭкземпляр(*window, ЗаклРаздел(d)));
        TextGrid* grid = plan.grid(НомерЭлемента(1, d));
        ASSERT_NE(grid, nullptr);
        grid->setRows(static_cast<int>(rows.size()) + 1);
        for (int r = 1; r < grid->rows(); ++r)
            for (int c = 1; c < grid->cols(); ++c)
                grid->setText(r, c, rows[r - 1].value(c - 1));
        plan.setValue(поле("ОУНомерЗемУч"), ":ЗУ1");
        TextGrid* sides = plan.grid(поле("ОУГраницыЗемУч"));
        ASSERT_NE(sides, nullptr);
        sides->setRows(2);
        for (int c = 1; c < sides->cols(); ++c)
            sides->setText(1, c, QString());
        plan.УстановитьПланИзменен(false);
    }

    // F9 in the side table, every message box read into `boxes` and answered «Да» (or «ОК»).
    void F9(QStringList& boxes) {
        const int n = поле("ОУГраницыЗемУч");
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        показатьРаздел(*window, ЗаклРаздел(n));
        window->sectionEditor()->pageScrollBar()->setValue(0);
        QApplication::processEvents();
        QWidget* control = window->sectionEditor()->gridOf(n);
        ASSERT_NE(control, nullptr);
        встатьНаПоле(*window, control);
        ASSERT_EQ(ПолеРасчета(*window, QApplication::focusWidget()), n);
        modal::Driver driver;
        driver.on<QMessageBox>([&](QMessageBox& box) {
            boxes << box.text();
            modal::screenshot(QStringLiteral("boundary-parts-%1-%2").arg(m_layouts).arg(boxes.size()), &box);
            EXPECT_TRUE(modal::click(&box, "Да") || modal::click(&box, "ОК"));
            return false;
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    }

    QString стороны() const {
        const TextGrid* grid = currentPlan().grid(поле("ОУГраницыЗемУч"));
        QStringList rows;
        for (int r = 1; r < grid->rows(); ++r)
            rows << (!grid->text(r, 3).isEmpty() ? grid->text(r, 1) + u'-' + grid->text(r, 2) + u' ' + grid->text(r, 3)
                     : grid->text(r, 1).isEmpty() ? QStringLiteral("—")
                                                  : grid->text(r, 1));
        return rows.join(u' ');
    }

    // F9 over the layout: the sides and the status it gives, or the one message that refuses it,
    // with nothing asked before and nothing written.
    void проверить(const Раскладка& layout) {
        ++m_layouts;
        набрать(layout.rows);
        const TextGrid before = *currentPlan().grid(поле("ОУТочкиЗемУч"));
        QStringList boxes;
        F9(boxes);
        if (layout.named.isEmpty()) {
            EXPECT_EQ(стороны().toStdString(), layout.sides.toStdString()) << boxes.join('\n').toStdString();
            EXPECT_EQ(window->statusPanel().currentStatus().toStdString(), layout.status.toStdString());
            return;
        }
        ASSERT_EQ(boxes.size(), 1) << boxes.join("\n---\n").toStdString() << "\nwritten: " << стороны().toStdString()
                                   << "\nstatus: " << window->statusPanel().currentStatus().toStdString();
        EXPECT_TRUE(boxes[0].startsWith("Расчет не выполнен")) << boxes[0].toStdString();
        for (const QString& words : layout.named)
            EXPECT_TRUE(boxes[0].contains(words)) << words.toStdString() << "\n" << boxes[0].toStdString();
        EXPECT_EQ(*currentPlan().grid(поле("ОУТочкиЗемУч")), before);
        EXPECT_EQ(стороны(), "—");
        EXPECT_EQ(window->statusPanel().currentStatus(), "Расчет не выполнен.");
        EXPECT_FALSE(currentPlan().ПланИзменен());
    }

    DialogPrompter dialogs{QStringLiteral("Тессера: Межевой план")};
    int m_layouts = 0;  // layouts typed, for the pictures' names
};

}  // namespace boundary_parts_window_test
using namespace boundary_parts_window_test;

// The three layouts a user typed: a ring with an empty row inside it and the next ring starting
// at one of its points; a second ring left unclosed after an empty row; two designations without
// coordinates inside a ring. Each is named by its rows before «Заполнить таблицу...?» is asked, and
// nothing is written: no side that does not exist, no marker, no «рассчитаны» over an empty table.
// A table of closed rings gets every side and the count of what was written.
TEST_F(BoundaryPartsInWindow, NamesWhatDoesNotReadAsClosedRingsBeforeAnyQuestion) {
    if (!active)
        GTEST_SKIP() << "the platform gives the window no focus";
    const Service<Prompter>::Scope onScreen{dialogs};
    const QString незамкнут = QStringLiteral("контур не замкнут");
    const Раскладка layouts[] = {
        {"a gap in a ring, the next ring starting at a point of the first",
         {{":ЗУ1"}, т("н1", 0, 0), т("н2", 0, 100), Пусто, т("н3", 100, 100), т("н4", 100, 0), т("н1", 0, 0),
          т("н3", 100, 100), т("н5", 100, 200), т("н6", 0, 200), т("н3", 100, 100)},
         {незамкнут, "строки 2–3", "после пустой строки 4", "строки 9–11"}, {}, {}},
        {"the second ring not closed after an empty row",
         {т("н1", 0, 0), т("н2", 0, 100), т("н3", 100, 100), т("н4", 100, 0), Пусто, т("н1", 0, 0),
          т("н5", 200, 0), т("н6", 200, 100), т("н7", 300, 100)},
         {незамкнут, "строки 1–4", "после пустой строки 5", "строки 6–9"}, {}, {}},
        {"two designations without coordinates inside a ring",
         {т("н1", 0, 0), т("н2", 0, 100), {"н3"}, т("н4", 100, 100), {"н5"}, т("н6", 100, 0), т("н1", 0, 0)},
         {"строка 3, графа «X, м»: координата точки не заполнена",
          "строка 5, графа «X, м»: координата точки не заполнена"},
         {},
         {}},
        {"a ring typed without its closing row",
         {т("н1", 0, 0), т("н2", 0, 100), т("н3", 100, 100), т("н4", 100, 0)},
         {незамкнут, "строки 1–4"},
         {},
         {}},
        {"a closed contour of two points",
         {т("н1", 0, 0), т("н2", 0, 100), т("н1", 0, 0)},
         {"контур не имеет площади", "строки 1–3"},
         {},
         {}},
        {"two closed rings",
         {{":ЗУ1(1)"}, т("н1", 0, 0), т("н2", 0, 100), т("н3", 100, 100), т("н4", 100, 0), т("н1", 0, 0), {":ЗУ1(2)"},
          т("н5", 200, 0), т("н6", 200, 100), т("н7", 300, 100), т("н5", 200, 0)},
         {},
         ":ЗУ1(1) н1-н2 100.00 н2-н3 100.00 н3-н4 100.00 н4-н1 100.00 :ЗУ1(2) н5-н6 100.00 н6-н7 100.00 н7-н5 141.42",
         "Части границы рассчитаны по координатам точек: строк 9, контуров 2."},
    };
    for (const Раскладка& layout : layouts) {
        SCOPED_TRACE(layout.name);
        проверить(layout);
    }
}

// A point typed twice in a row, in the middle of a ring, as its first point, as its closing row
// (right after it or after an empty row), or one place under two designations: «Части границы»
// names the row that repeats the point and the row it repeats, before anything is asked, and
// writes no side of no length (nor «контур не замкнут» with advice to close what is closed). The
// rows named are the grid's: both hold one place. The row named deleted, the square's four sides
// are written. A second ring typed straight after the first from the point closing it is no point
// typed twice: both rings get their sides.
TEST_F(BoundaryPartsInWindow, APointTypedTwiceInARowIsNamedByItsRowAndNoSideOfNoLengthIsWritten) {
    if (!active)
        GTEST_SKIP() << "the platform gives the window no focus";
    const Service<Prompter>::Scope onScreen{dialogs};
    const QStringList н1 = т("н1", 0, 0), н2 = т("н2", 0, 100), н3 = т("н3", 100, 100), н4 = т("н4", 100, 0);
    const QString square = "н1-н2 100.00 н2-н3 100.00 н3-н4 100.00 н4-н1 100.00";
    const QRegularExpression named(QStringLiteral("строка (\\d+) повторяет точку (\\S+) строки (\\d+)(.*) — удалите "
                                                  "строку (\\d+)"));
    const struct {
        const char* name;
        QList<QStringList> rows;
        bool closing;  // the row named repeats the row that closed the ring
    } layouts[] = {
        {"a corner typed twice", {н1, н2, н3, н3, н4, н1}, false},
        {"the first point typed twice", {н1, н1, н2, н3, н4, н1}, false},
        {"the closing row typed twice", {н1, н2, н3, н4, н1, н1}, true},
        {"the closing row typed again after an empty row", {н1, н2, н3, н4, н1, Пусто, н1}, true},
        {"one place under two designations", {н1, н2, н3, т("н3а", 100, 100), н4, н1}, false},
    };
    for (const auto& typed : layouts) {
        SCOPED_TRACE(typed.name);
        ++m_layouts;
        набрать(typed.rows);
        const TextGrid before = *currentPlan().grid(поле("ОУТочкиЗемУч"));
        QStringList boxes;
        F9(boxes);
        ASSERT_EQ(boxes.size(), 1) << boxes.join("\n---\n").toStdString() << "\nwritten: " << стороны().toStdString();
        EXPECT_TRUE(boxes[0].startsWith("Расчет не выполнен: точка набрана дважды подряд")) << boxes[0].toStdString();
        EXPECT_FALSE(boxes[0].contains("не замкнут")) << boxes[0].toStdString();
        const QRegularExpressionMatch m = named.match(boxes[0]);
        ASSERT_TRUE(m.hasMatch()) << boxes[0].toStdString();
        const int row = m.captured(1).toInt(), repeated = m.captured(3).toInt();
        EXPECT_EQ(m.captured(5).toInt(), row);
        EXPECT_EQ(m.captured(4).contains("замыкающая строка набрана дважды"), typed.closing) << boxes[0].toStdString();
        // The grid as the user sees it: the two rows give one place, the name is the row's.
        const TextGrid& grid = *currentPlan().grid(поле("ОУТочкиЗемУч"));
        EXPECT_EQ(grid, before);
        EXPECT_LT(repeated, row);
        EXPECT_EQ(grid.text(row, 1), m.captured(2));
        EXPECT_EQ(grid.text(row, 2) + grid.text(row, 3), grid.text(repeated, 2) + grid.text(repeated, 3));
        EXPECT_EQ(стороны(), "—");
        EXPECT_EQ(window->statusPanel().currentStatus(), "Расчет не выполнен.");
        EXPECT_FALSE(currentPlan().ПланИзменен());
        // The row named deleted, as the message says: the square's sides.
        QList<QStringList> fixed = typed.rows;
        fixed.removeAt(row - 1);
        const Раскладка deleted{typed.name, fixed, {}, square,
                                "Части границы рассчитаны по координатам точек: строк 4, контуров 1."};
        проверить(deleted);
    }
    // The neighbour that is no slip: a second ring typed straight after the first from the point that
    // closes it (two contours touching at that corner).
    проверить({"a second ring typed from the closing point",
              {н1, н2, н3, н4, н1, н1, т("н5", -100, 0), т("н6", -100, -100), н1},
              {},
              ":ЗУ1(1) " + square + " :ЗУ1(2) н1-н5 100.00 н5-н6 100.00 н6-н1 141.42",
              "Части границы рассчитаны по координатам точек: строк 9, контуров 2."});
}

}  // namespace
