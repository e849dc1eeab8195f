#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QScrollBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include "subdoc/widgets/SubdocWindowFixture.h"
#include "support/DialogDriver.h"
#include "support/HeldService.h"
#include "support/TypedText.h"

#include "app/Globals.h"
#include "editor/widgets/GridView.h"
#include "editor/widgets/SectionEditor.h"
#include "plan/TextGrid.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "platform/ScriptedShell.h"
#include "platform/TextFile.h"
#include "subdoc/PlanSubdocOwner.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/SubdocSideFiles.h"
#include "subdoc/widgets/ActiveSubdocWindow.h"
#include "subdoc/widgets/SubdocCellKeys.h"
#include "subdoc/widgets/SubdocCommands.h"
#include "subdoc/widgets/SubdocEditorOpener.h"
#include "subdoc/widgets/SubdocEditorWindow.h"
#include "subdoc/widgets/ToolbarPictures.h"
#include "app/widgets/ToolbarIcons.h"
#include "editor/widgets/ControlUndo.h"
#include "platform/widgets/DialogPrompter.h"
#include "support/Screenshots.h"
#include "support/ModalWindows.h"
#include "model/ClassifierTable.h"

namespace {

using О = ОписаниеПоддокумента;

// Editing in the sub-document editor as the user does it: keys on the focused control.
class SubdocEditing : public SubdocWindowFixture {
protected:
    SubdocRequest request(const QString& kind, const QString& title) {
        SubdocRequest r;
        r.sRVers = kind;
        r.formname = title;
        r.qMain = env.элемент("КРЗаказчикXML");
        r.kMain = env.элемент("КРСведения");
        r.версияXML = 8;
        return r;
    }
    SubdocRequest clients() { return request("Clients", "Титульный - Сведения о заказчике"); }
    SubdocRequest settingsRequest() {
        SubdocRequest r;
        r.rejim = true;
        r.formname = "Настройки";
        return r;
    }

    // The window shown and active, so that keys reach the focused control.
    static void showActive(SubdocEditorWindow& w) {
        w.resize(1000, 800);
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w, modal::kAMomentMs));
    }

    bool open(const SubdocRequest& r, const std::function<void(SubdocEditorWindow&)>& look) {
        showHook.hold([this, look](SubdocEditorWindow& w) {
            w.setProtocolViewer([this](const QString& text) { protocols << text; });
            showActive(w);
            look(w);
            w.установитьИзменен(false);
        });
        return r.rejim ? SubdocEditorOpener::open(r) : SubdocEditorOpener::open(r, owner);
    }

};

QWidget* field(SubdocEditorWindow& w, const QString& id) {
    QWidget* control = w.Элемент(w.описание()->НомерЗакладки(id), 0);
    EXPECT_NE(control, nullptr) << id.toStdString();
    return control;
}

TEST_F(SubdocEditing, TypingMarksTheDocumentUnsavedMovingTheCursorDoesNot) {
    open(clients(), [](SubdocEditorWindow& w) {
        QWidget* print = field(w, "NotXML_КРСведения");
        ASSERT_NE(print, nullptr);
        print->setFocus();
        typeText(print, "Петров");
        EXPECT_EQ(w.документ().value(w.описание()->НомерЗакладки("NotXML_КРСведения")), "Петров");
        EXPECT_TRUE(w.изменен());
        EXPECT_EQ(w.windowTitle(), "Титульный - Сведения о заказчике *");

        w.установитьИзменен(false);
        GridView* grid = w.editor()->gridOf(w.описание()->НомерЗакладки("Clients/Person"));
        ASSERT_NE(grid, nullptr);
        grid->grid()->setRows(4);
        w.установитьИзменен(false);
        grid->setFocus();
        grid->setCurrentGridCell(1, 1);
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Up})
            QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_FALSE(w.изменен());
        EXPECT_EQ(w.windowTitle(), "Титульный - Сведения о заказчике");
    });
}

