// The schema analyser as the main window opens it ("Открыть XSD-схему" of the Open button's
// menu) and the way from a schema node to the plan's field, column or absent section.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QInputDialog>
#include <QGroupBox>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <source_location>

#include "editor/SectionEditorEngine.h"
#include "editor/SectionInstanceCommands.h"
#include "editor/widgets/CommandBar.h"
#include "editor/widgets/GridView.h"
#include "mainwindow/widgets/MainWindow.h"
#include "mainwindow/widgets/SchemaAnalyserInWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "model/DescriptionTables.h"
#include "model/HelpTexts.h"
#include "model/SectionTable.h"
#include "model/XmlVersion.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/SettingsStore.h"
#include "platform/StatusSink.h"
#include "support/DialogDriver.h"
#include "support/EventLoopTurns.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"
#include "support/ThreadClock.h"
#include "support/Waits.h"
#include "support/WidgetDriving.h"
#include "tools/SchemaNavigation.h"
#include "tools/SchemaAnalyser.h"
#include "tools/widgets/SchemaAnalyserWindow.h"
#include "platform/ScriptedPrompter.h"
#include "app/Globals.h"
#include "../../tools/SchemaFixtures.h"

namespace {

// The processor time a walk stopped by the user may still spend on its thread before it has
// unwound: a look at the stop between two steps costs microseconds, a walk that missed the stop
// goes on for seconds.
constexpr qint64 kStoppedWalkMs = 250;

namespace main_window_schema_test {

// Lets the event loop turn `count` more times (a stretch of the window's events after a step,
// however slow the machine); false, the wait's failure reported at the caller's line, when they
// did not come within a moment.
bool waitForTurns(const EventLoopTurns& turns, int count, const std::source_location where = std::source_location::current()) {
    const int until = turns.turns() + count;
    return modal::waitFor([&] { return turns.turns() >= until; }, QStringLiteral("%1 turns of the event loop").arg(count),
                          modal::kAMomentMs, where);
}

// The first node whose match (field or column record) satisfies `wanted`; -1 when none.
// The tree is built as its branches open: each branch is opened (and closed again) on the way.
int nodeWhere(SchemaAnalyserWindow& analyser, const std::function<bool(const ЗаписьУзла&)>& wanted) {
    const auto& nodes = analyser.analyser().дерево().узлы();
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (analyser.analyser().дерево().отложен(int(i))) {
            analyser.itemOf(int(i))->setExpanded(true);
            analyser.itemOf(int(i))->setExpanded(false);
        }
        if (nodes[i].caption.startsWith("Type") || nodes[i].caption.startsWith("base"))
            continue;
        const ЗаписьУзла match = НайтиЗаписьУзла(ПутьУзлаДерева(nodes, int(i)), "MP");
        if (match.найдена() && wanted(match))
            return int(i);
    }
    return -1;
}

// Whether the plan holds the first instance of the section.
bool added(int section) { return currentPlan().ЭкземплярыРазделов(section, 1); }

// Presses the key on the node; the texts of the message boxes it brings up (each answered ОК).
QStringList pressOnNode(SchemaAnalyserWindow& analyser, int node, Qt::Key key) {
    QTreeWidgetItem* item = analyser.itemOf(node);
    analyser.tree()->setCurrentItem(item);
    analyser.tree()->scrollToItem(item);
    analyser.tree()->setFocus();
    QStringList messages;
    modal::Driver watch([&messages](QWidget* up) {
        if (auto* box = qobject_cast<QMessageBox*>(up)) {
            messages << box->text();
            modal::click(box, "ОК");
        }
        return false;
    });
    QTest::keyClick(analyser.tree(), key);
    return messages;
}

// The control F12 lands in for field record d of the instance: its value box or grid; for a
// field that keeps its value in a hidden box (kind "Исправить"), the box of the next record
// that shows that value (its mode "1"), else the field's fill button.
QWidget* landingControl(MainWindow& window, int instance, int d) {
    SectionEditor* editor = window.sectionEditor();
    const int n = НомерЭлемента(instance, d);
    if (ЗаклВид(d) != "Исправить")
        return editor->Элемент(n, 0);
    if (d + 1 < ЧислоЗакладок() && ЗаклРежим(d + 1) == "1")
        return editor->Элемент(n + 1, 0);
    return editor->Элемент(n, 3);
}

// Whether the keyboard focus is in the control (or in a part of it, a list's text box) and
// the control lies whole inside the visible area of the section's page.
::testing::AssertionResult landedIn(MainWindow& window, QWidget* control) {
    if (!control)
        return ::testing::AssertionFailure() << "the field has no control";
    const auto inside = [control] {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == control || control->isAncestorOf(focus));
    };
    modal::waitFor(inside, QStringLiteral("the focus in %1").arg(control->objectName()));
    if (!inside()) {
        QWidget* focus = QApplication::focusWidget();
        return ::testing::AssertionFailure() << "the focus is on " << (focus ? focus->objectName() : QStringLiteral("nothing")).toStdString()
                                             << ", not on " << control->objectName().toStdString();
    }
    if (!control->isVisible())
        return ::testing::AssertionFailure() << control->objectName().toStdString() << " is not shown";
    QWidget* page = window.sectionEditor()->page();
    const QRect place(control->mapTo(page, QPoint(0, 0)), control->size());
    if (!page->rect().contains(place))
        return ::testing::AssertionFailure() << control->objectName().toStdString() << " at " << place.y() << ".." << place.bottom()
                                             << " lies outside the page of height " << page->height();
    return ::testing::AssertionSuccess();
}

