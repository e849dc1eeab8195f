#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "subdoc/widgets/SubdocWindowFixture.h"

#include "editor/SectionEditorEngine.h"
#include "editor/widgets/ClassifierSearchWindow.h"
#include "mainwindow/widgets/EditCommand.h"
#include "editor/widgets/GridView.h"
#include "mainwindow/widgets/MainWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "model/DescriptionTables.h"
#include "plan/ElementNumber.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/SubdocReader.h"
#include "subdoc/widgets/PlanSubdocEditor.h"
#include "subdoc/widgets/SubdocEditorWindow.h"
#include "support/ActiveWindow.h"
#include "support/DialogDriver.h"
#include "support/GridOnScreen.h"
#include "support/ModalWindows.h"

// The dialogs of the floating cell editors in the sub-document editor, and the sub-document
// editor opened from a cell of the main window, each from the real control with the real
// modal window answered as the user answers it. Each of them once ended the program.
namespace {

// Presses a toolbar button of a sub-document window with the mouse.
bool pressButton(SubdocEditorWindow& w, const QString& key) {
    QAction* action = w.кнопка(key);
    QWidget* button = action ? w.toolBar()->widgetForAction(action) : nullptr;
    if (!button)
        return false;
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    return true;
}

// Fills a nested Document so that it saves: the print text, the kind, the number and the date.
void fillNestedDocument(SubdocEditorWindow& w, const QString& print) {
    PlanDocument& doc = w.документ();
    ОписаниеПоддокумента& d = *w.описание();
    doc.setValue(1, print);
    doc.setValue(d.НомерЗакладки("Document/Code_Document"),
                 "Запрос о предоставлении сведений, внесенных в государственный кадастр недвижимости (558101010000)");
    doc.setValue(d.НомерЗакладки("Document/Number"), "17");
    doc.setValue(d.НомерЗакладки("Document/Date"), "01.02.2020");
}

// A window the nested save was not expected to bring up: a message box is kept and answered
// with its first button, another dialog is closed, so that the test ends and says what came.
void answerAnyOther(QWidget* up, QStringList& questions) {
    if (auto* box = qobject_cast<QMessageBox*>(up)) {
        questions << box->text();
        modal::click(box->buttons().value(0));
    } else if (auto* dialog = qobject_cast<QDialog*>(up)) {
        questions << dialog->windowTitle();
        dialog->reject();
    }
}

// The grid of a table of a sub-document window by its id.
GridView* gridOf(SubdocEditorWindow& w, const QString& table) {
    return w.editor()->gridOf(w.описание()->НомерЗакладки(table));
}

int columnOf(SubdocEditorWindow& w, const QString& table, const QString& id) {
    ОписаниеПоддокумента& d = *w.описание();
    const int first = d.НомерНачальныйТаблицы(table).value_or(-1);
    for (int c = first; c >= 0 && c < d.columnCount() && d.ГрафТаблица(c) == table; ++c)
        if (d.ГрафИмя(c) == id)
            return c - first + 1;
    ADD_FAILURE() << id.toStdString();
    return 1;
}

class CellEditorDialogsInSubdoc : public SubdocWindowFixture {
protected:
    std::unique_ptr<SubdocEditorWindow> openActive(const QString& kind, const QString& title) {
        auto w = openWindow(kind, title);
        w->activateWindow();
        active = QTest::qWaitForWindowActive(w.get(), modal::kAMomentMs);
        return w;
    }
    RealDialogs dialogs;
    bool active = false;
};

TEST_F(CellEditorDialogsInSubdoc, TheClassifierSearchOfAListCellCancelledOrChosen) {
    auto w = openActive("Requests_GZK_Realty", "Заявление");
    NEED_ACTIVE();
    const QString table = "Requests_GZK_Realty/Current_Changes";
    GridView* grid = gridOf(*w, table);
    ASSERT_NE(grid, nullptr);
    const int col = columnOf(*w, table, "Requests_GZK_Realty/Current_Changes/Cur_Change/Cur_Change");
    grid->grid()->setText(1, col, "Прежнее");
    for (const bool choose : {false, true}) {
        SCOPED_TRACE(choose);
        auto* box = qobject_cast<QComboBox*>(onscreen::clickCell(grid, 1, col));
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->itemText(0), "Найти...");
        modal::Driver watch([&](QWidget* up) {
            auto* search = qobject_cast<ClassifierSearchWindow*>(up);
            if (!search)
                return false;
            if (!choose)
                return modal::click(search, "Отмена");
            search->tree()->setCurrentItem(search->tree()->topLevelItem(0));
            return modal::click(search->chooseButton());
        });
        ASSERT_TRUE(onscreen::chooseItem(box, "Найти..."));
        ASSERT_TRUE(modal::waitFor([&] { return watch.done() && onscreen::editorAt(grid, 1, col); }));
        const QString text = grid->grid()->text(1, col);
        auto* again = qobject_cast<QComboBox*>(onscreen::editorAt(grid, 1, col));
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->currentText(), text);
        if (choose) {
            EXPECT_NE(text, "Прежнее");
            EXPECT_GT(again->findText(text), 0) << text.toStdString();
        } else {
            EXPECT_EQ(text, "Прежнее");
        }
        grid->closeFloatingEditor();
    }
    EXPECT_TRUE(w->isVisible());
}

