/*
 * Checks the arithmetic of packed element numbers and the searches that turn ids and section names
 * into indexes. The descriptions are built without an owner, so no print-value records shift the
 * expected indexes, which rest on the kind data itself. The searches differ in how they treat
 * letter case and in how they report a miss: -1, an empty optional or 0.
 */
#include <QDir>

#include <gtest/gtest.h>

#include "subdoc/ElementNumber.h"
#include "subdoc/FillDescription.h"

namespace {

using О = ОписаниеПоддокумента;
namespace Н = НомерЭлементаПоддокумента;

// Hands the description over to the caller and drops the rest of the result. Whether the kind was
// found is not checked, so the name must be a known one.
std::unique_ptr<О> load(const QString& kind) {
    ПараметрыОписания p;
    p.sRVers = kind;
    p.версияXML = 8;
    p.файлРазмеров = QDir::tempPath() + "/tessera-no-such-sizes-file.txt";
    return ЗаполнитьОписание(p).описание;
}

TEST(ElementNumber, ArraysAndIndexes) {
    struct Case {
        int n, array, index, record, instance;
    };
    // An array spans 30000 numbers, an instance 1000. For 30005 the array is 30005 / 30000 + 1 =
    // 2, the index 30005 % 30000 = 5, the record 30005 % 1000 = 5 and the instance 30005 / 1000 +
    // 1 = 31. Arrays and instances count from 1, indexes and records from 0.
    for (const Case& c : {Case{0, 1, 0, 0, 1}, Case{5, 1, 5, 5, 1}, Case{30005, 2, 5, 5, 31},
                          Case{29999, 1, 29999, 999, 30}, Case{60000, 3, 0, 0, 61},
                          Case{299999, 10, 29999, 999, 300}}) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(Н::массив(c.n), c.array);
        EXPECT_EQ(Н::индекс(c.n), c.index);
        EXPECT_EQ(Н::запись(c.n), c.record);
        EXPECT_EQ(Н::экземпляр(c.n), c.instance);
        // The way back: (31 - 1) * 1000 + 5 = 30005.
        EXPECT_EQ(Н::номер(c.instance, c.record), c.n);
    }
}

TEST(SubdocLookups, FieldAndColumnIdsIgnoreCaseAndTakeTheFirstMatch) {
    auto d = load("Document");
    const int number = d->НомерЗакладки("Document/Number");
    ASSERT_GE(number, 0);
    EXPECT_EQ(d->НомерЗакладки("DOCUMENT/number"), number);
    EXPECT_EQ(d->НомерЗакладки("Document/Nothing"), -1);
    // The separators have an empty id: the first of them is found.
    EXPECT_EQ(d->НомерЗакладки(""), 0);
    EXPECT_EQ(d->НомерЗакладкиТаблицы("document/appliedfiles/appliedfile/@name"), 1);
    EXPECT_EQ(d->НомерЗакладкиТаблицы("Nothing"), -1);
}

TEST(SubdocLookups, TableStartIgnoresCaseColumnNumberDoesNot) {
    auto d = load("Clients");
    const std::optional<int> start = d->НомерНачальныйТаблицы("clients/organization");
    ASSERT_TRUE(start.has_value());
    // Counted over all columns of the kind: those of "Clients/Person" take 0 to 4.
    EXPECT_EQ(*start, 5);
    EXPECT_FALSE(d->НомерНачальныйТаблицы("Clients/Nothing").has_value());
    // The id of a column is not accepted as a table name.
    EXPECT_FALSE(d->НомерНачальныйТаблицы("Clients/Organization/INN").has_value());

    struct Case {
        const char* table;
        const char* column;
        int expected;
    };
    // The result counts from 1 within the table, and 0 means not found. An unknown table makes the
    // search begin at the kind's first column, so "Clients/Nothing" gives 1 for
    // "Clients/Person/FamilyName"; a result of 1 does not prove that the table exists.
    for (const Case& c : {Case{"Clients/Organization", "Clients/Organization/XMLText", 1},
                          Case{"Clients/Organization", "Clients/Organization/Country", 5},
                          Case{"Clients/Person", "Clients/Person/GroupSnils", 5},
                          Case{"Clients/Person", "Clients/Organization/Name", 0},
                          Case{"Clients/Person", "clients/person/firstname", 0},
                          // Another letter case finds the table's start, then the run ends at once,
                          // unless the column asked for is the table's first.
                          Case{"clients/organization", "Clients/Organization/Name", 0},
                          Case{"clients/organization", "Clients/Organization/XMLText", 1},
                          Case{"Clients/Nothing", "Clients/Person/FamilyName", 1},
                          Case{"Clients/Nothing", "Clients/Person/FirstName", 0}}) {
        SCOPED_TRACE(std::string(c.table) + " " + c.column);
        EXPECT_EQ(d->НомерГрафы(c.table, c.column), c.expected);
    }
}