// Clicks "Открыть XSD-схему" in the Open button's drop-down menu, as the engineer does.
bool clickTheMenuItem(MainWindow& window) {
    QAction* open = window.commandTable().button("Open");
    QAction* item = window.commandTable().item("keyXCD");
    if (!open || !open->menu() || !item)
        return false;
    EXPECT_EQ(item->text(), "Открыть XSD-схему");
    auto* button = qobject_cast<QToolButton*>(window.commandBar()->widgetForAction(open));
    QMenu* menu = open->menu();
    menu->popup(button ? button->mapToGlobal(QPoint(0, button->height())) : QPoint(0, 0));
    if (!QTest::qWaitForWindowExposed(menu, modal::kAMomentMs))
        return false;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    return true;
}

// Opens the analyser from the Open button's drop-down menu, as the engineer does.
SchemaAnalyserWindow* openFromTheMenu(MainWindow& window) {
    if (!clickTheMenuItem(window))
        return nullptr;
    modal::waitFor([&window] { return window.findChild<SchemaAnalyserWindow*>() != nullptr; },
                   QStringLiteral("the schema analyser's window"));
    return window.findChild<SchemaAnalyserWindow*>();
}

TEST(MainWindowSchemaAnalyser, OpensTheGenerationsSchemaAndGoesToItsFields) {
    RealDialogs dialogs;
    SettingsStore::setValue("Settings", "ShowOnStart", "0");
    MainWindow window;
    window.resize(1200, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, modal::kAMomentMs));
    ASSERT_EQ(ВерсияXML(), 8);
    SchemaAnalyserWindow* analyser = openFromTheMenu(window);
    ASSERT_NE(analyser, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(analyser, modal::kAMomentMs));
    EXPECT_EQ(analyser->windowTitle(), "Просмотр схемы MP v.08");
    EXPECT_FALSE(analyser->isModal());
    EXPECT_EQ(statusSink().currentStatus(), "Готово.");
    analyser->move(window.geometry().right() - analyser->width(), window.geometry().top() + 60);

    // A field of a section the plan holds, other than the one shown: its tab, the field in
    // view and focused. The section of formed plots is added first.
    SectionEditorEngine& engine = window.editorEngine();
    const int shown = engine.текущийРаздел();
    currentPlan().УстановитьЭкземпляр(РазделОбразуемыеУчастки, 1, true);
    const int fieldNode = nodeWhere(*analyser, [&](const ЗаписьУзла& m) {
        const int s = НомерРаздела(ЗаклРаздел(m.запись));
        QWidget* value = window.sectionEditor()->Элемент(НомерЭлемента(1, m.запись), 0);
        return !m.графа && s != shown && added(s) && qobject_cast<QLineEdit*>(value)
               && !найтиПодсказку(ЗаклИмя(m.запись)).isEmpty();
    });
    ASSERT_GE(fieldNode, 0);
    const auto& nodes = analyser->analyser().дерево().узлы();
    const ЗаписьУзла field = НайтиЗаписьУзла(ПутьУзлаДерева(nodes, fieldNode), "MP");
    // Its hint: the label's caption, then the help text.
    QTreeWidgetItem* item = analyser->itemOf(fieldNode);
    analyser->tree()->scrollToItem(item);
    QTest::mouseClick(analyser->tree()->viewport(), Qt::LeftButton, {}, analyser->tree()->visualItemRect(item).center());
    const QString label = qobject_cast<QLabel*>(window.sectionEditor()->Элемент(НомерЭлемента(1, field.запись), 1))->text();
    EXPECT_TRUE(analyser->hintBox()->toPlainText().startsWith(label + "\n    ")) << analyser->hintBox()->toPlainText().toStdString();
    EXPECT_EQ(pressOnNode(*analyser, fieldNode, Qt::Key_F12), QStringList{});
    EXPECT_EQ(engine.текущийРаздел(), НомерРаздела(ЗаклРаздел(field.запись)));
    QWidget* value = window.sectionEditor()->Элемент(НомерЭлемента(1, field.запись), 0);
    EXPECT_EQ(window.focusWidget(), value);
    EXPECT_TRUE(value->isVisible());
    Снимок(&window, "schema-analyser-main-window-field");
    modal::screenshot("schema-analyser-over-main-window", analyser);

    // A column: the registry schema's column paths are relative to their table's rows, so the
    // way to a column is taken here directly: the table's tab, its grid, the column selected.
    int table = -1;
    for (int d = 0; d < ЧислоЗакладок() && table < 0; ++d)
        if (added(НомерРаздела(ЗаклРаздел(d))) && window.sectionEditor()->gridOf(НомерЭлемента(1, d)))
            table = d;
    ASSERT_GE(table, 0);
    {
        SchemaAnalyserInWindow link(window);
        TextGrid* grid = window.sectionEditor()->gridOf(НомерЭлемента(1, table))->grid();
        ASSERT_GT(grid->cols(), 2);
        const QString header = grid->text(0, 2);
        link.выделитьГрафу(НомерРаздела(ЗаклРаздел(table)), 1, table, header);
        EXPECT_EQ(engine.текущийРаздел(), НомерРаздела(ЗаклРаздел(table)));
        EXPECT_EQ(grid->row, 0);
        EXPECT_EQ(grid->col, 2);
        EXPECT_EQ(grid->colSel, 2);
        EXPECT_EQ(grid->rowSel, grid->rows() - 1);
    }

    // A field of a section the plan has not added: the message names it; nothing moves.
    const int absentNode = nodeWhere(*analyser, [&](const ЗаписьУзла& m) {
        return !m.графа && !added(НомерРаздела(ЗаклРаздел(m.запись)));
    });
    ASSERT_GE(absentNode, 0);
    const ЗаписьУзла absent = НайтиЗаписьУзла(ПутьУзлаДерева(nodes, absentNode), "MP");
    const int before = engine.текущийРаздел();
    const QStringList messages = pressOnNode(*analyser, absentNode, Qt::Key_F12);
    EXPECT_EQ(messages, QStringList{"Невозможно перейти к элементу  \"" + ЗаклНадпись(absent.запись).trimmed()
                                    + "\" , так как раздел \"" + ЗаклРаздел(absent.запись).trimmed()
                                    + "\" не добавлен."});
    EXPECT_EQ(engine.текущийРаздел(), before);
    analyser->close();
    currentPlan().УстановитьЭкземпляр(РазделОбразуемыеУчастки, 1, false);
}

