/*
 * Drives the sub-document editor from request to stored result against a fake plan. A test fills a
 * SubdocRequest, and the opener loads a window for it and hands that window to a held hook instead
 * of entering the modal loop. Inside the hook the test edits fields, saves or closes. Afterwards
 * it reads the opener's result, the plan's values and the questions recorded by the prompter. The
 * fixture's plan, prompter and hook are shared by these steps, so the hook must be held, and
 * scripted answers queued, before the action that needs them.
 */
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>

#include <gtest/gtest.h>

#include "support/QtPrinters.h"
#include "support/HeldService.h"

#include "plan/FakePlanEnvironment.h"
#include "subdoc/CustomerAndDocumentsPlan.h"

#include "app/Globals.h"
#include "editor/SectionEditorEngine.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "subdoc/PlanSubdocOwner.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/widgets/SubdocEditorOpener.h"
#include "subdoc/widgets/SubdocEditorWindow.h"
#include "subdoc/DefaultTables.h"
#include "platform/TextFile.h"

namespace {

using О = ОписаниеПоддокумента;

// A generation-8 plan with the customer field pair and the table of source documents, its
// owner for the editor, and scripted questions.
class SubdocWindowTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so owner is built from env's plan and
    // descriptions while these fields are still undescribed. The tests depend on the owner seeing
    // what is added here.
    SubdocWindowTest() {
        ОписатьЗаказчикаИДокументы(env, "КРЗаказчик", "! 3. Сведения о заказчике кадастровых работ");
    }
    // The held function captures this and, through look, references to locals of a test body that
    // has already returned, so it is dropped before the rest of the fixture goes.
    ~SubdocWindowTest() override { showHook.reset(); }

    // qMain names the plan field that receives the XML, kMain the one that receives the readable
    // print text. Both are element numbers here, unlike the table-row request further down.
    SubdocRequest clients() {
        SubdocRequest r;
        r.sRVers = "Clients";
        r.formname = "Титульный - Сведения о заказчике";
        r.qMain = env.элемент("КРЗаказчикXML");
        r.kMain = env.элемент("КРЗаказчик");
        r.версияXML = 8;
        return r;
    }

    // Opens the request and runs `look` on the loaded window in place of the modal loop.
    bool open(const SubdocRequest& request, const std::function<void(SubdocEditorWindow&)>& look) {
        // look is captured by copy because the hook stays held after this function returns. The
        // protocol viewer is set before look runs, so texts raised by a save inside it land in
        // protocols and can be printed with a failure.
        showHook.hold([this, look](SubdocEditorWindow& w) {
            w.setProtocolViewer([this](const QString& text) { protocols << text; });
            if (look)
                look(w);
        });
        // True means something was saved, even if the window stayed open afterwards; false covers
        // closing unchanged, declining to save and a kind that cannot be opened.
        return SubdocEditorOpener::open(request, owner);
    }

    ScriptedPrompter prompts;
    RecordingStatusSink status;
    QStringList protocols;
    TemporarySettings settings;
    // Must stay declared above owner, whose initialiser already calls env.
    FakePlanEnvironment env;
    PlanSubdocOwner owner{env.план(), env.описания(), "Межевой план"};
    HeldService<SubdocEditorOpener::ShowHookService> showHook;
};

// Returns field identifiers, not the visible wording. Part 1 of a field is its caption and part 0
// its input widget. QWidget::isVisible also needs visible ancestors, so the list is meaningful
// only while the window is shown; fields without a caption widget are skipped.
QStringList shownCaptions(SubdocEditorWindow& w) {
    QStringList captions;
    О& d = *w.описание();
    for (int n = 0; n < d.fieldCount(); ++n)
        if (QWidget* caption = w.Элемент(n, 1); caption && caption->isVisible())
            captions << d.ЗаклИмя(n);
    return captions;
}

