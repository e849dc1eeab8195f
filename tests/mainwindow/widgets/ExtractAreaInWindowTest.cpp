#include <gtest/gtest.h>

#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QScrollBar>

#include <cmath>

#include "ExtractRingsInWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "export/widgets/ProblemListDialog.h"
#include "mainwindow/widgets/CalculationInWindow.h"

// A plot formed by dividing the parcel of a real extract of the registry: the import fills its area
// field with the parcel's area, and says so; the export check names that area beside the area of
// the plot's own points until F9 computes the area again.
namespace {
namespace extract_area_test {

using namespace extract_rings_test;

const char* const kArea = "ОУПлощадьЗемУч";

int поле(const char* key) { return НомерЗакладки(QString::fromUtf8(key)); }

// The area of the ring of rows "designation|X|Y" (the first row again at the end), by the
// trapezoids under its sides.
double площадьКольца(const QStringList& rows) {
    double twice = 0;
    for (qsizetype i = 0; i + 1 < rows.size(); ++i) {
        const double x1 = rows[i].section('|', 1, 1).toDouble(), y1 = rows[i].section('|', 2, 2).toDouble();
        const double x2 = rows[i + 1].section('|', 1, 1).toDouble(), y2 = rows[i + 1].section('|', 2, 2).toDouble();
        twice += (x1 + x2) * (y2 - y1);
    }
    return std::fabs(twice) / 2;
}

// The problems the export's check lists, its window answered «Нет» (nothing written).
QStringList проверкаВыгрузки(MainWindow& window) {
    QStringList problems;
    modal::Driver driver;
    driver.on<ProblemListDialog>([&](ProblemListDialog& dialog) {
        for (int i = 0; i < dialog.list()->count(); ++i) {
            problems << dialog.list()->item(i)->text().simplified();
            // The picture shows the area's problem, where there is one.
            if (problems.back().contains("указана площадь"))
                dialog.list()->scrollToItem(dialog.list()->item(i));
        }
        Снимок(&dialog, QStringLiteral("extract-area-check-%1").arg(problems.size()));
        QTest::mouseClick(dialog.noButton(), Qt::LeftButton);
        return true;
    });
    window.findChild<QAction*>("keyVVMRM")->trigger();
    return problems;
}

// F9 in the area field of the formed plot, every message answered «Да» (or «ОК»): their texts.
QStringList F9(MainWindow& window) {
    const int n = поле(kArea);
    QStringList boxes;
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    показатьРаздел(window, ЗаклРаздел(n));
    window.sectionEditor()->pageScrollBar()->setValue(0);
    QApplication::processEvents();
    QWidget* control = window.sectionEditor()->Элемент(n);
    if (!control)
        return {"no control"};
    встатьНаПоле(window, control);
    if (ПолеРасчета(window, QApplication::focusWidget()) != n)
        return {"no focus"};
    modal::Driver driver;
    driver.on<QMessageBox>([&](QMessageBox& box) {
        boxes << box.text();
        EXPECT_TRUE(modal::click(&box, "Да") || modal::click(&box, "ОК"));
        return false;
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    return boxes;
}

}  // namespace extract_area_test

TEST(ExtractAreaInWindow, TheParcelsAreaIsNamedByTheImportAndByTheExportCheckUntilComputedAgain) {
    using namespace extract_area_test;
    const QString sample = QStringLiteral(TESSERA_SHARED_DIR "/registry/samples/kvzu07_parcel.xml");
    if (!QFile::exists(sample))
        GTEST_SKIP() << "the registry samples (../shared/registry/samples) are not there";
    ИмпортВыписки import;
    if (!import.импортировать(sample, "extract-area-import"))
        GTEST_SKIP() << "the platform gives no window the focus";
    MainWindow& window = *import.window;

    // The import's notice names the area field with the figure it filled (its first line).
    const QString stored = currentPlan().value(поле(kArea));
    const QString firstLine = stored.section(QStringLiteral("\r\n"), 0, 0).trimmed();
    ASSERT_FALSE(firstLine.isEmpty());
    ASSERT_EQ(import.division.size(), 1) << import.notes.join('\n').toStdString();
    EXPECT_TRUE(import.division[0].contains("— «Площадь земельного участка (P), м2»: " + firstLine +
                                            " — площадь всего участка из выписки"))
        << import.division[0].toStdString();

    // The parcel divided: the plot keeps points 1, 2, 3, 15, 16 and takes н1, н2.
    QStringList ring;
    const QStringList imported = точки();
    for (const QString name : {"1", "2", "3", "н1", "н2", "15", "16", "1"}) {
        if (name == "н1")
            ring << "н1|6581209.71|297580.30";
        else if (name == "н2")
            ring << "н2|6581300.31|297457.31";
        else
            for (const QString& row : imported)
                if (row.section('|', 0, 0) == name) {
                    ring << row;
                    break;
                }
    }
    ASSERT_EQ(ring.size(), 8) << imported.join('\n').toStdString();
    TextGrid* points = currentPlan().grid(поле("ОУТочкиЗемУч"));
    ASSERT_NE(points, nullptr);
    points->setRows(int(ring.size()) + 1);
    for (int r = 1; r < points->rows(); ++r) {
        const QStringList cells = ring[r - 1].split('|');
        for (int c = 1; c < points->cols(); ++c)
            points->setText(r, c, c <= 3 ? cells[c - 1] : c == 4 ? QStringLiteral("0.10") : QString());
    }
    currentPlan().setValue(поле("ОУНомерЗемУч"), ":ЗУ1");
    const double own = площадьКольца(ring);
    ASSERT_GT(std::fabs(firstLine.section(' ', 0, 0).toDouble() - own), 100.0) << own;

    // The export check names the stored area and the plot's own, in its field.
    const QString field = QStringLiteral("«Площадь земельного участка (P), м2»");
    const QStringList problems = проверкаВыгрузки(window);
    const QStringList named = problems.filter(field).filter("указана площадь");
    ASSERT_EQ(named.size(), 1) << problems.join('\n').toStdString();
    EXPECT_TRUE(named[0].contains("указана площадь " + firstLine.section(' ', 0, 0) + " кв.м")) << named[0].toStdString();
    EXPECT_TRUE(named[0].contains(QStringLiteral("площадь %1 кв.м").arg(std::round(own)))) << named[0].toStdString();
    EXPECT_TRUE(named[0].contains("допустимой погрешности")) << named[0].toStdString();

    // F9 in the field computes the plot's own area; the check says nothing of it then.
    const QStringList said = F9(window);
    EXPECT_TRUE(said.contains("Площадь уже была рассчитана. Рассчитать заново?")) << said.join('\n').toStdString();
    EXPECT_TRUE(currentPlan().value(поле(kArea)).startsWith(QString::number(std::round(own))))
        << currentPlan().value(поле(kArea)).toStdString();
    EXPECT_EQ(проверкаВыгрузки(window).filter(field).filter("указана площадь"), QStringList{});
}

}  // namespace
