/*
 * Imports point coordinates from spreadsheets through the main window's own command, with
 * LibreOffice doing the conversion. Both tests write a source file, put the cursor into the formed
 * plot's point table and run the command, whose dialogs are answered by a watch callback while the
 * command is still running. They then compare the status line, the plan's grid and the order of
 * dialogs. Plan, insert options, import settings and the conversion time limit are global, so they
 * are set at the start and reset at the end, after the window is gone.
 */
#include <gtest/gtest.h>

#include "MainWindowOnScreen.h"
#include "app/Globals.h"
#include "editor/CommandRegistry.h"
#include "editor/SectionEditorEngine.h"
#include "editor/SectionInstanceCommands.h"
#include "editor/widgets/CommandBar.h"
#include "editor/widgets/GridView.h"
#include "editor/widgets/MainWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "geometry/InsertOptions.h"
#include "import/OfficeTable.h"
#include "import/TableImportForm.h"
#include "import/widgets/ImportOptionsDialog.h"
#include "import/widgets/TableImportDialog.h"
#include "model/SectionTable.h"
#include "plan/PlanDocument.h"
#include "plan/PlanFileState.h"
#include "plan/TextGrid.h"
#include "platform/OfficeConverter.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedShell.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "platform/ZipArchive.h"
#include "platform/widgets/StatusBarSink.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"
#include "support/WidgetDriving.h"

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