TEST_F(SubdocWindowTest, ClientsOpensWithThePrintFieldAndSavesIntoThePlanAndShowsItAgain) {
    // Guards against a hook that never runs, in which case the checks inside it would be skipped
    // without a failure.
    bool looked = false;
    EXPECT_TRUE(open(clients(), [&](SubdocEditorWindow& w) {
        looked = true;
        О& d = *w.описание();
        EXPECT_EQ(w.objectName(), "frmMDMulti");
        EXPECT_EQ(w.windowTitle(), "Титульный - Сведения о заказчике");
        // A failed ASSERT leaves only the lambda, not the test, so the code after open() still
        // runs. Here it protects the indexed reads that follow.
        ASSERT_EQ(d.fieldCount(), 7);
        EXPECT_EQ(d.ЗаклВид(0), "Разделитель");
        EXPECT_EQ(d.ЗаклИмя(1), "NotXML_КРЗаказчик");
        // This line count drives the height checked below: 945 twips at 15 twips per pixel give 63
        // pixels.
        EXPECT_EQ(d.ЗаклРазмер(1), "3");
        EXPECT_EQ(d.ЗаклВид(2), "Разделитель");
        EXPECT_EQ(w.editor()->tabBar()->count(), 1);
        EXPECT_EQ(w.editor()->tabBar()->tabText(0), "Заказчики");
        EXPECT_EQ(w.editor()->page()->title(), "Сведения о заказчиках");
        w.resize(1000, 900);
        EXPECT_EQ(shownCaptions(w).size(), 7) << shownCaptions(w).join(", ").toStdString();
        // The print field is three text lines high: 3 × 315 twips.
        EXPECT_EQ(w.Элемент(1, 0)->height(), 63);

        w.документ().setValue(1, "Иванов Иван");
        EXPECT_TRUE(w.изменен());
        EXPECT_EQ(w.windowTitle(), "Титульный - Сведения о заказчике *");
        TextGrid* persons = w.Cells(d.НомерЗакладки("Clients/Person"));
        ASSERT_NE(persons, nullptr);
        persons->setText(1, 1, "Иванов");
        persons->setText(1, 2, "Иван");
        // Column 4 holds the readable text and column 5 the XML fragment behind it. Saving merges
        // them: the text becomes an XMLText element at the end of GroupSnils, which is how column
        // 4 can be restored on reopening. Column 3 stays empty and yields no element.
        persons->setText(1, 4, "СНИЛС 123");
        persons->setText(1, 5, "<GroupSnils><SNILS>12345678901</SNILS></GroupSnils>");
        EXPECT_TRUE(w.сохранить(true)) << protocols.join('\n').toStdString() << prompts.texts().join('\n').toStdString();
        EXPECT_FALSE(w.isVisible());
    }));
    EXPECT_TRUE(looked);
    const QString xml = env.план().value(env.элемент("КРЗаказчикXML"));
    EXPECT_EQ(xml, "<Clients><Person><FamilyName>Иванов</FamilyName><FirstName>Иван</FirstName><GroupSnils><SNILS>"
                   "12345678901</SNILS><XMLText>СНИЛС 123</XMLText></GroupSnils></Person></Clients>");
    // Field 1 carries the NotXML_ prefix: its value goes to the kMain field and does not appear in
    // the XML.
    EXPECT_EQ(env.план().value(env.элемент("КРЗаказчик")), "Иванов Иван");

    // Reopened, the window shows what the plan holds; closed unchanged, nothing was written.
    EXPECT_FALSE(open(clients(), [&](SubdocEditorWindow& w) {
        О& d = *w.описание();
        EXPECT_EQ(w.документ().value(1), "Иванов Иван");
        EXPECT_EQ(w.Cells(d.НомерЗакладки("Clients/Person"))->text(1, 2), "Иван");
        EXPECT_EQ(w.Cells(d.НомерЗакладки("Clients/Person"))->text(1, 4), "СНИЛС 123");
        EXPECT_FALSE(w.изменен());
        EXPECT_EQ(w.windowTitle(), "Титульный - Сведения о заказчике");
    }));
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join('\n').toStdString();
}