TEST_F(SubdocEditing, CtrlSSavesAndStaysOpen) {
    open(clients(), [this](SubdocEditorWindow& w) {
        О& d = *w.описание();
        TextGrid* persons = w.Cells(d.НомерЗакладки("Clients/Person"));
        ASSERT_NE(persons, nullptr);
        persons->setText(1, 1, "Иванов");
        persons->setText(1, 2, "Иван");
        persons->setText(1, 4, "СНИЛС 123");
        persons->setText(1, 5, "<GroupSnils><SNILS>12345678901</SNILS></GroupSnils>");
        EXPECT_TRUE(w.изменен());
        QWidget* print = field(w, "NotXML_КРСведения");
        print->setFocus();
        QTest::keyClick(print, Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(w.изменен()) << protocols.join('\n').toStdString() << prompts.texts().join('\n').toStdString();
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.ДиалогПодтвержден());
        EXPECT_NE(env.план().value(env.элемент("КРЗаказчикXML")), "");
        // Shift+F12 saves too; Esc closes.
        QTest::keyClick(print, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    });
}

// Escape over an open cell editor cancels the edit and no more: the cell holds again what it held
// (also after typing back and forth), the document has no unsaved change and the window stays
// without a question; the next Escape, on the grid, closes it without one either. A document
// changed before the cell was entered stays changed, and its save question comes at that close.
TEST_F(SubdocEditing, EscapeInACellEditorCancelsTheEditAndDoesNotClose) {
    struct Case {
        QStringList typed;  // typed in turn, each over the whole text
        bool changedBefore;
    };
    const Case cases[] = {{{"Петров"}, false}, {{"Петров", "Иванов"}, false}, {{"Петров"}, true}};
    DialogPrompter dialogs(QStringLiteral("Тессера: Межевой план"));
    HeldService<Service<Prompter>> dialogsInstalled;
    dialogsInstalled.install(dialogs);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.join(", ").toStdString() + (c.changedBefore ? ", changed before" : ""));
        env.план().setValue(env.элемент("КРЗаказчикXML"), QString());
        modal::MessageBoxes boxes("subdoc-escape");
        boxes.planned = {QMessageBox::No};
        bool looked = false;
        open(clients(), [&](SubdocEditorWindow& w) {
            const int n = w.описание()->НомерЗакладки("Clients/Person");
            TextGrid* persons = w.Cells(n);
            GridView* grid = w.editor()->gridOf(n);
            ASSERT_NE(persons, nullptr);
            ASSERT_NE(grid, nullptr);
            persons->setText(1, 1, "Иванов");
            persons->setText(1, 2, "Иван");
            w.установитьИзменен(c.changedBefore);
            grid->setFocus();
            grid->setCurrentGridCell(1, 1);
            grid->edit(grid->currentIndex());
            auto* edit = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
            ASSERT_NE(edit, nullptr);
            edit->setFocus();
            for (const QString& text : c.typed) {
                edit->selectAll();
                typeText(edit, text);
            }
            ASSERT_EQ(persons->text(1, 1), c.typed.last());
            ASSERT_TRUE(w.изменен());
            QTest::keyClick(edit, Qt::Key_Escape);
            QApplication::processEvents();
            EXPECT_TRUE(w.isVisible());
            EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
            EXPECT_EQ(persons->text(1, 1), "Иванов");
            EXPECT_EQ(w.изменен(), c.changedBefore);
            EXPECT_FALSE(grid->floatingEditorOpen());
            QWidget* focused = QApplication::focusWidget();
            QTest::keyClick(focused ? focused : grid, Qt::Key_Escape);
            EXPECT_FALSE(w.isVisible());
            looked = true;
        });
        EXPECT_TRUE(looked);
        EXPECT_EQ(boxes.texts(),
                  c.changedBefore ? QStringList{"Сведения не были сохранены. Сохранить?"} : QStringList{});
        EXPECT_EQ(env.план().value(env.элемент("КРЗаказчикXML")), "");
    }
}

