// The schema analyser as the main window opens it ("Открыть XSD-схему" of the Open button's
// menu) and the way from a schema node to the plan's field, column or absent section.

#include "editor/SectionEditorEngine.h"
#include "editor/widgets/CommandBar.h"
#include "editor/widgets/GridView.h"
#include "editor/widgets/MainWindow.h"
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
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"
#include "support/WidgetDriving.h"
#include "tools/SchemaNavigation.h"
#include "tools/widgets/SchemaAnalyserWindow.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace main_window_schema_test {

// The first node whose match (field or column record) satisfies `wanted`; -1 when none.
int nodeWhere(SchemaAnalyserWindow& analyser, const std::function<bool(const ЗаписьУзла&)>& wanted) {
    const auto& nodes = analyser.analyser().дерево().узлы();
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].caption.startsWith("Type") || nodes[i].caption.startsWith("base"))
            continue;
        const ЗаписьУзла match = НайтиЗаписьУзла(ПутьУзлаДерева(nodes, int(i)), "MP");
        if (match.найдена() && wanted(match))
            return int(i);
    }
    return -1;
}

bool hasTab(MainWindow& window, int section) {
    for (const SectionTab& tab : window.editorEngine().tabs())
        if (tab.section == section)
            return true;
    return false;
}

void pressOnNode(SchemaAnalyserWindow& analyser, int node, Qt::Key key) {
    QTreeWidgetItem* item = analyser.itemOf(node);
    analyser.tree()->setCurrentItem(item);
    analyser.tree()->scrollToItem(item);
    analyser.tree()->setFocus();
    QTest::keyClick(analyser.tree(), key);
}

// Opens the analyser from the Open button's drop-down menu, as the engineer does.
SchemaAnalyserWindow* openFromTheMenu(MainWindow& window) {
    QAction* open = window.commandTable().button("Open");
    QAction* item = window.commandTable().item("keyXCD");
    if (!open || !open->menu() || !item)
        return nullptr;
    EXPECT_EQ(item->text(), "Открыть XSD-схему");
    auto* button = qobject_cast<QToolButton*>(window.commandBar()->widgetForAction(open));
    QMenu* menu = open->menu();
    menu->popup(button ? button->mapToGlobal(QPoint(0, button->height())) : QPoint(0, 0));
    if (!QTest::qWaitForWindowExposed(menu))
        return nullptr;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    modal::waitFor([&window] { return window.findChild<SchemaAnalyserWindow*>() != nullptr; }, 10000);
    return window.findChild<SchemaAnalyserWindow*>();
}

TEST(MainWindowSchemaAnalyser, OpensTheGenerationsSchemaAndGoesToItsFields) {
    RealDialogs dialogs;
    SettingsStore::setValue("Settings", "ShowOnStart", "0");
    MainWindow window;
    window.resize(1200, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(ВерсияXML(), 8);
    SchemaAnalyserWindow* analyser = openFromTheMenu(window);
    ASSERT_NE(analyser, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(analyser));
    EXPECT_EQ(analyser->windowTitle(), "Просмотр схемы MP v.08");
    EXPECT_FALSE(analyser->isModal());
    EXPECT_EQ(statusSink().currentStatus(), "Готово.");
    analyser->move(window.geometry().right() - analyser->width(), window.geometry().top() + 60);

    // A field of a section that has its tab, other than the one shown: its tab, the field in
    // view and focused.
    SectionEditorEngine& engine = window.editorEngine();
    const int shown = engine.текущийРаздел();
    const int fieldNode = nodeWhere(*analyser, [&](const ЗаписьУзла& m) {
        const int s = НомерРаздела(ЗаклРаздел(m.запись));
        QWidget* value = window.sectionEditor()->Элемент(НомерЭлемента(1, m.запись), 0);
        return !m.графа && s != shown && hasTab(window, s) && qobject_cast<QLineEdit*>(value)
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
    pressOnNode(*analyser, fieldNode, Qt::Key_F12);
    EXPECT_EQ(engine.текущийРаздел(), НомерРаздела(ЗаклРаздел(field.запись)));
    QWidget* value = window.sectionEditor()->Элемент(НомерЭлемента(1, field.запись), 0);
    EXPECT_EQ(window.focusWidget(), value);
    EXPECT_TRUE(value->isVisible());
    Снимок(&window, "schema-analyser-main-window-field");
    modal::screenshot("schema-analyser-over-main-window", analyser);

    // A column of a table in a present section: the table's grid, its column selected.
    const int columnNode = nodeWhere(*analyser, [&](const ЗаписьУзла& m) {
        if (!m.графа)
            return false;
        const int t = НомерЗакладки(ГрафТаблица(m.запись));
        return t >= 0 && hasTab(window, НомерРаздела(ЗаклРаздел(t)))
               && window.sectionEditor()->gridOf(НомерЭлемента(1, t)) != nullptr;
    });
    if (columnNode >= 0) {
        const ЗаписьУзла column = НайтиЗаписьУзла(ПутьУзлаДерева(nodes, columnNode), "MP");
        const int t = НомерЗакладки(ГрафТаблица(column.запись));
        pressOnNode(*analyser, columnNode, Qt::Key_F12);
        EXPECT_EQ(engine.текущийРаздел(), НомерРаздела(ЗаклРаздел(t)));
        TextGrid* grid = window.sectionEditor()->gridOf(НомерЭлемента(1, t))->grid();
        int k = 0;
        for (int c = 1; c < grid->cols(); ++c)
            if (grid->text(0, c) == ГрафНадпись(column.запись))
                k = c;
        if (k > 0) {
            EXPECT_EQ(grid->col, k);
            EXPECT_EQ(grid->colSel, k);
            EXPECT_EQ(grid->rowSel, grid->rows() - 1);
        }
    }

    // A field of a section the plan has not added: the message names it; nothing moves.
    const int absentNode = nodeWhere(*analyser, [&](const ЗаписьУзла& m) {
        return !m.графа && !hasTab(window, НомерРаздела(ЗаклРаздел(m.запись)));
    });
    ASSERT_GE(absentNode, 0);
    const ЗаписьУзла absent = НайтиЗаписьУзла(ПутьУзлаДерева(nodes, absentNode), "MP");
    const int before = engine.текущийРаздел();
    QStringList messages;
    {
        modal::Watch watch([&messages](QWidget* up) {
            if (auto* box = qobject_cast<QMessageBox*>(up)) {
                messages << box->text();
                modal::click(box, "ОК");
            }
            return false;
        });
        pressOnNode(*analyser, absentNode, Qt::Key_F12);
    }
    EXPECT_EQ(messages, QStringList{"Невозможно перейти к элементу  \"" + ЗаклНадпись(absent.запись).trimmed()
                                    + "\" , так как раздел \"" + ЗаклРаздел(absent.запись).trimmed()
                                    + "\" не добавлен."});
    EXPECT_EQ(engine.текущийРаздел(), before);
    analyser->close();
}

}  // namespace main_window_schema_test
}  // namespace