namespace {

// "Импорт координат..." in the formed plot's points: a spreadsheet chosen in the real file
// dialog, "Параметры вставки" and "Импорт из Microsoft Excel" answered with the keyboard and
// the mouse, the grid filled from the sheet.
TEST(TableImportInWindow, ASpreadsheetFillsTheFormedPlotsPoints) {
    if (!OfficeConverter::program())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    TemporarySettings settings;
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    SettingsStore::setValue("User", "QNewPart", "0");
    файлПлана() = {};
    параметрыВставки() = {};
    настройкиИмпортаТаблиц() = {};
    // A busy machine converts slowly.
    ЧтениеТаблицыОфиса::УстановитьПределВремени(600000);

    QDir().mkpath(ПапкаПрограммы() + "/Импорт");
    // Rows 1 and 2 are headings, the points stand in rows 3 to 5, row 6 is empty and t9 follows
    // it. The import has to stop at the empty row, so t9 must not appear. The columns run
    // designation, Y, X, which makes the letters typed below differ from the order X, Y,
    // designation.
    const QString csv = ПапкаПрограммы() + "/Импорт/ведомость.csv";
    ASSERT_TRUE(TextFile::writeBytes(csv, "List,,\r\nPoint,Y,X\r\nt1,200.5,100.25\r\nt2,210,110\r\n"
                                          "t3,210,100\r\n,,\r\nt9,1,1\r\n"));
    // The CSV text is converted to a real binary workbook, so the import has an Excel file to
    // read. Its sheet takes the name of the CSV file, which the status line repeats at the end.
    const OfficeConverter::Result made =
        OfficeConverter::convert({csv}, "xls:MS Excel 97", ПапкаПрограммы() + "/Импорт", 600000);
    ASSERT_TRUE(made.succeeded()) << made.error.toStdString();
    const QString path = made.outputs.value(0);

    auto window = std::make_unique<MainWindow>();
    if (!показатьАктивным(*window))
        GTEST_SKIP() << "the platform gives the window no focus";
    const int field = НомерЗакладки("ОУТочкиЗемУч");
    ASSERT_NE(встатьВТаблицу(*window, "ОбразуемыеУчастки", "ОУТочкиЗемУч"), nullptr);
    // Entering the table is behind us, so clearing the flag here lets the final check credit the
    // change of the plan to the import.
    currentPlan().УстановитьПланИзменен(false);
    chooser.choose(path);
    chooser.leaveOnFilter(2);

    QStringList driven;
    // Called for the modal windows the command opens. Returning true finishes the watch, false
    // keeps it waiting for the next window, so the options dialog returns false and the table
    // dialog, the last one expected, returns true.
    modal::Watch watch([&](QWidget* modal) {
        driven << modal->objectName();
        if (auto* options = qobject_cast<ImportOptionsDialog*>(modal)) {
            QTest::mouseClick(options->okButton(), Qt::LeftButton);
            return false;
        }
        if (auto* table = qobject_cast<TableImportDialog*>(modal)) {
            EXPECT_EQ(table->windowTitle(), "Импорт из Microsoft Excel");
            // X in C, Y in B, the designation in A (typed in lower case), from row 3.
            const char* letters[3] = {"c", "b", "a"};
            // The boxes stand in the order X, Y, designation. Selecting the old text first makes
            // the typed letter replace it, and the box turns the letter into upper case while
            // typing.
            for (int k = 0; k < 3; ++k) {
                QLineEdit* edit = table->letterBox(k)->lineEdit();
                edit->setFocus();
                edit->selectAll();
                QTest::keyClicks(edit, letters[k]);
                EXPECT_EQ(edit->text(), QString(letters[k]).toUpper());
            }
            table->rowBox(0)->setFocus();
            table->rowBox(0)->selectAll();
            QTest::keyClicks(table->rowBox(0), "3");
            Снимок(table, "frmEx-window");
            modal::screenshot("frmEx-window", table);
            QTest::mouseClick(table->okButton(), Qt::LeftButton);
            return true;
        }
        // An unexpected window is closed, because the command would otherwise wait in it and the
        // test would hang. Its name is already in the list, so the comparison below reports it.
        modal->close();
        return false;
    });
    QAction* item = window->commandTable().item("ImpToch");
    ASSERT_NE(item, nullptr);
    // The call returns after the dialogs are answered and the import is over, so the results can
    // be checked without waiting.
    window->commandTable().ButtonMenuClick(item);

    EXPECT_TRUE(watch.done());
    EXPECT_EQ(driven, (QStringList{"frmImKoor", "frmEx"}));
    EXPECT_TRUE(prompter.shown().isEmpty()) << prompter.texts().join("|").toStdString();
    EXPECT_EQ(window->statusPanel().currentStatus(), "Импортировано точек: 3 (лист \"ведомость\")");
    // Row 0 holds the headings, and columns 1 to 3 are designation, X and Y. The sheet's row "t1,
    // 200.5, 100.25" has Y before X, so it arrives as "t1 100.25 200.50", swapped by the chosen
    // letters and written with two decimals.
    const TextGrid* points = currentPlan().grid(field);
    ASSERT_NE(points, nullptr);
    QStringList rows;
    for (int r = 1; r < points->rows(); ++r)
        rows << points->text(r, 1) + " " + points->text(r, 2) + " " + points->text(r, 3);
    EXPECT_TRUE(rows.contains("t1 100.25 200.50")) << rows.join("|").toStdString();
    EXPECT_FALSE(rows.join("|").contains("t9"));
    // The accepted letters are remembered in the global import settings, in upper case and in the
    // order of the boxes.
    EXPECT_EQ(настройкиИмпортаТаблиц().ИмпортExcelСтолбцы, (std::array<QString, 3>{"C", "B", "A"}));
    EXPECT_TRUE(currentPlan().ПланИзменен());
    // The window shows the global plan, so it is destroyed before the plan's state and the
    // settings are reset.
    window.reset();
    ЧтениеТаблицыОфиса::УстановитьПределВремени(0);
    файлПлана() = {};
    currentPlan().УстановитьПланИзменен(false);
    параметрыВставки() = {};
    настройкиИмпортаТаблиц() = {};
}

// A workbook of two sheets saved with the second one active, written as Excel writes it.
QByteArray книгаДвухЛистов() {
    const QString ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    const QString rels = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    // Text is written as an inline string, which spares the workbook a shared string table; a
    // number is written as a bare value. Values are inserted without escaping, so they must not
    // contain XML markup characters.
    const auto cell = [](const QString& ref, const QString& value, bool text) {
        return text ? QString("<c r=\"%1\" t=\"inlineStr\"><is><t>%2</t></is></c>").arg(ref, value)
                    : QString("<c r=\"%1\"><v>%2</v></c>").arg(ref, value);
    };
    // Builds one worksheet from rows of text. Rows count from 1 and the column letter is 'A' plus
    // the index, so a row can have up to 26 cells: index 1 in the third row is B3. A value that
    // reads as a number becomes a numeric cell, the rest become text.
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
    ZipWriter zip;
    // The default type for the xml extension is generic, so the workbook and both sheets need
    // overrides. The part names must equal the paths they are added under below, with a leading
    // slash.
    zip.add("[Content_Types].xml",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
            "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"rels\" "
            "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" "
            "ContentType=\"application/xml\"/><Override PartName=\"/xl/workbook.xml\" "
            "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/><Override "
            "PartName=\"/xl/worksheets/sheet1.xml\" "
            "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/><Override "
            "PartName=\"/xl/worksheets/sheet2.xml\" "
            "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/></Types>");
    zip.add("_rels/.rels", QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                                   "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
                                   "Id=\"rId1\" Type=\"%1/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>")
                               .arg(rels)
                               .toUtf8());
    // activeTab counts from 0, so 1 makes the second sheet, "Черновик", the active one. The r:id
    // values have to match the Ids in the relationships part added next, which lead to the sheet
    // files.
    zip.add("xl/workbook.xml",
            QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook %1 xmlns:r=\"%2\"><bookViews><workbookView "
                    "activeTab=\"1\"/></bookViews><sheets><sheet name=\"Координаты\" sheetId=\"1\" r:id=\"rId1\"/>"
                    "<sheet name=\"Черновик\" sheetId=\"2\" r:id=\"rId2\"/></sheets></workbook>")
                .arg(ns, rels)
                .toUtf8());
    zip.add("xl/_rels/workbook.xml.rels",
            QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                    "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
                    "Type=\"%1/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" "
                    "Type=\"%1/worksheet\" Target=\"worksheets/sheet2.xml\"/></Relationships>")
                .arg(rels)
                .toUtf8());
    // The "1O1" in the third row has the letter O in the middle, so it is stored as text and
    // cannot be read as a coordinate. The heading row fails in the same way, which gives two rows
    // to pass over and two to import.
    zip.add("xl/worksheets/sheet1.xml",
            sheet({{"№", "X", "Y"}, {"н1", "100.25", "200.5"}, {"н2", "1O1", "201"}, {"н3", "110", "210"}}, false));
    zip.add("xl/worksheets/sheet2.xml", sheet({{"черновик", "1", "2"}}, true));
    QString error;
    // If packing fails, the expectation records the error and the caller gets an empty array.
    const std::optional<QByteArray> bytes = zip.bytes(&error);
    EXPECT_TRUE(bytes) << error.toStdString();
    return bytes.value_or(QByteArray());
}