// The window's messages are read in its own status bar, where the engineer works: the opening,
// a refused section (its toolbar button, the refusal in a real message box), the save by Ctrl+S. The main window's status bar lying behind gets none of
// them but the save's, which it shows once the window has closed.
TEST_F(SubdocEditing, TheWindowsMessagesGoToItsOwnStatusBar) {
    DialogPrompter dialogs(QStringLiteral("Тессера: Межевой план"));
    HeldService<Service<Prompter>> dialogsInstalled;
    dialogsInstalled.install(dialogs);
    modal::MessageBoxes boxes("subdoc-status");
    const qsizetype before = status.texts().size();
    open(clients(), [&](SubdocEditorWindow& w) {
        EXPECT_EQ(w.statusBar()->currentMessage(), "Открыто.");
        QWidget* add = w.toolBar()->widgetForAction(w.кнопка("RAdd"));
        ASSERT_NE(add, nullptr);
        QTest::mouseClick(add, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(boxes.texts(), QStringList{"Невозможно добавить раздел, т.к. в документе этот раздел может быть только в "
                                             "одном экземпляре."});
        EXPECT_EQ(w.statusBar()->currentMessage(), "Невозможно добавить раздел.");
        EXPECT_EQ(status.texts().size(), before);
        if (!screenshotFolder().isEmpty())
            w.grab().save(screenshotFolder() + "/subdoc-own-status-bar.png");
        TextGrid* persons = w.Cells(w.описание()->НомерЗакладки("Clients/Person"));
        ASSERT_NE(persons, nullptr);
        persons->setText(1, 1, "Иванов");
        persons->setText(1, 2, "Иван");
        persons->setText(1, 5, "<GroupSnils><SNILS>12345678901</SNILS></GroupSnils>");
        QWidget* print = field(w, "NotXML_КРСведения");
        print->setFocus();
        QTest::keyClick(print, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(w.statusBar()->currentMessage(), "Сведения документа сохранены в плане; план не сохранен") << boxes.texts().join('\n').toStdString();
        // The save's messages reach the main window too, where they stand once the window has closed.
        EXPECT_EQ(status.texts().mid(before), (QStringList{"Сохранение...", "Сведения документа сохранены в плане; план не сохранен"}));
    });
    dialogsInstalled.reset();
}

TEST_F(SubdocEditing, BackspaceInTheCertificateFieldAsksBeforeEmptyingIt) {
    prompts.answer(Answer::No);
    prompts.answer(Answer::Yes);
    open(settingsRequest(), [this](SubdocEditorWindow& w) {
        const int n = w.описание()->НомерЗакладки("МПСертификат");
        w.editor()->tabBar()->setCurrentIndex(1);
        QApplication::processEvents();
        w.документ().setValue(n, "Иванов И.И.");
        auto* certificate = qobject_cast<QLineEdit*>(w.Элемент(n, 0));
        ASSERT_NE(certificate, nullptr);
        certificate->setFocus();
        certificate->setCursorPosition(0);
        // Read-only, it still takes the focus.
        ASSERT_EQ(QApplication::focusWidget(), certificate);
        EXPECT_TRUE(certificate->isReadOnly());
        QTest::keyClick(certificate, Qt::Key_Backspace);  // No: the text stays
        EXPECT_EQ(w.документ().value(n), "Иванов И.И.");
        QTest::keyClick(certificate, Qt::Key_Backspace);  // Yes: emptied
        EXPECT_EQ(w.документ().value(n), "");
        QTest::keyClick(certificate, Qt::Key_Backspace);  // empty: nothing asked
        // F9 in the settings dialog does nothing.
        QTest::keyClick(certificate, Qt::Key_F9);
    });
    EXPECT_EQ(prompts.texts(), (QStringList{"Удалить сертификат?", "Удалить сертификат?"}));
}

TEST_F(SubdocEditing, EnterMovesToTheNextFieldAndLeavingATextCleansItButNotAPassword) {
    open(settingsRequest(), [](SubdocEditorWindow& w) {
        w.editor()->tabBar()->setCurrentIndex(1);
        QApplication::processEvents();
        О& d = *w.описание();
        auto* login = qobject_cast<QLineEdit*>(field(w, "МПЛогин"));
        ASSERT_NE(login, nullptr);
        login->setFocus();
        typeText(login, "  инженер  ");
        QTest::keyClick(login, Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), login);
        EXPECT_EQ(w.документ().value(d.НомерЗакладки("МПЛогин")), "инженер");
        // The password keeps its blanks.
        int password = -1;
        for (int i = 0; i < d.fieldCount(); ++i)
            if (d.ЗаклВид(i) == "Пароль" && w.Элемент(i, 0) && w.Элемент(i, 0)->isVisible())
                password = i;
        ASSERT_GE(password, 0);
        auto* box = qobject_cast<QLineEdit*>(w.Элемент(password, 0));
        box->setFocus();
        typeText(box, " секрет ");
        login->setFocus();
        EXPECT_EQ(w.документ().value(password), " секрет ");
    });
}

TEST_F(SubdocEditing, OpenReadsTheOwnersValueAgainAfterTheSaveQuestion) {
    env.план().setValue(env.элемент("КРСведения"), "Иванов Иван");
    prompts.answer(Answer::Cancel);
    prompts.answer(Answer::No);
    open(clients(), [](SubdocEditorWindow& w) {
        const int print = w.описание()->НомерЗакладки("NotXML_КРСведения");
        EXPECT_EQ(w.документ().value(print), "Иванов Иван");
        w.документ().setValue(print, "Петров");
        w.Toolbar1_ButtonClick("Open");  // Cancel: nothing changes
        EXPECT_EQ(w.документ().value(print), "Петров");
        EXPECT_TRUE(w.изменен());
        w.Toolbar1_ButtonClick("Open");  // No: the owner's value again
        EXPECT_EQ(w.документ().value(print), "Иванов Иван");
        EXPECT_FALSE(w.изменен());
    });
    EXPECT_EQ(prompts.texts(),
              (QStringList{"Сведения не были сохранены. Сохранить?", "Сведения не были сохранены. Сохранить?"}));
}

TEST_F(SubdocEditing, NewAsksToSaveUnsavedChangesFirst) {
    prompts.answer(Answer::Cancel);
    open(clients(), [](SubdocEditorWindow& w) {
        const int print = w.описание()->НомерЗакладки("NotXML_КРСведения");
        w.документ().setValue(print, "Петров");
        w.кнопка("New")->trigger();
        EXPECT_EQ(w.документ().value(print), "Петров");
    });
    EXPECT_EQ(prompts.texts(), QStringList{"Сведения не были сохранены. Сохранить?"});
}

TEST_F(SubdocEditing, CommandsOfLaterPartsSayTheyAreNotAvailable) {
    open(clients(), [](SubdocEditorWindow& w) {
        // Every button has its command now: one taken off answers with the shared line.
        w.команды().registry().снять("keyCopyXML");
        w.кнопка("keyCopyXML")->trigger();
        EXPECT_EQ(w.statusBar()->currentMessage(), "Команда \"Копировать из...\" пока недоступна.");
        // A plugged-in command runs from its button and its keys; until then a text box copies
        // by itself.
        int copies = 0;
        QWidget* print = field(w, "NotXML_КРСведения");
        print->setFocus();
        QTest::keyClick(print, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(copies, 0);
        w.команды().registry().зарегистрировать("Copy", [&] { ++copies; });
        QTest::keyClick(print, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(print, Qt::Key_Insert, Qt::ControlModifier);
        w.кнопка("Copy")->trigger();
        EXPECT_EQ(copies, 3);
        // The drop-down of "Clear" holds its three items.
        QMenu* clear = w.кнопка("Clear")->menu();
        ASSERT_NE(clear, nullptr);
        ASSERT_EQ(clear->actions().size(), 3);
        EXPECT_EQ(clear->actions().at(1)->text(), "Очистить поля для печатного документа");
    });
    ASSERT_FALSE(prompts.shown().isEmpty());
    EXPECT_EQ(prompts.shown().first().icon, MessageIcon::Information);
}

TEST_F(SubdocEditing, EditButtonRunsTheBrowseButtonOfAFillInPairOrTheNestedEditor) {
    SubdocRequest declarant = request("Declarant", "Заявление - Заявитель");
    prompts.answer(Answer::No);  // the declarant's empty document is no change, but be safe
    open(declarant, [](SubdocEditorWindow& w) {
        QList<int> browsed;
        QList<bool> nested;
        w.команды().setBrowse([&](int n) { browsed << n; });
        w.команды().setNestedEditing([&](bool copy) { nested << copy; });
        О& d = *w.описание();
        const int document = d.НомерЗакладки("Declarant/Person/Document");
        const int print = d.НомерЗакладки("Declarant/Person/Document/XMLText");
        QWidget* text = w.Элемент(print, 0);
        ASSERT_NE(text, nullptr);
        text->setFocus();
        // A letter on the read-only print field presses keyRed: the browse button before it.
        QTest::keyClick(text, Qt::Key_A);
        EXPECT_EQ(browsed, QList<int>{document});
        // Esc, F-keys and Ctrl with a key never do.
        QTest::keyClick(text, Qt::Key_F5);
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(browsed.size(), 1);
        // Another field: its own browse action; under a cell editor: the nested editor.
        QWidget* surname = field(w, "Declarant/Person/FIO/Surname");
        surname->setFocus();
        w.Toolbar1_ButtonClick("keyRed");
        EXPECT_EQ(browsed, (QList<int>{document, d.НомерЗакладки("Declarant/Person/FIO/Surname")}));
        EXPECT_TRUE(nested.isEmpty());
    });
}

TEST_F(SubdocEditing, BackspaceOnAFieldFilledThroughAnEditorClearsItAndItsCompanion) {
    prompts.answer(Answer::Yes);
    open(request("Declarant", "Заявление - Заявитель"), [](SubdocEditorWindow& w) {
        О& d = *w.описание();
        const int document = d.НомерЗакладки("Declarant/Person/Document");
        const int print = d.НомерЗакладки("Declarant/Person/Document/XMLText");
        w.документ().setValue(document, "<Document/>");
        w.документ().setValue(print, "Паспорт");
        w.установитьИзменен(false);
        QWidget* text = w.Элемент(print, 0);
        text->setFocus();
        QTest::keyClick(text, Qt::Key_Backspace);
        EXPECT_EQ(w.документ().value(print), "");
        EXPECT_EQ(w.документ().value(document), "");
        EXPECT_TRUE(w.изменен());
    });
    EXPECT_EQ(prompts.texts().value(0), "Очистить сведения для печатного и электронного документа в данном поле?");
}

// The floating editor open over a grid's cell (editors closed before are on their way out).
template <typename T>
T* openEditor(GridView* grid, const char* name) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    grid->edit(grid->currentIndex());
    for (T* editor : grid->findChildren<T*>(name))
        if (editor->isVisible())
            return editor;
    return nullptr;
}

const QString кПриложения = QStringLiteral("Document/AppliedFiles");
const QString кИмяФайла = QStringLiteral("Document/AppliedFiles/AppliedFile/@Name");

// The table-lists file with one value for the column of attached file names.
void записатьСписокИмен(const QString& value) {
    ASSERT_TRUE(TextFile::writeLines(
        ФайлыПоддокумента::ФайлСписковТаблиц(),
        {R"("Тессера:МежевойПлан","412","1.0.0")",
         "\"Document\",\"" + кПриложения + "\",\"" + кИмяФайла + "\",\"" + value + "\""}));
}

// The grid of a document's attached files, its name column's first cell current, and the list
// editor laid over it.
struct СписокИмен {
    GridView* grid = nullptr;
    int column = 0;
    QComboBox* list = nullptr;
};
СписокИмен открытьСписокИмен(SubdocEditorWindow& w) {
    СписокИмен r;
    О& d = *w.описание();
    r.grid = w.editor()->gridOf(d.НомерЗакладки(кПриложения));
    r.column = d.НомерГрафы(кПриложения, кИмяФайла);
    if (!r.grid || r.column <= 0)
        return r;
    w.editor()->pageScrollBar()->setValue(w.editor()->pageScrollBar()->maximum());
    QApplication::processEvents();
    r.grid->setFocus();
    r.grid->setCurrentGridCell(1, r.column);
    r.list = openEditor<QComboBox>(r.grid, "CmT");
    return r;
}

// The text box over a cell of the encumbrance's documents, a nested-document column.
TEST_F(SubdocEditing, TheCellEditorOfADocumentColumnOpensTheNestedEditorOrClearsTheRow) {
    prompts.answer(Answer::No);   // the window's question to clear the selected cell
    prompts.answer(Answer::Yes);  // the editor's question for the row's document values
    open(request("Encumbrance", "Обременение"), [](SubdocEditorWindow& w) {
        int nested = 0;
        w.команды().setNestedEditing([&](bool) { ++nested; });
        О& d = *w.описание();
        GridView* grid = w.editor()->gridOf(d.НомерЗакладки("Encumbrance/Documents"));
        ASSERT_NE(grid, nullptr);
        TextGrid& cells = *grid->grid();
        cells.setText(1, 1, "Договор");
        cells.setText(1, 2, "<Document/>");
        grid->setFocus();
        grid->setCurrentGridCell(1, 1);
        auto* text = openEditor<QLineEdit>(grid, "txtEdit");
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->isReadOnly());
        text->setFocus();
        // A typed key opens the nested editor, a double click on the marked cell too.
        QTest::keyClick(text, Qt::Key_A);
        QApplication::processEvents();
        EXPECT_EQ(nested, 1);
        EXPECT_EQ(cells.cell(1, 1).backColor, 0x80C0FF);
        text = openEditor<QLineEdit>(grid, "txtEdit");
        ASSERT_NE(text, nullptr);
        QTest::mouseDClick(text, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(nested, 2);
        // Delete meets the window's clearing question first; declined, the editor's own
        // question empties both columns of the row.
        text = openEditor<QLineEdit>(grid, "txtEdit");
        ASSERT_NE(text, nullptr);
        text->setFocus();
        w.установитьИзменен(false);
        QTest::keyClick(text, Qt::Key_Delete);
        // The editor's question comes once the key is over.
        QApplication::processEvents();
        EXPECT_EQ(cells.text(1, 1), "");
        EXPECT_EQ(cells.text(1, 2), "");
        EXPECT_TRUE(w.изменен());
    });
    EXPECT_EQ(prompts.texts(), (QStringList{"Очистить выделенные ячейки?",
                                            "Очистить сведения для печатного и электронного документа в данной строке?"}));
}

TEST_F(SubdocEditing, EnterInTheLastCellAppendsARowAndMarksTheDocument) {
    open(clients(), [](SubdocEditorWindow& w) {
        GridView* grid = w.editor()->gridOf(w.описание()->НомерЗакладки("Clients/Person"));
        ASSERT_NE(grid, nullptr);
        TextGrid& cells = *grid->grid();
        const int rows = cells.rows();
        int last = cells.cols() - 1;
        while (last > 1 && cells.colWidth(last) < 20)
            --last;
        grid->setFocus();
        grid->setCurrentGridCell(rows - 1, last);
        grid->edit(grid->currentIndex());
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        w.установитьИзменен(false);
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(cells.rows(), rows + 1);
        EXPECT_EQ(cells.row, rows);
        EXPECT_EQ(cells.col, 1);
        EXPECT_TRUE(w.изменен());
    });
}

bool samePicture(const QIcon& a, int number) {
    return a.pixmap(32).toImage() == КартинкаПанели(number).pixmap(32).toImage();
}

TEST_F(SubdocEditing, DropDownButtonsShowThePictureOfTheChosenKind) {
    open(request("Declarant", "Заявление - Заявитель"), [](SubdocEditorWindow& w) {
        QAction* button = w.кнопка("keyDeclarant");
        ASSERT_TRUE(button->isVisible());
        EXPECT_TRUE(samePicture(button->icon(), 44));
        auto* tool = qobject_cast<QToolButton*>(w.toolBar()->widgetForAction(button));
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->toolButtonStyle(), Qt::ToolButtonIconOnly);
        w.выбратьПункт("ОПФ1", 1);
        EXPECT_TRUE(samePicture(button->icon(), 45));
        w.выбратьПункт("ОПФ1", 0);
        EXPECT_TRUE(samePicture(button->icon(), 44));
    });
    EXPECT_FALSE(КартинкаПанели(44).isNull());
    EXPECT_TRUE(КартинкаПанели(48).isNull());
    EXPECT_FALSE(samePicture(КартинкаПанели(46), 47));
}

TEST_F(SubdocEditing, TheInCellListsHoldTheClassifierAndTheTableListsFile) {
    записатьСписокИмен("схема.pdf");
    SubdocRequest r = request("Document", "Документ");
    r.qMain = r.kMain = -1;
    showHook.hold([](SubdocEditorWindow& w) {
        showActive(w);
        EXPECT_EQ(Поддокументы::ОкноПоддокумента, &w);
        const СписокИмен names = открытьСписокИмен(w);
        ASSERT_NE(names.list, nullptr);
        QStringList items;
        for (int i = 0; i < names.list->count(); ++i)
            items << names.list->itemText(i);
        EXPECT_EQ(items, (QStringList{"Выбрать файл…", "схема.pdf"}));
        w.установитьИзменен(false);
    });
    SubdocEditorOpener::open(r);
    EXPECT_EQ(Поддокументы::ОкноПоддокумента, nullptr);
    QFile::remove(ФайлыПоддокумента::ФайлСписковТаблиц());
}

// The list field of a document's kind offers the kinds of the opener's document filter while
// the main window's "МПФильтр" is ticked, and the whole classifier when it is not.
TEST_F(SubdocEditing, TheDocumentKindListFollowsTheFilterAndTheMainWindowsOption) {
    env.fixture().addField(РазделСодержание, "МПФильтр", "ГалочкаНет");
    env.ОчиститьРедактор();
    env.ПостроитьРаздел();
    const int option = env.элемент("МПФильтр");
    SubdocRequest r = request("Document", "Документ");
    r.filtrDoc = "008";
    QHash<bool, int> counted;
    for (const bool ticked : {true, false}) {
        SCOPED_TRACE(ticked ? "ticked" : "not ticked");
        env.план().setChecked(option, ticked);
        open(r, [&](SubdocEditorWindow& w) {
            auto* kinds = qobject_cast<QComboBox*>(field(w, "Document/Code_Document"));
            ASSERT_NE(kinds, nullptr);
            // The kinds of the classifier, and those of the filter.
            int all = 0, filtered = 0;
            const НаборСправочников& classifiers = *w.описание()->справочники();
            for (int i = 0; i < classifiers.size(); ++i)
                if (classifiers.СпрИмя().at(i) == u"dAllDocuments") {
                    ++all;
                    filtered += classifiers.СпрКод().at(i).startsWith("008") ? 1 : 0;
                }
            ASSERT_GT(filtered, 0);
            ASSERT_GT(all, filtered);
            const int expected = (ticked ? filtered : all) + ((ticked ? filtered : all) > 7 ? 1 : 0);
            EXPECT_EQ(kinds->count(), expected);
            counted[ticked] = kinds->count();
            for (int i = kinds->itemText(0) == u"Найти..." ? 1 : 0; ticked && i < kinds->count(); ++i)
                EXPECT_TRUE(kinds->itemText(i).endsWith(")") && kinds->itemText(i).contains("(008"))
                    << kinds->itemText(i).toStdString();
            if (ticked && !screenshotFolder().isEmpty()) {
                w.editor()->pageScrollBar()->setValue(0);
                kinds->showPopup();
                EXPECT_TRUE(QTest::qWaitForWindowExposed(kinds->view()->window(), modal::kAMomentMs));
                modal::screenshot("subdoc-document-kinds-filtered", &w);
                kinds->hidePopup();
            }
        });
    }
    EXPECT_LT(counted[true], counted[false]);
}

// The column widths kept in the sizes file hold while the main window's "МПШиринаГраф" is
// ticked; cleared, the description's widths are laid out.
TEST_F(SubdocEditing, StoredColumnWidthsFollowTheMainWindowsOption) {
    env.fixture().addField(РазделСодержание, "МПШиринаГраф", "ГалочкаНет");
    env.ОчиститьРедактор();
    env.ПостроитьРаздел();
    const int option = env.элемент("МПШиринаГраф");
    QString column;
    QString described;
    int record = -1;
    open(clients(), [&](SubdocEditorWindow& w) {
        record = w.описание()->НомерНачальныйТаблицы("Clients/Person").value_or(-1);
        column = w.описание()->ГрафИмя(record);
        described = w.описание()->ГрафШиринаИсходная(record);
    });
    ASSERT_GE(record, 0);
    ASSERT_NE(described, "45");
    ASSERT_TRUE(TextFile::writeLines(ФайлыПоддокумента::ФайлРазмеров(),
                                     {"\"Clients\",\"Clients/Person\",\"" + column + "\",\"45\""}));
    for (const bool ticked : {true, false}) {
        env.план().setChecked(option, ticked);
        // As loaded, and after the window was resized: the column keeps its share.
        open(clients(), [&](SubdocEditorWindow& w) {
            EXPECT_EQ(w.описание()->ГрафШирина(record), ticked ? "45" : described) << ticked;
            w.resize(1200, 800);
            QApplication::processEvents();
            EXPECT_EQ(w.описание()->ГрафШирина(record), ticked ? "45" : described) << ticked;
        });
    }
    QFile::remove(ФайлыПоддокумента::ФайлРазмеров());
}

// "Выбрать файл…" (classifier dVibrat) in the list of the attached files: the files chosen go
// into the cell and new rows below it.
TEST_F(SubdocEditing, ChoosingFilesFromTheCellListFillsTheCellAndNewRows) {
    QTemporaryDir dir;
    for (const char* name : {"схема.pdf", "акт.pdf"}) {
        QFile f(dir.path() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ScriptedFileChooser chooser;
    chooser.chooseMany({dir.path() + "/схема.pdf", dir.path() + "/акт.pdf"});
    SubdocRequest r = request("Document", "Документ");
    r.qMain = r.kMain = -1;
    showHook.hold([&](SubdocEditorWindow& w) {
        showActive(w);
        const СписокИмен names = открытьСписокИмен(w);
        QComboBox* list = names.list;
        const int name = names.column;
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->itemText(0), "Выбрать файл…");
        w.установитьИзменен(false);
        list->setCurrentIndex(0);
        emit list->activated(0);
        // The file dialog comes once the list's own event is over.
        QApplication::processEvents();
        const TextGrid& cells = *names.grid->grid();
        ASSERT_EQ(cells.rows(), 3);
        EXPECT_TRUE(cells.text(1, name).endsWith("схема.pdf")) << cells.text(1, name).toStdString();
        EXPECT_TRUE(cells.text(2, name).endsWith("акт.pdf")) << cells.text(2, name).toStdString();
        EXPECT_EQ(cells.text(2, 0), "2");
        EXPECT_TRUE(w.изменен());
        w.установитьИзменен(false);
    });
    SubdocEditorOpener::open(r);
    EXPECT_EQ(chooser.requests().size(), 1);
}

TEST(SubdocCellKeys, TheListBoxTakesTheLastColumnTheTextBoxSkipsAHiddenOne) {
    using namespace ЯчейкиТаблицы;
    // Two data rows, columns 1 .. 3; column 3 is 10 twips wide (hidden for the text box).
    TextGrid grid(3, 4);
    grid.setColWidth(3, 10);
    struct Case {
        int row, col;
        Клавиша key;
        bool text, atEnd, atStart;
        Переход expected;
    };
    const Case cases[] = {
        {2, 2, Клавиша::Enter, true, true, false, {true, true, 3, 1}},     // text box: column 2 is its last
        {2, 2, Клавиша::Enter, false, true, false, {true, false, 2, 3}},   // list box: column 3 follows
        {2, 3, Клавиша::Enter, false, true, false, {true, true, 3, 1}},
        {1, 2, Клавиша::Right, false, true, false, {true, false, 1, 3}},   // the list box moves on Right
        {1, 2, Клавиша::Right, false, false, false, {}},                   // caret inside: stays
        {2, 3, Клавиша::Right, false, true, false, {}},                    // the last cell: nothing
        {2, 1, Клавиша::Left, false, false, true, {true, false, 1, 3}},
        {2, 1, Клавиша::Left, true, false, true, {true, false, 1, 2}},
        {1, 1, Клавиша::Left, false, false, true, {}},
        {1, 2, Клавиша::Up, false, false, false, {}},  // the list moves through its items
        {2, 2, Клавиша::Down, false, false, false, {}},
        {1, 2, Клавиша::Down, false, false, false, {true, false, 2, 2}},
    };
    for (const Case& c : cases) {
        grid.row = c.row;
        grid.col = c.col;
        const Переход p = КлавишаЯчейкиПоддокумента(grid, c.key, c.text, c.atEnd, c.atStart);
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col << " key " << int(c.key) << " text " << c.text);
        EXPECT_EQ(p.действует, c.expected.действует);
        EXPECT_EQ(p.добавитьСтроку, c.expected.добавитьСтроку);
        if (c.expected.действует) {
            EXPECT_EQ(p.строка, c.expected.строка);
            EXPECT_EQ(p.столбец, c.expected.столбец);
        }
    }
}

}  // namespace

