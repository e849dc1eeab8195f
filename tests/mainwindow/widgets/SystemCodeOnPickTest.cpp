// A formed plot's coordinate system chosen from its list brings the code the
// source data's table of systems gives it into the plot's hidden code field, which the
// electronic document needs.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include "editor/FieldEventRules.h"
#include "editor/SectionEditorEngine.h"
#include "editor/SectionInstanceCommands.h"
#include "mainwindow/widgets/MainWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/CurrentDescriptions.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "plan/PlanFileState.h"
#include "plan/TextGrid.h"
#include "platform/ScriptedPrompter.h"
#include "support/QtPrinters.h"
#include "support/Waits.h"

namespace {

int field(const QString& key) {
    const int d = НомерЗакладки(key);
    EXPECT_GE(d, 0) << key.toStdString();
    return d;
}

TEST(SystemCodeOnPick, TheCodeOfTheTableFollowsThePick) {
    ScriptedPrompter prompter;
    MainWindow window;
    window.resize(1100, 800);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, modal::kAMomentMs));
    PlanDocument& plan = currentPlan();
    TextGrid* systems = plan.grid(field("ИДСистемыКоординат"));
    ASSERT_NE(systems, nullptr);
    systems->setRows(3);
    systems->setText(1, 1, "МСК-50, зона 1");
    systems->setText(1, 2, "50.1");
    systems->setText(2, 1, "МСК-50, зона 2");
    systems->setText(2, 2, "50.2");

    SectionEditorEngine& engine = window.editorEngine();
    engine.выбратьВкладку(engine.последняяВкладкаРаздела("ОбразуемыеУчастки"));
    if (!plan.ЭкземплярыРазделов(РазделОбразуемыеУчастки, 1)) {
        QString name;
        ASSERT_TRUE(SectionInstanceCommands(engine).ДобавитьРаздел(name, true));
    }
    QApplication::processEvents();
    const int system = field("ОУСистемаКоординат");
    auto* combo = qobject_cast<QComboBox*>(window.sectionEditor()->Элемент(system));
    ASSERT_NE(combo, nullptr);
    // The list is rebuilt when the field takes the focus.
    combo->setFocus();
    QApplication::processEvents();
    ASSERT_NE(combo->findText("МСК-50, зона 2"), -1);
    // The second system chosen from the list with the keys.
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(combo->currentText(), "МСК-50, зона 2");
    EXPECT_EQ(plan.value(НомерЭлемента(1, field("ОУКодСК"))), "50.2");
    EXPECT_TRUE(plan.ПланИзменен());

    // The rule alone: a name the table does not know gives nothing.
    EXPECT_FALSE(КодВыбраннойСистемы(plan, currentDescriptions(), system, "МСК-77").has_value());
    EXPECT_FALSE(КодВыбраннойСистемы(plan, currentDescriptions(), field("КРЦель"), "МСК-50, зона 1").has_value());
    const auto code = КодВыбраннойСистемы(plan, currentDescriptions(), 1000 + system, " МСК-50, зона 1 ");
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(code->элемент, 1000 + field("ОУКодСК"));
    EXPECT_EQ(code->код, "50.1");
    plan.УстановитьПланИзменен(false);
}

}  // namespace
