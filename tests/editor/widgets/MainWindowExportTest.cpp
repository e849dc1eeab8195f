#include <gtest/gtest.h>

#include "editor/widgets/CommandBar.h"
#include "editor/widgets/MainWindow.h"
#include "export/widgets/ProblemListDialog.h"
#include "plan/PlanDocument.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "platform/StatusSink.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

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
        QTest::qWait(100);
        action->menu()->grab().save(QDir(folder).filePath("main-window-export-menu.png"));
        action->menu()->hide();
    }
    int shown = -1;
    QTimer::singleShot(100, [&] {
        auto* dialog = qobject_cast<ProblemListDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shown = dialog->problemCount();
        if (!folder.isEmpty())
            dialog->grab().save(QDir(folder).filePath("main-window-export-problems.png"));
        QTest::mouseClick(dialog->noButton(), Qt::LeftButton);
    });
    window.findChild<QAction*>("keyVVMRM")->trigger();
    EXPECT_GT(shown, 0);
    EXPECT_TRUE(QDir(Paths::inDataRoot(ИменаПапок::Экспорт)).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(statusSink().currentStatus().endsWith("не записан.")) << statusSink().currentStatus().toStdString();
}
