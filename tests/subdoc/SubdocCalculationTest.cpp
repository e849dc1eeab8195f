/*
 * Runs the "calculate" command on single fields of sub-documents and compares the resulting text,
 * the questions asked and the changed mark. An Editor is built from short hand-made records,
 * filled with values, and asked to calculate a field by its id; the rule is chosen by that id or,
 * failing that, by the field's computed mark. Answers to questions are queued before the call that
 * asks them. Where a test calculates a field again, it empties the field, queues an Ok or relies
 * on a rule that does not ask.
 */
#include "SubdocKit.h"

#include "plan/PlanDocument.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "platform/StatusSink.h"
#include "subdoc/SubdocCalculation.h"
#include "support/QtPrinters.h"

namespace {

using О = ОписаниеПоддокумента;

// An element record: id, caption, editor kind, computed mark, classifier.
QStringList r(const QString& id, const QString& caption = {}, const QString& kind = "Текст",
              const QString& computed = {}, const QString& classifier = {}) {
    // Records are read by position: id at 1, caption at 2, kind at 4, the computed mark at 6 and
    // the classifier at 12. The blanks in between hold those places.
    return {"", id, caption, "", kind, "1", computed, "", "", "", "", "", classifier};
}
// A column record of a table: table id, column id, caption, width, the id of its print column.
QStringList c(const QString& table, const QString& id, const QString& width = "30", const QString& printOf = {}) {
    // The id doubles as the caption. The width stands at position 4 and the print column's id at
    // 8.
    return {"", table, id, id, width, "", "", "", printOf, "", ""};
}

// A sub-document of small records open in the editor, with the prompter and status line of a test.
struct Editor {
    // Held by pointer, as the loader hands it over; v is made from it and uses the same field
    // numbers.
    std::unique_ptr<О> d;
    ЗначенияПоддокумента v;
    ScriptedPrompter prompts;
    RecordingStatusSink status;
    int version = 8;
    // Unset by default, which stands for an exchange log that is not connected.
    std::function<QString()> exchangeLog;
    // Counts how often the calculation asked for the caption to be refreshed.
    int captions = 0;

