#include <gtest/gtest.h>

#include <QFile>

#include <array>

#include "editor/AddressAbbreviations.h"
#include "editor/SectionEditorEngine.h"
#include "editor/SectionInstanceCommands.h"
#include "mainwindow/widgets/MainWindow.h"
#include "geometry/InsertOptions.h"
#include "geometry/TableImportOptions.h"
#include "model/AddressTypes.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "plan/SideFileNames.h"
#include "plan/TextGrid.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "support/QtPrinters.h"

// Regression: the fixed address element types were filled only by a test. The main window's
// load fills them, and the generation switch of the load leaves the generation-8 lists.
TEST(MainWindowLoad, FillsTheAddressElementTypes) {
    TemporarySettings settings;
    ТипыАдреса() = {};
    ТипыАдресаНовые() = {};
    MainWindow window;
    for (int level = 1; level <= ЧислоУровнейАдреса; ++level) {
        SCOPED_TRACE(level);
        EXPECT_FALSE(ТипыАдреса()[level].isEmpty());
        EXPECT_EQ(ТипыАдреса()[level], ВстроенныеТипыАдреса()[level]);
        EXPECT_EQ(ТипыАдресаНовые()[level], ТипыАдресаПоколения(8)[level]);
    }
}

// Regression: the default rows of a section the new plan does not hold filled its hidden
// table; they come when the section is added.
TEST(MainWindowLoad, DefaultRowsOfASectionComeWhenItIsAdded) {
    TemporarySettings settings;
    ScriptedPrompter prompter;
    SettingsStore::setValue("User", "QNewPart", "0");
    const QString tables = ПутьБоковогоФайла(БоковойФайл::ТаблицыПоУмолчанию, 8);
    ASSERT_TRUE(TextFile::writeAll(tables, "\r\n|ОУТочкиЗемУч\r\n//:ЗУ1//н1*//:ЗУ1//н2\r\n"));
    {
        MainWindow window;
        const int points = НомерЭлемента(1, НомерЗакладки("ОУТочкиЗемУч"));
        ASSERT_FALSE(currentPlan().ЭкземплярыРазделов(РазделОбразуемыеУчастки, 1));
        ASSERT_NE(currentPlan().grid(points), nullptr);
        EXPECT_EQ(currentPlan().grid(points)->text(1, 1), "");

        SectionEditorEngine& engine = window.editorEngine();
        engine.выбратьВкладку(engine.последняяВкладкаРаздела("ОбразуемыеУчастки"));
        if (!currentPlan().ЭкземплярыРазделов(РазделОбразуемыеУчастки, 1)) {
            QString name;
            ASSERT_TRUE(SectionInstanceCommands(engine).ДобавитьРаздел(name, true));
        }
        const TextGrid* grid = currentPlan().grid(points);
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(grid->rows(), 3);
        EXPECT_EQ(grid->text(2, 2), "н2");
        EXPECT_EQ(grid->text(2, 0), "2");
    }
    QFile::remove(tables);
    currentPlan().УстановитьПланИзменен(false);
}

// The window's start gives the coordinate imports their defaults, whatever a dialog of an
// earlier window left in them.
TEST(MainWindowLoad, GivesTheCoordinateImportsTheirDefaults) {
    TemporarySettings settings;
    ScriptedPrompter prompter;
    auto& table = параметрыИмпортаТаблиц();
    table.ИмпортExcelСтолбцы = {QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F")};
    table.ИмпортWordСтолбцы = {5, 6, 0};
    table.ИмпортТаблицыСтроки = {1, 7};
    table.ИмпортДоПустойСтроки = false;
    {
        MainWindow window;
        const std::array<QString, 3> excel{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")};
        EXPECT_EQ(table.ИмпортExcelСтолбцы, excel);
        EXPECT_EQ(table.ИмпортWordСтолбцы, (std::array<int, 3>{2, 3, 1}));
        EXPECT_EQ(table.ИмпортТаблицыСтроки, (std::array<int, 2>{4, 100}));
        EXPECT_TRUE(table.ИмпортДоПустойСтроки);
        // The window's insertion options start from their defaults.
        EXPECT_EQ(window.insertOptions().ИмпортНачальныйНомер, 1);
        EXPECT_FALSE(window.insertOptions().ИмпортПоменятьXY);
        EXPECT_TRUE(window.insertOptions().ИмпортБезСовпадающихТочек);
    }
    currentPlan().УстановитьПланИзменен(false);
}
