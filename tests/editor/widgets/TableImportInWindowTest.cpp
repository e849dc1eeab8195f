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
#include <QPushButton>
#include <QRadioButton>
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
    const QString csv = ПапкаПрограммы() + "/Импорт/ведомость.csv";
    ASSERT_TRUE(TextFile::writeBytes(csv, "List,,\r\nPoint,Y,X\r\nt1,200.5,100.25\r\nt2,210,110\r\n"
                                          "t3,210,100\r\n,,\r\nt9,1,1\r\n"));
    const OfficeConverter::Result made =
        OfficeConverter::convert({csv}, "xls:MS Excel 97", ПапкаПрограммы() + "/Импорт", 600000);
    ASSERT_TRUE(made.succeeded()) << made.error.toStdString();
    const QString path = made.outputs.value(0);

    auto window = std::make_unique<MainWindow>();
    if (!показатьАктивным(*window))
        GTEST_SKIP() << "the platform gives the window no focus";
    const int field = НомерЗакладки("ОУТочкиЗемУч");
    ASSERT_NE(встатьВТаблицу(*window, "ОбразуемыеУчастки", "ОУТочкиЗемУч"), nullptr);
    currentPlan().УстановитьПланИзменен(false);
    chooser.choose(path);
    chooser.leaveOnFilter(2);

    QStringList driven;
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
        modal->close();
        return false;
    });
    QAction* item = window->commandTable().item("ImpToch");
    ASSERT_NE(item, nullptr);
    window->commandTable().ButtonMenuClick(item);

    EXPECT_TRUE(watch.done());
    EXPECT_EQ(driven, (QStringList{"frmImKoor", "frmEx"}));
    EXPECT_TRUE(prompter.shown().isEmpty()) << prompter.texts().join("|").toStdString();
    EXPECT_EQ(window->statusPanel().currentStatus(), "Импортировано точек: 3");
    const TextGrid* points = currentPlan().grid(field);
    ASSERT_NE(points, nullptr);
    QStringList rows;
    for (int r = 1; r < points->rows(); ++r)
        rows << points->text(r, 1) + " " + points->text(r, 2) + " " + points->text(r, 3);
    EXPECT_TRUE(rows.contains("t1 100.25 200.50")) << rows.join("|").toStdString();
    EXPECT_FALSE(rows.join("|").contains("t9"));
    EXPECT_EQ(настройкиИмпортаТаблиц().ИмпортExcelСтолбцы, (std::array<QString, 3>{"C", "B", "A"}));
    EXPECT_TRUE(currentPlan().ПланИзменен());
    window.reset();
    ЧтениеТаблицыОфиса::УстановитьПределВремени(0);
    файлПлана() = {};
    currentPlan().УстановитьПланИзменен(false);
    параметрыВставки() = {};
    настройкиИмпортаТаблиц() = {};
}

}  // namespace
