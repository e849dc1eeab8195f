/*
 * Checks how an address element of a plan becomes an AddressRequest, how the finished address is
 * written back, and how a prefix is taken off a Location tag and put on again. The first test maps
 * item names to modes without a plan. The second builds descriptions and a plan, derives requests
 * from them and stores an address through one. The third works on strings alone.
 */
#include <gtest/gtest.h>

#include "address/AddressRequest.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "support/FixtureDescriptions.h"

namespace {

TEST(AddressRequest, ModesOfTheCallers) {
    EXPECT_TRUE(КнопкаОбзораАдреса("ОУАдрес", ""));
    EXPECT_TRUE(КнопкаОбзораАдреса("XMLАдрес", " "));
    EXPECT_FALSE(КнопкаОбзораАдреса("ОУАдрес", "Адрес05"));
    EXPECT_FALSE(КнопкаОбзораАдреса("Адрес", ""));
    struct Case {
        const char* item;
        bool column;
        int command;
        int subdoc;
    };
    // The same item can differ by place: "Адрес06" gives 4 and 0 as a field, but -1 and 4 as a
    // column. An empty item gives -1 from both functions.
    const Case cases[] = {
        {"Адрес05", false, 1, 1}, {"Location", false, 1, -1}, {"LocationZon", false, 2, -1},
        {"Адрес06", false, 4, 0}, {"Location", true, 1, -1},  {"LocationZon", true, 2, -1},
        {"Адрес06", true, -1, 4}, {"Адрес01", false, -1, 3}, {"АдресПрав", false, -1, 0},
        {"", false, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + (c.column ? " column" : ""));
        EXPECT_EQ(РежимКомандыАдреса(c.item, c.column), c.command);
        EXPECT_EQ(РежимАдресаПоддокумента(c.item, c.column, "", 8), c.subdoc);
    }
    // For this group the last argument decides: 6 gives mode 4, while 5 gives 1, the result the
    // table expects for "Адрес05" without a group.
    EXPECT_EQ(РежимАдресаПоддокумента("Адрес05", false, "GroupSnils", 6), 4);
    EXPECT_EQ(РежимАдресаПоддокумента("Адрес05", false, "GroupSnils", 5), 1);
}

TEST(AddressRequest, BrowseButtonFindsTheCompanionInTheSameInstance) {
    FixtureDescriptions descriptions;
    descriptions.addField(РазделСодержание, "ПутьККладр", "Обзор");
    descriptions.addField(РазделСодержание, "МПАдресПреф", "ГалочкаНет");
    const int address = descriptions.addField(РазделОбразуемыеУчастки, "ОУАдрес", "Исправить");
    const int text = descriptions.addField(РазделОбразуемыеУчастки, "ОУАдресЗемУч", "Текст");
    PlanDocument plan;
    plan.createValue(0, "/data/kladr.mdb");
    plan.createValue(1, "1");
    // The apostrophe separates the items of an address record, so this value shows that the
    // request passes it on unchanged.
    plan.createValue(НомерЭлемента(3, address), "a'b");
    const AddressRequest request = ЗапросКнопкиОбзора(plan, descriptions, НомерЭлемента(3, address));
    EXPECT_EQ(request.mode, 0);
    EXPECT_EQ(request.opener, ОткрывательАдреса::КнопкаОбзора);
    EXPECT_EQ(request.value, "a'b");
    EXPECT_EQ(request.companion, НомерЭлемента(3, text));
    EXPECT_EQ(request.kladrPath, "/data/kladr.mdb");
    EXPECT_TRUE(request.typeFirst);
    EXPECT_EQ(КлючСпутникаАдреса("ОУАдресЮЛ"), "XMLАдресЮЛ");
    EXPECT_EQ(КлючСпутникаАдреса("ОУАдресАг"), "XMLАдресАг");
    EXPECT_EQ(КлючСпутникаАдреса("XMLАдрес"), "XMLАдресЗемУч");
    AddressRequest command = ЗапросКомандыАдреса(plan, descriptions, НомерЭлемента(3, address), 4);
    // The plan has no value for the companion yet, so it is created before the write. The XML then
    // goes to the address element and the readable text to the companion.
    plan.createValue(command.companion);
    ЗаписатьАдресВПлан(plan, command, "<Address/>", "Москва г");
    EXPECT_EQ(plan.value(НомерЭлемента(3, address)), "<Address/>");
    EXPECT_EQ(plan.value(НомерЭлемента(3, text)), "Москва г");
}

TEST(AddressRequest, LocationPrefixOfMode3) {
    EXPECT_EQ(ПрефиксLocation("/Person/Person2:Location"), "Person2:");
    EXPECT_EQ(ПрефиксLocation("/Gov/Gov2:Location/x"), "Gov2:");
    EXPECT_EQ(ПрефиксLocation("/Location"), "");
    // Only the prefix of the Location tags comes off; adrInp4: inside stays, and adding "Org2:"
    // must restore the stored text exactly.
    const QString stored = "<Org2:Location><adrInp4:Note>n</adrInp4:Note></Org2:Location>";
    const QString plain = БезПрефиксаLocation(stored);
    EXPECT_EQ(plain, "<Location><adrInp4:Note>n</adrInp4:Note></Location>");
    EXPECT_EQ(СПрефиксомLocation(plain, "Org2:"), stored);
    EXPECT_EQ(СПрефиксомLocation(plain, ""), plain);
}

}  // namespace