TEST_F(SubdocWindowTest, ARowOfTheSourceDocumentsOpensTheGeneration8DocumentAndFillsTheRow) {
    const int grid = env.элемент("ИДДокументы");
    // Row 2 has to exist before the window can write its result there.
    env.план().grid(grid)->setRows(3);
    SubdocRequest r;
    r.sRVers = "InputData/Documents/Document08";
    r.formname = "Исходные - Перечень документов - строка 2 - Наименование документа";
    // For a table row qMain is the field's number in the descriptions, while kMain is the element
    // number of the grid itself; rowMain picks the row.
    r.qMain = env.описания().НомерЗакладки("ИДДокументы");
    r.kMain = grid;
    r.rowMain = 2;
    r.версияXML = 8;
    EXPECT_TRUE(open(r, [&](SubdocEditorWindow& w) {
        О& d = *w.описание();
        // The 08 suffix selects the description only; the element paths inside it do not carry it.
        EXPECT_EQ(d.КодВида.value(0), "InputData/Documents/Document");
        EXPECT_EQ(d.ЗаклИмя(1), "NotXML_ИДДНаимДокумента");
        EXPECT_EQ(d.ЗаклИмя(2), "NotXML_ИДДРеквДокумента");
        w.документ().setValue(1, "Договор");
        w.документ().setValue(2, "№ 5 от 10.03.2015");
        // Only the code in parentheses is stored: "Квитанция (555001000000)" becomes 555001000000
        // in the XML of column 3.
        w.документ().setValue(d.НомерЗакладки("InputData/Documents/Document/CodeDocument"), "Квитанция (555001000000)");
        w.документ().setValue(d.НомерЗакладки("InputData/Documents/Document/Name"), "Договор");
        w.документ().setValue(d.НомерЗакладки("InputData/Documents/Document/Number"), "5");
        w.документ().setValue(d.НомерЗакладки("InputData/Documents/Document/Date"), "10.03.2015");
        EXPECT_TRUE(w.сохранить(true)) << prompts.texts().join('\n').toStdString();
    }));
    const TextGrid* cells = env.план().grid(grid);
    EXPECT_EQ(cells->text(2, 1), "Договор");
    EXPECT_EQ(cells->text(2, 2), "№ 5 от 10.03.2015");
    EXPECT_TRUE(cells->text(2, 3).startsWith("<Document><CodeDocument>555001000000</CodeDocument>"))
        << cells->text(2, 3).toStdString();
    // The second opening reads its values back from the row just written, so the number starts as
    // 5.
    EXPECT_TRUE(open(r, [&](SubdocEditorWindow& w) {
        EXPECT_EQ(w.документ().value(1), "Договор");
        EXPECT_EQ(w.документ().value(w.описание()->НомерЗакладки("InputData/Documents/Document/Number")), "5");
        w.документ().setValue(w.описание()->НомерЗакладки("InputData/Documents/Document/Number"), "6");
        EXPECT_TRUE(w.сохранить(false));
        EXPECT_TRUE(w.isVisible());
    })) << "a save without closing still confirms";
}

TEST_F(SubdocWindowTest, KindsOutsideTheCatalogueAreNeverShown) {
    for (const char* kind : {"requestGKN", "НетТакогоВида"}) {
        SubdocRequest r;
        r.sRVers = kind;
        bool shown = false;
        EXPECT_FALSE(open(r, [&](SubdocEditorWindow&) { shown = true; })) << kind;
        // The result alone would not reveal a window that was shown and then closed without
        // saving.
        EXPECT_FALSE(shown) << kind;
    }
}

TEST_F(SubdocWindowTest, ClosingWithChangesAsksAndCancelKeepsTheWindowOpen) {
    // Answers are used up in order: the first close() gets Cancel, the second gets No.
    prompts.answer(Answer::Cancel);
    prompts.answer(Answer::No);
    EXPECT_FALSE(open(clients(), [&](SubdocEditorWindow& w) {
        w.документ().setValue(1, "Изменено");
        w.close();
        EXPECT_TRUE(w.isVisible()) << "Cancel keeps the window and its changes";
        EXPECT_EQ(w.документ().value(1), "Изменено");
        w.close();
        EXPECT_FALSE(w.isVisible());
    }));
    EXPECT_EQ(prompts.texts().size(), 2);
    EXPECT_EQ(prompts.texts().value(0), "Сведения не были сохранены. Сохранить?");
    EXPECT_EQ(env.план().value(env.элемент("КРЗаказчик")), "") << "the answer No writes nothing";
}