namespace {

// Looked at by hand: TESSERA_SCREENSHOT_DIR=... under Xvfb.
TEST_F(SubdocEditing, Screenshots) {
    const QString dir = qEnvironmentVariable("TESSERA_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "TESSERA_SCREENSHOT_DIR is not set";
    // The four pictures of the kinds, side by side.
    QPixmap strip(4 * 40, 40);
    strip.fill(Qt::white);
    {
        QPainter p(&strip);
        for (int i = 0; i < 4; ++i)
            p.drawPixmap(i * 40 + 4, 4, КартинкаПанели(44 + i).pixmap(32));
    }
    EXPECT_TRUE(strip.save(dir + "/pictures-44-47.png"));
    open(request("Declarant", "Заявление - Заявитель"), [&](SubdocEditorWindow& w) {
        w.выбратьПункт("ОПФ1", 1);
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(dir + "/declarant-pictures.png"));
        w.Toolbar1_ButtonClick("keyDeclarant");
        QApplication::processEvents();
        if (QMenu* menu = w.меню("ОПФ1")) {
            EXPECT_TRUE(menu->grab().save(dir + "/declarant-menu.png"));
            menu->hide();
        }
    });
    записатьСписокИмен("схема участка.pdf");
    SubdocRequest r = request("Document", "Документ");
    r.qMain = r.kMain = -1;
    showHook.hold([&](SubdocEditorWindow& w) {
        showActive(w);
        QComboBox* list = открытьСписокИмен(w).list;
        ASSERT_NE(list, nullptr);
        list->showPopup();
        QApplication::processEvents();
        QPixmap shot = w.grab();
        // The open list is a window of its own: drawn over the window's picture where it lies.
        if (QWidget* popup = list->view()->window(); popup && popup->isVisible()) {
            QPainter p(&shot);
            p.drawPixmap(w.mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab());
        }
        EXPECT_TRUE(shot.save(dir + "/document-cell-list.png"));
        list->hidePopup();
        w.установитьИзменен(false);
    });
    SubdocEditorOpener::open(r);
    QFile::remove(ФайлыПоддокумента::ФайлСписковТаблиц());
}

}  // namespace

