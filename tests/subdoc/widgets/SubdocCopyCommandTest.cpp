/*
 * Runs the copy command of the sub-document editor from end to end: the target is found from the
 * focus, a chooser offers the documents of the main window and of this window, and the chosen one
 * opens in a nested editor whose save fills the target. The fixture gives the plan one document
 * row and can build an encumbrance whose first document row is filled. Tests prepare the answers
 * for the chooser, the nested window and the questions before they trigger the command, because it
 * returns only after all of them are closed. Changed marks, prompts and counters are cleared after
 * the setup, so what is checked belongs to the copy alone.
 */
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

#include <gtest/gtest.h>

#include "SubdocWindowFixture.h"
#include "support/DialogDriver.h"
#include "support/HeldService.h"

#include "app/Globals.h"
#include "editor/SectionEditorEngine.h"
#include "editor/widgets/DocumentRowChooser.h"
#include "editor/widgets/GridView.h"
#include "editor/widgets/SectionEditor.h"
#include "editor/widgets/frmInsertXml.h"
#include "plan/TextGrid.h"
#include "records/DocumentDetailsCopier.h"
#include "records/PlanDocumentWindow.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/widgets/SubdocCopyCommand.h"
#include "subdoc/widgets/SubdocDocumentWindow.h"

#include "support/Screenshots.h"

// "Копировать из..." in the sub-document editor: an encumbrance's document entered in the first
// row of its documents is copied into the second row; the chooser offers it beside the
// documents of the main window's plan.
namespace {

// Answers the chooser once it is up: lists what it offers, picks document `pick` (none: Cancel).
class ChooserAnswer {
public:
    // The handler is set up at construction, so the object must be made before the command is
    // triggered and kept until it returns. The handler writes into this object's members, which
    // are read afterwards.
    explicit ChooserAnswer(std::optional<int> pick) : m_pick(pick) { wait(); }
    QStringList documents, tabs;
    QString details;
    bool shown = false;

private:
    void wait() {
        m_driver.on<frmInsertXml>([this](frmInsertXml& chooser) {
            frmInsertXml* dialog = &chooser;
            shown = true;
            for (int i = 0; i < dialog->doc()->count(); ++i)
                documents.append(dialog->doc()->itemText(i));
            for (int i = 0; i < dialog->razdel()->count(); ++i)
                tabs.append(dialog->razdel()->itemText(i));
            // On Cancel the lists are already gathered, so a test can still check what was
            // offered; `details` stays empty.
            if (!m_pick) {
                dialog->reject();
                return true;
            }
            dialog->doc()->setCurrentIndex(*m_pick);
            // Setting the index from code does not emit activated(), which Qt keeps for a choice
            // made by the user, so the signal is sent by hand to make the dialog react. The
            // details label is read only after that.
            emit dialog->doc()->activated(*m_pick);
            details = dialog->lRazdel()->text();
            // Pictures are saved only when a folder for them is set; the events are processed
            // first so that the dialog is painted with the new choice.
            if (!screenshotFolder().isEmpty()) {
                QApplication::processEvents();
                EXPECT_TRUE(dialog->grab().save(screenshotFolder() + "/subdoc-copy-chooser.png"));
            }
            // The button is found by its caption, so changing the caption "ОК" would leave the
            // dialog open here.
            for (QPushButton* b : dialog->findChildren<QPushButton*>())
                if (b->text() == "ОК")
                    b->click();
            return true;
        });
    }
    std::optional<int> m_pick;
    modal::Driver m_driver;
};

class SubdocCopyTest : public SubdocWindowFixture {
protected:
    // Prepares the main window's side of the chooser: one document in row 1 of the plan's source
    // documents, with its name, its details and its XML in three neighbouring columns. The
    // window's service is then installed so that the copy can find this plan.
    SubdocCopyTest() {
        // The plan's source documents hold document details (a nested-document table).
        FixtureDescriptions& f = env.fixture();
        const int documents = env.описания().НомерЗакладки("ИДДокументы");
        f.field(documents).subObjects = "1";
        const std::optional<int> first = env.описания().НомерНачальныйТаблицы("ИДДокументы", true);
        f.column(*first).classifier = "Input_Data/Documents/Document";
        f.column(*first + 1).classifier = "Input_Data/Documents/Document";
        // The XML column names the other two columns by their keys; the chooser later shows their
        // texts joined as "Паспорт, 45 00 123456".
        f.column(*first + 2).classifier = "ИДДНаимДокумента ИДДРеквДокумента";
        TextGrid* grid = env.план().grid(env.элемент("ИДДокументы"));
        grid->setText(1, 1, "Паспорт");
        grid->setText(1, 2, "45 00 123456");
        grid->setText(1, 3, "<Document/>");
        // Filling the grid is only setup, so the plan is put back to unchanged.
        env.план().УстановитьПланИзменен(false);
        m_mainInstalled.install(m_main);
    }
    ~SubdocCopyTest() override { m_mainInstalled.reset(); }