// A main window over a plan of generation 08, shown.
struct ShownMainWindow {
    ShownMainWindow() {
        SettingsStore::setValue("Settings", "ShowOnStart", "0");
        window.resize(1200, 800);
        window.show();
    }
    RealDialogs dialogs;
    MainWindow window;
};

// Schemas whose tree holds millions of nodes, every type small (six types each holding ten
// elements of the next; three types of 999 elements each): the analyser opens through the
// menu with the root's level and builds each branch as it opens, the window's thread never
// working long without its events (EventLoopTurns); the deepest level is reached by opening a node
// of each level.
TEST(MainWindowSchemaAnalyser, SchemasOfMillionsOfNodesOpenWithoutFreezingTheProgram) {
    const QString path = ПапкаПрограммы() + "/xml/08/MP_v08.xsd";
    const struct {
        int types, elements;
    } cases[] = {{6, 10}, {3, 999}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elements);
        schema_fixtures::writeFile(path, schema_fixtures::schemaText(schema_fixtures::typesHoldingTypes(c.types, c.elements)));
        ShownMainWindow shown;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.window, modal::kAMomentMs));
        const EventLoopTurns turns;
        SchemaAnalyserWindow* analyser = openFromTheMenu(shown.window);
        ASSERT_NE(analyser, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(analyser, modal::kAMomentMs));
        waitForTurns(turns, 3);
        EXPECT_LT(turns.longestStretchMs(), EventLoopTurns::kAnsweringMs) << "the tree held the program";
        QTreeWidgetItem* item = analyser->tree()->topLevelItem(0);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->childCount(), c.elements);
        // Down to the last type's strings, one node of each level opened.
        for (int level = 0; level < c.types; ++level) {
            item = item->child(item->childCount() - 1);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
            analyser->tree()->setCurrentItem(item);
            analyser->tree()->setFocus();
            QTest::keyClick(analyser->tree(), Qt::Key_Right);
            EXPECT_TRUE(modal::waitFor([&] { return item->isExpanded(); },
                                       QStringLiteral("the branch of level %1 open").arg(level)));
            EXPECT_LT(turns.longestStretchMs(), EventLoopTurns::kAnsweringMs) << "a branch at level " << level << " held the program";
        }
        // The last type's element: its type described, no more content.
        EXPECT_EQ(item->childCount(), 1);
        EXPECT_EQ(item->child(0)->text(0), "Type: string");
        analyser->tree()->scrollToItem(item->child(0));
        Снимок(analyser, QStringLiteral("schema-analyser-large-schema-%1").arg(c.elements));
        EXPECT_LT(analyser->analyser().дерево().узлы().size(), size_t(c.elements * (c.types + 2) + 100));
        analyser->close();
        QApplication::processEvents();
    }
    QFile::remove(path);
}