namespace {

// The sub-document grids share the cell editor: a text longer than its column's limit (the
// INN column takes 10) survives entering its cell and leaving it with an arrow key.
TEST_F(SubdocEditing, ALongerTextInALimitedColumnIsKeptByEnteringAndLeavingItsCell) {
    open(clients(), [](SubdocEditorWindow& w) {
        GridView* grid = w.editor()->gridOf(w.описание()->НомерЗакладки("Clients/Organization"));
        ASSERT_NE(grid, nullptr);
        TextGrid& cells = *grid->grid();
        cells.setRows(3);
        const QString longer = "77071234567 (ИНН с ошибкой)";
        cells.setText(1, 2, longer);
        w.установитьИзменен(false);
        grid->setFocus();
        grid->setCurrentGridCell(1, 2);
        grid->edit(grid->currentIndex());
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), longer);
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_Down);
        EXPECT_EQ(cells.row, 2);
        EXPECT_EQ(cells.text(1, 2), longer);
        EXPECT_FALSE(w.изменен());
    });
}

}  // namespace

// Every shown button of the window's toolbar has a picture, without a caption; the user guide's
// is the manual's picture of the main window, not the style's red cross. Ctrl+Z with nothing to
// undo says so in the window's status bar.
TEST_F(SubdocEditing, EveryToolbarButtonHasAPictureAndUndoSaysWhenThereIsNothing) {
    open(clients(), [&](SubdocEditorWindow& w) {
        EXPECT_EQ(w.toolBar()->toolButtonStyle(), Qt::ToolButtonIconOnly);
        int shown = 0;
        for (QAction* action : w.toolBar()->actions()) {
            if (action->isSeparator() || !action->isVisible())
                continue;
            ++shown;
            EXPECT_FALSE(action->icon().pixmap(24, 24).isNull()) << action->objectName().toStdString();
        }
        EXPECT_GE(shown, 15);
        EXPECT_EQ(w.кнопка("Help")->icon().pixmap(24, 24).toImage(),
                  КартинкаКнопки(QStringLiteral("help-contents")).pixmap(24, 24).toImage());
        EXPECT_NE(w.кнопка("Undo")->icon().pixmap(24, 24).toImage(),
                  w.кнопка("Open")->icon().pixmap(24, 24).toImage());
        if (!screenshotFolder().isEmpty())
            w.grab().save(screenshotFolder() + "/subdoc-toolbar.png");

        QWidget* print = field(w, "NotXML_КРСведения");
        ASSERT_NE(print, nullptr);
        print->setFocus();
        QApplication::processEvents();
        w.statusBar()->clearMessage();
        QTest::keyClick(print, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(w.statusBar()->currentMessage(), QString::fromUtf16(кНечегоОтменять));
    });
}