// Delete in a nested-document column meets the window's clearing question, then the
// editor's own: No to both leaves the row, No then Yes empties its document columns.
TEST_F(CellEditorDialogsInSubdoc, DeleteInADocumentColumnAnsweredNoOrYes) {
    auto w = openActive("Encumbrance", "Обременение");
    NEED_ACTIVE();
    GridView* grid = gridOf(*w, "Encumbrance/Documents");
    ASSERT_NE(grid, nullptr);
    TextGrid& cells = *grid->grid();
    for (const char* second : {"Нет", "Да"}) {
        SCOPED_TRACE(second);
        cells.setText(1, 1, "Договор");
        cells.setText(1, 2, "<Document/>");
        QWidget* editor = onscreen::clickCell(grid, 1, 1);
        ASSERT_NE(editor, nullptr);
        QStringList questions;
        modal::Driver watch([&](QWidget* up) {
            auto* box = qobject_cast<QMessageBox*>(up);
            if (!box)
                return false;
            questions << box->text();
            return modal::click(box, questions.size() == 1 ? "Нет" : second) && questions.size() == 2;
        });
        QTest::keyClick(editor, Qt::Key_Delete);
        ASSERT_TRUE(modal::waitFor([&] { return watch.done(); })) << questions.join('\n').toStdString();
        EXPECT_EQ(questions, (QStringList{"Очистить выделенные ячейки?",
                                          "Очистить сведения для печатного и электронного документа в данной строке?"}));
        const bool cleared = QString(second) == "Да";
        // The answer is carried out on a later turn of the event loop, which a busy machine delays.
        modal::waitFor([&] { return cells.text(1, 2) == (cleared ? "" : "<Document/>"); });
        EXPECT_TRUE(modal::settle(watch));
        EXPECT_EQ(cells.text(1, 1), cleared ? "" : "Договор");
        EXPECT_EQ(cells.text(1, 2), cleared ? "" : "<Document/>");
        grid->closeFloatingEditor();
    }
    EXPECT_TRUE(w->isVisible());
}

