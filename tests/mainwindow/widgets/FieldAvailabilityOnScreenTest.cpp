#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include <algorithm>

#include "editor/EditorPlanEnvironment.h"
#include "editor/SectionEditorEngine.h"
#include "editor/SectionInstanceCommands.h"
#include "editor/widgets/CommandBar.h"
#include "editor/widgets/GridView.h"
#include "mainwindow/widgets/MainWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "editor/widgets/TextGridModel.h"
#include "model/widgets/HintPanel.h"
#include "model/DescriptionTables.h"
#include "model/HelpTexts.h"
#include "model/GenerationSwitch.h"
#include "model/SectionTable.h"
#include "model/XmlVersion.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "planfile/PlanReader.h"
#include "planfile/PlanWriter.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"

// The field availability rules on the main window's controls (field set 5, generation 8):
// what the engineer ticks or chooses greys or enables the dependent fields at once, and a
// plan read from its file shows the state its values call for after the layout.
namespace {

class FieldAvailabilityOnScreen : public testing::Test {
protected:
    FieldAvailabilityOnScreen() {
        SettingsStore::setValue("User", "QNewPart", "0");
        window.resize(1100, 800);
        window.show();
    }

    SectionEditor& editor() { return *window.sectionEditor(); }
    SectionEditorEngine& engine() { return window.editorEngine(); }
    PlanDocument& plan() { return currentPlan(); }

    // The tab of the instance, added (quietly) when the section has none yet.
    void showInstance(int s, int j = 1) {
        engine().выбратьВкладку(engine().последняяВкладкаРаздела(РазделКлюч(s)));
        if (!plan().ЭкземплярыРазделов(s, j)) {
            QString name;
            ASSERT_TRUE(SectionInstanceCommands(engine()).ДобавитьРаздел(name, true));
        }
        for (int i = 0; i < engine().tabs().size(); ++i)
            if (engine().tabs()[i].section == s && engine().tabs()[i].instance == j)
                engine().выбратьВкладку(i);
        ASSERT_EQ(engine().текущийРаздел(), s);
        ASSERT_EQ(engine().текущийЭкземпляр(), j);
    }
    int element(const QString& key, int j = 1) const {
        const int d = НомерЗакладки(key);
        EXPECT_GE(d, 0) << key.toStdString();
        return НомерЭлемента(j, d);
    }
    QWidget* control(const QString& key, int mode = 0, int j = 1) { return editor().Элемент(element(key, j), mode); }
    bool valueEnabled(const QString& key, int j = 1) {
        QWidget* w = control(key, 0, j);
        EXPECT_NE(w, nullptr) << key.toStdString();
        return w && w->isEnabledTo(editor().page());
    }
    bool captionEnabled(const QString& key, int j = 1) {
        QWidget* w = control(key, 1, j);
        EXPECT_NE(w, nullptr) << key.toStdString();
        return w && w->isEnabledTo(editor().page());
    }
    QCheckBox* box(const QString& key, int j = 1) { return qobject_cast<QCheckBox*>(control(key, 0, j)); }
    QComboBox* combo(const QString& key, int j = 1) { return qobject_cast<QComboBox*>(control(key, 0, j)); }
    // Chooses the entry of the classifier code in a list field, as the engineer does.
    void choose(const QString& key, const QString& code, int j = 1) {
        QComboBox* list = combo(key, j);
        ASSERT_NE(list, nullptr) << key.toStdString();
        const int item = list->findText(НайтиВКлассификатореТекст(code, ЗаклСправочник(НомерЗакладки(key))));
        ASSERT_GE(item, 0) << key.toStdString() << " " << code.toStdString();
        list->setCurrentIndex(item);
    }
    bool fixedTextActive(const QString& key, int j = 1) {
        auto* grid = qobject_cast<GridView*>(control(key, 0, j));
        EXPECT_NE(grid, nullptr) << key.toStdString();
        return grid && grid->gridModel()->fixedTextActive();
    }

