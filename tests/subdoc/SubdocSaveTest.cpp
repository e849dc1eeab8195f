/*
 * Runs the save of a sub-document window against fake owners and checks what reaches them. Each
 * case builds a window over a loaded kind, fills its values, queues the answers a user would give,
 * and saves. It then compares the questions asked, the owner's fields or cells, the status text
 * and the close flag. Later cases cover the question put before closing, the marks written to the
 * display field, and the settings mode, which has no owner. The prompter and status sink must
 * exist before the save, and answers must be queued in the order of the questions.
 */
#include "support/QtPrinters.h"

#include "FakeSubdocOwner.h"
#include "SubdocKit.h"

#include "app/Globals.h"
#include "app/Protocols.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/SubdocSave.h"

namespace {

using О = ОписаниеПоддокумента;

// A main-window owner with a whole field (0 XML, 1 display) and a table of documents
// (element 2: visible nested column, hidden column).
struct SavedMainOwner : FakeSubdocOwner {
    // Fields are numbered in the order they are added: 0 is the XML, 1 its display field, 2 the
    // table, 3 the description. The numbers used below and in the tests rest on this, so a field
    // put in the middle would shift them.
    SavedMainOwner() : FakeSubdocOwner(true) {
        records.addField(0, "ОУХарЧастиXML", "Исправить", "Характеристика XML");
        records.addField(0, "ОУХарЧасти", "Текст", "Характеристика части");
        records.addField(0, "ИДДокументы", "Таблица", "Документы");
        records.addColumns("ИДДокументы", {{.key = "ИДНаименование", .caption = "Наименование"},
                                           {.key = "ИДРеквизиты", .caption = "Реквизиты", .editor = "20"},
                                           {.key = "ИДXML", .caption = "", .width = "0"}});
        records.addField(0, "ЧЗОписание", "Текст", "Описание части");
        // The old texts let a test tell a field left alone from one that was emptied.
        values[0] = "старый текст";
        values[3] = "старое описание";
        values[1] = "старая печать";
        // With three rows, row 2 is the last one; GridOwnerTakesTheTextInItsLastColumn lowers the
        // count to 2 to make that row vanish.
        rows[2] = 3;
        columns[2] = 3;
    }
};

// Keeps a window together with what it refers to. The window sees later changes to v, so tests can
// fill values after it is built. Members are destroyed in reverse order, so w goes before the v
// and d it works on.
struct Window {
    std::unique_ptr<О> d;
    ЗначенияПоддокумента v;
    std::unique_ptr<ОкноПоддокумента> w;
    // Texts handed to the protocol callback; its size tells how many times the protocol was
    // opened.
    QStringList protocolShown;
    int listsSaved = 0;
};

// With rowMain at -1 the owner is a whole field: qMain is the field for the XML and kMain the one
// for the printed text. With a row given, qMain is the table, rowMain its row and kMain the column
// for the printed text.
std::unique_ptr<Window> window(const QString& kind, SubdocOwner* owner, int rowMain = -1, int qMain = 0, int kMain = 1,
                               int version = 8) {
    // Window lives on the heap because the callbacks below keep its raw address and w refers to
    // its v. Returning the unique_ptr moves only the pointer, so both stay valid.
    auto win = std::make_unique<Window>();
    win->d = loadKind(kind, version, owner, rowMain, qMain, kMain);
    win->v = ЗначенияПоддокумента::дляОписания(*win->d);
    win->w.reset(new ОкноПоддокумента{*win->d, win->v, "Документ", qMain, kMain, rowMain, {}, version,
                                      [p = win.get()](const QString& text) { p->protocolShown.append(text); },
                                      [p = win.get()] { ++p->listsSaved; }});
    return win;
}

// Reads the protocol from disk, so it shows the latest one written and belongs right after the
// save under test. A file that can't be read gives an empty list, and the caller's search for a
// line then fails as a plain expectation.
QStringList savedProtocolLines() {
    int mode = 3;
    return TextFile::readLines(ФайлПротокола(mode)).value_or(QStringList());
}

// A window with nothing filled in clears the owner: the old XML and the old printed text both go,
// and the result still counts as a successful save.
TEST(SubdocSave, EmptySubdocumentEmptiesTheOwnerWithoutQuestions) {
    ScriptedPrompter prompts;
    RecordingStatusSink status;
    SavedMainOwner owner;
    auto win = window("Encumbrance", &owner);
    // Starts as true so that the check after the save shows the flag was left alone; the refused
    // saves in the next tests turn it to false.
    bool close = true;
    EXPECT_TRUE(СохранитьДокумент(*win->w, close).сохранено);
    EXPECT_TRUE(prompts.texts().isEmpty());
    EXPECT_EQ(owner.values[0], "");
    EXPECT_EQ(owner.values[1], "");
    EXPECT_EQ(status.currentStatus(), "Сведения документа сохранены в плане; план не сохранен");
    EXPECT_TRUE(close);
    EXPECT_EQ(win->listsSaved, 1);
}

// Printed text without electronic data is treated by the owner's type. The main window asks and
// may go on, while a nested parent refuses outright.
TEST(SubdocSave, OnlyThePrintFieldFilled) {
    {
        ScriptedPrompter prompts;
        RecordingStatusSink status;
        SavedMainOwner owner;
        auto win = window("Encumbrance", &owner);
        win->v.установить(1, "Проход");
        prompts.answer(Answer::Ok);
        bool close = true;
        EXPECT_TRUE(СохранитьДокумент(*win->w, close).сохранено);
        EXPECT_EQ(prompts.texts(),
                  QStringList{"Не заполнены сведения для электронного документа. Продолжить сохранение?"});
        EXPECT_EQ(owner.values[1], "Проход");
        // Going on stores the printed text and still empties the old XML, so the two don't
        // describe different things.
        EXPECT_EQ(owner.values[0], "");
    }
    {
        ScriptedPrompter prompts;
        RecordingStatusSink status;
        SavedMainOwner parentRecords;
        FakeSubdocOwner parent(false, "Родитель");
        // The parent keeps a plain pointer to these records, so parentRecords is declared first
        // and outlives it.
        parent.parent = &parentRecords.records;
        parent.values[0] = "старый";
        parent.values[1] = "старая печать";
        auto win = window("Encumbrance", &parent);
        win->v.установить(1, "Проход");
        bool close = true;
        // No answer is queued here, because the refusal offers no choice to go on.
        EXPECT_FALSE(СохранитьДокумент(*win->w, close).сохранено);
        EXPECT_EQ(prompts.texts(), QStringList{"Не удалось сохранить документ, так как не заполнены сведения для "
                                               "электронного документа."});
        EXPECT_FALSE(close);
        EXPECT_EQ(parent.values[0], "старый");
        EXPECT_EQ(status.currentStatus(), "Сохранение не выполнено.");
    }
}

// The reverse case: electronic data is complete and the printed text is missing. The window is
// tied to display field 3, so the question names that field's caption, "Описание части".
TEST(SubdocSave, EmptyPrintFieldAskedOnceThenMarked) {
    ScriptedPrompter prompts;
    RecordingStatusSink status;
    SavedMainOwner owner;
    auto win = window("Encumbrance", &owner, -1, 0, 3);
    set(win->v, *win->d, "Encumbrance/Name", "Проход");
    set(win->v, *win->d, "Encumbrance/Type", "Сервитут");
    prompts.answer(Answer::Yes);
    bool close = true;
    EXPECT_TRUE(СохранитьДокумент(*win->w, close).сохранено);
    EXPECT_EQ(prompts.texts(), QStringList{"Не заполнено обязательное поле для печатного документа \"Описание "
                                           "части\". Продолжить сохранение?"});
    EXPECT_EQ(owner.values[3], "добавлены сведения");
    // The name is written as typed, while the classifier text "Сервитут" ends up as its code,
    // 022001000000. The printed field has no element in the XML.
    EXPECT_EQ(owner.values[0], "<Encumbrance><Name>Проход</Name><Type>022001000000</Type></Encumbrance>");
    // Marked, the print field is asked no more.
    {
        // The newest prompter receives the questions, so this one counts only those of the second
        // save.
        ScriptedPrompter quiet;
        EXPECT_TRUE(СохранитьДокумент(*win->w, close).сохранено);
        EXPECT_TRUE(quiet.texts().isEmpty()) << quiet.texts().join('\n').toStdString();
        EXPECT_EQ(owner.values[3], "добавлены сведения");
    }

    // No: nothing is stored.
    ScriptedPrompter again;
    owner.values[0] = "старый";
    // The first save left its mark in the window's own field 1 as well. It has to be cleared for
    // the question to come up again, although the owner's field 3 still holds the mark.
    win->v.установить(1, "");
    again.answer(Answer::No);
    EXPECT_FALSE(СохранитьДокумент(*win->w, close).сохранено);
    EXPECT_EQ(owner.values[0], "старый");
}

// A missing required field stops the save whichever button is pressed; the answer decides only
// whether the protocol is opened.
TEST(SubdocSave, ErrorsShowTheProtocolAfterOkAndLeaveTheOwnerAlone) {
    for (Answer answer : {Answer::Ok, Answer::Cancel}) {
        ScriptedPrompter prompts;
        RecordingStatusSink status;
        SavedMainOwner owner;
        auto win = window("Encumbrance", &owner);
        // Name and printed text agree, and the type is left empty, which gives the one error
        // expected in the protocol below.
        win->v.установить(1, "Проход");
        set(win->v, *win->d, "Encumbrance/Name", "Проход");
        prompts.answer(answer);
        bool close = true;
        EXPECT_FALSE(СохранитьДокумент(*win->w, close).сохранено);
        EXPECT_EQ(prompts.texts().value(0), "При сохранении в введенных данных обнаружены критические ошибки. \"ОК\" "
                                            "- открыть протокол ошибок.");
        EXPECT_EQ(win->protocolShown.size(), answer == Answer::Ok ? 1 : 0);
        EXPECT_EQ(owner.values[0], "старый текст");
        EXPECT_EQ(status.currentStatus(), "Сохранение не выполнено. Обнаружены ошибки.");
        EXPECT_FALSE(close);
        // Checked for both answers: the protocol file is written even when the user declines to
        // open it.
        EXPECT_TRUE(savedProtocolLines().contains(
            "Ошибка: 1. Не заполнено обязательное поле \"! Вид обременения\" на вкладке \"Обременение\"."));
    }
}

// The buttons work the other way round than for errors: Cancel opens the protocol and lets the
// save finish, and OK abandons it.
TEST(SubdocSave, WarningsCancelShowsTheProtocolThenSaves) {
    ScriptedPrompter prompts;
    RecordingStatusSink status;
    SavedMainOwner owner;
    auto win = window("Encumbrance", &owner);
    win->v.установить(1, "проход");  // differs from the name by one letter's case
    set(win->v, *win->d, "Encumbrance/Name", "Проход");
    set(win->v, *win->d, "Encumbrance/Type", "Сервитут");
    prompts.answer(Answer::Cancel);
    bool close = true;
    EXPECT_TRUE(СохранитьДокумент(*win->w, close).сохранено);
    EXPECT_EQ(win->protocolShown.size(), 1);
    EXPECT_EQ(status.currentStatus(), "Сведения документа сохранены в плане; план не сохранен");
    // The printed text is stored as typed; a warning doesn't bring it into line with the
    // electronic name.
    EXPECT_EQ(owner.values[1], "проход");
    const QStringList lines = savedProtocolLines();
    EXPECT_TRUE(lines.contains(
        "Предупреждение: 1. Возможно, некорректно заполнено поле \"Характеристика части\" в разделе \"Обременение\". "
        "Значение реквизита печатного документа \"Характеристика части\" отличается от сведений, внесенных в поле "
        "электронного документа \"Содержание обременения, сведения об объекте недвижимости, расположенном на ЗУ\". "
        "Сведения о характеристике части для печатного и электронного документов должны совпадать."));

    // OK: not saved.
    ScriptedPrompter stop;
    stop.answer(Answer::Ok);
    // The values are unchanged, so the same warning returns. A new owner text is put in first,
    // since the XML of the save before would hide an unwanted write.
    owner.values[0] = "старый";
    EXPECT_FALSE(СохранитьДокумент(*win->w, close).сохранено);
    EXPECT_EQ(owner.values[0], "старый");
    EXPECT_EQ(status.currentStatus(), "Сохранение отменено. Сформированы предупреждения.");
}

// The owner is row 2 of table field 2. The printed text goes to column 2, from which the window
// was opened, and the XML to hidden column 3.
TEST(SubdocSave, GridOwnerTakesTheTextInItsLastColumn) {
    ScriptedPrompter prompts;
    RecordingStatusSink status;
    SavedMainOwner owner;
    auto win = window("Document", &owner, 2, 2, 2);
    // The printed field takes its id from the key of the owner's column: column 2 is ИДРеквизиты,
    // put behind the prefix NotXML_.
    EXPECT_EQ(win->d->ЗаклИмя(1), "NotXML_ИДРеквизиты");
    win->v.установить(1, "Договор № 5");
    set(win->v, *win->d, "Document/Code_Document", "Квитанция (555001000000)");
    set(win->v, *win->d, "Document/Number", "5");
    bool close = true;
    EXPECT_TRUE(СохранитьДокумент(*win->w, close).сохранено) << prompts.texts().join('\n').toStdString();
    EXPECT_EQ(owner.ячейка(2, 2, 2), "Договор № 5");
    // Of "Квитанция (555001000000)" only the code in brackets reaches the XML.
    EXPECT_EQ(owner.ячейка(2, 2, 3), "<Document><Code_Document>555001000000</Code_Document><Number>5</Number></Document>");

    // A row that is gone: nothing is written, the window stays open.
    owner.rows[2] = 2;
    // Drops the cells of the first save, so that an empty set afterwards proves nothing was
    // written.
    owner.cells.clear();
    close = true;
    EXPECT_FALSE(СохранитьДокумент(*win->w, close).сохранено);
    EXPECT_FALSE(close);
    EXPECT_TRUE(owner.cells.isEmpty());
    EXPECT_EQ(prompts.texts().last(), "При сохранении данных произошла ошибка: поле или строка, в которые "
                                      "записываются сведения, не найдены.");
}

// Settings go through the same save function, but the values land in SettingsStore and the window
// carries no owner or row.
TEST(SubdocSave, SettingsModeStoresWithoutAnOwner) {
    ScriptedPrompter prompts;
    RecordingStatusSink status;
    auto d = loadSettings();
    auto v = ЗначенияПоддокумента::дляОписания(*d);
    for (const char* key : {"МПЛогин", "МПОКАТОПакет", "МПСертификат"})
        set(v, *d, QString::fromUtf8(key), "x");
    set(v, *d, "МПРегионПакет", "Москва");
    ОкноПоддокумента w{*d, v, "Настройки", 0, 0, -1, {}, 8, {}, [] {}};
    bool close = true;
    EXPECT_TRUE(СохранитьДокумент(w, close).сохранено) << savedProtocolLines().join('\n').toStdString();
    // The region is chosen by its name and stored as its code: "Москва" becomes "77".
    EXPECT_EQ(SettingsStore::value("Settings", "МПРегионПакет"), "77");
    // The settings' own words: the plan, unsaved or not, is none of it.
    EXPECT_EQ(status.currentStatus(), "Настройки сохранены.");
}

// СпроситьСохранение gives no value when nothing has changed, 7 when the user declines, and 2 when
// the user agrees but the save itself is then stopped.
TEST(SubdocSave, AskToSave) {
    ScriptedPrompter prompts;
    RecordingStatusSink status;
    SavedMainOwner owner;
    auto win = window("Encumbrance", &owner);
    EXPECT_FALSE(СпроситьСохранение(*win->w).has_value());
    EXPECT_TRUE(prompts.texts().isEmpty());

    // Raises the change flag by hand, because a new window starts without it and would not ask.
    win->v.изменен = true;
    prompts.answer(Answer::No);
    EXPECT_EQ(СпроситьСохранение(*win->w), 7);
    EXPECT_EQ(prompts.texts(), QStringList{"Сведения не были сохранены. Сохранить?"});
    EXPECT_EQ(status.currentStatus(), "Готово.");

    // Yes, but the save stops at its question: Cancel.
    win->v.установить(1, "Проход");
    // Two answers for two questions: Yes agrees to save, then Cancel stops at the one about
    // missing electronic data, since only the printed field is filled.
    prompts.answer(Answer::Yes);
    prompts.answer(Answer::Cancel);
    EXPECT_EQ(СпроситьСохранение(*win->w), 2);
    EXPECT_EQ(owner.values[0], "старый текст");

    // Save and close: closes only after a save that went through.
    prompts.answer(Answer::Cancel);
    // The second argument is the wish to close. Cancel with true gives false because the save
    // stopped; Ok with false gives false because no closing was wanted; only Ok with true gives
    // true. Each save asks anew, as the electronic data stays empty.
    EXPECT_FALSE(СохранитьИЗакрыть(*win->w, true));
    prompts.answer(Answer::Ok);
    EXPECT_FALSE(СохранитьИЗакрыть(*win->w, false));
    prompts.answer(Answer::Ok);
    EXPECT_TRUE(СохранитьИЗакрыть(*win->w, true));
}

}  // namespace