// «Отмена» of a long compile, opened through the menu: no window, and the status line keeps
// what the analyser said.
TEST(MainWindowSchemaAnalyser, CancellingTheCompileLeavesItsStatus) {
    const QString path = ПапкаПрограммы() + "/xml/08/MP_v08.xsd";
    schema_fixtures::writeFile(path, schema_fixtures::schemaText(schema_fixtures::slowWithinTheBounds()));
    ShownMainWindow shown;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.window, modal::kAMomentMs));
    bool progressShown = false;
    modal::Driver cancel([&](QWidget* up) {
        if (up->objectName() != "schemaCompileProgress")
            return false;
        progressShown = true;
        // «Отмена» once the progress window shows while the compile runs.
        modal::when(up, [up] { return up->isVisible() && statusSink().currentStatus() == "Идет загрузка XSD-схемы..."; },
                    [up] { modal::click(up, "Отмена"); }, 30000);
        return true;
    }, modal::Progress::Answered);
    ASSERT_TRUE(clickTheMenuItem(shown.window));
    modal::waitFor([&] { return progressShown && statusSink().currentStatus() == "Открытие схемы отменено."; },
                   QStringLiteral("the compile cancelled"));
    EXPECT_TRUE(progressShown);
    EXPECT_EQ(shown.window.findChild<SchemaAnalyserWindow*>(), nullptr);
    EXPECT_EQ(statusSink().currentStatus(), "Открытие схемы отменено.");
    QFile::remove(path);
}

// The registry's schema of generation 08 put where the program looks for it (taken away at the
// end) and the main window shown over a plan that holds the formed plots' first instance;
// `folder` is empty when the registry is not here.
struct RegistrySchemaWindow {
    RegistrySchemaWindow() {
        if (!QFileInfo::exists(registry))
            return;
        folder = ПапкаПрограммы() + "/xml/08";
        QDir().mkpath(folder);
        for (const QFileInfo& f : QDir(registry).entryInfoList(QDir::Files))
            QFile::copy(f.absoluteFilePath(), folder + "/" + f.fileName());
        currentPlan().УстановитьЭкземпляр(РазделОбразуемыеУчастки, 1, true);
    }
    ~RegistrySchemaWindow() {
        currentPlan().УстановитьЭкземпляр(РазделОбразуемыеУчастки, 2, false);
        currentPlan().УстановитьЭкземпляр(РазделОбразуемыеУчастки, 1, false);
        if (!folder.isEmpty())
            QDir(folder).removeRecursively();
    }
    const QString registry = QStringLiteral(TESSERA_SHARED_DIR) + "/registry/schemas/MP_v08";
    QString folder;
    ShownMainWindow shown;
};

// The registry's schema of generation 08: a field deep in the tree, in a branch nobody opened,
// is found by the search (Ctrl+F), and F12 takes the main window to its section.
TEST(MainWindowSchemaAnalyser, SearchAndJumpReachAFieldDeepInTheRegistrySchema) {
    RegistrySchemaWindow over;
    if (over.folder.isEmpty())
        GTEST_SKIP() << "the registry schemas are not here: " << over.registry.toStdString();
    MainWindow& window = over.shown.window;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, modal::kAMomentMs));
    // A field deep down, whose caption no other node has, of a section the plan holds: found
    // in a tree of its own, opened whole.
    QString sought;
    ЗаписьУзла field;
    int depth = 0;
    {
        ScriptedPrompter quiet;
        АнализаторСхемы whole;
        ASSERT_TRUE(whole.Загрузить(14));
        schema_fixtures::openAll(whole.дерево());
        const auto& nodes = whole.дерево().узлы();
        QHash<QString, int> uses;
        for (const УзелСхемы& n : nodes)
            ++uses[n.caption];
        for (size_t i = 0; i < nodes.size(); ++i) {
            int d = 0;
            for (int up = nodes[i].parent; up >= 0; up = nodes[size_t(up)].parent)
                ++d;
            const ЗаписьУзла m = НайтиЗаписьУзла(ПутьУзлаДерева(nodes, int(i)), "MP");
            if (d > depth && uses.value(nodes[i].caption) == 1 && !nodes[i].caption.startsWith("A") && m.найдена() && !m.графа &&
                added(НомерРаздела(ЗаклРаздел(m.запись))) &&
                qobject_cast<QLineEdit*>(window.sectionEditor()->Элемент(НомерЭлемента(1, m.запись), 0)) &&
                window.sectionEditor()->Элемент(НомерЭлемента(1, m.запись), 0)->isEnabled() &&
                !найтиПодсказку(ЗаклИмя(m.запись)).isEmpty()) {
                depth = d;
                sought = nodes[i].caption;
                field = m;
            }
        }
    }
    ASSERT_FALSE(sought.isEmpty());
    EXPECT_GE(depth, 4);
    SchemaAnalyserWindow* analyser = openFromTheMenu(window);
    ASSERT_NE(analyser, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(analyser, modal::kAMomentMs));
    EXPECT_TRUE(analyser->tree()->findItems(sought, Qt::MatchExactly | Qt::MatchRecursive).isEmpty()) << "not built yet";
    analyser->tree()->setFocus();
    modal::Driver typing([&sought](QWidget* up) {
        if (qobject_cast<QInputDialog*>(up))
            modal::typeAndAccept(up, sought);
        return false;
    });
    QTest::keyClick(analyser->tree(), Qt::Key_F, Qt::ControlModifier);
    modal::waitFor([&] { return analyser->tree()->currentItem() && analyser->tree()->currentItem()->text(0) == sought; },
                   QStringLiteral("the node found"));
    ASSERT_NE(analyser->tree()->currentItem(), nullptr);
    EXPECT_EQ(analyser->tree()->currentItem()->text(0), sought);
    EXPECT_EQ(pressOnNode(*analyser, analyser->nodeOf(analyser->tree()->currentItem()), Qt::Key_F12), QStringList{});
    EXPECT_EQ(window.editorEngine().текущийРаздел(), НомерРаздела(ЗаклРаздел(field.запись)));
    EXPECT_TRUE(landedIn(window, landingControl(window, 1, field.запись)));
    // The node found is the field's: its way from the root names the same record.
    const int found = analyser->nodeOf(analyser->tree()->currentItem());
    EXPECT_EQ(НайтиЗаписьУзла(ПутьУзлаДерева(analyser->analyser().дерево().узлы(), found), "MP").запись, field.запись);
    analyser->close();
}


