#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>

#include "app/Globals.h"
#include "editor/EditorPlanEnvironment.h"
#include "editor/SectionEditorEngine.h"
#include "editor/widgets/CommandBar.h"
#include "mainwindow/widgets/MainWindow.h"
#include "mainwindow/widgets/ShellCommands.h"
#include "editor/widgets/SectionEditor.h"
#include "model/DescriptionTables.h"
#include "model/GenerationSwitch.h"
#include "model/SectionTable.h"
#include "model/XmlVersion.h"
#include "plan/PlanDocument.h"
#include "plan/PlanFileState.h"
#include "planfile/GenerationChange.h"
#include "planfile/PlanReader.h"
#include "planfile/TemplatePlans.h"
#include "platform/Paths.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "support/ProgramPlanFile.h"
#include "support/QtPrinters.h"

// The main window and the schema generation: its load makes generation 8 current through
// the generation switch, every later change of generation in the editor runs the switch
// too, and the window shows what the switch sets of it.
namespace {

const QString kNotice = QStringLiteral(
    "С 1 января 2017 года необходимо формировать межевой план по новым требованиям. Для изменения версии "
    "электронной формы необходимо нажать на панели инструментов кнопку \"Изменить версию XML-схемы\"->\"Версия "
    "08\". \"Отмена\" - больше не показывать данное сообщение.");

class MainWindowGeneration : public testing::Test {
protected:
    MainWindowGeneration() { SettingsStore::setValue("User", "QNewPart", "0"); }
    ~MainWindowGeneration() override {
        УстановитьВерсиюXML(8);
        ИзменитьВерсиюXML();
    }

    // The value control's text of a field of instance 1.
    static QString shown(MainWindow& window, const QString& key) {
        const int d = НомерЗакладки(key);
        EXPECT_GE(d, 0) << key.toStdString();
        auto* edit = qobject_cast<QLineEdit*>(window.sectionEditor()->Элемент(d));
        return edit ? edit->text() : QStringLiteral("<no text box>");
    }

