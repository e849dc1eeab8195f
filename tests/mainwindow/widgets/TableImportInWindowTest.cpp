#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <vector>

#include "ImportInWindow.h"
#include "OfficePackage.h"
#include "MainWindowOnScreen.h"
#include "app/Globals.h"
#include "officetable/OfficeTable.h"
#include "coordimport/TableImportForm.h"
#include "coordimport/widgets/TableImportDialog.h"
#include "editor/CommandRegistry.h"
#include "editor/SectionEditorEngine.h"
#include "editor/SectionInstanceCommands.h"
#include "editor/widgets/CommandBar.h"
#include "editor/widgets/GridView.h"
#include "mainwindow/widgets/MainWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "geometry/InsertOptions.h"
#include "import/widgets/ImportOptionsDialog.h"
#include "model/SectionTable.h"
#include "plan/PlanDocument.h"
#include "plan/PlanFileState.h"
#include "plan/TextGrid.h"
#include "platform/OfficeConverter.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedShell.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "platform/widgets/StatusBarSink.h"
#include "support/DialogDriver.h"
#include "support/KeyTyping.h"
#include "support/QtPrinters.h"
#include "support/WidgetDriving.h"

namespace {

// A text typed into a box over what it held, as the engineer selects it and types.
void набрать(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// "Импорт координат..." of a table file: "Параметры вставки" confirmed as it stands, the table
// dialog filled by `fill` and confirmed, the `warnings` shown by `prompter` (none unless given);
// the status bar's text after it.
QString импортТаблицы(ИмпортВОкне& import, const ScriptedPrompter& prompter,
                      const std::function<void(TableImportDialog&)>& fill, const QStringList& warnings = {}) {
    modal::Driver driver;
    driver.confirm<ImportOptionsDialog>().on<TableImportDialog>([&](TableImportDialog& table) {
        fill(table);
        modal::click(table.okButton());
        return true;
    });
    import.импортировать();
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(driver.names(), (QStringList{"frmImKoor", "frmEx"}));
    EXPECT_EQ(prompter.texts(), warnings);
    return import.window->statusPanel().currentStatus();
}

// A sheet LibreOffice makes of a CSV text (ASCII: it reads the CSV in its own code page) in the
// folder "Импорт", in the format given; its path.
QString листИзCsv(const QString& name, const QByteArray& csv, const QString& format) {
    QDir().mkpath(ПапкаПрограммы() + "/Импорт");
    const QString source = ИмпортВОкне::путь(name);
    EXPECT_TRUE(TextFile::writeBytes(source, csv));
    const OfficeConverter::Result made = OfficeConverter::convert({source}, format, ПапкаПрограммы() + "/Импорт", 600000);
    EXPECT_TRUE(made.succeeded()) << made.error.toStdString();
    return made.outputs.value(0);
}

// "Импорт координат..." in the formed plot's points: a spreadsheet chosen in the real file
// dialog, "Параметры вставки" and "Импорт из Microsoft Excel" answered with the keyboard and
// the mouse, the grid filled from the sheet.
TEST(TableImportInWindow, ASpreadsheetFillsTheFormedPlotsPoints) {
    if (!OfficeConverter::program())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    ScriptedPrompter prompter;
    ИмпортВОкне import;
    const QString sheet = листИзCsv("ведомость.csv", "List,,\r\nPoint,Y,X\r\nt1,200.5,100.25\r\nt2,210,110\r\n"
                                                    "t3,210,100\r\n,,\r\nt9,1,1\r\n", "xls:MS Excel 97");
    ASSERT_FALSE(sheet.isEmpty());
    if (!import.встатьВТочки(sheet, 2))
        GTEST_SKIP() << "the platform gives the window no focus";

    // The empty row 6 ends the reading, and the point below it is said.
    const QString status = импортТаблицы(import, prompter, [](TableImportDialog& table) {
        EXPECT_EQ(table.windowTitle(), "Импорт из Microsoft Excel");
        // X in C, Y in B, the designation in A, typed into the box that has the focus: a
        // Russian layout's "с", a small Latin "b" and a Cyrillic capital "А".
        const QString letters[3] = {"с", "b", "А"};
        const QString shown[3] = {"C", "B", "A"};
        for (int k = 0; k < 3; ++k) {
            EXPECT_TRUE(набратьВПоле(table.letterBox(k)->lineEdit(), letters[k]));
            EXPECT_EQ(table.letterBox(k)->currentText(), shown[k]);
        }
        набрать(table.rowBox(0), "3");
        Снимок(&table, "frmEx-window");
        modal::screenshot("frmEx-window", &table);
    }, {"Чтение остановлено на пустой строке 6; ниже есть данные."});
    // The row below the empty row is counted among the rows left unread.
    EXPECT_EQ(status, "Импортировано точек: 3, не прочитано строк с координатами: 1 (лист \"ведомость\")");
    const QStringList rows = ИмпортВОкне::точки({1, 2, 3});
    EXPECT_TRUE(rows.contains("t1 100.25 200.50")) << rows.join("|").toStdString();
    EXPECT_FALSE(rows.join("|").contains("t9"));
    EXPECT_EQ(настройкиИмпортаТаблиц().ИмпортExcelСтолбцы, (std::array<QString, 3>{"C", "B", "A"}));
    EXPECT_TRUE(currentPlan().ПланИзменен());
}

// A workbook of two sheets saved with the second one active, written as Excel writes it.
QByteArray книгаДвухЛистов() {
    const QString ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    const QString rels = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const auto cell = [](const QString& ref, const QString& value, bool text) {
        return text ? QString("<c r=\"%1\" t=\"inlineStr\"><is><t>%2</t></is></c>").arg(ref, value)
                    : QString("<c r=\"%1\"><v>%2</v></c>").arg(ref, value);
    };
    const auto sheet = [&](const QList<QStringList>& rows, bool selected) {
        QString body;
        for (int r = 0; r < rows.size(); ++r) {
            body += QString("<row r=\"%1\">").arg(r + 1);
            for (int c = 0; c < rows[r].size(); ++c) {
                bool number = false;
                rows[r][c].toDouble(&number);
                body += cell(QString(QChar(u'A' + c)) + QString::number(r + 1), rows[r][c], !number);
            }
            body += "</row>";
        }
        return QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet %1><sheetViews><sheetView "
                       "workbookViewId=\"0\"%2/></sheetViews><sheetData>%3</sheetData></worksheet>")
            .arg(ns, selected ? " tabSelected=\"1\"" : "", body)
            .toUtf8();
    };
    const QString sheetType = "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";
    return пакетOffice(
        {{"xl/workbook.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml",
          QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook %1 xmlns:r=\"%2\"><bookViews><workbookView "
                  "activeTab=\"1\"/></bookViews><sheets><sheet name=\"Координаты\" sheetId=\"1\" r:id=\"rId1\"/>"
                  "<sheet name=\"Черновик\" sheetId=\"2\" r:id=\"rId2\"/></sheets></workbook>")
              .arg(ns, rels)
              .toUtf8()},
         {"xl/_rels/workbook.xml.rels", "",
          QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                  "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
                  "Type=\"%1/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" "
                  "Type=\"%1/worksheet\" Target=\"worksheets/sheet2.xml\"/></Relationships>")
              .arg(rels)
              .toUtf8()},
         {"xl/worksheets/sheet1.xml", sheetType,
          sheet({{"№", "X", "Y"}, {"н1", "100.25", "200.5"}, {"н2", "1O1", "201"}, {"н3", "110", "210"}}, false)},
         {"xl/worksheets/sheet2.xml", sheetType, sheet({{"черновик", "1", "2"}}, true)}});
}