// A typed key and a double click on a nested-document cell open the nested editor (a real
// modal window); filled, saved and closed, its text stands in the row.
TEST_F(CellEditorDialogsInSubdoc, TheNestedEditorFromATypedKeyOrADoubleClickSavedAndClosed) {
    auto w = openActive("Encumbrance", "Обременение");
    NEED_ACTIVE();
    GridView* grid = gridOf(*w, "Encumbrance/Documents");
    ASSERT_NE(grid, nullptr);
    TextGrid& cells = *grid->grid();
    for (const bool doubleClick : {false, true}) {
        SCOPED_TRACE(doubleClick);
        cells.setText(1, 1, "");
        cells.setText(1, 2, "");
        QWidget* editor = onscreen::clickCell(grid, 1, 1);
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(cells.cell(1, 1).backColor, ЦветЯчейкиПоддокумента);
        int nested = 0;
        QStringList questions;
        modal::Driver watch([&](QWidget* up) {
            if (auto* inner = qobject_cast<SubdocEditorWindow*>(up); inner && inner != w.get()) {
                ++nested;
                fillNestedDocument(*inner, "Договор аренды № 17");
                pressButton(*inner, "SaveClose");
                return false;
            }
            answerAnyOther(up, questions);
            return false;
        });
        if (doubleClick)
            QTest::mouseDClick(editor, Qt::LeftButton, Qt::NoModifier, editor->rect().center());
        else
            QTest::keyClick(editor, Qt::Key_A);
        // The sub-document window is modal itself: nothing but it is left on top.
        const auto onlyTheWindow = [&] {
            QWidget* up = QApplication::activeModalWidget();
            return !up || up == w.get();
        };
        ASSERT_TRUE(modal::waitFor([&] { return nested == 1 && onlyTheWindow(); }))
            << nested << " nested windows; on top: "
            << (QApplication::activeModalWidget() ? QApplication::activeModalWidget()->windowTitle().toStdString() : "");
        EXPECT_TRUE(modal::settle(watch));
        EXPECT_TRUE(questions.isEmpty()) << questions.join('\n').toStdString();
        EXPECT_EQ(cells.text(1, 1), "Договор аренды № 17");
        EXPECT_TRUE(cells.text(1, 2).startsWith("<Document>")) << cells.text(1, 2).toStdString();
        EXPECT_TRUE(cells.text(1, 2).contains("558101010000")) << cells.text(1, 2).toStdString();
    }
    EXPECT_TRUE(w->isVisible());
}

// The same two levels deep, as the program has them: the sub-document window itself runs as a
// modal window, and the nested editor opened from its cell (a typed key, then a double click)
// is a modal window over it. The answers run while both modal loops are open; after each
// nested save the outer window's row holds the nested text.
TEST_F(CellEditorDialogsInSubdoc, TheNestedEditorOfACellInsideAModalSubdocumentWindow) {
    SubdocRequest r;
    r.sRVers = "Encumbrance";
    r.formname = "Обременение";
    r.qMain = env.элемент("КРЗаказчикXML");
    r.kMain = env.элемент("КРСведения");
    r.версияXML = 8;
    const QStringList prints{"Договор аренды № 17", "Договор субаренды № 18"};
    QStringList rowNames, rowTexts;
    QString failure;
    int windows = 0;
    QStringList questions;
    // Round 0 types a key into the document cell, round 1 double-clicks it.
    const auto enterTheCell = [&](SubdocEditorWindow& outer, int round) {
        GridView* grid = gridOf(outer, "Encumbrance/Documents");
        QWidget* editor = grid ? onscreen::clickCell(grid, 1, 1) : nullptr;
        if (!editor) {
            failure += " no cell editor";
            outer.close();
            return;
        }
        if (round == 0)
            QTest::keyClick(editor, Qt::Key_A);
        else
            QTest::mouseDClick(editor, Qt::LeftButton, Qt::NoModifier, editor->rect().center());
    };
    modal::Driver watch([&](QWidget* up) {
        auto* window = qobject_cast<SubdocEditorWindow*>(up);
        if (window && window->request().sRVers == u"Encumbrance") {
            ++windows;
            window->activateWindow();
            QApplication::setActiveWindow(window);
            if (!QTest::qWaitForWindowActive(window, modal::kAMomentMs)) {
                failure = "the sub-document window did not become active";
                window->close();
                return true;
            }
            enterTheCell(*window, 0);
            return false;
        }
        if (window) {
            const int round = static_cast<int>(rowTexts.size());
            ++windows;
            fillNestedDocument(*window, prints.value(round));
            pressButton(*window, "SaveClose");
            // The outer window is looked at once the nested one has gone, then entered again
            // or closed.
            QTimer::singleShot(0, [&, round, window = QPointer<SubdocEditorWindow>(window)] {
                auto* outer = qobject_cast<SubdocEditorWindow*>(QApplication::activeModalWidget());
                if (window || !outer) {
                    failure += " the nested window stayed open";
                    return;
                }
                TextGrid* cells = outer->Cells(outer->описание()->НомерЗакладки("Encumbrance/Documents"));
                rowNames << (cells ? cells->text(1, 1) : QString());
                rowTexts << (cells ? cells->text(1, 2) : QString());
                if (round == 0) {
                    enterTheCell(*outer, 1);
                    return;
                }
                outer->установитьИзменен(false);
                outer->close();
            });
            return false;
        }
        answerAnyOther(up, questions);
        return false;
    });
    // A window left open by a failed answer is closed, so that the test ends.
    QTimer rescue;
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, [&] {
        failure += " timed out";
        while (QWidget* up = QApplication::activeModalWidget()) {
            up->close();
            QApplication::processEvents();
            if (up == QApplication::activeModalWidget())
                break;
        }
    });
    rescue.start(30000);
    SubdocEditorOpener::open(r, owner, nullptr);
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_EQ(windows, 3);
    EXPECT_TRUE(questions.isEmpty()) << questions.join('\n').toStdString();
    EXPECT_EQ(rowNames, prints);
    ASSERT_EQ(rowTexts.size(), 2);
    for (const QString& text : std::as_const(rowTexts))
        EXPECT_TRUE(text.startsWith("<Document>")) << text.toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// "Выбрать файл…" of a document's attached files with the real file dialog.