    Editor(const QString& kind, const QVector<QStringList>& records, const QVector<QStringList>& columns = {}) {
        d = ОписаниеИзЗаписей(kind, records, columns);
        v = ЗначенияПоддокумента::дляОписания(*d);
    }
    void setValue(const QString& id, const QString& text) { set(v, *d, id, text); }
    QString value(const QString& id) { return v.значение(idOf(*d, id)); }
    // Data starts at row 1 and column 1, so two rows need a grid of three. The column count comes
    // from the description and isn't changed here.
    TextGrid& grid(const QString& id, const QList<QStringList>& rows) {
        TextGrid& g = gridOf(v, *d, id);
        g.resize(int(rows.size()) + 1, g.cols());
        for (int row = 0; row < rows.size(); ++row)
            for (int col = 0; col < rows[row].size(); ++col)
                g.setText(row + 1, col + 1, rows[row][col]);
        return g;
    }
    ИтогРасчетаПоддокумента calculate(const QString& id) {
        ФокусРасчета focus;
        focus.поле = idOf(*d, id);
        return calculateWith(focus);
    }
    ИтогРасчетаПоддокумента calculateWith(const ФокусРасчета& focus) {
        // The context is built anew for each call, so a version or exchange log set after
        // construction takes effect at the next calculation.
        КонтекстРасчетаПоддокумента k{*d, v, focus, {}, version, exchangeLog, {}, [this] { ++captions; }};
        return Расчет(k);
    }
};

TEST(SubdocCalculation, FindingTheField) {
    Editor e("Requests_GZK_Realty", {r("Requests_GZK_Realty/ReqЗапрашДокумент"), r("Requests_GZK_Realty/Note")});
    // No field: the status line and the warning, nothing else.
    EXPECT_EQ(e.calculateWith(ФокусРасчета{}), ИтогРасчетаПоддокумента::НетПоля);
    EXPECT_EQ(e.status.texts(), QStringList{"Расчет не выполнен."});
    EXPECT_EQ(e.prompts.texts(), QStringList{"Сначала выберите показатель для расчета."});
    // A floating cell editor focused: the grid last entered is the field, not the focused one.
    ФокусРасчета cell;
    // With a cell editor focused, the table number counts. The field number points at Note, yet
    // the result must land in the other field.
    cell.редакторЯчейки = true;
    cell.поле = idOf(*e.d, "Requests_GZK_Realty/Note");
    cell.таблица = idOf(*e.d, "Requests_GZK_Realty/ReqЗапрашДокумент");
    EXPECT_EQ(e.calculateWith(cell), ИтогРасчетаПоддокумента::Выполнен);
    EXPECT_EQ(e.value("Requests_GZK_Realty/ReqЗапрашДокумент"), "1");
    EXPECT_TRUE(e.v.изменен);
    EXPECT_EQ(e.captions, 1);
    // A field no rule names and not marked computed: the warning, nothing changed.
    e.v.изменен = false;
    // Forgets the earlier questions, so the next comparison sees only the new warning.
    e.prompts.clear();
    EXPECT_EQ(e.calculate("Requests_GZK_Realty/Note"), ИтогРасчетаПоддокумента::НетПравила);
    EXPECT_EQ(e.prompts.texts(), QStringList{"К сожалению, расчет для данного реквизита не предусмотрен."});
    EXPECT_FALSE(e.v.изменен);
}

TEST(SubdocCalculation, AFilledFieldIsReplacedOnlyAfterOk) {
    Editor e("Requests_GZK_Realty", {r("Requests_GZK_Realty/ReqЗапрашДокумент")});
    e.setValue("Requests_GZK_Realty/ReqЗапрашДокумент", "5");
    // The answer is queued first, because the question comes up inside the calculation.
    e.prompts.answer(Answer::Cancel);
    EXPECT_EQ(e.calculate("Requests_GZK_Realty/ReqЗапрашДокумент"), ИтогРасчетаПоддокумента::Отменен);
    EXPECT_EQ(e.prompts.texts(), QStringList{"Поле уже заполнено. Продолжить?"});
    EXPECT_EQ(e.value("Requests_GZK_Realty/ReqЗапрашДокумент"), "5");
    // Cancelling must not mark the document as changed.
    EXPECT_FALSE(e.v.изменен);
    e.prompts.answer(Answer::Ok);
    EXPECT_EQ(e.calculate("Requests_GZK_Realty/ReqЗапрашДокумент"), ИтогРасчетаПоддокумента::Выполнен);
    EXPECT_EQ(e.value("Requests_GZK_Realty/ReqЗапрашДокумент"), "1");
    // "-" counts as empty: no question.
    e.prompts.clear();
    e.setValue("Requests_GZK_Realty/ReqЗапрашДокумент", "-");
    e.calculate("Requests_GZK_Realty/ReqЗапрашДокумент");
    EXPECT_TRUE(e.prompts.texts().isEmpty());
}

// The print field's id varies while the other records stay the same, so differences in the text
// come from the rule chosen by that id.
QVector<QStringList> realtyRecords(const QString& printId) {
    return {r(printId),
            r("ObjectRealty/XMLTextNode", "Ввести кадастровый номер", "ГалочкаДа"),
            r("ObjectRealty/InnerCadastralNumbers/CadastralNumber"),
            r("ObjectRealty/InnerCadastralNumbers", "", "Таблица"),
            r("ObjectRealty/OldNumbers", "", "Таблица"),
            r("ObjectRealty/Address/XMLText"),
            r("ObjectRealty/ObjectRealtyAdditional")};
}
QVector<QStringList> realtyColumns() {
    return {c("ObjectRealty/InnerCadastralNumbers", "CadastralNumber"), c("ObjectRealty/OldNumbers", "Type"),
            c("ObjectRealty/OldNumbers", "Number")};
}
// Fills both branches whatever the box says: one number in the single field, and a list of
// numbers, old numbers and an address beside it.
void fillRealty(Editor& e, bool ticked) {
    e.setValue("ObjectRealty/XMLTextNode", ticked ? "1" : "0");
    e.setValue("ObjectRealty/InnerCadastralNumbers/CadastralNumber", "77:01:0001001:10");
    // The first number ends in a blank and the middle row is a "-", so trimming and skipping are
    // covered along with the joining.
    e.grid("ObjectRealty/InnerCadastralNumbers", {{"77:01:0001001:11 "}, {"-"}, {"77:01:0001001:12"}});
    // Covers a full pair, a number without a type and a type without a number.
    e.grid("ObjectRealty/OldNumbers", {{"Инвентарный номер", "123"}, {"-", "45"}, {"Условный номер", ""}});
    e.setValue("ObjectRealty/Address/XMLText", "г. Москва");
    e.setValue("ObjectRealty/ObjectRealtyAdditional", "(снесен)");
}

TEST(SubdocCalculation, RealEstateOnAPlot) {
    struct Case {
        const char* printId;
        int version;
        bool ticked;
        // Null stands for the full text in `all` below.
        const char* text;
    };
    // The blank after ":11" is trimmed and the "-" row left out. The old number without a type
    // gives just "45", and the type without a number gives nothing. Parts are joined by a comma,
    // except the addition "(снесен)", which follows after a blank. The single number ending in
    // ":10" doesn't appear.
    const QString all = "77:01:0001001:11, 77:01:0001001:12, Инвентарный номер 123, 45, г. Москва (снесен)";
    // For the first id in version 8 the box decides: ticked gives the single number and the
    // addition, unticked gives old numbers and address without the list. The second id, run in
    // version 6, and the third id give the full text; for the third it is the same with the box on
    // or off.
    for (const Case& k : {Case{"NotXML_ОУНомОКС", 8, true, "77:01:0001001:10 (снесен)"},
                          Case{"NotXML_ОУНомОКС", 8, false, "Инвентарный номер 123, 45, г. Москва (снесен)"},
                          Case{"NotXML_ИУНомОКС", 6, true, nullptr},
                          Case{"NotXML_ИДЗКадастрНомерЗдани", 8, true, nullptr},
                          Case{"NotXML_ИДЗКадастрНомерЗдани", 8, false, nullptr}}) {
        SCOPED_TRACE(k.printId);
        Editor e("ObjectRealty", realtyRecords(k.printId), realtyColumns());
        e.version = k.version;
        fillRealty(e, k.ticked);
        EXPECT_EQ(e.calculate(k.printId), ИтогРасчетаПоддокумента::Выполнен);
        EXPECT_EQ(e.value(k.printId), k.text ? QString::fromUtf8(k.text) : all);
    }
}

TEST(SubdocCalculation, WhatTheStatementChanges) {
    const QString id = "NotXML_StatementGKN/Statement/StatementGKU/GKUIS/Parcel/XMLTextNode";
    auto editor = [&] {
        // The box captions become the words of the result, so they are part of the test data and
        // not mere labels.
        return std::make_unique<Editor>(
            "Parcel", QVector<QStringList>{r(id), r("Parcel/chArea", "площади", "ГалочкаНет"),
                                           r("Parcel/chLocation", "сведений о местоположении границ земельного участка",
                                             "ГалочкаНет"),
                                           r("Parcel/chParts", "частей", "ГалочкаНет"),
                                           r("Parcel/chAddressOwner", "контактного адреса правообладателя", "ГалочкаНет")});
    };
    auto e = editor();
    // One ticked box gives its caption alone, with no separator.
    e->setValue("Parcel/chParts", "1");
    e->calculate(id);
    EXPECT_EQ(e->value(id), "частей");
    e->setValue("Parcel/chArea", "1");
    e->setValue(id, "старое");  // this rule does not ask
    e->calculate(id);
    // The words follow the order of the records, not the order of ticking: area was ticked after
    // parts but comes first.
    EXPECT_EQ(e->value(id), "площади, частей");
    EXPECT_TRUE(e->prompts.texts().isEmpty());

    e.reset();  // one editor at a time holds the prompter
    e = editor();
    e->setValue(id, "было");
    // With no box ticked the old text stays, although this rule otherwise overwrites it without
    // asking.
    EXPECT_EQ(e->calculate(id), ИтогРасчетаПоддокумента::НетДанных);
    EXPECT_EQ(e->prompts.texts(), QStringList{"Сначала установите хотя бы одну из галочек!"});
    EXPECT_EQ(e->value(id), "было");
    EXPECT_FALSE(e->v.изменен);
}

TEST(SubdocCalculation, AdditionalInformationOnAFormedPlotFollowsTheBox) {
    // The data covers the clean-up of captions: a leading "! " and a trailing blank must not reach
    // the text, and the separator record must not give a line. The record after the zone's name
    // marks where the text has to stop.
    Editor e("NewParcel", {r("NotXML_СхемаКПТДопСвед"), r("NewParcel/CadastralBlock", "! Номер кадастрового квартала"),
                           r("NewParcel/Prev_CadastralNumbers/XMLText", "Исходные", "Разделитель"),
                           r("NewParcel/Prev_CadastralNumbers", "! Исходные участки", "Таблица"),
                           r("NewParcel/Note", "Примечание"), r("NewParcel/XMLTextNode", "По документу", "ГалочкаДа"),
                           r("NewParcel/Utilization/@ByDoc", "! Разрешенное использование"),
                           r("NewParcel/TerritorialZone/AccountNumber", "Номер зоны"),
                           r("NewParcel/TerritorialZone/NameZone", "! Вид территориальной зоны "),
                           r("NewParcel/After", "После")},
             {c("NewParcel/Prev_CadastralNumbers", "CadastralNumber")});
    e.setValue("NewParcel/CadastralBlock", "77:01:0001001");
    e.grid("NewParcel/Prev_CadastralNumbers", {{"77:01:0001001:1"}, {"-"}, {"77:01:0001001:2"}});
    // A "-" counts as empty, so the note gets no line.
    e.setValue("NewParcel/Note", "-");
    e.setValue("NewParcel/Utilization/@ByDoc", "Для ИЖС");
    e.setValue("NewParcel/TerritorialZone/AccountNumber", "77.01.2.3");
    e.setValue("NewParcel/TerritorialZone/NameZone", "Жилая");
    e.setValue("NewParcel/After", "не входит");
    // Each filled field gives "caption: value" on its own line, and a table puts its rows on one
    // line, joined by commas. This part is the same for both positions of the box.
    const QString head = "Номер кадастрового квартала: 77:01:0001001\r\nИсходные участки: 77:01:0001001:1, 77:01:0001001:2";
    // Unticked, the text goes on with the zone's number and name and leaves out the permitted use,
    // although that is filled too.
    e.setValue("NewParcel/XMLTextNode", "0");
    e.calculate("NotXML_СхемаКПТДопСвед");
    EXPECT_EQ(e.value("NotXML_СхемаКПТДопСвед"), head + "\r\nНомер зоны: 77.01.2.3\r\nВид территориальной зоны: Жилая");
    // An emptied field is recalculated without the question about replacing it.
    e.setValue("NotXML_СхемаКПТДопСвед", "");
    e.setValue("NewParcel/XMLTextNode", "1");
    e.calculate("NotXML_СхемаКПТДопСвед");
    // Ticked, the permitted use takes the place of the two zone lines.
    EXPECT_EQ(e.value("NotXML_СхемаКПТДопСвед"), head + "\r\nРазрешенное использование: Для ИЖС");
}

TEST(SubdocCalculation, CustomersAskOnceAtTheSecond) {
    auto editor = [] {
        auto e = std::make_unique<Editor>(
            "Clients", QVector<QStringList>{r("NotXML_КРЗаказчик"), r("Clients/Person", "", "Таблица"),
                                            r("Clients/Organization", "", "Таблица")},
            QVector<QStringList>{c("Clients/Person", "Surname"), c("Clients/Person", "First"),
                                 c("Clients/Person", "Patronymic"), c("Clients/Person", "Ident"),
                                 c("Clients/Organization", "Kind"), c("Clients/Organization", "Name"),
                                 c("Clients/Organization", "INN"), c("Clients/Organization", "OGRN"),
                                 c("Clients/Organization", "Country")});
        // The second row is blank and so is no second customer; that role falls to the
        // organisation. The <ENTER> in the last cell must come out as a line break.
        e->grid("Clients/Person", {{"Иванов", "Иван", "Иванович", "паспорт<ENTER>1234"}, {"", "", "", ""}});
        return e;
    };
    struct Case {
        Answer answer;
        QList<QStringList> organisations;
        const char* text;
    };
    const char* person = "Иванов Иван Иванович, паспорт\r\n1234";
    // Yes stops after the person. No adds the organisation on a new line with its name, INN and
    // OGRN, leaving out its kind and the empty country. In the last case the organisation has just
    // a kind: the question still comes, but nothing is added.
    for (const Case& k :
         {Case{Answer::Yes, {{"ООО", "Ромашка", "7701", "1027700", ""}}, person},
          Case{Answer::No, {{"ООО", "Ромашка", "7701", "1027700", ""}},
               "Иванов Иван Иванович, паспорт\r\n1234\r\nРомашка, ИНН: 7701, ОГРН: 1027700"},
          Case{Answer::No, {{"ООО", "", "", "", ""}}, person}}) {
        auto e = editor();
        e->grid("Clients/Organization", k.organisations);
        e->prompts.answer(k.answer);
        e->calculate("NotXML_КРЗаказчик");
        // Comparing the whole list shows that the question came exactly once.
        EXPECT_EQ(e->prompts.texts(),
                  QStringList{"Рассчитать поле для первого заказчика? - \"Да\", для всех - \"Нет\"."});
        EXPECT_EQ(e->value("NotXML_КРЗаказчик"), QString::fromUtf8(k.text));
    }
}

TEST(SubdocCalculation, PersonIdentification) {
    const QString id = "NotXML_NotXML_Clients/Person/GroupSnils/XMLText";
    Editor e("GroupSnils", {r(id), r("GroupSnils/XMLTextNode", "", "ГалочкаДа"), r("GroupSnils/SNILS"),
                            r("GroupSnils/Address/XMLText"), r("GroupSnils/Document/XMLText")});
    // Unticked, the text is made from the address and the document; ticked, from the SNILS.
    e.setValue("GroupSnils/XMLTextNode", "0");
    e.setValue("GroupSnils/Document/XMLText", " Паспорт 45 01 ");
    e.calculate(id);
    // The empty address leaves no comma in front, and the blanks around the document's text are
    // trimmed.
    EXPECT_EQ(e.value(id), "Паспорт 45 01");
    e.setValue("GroupSnils/Address/XMLText", "г. Тверь ");
    // The field now holds the first result, so the next calculation asks before replacing it.
    e.prompts.answer(Answer::Ok);
    e.calculate(id);
    EXPECT_EQ(e.value(id), "г. Тверь, Паспорт 45 01");
    e.setValue("GroupSnils/XMLTextNode", "1");
    e.setValue("GroupSnils/SNILS", "123-456-789 01");
    e.prompts.answer(Answer::Ok);
    e.calculate(id);
    // The address and the document are still filled but no longer appear.
    EXPECT_EQ(e.value(id), "СНИЛС: 123-456-789 01");
}

TEST(SubdocCalculation, RequestFieldsFromSettingsAndTheExchangeLog) {
    Editor e("Requests_GZK_Realty",
             {r("Requests_GZK_Realty/ReqRegFolder"), r("Requests_GZK_Realty/SenderName"),
              r("Requests_GZK_Realty/ReqЗаявительСвед"), r("Requests_GZK_Realty/Declarant"),
              r("Requests_GZK_Realty/Recipient"), r("Requests_GZK_Realty/Kind_Delivery"),
              r("Requests_GZK_Realty/Address")});
    // These stored settings are the source of the fields below; the editor's own values play no
    // part in them.
    SettingsStore::setValue("Settings", "МПОтправительНаим", "ООО Кадастр");
    SettingsStore::setValue("Settings", "МПЗаявительСвед", "Петров П. П.");
    SettingsStore::setValue("Settings", "МПЗаявительСведXML", "<Declarant><Person><E-mail>p@x.ru</E-mail></Person></Declarant>");
    e.calculate("Requests_GZK_Realty/SenderName");
    EXPECT_EQ(e.value("Requests_GZK_Realty/SenderName"), "ООО Кадастр");
    // Calculating the applicant's text also fills the Declarant field with the stored XML, so the
    // text and the XML stay together.
    e.calculate("Requests_GZK_Realty/ReqЗаявительСвед");
    EXPECT_EQ(e.value("Requests_GZK_Realty/ReqЗаявительСвед"), "Петров П. П.");
    EXPECT_TRUE(e.value("Requests_GZK_Realty/Declarant").contains("p@x.ru"));

    // The exchange log not wired yet: one line, nothing changed.
    e.v.изменен = false;
    e.setValue("Requests_GZK_Realty/ReqRegFolder", "");
    // Without a log the calculation ends with a status line and leaves the changed mark alone.
    EXPECT_EQ(e.calculate("Requests_GZK_Realty/ReqRegFolder"), ИтогРасчетаПоддокумента::НетДанных);
    EXPECT_EQ(e.status.texts(), QStringList{ЖурналОбменаНедоступен});
    EXPECT_FALSE(e.v.изменен);
    // Wired, with nothing suspended: the field empty, the notice, the mark.
    e.exchangeLog = [] { return QString(); };
    e.calculate("Requests_GZK_Realty/ReqRegFolder");
    EXPECT_TRUE(e.prompts.texts().last().startsWith("У данного межевого плана не найдено"));
    EXPECT_TRUE(e.v.изменен);
}

TEST(SubdocCalculation, DeliveryAddressPrefersTheRepresentativeByPost) {
    Editor e("Requests_GZK_Realty", {r("Requests_GZK_Realty/Declarant"), r("Requests_GZK_Realty/Recipient"),
                                     r("Requests_GZK_Realty/Kind_Delivery"), r("Requests_GZK_Realty/Address")});
    // The person has an e-mail and a postal address, the organisation a postal address only, the
    // representative both. The nested Doc2:X element checks that text inside inner tags is kept
    // while the tags go.
    e.setValue("Requests_GZK_Realty/Declarant",
               "<Declarant><Person><E-mail>person@x.ru</E-mail><Location><XMLText>Лицо</XMLText></Location></Person>"
               "<Organization><Location><XMLText>Организация</XMLText></Location></Organization>"
               "<Agent><E-mail>agent@x.ru</E-mail><Location><XMLText>Представитель, <Doc2:X>ул. 1</Doc2:X></XMLText>"
               "</Location></Agent></Declarant>");
    struct Case {
        const char* recipient;
        const char* kind;
        const char* text;
    };
    for (const Case& k : {Case{"Представитель", "Почтовым отправлением", "Представитель, ул. 1"},
                          Case{"Заявитель", "Почтовым отправлением", "Организация"},
                          Case{"Заявитель", "В электронном виде", "person@x.ru"},
                          Case{"Представитель", "-", "agent@x.ru"}}) {
        SCOPED_TRACE(k.text);
        e.setValue("Requests_GZK_Realty/Recipient", QString::fromUtf8(k.recipient));
        e.setValue("Requests_GZK_Realty/Kind_Delivery", QString::fromUtf8(k.kind));
        // Emptied so that no round has to answer the question about a filled field.
        e.setValue("Requests_GZK_Realty/Address", "");
        e.calculate("Requests_GZK_Realty/Address");
        EXPECT_EQ(e.value("Requests_GZK_Realty/Address"), QString::fromUtf8(k.text));
    }
    // A declarant that does not parse gives an empty field.
    e.setValue("Requests_GZK_Realty/Declarant", "<Declarant><Agent>");
    e.prompts.answer(Answer::Ok);
    e.calculate("Requests_GZK_Realty/Address");
    EXPECT_EQ(e.value("Requests_GZK_Realty/Address"), "");
}

// A document without a name takes the type's name, with the bracketed code cut off: "Межевой план
// (558203000000)" gives "Межевой план". Once Name is filled it comes first, although the type is
// still set.
TEST(SubdocCalculation, DocumentNameFallsBackToTheTypeName) {
    Editor e("Document", {r("NotXML_СДНаимДокумента"), r("Document/Code_Document", "", "Комбо", "", "dAllDocuments"),
                          r("Document/Name")});
    e.setValue("Document/Code_Document", "Межевой план (558203000000)");
    e.calculate("NotXML_СДНаимДокумента");
    EXPECT_EQ(e.value("NotXML_СДНаимДокумента"), "Межевой план");
    e.setValue("Document/Name", "Схема");
    // The type's name from the first calculation is still in the field and would otherwise stop
    // the second one.
    e.prompts.answer(Answer::Ok);
    e.calculate("NotXML_СДНаимДокумента");
    EXPECT_EQ(e.value("NotXML_СДНаимДокумента"), "Схема");
}

// All six data fields are filled, yet the details take just the number and the date. The number "
// 12 " is trimmed, which gives "12, 01.02.2020".
TEST(SubdocCalculation, SourceDocumentDetailsLeaveOutNameTypeAndFiles) {
    Editor e("InputData/Documents/Document",
             {r("NotXML_ИДДРеквДокумента"), r("InputData/Documents/Document/CodeDocument", "", "Комбо", "", "dAllDocuments"),
              r("InputData/Documents/Document/Name"), r("InputData/Documents/Document/Number"),
              r("InputData/Documents/Document/Date"), r("InputData/Documents/Document/File", "", "Обзор"),
              r("InputData/Documents/Document/Kind", "", "Комбо", "", "dApplied_file_kind"),
              r("NotXML_ИДДНаимДокумента")});
    e.setValue("InputData/Documents/Document/CodeDocument", "Постановление (558101000000)");
    e.setValue("InputData/Documents/Document/Name", "О переводе");
    e.setValue("InputData/Documents/Document/Number", " 12 ");
    e.setValue("InputData/Documents/Document/Date", "01.02.2020");
    e.setValue("InputData/Documents/Document/File", "a.pdf");
    e.setValue("InputData/Documents/Document/Kind", "Образ");
    e.calculate("NotXML_ИДДРеквДокумента");
    EXPECT_EQ(e.value("NotXML_ИДДРеквДокумента"), "12, 01.02.2020");
    e.calculate("NotXML_ИДДНаимДокумента");
    // The name left out of the details goes into a print field of its own.
    EXPECT_EQ(e.value("NotXML_ИДДНаимДокумента"), "О переводе");
}

// Three print fields draw on the same data, and each is empty when calculated, so no question
// comes up.
TEST(SubdocCalculation, Neighbours) {
    Editor e("ParcelNeighbours", {r("NotXML_ОУСмежКадНом"), r("NotXML_ОУСмежХарЗУ"), r("NotXML_ОУСмежОбозХ"),
                                  r("ParcelNeighbours/Definition"), r("ParcelNeighbours/ParcelNeighbour", "", "Таблица")},
             {c("ParcelNeighbours/ParcelNeighbour", "CadastralNumber"), c("ParcelNeighbours/ParcelNeighbour", "Owner")});
    e.setValue("ParcelNeighbours/Definition", "н1-н2 ");
    // Blanks are trimmed and the "-" row is skipped in both columns. The free text in the number
    // column is kept as it stands.
    e.grid("ParcelNeighbours/ParcelNeighbour",
           {{"77:01:0001001:5 ", "Иванов И. И."}, {"-", "-"}, {"земли общего пользования", "Город"}});
    e.calculate("NotXML_ОУСмежКадНом");
    EXPECT_EQ(e.value("NotXML_ОУСмежКадНом"), "77:01:0001001:5, земли общего пользования");
    e.calculate("NotXML_ОУСмежХарЗУ");
    // Owners are joined by semicolons, while the numbers above are joined by commas.
    EXPECT_EQ(e.value("NotXML_ОУСмежХарЗУ"), "Иванов И. И.; Город");
    e.calculate("NotXML_ОУСмежОбозХ");
    EXPECT_EQ(e.value("NotXML_ОУСмежОбозХ"), "н1-н2");
}

TEST(SubdocCalculation, TheGeneralPrintText) {
    // The computed mark "1" on the first record leads to the general rule, which gathers the
    // document's other fields. The records give one example of each sort it treats differently,
    // including two table columns of width 0.
    Editor e("ObjectRealty",
             {r("NotXML_ОУСведения", "", "Текст", "1"), r("ObjectRealty/CadastralNumber"),
              r("ObjectRealty/OldNumbers", "", "Таблица"), r("ObjectRealty/Doc", "", "Исправить"),
              r("ObjectRealty/Flag", "", "ГалочкаНет"), r("ObjectRealty/Kind", "", "Комбо", "", "dAllDocuments"),
              r("ObjectRealty/Text")},
             {c("ObjectRealty/OldNumbers", "Type"), c("ObjectRealty/OldNumbers", "Number"),
              c("ObjectRealty/OldNumbers", "NumberXML", "0", "NotXML_Number"),
              c("ObjectRealty/OldNumbers", "Hidden", "0")});
    e.setValue("ObjectRealty/CadastralNumber", "77:01:0001001:10");
    e.grid("ObjectRealty/OldNumbers", {{"Инвентарный номер", "123", "скрыт", "скрыт"}});
    e.setValue("ObjectRealty/Doc", "<Doc/>");
    e.setValue("ObjectRealty/Flag", "1");
    e.setValue("ObjectRealty/Kind", "Технический паспорт (555)");
    e.setValue("ObjectRealty/Text", "строка\r\nвторая");
    e.calculate("NotXML_ОУСведения");
    // The XML field, the tick box and the zero-width columns are left out. The type of the old
    // number starts in lower case and is joined to its number by a blank, the choice loses its
    // bracketed code, and the line break inside the last text becomes a blank.
    EXPECT_EQ(e.value("NotXML_ОУСведения"),
              "77:01:0001001:10, инвентарный номер 123, Технический паспорт, строка вторая");
}

}  // namespace