// F12 on nodes of the registry's schema, each in a section other than the one shown: the
// section's tab, and the field's control on the page with the focus: a plain text field far
// down its section, of a tab never shown before; a table (its grid); a field whose value box
// stays hidden (the box of the next record that shows its value); a field of a section
// whose only instance is the second.
TEST(MainWindowSchemaAnalyser, F12LandsInTheFieldShownOnThePageWithTheFocus) {
    RegistrySchemaWindow over;
    if (over.folder.isEmpty())
        GTEST_SKIP() << "the registry schemas are not here: " << over.registry.toStdString();
    MainWindow& window = over.shown.window;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, modal::kAMomentMs));
    SectionEditorEngine& engine = window.editorEngine();
    SchemaAnalyserWindow* analyser = openFromTheMenu(window);
    ASSERT_NE(analyser, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(analyser, modal::kAMomentMs));
    const auto offset = [](int d) { return d - НачалоРаздела(НомерРаздела(ЗаклРаздел(d))); };
    const auto text = [](int d) { return ЗаклВид(d) == "Текст" && ЗаклРежим(d) != "1"; };
    const struct {
        const char* what;
        std::function<bool(int d)> wanted;
        bool onlySecondInstance;
    } cases[] = {
        {"a text field far down a tab never shown", [&](int d) { return text(d) && offset(d) >= 30; }, false},
        {"a table", [](int d) { return ЗаклВид(d) == "Таблица"; }, false},
        {"a field whose value box stays hidden",
         [](int d) { return ЗаклВид(d) == "Исправить" && d + 1 < ЧислоЗакладок() && ЗаклРежим(d + 1) == "1"; }, false},
        {"a text field of a second instance",
         [&](int d) { return text(d) && НомерРаздела(ЗаклРаздел(d)) == РазделОбразуемыеУчастки && offset(d) >= 10; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.onlySecondInstance) {
            // The formed plots' second instance added by its command, the first taken away.
            engine.выбратьВкладку(engine.последняяВкладкаРаздела("ОбразуемыеУчастки"));
            for (int added = 0; added < 2 && !currentPlan().ЭкземплярыРазделов(РазделОбразуемыеУчастки, 2); ++added) {
                QString name;
                ASSERT_TRUE(SectionInstanceCommands(engine).ДобавитьРаздел(name, true));
            }
            ASSERT_TRUE(currentPlan().ЭкземплярыРазделов(РазделОбразуемыеУчастки, 2));
            currentPlan().УстановитьЭкземпляр(РазделОбразуемыеУчастки, 1, false);
            engine.ПостроитьРаздел(true, -1);
        }
        // The first tab shown: each case's field lies in another section.
        engine.выбратьВкладку(0);
        const int node = nodeWhere(*analyser, [&](const ЗаписьУзла& m) {
            const int s = НомерРаздела(ЗаклРаздел(m.запись));
            return !m.графа && s != engine.текущийРаздел() && added(s) == !c.onlySecondInstance && c.wanted(m.запись);
        });
        ASSERT_GE(node, 0);
        const int d = НайтиЗаписьУзла(ПутьУзлаДерева(analyser->analyser().дерево().узлы(), node), "MP").запись;
        analyser->activateWindow();
        EXPECT_EQ(pressOnNode(*analyser, node, Qt::Key_F12), QStringList{});
        EXPECT_EQ(engine.текущийРаздел(), НомерРаздела(ЗаклРаздел(d)));
        const int instance = c.onlySecondInstance ? 2 : 1;
        EXPECT_EQ(engine.текущийЭкземпляр(), instance);
        EXPECT_TRUE(landedIn(window, landingControl(window, instance, d))) << ЗаклИмя(d).toStdString();
        Снимок(&window, QStringLiteral("schema-analyser-f12-%1").arg(ЗаклИмя(d)));
    }
    analyser->close();
}

