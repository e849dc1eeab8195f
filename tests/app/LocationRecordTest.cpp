/*
 * Turns location XML into one record whose items are separated by apostrophes, with a callback
 * supplying the region's name for its code.
 */
#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include "app/LocationRecord.h"

namespace {

// Knows the code 50 alone and answers any other with an empty string.
QString region(const QString& code) { return code == "50" ? QString("Московская область") : QString(); }

TEST(LocationRecord, ItemsByNameWithAttributesAndTheRegionName) {
    const QString xml = "<Location><Code_OKATO>46000000000</Code_OKATO><Postal_Code>140000</Postal_Code>"
                        "<Region>50</Region><City Name=\"Люберцы\" Type=\"г\"/><Street Name=\"Ленина\" Type=\"ул\"/>"
                        "<Level1 Value=\"5\" Type=\"д\"/><Apartment Value=\"12\" Type=\"кв\"/></Location>";
    // The record opens with a separator, so its first item is empty; 15 separators make 16 items.
    EXPECT_EQ(ЗаписьАдресаИзXML(xml, region), "'46000000000'140000'Московская область''Люберцы г''Ленина ул'5 д''12 кв'''''");
    EXPECT_EQ(ЗаписьАдресаИзXML(xml, region).count('\''), 15) << "a record without Note and Other ends in two separators";
}

TEST(LocationRecord, NothingUsableGivesAnEmptyRecord) {
    for (const char* text : {"", "-", " - ", "не XML", "<Address><City Name=\"Тула\"/></Address>"})
        EXPECT_EQ(ЗаписьАдресаИзXML(text, region), "") << text;
    // Code 77 has no name here, so nothing but the 15 separators remains.
    EXPECT_EQ(ЗаписьАдресаИзXML("<Location><Region>77</Region></Location>", region), QString(15, u'\''))
        << "an unknown region code gives an empty item";
}

}  // namespace
