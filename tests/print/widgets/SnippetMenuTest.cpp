/*
 * Runs the snippet popup with real windows and mouse clicks: a test fills the text field, may
 * write the snippet file, pops the menu up, clicks an entry and reads the field back. The file at
 * path is the input and is read at popup, so it has to be written before popUp. One SnippetMenu
 * serves the whole test and keeps its actions between popups, which is why entries are looked up
 * by visibility.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

#include "model/SectionTable.h"
#include "support/HeldService.h"
#include "model/XmlOutput.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "platform/ScriptedPrompter.h"
#include "platform/TextFile.h"
#include "print/TextSnippets.h"
#include "print/widgets/SnippetMenu.h"
#include "support/FixtureDescriptions.h"
#include "support/QtPrinters.h"
#include "support/Waits.h"

namespace {

class RecordingXmlEditor final : public РедакторXML {
public:
    // The one call that leaves a trace, so opened holds just the paths passed on for editing.
    void ОткрытьФайл(const QString& путь) override { opened << путь; }
    void Открыть() override {}
    void Создать() override {}
    void ОткрытьНовоеОкно(const ОкноРедактораXML&, bool) override {}
    QStringList opened;
};

// A conclusion field over a plan with a customer, and the snippet menu popped up over it.
class SnippetMenuTest : public testing::Test {
protected:
    void SetUp() override {
        const int customer = d.addField(РазделТитульныйЛист, "Заказчик", "Текст");
        plan.УстановитьЧислоЭкземпляров(РазделТитульныйЛист, 1);
        plan.УстановитьЭкземпляр(РазделТитульныйЛист, 1, true);
        // The value a Заказчик placeholder in a snippet expands to.
        plan.createValue(НомерЭлемента(1, customer), "ООО Заря");
        field.resize(400, 200);
        field.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&field, modal::kAMomentMs));
        path = ФрагментыТекста::ПутьФайла();
    }
    void TearDown() override {
        // A test may end with its popup still open, as SurplusItemsAreHiddenAndNewOnesMade does;
        // it is closed here while the field still exists.
        if (menu.menu()->isVisible())
            menu.menu()->close();
    }
    void popUp() {
        menu.показать(&field, field.mapToGlobal(QPoint(10, 10)), path);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.menu(), modal::kAMomentMs));
    }
    QList<QAction*> visibleItems() const {
        QList<QAction*> items;
        for (QAction* a : menu.пункты())
            if (a->isVisible())
                items << a;
        return items;
    }
    void clickItem(QAction* item) {
        QTest::mouseClick(menu.menu(), Qt::LeftButton, {}, menu.menu()->actionGeometry(item).center());
    }

    FixtureDescriptions d;
    PlanDocument plan;
    QPlainTextEdit field;
    // Declared after the plan, descriptions and field it is given, so it is destroyed before them.
    SnippetMenu menu{plan, d, &field};
    QString path;
};

}  // namespace

TEST_F(SnippetMenuTest, TheDefaultSnippetIsCreatedAndInsertedAtTheCaret) {
    ASSERT_FALSE(QFileInfo::exists(path));
    field.setPlainText("Начало. Конец.");
    QTextCursor cursor = field.textCursor();
    // Начало. and its space take 8 characters, so position 8 stands right before Конец.
    cursor.setPosition(8);
    field.setTextCursor(cursor);
    popUp();
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(menu.menu()->objectName(), "ЗИ");
    const QList<QAction*> items = visibleItems();
    // One snippet plus two fixed entries, the separator and the edit command: n visible snippets
    // give n + 2 items.
    ASSERT_EQ(items.size(), 3);
    EXPECT_TRUE(items[0]->text().startsWith("Согласование границ земельного участка"));
    EXPECT_FALSE(items[0]->text().contains('\n'));
    EXPECT_EQ(items[0]->toolTip(), ФрагментыТекста::СтрокиПоУмолчанию().join("\r\n"));
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[1]->text(), "");
    EXPECT_EQ(items[2]->text(), "Редактировать шаблон");
    // Taken before the click below, which closes the menu.
    if (const QByteArray folder = qgetenv("TESSERA_SCREENSHOTS"); !folder.isEmpty())
        menu.menu()->grab().save(QString::fromLocal8Bit(folder) + "/snippet-menu.png");
    clickItem(items[0]);
    EXPECT_EQ(field.toPlainText(), "Начало. " + ФрагментыТекста::СтрокиПоУмолчанию().join("\n") + "Конец.");
}

TEST_F(SnippetMenuTest, ASnippetReplacesTheSelectionExpanded) {
    // A blank line ends a snippet, while a single line break stays inside it: this text makes
    // three snippets, so 3 + 2 = 5 items.
    ASSERT_TRUE(TextFile::writeAll(path, "Заказчик: <Заказчик>\r\n\r\n-\r\n\r\nВторой\r\nв две строки"));
    field.setPlainText("abcdef");
    QTextCursor cursor = field.textCursor();
    cursor.setPosition(1);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    field.setTextCursor(cursor);
    popUp();
    const QList<QAction*> items = visibleItems();
    ASSERT_EQ(items.size(), 5);
    EXPECT_TRUE(items[1]->isSeparator());  // a snippet "-" is a separator line
    EXPECT_EQ(items[2]->text(), "Второй в две строки");
    clickItem(items[0]);
    EXPECT_EQ(field.toPlainText(), "aЗаказчик: ООО Заряdef");
    // The caret now stands behind the inserted text with nothing selected, so the next snippet
    // goes in between Заря and def.
    popUp();
    clickItem(visibleItems()[2]);
    EXPECT_EQ(field.toPlainText(), "aЗаказчик: ООО ЗаряВторой\nв две строкиdef");
}

TEST_F(SnippetMenuTest, SurplusItemsAreHiddenAndNewOnesMade) {
    ASSERT_TRUE(TextFile::writeAll(path, "А\r\n\r\nБ\r\n\r\nВ"));
    popUp();
    EXPECT_EQ(visibleItems().size(), 5);
    EXPECT_EQ(menu.пункты().size(), 5);
    menu.menu()->close();
    ASSERT_TRUE(TextFile::writeAll(path, "\r\n\r\nОдин"));
    popUp();
    const QList<QAction*> items = visibleItems();
    ASSERT_EQ(items.size(), 3);  // item 0 has no text
    EXPECT_EQ(items[0]->text(), "Один");
    // Actions are kept for reuse: three show and two stay hidden, one for the empty snippet and
    // one left over from the longer file.
    EXPECT_EQ(menu.пункты().size(), 5);
    for (QAction* item : menu.пункты())
        EXPECT_EQ(item->objectName(), "ЗИ1");
}

TEST_F(SnippetMenuTest, EditingOpensTheFileInTheXmlEditorOrSaysItIsNotAvailable) {
    ScriptedPrompter prompter;
    popUp();
    clickItem(visibleItems().last());
    EXPECT_EQ(prompter.texts(), QStringList{"Команда \"Редактировать шаблон\" пока недоступна."});
    RecordingXmlEditor editor;
    HeldService<Service<РедакторXML>> editorInstalled;
    editorInstalled.install(editor);
    // With the file from the first popup gone, the second removal below succeeds just if popping
    // up has created it again.
    ASSERT_TRUE(QFile::remove(path));
    popUp();
    ASSERT_TRUE(QFile::remove(path));  // gone again before the click: made anew
    clickItem(visibleItems().last());
    editorInstalled.reset();
    EXPECT_EQ(editor.opened, QStringList{path});
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(field.toPlainText(), "");
}
