/*
 * Saves a plan built in the editor to text, wipes the editor, loads the text back and compares
 * what the window shows. Both directions go through one EditorPlanEnvironment over the window's
 * engine.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>

#include "editor/EditorPlanEnvironment.h"
#include "editor/SectionEditorEngine.h"
#include "editor/SectionInstanceCommands.h"
#include "editor/widgets/GridView.h"
#include "mainwindow/widgets/MainWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/PlanDocument.h"
#include "planfile/PlanReader.h"
#include "planfile/PlanWriter.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "support/QtPrinters.h"

// A plan saved from the editor and read back through the editor shows the same instances,
// tabs and values.
TEST(EditorPlanFile, APlanReadIntoTheEditorShowsItsInstancesAndValues) {
    TemporarySettings settings;
    ScriptedPrompter prompter;
    SettingsStore::setValue("User", "QNewPart", "0");
    MainWindow window;
    window.resize(1100, 800);
    window.show();
    SectionEditorEngine& engine = window.editorEngine();
    EditorPlanEnvironment environment(engine);
    PlanDocument& plan = currentPlan();

    const int s = РазделОбразуемыеУчастки;
    engine.выбратьВкладку(engine.последняяВкладкаРаздела(РазделКлюч(s)));
    SectionInstanceCommands commands(engine);
    for (int i = 0; i < 2; ++i) {
        QString name;
        ASSERT_TRUE(commands.ДобавитьРаздел(name, true));
    }
    const int number = НомерЗакладки("ОУНомерЗемУч");
    const int customer = НомерЗакладки("КРЗаказчик");
    ASSERT_GE(number, 0);
    ASSERT_GE(customer, 0);
    plan.setValue(number, ":ЗУ1");
    // Elements of the second instance lie 1000 above those of the first, so the same key addresses
    // both parcels.
    plan.setValue(1000 + number, ":ЗУ2");
    plan.setValue(customer, "ООО \"Кадастр\"\r\nг. Тверь");
    const QString text = ЗаписьПлана::ТекстПлана(environment);

    engine.ПостроитьНовыйПлан();
    // Proves the old value is gone, so that ":ЗУ2" found later can only come from the text.
    ASSERT_EQ(plan.value(1000 + number), "");
    bool force = false;
    ЧтениеПлана::ЗагрузитьТекст(environment, text, force);

    // Loading must not count as an edit, although it writes values into the plan.
    EXPECT_FALSE(plan.ПланИзменен());
    EXPECT_TRUE(plan.ЭкземплярыРазделов(s, 2));
    QTabBar* tabs = window.tabBar();
    // One tab more than there are sections, because this section has two instances.
    EXPECT_EQ(tabs->count(), ЧислоРазделов + 1);
    EXPECT_EQ(tabs->tabText(5), "Образуемые (2)");
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(engine.ПоказанныйРаздел, "ТитульныйЛист");
    auto* memo = qobject_cast<QPlainTextEdit*>(window.sectionEditor()->Элемент(customer));
    ASSERT_NE(memo, nullptr);
    // The plan stores CRLF, but QPlainTextEdit gives its lines back with a bare line feed.
    EXPECT_EQ(memo->toPlainText(), "ООО \"Кадастр\"\nг. Тверь");

    // Until now the first tab was showing, so the second parcel's field is checked for visibility
    // only after its tab is selected.
    engine.выбратьВкладку(5);
    auto* second = qobject_cast<QLineEdit*>(window.sectionEditor()->Элемент(1000 + number));
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->text(), ":ЗУ2");
}
