/*
 * Checks what the nested-editing and browse decisions return, without opening a dialog. A test
 * loads a built-in kind, fill gives the plan document a value or grid for its records, and an
 * input naming either a current field or a table row goes to РешитьВложенноеРедактирование. The
 * result is compared as a sub-document request, an address request or nothing. The browse decision
 * needs no document: it is asked over a small description built by hand.
 */
#include <gtest/gtest.h>

#include "subdoc/SubdocNestedRules.h"

#include "SubdocKit.h"
#include "plan/PlanDocument.h"
#include "subdoc/SubdocDescription.h"

// The decisions of the sub-document editor's nested editing and browse buttons over the
// built-in descriptions.
namespace {

using О = ОписаниеПоддокумента;
using Р = РешениеВложенногоРедактирования;
using Д = ДействиеОбзораПоддокумента;

// The record of the display field of field record d: the first later record naming it.
int displayOf(О& d, int field) {
    // The search starts behind the field itself, so only a later record whose link equals the
    // field's id counts. Without one the result is -1, which fieldInput passes on as it is.
    for (int k = field + 1; k < d.fieldCount(); ++k)
        if (d.ЗаклСправочник(k) == d.ЗаклИмя(field))
            return k;
    return -1;
}

// A document with a value for every field record and a grid for every table.
void fill(О& d, PlanDocument& doc) {
    // Values and grids are made under the record number, the same number that idOf returns, so the
    // tests can address both by id.
    for (int k = 0; k < d.fieldCount(); ++k) {
        doc.createValue(k);
        if (d.ЗаклВид(k) == u"Таблица") {
            int columns = 0;
            // The columns of a table are consecutive records from its first one, so counting stops
            // at the first record of another table or at the end of the list. A table without
            // columns keeps a count of 0.
            if (const std::optional<int> first = d.НомерНачальныйТаблицы(d.ЗаклИмя(k)))
                for (int c = *first; c < d.columnCount() && d.ГрафТаблица(c) == d.ЗаклИмя(k); ++c)
                    ++columns;
            // One grid column more than the description has, because described columns are
            // numbered from 1 and column 0 stands before them: two described columns give a grid
            // three wide. The four rows cover the row numbers 1 and 2 that the tests use.
            doc.createGrid(k, 4, columns + 1);
        }
    }
}

ВходВложенногоРедактирования fieldInput(О& d, const QString& id) {
    ВходВложенногоРедактирования in;
    in.текущееПоле = idOf(d, id);
    in.текущееПолеТекста = displayOf(d, in.текущееПоле);
    in.подписьВкладки = "Заявитель";
    return in;
}

TEST(SubdocNestedRules, AFieldOpensItsKindWithTheTabAndFieldCaptionsAndTheFieldPair) {
    auto d = loadKind("Declarant03");
    PlanDocument doc;
    fill(*d, doc);
    ВходВложенногоРедактирования in = fieldInput(*d, "Declarant/GKN1:Person/GKN1:Agent");
    in.filtrDoc = "008";  // the window's own filter is not handed on the field path
    const Р r = РешитьВложенноеРедактирование(*d, doc, in);
    ASSERT_EQ(r.вид, Р::Вид::Поддокумент);
    EXPECT_FALSE(r.строкаТаблицы);
    EXPECT_EQ(r.запрос.sRVers, "Agent");
    EXPECT_EQ(r.запрос.formname, "Заявитель - Представитель заявителя");
    EXPECT_EQ(r.запрос.qMain, in.текущееПоле);
    EXPECT_EQ(r.запрос.kMain, in.текущееПолеТекста);
    EXPECT_EQ(r.запрос.rowMain, -1);
    EXPECT_EQ(r.запрос.filtrDoc, "");
    EXPECT_FALSE(r.выборДиалога.has_value());

    // The field's own filter and a caption taken from the field show that both come from the
    // description, while the tab caption comes from the input.
    const Р document = РешитьВложенноеРедактирование(*d, doc, fieldInput(*d, "Declarant/GKN1:Person/Person2:Document"));
    EXPECT_EQ(document.запрос.sRVers, "DocumentD03");
    EXPECT_EQ(document.запрос.filtrDoc, "008001") << "the field's own filter";
    EXPECT_EQ(document.запрос.formname, "Заявитель - ! Документ, удостоверяющий личность");
}

TEST(SubdocNestedRules, AGridRowOpensTheColumnsKindGroupSnils08OnlyAtGeneration8) {
    // Both passes expect the same answer apart from the kind: 8 opens GroupSnils08 and 6 opens
    // GroupSnils for the same column.
    for (int version : {8, 6}) {
        SCOPED_TRACE(version);
        auto d = loadKind("Clients", version);
        PlanDocument doc;
        fill(*d, doc);
        ВходВложенногоРедактирования in;
        in.таблица = idOf(*d, "Clients/Person");
        in.строка = 2;
        in.подписьВкладки = "Заказчики";
        in.filtrDoc = "558";
        in.версияXML = version;
        const Р r = РешитьВложенноеРедактирование(*d, doc, in);
        ASSERT_EQ(r.вид, Р::Вид::Поддокумент);
        EXPECT_TRUE(r.строкаТаблицы);
        EXPECT_EQ(r.запрос.sRVers, version == 8 ? "GroupSnils08" : "GroupSnils");
        // Grid column c is described by record first + c - 1, so first + 3 is the caption of grid
        // column 4, the visible column expected below. Its holder is the next column, 5.
        EXPECT_EQ(r.запрос.formname, "Заказчики - " + d->ЗаклНадпись(in.таблица) + " - строка 2 - " +
                                         d->ГрафНадпись(d->НомерНачальныйТаблицы("Clients/Person").value() + 3));
        // On the grid path the table's number serves as both qMain and kMain, and rowMain tells
        // the row. The field path instead sends the field, its display record and -1 for the row.
        EXPECT_EQ(r.запрос.qMain, in.таблица);
        EXPECT_EQ(r.запрос.kMain, in.таблица);
        EXPECT_EQ(r.запрос.rowMain, 2);
        EXPECT_EQ(r.запрос.filtrDoc, "558") << "the window's filter goes on";
        EXPECT_EQ(r.графаВидимая, 4);
        EXPECT_EQ(r.графаДержателя, 5);
        EXPECT_FALSE(r.запрос.itsCopy);
        // The copy of document details hands its copied value on.
        in.itsCopy = true;
        // The copied value must reach the request unchanged, since the nested window opens on it
        // and not on the cell.
        in.копия = ИсточникПоддокумента::Копия{"СНИЛС", "<GroupSnils/>", {}};
        const Р copy = РешитьВложенноеРедактирование(*d, doc, in);
        EXPECT_TRUE(copy.запрос.itsCopy);
        ASSERT_TRUE(copy.запрос.копия.has_value());
        EXPECT_EQ(copy.запрос.копия->текст, "<GroupSnils/>");
    }
}

TEST(SubdocNestedRules, ANestedParcelLeavesTheOwnersAddressOutUnlessTheStatementCorrectsAnError) {
    auto d = loadKind("StatementGKN");
    PlanDocument doc;
    fill(*d, doc);
    const ВходВложенногоРедактирования in = fieldInput(*d, "StatementGKN/Statement/StatementGKU/GKUIS/Parcel");
    ASSERT_GE(in.текущееПолеТекста, 0);
    // Only the exact correction text gives choice 0. A different type and an empty one both give
    // 35, so an unset type behaves like an ordinary statement.
    for (const char* type : {"Исправление кадастровой ошибки", "Учет изменений", ""}) {
        doc.setValue(idOf(*d, "StatementGKN/Type"), type);
        const Р r = РешитьВложенноеРедактирование(*d, doc, in);
        EXPECT_EQ(r.запрос.sRVers, "Parcel");
        EXPECT_EQ(r.выборДиалога, QString(type) == "Исправление кадастровой ошибки" ? 0 : 35) << type;
    }
}

TEST(SubdocNestedRules, AddressFieldsByTheirClassifierItem) {
    auto d = loadKind("Declarant03");
    PlanDocument doc;
    fill(*d, doc);
    // "Адрес01": mode 3, the prefix off for the dialog and back on the result.
    ВходВложенногоРедактирования in = fieldInput(*d, "Declarant/GKN1:Organization/Org2:Location");
    // The prefix sits on the opening and the closing tag. Both must lose it together, or the text
    // given to the dialog would no longer be well-formed; the removed part is returned separately
    // as "Org2:".
    doc.setValue(in.текущееПоле, "<Org2:Location><Region>77</Region></Org2:Location>");
    Р r = РешитьВложенноеРедактирование(*d, doc, in);
    ASSERT_EQ(r.вид, Р::Вид::Адрес);
    EXPECT_EQ(r.режимАдреса, 3);
    EXPECT_EQ(r.адресИсходный, "<Location><Region>77</Region></Location>");
    EXPECT_EQ(r.префиксLocation, "Org2:");
    EXPECT_EQ(r.поле, in.текущееПоле);
    EXPECT_EQ(r.полеТекста, in.текущееПолеТекста);
    // With the copy flag the copied text with its line breaks back.
    in.itsCopy = true;
    // The field still holds the address with region 77, yet the result shows only the note: the
    // copy takes precedence over the stored value. Its <ENTER> mark becomes a carriage return and
    // line feed.
    in.копия = ИсточникПоддокумента::Копия{"", "<Location><ENTER><Note>x</Note></Location>", {}};
    r = РешитьВложенноеРедактирование(*d, doc, in);
    EXPECT_EQ(r.адресИсходный, "<Location>\r\n<Note>x</Note></Location>");

    // Any other item with "Адрес": mode 0, the old record made from the field's Location.
    auto older = loadKind("Declarant");
    PlanDocument olderDoc;
    fill(*older, olderDoc);
    in = fieldInput(*older, "Declarant/Person/Location");
    // The old record separates its parts by apostrophes. Counted from 0, part 3 is the region name
    // that the lookup returns for code 77, and part 5 is the city's name followed by its type,
    // "Москва г"; parts without data stay empty but keep their separators.
    olderDoc.setValue(in.текущееПоле, "<Location><Region>77</Region><City Name=\"Москва\" Type=\"г\"/></Location>");
    r = РешитьВложенноеРедактирование(*older, olderDoc, in, [](const QString& code) {
        return code == "77" ? QString("Москва") : QString();
    });
    EXPECT_EQ(r.режимАдреса, 0);
    EXPECT_EQ(r.адресИсходный, "'''Москва''Москва г''''''''''");
    // Text that is not an address yields an empty record instead of being passed to the dialog.
    // This call also leaves the region lookup out.
    olderDoc.setValue(in.текущееПоле, "не адрес");
    EXPECT_EQ(РешитьВложенноеРедактирование(*older, olderDoc, in).адресИсходный, "");
}

TEST(SubdocNestedRules, TheAddress05OfPersonsIsMode4FromGeneration6) {
    // Each row is a kind, a generation and the expected mode. GroupSnils changes from 1 to 4
    // between generations 5 and 6, while the ObjectRealtyInput0804 row shows that generation 8
    // alone does not bring mode 4.
    for (auto [kind, version, mode] : {std::tuple{"GroupSnils", 6, 4}, std::tuple{"GroupSnils", 5, 1},
                                       std::tuple{"GroupSnils08", 8, 4}, std::tuple{"ObjectRealtyInput0804", 8, 1}}) {
        auto d = loadKind(kind, version);
        PlanDocument doc;
        fill(*d, doc);
        // GroupSnils08 keeps the root GroupSnils in its ids, so the id depends on the start of the
        // kind's name and not on the whole of it.
        const QString id = QString(kind).startsWith("GroupSnils") ? "GroupSnils/Address" : "ObjectRealty/Address";
        ВходВложенногоРедактирования in = fieldInput(*d, id);
        in.версияXML = version;
        EXPECT_EQ(РешитьВложенноеРедактирование(*d, doc, in).режимАдреса, mode) << kind << " " << version;
    }
}

TEST(SubdocNestedRules, AnAddressColumnTakesTheHoldersAddressInMode4) {
    auto d = loadKind("ObjectRealty2017");
    PlanDocument doc;
    fill(*d, doc);
    ВходВложенногоРедактирования in;
    in.таблица = idOf(*d, "ObjectRealty/AddressHouses");
    in.строка = 1;
    // The address lies in the holder, column 2, and not in the visible column 1. Here the <ENTER>
    // mark is dropped from the result, whereas the copied text of a field gets a line break in its
    // place.
    doc.grid(in.таблица)->setText(1, 2, "<Address><ENTER><Note>дом</Note></Address>");
    const Р r = РешитьВложенноеРедактирование(*d, doc, in);
    ASSERT_EQ(r.вид, Р::Вид::Адрес);
    EXPECT_TRUE(r.строкаТаблицы);
    EXPECT_EQ(r.режимАдреса, 4);
    EXPECT_EQ(r.адресИсходный, "<Address><Note>дом</Note></Address>");
    EXPECT_EQ(r.графаВидимая, 1);
    EXPECT_EQ(r.графаДержателя, 2);
}

TEST(SubdocNestedRules, NothingToEditWithoutAnEditorColumnOrItsHolderOrAGrid) {
    auto d = loadKind("Encumbrance");
    PlanDocument doc;
    fill(*d, doc);
    const int table = idOf(*d, "Encumbrance/Documents");
    ВходВложенногоРедактирования in;
    in.таблица = table;
    EXPECT_EQ(РешитьВложенноеРедактирование(*d, doc, in).вид, Р::Вид::Поддокумент);
    // The holder names the column among other ids.
    const int holder = *d->НомерНачальныйТаблицы("Encumbrance/Documents") + 1;
    // The holder's attribute is a list separated by spaces, and an entry is "NotXML_" followed by
    // the full id of the visible column. The match may stand anywhere in the list, here second,
    // and the holder is then grid column 2.
    d->установитьГрафу(holder, О::idCSTM, "NotXML_Другая NotXML_Encumbrance/Documents/Document/XMLText");
    EXPECT_EQ(РешитьВложенноеРедактирование(*d, doc, in).графаДержателя, 2);
    // One extra letter at the end makes the entry a different id. Entries must be compared whole;
    // a search for a substring would accept this one.
    d->установитьГрафу(holder, О::idCSTM, "NotXML_Encumbrance/Documents/Document/XMLTextX");
    EXPECT_EQ(РешитьВложенноеРедактирование(*d, doc, in).вид, Р::Вид::Нет) << "no holder";
    // Record 0 of this kind is not a table, so fill made no grid for it and the decision ends
    // there.
    in.таблица = 0;
    EXPECT_EQ(РешитьВложенноеРедактирование(*d, doc, in).вид, Р::Вид::Нет) << "no grid";
    // A field that is not of kind "Исправить" takes the grid path.
    in.текущееПоле = idOf(*d, "Encumbrance/Name");
    // The table is still record 0, so falling through to the grid path finds no grid and the
    // answer stays "nothing".
    in.текущееПолеТекста = in.текущееПоле;
    EXPECT_EQ(РешитьВложенноеРедактирование(*d, doc, in).вид, Р::Вид::Нет);
    auto persons = loadKind("Clients");
    PlanDocument personsDoc;
    fill(*persons, personsDoc);
    in = {};
    in.таблица = idOf(*persons, "Clients/Person");
    const int first = *persons->НомерНачальныйТаблицы("Clients/Person");
    // Every column of code 20 in this table is changed to another code. Changing just one could
    // leave a second editor column for the decision to find.
    for (int c = first; persons->ГрафТаблица(c) == "Clients/Person"; ++c)
        if (persons->ГрафРедактор(c) == "20")
            persons->установитьГрафу(c, О::ICmm, "10");
    EXPECT_EQ(РешитьВложенноеРедактирование(*persons, personsDoc, in).вид, Р::Вид::Нет) << "no column of code 20";
}

TEST(SubdocNestedRules, BrowseButtonsByKindAndMode) {
    auto d = ОписаниеИзЗаписей("Тест",
                               {{"", "Файл", "", "", "Обзор", "1", "", "6"},
                                {"", "Образ", "", "", "Обзор", "1", "", "pdf"},
                                {"", "Нет", "", "", "Обзор", "1", "", "12"},
                                {"", "Папка", "", "", "Обзор", "1", "", "5"},
                                {"", "Шаблон", "", "", "Обзор", "1", "", ""},
                                {"", "Выбор", "", "", "Выбор", "1", "", "1"},
                                {"", "Шрифт", "", "", "Шрифт", "1"},
                                {"", "Цвет", "", "", "Цвет", "1"},
                                {"", "Вложенный", "", "", "Исправить", "1", "", "", "", "", "", "", "Document"},
                                {"", "Вложенный/XMLText", "", "", "Текст", "1", "", "1", "", "", "", "", "Вложенный"},
                                {"", "Одинокий", "", "", "Исправить", "1", "", "", "", "", "", "", "Document"},
                                {"", "Текст", "", "", "Текст", "1"}},
                               {}, 8);
    // The entries follow the first eight records in order. Among the "Обзор" records the mode
    // decides: "6" a file, "pdf" a document image, "5" a folder, empty a template and "12"
    // nothing. Record 5, of kind "Выбор", also gives nothing.
    const Д::Вид expected[] = {Д::Вид::Файл,  Д::Вид::ОбразДокумента, Д::Вид::Ничего, Д::Вид::Папка,
                               Д::Вид::Шаблон, Д::Вид::Ничего,        Д::Вид::Шрифт,  Д::Вид::Цвет};
    for (int n = 0; n < 8; ++n)
        EXPECT_EQ(РешитьОбзорЗначения(*d, n, "Тест").вид, expected[n]) << n;
    // Record 9 carries the id of record 8 as its link, so it is the display field. The decision
    // returns both numbers, since the edited text and its description are stored in different
    // records.
    EXPECT_EQ(РешитьОбзорЗначения(*d, 8, "Документ"), (Д{Д::Вид::Редактирование, 8, 9}));
    // The digits of the tab caption give the instance of the display field.
    EXPECT_EQ(РешитьОбзорЗначения(*d, 1008, "Документ (2)"), (Д{Д::Вид::Редактирование, 1008, 1009}));
    // Record 10 has the same kind as record 8, but no record links to it, so no edit is offered.
    EXPECT_EQ(РешитьОбзорЗначения(*d, 10, "Документ").вид, Д::Вид::Ничего) << "no display field";
    EXPECT_EQ(РешитьОбзорЗначения(*d, 11, "Документ").вид, Д::Вид::Ничего);
    EXPECT_EQ(РешитьОбзорЗначения(*d, -1, "Документ").вид, Д::Вид::Ничего);
}

}  // namespace
