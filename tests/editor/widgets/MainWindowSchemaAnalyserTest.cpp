// The schema analyser as the main window opens it ("Открыть XSD-схему" of the Open button's
// menu) and the way from a schema node to the plan's field, column or absent section.

#include "editor/SectionEditorEngine.h"
#include "editor/widgets/CommandBar.h"
#include "editor/widgets/GridView.h"
#include "mainwindow/widgets/MainWindow.h"
#include "mainwindow/widgets/SchemaPlanLink.h"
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
        SchemaPlanLink link(window);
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

}  // namespace main_window_schema_test
}  // namespace
