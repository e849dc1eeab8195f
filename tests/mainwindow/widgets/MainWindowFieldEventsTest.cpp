/*
 * Sends key presses, mouse clicks and context menu events to the fields of a shown main window and
 * checks what reaches the plan, the widgets and the window title. A typical test selects a
 * section's tab, scrolls the wanted row onto the page, gives its control the focus, sends the
 * input and then reads the plan. Typed text is read from the plan after the focus has moved to
 * another field, because leaving a field is part of what is tested. Questions and search windows
 * get their answer set up before the action that opens them. The window is new for each test, but
 * the plan is reached through currentPlan() and not owned by the fixture, so set-up and tear-down
 * both reset the plan file.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

#include "app/Globals.h"
#include "editor/CommandRegistry.h"
#include "editor/SectionEditorEngine.h"
#include "editor/SectionInstanceCommands.h"
#include "editor/widgets/ClassifierSearchWindow.h"
#include "editor/widgets/FieldEvents.h"
#include "mainwindow/widgets/MainWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "mainwindow/widgets/ShellCommands.h"
#include "model/DescriptionTables.h"
#include "model/XmlVersion.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanFileState.h"
#include "plan/TextGrid.h"
#include "planfile/GenerationChange.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "support/ActiveWindow.h"
#include "support/ProgramPlanFile.h"
#include "support/QtPrinters.h"
#include "support/DialogDriver.h"

namespace {

// Tests that call focus() start with NEED_ACTIVE(), because keyboard focus depends on the window
// being the active one. SetUp does not fail when activation does not come in time; it only records
// the outcome in `active`.
class MainWindowFieldEvents : public testing::Test {
protected:
    void SetUp() override {
        // The setting and the plan file get their starting state before the window is built, so
        // nothing the window reads while being constructed is left over from an earlier test.
        SettingsStore::setValue("User", "QNewPart", "0");
        сброситьФайлПланаПрограммы();
        window = std::make_unique<MainWindow>();
        window->resize(1200, 900);
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        active = QTest::qWaitForWindowActive(window.get(), modal::kAMomentMs);
    }
    void TearDown() override {
        // The window goes first, so no editor is still attached to the plan when its changed mark
        // is cleared and its file state reset.
        window.reset();
        currentPlan().УстановитьПланИзменен(false);
        сброситьФайлПланаПрограммы();
    }
    // Turns a field's key into its number. An unknown key is reported but does not stop the test,
    // and the negative number is still returned. The tests use the result directly as an element
    // number for the first instance and go through НомерЭлемента for others.
    static int field(const QString& key) {
        const int d = НомерЗакладки(key);
        EXPECT_GE(d, 0) << key.toStdString();
        return d;
    }
    // Goes to the section's last tab, so with several instances of a section it is the last
    // instance that gets shown. Pending events are run so that the page is rebuilt before a
    // control is looked up.
    void showSection(const QString& key) {
        SectionEditorEngine& engine = window->editorEngine();
        engine.выбратьВкладкуКомандой(engine.последняяВкладкаРаздела(key));
        QApplication::processEvents();
    }
    QWidget* control(int n) { return window->sectionEditor()->Элемент(n); }
    // Scrolls the page so that element n (of the shown section) is on it.
    void reveal(int n) {
        // The scroll value counts rows from the start of the shown section, and one row less is
        // used so that the element is not cut off at the top. With a section start of 40, index 46
        // scrolls to 5, while 40 and 41 both give 0. The element must belong to the section on
        // screen.
        const int s = window->editorEngine().текущийРаздел();
        const int start = window->editorEngine().descriptions().НачалоРаздела(s);
        window->sectionEditor()->pageScrollBar()->setValue(std::max(0, ИндексОписания(n) - start - 1));
        QApplication::processEvents();
    }
    QWidget* focused() { return QApplication::focusWidget(); }
    // The focus on a field's control.
    bool focus(int n) {
        QWidget* w = control(n);
        if (!w)
            return false;
        w->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        // A control built of several widgets may pass the focus to a child, so a focused
        // descendant counts as success too.
        const bool ok = focused() == w || (focused() && w->isAncestorOf(focused()));
        if (!ok)
            ADD_FAILURE() << "focus on " << (focused() ? focused()->objectName().toStdString() : "none") << " not "
                          << w->objectName().toStdString() << " visible " << w->isVisible() << " enabled " << w->isEnabled() << " last " << window->editorEngine().ПоследнийЭлементСтраницы
                          << " scroll " << window->sectionEditor()->pageScrollBar()->value() << " tab "
                          << window->tabBar()->currentIndex() << " size " << window->sectionEditor()->height();
        // A miss is recorded with the scroll, tab and size details and also returned as false;
        // callers wrap the call in ASSERT_TRUE so that no keys go to the wrong widget.
        return ok;
    }
    // Closes the next search window with `chooseFirst` (the first node) or Cancel, while the
    // driver it gives lives.
    [[nodiscard]] static std::unique_ptr<modal::Driver> answerSearch(bool chooseFirst) {
        // The driver is returned on the heap so that the caller decides how long it answers;
        // dropping the result would leave the search window open with nobody to close it.
        auto driver = std::make_unique<modal::Driver>();
        driver->on<ClassifierSearchWindow>([chooseFirst](ClassifierSearchWindow& search) {
            if (chooseFirst)
                search.choose();
            else
                search.reject();
            return true;
        });
        return driver;
    }

    // Declared before the window, so it exists before the window is built and is destroyed after
    // it.
    ScriptedPrompter prompter;
    std::unique_ptr<MainWindow> window;
    bool active = false;
};

}  // namespace

TEST_F(MainWindowFieldEvents, EnterPassesOverASeparator) {
    NEED_ACTIVE();
    // The page from the engineer's fields on.
    window->sectionEditor()->pageScrollBar()->setValue(field("КИФИО"));
    // The scroll must be processed before the focus moves, as both КИДата and ШБТитульный have to
    // be on the page for the comparison of widgets below.
    QApplication::processEvents();
    ASSERT_TRUE(focus(field("КИДата")));
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(focused(), control(field("ШБТитульный")));
}

TEST_F(MainWindowFieldEvents, EnterAtThePagesEndScrollsOntoTheNextPage) {
    NEED_ACTIVE();
    QScrollBar* scroll = window->sectionEditor()->pageScrollBar();
    // The test needs a section longer than the page; with nothing to scroll, Enter on the last row
    // would have no next page to reach.
    ASSERT_GT(scroll->maximum(), 0);
    // The last row on the page is a single-line field of the engineer.
    const int last = window->editorEngine().ПоследнийЭлементСтраницы;
    // Which row is last depends on the window height set in SetUp. These bounds stop the test if a
    // change of size or layout puts the page's end outside the engineer's fields.
    ASSERT_GE(last, field("КИФИО"));
    ASSERT_LE(last, field("КИСРО"));
    ASSERT_TRUE(focus(last));
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_GT(scroll->value(), 0);
    EXPECT_EQ(ЭлементНомер(focused()), last + 1);
    // The last element is read again after the scroll: the row after the old last one must now lie
    // within the new page.
    EXPECT_LE(last + 1, window->editorEngine().ПоследнийЭлементСтраницы);
}

TEST_F(MainWindowFieldEvents, LeavingCleansAFieldButNotAPathAndTheFirstKeyMarksTheCaption) {
    NEED_ACTIVE();
    const int name = field("КИФИО");
    ASSERT_TRUE(focus(name));
    EXPECT_FALSE(window->windowTitle().contains("* - "));
    // The title is checked while the focus is still in the field, so the changed mark must come
    // from typing and not from leaving. Only after leaving is \"- -\" reduced to \"-\" in the
    // plan.
    QTest::keyClicks(focused(), "- -");
    EXPECT_TRUE(window->windowTitle().contains("* - ")) << window->windowTitle().toStdString();
    ASSERT_TRUE(focus(field("КИАттестат")));
    EXPECT_EQ(currentPlan().value(name), "-");

    const int path = field("ШБТитульный");
    // The spaces at both ends would show any trimming. The value is set by code, then the field is
    // entered and left without typing, and must come back unchanged.
    currentPlan().setValue(path, "  Шаблон.ott ");
    reveal(path);
    ASSERT_TRUE(focus(path));
    ASSERT_TRUE(focus(path - 2));
    EXPECT_EQ(currentPlan().value(path), "  Шаблон.ott ");
}

TEST_F(MainWindowFieldEvents, DeleteOnALockedDialogFieldAsksAndEmptiesItsCompanion) {
    NEED_ACTIVE();
    showSection("ОбразуемыеУчастки");
    const int address = field("ОУАдрес");
    const int shown = field("ОУАдресЗемУч");
    currentPlan().setValue(address, "<Адрес/>");
    currentPlan().setValue(shown, "г. Тверь");
    reveal(address);
    ASSERT_TRUE(focus(shown));
    auto* edit = qobject_cast<QLineEdit*>(control(shown));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isReadOnly());
    // The answer is queued before the key, because the question is asked while the key press is
    // being handled. After No the shown text must stay; after Yes, this time with Backspace, both
    // the shown text and the hidden address value must be empty.
    prompter.answer(Answer::No);
    QTest::keyClick(edit, Qt::Key_Delete);
    ASSERT_EQ(prompter.texts(), QStringList{"Очистить сведения для печатного и электронного документа в данном поле?"});
    EXPECT_EQ(prompter.shown()[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(currentPlan().value(shown), "г. Тверь");
    prompter.answer(Answer::Yes);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(currentPlan().value(shown), "");
    EXPECT_EQ(currentPlan().value(address), "");
}

TEST_F(MainWindowFieldEvents, ALetterInALockedFieldPressesTheEditButtonEscAndFunctionKeysDoNot) {
    NEED_ACTIVE();
    showSection("ОбразуемыеУчастки");
    int presses = 0;
    // A counter takes the place of the command's action, so a press can be counted without opening
    // a dialog. It refers to a local variable and must not be run after the test body ends.
    window->commands().зарегистрировать("keyRed", [&] { ++presses; });
    reveal(field("ОУАдрес"));
    ASSERT_TRUE(focus(field("ОУАдресЗемУч")));
    QTest::keyClick(focused(), Qt::Key_A);
    EXPECT_EQ(presses, 1);
    QTest::keyClick(focused(), Qt::Key_Escape);
    // A letter together with Ctrl is a shortcut and not typing, so it must not press the button;
    // the count stays at the 1 left by the plain A.
    QTest::keyClick(focused(), Qt::Key_C, Qt::ControlModifier);
    for (int f = Qt::Key_F1; f <= Qt::Key_F12; ++f)
        QTest::keyClick(focused(), static_cast<Qt::Key>(f));
    EXPECT_EQ(presses, 1);
}

TEST_F(MainWindowFieldEvents, ARightClickShowsThePhrasesOfThePlansGeneration) {
    const int purpose = field("КРНаименование");
    auto* memo = qobject_cast<QPlainTextEdit*>(control(purpose));
    ASSERT_NE(memo, nullptr);
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), memo->mapToGlobal(QPoint(5, 5)));
    // The event goes to the viewport, since a scroll area's mouse and context menu events arrive
    // there and not at the outer widget. The call returns with the menu still open, so the test
    // can inspect it and has to hide it itself.
    QApplication::sendEvent(memo->viewport(), &click);
    ASSERT_NE(window->shell().phraseMenu(), nullptr);
    EXPECT_EQ(window->shell().phraseMenu()->actions().size(), 12);
    EXPECT_EQ(window->shell().ЭлементМеню, purpose);
    window->shell().phraseMenu()->hide();

    // A plan whose version field says 02: the 35 uses of generation 2.
    currentPlan().setValue(field("МПВерсияXML"), "Версия 02");
    EXPECT_TRUE(window->shell().ПоказатьМенюФраз(field("ОУВидИспользования"), QPoint(5, 5)));
    EXPECT_EQ(window->shell().phraseMenu()->objectName(), "ОУВидИспользования102");
    EXPECT_EQ(window->shell().phraseMenu()->actions().size(), 35);
    window->shell().phraseMenu()->hide();
    // ВерсияXML() lives outside the window, so the version field is put back and the version
    // determined from it again; the test ends on generation 8 rather than 2.
    currentPlan().setValue(field("МПВерсияXML"), "Версия 08");
    СменаВерсии::ОпределитьВерсиюСхемы(currentPlan());
    EXPECT_EQ(ВерсияXML(), 8);
}

TEST_F(MainWindowFieldEvents, AListTextOverItsLimitIsCutOnLeaving) {
    NEED_ACTIVE();
    const int way = field("ОУСпособТ");
    auto* combo = qobject_cast<QComboBox*>(control(way));
    ASSERT_NE(combo, nullptr);
    // The limit is read from the \"Tag\" property: with 5, the nine typed characters are stored as
    // \"12345\". With -1 there is no limit, and \"6789\" typed after the kept text gives all nine
    // again, which also requires that entering the field does not select its text.
    combo->setProperty("Tag", 5);
    ASSERT_TRUE(focus(way));
    QTest::keyClicks(focused(), "123456789");
    ASSERT_TRUE(focus(field("КИФИО")));
    EXPECT_EQ(currentPlan().value(way), "12345");
    combo->setProperty("Tag", -1);
    ASSERT_TRUE(focus(way));
    QTest::keyClicks(focused(), "6789");
    ASSERT_TRUE(focus(field("КИФИО")));
    EXPECT_EQ(currentPlan().value(way), "123456789");
}

TEST_F(MainWindowFieldEvents, ACancelledSearchLeavesTheFieldAsItWas) {
    showSection("ОбразуемыеУчастки");
    const int use = field("ОУВидИспользованияВид");
    auto* combo = qobject_cast<QComboBox*>(control(use));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->itemText(0), "Найти...");
    reveal(use);
    ASSERT_TRUE(combo->isVisible());
    currentPlan().setValue(use, "Прежнее");
    auto driver = answerSearch(false);
    // The call returns only once the search window has closed, so the driver must already be in
    // place.
    window->fieldEvents().НайтиВСправочнике(combo, use, QString());
    EXPECT_EQ(currentPlan().value(use), "Прежнее");
    EXPECT_EQ(combo->currentText(), "Прежнее");
    // Picking the search item never stores it.
    driver = answerSearch(false);
    // Selecting an item by code does not emit activated, which Qt keeps for the user's choice, so
    // the signal is sent by hand to imitate picking the search item.
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    EXPECT_EQ(currentPlan().value(use), "Прежнее");
    // A choice selects the entry.
    QString chosen;
    // A handler of its own is needed here, to make the first node current and to keep the value
    // the window reports after the choice.
    driver = std::make_unique<modal::Driver>();
    driver->on<ClassifierSearchWindow>([&chosen](ClassifierSearchWindow& search) {
        search.tree()->setCurrentItem(search.tree()->topLevelItem(0));
        search.choose();
        chosen = search.ЗначениеДляДиалога();
        return true;
    });
    window->fieldEvents().НайтиВСправочнике(combo, use, QString());
    ASSERT_FALSE(chosen.isEmpty());
    SCOPED_TRACE(chosen.toStdString() + " / " + combo->itemText(1).toStdString());
    EXPECT_NE(currentPlan().value(use), "Прежнее");
    // The stored value must also be the list's selected entry, so the plan and the control agree.
    EXPECT_EQ(combo->findText(currentPlan().value(use)), combo->currentIndex());
}

TEST_F(MainWindowFieldEvents, TheOneFolderOptionTakesThePlansFolderOnAUsersClickOnly) {
    showSection("Содержание");
    const int option = field("МПВсеФайлыОдинПуть");
    const int folder = field("МППутьПлана");
    auto* box = qobject_cast<QCheckBox*>(control(option));
    ASSERT_NE(box, nullptr);
    // The plan's name carries no folder, so the folder expected after the click is the program's
    // own Планы folder, and the name itself must stay as it is.
    currentPlan().файл().TextFile = "План 1";
    // Ticked by code: no rule.
    currentPlan().setChecked(option, true);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(currentPlan().value(folder), "");
    currentPlan().setChecked(option, false);
    reveal(option);
    ASSERT_TRUE(box->isVisible());
    // The user's click.
    box->click();
    EXPECT_EQ(currentPlan().value(folder), ПапкаПрограммы() + "/Планы");
    EXPECT_EQ(currentPlan().файл().TextFile, "План 1");
    auto* folderBox = qobject_cast<QLineEdit*>(control(folder));
    ASSERT_NE(folderBox, nullptr);
    EXPECT_FALSE(folderBox->isReadOnly());
    // The second click clears the tick, and the folder field, editable while the option was on,
    // becomes read-only again.
    box->click();
    EXPECT_TRUE(folderBox->isReadOnly());
}

TEST_F(MainWindowFieldEvents, TheSingleLandUseListOffersTheExportedRefinedPlotTab) {
    NEED_ACTIVE();
    showSection("УточняемыеУчастки");
    // Instance 1 and a second one.
    for (int i = 0; i < 2; ++i) {
        QString name;
        // Each pass adds an instance only while there are fewer than two or the first is not yet
        // in the plan, so two passes are enough to start from none.
        if (currentPlan().ЧислоЭкземпляров(window->editorEngine().текущийРаздел()) < 2 ||
            !currentPlan().ЭкземплярыРазделов(window->editorEngine().текущийРаздел(), 1))
            SectionInstanceCommands(window->editorEngine()).ДобавитьРаздел(name, true);
        QApplication::processEvents();
    }
    window->editorEngine().выбратьВкладкуКомандой(window->editorEngine().последняяВкладкаРаздела("УточняемыеУчастки"));
    QApplication::processEvents();
    const int s = window->editorEngine().текущийРаздел();
    const int second = window->editorEngine().текущийЭкземпляр();
    ASSERT_EQ(second, 2);
    const auto at = [&](const char* key) { return НомерЭлемента(second, field(key)); };
    PlanDocument& plan = currentPlan();
    // The second instance is given what the list looks for: both export ticks, a parcel number and
    // the kind whose code is 2. The kind is stored as the classifier's text, so the code is first
    // translated.
    plan.setChecked(at("УУВыгрузитьУчасток"), true);
    plan.setChecked(at("УУЕЗВыгружать"), true);
    plan.setValue(at("УУНомерЗемУч"), "69:10:0000001:5");
    // The kind of code 2.
    const QString classifier = window->editorEngine().descriptions().ЗаклСправочник(field("УУЭтоСмежник"));
    plan.setValue(at("УУЭтоСмежник"), НайтиВКлассификатореТекст("2", classifier));
    ASSERT_FALSE(plan.value(at("УУЭтоСмежник")).isEmpty());
    QApplication::processEvents();
    // The caption is taken while the second instance's tab is still selected; the next step moves
    // to the first instance, whose caption would not match the entry.
    const QString caption = window->editorEngine().tabs()[window->editorEngine().selectedTab()].caption;
    ASSERT_TRUE(plan.ЭкземплярыРазделов(s, second));

    window->editorEngine().выбратьВкладкуКомандой(window->editorEngine().последняяВкладкаРаздела("УточняемыеУчастки") - 1);
    QApplication::processEvents();
    ASSERT_EQ(window->editorEngine().текущийЭкземпляр(), 1);
    const int list = field("УУВходящийВЕЗП");
    reveal(list);
    auto* combo = qobject_cast<QComboBox*>(control(list));
    ASSERT_NE(combo, nullptr);
    // Available as the plot of this tab would make it.
    combo->setEnabled(true);
    ASSERT_TRUE(focus(list));
    ASSERT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->itemText(0), caption + " - (69:10:0000001:5)");
    // The entry's data is the number of the instance it stands for, not its place in the list,
    // which is 0.
    EXPECT_EQ(combo->itemData(0).toInt(), 2);
    EXPECT_EQ(combo->currentText(), "") << "the field keeps its value";
}

namespace {

// Opens a list's drop-down with a click on its arrow and clicks the item with the mouse.
void pickWithMouse(QComboBox* combo, const QString& item) {
    // The click lands 6 pixels from the right edge at half height, so in a list 200 wide and 24
    // high it hits (194, 12), on the arrow and not in the text. A failed ASSERT in this helper
    // ends only the helper, and the calling test goes on.
    QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 6, combo->height() / 2));
    QAbstractItemView* view = combo->view();
    ASSERT_TRUE(modal::waitFor([view] { return view->isVisible(); }, QStringLiteral("the drop-down to open")));
    const int row = combo->findText(item, Qt::MatchExactly);
    ASSERT_GE(row, 0) << item.toStdString();
    const QRect place = view->visualRect(view->model()->index(row, combo->modelColumn()));
    // The drop-down takes no click in the moment it opens (as long as a double click would take, on
    // its own clock): a click it did not take, which picked nothing, is made again.
    bool picked = false;
    // activated tells a click that picked an item from one the drop-down ignored; watching the
    // text alone would miss picking the item already selected.
    const QMetaObject::Connection pick = QObject::connect(combo, &QComboBox::activated, combo, [&picked] { picked = true; });
    const bool taken = modal::waitFor(
        [&] {
            // The condition is polled, so each poll without a pick clicks again; once an item is
            // picked no further click is sent, as it could land on whatever lies under the closed
            // drop-down.
            if (!picked)
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, place.center());
            return picked;
        },
        QStringLiteral("the drop-down to take the click on «%1»").arg(item));
    // The handler writes to a local variable, so it is disconnected before the next ASSERT can
    // leave the function.
    QObject::disconnect(pick);
    ASSERT_TRUE(taken);
    ASSERT_TRUE(modal::waitFor([view] { return !view->isVisible(); }, QStringLiteral("the drop-down to close")));
    QApplication::processEvents();
}

}  // namespace

// A list rebuilt as it takes the focus (the coordinate systems of «Исходные») keeps the item
// picked with the mouse: the drop-down gives the focus back as it closes, which is no entering.
TEST_F(MainWindowFieldEvents, AnItemPickedWithTheMouseFromAListRebuiltOnFocusStays) {
    NEED_ACTIVE();
    PlanDocument& plan = currentPlan();
    TextGrid* systems = plan.grid(field("ИДСистемыКоординат"));
    ASSERT_NE(systems, nullptr);
    // Three rows are numbered 0 to 2, and the systems go into rows 1 and 2, hence the two entries
    // expected in the list below.
    systems->setRows(3);
    systems->setText(1, 1, "МСК-69");
    systems->setText(2, 1, "МСК-50");
    showSection("ОбразуемыеУчастки");
    // A formed plot the plan holds.
    const int s = window->editorEngine().текущийРаздел();
    if (!plan.ЭкземплярыРазделов(s, window->editorEngine().текущийЭкземпляр())) {
        QString name;
        SectionInstanceCommands(window->editorEngine()).ДобавитьРаздел(name, true);
        QApplication::processEvents();
    }
    // Worked out after the instance may have been added, because adding one can change which
    // instance is current.
    const int n = НомерЭлемента(window->editorEngine().текущийЭкземпляр(), field("ОУСистемаКоординат"));
    reveal(n);
    auto* combo = qobject_cast<QComboBox*>(control(n));
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(combo->isVisible());
    ASSERT_TRUE(combo->isEnabled());
    // From another field, then with the focus already in the list, three times over.
    window->tabBar()->setFocus();
    // Neighbouring items differ, so every pick changes the value. With the changed mark cleared
    // before each pick, finding it set afterwards shows that this very pick reached the plan.
    for (const QString& item : QStringList{"МСК-50", "МСК-69", "МСК-50"}) {
        SCOPED_TRACE(item.toStdString());
        plan.УстановитьПланИзменен(false);
        pickWithMouse(combo, item);
        EXPECT_EQ(plan.value(n), item);
        EXPECT_EQ(combo->currentText(), item);
        EXPECT_TRUE(plan.ПланИзменен());
        EXPECT_EQ(combo->count(), 2) << "the list holds the table's systems";
    }
}