TEST_F(SubdocWindowTest, SettingsModeHasNoToolbarAsksNothingAndFocusesTheLogin) {
    SubdocRequest r;
    r.rejim = true;
    r.formname = "Настройки";
    r.setFocusOnLogin = true;
    // The hook is held directly because settings mode is opened without an owner, which the
    // fixture's open() would pass.
    showHook.hold([&](SubdocEditorWindow& w) {
        EXPECT_FALSE(w.toolBar()->isVisible());
        EXPECT_FALSE(w.statusBar()->isVisible());
        EXPECT_TRUE(w.okButton()->isVisible());
        EXPECT_EQ(w.cancelButton()->text(), "Отмена");
        EXPECT_EQ(w.helpButton()->text(), "Помощь");
        ASSERT_EQ(w.editor()->tabBar()->count(), 2);
        // The login field lies on the second tab, so asking for focus on it must also switch the
        // tab.
        EXPECT_EQ(w.editor()->tabBar()->currentIndex(), 1);
        EXPECT_EQ(w.editor()->tabBar()->tabText(1), "Отправка");
        QWidget* login = w.Элемент(w.описание()->НомерЗакладки("МПЛогин"), 0);
        ASSERT_NE(login, nullptr);
        EXPECT_TRUE(login->isVisible());
        // The window's own focusWidget() is asked because, unlike the application-wide one, it
        // does not depend on the window being active.
        EXPECT_EQ(w.focusWidget(), login);
        // An edit followed by Cancel must close without a save question, unlike closing a changed
        // document.
        w.документ().setValue(w.описание()->НомерЗакладки("МПЛогин"), "инженер");
        w.cancelButton()->click();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_FALSE(SubdocEditorOpener::open(r));
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join('\n').toStdString();
}

TEST_F(SubdocWindowTest, DeclarantMenusAndButtonsByKind) {
    // Expected menu and buttons for a kind and version. The two Declarant rows differ in version
    // alone, and only the copy button changes with it: shown for 8, hidden for 3.
    struct Case {
        const char* kind;
        int version;
        const char* menu;
        int items;
        bool calculate;
        bool copyXml;
    };
    for (const Case& c : {Case{"Declarant", 8, "ОПФ1", 2, false, true}, Case{"Declarant03", 8, "ОПФ1", 4, true, true},
                          Case{"Declarant", 3, "ОПФ1", 2, false, false}, Case{"DeclarantD", 8, "Точки1", 4, true, true}}) {
        SubdocRequest r;
        r.sRVers = c.kind;
        r.версияXML = c.version;
        open(r, [&](SubdocEditorWindow& w) {
            QMenu* menu = w.меню(c.menu);
            ASSERT_NE(menu, nullptr) << c.kind;
            EXPECT_EQ(menu->actions().size(), c.items) << c.kind;
            EXPECT_EQ(menu->actions().value(0)->text(), "Физическое лицо");
            EXPECT_EQ(w.отмеченныйПункт(c.menu), 0) << c.kind;
            // The menu name decides which declarant button should be visible, since DeclarantD
            // uses Точки1 and its own button.
            const QString button = QString(c.menu) == "ОПФ1" ? "keyDeclarant" : "keyDeclarantReq";
            EXPECT_TRUE(w.кнопка(button)->isVisible()) << c.kind;
            EXPECT_EQ(w.кнопка("Calculate")->isVisible(), c.calculate) << c.kind;
            EXPECT_EQ(w.кнопка("keyCopyXML")->isVisible(), c.copyXml) << c.kind;
        });
    }
}

TEST_F(SubdocWindowTest, OlderDeclarantLaysOutThePersonOrTheOrganisation) {
    SubdocRequest r;
    r.sRVers = "Declarant";
    r.версияXML = 8;
    showHook.hold([&](SubdocEditorWindow& w) {
        const QStringList person = shownCaptions(w);
        // An empty list would let the loop below pass without checking anything; the organisation
        // list is guarded likewise, also because first() needs an element.
        ASSERT_FALSE(person.isEmpty());
        for (const QString& id : person)
            EXPECT_TRUE(id.contains("Person")) << id.toStdString();
        // Choosing a menu item counts as a change even though no field was typed into.
        w.выбратьПункт("ОПФ1", 1);
        EXPECT_TRUE(w.изменен());
        const QStringList organisation = shownCaptions(w);
        ASSERT_FALSE(organisation.isEmpty());
        EXPECT_TRUE(organisation.first().contains("Organization")) << organisation.first().toStdString();
        for (const QString& id : organisation)
            EXPECT_FALSE(id.contains("Person")) << id.toStdString();
        w.выбратьПункт("ОПФ1", 0);
        EXPECT_EQ(shownCaptions(w), person);
        // Returning to the first item restores the fields but the document is still unsaved, so an
        // answer is queued for the save question on leaving.
        prompts.answer(Answer::No);
    });
    SubdocEditorOpener::open(r);
}

TEST_F(SubdocWindowTest, RequestGrpShowsItsOwnButtonsAndMenus) {
    SubdocRequest r;
    r.sRVers = "requestGRP";
    r.formname = "Новый запрос сведений из ЕГРП";
    showHook.hold([&](SubdocEditorWindow& w) {
        // This kind has ClearReq in place of the usual Clear.
        EXPECT_FALSE(w.кнопка("Clear")->isVisible());
        EXPECT_TRUE(w.кнопка("ClearReq")->isVisible());
        EXPECT_TRUE(w.кнопка("keyTypeRequest")->isVisible());
        EXPECT_TRUE(w.кнопка("keyObject")->isVisible());
        EXPECT_EQ(w.меню("Линии1")->actions().size(), 5);
        EXPECT_EQ(w.отмеченныйПункт("Линии1"), 0);
        EXPECT_EQ(w.меню("ЗИ1")->actions().value(0)->text(), "Земельный участок");
        EXPECT_EQ(w.отмеченныйПункт("ЗИ1"), 0);
        EXPECT_FALSE(w.кнопка("keyDeclarant")->isVisible());
    });
    SubdocEditorOpener::open(r);
}

TEST_F(SubdocWindowTest, NeighboursOfGeneration8LoadTheirOwnKind) {
    for (int version : {8, 6}) {
        SubdocRequest r;
        r.sRVers = "dOwnerNeighbours";
        r.версияXML = version;
        QString loaded;
        // Reads the kind after the opener has resolved it: version 8 turns dOwnerNeighbours into
        // dOwnerNeighbours08, version 6 leaves it alone. If the hook did not run, loaded would
        // stay empty and the comparison would fail.
        open(r, [&](SubdocEditorWindow& w) { loaded = w.request().sRVers; });
        EXPECT_EQ(loaded, version == 8 ? "dOwnerNeighbours08" : "dOwnerNeighbours");
    }
}

TEST_F(SubdocWindowTest, SectionCommandsRefuseToAddOrDeleteTheOnlySection) {
    open(clients(), [&](SubdocEditorWindow& w) {
        const qsizetype before = status.texts().size();
        w.добавитьРаздел();
        // Said in the window's own status bar, not behind it in the main window's.
        EXPECT_EQ(w.statusBar()->currentMessage(), "Невозможно добавить раздел.");
        EXPECT_EQ(status.texts().size(), before);
        w.удалитьРаздел();
        // Refused commands leave the document unchanged, so closing adds no save question to the
        // two notices counted below.
        EXPECT_FALSE(w.изменен());
    });
    // The deletion is refused before its question.
    const QStringList texts = prompts.texts();
    ASSERT_EQ(texts.size(), 2) << texts.join('\n').toStdString();
    EXPECT_EQ(texts[0], "Невозможно добавить раздел, т.к. в документе этот раздел может быть только в одном экземпляре.");
    EXPECT_EQ(texts[1], "Этот раздел нельзя удалить, так как он является обязательным.");
}

TEST_F(SubdocWindowTest, PlacementIsStoredUnderMainMAndOnlyTheStateWhenMinimised) {
    open(clients(), [](SubdocEditorWindow& w) {
        w.resize(800, 600);
        w.close();
    });
    EXPECT_FALSE(SettingsStore::value("Settings", "MainMWidth").isEmpty());
    EXPECT_EQ(SettingsStore::value("Settings", "MainMState"), "0");
    // Without this the width stored by the first closing would remain, and the check after the
    // minimised closing could not tell whether it was written again.
    SettingsStore::remove("Settings", "MainMWidth");
    open(clients(), [](SubdocEditorWindow& w) {
        w.setWindowState(Qt::WindowMinimized);
        w.close();
    });
    EXPECT_TRUE(SettingsStore::value("Settings", "MainMWidth").isEmpty());
    EXPECT_EQ(SettingsStore::value("Settings", "MainMState"), "1");
}

}  // namespace

namespace {

// With TESSERA_SCREENSHOT_DIR set the windows are saved there as pictures to be looked at.
TEST_F(SubdocWindowTest, Screenshots) {
    const QString dir = qEnvironmentVariable("TESSERA_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "TESSERA_SCREENSHOT_DIR is not set";
    auto grab = [&](const QString& name) {
        // name is copied because the settings case runs this function in a later statement, when
        // the temporary QString passed to grab no longer exists.
        return [dir, name](SubdocEditorWindow& w) {
            w.resize(1000, 700);
            // Lets pending layout and paint events from the resize finish before the picture is
            // taken.
            QApplication::processEvents();
            EXPECT_TRUE(w.grab().save(dir + "/" + name + ".png"));
        };
    };
    open(clients(), grab("clients"));
    SubdocRequest declarant;
    declarant.sRVers = "Declarant";
    declarant.formname = "Заявление - Заявитель";
    declarant.версияXML = 8;
    open(declarant, [&](SubdocEditorWindow& w) {
        w.выбратьПункт("ОПФ1", 1);
        prompts.answer(Answer::No);
        grab("declarant-organisation")(w);
    });
    SubdocRequest settingsRequest;
    settingsRequest.rejim = true;
    settingsRequest.formname = "Настройки";
    settingsRequest.setFocusOnLogin = true;
    showHook.hold(grab("settings-sending"));
    SubdocEditorOpener::open(settingsRequest);
}

}  // namespace

#include "editor/ColumnWidths.h"
#include "editor/PageLayout.h"

namespace {

TEST_F(SubdocWindowTest, GridWidthsFollowTheInnerWidth) {
    open(clients(), [](SubdocEditorWindow& w) {
        w.editor()->resize(600, 500);  // 9 000 twips inside
        EXPECT_DOUBLE_EQ(w.editor()->gridWidth(), 8025);
        // 30 is a percentage: 8025 × 30 / 100 = 2407.5, expected as 2408. A tenth of 8025 is
        // 802.5, expected as 802. Both halves end on the even neighbour, so plain rounding up
        // would break the second value.
        EXPECT_EQ(ШиринаГрафыВТвипах(30, 8025), 2408);
        EXPECT_EQ(ШиринаНомеровСтрок(8025), 802);
    });
}

// New empties the document at once when nothing is unsaved; the empty document is a change.
TEST_F(SubdocWindowTest, NewDocumentTakesTheDefaultTablesAndIsAChange) {
    // The line after "|" names the table; "*" separates rows and "//" starts the next column. The
    // leading "//" leaves column 0 empty, so Петров falls in (1, 1), Пётр in (1, 2) and Сидоров in
    // (2, 1). With row 0 that makes three rows.
    ASSERT_TRUE(TextFile::writeAll(ФайлТаблицПоУмолчанию(), "|Clients/Person\r\n//Петров//Пётр*//Сидоров\r\n"));
    open(clients(), [this](SubdocEditorWindow& w) {
        w.кнопка("New")->trigger();
        const TextGrid* persons = w.Cells(w.описание()->НомерЗакладки("Clients/Person"));
        ASSERT_NE(persons, nullptr);
        EXPECT_EQ(persons->rows(), 3);
        EXPECT_EQ(persons->text(1, 2), "Пётр");
        EXPECT_EQ(persons->text(2, 1), "Сидоров");
        EXPECT_TRUE(prompts.texts().isEmpty());
        EXPECT_TRUE(w.изменен());
        // Clears the change mark so that leaving the window raises no save question, for which no
        // answer is queued.
        w.установитьИзменен(false);
        EXPECT_TRUE(w.editor()->tabBar()->count() == 1);
    });
    // The file lies outside the fixture's members, so it is deleted by hand to keep these default
    // rows out of other tests. A failed ASSERT inside the hook still reaches this line.
    QFile::remove(ФайлТаблицПоУмолчанию());
}

}  // namespace
