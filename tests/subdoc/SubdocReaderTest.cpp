/*
 * Checks how stored sub-document text becomes field values, and what a new or settings document
 * starts with. The helper open puts a text into field 0 of a fake owner and runs ОткрытьДокумент,
 * keeping description, values, result and owner together for the assertions. Several tests also
 * write the values back, because what the reader accepts must survive saving. Tests that put
 * values into the settings store remove them again at their end.
 */
#include <QDate>

#include "FakeSubdocOwner.h"
#include "SaveProtocolKit.h"
#include "SubdocKit.h"

#include "platform/SettingsStore.h"
#include "subdoc/ServiceAddresses.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/SubdocTexts.h"
#include "subdoc/SubdocValidation.h"
#include "subdoc/SubdocXml.h"
#include "support/QtPrinters.h"

namespace {

using О = ОписаниеПоддокумента;

// Opens the text as the value of the owner's whole field 0.
struct Opened {
    std::unique_ptr<О> d;
    ЗначенияПоддокумента v;
    РезультатОткрытия r;
    FakeSubdocOwner owner{true};
};

std::unique_ptr<Opened> open(const QString& kind, const QString& text, int version = 8,
                             std::function<void(О&, ЗначенияПоддокумента&)> prefill = {}) {
    // The whole record is allocated on the heap because the description keeps a plain pointer to
    // the owner inside it. Returning the unique_ptr leaves that address valid; returning the
    // struct by value could move the owner.
    auto o = std::make_unique<Opened>();
    o->d = loadKind(kind, version);
    o->owner.parent = o->d.get();
    o->owner.values[0] = text;
    o->d->владелец = &o->owner;
    ИсточникПоддокумента source;
    // No display field is named, so the text comes from field 0 alone and there is no printed
    // description beside it.
    source.kMain = -1;
    source.версияXML = version;
    source.заполнитьЗаявление = std::move(prefill);
    o->r = ОткрытьДокумент(*o->d, o->v, source);
    return o;
}

QString valueOf(Opened& o, const QString& id) { return o.v.значение(idOf(*o.d, id)); }

TEST(SubdocReader, CheckBoxesAndDates) {
    struct Case {
        const char* stored;
        const char* value;
    };
    // "Да" counts in any letter case, while "true" counts only in lower case: "True" gives "0".
    // Anything else, an empty element included, is an unchecked box with "0" and not an empty
    // value.
    for (const Case& c : {Case{"Да", "1"}, Case{"да", "1"}, Case{"ДА", "1"}, Case{"1", "1"}, Case{"true", "1"},
                          Case{"True", "0"}, Case{"0", "0"}, Case{"Нет", "0"}, Case{"", "0"}}) {
        SCOPED_TRACE(c.stored);
        auto o = open("Parcel", QString("<Parcel><chArea>%1</chArea></Parcel>").arg(QString::fromUtf8(c.stored)));
        EXPECT_EQ(valueOf(*o, "Parcel/chArea"), QString::fromUtf8(c.value));
    }
    auto o = open("Document", "<Document><Date>2017-05-01</Date><DateReg>не дата</DateReg></Document>");
    // A date in year-month-day form is turned round to day.month.year. Text that cannot be read as
    // a date is kept, so the user's data is not lost on opening.
    EXPECT_EQ(valueOf(*o, "Document/Date"), "01.05.2017");
    EXPECT_EQ(valueOf(*o, "Document/DateReg"), "не дата");
}

TEST(SubdocReader, CodesShowTheirTexts) {
    const НаборСправочников& s = текстыПоддокументов().справочники;
    // The shape of the shown text depends on the classifier: dAllDocuments appends the code in
    // brackets, dEncumbrances shows the text alone. Spaces around the code are ignored, and an
    // unknown code gives an empty string.
    EXPECT_EQ(ТекстПоКоду(s, "008001000000", "dAllDocuments"),
              "Документы, удостоверяющие личность физического лица (008001000000)");
    EXPECT_EQ(ТекстПоКоду(s, " 022001000000 ", "dEncumbrances"), "Сервитут");
    EXPECT_EQ(ТекстПоКоду(s, "999", "dEncumbrances"), "");
    // The four arrays run in parallel: classifier, code, text and flag. With the flag "1" the code
    // goes in front, giving "7 - Семь".
    const НаборСправочников flagged = НаборСправочников::изМассивов({"dX"}, {"7"}, {"Семь"}, {"1"});
    EXPECT_EQ(ТекстПоКоду(flagged, "7", "dX"), "7 - Семь");
}

TEST(SubdocReader, CodeTheClassifierLacksIsKeptAsItStands) {
    // A code of a newer list of the registry: shown as it is, named in the status bar, accepted
    // by the checks and written back.
    auto o = open("Encumbrance", "<Encumbrance><Type> 999 </Type><Name>x</Name></Encumbrance>");
    // The code is kept without the spaces around it, and the remark and the rewritten element
    // carry this trimmed form. The following field is read as usual, so an unknown code does not
    // stop the opening.
    EXPECT_EQ(valueOf(*o, "Encumbrance/Type"), "999");
    EXPECT_EQ(valueOf(*o, "Encumbrance/Name"), "x");
    const QString caption = o->d->ЗаклНадпись(idOf(*o->d, "Encumbrance/Type"));
    EXPECT_EQ(o->r.замечания, QStringList{"Кода \"999\" (поле \"" + caption +
                                          "\") нет в классификаторе программы: значение оставлено как есть."});
    EXPECT_TRUE(writeText(*o->d, o->v).contains("<Type>999</Type>")) << writeText(*o->d, o->v).toStdString();

    startSaveProtocol("Проверка");
    // The check must accept the value because the reader noted it as kept. The typed text further
    // down is just as absent from the classifier, but it did not come from the stored text and
    // gives one protocol entry.
    ПроверитьДокумент(*o->d, o->v, idOf(*o->d, "Encumbrance/Type"), {{}, 8, true});
    EXPECT_TRUE(saveProtocolEntries().isEmpty()) << saveProtocolEntries().join(u'\n').toStdString();

    // Another text typed into the field is still refused.
    set(o->v, *o->d, "Encumbrance/Type", "нет такого");
    startSaveProtocol("Проверка");
    ПроверитьДокумент(*o->d, o->v, idOf(*o->d, "Encumbrance/Type"), {{}, 8, true});
    ASSERT_EQ(saveProtocolEntries().size(), 1);
    EXPECT_TRUE(saveProtocolEntries()[0].contains("не соответствует ни одному из списка"));

    // A known code is shown by its text and gives no line.
    auto known = open("Encumbrance", "<Encumbrance><Type>022001000000</Type></Encumbrance>");
    EXPECT_EQ(valueOf(*known, "Encumbrance/Type"), "Сервитут");
    EXPECT_TRUE(known->r.замечания.isEmpty());
}

TEST(SubdocReader, DamagedTextsAndOtherRoots) {
    // The first text leaves Name unclosed; the second is well-formed but has the root of another
    // kind. Both give the same message, and no value of a damaged text may remain in the fields.
    for (const char* text : {"<Encumbrance><Name>x</Encumbrance>", "<Document><Number>1</Number></Document>"}) {
        SCOPED_TRACE(text);
        auto o = open("Encumbrance", QString::fromUtf8(text));
        EXPECT_EQ(o->r.ошибка, СообщениеПоврежденТекст);
        EXPECT_EQ(valueOf(*o, "Encumbrance/Name"), "");
    }
    // A root without content is a valid, empty document and must not be confused with a damaged
    // one.
    EXPECT_EQ(open("Encumbrance", "<Encumbrance/>")->r.ошибка, "");
    // A document type is skipped, never loaded; an entity it would define stays as written.
    auto typed = open("Encumbrance", "<!DOCTYPE Encumbrance SYSTEM \"x.dtd\"><Encumbrance><Name>&ext;</Name></Encumbrance>");
    EXPECT_EQ(typed->r.ошибка, "");
    EXPECT_NE(valueOf(*typed, "Encumbrance/Name"), "x");
}

// Regression: a stored text nested about 100,000 levels deep (a damaged or hostile plan)
// overflowed the stack in the readers that follow the tree down; beyond the limit it is a
// damaged text, up to it a text like any other.
TEST(SubdocReader, ATextNestedDeeperThanTheLimitIsDamaged) {
    const auto nested = [](int depth) {
        // The repeated elements lie inside the root, so the deepest level is depth + 1. With the
        // limit minus one they reach exactly the limit, the last depth that must still open.
        return "<Encumbrance><Name>x</Name>" + QString("<a>").repeated(depth) + QString("</a>").repeated(depth) +
               "</Encumbrance>";
    };
    auto deep = open("Encumbrance", nested(100000));
    EXPECT_EQ(deep->r.ошибка, СообщениеПоврежденТекст);
    EXPECT_EQ(valueOf(*deep, "Encumbrance/Name"), "");
    auto fair = open("Encumbrance", nested(SubdocXml::ПредельнаяВложенность - 1));
    EXPECT_EQ(fair->r.ошибка, "");
    EXPECT_EQ(valueOf(*fair, "Encumbrance/Name"), "x");
}

TEST(SubdocReader, PrefixedRootsAndZones) {
    auto person2 = open("DocumentD03", "<Person2:Document><Person2:Number>77</Person2:Number></Person2:Document>");
    EXPECT_EQ(person2->r.ошибка, "");
    // The root's prefix is absent from the id, while the child's prefix is part of it. Looking up
    // "Person2:Document/Person2:Number" would therefore find no record.
    EXPECT_EQ(valueOf(*person2, "Document/Person2:Number"), "77");
    // Written and read back: the root keeps its prefix in the text.
    EXPECT_EQ(writeText(*person2->d, person2->v),
              "<Person2:Document><Person2:CodeDocument/><Person2:Number>77</Person2:Number><Person2:Date/>"
              "<Person2:IssueOrgan/></Person2:Document>");
    auto agent = open("Agent", "<GKN1:Agent><Person2:FamilyName>Петров</Person2:FamilyName></GKN1:Agent>");
    EXPECT_EQ(agent->r.ошибка, "");
}

TEST(SubdocReader, TablesGrowAndNestedRowsShowTheirPrintText) {
    auto o = open("Encumbrance",
                  "<Encumbrance><Documents><Document><Number>1</Number><XMLText>Первый</XMLText></Document>"
                  "<Document><Number>2</Number></Document><Document><Number>3</Number></Document></Documents>"
                  "</Encumbrance>");
    const TextGrid& grid = gridOf(o->v, *o->d, "Encumbrance/Documents");
    // Three documents need four rows, because row 0 is the heading and data starts at row 1.
    ASSERT_EQ(grid.rows(), 4);
    EXPECT_EQ(grid.text(1, 1), "Первый");
    // The hidden column keeps the element's complete text, print text included, so that the nested
    // document can be opened from it. The second document has no XMLText and still shows "2" in
    // the visible column.
    EXPECT_EQ(grid.text(1, 2), "<Document><Number>1</Number><XMLText>Первый</XMLText></Document>");
    EXPECT_EQ(grid.text(2, 1), "2");
    EXPECT_EQ(grid.text(3, 0), "3");

    auto clients = open("Clients", "<Clients><Person><FamilyName>А</FamilyName></Person><Person><FirstName>Б</FirstName>"
                                   "</Person></Clients>");
    const TextGrid& persons = gridOf(clients->v, *clients->d, "Clients/Person");
    EXPECT_EQ(persons.text(1, 1), "А");
    // Cells are filled by element name and not by order of arrival: a person without a first name
    // leaves column 2 empty, and one without a family name still gets the first name in column 2.
    EXPECT_EQ(persons.text(1, 2), "");
    EXPECT_EQ(persons.text(2, 2), "Б");
}

TEST(SubdocReader, NewSubdocumentDefaults) {
    const QString today = QDate::currentDate().toString("dd.MM.yyyy");
    auto declarant = open("Declarant03", "");
    EXPECT_EQ(valueOf(*declarant, "Declarant/GKN1:IncomingDate"), today);
    // Today's date is only a default and leaves the new document unmodified. A declarant taken
    // from the settings, tested next, does mark it as modified, so it will be saved.
    EXPECT_FALSE(declarant->v.изменен);
    EXPECT_EQ(declarant->v.выборЗаявителя, 0);

    SettingsStore::setValue("Settings", "МПЗаявительСведXML",
                            "<Declarant><GKN1:Organization><Org2:Name>ООО</Org2:Name></GKN1:Organization></Declarant>");
    auto stored = open("Declarant03", "");
    EXPECT_TRUE(stored->v.изменен);
    EXPECT_EQ(stored->v.выборЗаявителя, 1);
    EXPECT_EQ(valueOf(*stored, "Declarant/GKN1:Organization/Org2:Name"), "ООО");
    // Left in place, the stored declarant would also fill any new Declarant03 opened later from
    // the same settings.
    SettingsStore::remove("Settings", "МПЗаявительСведXML");

    // The default "1" is given from version 5 on; the same empty document at version 4 keeps the
    // field empty.
    EXPECT_EQ(valueOf(*open("Requests_GZK_Realty", "", 5), "Requests_GZK_Realty/ReqКолМеж"), "1");
    EXPECT_EQ(valueOf(*open("Requests_GZK_Realty", "", 4), "Requests_GZK_Realty/ReqКолМеж"), "");

    // Without a fill callback a new Parcel gets a remark instead of values. With one, a new
    // statement calls it, but a stored statement does not, even when its root is empty: filling
    // would overwrite what was saved.
    EXPECT_EQ(open("Parcel", "")->r.замечания, QStringList{"Заполнение заявления по плану пока недоступно."});
    bool filled = false;
    open("StatementGKN", "", 8, [&filled](О&, ЗначенияПоддокумента&) { filled = true; });
    EXPECT_TRUE(filled);
    filled = false;
    open("StatementGKN", "<StatementGKN/>", 8, [&filled](О&, ЗначенияПоддокумента&) { filled = true; });
    EXPECT_FALSE(filled);
}

TEST(SubdocReader, DeclarantKindFromTheBranchBelowTheRoot) {
    // The organisation's representative is a person, yet the declarant is the organisation.
    auto o = open("Declarant03", "<Declarant><GKN1:Organization><Org2:Name>ООО</Org2:Name><GKN1:Agent><Person2:"
                                 "FamilyName>Петров</Person2:FamilyName></GKN1:Agent></GKN1:Organization></Declarant>");
    EXPECT_EQ(o->v.выборЗаявителя, 1);
    // The surname is deliberately the word "Person". Only the names of the elements directly below
    // the declarant's root may decide, so text that looks like a branch name must not change the
    // choice.
    auto two = open("Declarant", "<Declarant><Organization><Name>ООО</Name></Organization><Agent><FIO><Surname>"
                                 "Person</Surname></FIO></Agent></Declarant>");
    EXPECT_EQ(two->v.выборЗаявителя, 1);
    auto request = open("DeclarantD", "<DeclarantD><Declarant><Governance><Name>Орган</Name></Governance>"
                                      "</Declarant></DeclarantD>");
    EXPECT_EQ(request->v.выборЗаявителя, 2);
    // The text has an extra DeclarantD around the declarant, but the ids start at Declarant. The
    // reader has to step over the outer element both for the values and for the choice, which is 2
    // for Governance.
    EXPECT_EQ(valueOf(*request, "Declarant/Governance/Name"), "Орган");
}

TEST(SubdocReader, SettingsModeDefaults) {
    auto d = loadSettings();
    SettingsStore::setValue("Settings", "МПРегионПакет", "77");
    SettingsStore::setValue("Settings", "МППароль", "не показывать");
    ЗначенияПоддокумента v;
    ОткрытьДокумент(*d, v, ИсточникПоддокумента{});
    EXPECT_EQ(v.значение(idOf(*d, "NewVersionMsgBox")), "1");
    EXPECT_EQ(v.значение(idOf(*d, "МПЗаявление")), "0");
    EXPECT_EQ(v.значение(idOf(*d, "МПОтправительКод")), "");
    // The setting holds the code 77, and the field shows the classifier's text for it.
    EXPECT_EQ(v.значение(idOf(*d, "МПРегионПакет")), "Москва");
    // A stored password is not put into its field, so the dialog never displays it.
    EXPECT_EQ(v.значение(idOf(*d, "МППароль")), "");
    EXPECT_EQ(v.значение(idOf(*d, "МППортал")), АдресаСлужб::ПоУмолчанию("МППортал"));
    SettingsStore::remove("Settings", "МПРегионПакет");
    SettingsStore::remove("Settings", "МППароль");
}

TEST(SubdocReader, PrintFieldsAndTextFromTheOwnersRow) {
    FakeSubdocOwner owner(true);
    owner.records.addField(0, "ИДДокументы", "Таблица", "Документы");
    // The second column is the visible editor column and the third, of width 0, holds the nested
    // text. Cells are keyed by field, row and column, so both cells set below belong to row 2 of
    // field 0.
    owner.records.addColumns("ИДДокументы", {{.key = "ИДНаименование", .caption = "Наименование"},
                                             {.key = "ИДРеквизиты", .caption = "Реквизиты", .editor = "20"},
                                             {.key = "ИДXML", .caption = "", .width = "0"}});
    owner.rows[0] = 3;
    owner.columns[0] = 3;
    owner.cells[{0, 2, 2}] = "Договор<ENTER>№ 5";
    owner.cells[{0, 2, 3}] = "<Document><Number>5</Number></Document>";
    // The row is given twice, here for the description and below in the source. The description
    // needs the owner's row to gain its print field, the source needs it to find the cells, and
    // the two must agree.
    auto d = loadKind("Document", 8, &owner, 2, 0, 0);
    ЗначенияПоддокумента v;
    ИсточникПоддокумента source;
    source.rowMain = 2;
    source.kMain = 0;
    ОткрытьДокумент(*d, v, source);
    // The print field is named after the owner's column key with "NotXML_" in front, which keeps
    // it out of the written text. The <ENTER> mark of the cell becomes a line break.
    EXPECT_EQ(v.значение(idOf(*d, "NotXML_ИДРеквизиты")), "Договор\r\n№ 5");
    EXPECT_EQ(v.значение(idOf(*d, "Document/Number")), "5");

    // A copy carried by a request: its description and its text.
    ИсточникПоддокумента copy;
    copy.rowMain = 2;
    // The owner's row still holds number 5, so the 6 read below proves that the copy replaces it.
    // The namespace declaration on the copied root must not prevent the root from being
    // recognised.
    copy.копия = ИсточникПоддокумента::Копия{"Копия", "<Document xmlns:Doc2=\"Doc2\"><Number>6</Number></Document>", {}};
    ОткрытьДокумент(*d, v, copy);
    EXPECT_EQ(v.значение(idOf(*d, "NotXML_ИДРеквизиты")), "Копия");
    EXPECT_EQ(v.значение(idOf(*d, "Document/Number")), "6");
    // A pasted copy differs from what the owner has stored, so the document counts as modified at
    // once.
    EXPECT_TRUE(v.изменен);
}

TEST(SubdocReader, RequestWithAnOrganisationAndTwoDocumentsReopensWithEveryValue) {
    auto declarantD = loadKind("DeclarantD");
    auto dv = ЗначенияПоддокумента::дляОписания(*declarantD);
    // The choice selects the branch to be written: with 1 the organisation goes out and the
    // person's surname set below is left out. The agent lies beside these branches and is written
    // as well.
    dv.выборЗаявителя = 1;
    set(dv, *declarantD, "Declarant/Organization/Name", "ООО Ромашка");
    set(dv, *declarantD, "Declarant/Organization/INN", "7701234567");
    set(dv, *declarantD, "Declarant/Agent/FIO/Surname", "Петров");
    set(dv, *declarantD, "Declarant/Person/FIO/Surname", "Не пишется");
    const QString declarantText = writeText(*declarantD, dv);
    // The required nested document and address of the agent are empty: no element is grafted.
    EXPECT_EQ(declarantText, "<DeclarantD><Declarant><Organization><Name>ООО Ромашка</Name><INN>7701234567</INN>"
                             "</Organization><Agent><agent_kind/><FIO><Surname>Петров</Surname><First/></FIO>"
                             "<LocationPermanent><XMLText/></LocationPermanent></Agent>"
                             "</Declarant></DeclarantD>");

    auto r = loadKind("RequestGRP");
    auto v = ЗначенияПоддокумента::дляОписания(*r);
    set(v, *r, "RequestGRP/Request/Declarant/XMLText", declarantText);
    set(v, *r, "RequestGRP/Request/Declarant", "ООО Ромашка, ИНН 7701234567");
    TextGrid& docs = gridOf(v, *r, "RequestGRP/Request/Applied_Documents");
    docs.setRows(3);
    // Column 1 takes the description and column 2 the nested element, for the data rows 1 and 2.
    docs.setText(1, 1, "Доверенность");
    docs.setText(1, 2, "<Applied_Document><Number>1</Number></Applied_Document>");
    docs.setText(2, 1, "Квитанция");
    docs.setText(2, 2, "<Applied_Document><Number>2</Number></Applied_Document>");
    const QString text = writeText(*r, v);
    // The nested text keeps its own root when it is grafted, so DeclarantD appears inside the
    // request's Declarant element.
    EXPECT_TRUE(text.contains("<Declarant><DeclarantD><Declarant><Organization>")) << text.toStdString();

    auto o = open("RequestGRP", text);
    EXPECT_EQ(o->r.ошибка, "");
    EXPECT_EQ(valueOf(*o, "RequestGRP/Request/Declarant"), "ООО Ромашка, ИНН 7701234567");
    const QString nested = valueOf(*o, "RequestGRP/Request/Declarant/XMLText");
    EXPECT_TRUE(nested.startsWith("<DeclarantD><Declarant><Organization><Name>ООО Ромашка</Name>"));
    const TextGrid& grid = gridOf(o->v, *o->d, "RequestGRP/Request/Applied_Documents");
    ASSERT_EQ(grid.rows(), 3);
    EXPECT_EQ(grid.text(1, 1), "Доверенность");
    EXPECT_EQ(grid.text(2, 1), "Квитанция");
    // The description typed into column 1 was written into the element as XMLText, so the reopened
    // cell is longer than the one set above. Writing it again must not add a second XMLText, which
    // the next comparison proves.
    EXPECT_EQ(grid.text(2, 2), "<Applied_Document><Number>2</Number><XMLText>Квитанция</XMLText></Applied_Document>");
    EXPECT_EQ(writeText(*o->d, o->v), text);

    // The nested declarant opens as the organisation it is.
    auto inner = open("DeclarantD", nested);
    EXPECT_EQ(inner->v.выборЗаявителя, 1);
    EXPECT_EQ(valueOf(*inner, "Declarant/Organization/INN"), "7701234567");
    EXPECT_EQ(valueOf(*inner, "Declarant/Agent/FIO/Surname"), "Петров");
    // The nested text passes through the outer document and back, and must still give the very
    // same declarant when saved on its own.
    EXPECT_EQ(writeText(*inner->d, inner->v), declarantText);
}

}  // namespace

namespace {

TEST(SubdocReader, ReopenAsksFirstAndStopsOnCancel) {
    struct Case {
        std::optional<int> answer;
        bool reopened;
    };
    // Only the answer 2 stops the reopening. The other answers and the absence of an answer let it
    // go on, and the counter shows that the callback then runs exactly once.
    for (const Case& c : {Case{std::nullopt, true}, Case{6, true}, Case{7, true}, Case{2, false}}) {
        int opened = 0;
        EXPECT_EQ(ПереоткрытьДокумент([&c] { return c.answer; }, [&opened] { ++opened; }), c.reopened);
        EXPECT_EQ(opened, c.reopened ? 1 : 0);
    }
}

}  // namespace