namespace {

// Nothing required: the marks are tested, not the validation.
void relax(О& d) {
    // Fields and table columns keep their required marks in separate attributes, so both are
    // cleared. This edits the description the window already refers to, and so must run before the
    // save.
    for (int i = 0; i < d.fieldCount(); ++i)
        d.установитьЭлемент(i, О::sXMLOM, {});
    for (int c = 0; c < d.columnCount(); ++c)
        d.установитьГрафу(c, О::sXMLOTM, {});
}

// Checks the short text put in the owner's display field when the sub-document has no printed text
// of its own: the kind of declarant, or a note that the statement is filled.
TEST(SubdocSave, MarksOfDeclarantsAndStatements) {
    ScriptedPrompter prompts;
    RecordingStatusSink status;
    // A two-item declarant opened from a parent's field: the parent's display field gets its kind.
    for (const auto& [choice, mark] : {std::pair{0, "Физическое лицо"}, {1, "Организация"}}) {
        SavedMainOwner parentRecords;
        FakeSubdocOwner parent(false, "Заявление");
        parent.parent = &parentRecords.records;
        parent.values[0] = "";
        parent.values[1] = "";
        auto win = window("Declarant", &parent);
        relax(*win->d);
        // Selects the branch to be saved; the name set next has to belong to the same branch,
        // person for 0 and organization for 1.
        win->v.выборЗаявителя = choice;
        set(win->v, *win->d, choice == 0 ? "Declarant/Person/FIO/Surname" : "Declarant/Organization/Name", "Имя");
        bool close = true;
        EXPECT_TRUE(СохранитьДокумент(*win->w, close).сохранено) << prompts.texts().join('\n').toStdString();
        EXPECT_EQ(parent.values[1], mark);
        EXPECT_TRUE(parent.values[0].startsWith("<Declarant>")) << parent.values[0].toStdString();
    }
    // A statement of the main window: the display field says it is filled ...
    SavedMainOwner owner;
    auto statement = window("StatementGKN", &owner);
    // Clears the marks held in the description only. The chosen type still asks for fields by
    // itself, which is why they are filled below.
    relax(*statement->d);
    set(statement->v, *statement->d, "StatementGKN/Type", "Учет изменений");
    // The fields this type makes required.
    set(statement->v, *statement->d, "StatementGKN/Statement/StatementGKU/GKUIS/Parcel", "<Parcel><chArea>Да</chArea></Parcel>");
    set(statement->v, *statement->d, "StatementGKN/Statement/StatementGKU/Delivery/XMLTextNode",
        ТекстПоКоду(*statement->d->справочники(), "LinkEmail", "dTypeDelivery"));
    set(statement->v, *statement->d, "StatementGKN/Statement/StatementGKU/Delivery/LinkEmail", "ivanov@example.ru");
    bool close = true;
    // GoogleTest evaluates the streamed part only on failure, so the lambda reads the protocol
    // after the save has written it.
    EXPECT_TRUE(СохранитьДокумент(*statement->w, close).сохранено) << [] {
        int mode = 3;
        return TextFile::readAll(ФайлПротокола(mode)).value_or(QString()).toStdString();
    }();
    EXPECT_EQ(owner.values[1], "заявление заполнено");
    EXPECT_TRUE(owner.values[0].startsWith("<StatementGKN>"));
    // A statement left as it opens still writes its check boxes ("Нет"): it holds electronic
    // data, and its mark says it is filled.
    statement->v = ЗначенияПоддокумента::дляОписания(*statement->d);
    // The fresh values were assigned into the same object the window refers to, so the window
    // needs no rebuilding. The prefix takes in the different check box kinds, such as ГалочкаНет.
    for (int d = 0; d < statement->d->fieldCount(); ++d)
        if (statement->d->ЗаклВид(d).startsWith("Галочка"))
            statement->v.установить(d, "0");
    // Both fields are emptied so that the XML and the mark checked next can come only from this
    // save.
    owner.values[0] = owner.values[1] = "";
    EXPECT_TRUE(СохранитьДокумент(*statement->w, close).сохранено) << prompts.texts().join('\n').toStdString();
    EXPECT_TRUE(owner.values[0].startsWith("<StatementGKN>")) << owner.values[0].toStdString();
    EXPECT_TRUE(owner.values[0].contains("<XMLTextNode>Нет</XMLTextNode>")) << owner.values[0].toStdString();
    EXPECT_EQ(owner.values[1], "заявление заполнено");
}

// This question comes before validation, so a No leaves no error message and no protocol prompt
// behind.
TEST(SubdocSave, RequestFolderAsksBeforeValidating) {
    ScriptedPrompter prompts;
    RecordingStatusSink status;
    SavedMainOwner owner;
    auto win = window("Requests_GZK_Realty", &owner, -1, 0, 1, 4);
    set(win->v, *win->d, "Requests_GZK_Realty/ReqRegFolder", "77-01/2015");
    prompts.answer(Answer::No);
    bool close = true;
    EXPECT_FALSE(СохранитьДокумент(*win->w, close).сохранено);
    // Unlike the refusals above, this one leaves the close flag as it was.
    EXPECT_TRUE(close);
    EXPECT_TRUE(prompts.texts().last().endsWith("заполнено. В этом случае сформируется заявление о представлении "
                                                "дополнительных документов на кадастровый учет. Продолжить сохранение?"));
    // The status still shows the save under way: a No here sets neither the failed nor the
    // cancelled text.
    EXPECT_EQ(status.currentStatus(), "Сохранение...");
    EXPECT_EQ(owner.values[0], "старый текст");
}

}  // namespace