TEST(SubdocLookups, SectionSearchIsCircularFromItsLastHit) {
    ПараметрыОписания p;
    p.rejim = true;
    p.файлРазмеров = QDir::tempPath() + "/tessera-no-such-sizes-file.txt";
    auto d = ЗаполнитьОписание(p).описание;
    EXPECT_EQ(d->последнийНайденныйРаздел(), 0);
    EXPECT_EQ(d->НомерРазделаМ("отправка"), 1);
    EXPECT_EQ(d->последнийНайденныйРаздел(), 1);
    EXPECT_EQ(d->НомерРазделаМ("Отправка"), 1);
    // A miss leaves the remembered position at 1. The next search starts there and reaches section
    // 0 only by wrapping round.
    EXPECT_EQ(d->НомерРазделаМ("Nothing"), -1);
    EXPECT_EQ(d->последнийНайденныйРаздел(), 1);
    EXPECT_EQ(d->НомерРазделаМ("Настройки"), 0);
    EXPECT_EQ(d->последнийНайденныйРаздел(), 0);
}

TEST(SubdocLookups, DescriptionServesTheSectionEngine) {
    auto d = load("Encumbrance");
    PlanDescriptions& p = *d;
    EXPECT_EQ(p.НачалоРаздела(0), 0);
    EXPECT_EQ(p.НачалоРаздела(1), p.fieldCount());
    // A section number beyond the last gives the record count, so such a section is an empty range
    // and not an error.
    EXPECT_EQ(p.НачалоРаздела(20), p.fieldCount());
    const int table = p.НомерЗакладки("Encumbrance/Documents");
    const PlanDescriptions::Columns columns = p.columnsOf(table);
    EXPECT_EQ(columns.first, 0);
    EXPECT_EQ(columns.count, 2);
    EXPECT_EQ(p.ГрафРедактор(0), "20");
    EXPECT_EQ(p.ГрафСправочник(1), "NotXML_Encumbrance/Documents/Document/XMLText");
    ASSERT_NE(p.справочники(), nullptr);
    EXPECT_FALSE(p.справочники()->ЗаписиКлассификатора("dEncumbrances").isEmpty());
    EXPECT_EQ(d->элемент(p.НомерЗакладки("Encumbrance/CadastralNumber_Restriction"), О::sFCadNM), "2");
    // Changes the current height only; iHrM keeps its 3.
    p.УстановитьЗаклРазмер(table, "5");
    EXPECT_EQ(p.ЗаклРазмер(table), "5");
    EXPECT_EQ(d->iHrM(table), "3");
}

TEST(SubdocLookups, OwnItemsOfTheSubdocument) {
    auto d = load("DeclarantD");
    bool filter = false, required = false;
    for (int i = 0; i < d->fieldCount(); ++i) {
        // Collected over all records, so one record with a filter and one required record are
        // enough, and they need not be the same.
        filter |= !d->элемент(i, О::sFiltrM).isEmpty();
        required |= d->элемент(i, О::sXMLOM) == "1";
    }
    EXPECT_TRUE(filter);
    EXPECT_TRUE(required);
    auto request = load("Requests_GZK_Realty");
    EXPECT_EQ(request->элемент(request->НомерЗакладки("Requests_GZK_Realty/ReqКолМеж"), О::sOkrM), "-2");
}

}  // namespace
