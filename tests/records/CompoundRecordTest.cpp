/*
 * Checks the functions for compound records, strings whose items are separated by apostrophes and
 * known by position. A record is split into a list, changed or converted, and joined again, so the
 * expectations mostly go by index. Address parts inside an item have their own separator, a
 * backslash and a slash.
 */
#include <gtest/gtest.h>

#include "records/CompoundRecord.h"

using namespace СоставнаяЗапись;

namespace {

QStringList oldRecord(const QString& beneficiary) {
    QStringList items;
    // Item i reads o followed by i, so after a conversion the text tells which old position it
    // came from.
    for (int i = 0; i < 16; ++i)
        items.append(QStringLiteral("o%1").arg(i));
    items[2] = beneficiary;
    return items;
}

TEST(CompoundRecord, OldRecordConversionByBeneficiary) {
    struct Case {
        QString o2;
        int subkind;
        int items;
        int item18From;  // -1: empty
    };
    // Blanks around the beneficiary don't count. Old item 10 lands at 18 for beneficiary 1 but at
    // 20 for 2, and an unknown or empty one gives subkind 0.
    const Case cases[] = {{"1", 1, 26, 10}, {" 1 ", 1, 26, 10}, {"2", 2, 22, -1}, {"x", 0, 26, -1}, {"", 0, 26, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.o2.toStdString());
        // No case expects -1, so the conversion has to set it.
        int subkind = -1;
        const QStringList items = Разбить(ПреобразоватьСтарую(oldRecord(c.o2), subkind));
        EXPECT_EQ(subkind, c.subkind);
        ASSERT_EQ(items.size(), c.items);
        EXPECT_EQ(items[0], "o0");
        EXPECT_EQ(items[11], c.o2.trimmed());
        EXPECT_TRUE(items[2].isEmpty() && items[5].isEmpty() && items[9].isEmpty() && items[10].isEmpty());
        EXPECT_EQ(items[18], c.item18From < 0 ? QString() : QStringLiteral("o%1").arg(c.item18From));
    }
    int subkind = 0;
    const QStringList person = Разбить(ПреобразоватьСтарую(oldRecord("0"), subkind));
    EXPECT_EQ(person[8], "o15");
    EXPECT_EQ(person[17], "o9");
    const QStringList pub = Разбить(ПреобразоватьСтарую(oldRecord("2"), subkind));
    EXPECT_EQ(pub[15], "o7");
    EXPECT_EQ(pub[20], "o10");
}

TEST(CompoundRecord, OldOnlyWithSixteenItemsWithoutMarker) {
    QStringList marked = oldRecord("1");
    // The count stays 16; the marker alone makes the record a new one.
    marked[15] = Маркер;
    EXPECT_FALSE(Старая(marked));
    EXPECT_TRUE(Старая(oldRecord("1")));
    EXPECT_FALSE(Старая(Разбить("a'b'c")));
    EXPECT_FALSE(Старая(Разбить(QString(49, u'\''))));
}

TEST(CompoundRecord, ItemTenNormalised) {
    QStringList filled = Разбить(ПоУмолчанию(8));
    filled[10] = ПодписьФлажка;
    filled[11] = "1";
    НормализоватьЭлемент10(filled);
    EXPECT_EQ(filled[10], "1");
    filled[10] = ПодписьФлажка;
    filled[11] = "";
    НормализоватьЭлемент10(filled);
    EXPECT_EQ(filled[10], "0");
    // Too short to have an item 10: it must come back without padding.
    QStringList shortOne = {"a", "b"};
    НормализоватьЭлемент10(shortOne);
    EXPECT_EQ(shortOne.size(), 2);
}

TEST(CompoundRecord, DefaultRecordPerGeneration) {
    EXPECT_EQ(ПоУмолчанию(8), "13'022099000000'Не зарегистрировано''''''''0'0'''''''''''''''Its new version");
    const QStringList items = Разбить(ПоУмолчанию(2));
    EXPECT_EQ(items.size(), 27);
    EXPECT_EQ(items[0], "10");
    EXPECT_EQ(items.last(), Маркер);
}

TEST(CompoundRecord, BeneficiaryOfStoredRecord) {
    EXPECT_EQ(ПодвидИзЗаписи(ПоУмолчанию(8)), 0);
    QStringList items = Разбить(ПоУмолчанию(8));
    items[11] = "1";
    EXPECT_EQ(ПодвидИзЗаписи(Соединить(items)), 1);
    // An old record has its beneficiary in item 2, a new one in item 11.
    EXPECT_EQ(ПодвидИзЗаписи(Соединить(oldRecord("2"))), 2);
    EXPECT_EQ(ПодвидИзЗаписи("abc"), 0);
}

TEST(CompoundRecord, AddressItems) {
    const QString record = "770000000000\\/\\/101000\\/Москва г\\/\\/\\/\\/Тверская ул\\/12 д\\/\\/5 кв\\/\\/\\/\\/\\/";
    const АдресСтроки a = АдресИзЭлемента(record);
    EXPECT_EQ(a.текст, "770000000000, 101000, Москва г, Тверская ул, 12 д, 5 кв");
    EXPECT_TRUE(a.тег.startsWith("770000000000''101000'"));
    // The tag keeps the empty parts that the text leaves out, so the two together rebuild the
    // element exactly.
    EXPECT_EQ(ЭлементИзАдреса(a.тег, a.текст), record);
    const АдресСтроки plain = АдресИзЭлемента("г. Москва, ул. Тверская");
    EXPECT_EQ(plain.текст, "г. Москва, ул. Тверская");
    EXPECT_TRUE(plain.тег.isEmpty());
    // Without a tag the comma becomes the separator and the outer spaces go, but the space after
    // the comma stays.
    EXPECT_EQ(ЭлементИзАдреса({}, " г. Москва, ул. Тверская "), "г. Москва\\/ ул. Тверская");
    // An apostrophe would split the item, so it becomes a double quote.
    EXPECT_EQ(Элемент("O'Brien"), "O\"Brien");
}

TEST(CompoundRecord, RecordFromAnAddressText) {
    // Here the parts are trimmed one by one, and the last gets a separator too.
    EXPECT_EQ(ЗаписьИзТекстаАдреса(" Москва г , Ленина ул,5 д"), "Москва г'Ленина ул'5 д'");
    EXPECT_EQ(ЗаписьИзТекстаАдреса("Москва"), "Москва'");
}

}  // namespace