TEST_F(CellEditorDialogsInSubdoc, TheFileItemOfTheAttachedFiles) {
    auto w = openActive("Document", "Документ");
    NEED_ACTIVE();
    QTemporaryDir dir;
    const QString file = dir.path() + "/схема.pdf";
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.close();
    const QString table = "Document/AppliedFiles";
    GridView* grid = gridOf(*w, table);
    ASSERT_NE(grid, nullptr);
    const int col = columnOf(*w, table, "Document/AppliedFiles/AppliedFile/@Name");
    auto* box = qobject_cast<QComboBox*>(onscreen::clickCell(grid, 1, col));
    ASSERT_NE(box, nullptr);
    modal::Driver watch([&](QWidget* up) { return qobject_cast<QFileDialog*>(up) && modal::typeAndAccept(up, file); });
    ASSERT_TRUE(onscreen::chooseItem(box, "Выбрать файл…"));
    ASSERT_TRUE(modal::waitFor([&] { return watch.done() && grid->grid()->text(1, col) == file; }))
        << grid->grid()->text(1, col).toStdString();
    EXPECT_TRUE(modal::settle(watch));
    EXPECT_EQ(onscreen::editorAt(grid, 1, col), nullptr);
    EXPECT_TRUE(w->isVisible());
}

// --- From the main window -----------------------------------------------------------------------

class DocumentEditorFromAMainWindowCell : public testing::Test {
protected:
    void SetUp() override {
        SettingsStore::setValue("User", "QNewPart", "0");
        window = std::make_unique<MainWindow>();
        editor = std::make_unique<РедакторПоддокументовПлана>(window.get());
        window->editCommand().setSubDocumentEditor(editor.get());
        window->resize(1300, 900);
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        active = QTest::qWaitForWindowActive(window.get(), modal::kAMomentMs);
        SectionEditorEngine& engine = window->editorEngine();
        engine.выбратьВкладкуКомандой(engine.последняяВкладкаРаздела("ИсходныеДанные"));
        QApplication::processEvents();
        grid = window->sectionEditor()->gridOf(НомерЭлемента(1, НомерЗакладки("ИДДокументы")));
        first = НомерНачальныйТаблицы("ИДДокументы").value_or(-1);
    }
    void TearDown() override {
        window->editCommand().setSubDocumentEditor(nullptr);
        editor.reset();
        window.reset();
        currentPlan().УстановитьПланИзменен(false);
    }
    int column(const QString& key) const {
        for (int c = first; c >= 0 && c < first + 20; ++c)
            if (ГрафИмя(c) == key)
                return c - first + 1;
        ADD_FAILURE() << key.toStdString();
        return 1;
    }

    RealDialogs dialogs;
    TemporarySettings settings;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<РедакторПоддокументовПлана> editor;
    GridView* grid = nullptr;
    int first = -1;
    bool active = false;
};