    TemporarySettings settings;
    ScriptedPrompter prompter;
};

TEST_F(MainWindowGeneration, TheLoadMakesGenerationEightCurrentWhateverCameBefore) {
    // A generation left current by earlier work: the load builds and switches anew.
    УстановитьВерсиюXML(5);
    ИзменитьВерсиюXML();
    ASSERT_EQ(НаборВИспользовании(), 3);

    MainWindow window;
    window.show();
    EXPECT_EQ(ВерсияXML(), 8);
    EXPECT_EQ(НаборВИспользовании(), 5);
    EXPECT_FALSE(РазделПовторяемый(РазделОбразуемыеЧасти));
    EXPECT_EQ(ЦелиРабот(), ЦелиРаботВерсии(8));
    // What the switch told the window.
    EXPECT_EQ(window.видВерсии(), ТекущийВидВерсииОкна());
    EXPECT_EQ(window.видВерсии().картинкаКнопки, 60);
    EXPECT_EQ(window.видВерсии().подсказкаКнопки, "Изменить версию XML-схемы");
    EXPECT_EQ(window.видВерсии().пунктыМенюЦелей.size(), 12);
    EXPECT_EQ(window.versionPanel()->text(), "Версия 08");
    EXPECT_EQ(window.tabBar()->count(), ЧислоРазделов);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

// A plan file of generation 5 read into the editor switches the tables through the
// generation switch; the editor shows the plan in the fields of that generation, the
// window names it, and the notice for plans below generation 8 is given.
TEST_F(MainWindowGeneration, APlanOfAnotherGenerationSwitchesTheEditorsTables) {
    QTemporaryDir folder;
    const QString path5 = folder.filePath("Участок 5.vmr");
    const QString path8 = folder.filePath("Участок 8.vmr");
    MainWindow window;
    window.resize(1100, 800);
    window.show();
    ASSERT_TRUE(ШаблоныПланов::ЗаписатьШаблонПлана(5, path5));
    ASSERT_TRUE(ШаблоныПланов::ЗаписатьШаблонПлана(8, path8));
    ASSERT_EQ(window.versionPanel()->text(), "Версия 08");

    EditorPlanEnvironment environment(window.editorEngine());
    bool force = false;
    ЧтениеПлана::Открыть(environment, path5, force);
    EXPECT_EQ(ВерсияXML(), 5);
    EXPECT_EQ(НаборВИспользовании(), 3);
    EXPECT_TRUE(РазделПовторяемый(РазделОбразуемыеЧасти));
    EXPECT_EQ(window.versionPanel()->text(), "Версия 05");
    EXPECT_TRUE(window.видВерсии().отметкиМенюВерсий[2]);
    EXPECT_EQ(window.видВерсии().пунктыМенюЦелей.size(), 11);
    EXPECT_EQ(shown(window, "МПВерсияXML"), "Версия 05");
    ASSERT_FALSE(prompter.shown().isEmpty());
    EXPECT_EQ(prompter.shown().last().text, kNotice);

    prompter.clear();
    ЧтениеПлана::Открыть(environment, path8, force);
    EXPECT_EQ(ВерсияXML(), 8);
    EXPECT_EQ(НаборВИспользовании(), 5);
    EXPECT_EQ(window.versionPanel()->text(), "Версия 08");
    EXPECT_EQ(shown(window, "МПВерсияXML"), "Версия 08");
    EXPECT_TRUE(prompter.shown().isEmpty());
}

// The change-of-generation command on the editor: the template plan of the target
// generation replaces the open plan in the editor, with the tables of that generation.
TEST_F(MainWindowGeneration, TheChangeOfGenerationCommandRebuildsTheEditorInTheNewTables) {
    MainWindow window;
    window.resize(1100, 800);
    window.show();
    ШаблоныПланов::ЗаписатьНедостающиеШаблоны(ПапкаПрограммы());
    сброситьФайлПланаПрограммы();
    currentPlan().файл().TextFile = QStringLiteral("Мой план");
    EditorPlanEnvironment environment(window.editorEngine());

    prompter.answer(Answer::Yes);
    int target = 6;
    ASSERT_TRUE(СменаВерсии::СменитьВерсиюXML(environment, target));
    EXPECT_EQ(ВерсияXML(), 6);
    EXPECT_EQ(НаборВИспользовании(), 4);
    EXPECT_EQ(window.versionPanel()->text(), "Версия 06");
    EXPECT_EQ(shown(window, "МПВерсияXML"), "Версия 06");
    EXPECT_EQ(window.tabBar()->currentIndex(), 0);
    EXPECT_EQ(window.editorEngine().ПоказанныйРаздел, РазделКлюч(РазделТитульныйЛист));
    сброситьФайлПланаПрограммы();
}

// The version button shows the code of the generation in force: its picture is drawn again
// when an item of its menu changes the generation.
TEST_F(MainWindowGeneration, TheVersionButtonShowsTheGenerationChosenInItsMenu) {
    MainWindow window;
    window.resize(1100, 800);
    window.show();
    ШаблоныПланов::ЗаписатьНедостающиеШаблоны(ПапкаПрограммы());
    сброситьФайлПланаПрограммы();
    QAction* button = window.commandTable().button(QStringLiteral("keyChange"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->property("label").toString(), "08");
    const QImage before = button->icon().pixmap(24, 24).toImage();

    const QList<QAction*> items = window.shell().versionMenu()->actions();
    ASSERT_EQ(items.size(), 6);
    struct Choice {
        int item;
        int generation;
        QString code;
    };
    const Choice choices[] = {{1, 6, "06"}, {3, 4, "04"}, {0, 8, "08"}};
    for (const Choice& choice : choices) {
        SCOPED_TRACE(choice.code.toStdString());
        prompter.answer(Answer::Yes);
        items[choice.item]->trigger();
        ASSERT_EQ(ВерсияXML(), choice.generation);
        EXPECT_EQ(button->property("label").toString(), choice.code);
        EXPECT_EQ(window.versionPanel()->text(), "Версия " + choice.code);
        const QImage now = button->icon().pixmap(24, 24).toImage();
        EXPECT_EQ(now == before, choice.generation == 8) << "the picture follows the code";
    }
    сброситьФайлПланаПрограммы();
}

}  // namespace
