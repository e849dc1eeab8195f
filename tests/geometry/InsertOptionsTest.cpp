/*
 * Pins the values that the import options and the default point styles start with, and the way
 * typed text becomes a start number, where unusable input falls back to 1.
 */
#include <gtest/gtest.h>

#include "geometry/InsertOptions.h"
#include "support/QtPrinters.h"

TEST(InsertOptions, StartValues) {
    const ПараметрыВставки o;
    EXPECT_TRUE(o.ИмпортОтСевероЗапада);
    EXPECT_TRUE(o.ИмпортПоЧасовой);
    EXPECT_FALSE(o.ИмпортПоменятьXY);
    EXPECT_TRUE(o.ИмпортБезСовпадающихТочек);
    EXPECT_EQ(o.ИмпортНумерация, 1);
    EXPECT_EQ(o.ИмпортПрефиксН, 1);
    EXPECT_EQ(o.ИмпортНачальныйНомер, 1);
    EXPECT_FALSE(o.ИмпортОдинНомер);
    EXPECT_FALSE(o.ИмпортСТекущейСтроки);
    EXPECT_FALSE(o.ИмпортУточненные);
    EXPECT_TRUE(o.ИмпортПустаяСтрока);
    const СтилиТочекПоУмолчанию styles;
    EXPECT_EQ(styles.ЗнакТочкиПоУмолчанию, "окружн.");
    EXPECT_EQ(styles.ЦветЛинииПоУмолчанию, "черный");
    EXPECT_EQ(styles.ЦветНовойЛинии, "");
}

TEST(InsertOptions, StartNumberFromTypedText) {
    // Comma and point both separate decimals. The value is rounded with halves to even, so 12.6
    // gives 13 but 12.5 gives 12; zero, negative, empty and unreadable text give 1.
    const std::pair<QString, int> cases[] = {
        {"0", 1}, {"-4", 1}, {"x", 1}, {"12.6", 13}, {"12,6", 13}, {"7", 7}, {" 15 ", 15}, {"12.5", 12}, {"", 1},
    };
    for (const auto& [text, number] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(НачальныйНомерИзТекста(text), number);
    }
}