// "Импорт координат..." from a workbook saved with its second sheet active: the first sheet is
// read while a wait cursor shows and the window goes on painting; the status names the sheet
// and the lines passed over, and the warning names them.
TEST(TableImportInWindow, AWorkbookIsReadFromItsFirstSheetUnderAWaitCursor) {
    if (!OfficeConverter::program())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    TemporarySettings settings;
    // Questions and warnings appear as real message boxes here, so the warning can be caught by
    // the watch like the other dialogs.
    RealDialogs dialogs;
    ScriptedFileChooser chooser;
    SettingsStore::setValue("User", "QNewPart", "0");
    файлПлана() = {};
    параметрыВставки() = {};
    настройкиИмпортаТаблиц() = {};
    ЧтениеТаблицыОфиса::УстановитьПределВремени(600000);
    QDir().mkpath(ПапкаПрограммы() + "/Импорт");
    const QString path = ПапкаПрограммы() + "/Импорт/две.xlsx";
    ASSERT_TRUE(TextFile::writeBytes(path, книгаДвухЛистов()));

    auto window = std::make_unique<MainWindow>();
    if (!показатьАктивным(*window))
        GTEST_SKIP() << "the platform gives the window no focus";
    const int field = НомерЗакладки("ОУТочкиЗемУч");
    ASSERT_NE(встатьВТаблицу(*window, "ОбразуемыеУчастки", "ОУТочкиЗемУч"), nullptr);
    currentPlan().УстановитьПланИзменен(false);
    chooser.choose(path);
    chooser.leaveOnFilter(2);

    // While LibreOffice converts: the cursor, the status and the window's ticks.
    int ticks = 0;
    bool waitCursor = false;
    QString statusMeanwhile;
    QTimer meanwhile;
    meanwhile.setInterval(200);
    // Ticks count when no dialog is open and an override cursor is set, which is the time of the
    // conversion. A tick can arrive only if events are handled meanwhile, so a count above zero
    // shows that the window is not blocked. The status kept is that of the last tick counted.
    QObject::connect(&meanwhile, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget() || !QApplication::overrideCursor())
            return;
        ++ticks;
        waitCursor = QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        statusMeanwhile = window->statusPanel().currentStatus();
        if (ticks == 3)
            modal::screenshot("office-table-conversion", window.get());
    });
    QString warning;
    QStringList driven;
    modal::Watch watch([&](QWidget* modal) {
        driven << modal->metaObject()->className();
        if (auto* options = qobject_cast<ImportOptionsDialog*>(modal)) {
            QTest::mouseClick(options->okButton(), Qt::LeftButton);
            return false;
        }
        // The column letters stay at their defaults, which suit the sheet's order of designation,
        // X, Y. Starting at row 1 takes in the heading on purpose, so that it is reported as
        // skipped. The timer starts after the click, just before the conversion.
        if (auto* table = qobject_cast<TableImportDialog*>(modal)) {
            table->rowBox(0)->setFocus();
            table->rowBox(0)->selectAll();
            QTest::keyClicks(table->rowBox(0), "1");
            QTest::mouseClick(table->okButton(), Qt::LeftButton);
            meanwhile.start();
            return false;
        }
        // The warning is the last window of the command. Its text is copied before the click
        // closes the box, and returning true ends the watch.
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            warning = box->text();
            modal::screenshot("office-table-warning", box);
            EXPECT_TRUE(modal::click(box, "ОК")) << "no button ОК";
            return true;
        }
        modal->close();
        return false;
    });
    window->commandTable().ButtonMenuClick(window->commandTable().item("ImpToch"));
    meanwhile.stop();

    EXPECT_TRUE(watch.done());
    // The windows are noted by class name here, not by object name, and the message box must come
    // last.
    EXPECT_EQ(driven, (QStringList{"ImportOptionsDialog", "TableImportDialog", "QMessageBox"}));
    EXPECT_GT(ticks, 0);
    EXPECT_TRUE(waitCursor);
    // The seconds passed, counted while LibreOffice works.
    EXPECT_TRUE(QRegularExpression("^Преобразование в LibreOffice: прошло \\d+ с$").match(statusMeanwhile).hasMatch())
        << statusMeanwhile.toStdString();
    // The wait cursor has to be taken back when the import ends; a cursor left on the stack would
    // also stay for the tests that follow.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Of the four rows, 2 and 4 hold readable coordinates and become points, while 1 and 3 are
    // skipped. The sheet name shows that the first sheet was read although the second one was
    // active.
    EXPECT_EQ(window->statusPanel().currentStatus(),
              "Импортировано точек: 2, пропущено строк: 2 (лист \"Координаты\")");
    EXPECT_EQ(warning,
              "Строки 1, 3 пропущены: координаты не распознаны (файл \"две.xlsx\", лист \"Координаты\").");
    const TextGrid* points = currentPlan().grid(field);
    ASSERT_NE(points, nullptr);
    QStringList rows;
    for (int r = 1; r < points->rows(); ++r)
        rows << points->text(r, 1) + " " + points->text(r, 2) + " " + points->text(r, 3);
    EXPECT_TRUE(rows.contains("н1 100.25 200.50")) << rows.join("|").toStdString();
    EXPECT_TRUE(rows.contains("н3 110.00 210.00")) << rows.join("|").toStdString();
    // "черновик" is the designation in the active second sheet, so its absence confirms that
    // nothing came from there.
    EXPECT_FALSE(rows.join("|").contains("черновик"));
    window.reset();
    ЧтениеТаблицыОфиса::УстановитьПределВремени(0);
    файлПлана() = {};
    currentPlan().УстановитьПланИзменен(false);
    параметрыВставки() = {};
    настройкиИмпортаТаблиц() = {};
}

}  // namespace