// The schema of a file of tests/data/tools put where the program looks for generation 08's
// (taken away at the end).
struct GrowingSchema {
    explicit GrowingSchema(const char* name) {
        QFile::remove(path);
        QDir().mkpath(QFileInfo(path).absolutePath());
        EXPECT_TRUE(QFile::copy(QStringLiteral(TESSERA_TEST_DATA_DIR "/tools/") + name, path)) << name;
    }
    ~GrowingSchema() { QFile::remove(path); }
    const QString path = ПапкаПрограммы() + "/xml/08/MP_v08.xsd";
};

// The progress window of the analyser's search when it shows; nullptr before.
QWidget* searchProgress(QWidget* analyser) {
    auto* progress = analyser ? analyser->findChild<QWidget*>(QStringLiteral("schemaCompileProgress")) : nullptr;
    return progress && progress->isVisible() ? progress : nullptr;
}

// A search for a name the schema does not hold, in schemas whose trees grow by billions of nodes
// (eight types of twenty elements of the next, sixteen of four): it runs on a thread of its own
// while the program's windows answer (their thread never works long without its events), its
// progress window comes up, and «Отмена» once it has worked a while frees the analyser: the
// stopped walk takes no further step (its thread's processor time after the stop is a moment's)
// and the tree is free again when it has unwound, the window's events running meanwhile. Then the
// program opens the schema again, and its windows close.
TEST(MainWindowSchemaAnalyser, CancellingASearchFreesTheWindowAtOnce) {
    for (const char* file : {"eight-levels-of-twenty.xsd", "sixteen-levels-of-four.xsd"}) {
        SCOPED_TRACE(file);
        GrowingSchema schema(file);
        ShownMainWindow shown;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.window, modal::kAMomentMs));
        SchemaAnalyserWindow* analyser = openFromTheMenu(shown.window);
        ASSERT_NE(analyser, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(analyser, modal::kAMomentMs));
        analyser->tree()->setCurrentItem(analyser->tree()->topLevelItem(0));
        // The processor time of the search's thread when the search was asked and when «Отмена»
        // was pressed; -1 before.
        qint64 asked = -1, workedAtTheStop = -1;
        int turnsAtTheStop = 0;
        bool progress = false;
        modal::Driver answer([&](QWidget* up) {
            if (qobject_cast<QInputDialog*>(up)) {
                asked = othersProcessorMs();
                modal::typeAndAccept(up, "ИмяКоторогоНетВСхеме");
            }
            return false;
        });
        const EventLoopTurns turns;
        // The search's progress window (no modal one: the analyser's close button stays free),
        // «Отмена» once the search has worked a while beside the window's answering events.
        modal::when(
            analyser, [&] { return searchProgress(analyser) && asked >= 0 && othersProcessorMs() - asked >= 300; },
            [&] {
                progress = true;
                Снимок(searchProgress(analyser), "schema-analyser-search-progress");
                workedAtTheStop = othersProcessorMs();
                turnsAtTheStop = turns.turns();
                modal::click(searchProgress(analyser), "Отмена");
            });
        analyser->tree()->setFocus();
        QTest::keyClick(analyser->tree(), Qt::Key_F, Qt::ControlModifier);
        ASSERT_TRUE(modal::waitFor([&] { return workedAtTheStop >= 0 && analyser->tree()->isEnabled(); },
                                   QStringLiteral("the tree free after «Отмена»")));
        const qint64 workedAfterTheStop = othersProcessorMs() - workedAtTheStop;
        EXPECT_TRUE(progress);
        EXPECT_GE(turnsAtTheStop, 5) << "the window's events ran while the search worked";
        EXPECT_LT(workedAfterTheStop, kStoppedWalkMs) << "the stopped search went on working";
        waitForTurns(turns, 5);
        EXPECT_LT(turns.longestStretchMs(), EventLoopTurns::kAnsweringMs) << "the search held the program's windows";
        EXPECT_EQ(analyser->tree()->currentItem(), analyser->tree()->topLevelItem(0)) << "the selection stays";
        EXPECT_TRUE(analyser->findChild<QToolBar*>()->isEnabled());
        analyser->close();
        QApplication::processEvents();
        EXPECT_EQ(shown.window.findChild<SchemaAnalyserWindow*>(), nullptr);
        // The program still opens a schema, and closes.
        SchemaAnalyserWindow* again = openFromTheMenu(shown.window);
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(again, modal::kAMomentMs));
        EXPECT_LT(turns.longestStretchMs(), EventLoopTurns::kAnsweringMs) << "the opening held the program's windows";
        again->close();
        EXPECT_TRUE(shown.window.close());
    }
}