    // The field numbers depend on the description of the given window, so a nested window must be
    // asked for its own.
    static int id(SubdocEditorWindow& w, const QString& key) { return w.описание()->НомерЗакладки(key); }

    // An encumbrance whose first document row is filled through its nested editor; the window
    // saved since, the user on row `row` of the documents' grid.
    std::unique_ptr<SubdocEditorWindow> encumbrance(int row) {
        // Besides returning the window, this sets `table`, `rows` and `first` for the test. A
        // later call replaces them, so `rows` belongs to the newest window only.
        auto w = openWindow("Encumbrance", "Части - Обременение");
        SubdocEditorWindow& p = *w;
        table = id(p, "Encumbrance/Documents");
        rows = p.Cells(table);
        EXPECT_NE(rows, nullptr);
        // ASSERT needs a function returning void, so the failure is recorded by EXPECT and the
        // window is returned; the callers stop on a null `rows` themselves.
        if (!rows)  // a failure said, the next case runs
            return w;
        // Rows 1 and 2 are for documents: row 1 is filled here and row 2 stays empty as the usual
        // target of the copy. Row 0 does not count as a document row.
        rows->setRows(3);
        rows->row = 1;
        // Tells the engine which grid is current, so that the nested editor works on row 1 of the
        // documents.
        p.engine()->FGIndex = table;
        // The hook must be in place before the editing call below, which shows the nested window
        // and runs this code inside itself. It fills the fields and saves, and the save writes the
        // description and the XML into the row.
        onNested([this](SubdocEditorWindow& n) {
            PlanDocument& doc = n.документ();
            doc.setValue(1, "Договор № 17 от 01.02.2020");
            doc.setValue(id(n, "Document/Code_Document"),
                         "Запрос о предоставлении сведений, внесенных в государственный кадастр недвижимости "
                         "(558101010000)");
            doc.setValue(id(n, "Document/Number"), "17");
            doc.setValue(id(n, "Document/Date"), "01.02.2020");
            EXPECT_TRUE(n.сохранить(true)) << prompts.texts().join('\n').toStdString();
        });
        if (QWidget* focus = p.focusWidget())
            focus->clearFocus();
        p.вложенное().Редактирование(false);
        showHook.reset();
        EXPECT_TRUE(rows->text(1, 2).startsWith("<Document>")) << rows->text(1, 2).toStdString();
        // Kept for comparison: the description from column 1 and the document's XML from column 2.
        first = {rows->text(1, 1), rows->text(1, 2)};
        // The filling marked the window and raised the count of nested windows; both are put back
        // so that the tests see only the copy's effects.
        p.установитьИзменен(false);
        nestedShown = 0;
        GridView* view = p.editor()->gridOf(table);
        EXPECT_NE(view, nullptr);
        // The row and the focus are set last, because the copy command takes its target from them.
        rows->row = row;
        QApplication::setActiveWindow(&p);
        if (view)
            view->setFocus();
        QApplication::processEvents();
        return w;
    }