// A sheet made by LibreOffice with its header in row 1 and four points in rows 2 to 5 (it was
// proposed row 4, and two of the four points came in without a word): the window proposes the
// header's columns and row 2, and the four points come in as the sheet holds them. Started from
// row 4 after all, the two points above are named with their count beside the points imported.
TEST(TableImportInWindow, ASheetWithItsHeaderInRowOneStartsAtRowTwo) {
    if (!OfficeConverter::program())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const QString made = листИзCsv("четыре точки.csv",
                                   "N,X,Y\r\np1,465143.45,2201234.12\r\np2,465150.1,2201240.55\r\n"
                                   "p3,465160,2201230\r\np4,465155.25,2201220.4\r\n",
                                   "xlsx:Calc MS Excel 2007 XML");
    ASSERT_FALSE(made.isEmpty());
    const QStringList sheet{"p1 465143.45 2201234.12", "p2 465150.10 2201240.55", "p3 465160.00 2201230.00",
                            "p4 465155.25 2201220.40"};
    for (const bool fromFour : {false, true}) {
        SCOPED_TRACE(fromFour ? "from row 4" : "as proposed");
        ScriptedPrompter prompter;
        ИмпортВОкне import;
        if (!import.встатьВТочки(made, 2))
            GTEST_SKIP() << "the platform gives the window no focus";
        const QString status = импортТаблицы(
            import, prompter,
            [fromFour](TableImportDialog& table) {
                EXPECT_EQ(table.letterBox(0)->currentText(), "B");
                EXPECT_EQ(table.letterBox(1)->currentText(), "C");
                EXPECT_EQ(table.letterBox(2)->currentText(), "A");
                EXPECT_EQ(table.rowBox(0)->text(), "2");
                if (fromFour)
                    набрать(table.rowBox(0), "4");
                else
                    Снимок(&table, "frmEx-header-row-1");
            },
            fromFour ? QStringList{"Строки 2, 3 не прочитаны, хотя в них есть координаты: они выше начальной строки 4 "
                                   "(файл \"четыре точки.xlsx\", лист \"четыре точки\")."}
                     : QStringList{});
        QStringList rows = ИмпортВОкне::точки({1, 2, 3});
        rows.removeAll("  ");
        rows.removeDuplicates();
        rows.sort();
        if (fromFour) {
            EXPECT_EQ(status, "Импортировано точек: 2, не прочитано строк с координатами: 2 (лист \"четыре точки\")");
            EXPECT_EQ(rows, sheet.mid(2));
        } else {
            EXPECT_EQ(status, "Импортировано точек: 4 (лист \"четыре точки\")");
            EXPECT_EQ(rows, sheet);
        }
    }
}