// The analyser's close button during a search for a name the schema does not hold: no modal
// window stands in its way, the search stops (it takes no further step) and the window closes as
// soon as it has unwound, and the window's thread never works long without its events.
TEST(MainWindowSchemaAnalyser, TheCloseButtonDuringASearchStopsItAndClosesTheWindow) {
    GrowingSchema schema("eight-levels-of-twenty.xsd");
    ShownMainWindow shown;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.window, modal::kAMomentMs));
    QPointer<SchemaAnalyserWindow> analyser = openFromTheMenu(shown.window);
    ASSERT_NE(analyser, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(analyser, modal::kAMomentMs));
    analyser->tree()->setCurrentItem(analyser->tree()->topLevelItem(0));
    qint64 workedAtTheClose = -1;
    QWidget* blocking = nullptr;
    modal::Driver answer([&](QWidget* up) {
        if (qobject_cast<QInputDialog*>(up))
            modal::typeAndAccept(up, "ИмяКоторогоНетВСхеме");
        return false;
    });
    // The close button as the window manager presses it, once the progress shows.
    modal::when(analyser, [&] { return searchProgress(analyser) != nullptr; }, [&] {
        Снимок(analyser, "schema-analyser-search-progress-close");
        blocking = QApplication::activeModalWidget();
        workedAtTheClose = othersProcessorMs();
        analyser->windowHandle()->close();
    });
    const EventLoopTurns turns;
    analyser->tree()->setFocus();
    QTest::keyClick(analyser->tree(), Qt::Key_F, Qt::ControlModifier);
    const bool gone = modal::waitFor([&] { return analyser.isNull(); }, QStringLiteral("the analyser's window closed"));
    if (!gone) {
        // «Отмена» stops the search of a window that stayed, so that the test goes on.
        if (auto* progress = analyser->findChild<QWidget*>(QStringLiteral("schemaCompileProgress")))
            modal::click(progress, "Отмена");
        FAIL() << "the window stayed";
    }
    EXPECT_GE(workedAtTheClose, 0);
    EXPECT_LT(othersProcessorMs() - workedAtTheClose, kStoppedWalkMs) << "the stopped search went on working";
    EXPECT_EQ(blocking, nullptr) << "a modal window blocked the close button";
    EXPECT_LT(turns.longestStretchMs(), EventLoopTurns::kAnsweringMs) << "the search held the program's windows";
    EXPECT_EQ(shown.window.findChild<SchemaAnalyserWindow*>(), nullptr);
    EXPECT_TRUE(shown.window.close());
}

// «*» on the tree opens what can be shown without keeping the program waiting: the root of a
// schema whose tree grows by billions asks before it opens its first levels (as many as fit
// in 20 000 nodes), a branch of a few dozen nodes opens whole at once, and the window's thread
// never works long without its events.
TEST(MainWindowSchemaAnalyser, AsteriskOpensOnlyWhatIsAffordable) {
    GrowingSchema schema("eight-levels-of-twenty.xsd");
    ShownMainWindow shown;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.window, modal::kAMomentMs));
    SchemaAnalyserWindow* analyser = openFromTheMenu(shown.window);
    ASSERT_NE(analyser, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(analyser, modal::kAMomentMs));
    QTreeWidget* tree = analyser->tree();
    QTreeWidgetItem* root = tree->topLevelItem(0);
    const auto asterisk = [&](QTreeWidgetItem* item, const QString& button) {
        QStringList asked;
        modal::Driver answer([&](QWidget* up) {
            if (auto* box = qobject_cast<QMessageBox*>(up)) {
                asked << box->text().replace(QChar(0xA0), u' ');
                modal::screenshot("schema-analyser-expand-question", box);
                modal::click(box, button);
            }
            return false;
        });
        tree->setCurrentItem(item);
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Asterisk);
        modal::waitFor([&] { return tree->isEnabled(); }, QStringLiteral("the tree free again"));
        modal::waitForQueued();
        return asked;
    };
    const EventLoopTurns turns;
    // «Нет»: nothing opens.
    EXPECT_EQ(asterisk(root, "Нет"),
              QStringList{"В ветви «MP» больше 20 000 узлов: раскрыть ее всю сразу нельзя. Раскрыть ее первые уровни "
                          "(уровней: 3, узлов: 8 840)? Глубже ветви раскрываются по одной."});
    EXPECT_FALSE(root->child(0)->isExpanded());
    EXPECT_EQ(root->child(0)->childCount(), 0);
    // «Да»: three levels below the root open, the fourth waits.
    EXPECT_EQ(asterisk(root, "Да").size(), 1);
    EXPECT_LT(turns.longestStretchMs(), EventLoopTurns::kAnsweringMs) << "the branch held the program's windows";
    QTreeWidgetItem* level1 = root->child(19);
    ASSERT_TRUE(level1 && level1->isExpanded());
    ASSERT_EQ(level1->childCount(), 21);
    EXPECT_EQ(level1->child(0)->text(0), "Type: T1");
    QTreeWidgetItem* level2 = level1->child(20);
    EXPECT_TRUE(level2->isExpanded());
    ASSERT_EQ(level2->childCount(), 21);
    QTreeWidgetItem* level3 = level2->child(20);
    EXPECT_FALSE(level3->isExpanded());
    EXPECT_EQ(level3->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_LT(analyser->analyser().дерево().узлы().size(), size_t(20000));
    Снимок(analyser, "schema-analyser-expanded-levels");
    // Down to the seventh level by the arrow: its branch (twenty strings) opens whole at once.
    QTreeWidgetItem* item = level3;
    for (int level = 3; level < 7; ++level) {
        tree->setCurrentItem(item);
        QTest::keyClick(tree, Qt::Key_Right);
        ASSERT_EQ(item->childCount(), 21) << level;
        item = item->child(20);
    }
    EXPECT_EQ(asterisk(item, "Да"), QStringList{});
    EXPECT_TRUE(item->isExpanded());
    ASSERT_EQ(item->childCount(), 21);
    EXPECT_TRUE(item->child(20)->isExpanded());
    EXPECT_EQ(item->child(20)->child(0)->text(0), "Type: string");
    // Closed again, built whole: it opens whole at once.
    item->setExpanded(false);
    item->child(20)->setExpanded(false);
    EXPECT_EQ(asterisk(item, "Да"), QStringList{});
    EXPECT_TRUE(item->child(20)->isExpanded());
    EXPECT_LT(turns.longestStretchMs(), EventLoopTurns::kAnsweringMs) << "the branch held the program's windows";
    analyser->close();
}