    PlanDocumentWindow m_main{env.план(), env.описания()};
    HeldService<MainDocumentWindowService> m_mainInstalled;
    DocumentRowChooser chooser{nullptr, {}};
    int table = -1;
    TextGrid* rows = nullptr;
    QPair<QString, QString> first;
};

// The full path of a copy from row 1 to row 2. The nested editor must open already filled and
// marked unsaved, and only its save writes the row.
TEST_F(SubdocCopyTest, TheChosenRowOpensInTheNestedEditorAndItsSaveFillsTheRow) {
    HeldService<Service<DocumentChooser>> chooserInstalled;
    chooserInstalled.install(chooser);
    auto w = encumbrance(2);
    ASSERT_NE(rows, nullptr) << "the documents' table of the window";
    SubdocEditorWindow& p = *w;
    QString title;
    bool unsaved = false;
    onNested([&](SubdocEditorWindow& n) {
        title = n.windowTitle();
        unsaved = n.изменен();
        EXPECT_EQ(n.документ().value(id(n, "Document/Number")), "17");
        EXPECT_EQ(n.документ().value(1), "Договор № 17 от 01.02.2020");
        EXPECT_TRUE(n.сохранить(true)) << prompts.texts().join('\n').toStdString() << protocols.join('\n').toStdString();
    });
    // Index 1 is this window's own row, since the main window's document comes first in the list.
    ChooserAnswer answer(1);
    p.кнопка("keyCopyXML")->trigger();
    chooserInstalled.reset();

    EXPECT_TRUE(answer.shown);
    // The main window's document first, then the window's own row; each under its tab.
    EXPECT_EQ(answer.documents, (QStringList{"Паспорт, 45 00 123456", "Договор № 17 от 01.02.2020"}));
    EXPECT_EQ(answer.tabs, (QStringList{"<Все>", РазделЯрлык(РазделИсходныеДанные), "Части - Обременение"}));
    // The details label names the row of the chosen document, which is row 1, not the target row
    // 2.
    EXPECT_TRUE(answer.details.contains("Строка: 1")) << answer.details.toStdString();
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join('\n').toStdString();
    EXPECT_EQ(nestedShown, 1);
    EXPECT_TRUE(title.contains("строка 2")) << title.toStdString();
    EXPECT_TRUE(unsaved) << "a copy opens marked unsaved";
    EXPECT_EQ(rows->text(2, 1), first.first);
    EXPECT_EQ(rows->text(2, 2), first.second);
    // The source row keeps its document; the command copies and does not move.
    EXPECT_EQ(rows->text(1, 2), first.second);
    EXPECT_TRUE(p.изменен());
    EXPECT_EQ(p.windowTitle(), "Части - Обременение *");
    if (!screenshotFolder().isEmpty()) {
        QApplication::processEvents();
        EXPECT_TRUE(p.grab().save(screenshotFolder() + "/subdoc-copy-window.png"));
    }
}

// Two ways of giving up, one after the other in the same window. The first stops at the chooser
// and must not show a nested window; the second goes as far as the nested window, which is closed
// without saving.
TEST_F(SubdocCopyTest, CancellingTheChooserOrTheNestedEditorChangesNothing) {
    HeldService<Service<DocumentChooser>> chooserInstalled;
    chooserInstalled.install(chooser);
    auto w = encumbrance(2);
    ASSERT_NE(rows, nullptr) << "the documents' table of the window";
    SubdocEditorWindow& p = *w;
    onNested([&](SubdocEditorWindow& n) {
        // The answer is queued inside the hook, just before the close that asks the question, so
        // it cannot be used up by an earlier prompt.
        prompts.answer(Answer::No);  // the nested window's save question
        n.close();
    });
    {
        // The block ends the first answer's life before the second is made, so two drivers never
        // wait for the same dialog.
        ChooserAnswer answer(std::nullopt);
        p.кнопка("keyCopyXML")->trigger();
        EXPECT_TRUE(answer.shown);
    }
    EXPECT_EQ(nestedShown, 0);
    {
        ChooserAnswer answer(1);
        p.кнопка("keyCopyXML")->trigger();
        EXPECT_TRUE(answer.shown);
    }
    chooserInstalled.reset();
    EXPECT_EQ(nestedShown, 1);
    EXPECT_EQ(rows->text(2, 1), "");
    EXPECT_EQ(rows->text(2, 2), "");
    EXPECT_FALSE(p.изменен());
    EXPECT_EQ(p.windowTitle(), "Части - Обременение");
}

// Where the user stands decides the target: a row outside the grid's rows counts as (and
// becomes) row 1, whose filled document asks first; no field at all gives the message.
TEST_F(SubdocCopyTest, TheTargetComesFromTheFocus) {
    struct Case {
        int row;
        int expectedRow;
    };
    // The grid has three rows, so 0 and 7 both fall outside and become 1, while 1 stays as it is.
    // All three reach the filled row and bring up the question.
    for (const Case c : {Case{0, 1}, Case{7, 1}, Case{1, 1}}) {
        auto w = encumbrance(c.row);
        ASSERT_NE(rows, nullptr) << "the documents' table of the window";
        prompts.answer(Answer::Cancel);
        w->кнопка("keyCopyXML")->trigger();
        EXPECT_EQ(rows->row, c.expectedRow) << c.row;
        EXPECT_EQ(prompts.texts(), QStringList{"Заменять сведения электронного документа в данной строке?"}) << c.row;
        EXPECT_EQ(nestedShown, 0);
        EXPECT_EQ(rows->text(1, 2), first.second);
        EXPECT_FALSE(w->изменен());
        prompts.clear();
    }
    auto w = encumbrance(2);
    ASSERT_NE(rows, nullptr) << "the documents' table of the window";
    // Takes away both signs of a current field: the engine's grid index and a focus inside the
    // page.
    w->engine()->FGIndex = -1;
    w->editor()->tabBar()->setFocus();
    w->кнопка("keyCopyXML")->trigger();
    EXPECT_EQ(prompts.texts(), QStringList{СначалаВыберитеПоказатель});
    EXPECT_EQ(prompts.texts().value(0), "Сначала выберите показатель для копирования.");
    EXPECT_EQ(nestedShown, 0);
}

// The window as the copy reads it, and what the nested editor starts from: the chosen row's
// cells by column key, read from this window or from the main window's plan.
TEST_F(SubdocCopyTest, TheWindowReadsItsOwnRowsAndTheMainWindowsCells) {
    auto w = encumbrance(2);
    ASSERT_NE(rows, nullptr) << "the documents' table of the window";
    SubdocDocumentWindow window(*w);
    EXPECT_FALSE(window.главное());
    EXPECT_EQ(window.заголовок(), "Части - Обременение");
    ASSERT_EQ(window.вкладки().size(), 1);
    EXPECT_EQ(window.вкладки()[0].ключ, window.разделПоля(table));
    EXPECT_EQ(window.видПоля(table), "Таблица");
    EXPECT_EQ(window.таблица(table), rows);

    // The field number is negative for a row of this window and positive for one of the main
    // window, as in the second record below. The description and text come from the record, while
    // the cells are read from the grid; here they differ on purpose, which shows the source of
    // each.
    ЗаписьХранилища own{"Договор", -table, -1, 1, "<Document/>", "Части - Обременение", "Документы"};
    const ИсточникПоддокумента::Копия копия = window.копия(own);
    EXPECT_EQ(копия.описание, "Договор");
    EXPECT_EQ(копия.текст, "<Document/>");
    EXPECT_EQ(копия.ячейки.value("NotXML_Encumbrance/Documents/Document/XMLText"), first.first);
    EXPECT_EQ(копия.ячейки.value("Encumbrance/Documents/Document"), first.second);

    // Tabs are counted from 1 in a record, so 0 is left to mean that the tab was not found.
    int tab = 0;
    const QList<DocumentWindow::Вкладка> tabs = m_main.вкладки();
    for (int t = 0; t < tabs.size(); ++t)
        if (tabs[t].ключ == РазделКлюч(РазделИсходныеДанные))
            tab = t + 1;
    ASSERT_GT(tab, 0);
    const int documents = env.описания().НомерЗакладки("ИДДокументы");
    ЗаписьХранилища main{"Паспорт, 45 00 123456", documents, tab, 1, "<Document/>", {}, {}};
    const QHash<QString, QString> cells = window.копия(main).ячейки;
    // The record itself carries no cells, so these texts must have come from row 1 of the plan's
    // grid, looked up by column key.
    EXPECT_EQ(cells.value("ИДДНаимДокумента"), "Паспорт");
    EXPECT_EQ(cells.value("ИДДРеквДокумента"), "45 00 123456");
    // A whole field has no cells.
    main.НомерСтроки = -1;
    EXPECT_TRUE(window.копия(main).ячейки.isEmpty());
}

// A field pair as the target: the person declaring takes the document entered for the organisation
// (the variant shown decides nothing for the values the copy reads).
TEST_F(SubdocCopyTest, AFieldPairTakesTheChosenDocumentThroughItsNestedEditor) {
    auto w = openWindow("Declarant", "Заявление - Заявитель");
    SubdocEditorWindow& p = *w;
    const int source = id(p, "Declarant/Organization/Document");
    const int sourceText = id(p, "Declarant/Organization/Document/XMLText");
    const int target = id(p, "Declarant/Person/Document");
    const int targetText = id(p, "Declarant/Person/Document/XMLText");
    // The smallest of the four numbers stands for all of them: if one field were not found, the
    // test would stop here.
    ASSERT_GE(std::min({source, sourceText, target, targetText}), 0);
    // The organisation's document entered through its nested editor.
    onNested([this](SubdocEditorWindow& n) {
        PlanDocument& doc = n.документ();
        doc.setValue(1, "Паспорт 45 00 123456");
        doc.setValue(id(n, "Document/Code_Document"), "Паспорт гражданина Российской Федерации (008001001000)");
        doc.setValue(id(n, "Document/Number"), "123456");
        doc.setValue(id(n, "Document/Date"), "01.02.2010");
        doc.setValue(id(n, "Document/IssueOrgan"), "ОВД района");
        EXPECT_TRUE(n.сохранить(true)) << prompts.texts().join('\n').toStdString()
                                       << protocols.join('\n').toStdString();
    });
    prompts.answer(Answer::Cancel);  // go on saving despite the warning of the code filter
    // The pair is named by hand only to enter the first document. It is cleared afterwards, so the
    // copy has to find its target from the focus and not from what was left here.
    p.вложенное().ТекущееПоле = source;
    p.вложенное().ТекущееПолеТекста = sourceText;
    p.вложенное().Редактирование(false);
    p.вложенное().ТекущееПоле = p.вложенное().ТекущееПолеТекста = -1;
    const QString passport = p.документ().value(source);
    ASSERT_TRUE(passport.contains("123456")) << passport.toStdString();
    p.установитьИзменен(false);
    nestedShown = 0;
    prompts.clear();

    QWidget* control = p.Элемент(targetText, 0);
    ASSERT_NE(control, nullptr);
    QApplication::setActiveWindow(&p);
    // The focus is on the description field alone; the command must find the document field that
    // goes with it, which the request's qMain and kMain confirm below.
    control->setFocus();
    QStringList listed;
    // Replaces the dialog: it notes every offered text and picks the last one. With two documents
    // offered that is index 1, the organisation's. The list is reached through a pointer because a
    // local class cannot use the variables of the function around it.
    struct Chooser final : DocumentChooser {
        QStringList* listed;
        std::optional<int> выбрать(const QList<ЗаписьХранилища>& list, DocumentWindow&) override {
            for (const ЗаписьХранилища& z : list)
                listed->append(z.ТекстДокумента);
            return int(list.size()) - 1;
        }
    } pick;
    pick.listed = &listed;
    HeldService<Service<DocumentChooser>> chooserInstalled;
    // The hook for the nested editor is set next, before the trigger, since the command shows that
    // editor as soon as the chooser has answered.
    chooserInstalled.install(pick);
    SubdocRequest opened;
    onNested([&](SubdocEditorWindow& n) {
        opened = n.request();
        EXPECT_EQ(n.документ().value(id(n, "Document/Number")), "123456");
        EXPECT_TRUE(n.сохранить(true)) << prompts.texts().join('\n').toStdString()
                                       << protocols.join('\n').toStdString();
    });
    p.кнопка("keyCopyXML")->trigger();
    chooserInstalled.reset();
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join('\n').toStdString();
    // The two texts differ only by a comma: the main window's is joined from two columns, the
    // other is the description as it was typed.
    EXPECT_EQ(listed, (QStringList{"Паспорт, 45 00 123456", "Паспорт 45 00 123456"}));
    EXPECT_EQ(nestedShown, 1);
    EXPECT_EQ(opened.qMain, target);
    EXPECT_EQ(opened.kMain, targetText);
    EXPECT_TRUE(opened.itsCopy);
    // The person's field must equal the organisation's document taken before the copy, so the
    // nested save reproduced it in full.
    EXPECT_EQ(p.документ().value(target), passport);
    EXPECT_EQ(p.документ().value(targetText), "Паспорт 45 00 123456");
    EXPECT_TRUE(p.изменен());
}

}  // namespace