    TemporarySettings settings;
    ScriptedPrompter prompter;
    MainWindow window;
};

TEST_F(FieldAvailabilityOnScreen, TheRefinedPlotsBoxesGreyAndEnableTheirFieldsAtOnce) {
    showInstance(РазделУточняемыеУчастки);
    // After the layout: the plot is exported (a new box of kind "ГалочкаДа" is ticked), no
    // kind of refinement is chosen yet.
    ASSERT_TRUE(box("УУВыгрузитьУчасток")->isChecked());
    EXPECT_TRUE(valueEnabled("УУЭтоСмежник"));
    EXPECT_TRUE(captionEnabled("УУЭтоСмежник"));
    EXPECT_FALSE(valueEnabled("УУТипСмежника"));
    EXPECT_FALSE(valueEnabled("УУЕЗВыгружать"));
    EXPECT_FALSE(valueEnabled("УУВходящийВЕЗП"));
    EXPECT_FALSE(valueEnabled("УУВключЕЗ"));
    EXPECT_FALSE(captionEnabled("УУВключЕЗ"));

    // Refining an adjacent plot together with its area.
    choose("УУЭтоСмежник", "2");
    EXPECT_FALSE(valueEnabled("УУТипСмежника"));
    EXPECT_TRUE(valueEnabled("УУЕЗВыгружать"));
    EXPECT_TRUE(valueEnabled("УУВходящийВЕЗП"));
    EXPECT_FALSE(valueEnabled("УУВключЕЗ"));

    // A unified land use: its tables apply, the unified land use it belongs to does not.
    box("УУЕЗВыгружать")->click();
    EXPECT_EQ(plan().value(element("УУЕЗВыгружать")), "1");
    EXPECT_FALSE(valueEnabled("УУВходящийВЕЗП"));
    EXPECT_TRUE(valueEnabled("УУВключЕЗ"));
    EXPECT_TRUE(captionEnabled("УУВключЕЗ"));
    EXPECT_TRUE(valueEnabled("УУИсключЕЗ"));
    EXPECT_TRUE(fixedTextActive("УУВключЕЗ")) << "the tables of unified land use keep their header colour";

    // Not exported: everything from the kind of refinement on is greyed, values kept.
    const QString kind = combo("УУЭтоСмежник")->currentText();
    box("УУВыгрузитьУчасток")->click();
    EXPECT_EQ(plan().value(element("УУВыгрузитьУчасток")), "0");
    for (const char* key : {"УУЭтоСмежник", "УУЕЗВыгружать", "УУТипСмежника", "УУВходящийВЕЗП", "УУВключЕЗ",
                            "УУВключЕЗНовые", "УУИсключЕЗ"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(valueEnabled(key));
    }
    EXPECT_FALSE(captionEnabled("УУЭтоСмежник"));
    EXPECT_EQ(combo("УУЭтоСмежник")->currentText(), kind);
    EXPECT_EQ(plan().value(element("УУЭтоСмежник")), kind);
    EXPECT_TRUE(box("УУЕЗВыгружать")->isChecked());
    EXPECT_EQ(plan().value(element("УУЕЗВыгружать")), "1");

    // Exported again: the kept values count again.
    box("УУВыгрузитьУчасток")->click();
    EXPECT_TRUE(valueEnabled("УУЭтоСмежник"));
    EXPECT_TRUE(valueEnabled("УУЕЗВыгружать"));
    EXPECT_FALSE(valueEnabled("УУВходящийВЕЗП"));
    EXPECT_TRUE(valueEnabled("УУВключЕЗ"));
}

TEST_F(FieldAvailabilityOnScreen, ThePermittedUseOfAFormedPlotChoosesItsFieldsAndHeaderColours) {
    showInstance(РазделОбразуемыеУчастки);
    ASSERT_TRUE(box("ОУРеестрНомГрГал")->isChecked());
    // Nothing chosen: none of the nine fields applies, and the plot is no forest.
    for (const char* key : {"ОУВидИспользованияВидНовый", "ОУВидИспользованияВид", "ОУВидыИспользованияГрад",
                            "ОУРеестрНомГрГал", "ОУРеестрНомГр", "ОУВидИспИндивОб", "ОУЛесЦель", "ОУЛесКатегория"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(valueEnabled(key));
    }
    EXPECT_FALSE(fixedTextActive("ОУВидыИспользованияГрад"));

    // From the town-planning regulations, with the registry number of the zone.
    choose("ОУВидИспользованияНовыйДАПр", "3");
    EXPECT_FALSE(valueEnabled("ОУВидИспользованияВидНовый"));
    EXPECT_FALSE(valueEnabled("ОУВидИспользованияВид"));
    EXPECT_TRUE(valueEnabled("ОУВидыИспользованияГрад"));
    EXPECT_TRUE(fixedTextActive("ОУВидыИспользованияГрад"));
    EXPECT_TRUE(valueEnabled("ОУРеестрНомГрГал"));
    EXPECT_TRUE(valueEnabled("ОУРеестрНомГр"));
    EXPECT_FALSE(valueEnabled("ОУВидИспИндивОб"));

    // No registry number: the individual designation instead.
    box("ОУРеестрНомГрГал")->click();
    EXPECT_FALSE(valueEnabled("ОУРеестрНомГр"));
    EXPECT_TRUE(valueEnabled("ОУВидИспИндивОб"));
    EXPECT_TRUE(captionEnabled("ОУВидИспИндивОб"));

    // By the classifier of 2014: only the new kind of use.
    choose("ОУВидИспользованияНовыйДАПр", "1");
    EXPECT_TRUE(valueEnabled("ОУВидИспользованияВидНовый"));
    EXPECT_FALSE(valueEnabled("ОУВидыИспользованияГрад"));
    EXPECT_FALSE(fixedTextActive("ОУВидыИспользованияГрад"));
    EXPECT_FALSE(valueEnabled("ОУРеестрНомГр"));
    EXPECT_FALSE(valueEnabled("ОУВидИспИндивОб"));
    EXPECT_FALSE(box("ОУРеестрНомГрГал")->isChecked()) << "a greyed box keeps its tick";

    // A forest: its fields apply, the category only for protective forests.
    choose("ОУЛесВид", "233001000000");
    EXPECT_TRUE(valueEnabled("ОУЛесЦель"));
    EXPECT_TRUE(valueEnabled("ОУЛесКварталы"));
    EXPECT_TRUE(fixedTextActive("ОУЛесКварталы"));
    EXPECT_FALSE(valueEnabled("ОУЛесКатегория"));
    choose("ОУЛесЦель", "234001000000");
    EXPECT_TRUE(valueEnabled("ОУЛесКатегория"));
}

// «Добавить раздел» on a formed plot with «Да» to «Скопировать постоянную информацию…»: the
// permitted use comes over with the field that says how it is given, so the new plot's window
// shows in use what its electronic document writes; the forest, which was never chosen, stays
// greyed as before.
TEST_F(FieldAvailabilityOnScreen, TheCarriedOverPermittedUseIsShownInUse) {
    showInstance(РазделОбразуемыеУчастки);
    choose("ОУВидИспользованияНовыйДАПр", "2");
    ASSERT_TRUE(valueEnabled("ОУВидИспользованияВид"));
    ASSERT_TRUE(valueEnabled("ОУВидИспользованияВидДок"));
    plan().setValue(element("ОУВидИспользованияВидДок"), "под промплощадку");
    prompter.answer(Answer::Yes);
    QAction* add = window.commandTable().button("RAdd");
    ASSERT_NE(add, nullptr);
    add->trigger();
    ASSERT_EQ(prompter.shown().size(), 1) << prompter.texts().join("|").toStdString();
    EXPECT_TRUE(prompter.shown()[0].text.startsWith("Скопировать постоянную информацию"));
    ASSERT_EQ(engine().текущийЭкземпляр(), 2);
    EXPECT_EQ(plan().value(element("ОУВидИспользованияНовыйДАПр", 2)), plan().value(element("ОУВидИспользованияНовыйДАПр")));
    EXPECT_EQ(plan().value(element("ОУВидИспользованияВидДок", 2)), "под промплощадку");
    EXPECT_TRUE(valueEnabled("ОУВидИспользованияВид", 2));
    EXPECT_TRUE(valueEnabled("ОУВидИспользованияВидДок", 2));
    EXPECT_FALSE(valueEnabled("ОУВидИспользованияВидНовый", 2));
    EXPECT_FALSE(valueEnabled("ОУЛесЦель", 2));
}

// A formed parcel on the "Образуемые" tab, scrolled to its permitted use, with the hint
// panel on and the focus in the list of the permitted use: the fields that the choice
// rules out are greyed where they stand. With TESSERA_SCREENSHOT set to a file name the
// window is saved there as a picture.
TEST_F(FieldAvailabilityOnScreen, AFormedParcelShowsItsPermittedUseOnThePage) {
    QApplication::setActiveWindow(&window);
    window.hintPanelButton()->trigger();
    showInstance(РазделОбразуемыеУчастки);
    ASSERT_EQ(window.tabBar()->tabText(window.tabBar()->currentIndex()), "Образуемые");
    auto* designation = qobject_cast<QLineEdit*>(control("ОУНомерЗемУч"));
    ASSERT_NE(designation, nullptr);
    designation->setText(":ЗУ1");
    emit designation->textEdited(":ЗУ1");
    EXPECT_EQ(plan().value(element("ОУНомерЗемУч")), ":ЗУ1");
    choose("ОУВидИспользованияНовыйДАПр", "3");

    // The page from the separator before the permitted use.
    const int first = НомерЗакладки("ОУВидИспользованияНовыйДАПр") - 1 - НачалоРаздела(РазделОбразуемыеУчастки);
    editor().pageScrollBar()->setValue(first);
    for (const char* key : {"ОУВидИспользованияНовыйДАПр", "ОУВидИспользованияВидНовый", "ОУВидыИспользованияГрад",
                            "ОУРеестрНомГрГал", "ОУРеестрНомГр", "ОУВидИспИндивОб"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(control(key)->isVisible());
        EXPECT_TRUE(control(key, 1)->isVisible());
    }
    // Laid out again, the rules have run again: what the choice rules out stays greyed.
    EXPECT_TRUE(valueEnabled("ОУВидИспользованияНовыйДАПр"));
    EXPECT_FALSE(valueEnabled("ОУВидИспользованияВидНовый"));
    EXPECT_FALSE(captionEnabled("ОУВидИспользованияВид"));
    EXPECT_TRUE(valueEnabled("ОУВидыИспользованияГрад"));
    EXPECT_TRUE(valueEnabled("ОУРеестрНомГр"));
    EXPECT_FALSE(valueEnabled("ОУВидИспИндивОб"));

    const QString path = qEnvironmentVariable("TESSERA_SCREENSHOT");
    QComboBox* permittedUse = combo("ОУВидИспользованияНовыйДАПр");
    permittedUse->setFocus();
    if (QApplication::focusWidget() != permittedUse) {
        if (!path.isEmpty()) {
            EXPECT_TRUE(window.grab().save(path));
        }
        GTEST_SKIP() << "the offscreen platform gave no keyboard focus";
    }
    // The choice has no help text of its own.
    EXPECT_EQ(window.hintPanel()->text(), ТекстПодсказкаНеНайдена().replace("\r\n", "\n"));
    EXPECT_EQ(window.hintPanel()->title(), ЗаголовокРаздела(РазделОбразуемыеУчастки));
    if (!path.isEmpty()) {
        EXPECT_TRUE(window.grab().save(path));
    }
}

// The drop-down lists of the section's choice fields show their items whole, however narrow the
// field: the list of an editable box is otherwise as wide as the box and cuts long items (the
// permitted uses, the land categories) in the middle.
TEST_F(FieldAvailabilityOnScreen, TheListsOfTheChoiceFieldsShowTheirItemsWhole) {
    showInstance(РазделОбразуемыеУчастки);
    QApplication::processEvents();
    QStringList cut;
    int narrow = 0;
    // The page shows its fields as it scrolls: each list is looked at when it comes into view.
    QScrollBar* page = editor().pageScrollBar();
    QList<QComboBox*> looked;
    for (int step = page->minimum(); step <= page->maximum(); ++step) {
        page->setValue(step);
        QApplication::processEvents();
        for (QComboBox* list : editor().page()->findChildren<QComboBox*>()) {
            QAbstractItemView* view = list->view();
            if (looked.contains(list) || !list->isVisible())
                continue;
            looked << list;
            if (list->count() == 0 || view->sizeHintForColumn(0) <= list->width())
                continue;
            ++narrow;
            list->showPopup();
            if (!modal::waitFor([&] { return view->isVisible(); })) {
                cut << list->itemText(0) + " (не открылся)";
                continue;
            }
            // The whole item, or as much as the screen holds.
            const int bar = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
            const int room = view->screen()->availableGeometry().width() - 2 * view->frameWidth() - bar;
            if (view->viewport()->width() < std::min(view->sizeHintForColumn(0), room))
                cut << QStringLiteral("%1 (%2 из %3)")
                           .arg(list->itemText(list->count() - 1))
                           .arg(view->viewport()->width())
                           .arg(view->sizeHintForColumn(0));
            if (narrow == 1)
                modal::screenshot(QStringLiteral("field-list-whole"), view->window());
            list->hidePopup();
        }
    }
    EXPECT_GT(narrow, 0) << "no list on the page is narrower than its items";
    EXPECT_TRUE(cut.isEmpty()) << cut.join(" | ").toStdString();
}

// A plan read from its text: the rules run on the layout that shows the instance.
TEST_F(FieldAvailabilityOnScreen, APlanReadFromItsFileShowsTheStateItsValuesCallFor) {
    struct Case {
        const char* name;
        bool exported;
        bool unifiedLandUse;
        bool tables, partOf, kind;
    };
    const Case cases[] = {
        {"not exported", false, true, false, false, false},
        {"a unified land use", true, true, true, false, true},
        {"part of a unified land use", true, false, false, true, true},
    };
    EditorPlanEnvironment environment(engine());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine().ПостроитьНовыйПлан();
        showInstance(РазделУточняемыеУчастки);
        plan().setChecked(element("УУВыгрузитьУчасток"), c.exported);
        plan().setValue(element("УУЭтоСмежник"), НайтиВКлассификатореТекст("2", "dVidUU2017"));
        plan().setChecked(element("УУЕЗВыгружать"), c.unifiedLandUse);
        const QString text = ЗаписьПлана::ТекстПлана(environment);
        engine().ПостроитьНовыйПлан();
        bool force = false;
        ЧтениеПлана::ЗагрузитьТекст(environment, text, force);
        ASSERT_TRUE(plan().ЭкземплярыРазделов(РазделУточняемыеУчастки, 1));

        showInstance(РазделУточняемыеУчастки);
        EXPECT_EQ(box("УУВыгрузитьУчасток")->isChecked(), c.exported);
        EXPECT_EQ(valueEnabled("УУЭтоСмежник"), c.kind);
        EXPECT_EQ(valueEnabled("УУВключЕЗ"), c.tables);
        EXPECT_EQ(captionEnabled("УУВключЕЗ"), c.tables);
        EXPECT_EQ(valueEnabled("УУВходящийВЕЗП"), c.partOf);
        EXPECT_FALSE(valueEnabled("УУТипСмежника"));
        EXPECT_EQ(box("УУЕЗВыгружать")->isChecked(), c.unifiedLandUse);
        EXPECT_FALSE(plan().ПланИзменен());
    }
}

// Below generation 5 the rules do nothing: reading a plan of generation 4 shows the fields
// as the layout leaves them.
TEST_F(FieldAvailabilityOnScreen, NoRulesBelowGenerationFive) {
    EditorPlanEnvironment environment(engine());
    environment.СменитьВерсиюXML(4);
    engine().ПостроитьНовыйПлан();
    showInstance(РазделУточняемыеУчастки);
    EXPECT_EQ(editor().ДоступностьПолей(0).size(), 0);
    if (НомерЗакладки("УУВключЕЗ") >= 0) {
        EXPECT_TRUE(valueEnabled("УУВключЕЗ"));
    }
    environment.СменитьВерсиюXML(8);
}

}  // namespace
