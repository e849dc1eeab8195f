#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTabBar>

#include "editor/SectionEditorEngine.h"
#include "mainwindow/widgets/MainWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/PlanDocument.h"
#include "platform/SettingsStore.h"
#include "support/QtPrinters.h"

// The main window opens on a new plan built from the description tables of generation 8:
// every section has its tab, the title sheet is on the page, and a value typed into a
// field reaches the plan. With TESSERA_SCREENSHOT set to a file name the window is saved
// there as a picture.
TEST(MainWindowNewPlan, OpensOnTheTitleSheetOfANewPlan) {
    TemporarySettings settings;
    MainWindow window;
    window.resize(1100, 800);
    window.show();
    QTabBar* tabs = window.tabBar();
    ASSERT_EQ(tabs->count(), ЧислоРазделов);
    for (int s = 0; s < ЧислоРазделов; ++s)
        EXPECT_EQ(tabs->tabText(s), РазделЯрлык(s));
    EXPECT_EQ(tabs->currentIndex(), 0);
    auto* page = qobject_cast<QGroupBox*>(window.sectionArea());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->title(), ЗаголовокРаздела(РазделТитульныйЛист));
    EXPECT_FALSE(currentPlan().ПланИзменен());
    EXPECT_TRUE(currentPlan().ЭкземплярыРазделов(РазделЧертежУчастков, 1));

    // The first text field of the title sheet with a caption is on the page.
    const int d = НомерЗакладки("КРНаименование");
    ASSERT_GE(d, 0);
    QWidget* field = window.sectionEditor()->Элемент(d);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isVisible());
    EXPECT_EQ(qobject_cast<QLabel*>(window.sectionEditor()->Элемент(d, 1))->text(), ЗаклНадпись(d));

    const QString path = qEnvironmentVariable("TESSERA_SCREENSHOT");
    if (!path.isEmpty()) {
        EXPECT_TRUE(window.grab().save(path));
    }

    const int customer = НомерЗакладки("КРЗаказчик");
    ASSERT_GE(customer, 0);
    currentPlan().setValue(customer, "ООО \"Кадастр\"");
    EXPECT_TRUE(window.windowTitle().startsWith("План 1* - "));
}