// "Импорт координат..." from a workbook saved with its second sheet active: the first sheet is
// read while a wait cursor shows and the window goes on painting; the status names the sheet
// and the lines passed over, and the warning names them.
TEST(TableImportInWindow, AWorkbookIsReadFromItsFirstSheetUnderAWaitCursor) {
    if (!OfficeConverter::program())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    RealDialogs dialogs;
    ИмпортВОкне import;
    const QString path = ИмпортВОкне::путь("две.xlsx");
    ASSERT_TRUE(TextFile::writeBytes(path, книгаДвухЛистов()));
    if (!import.встатьВТочки(path, 2))
        GTEST_SKIP() << "the platform gives the window no focus";
    MainWindow* window = import.window.get();

    // While LibreOffice converts: the cursor, the status and the window's ticks.
    int ticks = 0;
    bool waitCursor = false;
    QString statusMeanwhile;
    QTimer meanwhile;
    meanwhile.setInterval(200);
    QObject::connect(&meanwhile, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget() || !QApplication::overrideCursor())
            return;
        ++ticks;
        waitCursor = QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        statusMeanwhile = window->statusPanel().currentStatus();
        if (ticks == 3)
            modal::screenshot("office-table-conversion", window);
    });
    QString warning;
    modal::Driver driver;
    // The sheet is converted before its columns are asked for.
    driver.on<ImportOptionsDialog>([&](ImportOptionsDialog& options) {
        modal::click(options.okButton());
        meanwhile.start();
        return false;
    });
    driver.on<TableImportDialog>([&](TableImportDialog& table) {
        // The header «№ X Y» in row 1: its columns and row 2 proposed.
        EXPECT_EQ(table.rowBox(0)->text(), "2");
        EXPECT_EQ(table.letterBox(0)->currentText(), "B");
        EXPECT_EQ(table.letterBox(1)->currentText(), "C");
        EXPECT_EQ(table.letterBox(2)->currentText(), "A");
        набрать(table.rowBox(0), "1");
        modal::click(table.okButton());
        return false;
    });
    driver.on<QMessageBox>([&](QMessageBox& box) {
        warning = box.text();
        modal::screenshot("office-table-warning", &box);
        EXPECT_TRUE(modal::click(&box, "ОК")) << "no button ОК";
        return true;
    });
    import.импортировать();
    meanwhile.stop();

    EXPECT_TRUE(driver.done());
    EXPECT_EQ(driver.kinds(), (QStringList{"ImportOptionsDialog", "TableImportDialog", "QMessageBox"}));
    EXPECT_GT(ticks, 0);
    EXPECT_TRUE(waitCursor);
    // The seconds passed, counted while LibreOffice works.
    EXPECT_TRUE(QRegularExpression("^Преобразование в LibreOffice: прошло \\d+ с$").match(statusMeanwhile).hasMatch())
        << statusMeanwhile.toStdString();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The header is no row passed over, also from row 1.
    EXPECT_EQ(window->statusPanel().currentStatus(),
              "Импортировано точек: 2, пропущено строк: 1 (лист \"Координаты\")");
    EXPECT_EQ(warning,
              "Строка 3 пропущена: координаты не распознаны (файл \"две.xlsx\", лист \"Координаты\").");
    const QStringList rows = ИмпортВОкне::точки({1, 2, 3});
    EXPECT_TRUE(rows.contains("н1 100.25 200.50")) << rows.join("|").toStdString();
    EXPECT_TRUE(rows.contains("н3 110.00 210.00")) << rows.join("|").toStdString();
    EXPECT_FALSE(rows.join("|").contains("черновик"));
}

}  // namespace