// F12 on the node of a field that the rules of availability keep greyed: its tab and its row are
// shown, but the keyboard lands in no field (not in the first field of the tab, as before), and
// the status line says the field is not open for input.
TEST(MainWindowSchemaAnalyser, F12ToAGreyedFieldKeepsTheKeyboardOffTheFields) {
    RegistrySchemaWindow over;
    if (over.folder.isEmpty())
        GTEST_SKIP() << "the registry schemas are not here: " << over.registry.toStdString();
    MainWindow& window = over.shown.window;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, modal::kAMomentMs));
    SectionEditorEngine& engine = window.editorEngine();
    // The greyed text fields of the first instance of every section the plan holds.
    QSet<int> greyed;
    for (int tab = 0; tab < engine.tabs().size(); ++tab) {
        const SectionTab& t = engine.tabs()[tab];
        if (t.instance != 1 || !added(t.section))
            continue;
        engine.выбратьВкладку(tab);
        QApplication::processEvents();
        for (int d = НачалоРаздела(t.section); d < НачалоРаздела(t.section + 1); ++d)
            if (auto* box = qobject_cast<QLineEdit*>(window.sectionEditor()->Элемент(НомерЭлемента(1, d), 0)))
                if (!box->isEnabled())
                    greyed.insert(d);
    }
    ASSERT_FALSE(greyed.isEmpty()) << "no field of the plan is greyed";
    SchemaAnalyserWindow* analyser = openFromTheMenu(window);
    ASSERT_NE(analyser, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(analyser, modal::kAMomentMs));
    engine.выбратьВкладку(0);
    const int node = nodeWhere(*analyser, [&](const ЗаписьУзла& m) {
        return !m.графа && greyed.contains(m.запись) && НомерРаздела(ЗаклРаздел(m.запись)) != engine.текущийРаздел();
    });
    ASSERT_GE(node, 0);
    const int d = НайтиЗаписьУзла(ПутьУзлаДерева(analyser->analyser().дерево().узлы(), node), "MP").запись;
    analyser->activateWindow();
    EXPECT_EQ(pressOnNode(*analyser, node, Qt::Key_F12), QStringList{});
    EXPECT_EQ(engine.текущийРаздел(), НомерРаздела(ЗаклРаздел(d)));
    QWidget* box = window.sectionEditor()->Элемент(НомерЭлемента(1, d), 0);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isEnabled());
    EXPECT_TRUE(box->isVisible());
    // The main window's keyboard is on the field's caption (or on the page when the caption is
    // greyed too), on no field: what it types goes nowhere.
    QWidget* focus = window.focusWidget();
    QWidget* caption = window.sectionEditor()->Элемент(НомерЭлемента(1, d), 1);
    EXPECT_TRUE(focus && (focus == caption || focus == window.sectionEditor()->page()))
        << "the keyboard is in " << (focus ? focus->metaObject()->className() : "nothing") << " "
        << (focus ? focus->objectName().toStdString() : std::string());
    EXPECT_EQ(statusSink().currentStatus(), "Поле «" + ЗаклНадпись(d).trimmed() + "» сейчас недоступно для ввода.");
    Снимок(&window, "schema-analyser-f12-greyed-field");
    analyser->close();
}

}  // namespace main_window_schema_test
}  // namespace