// The source documents of "Исходные": a letter typed into a document cell, or a double click
// on it, opens the document editor; saved and closed, the main window goes on.
TEST_F(DocumentEditorFromAMainWindowCell, TypedOrDoubleClickedThenSavedAndClosed) {
    if (!active)
        GTEST_SKIP() << "the window did not become active";
    ASSERT_NE(grid, nullptr);
    TextGrid& cells = *grid->grid();
    const int name = column("ИДДНаимДокумента");
    const int xml = column("ИДДДокументXML");
    // Saved as it opened (it once ended the program even so), or filled first: then the row
    // holds the document.
    struct Case {
        bool doubleClick;
        bool fill;
    };
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "double click " << c.doubleClick << ", filled " << c.fill);
        const bool doubleClick = c.doubleClick;
        cells.setText(1, name, "");
        cells.setText(1, xml, "");
        QWidget* cell = onscreen::clickCell(grid, 1, name);
        ASSERT_NE(cell, nullptr);
        ASSERT_EQ(cell->objectName(), "txtEdit");
        int opened = 0;
        modal::Driver watch([&](QWidget* up) {
            if (auto* w = qobject_cast<SubdocEditorWindow*>(up)) {
                ++opened;
                if (!doubleClick)
                    modal::screenshot("cell-document-editor-open", w);
                if (c.fill) {
                    ОписаниеПоддокумента& d = *w->описание();
                    w->документ().setValue(1, "Договор");
                    w->документ().setValue(d.НомерЗакладки("InputData/Documents/Document/CodeDocument"),
                                           "Квитанция (555001000000)");
                    w->документ().setValue(d.НомерЗакладки("InputData/Documents/Document/Name"), "Договор");
                    w->документ().setValue(d.НомерЗакладки("InputData/Documents/Document/Number"), "5");
                    w->документ().setValue(d.НомерЗакладки("InputData/Documents/Document/Date"), "10.03.2015");
                }
                pressButton(*w, "SaveClose");
                return false;
            }
            if (auto* box = qobject_cast<QMessageBox*>(up))
                modal::click(box->buttons().value(0));
            else if (auto* dialog = qobject_cast<QDialog*>(up))
                dialog->accept();
            return false;
        });
        if (doubleClick)
            QTest::mouseDClick(cell, Qt::LeftButton, Qt::NoModifier, cell->rect().center());
        else
            QTest::keyClick(cell, Qt::Key_D);
        ASSERT_TRUE(modal::waitFor([&] { return opened == 1 && !QApplication::activeModalWidget(); }));
        EXPECT_TRUE(modal::settle(watch));
        // The editor over the row it was opened for, saved: the main window goes on with it.
        EXPECT_EQ(opened, 1);
        EXPECT_TRUE(window->isVisible());
        if (c.fill) {
            EXPECT_EQ(cells.text(1, name), "Договор");
            EXPECT_TRUE(cells.text(1, xml).startsWith("<Document><CodeDocument>555001000000</CodeDocument>"))
                << cells.text(1, xml).toStdString();
        }
        modal::screenshot(doubleClick ? "cell-document-after-double-click" : "cell-document-after-key", window.get());
    }
}

// A stored document text nested 100,000 levels deep (a damaged or hostile plan): the editor
// opens with the damaged-text message instead of running out of stack.
TEST_F(DocumentEditorFromAMainWindowCell, ADocumentNestedTooDeepIsReportedAsDamaged) {
    if (!active)
        GTEST_SKIP() << "the window did not become active";
    ASSERT_NE(grid, nullptr);
    TextGrid& cells = *grid->grid();
    const int name = column("ИДДНаимДокумента");
    const int xml = column("ИДДДокументXML");
    QString deep = "<Document08>";
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    for (int i = 0; i < 100000; ++i)
        deep += "</a>";
    deep += "</Document08>";
    cells.setText(1, xml, deep);
    QWidget* cell = onscreen::clickCell(grid, 1, name);
    ASSERT_NE(cell, nullptr);
    QString message;
    bool opened = false;
    modal::Driver watch([&](QWidget* up) {
        if (auto* box = qobject_cast<QMessageBox*>(up)) {
            message = box->text();
            modal::click(box->buttons().value(0));
        } else if (auto* w = qobject_cast<SubdocEditorWindow*>(up)) {
            opened = true;
            w->установитьИзменен(false);
            w->close();
        }
        return false;
    });
    QTest::keyClick(cell, Qt::Key_D);
    ASSERT_TRUE(modal::waitFor([&] { return opened && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(message, СообщениеПоврежденТекст);
    EXPECT_EQ(cells.text(1, xml), deep) << "the owner's text is not touched";
    EXPECT_TRUE(window->isVisible());
}

}  // namespace
