/*
 * Checks that a plan path handed over at startup is read by the event loop and not by the call
 * itself. The test writes a small plan file, passes its path to the window's plan commands and
 * reads one field of the shared currentPlan() before and after processEvents().
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include "mainwindow/widgets/CommandLinePlanInWindow.h"
#include "mainwindow/widgets/MainWindow.h"
#include "mainwindow/widgets/PlanFileCommands.h"
#include "model/DescriptionTables.h"
#include "plan/PlanDocument.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "support/QtPrinters.h"

// A plan named on the command line opens in the main window once the event loop runs.
TEST(CommandLinePlan, ThePlanOpensOnceTheWindowIsUp) {
    TemporarySettings settings;
    ScriptedPrompter prompter;
    QTemporaryDir dir;
    const QString path = dir.path() + "/Объект.vmr";
    ASSERT_TRUE(TextFile::writeAll(path, "\"Тессера:МежевойПлан\",\"412\",\"7.7.4\"\r\n"
                                         "\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 08\"\r\n"
                                         "\"ТитульныйЛист\",\"1\",\"КРЗаказчик\",\"ООО «Кадастр»\"\r\n"));
    MainWindow window;
    window.show();
    ОткрытьПланПослеЗапуска(window.planCommands(), path);
    const int customer = НомерЗакладки("КРЗаказчик");
    // A negative index would not name a field, so the test stops before reading the plan with it.
    ASSERT_GE(customer, 0);
    EXPECT_EQ(currentPlan().value(customer), "") << "nothing is read before the event loop runs";
    QCoreApplication::processEvents();
    EXPECT_EQ(currentPlan().value(customer), "ООО «Кадастр»");
    // The name box shows the whole path without the .vmr ending, the title only the base name.
    EXPECT_EQ(window.planNameBox()->text(), dir.path() + "/Объект");
    EXPECT_TRUE(window.windowTitle().startsWith("Объект - ")) << window.windowTitle().toStdString();
    EXPECT_TRUE(prompter.shown().isEmpty()) << prompter.texts().join("|").toStdString();

    // Without a path nothing happens.
    ОткрытьПланПослеЗапуска(window.planCommands(), "");
    // The loop runs again because an opening put off like the first would show only now.
    QCoreApplication::processEvents();
    EXPECT_EQ(currentPlan().value(customer), "ООО «Кадастр»");
}
