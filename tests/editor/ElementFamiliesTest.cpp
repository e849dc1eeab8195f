/*
 * Checks how a field's kind and size choose its control family, and how an element number splits
 * into a control array of 30000 members and an index in that array. The way back, from an array
 * name and an index to the element number, is checked with the same arithmetic.
 */
#include <gtest/gtest.h>

#include "editor/ElementFamilies.h"
#include "support/QtPrinters.h"

TEST(ElementFamilies, ValueControlsByKindAndSize) {
    using F = СемействоЭлемента;
    struct Case {
        const char *kind, *size;
        F family;
    };
    // For the text kinds listed here sizes 0 and 1 give Text, while 2 and 3 give TextM; a grid is
    // FG at size 0 as well as at 5.
    for (const Case& c : {Case{"Текст", "1", F::Text}, Case{"Текст", "3", F::TextM}, Case{"ТекстН", "0", F::Text},
                          Case{"ТекстДата", "1", F::Text}, Case{"Обзор", "2", F::TextM}, Case{"Исправить", "1", F::Text},
                          Case{"Надпись", "1", F::Label}, Case{"Разделитель", "1", F::Line},
                          Case{"Таблица", "5", F::FG}, Case{"ТаблицаН", "0", F::FG}, Case{"Комбо", "1", F::Cm},
                          Case{"Дата", "1", F::DT}, Case{"ГалочкаДа", "1", F::Ch}, Case{"ГалочкаНет", "1", F::Ch},
                          Case{"Расчет", "0", F::Нет}, Case{"Прочее", "1", F::Нет}}) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(СемействоЗначения(c.kind, c.size), c.family);
    }
}

TEST(ElementFamilies, ArraysAndMembersOfElementNumbers) {
    EXPECT_EQ(ИмяМассива(СемействоЭлемента::Text, 0), "Text1");
    EXPECT_EQ(ИндексВМассиве(0), 0);
    // 30017 = 1 * 30000 + 17, so the name takes suffix 1 + 1 = 2 and the index is 17.
    EXPECT_EQ(ИмяМассива(СемействоЭлемента::FG, 30017), "FG2");
    EXPECT_EQ(ИндексВМассиве(30017), 17);
    // 299999 = 9 * 30000 + 29999: the last member of the tenth array.
    EXPECT_EQ(ИмяМассива(СемействоЭлемента::LabelH, 299999), "LabelH10");
    EXPECT_EQ(ИндексВМассиве(299999), 29999);
    EXPECT_EQ(ИмяМассива(СемействоЭлемента::Нет, 5), "");
}

TEST(ElementFamilies, ElementNumberFromTheArrayName) {
    EXPECT_EQ(НомерПоИмениМассива("Text10", 5), 9 * 30000 + 5);
    EXPECT_EQ(НомерПоИмениМассива("Cm1", 1234), 1234);
    EXPECT_EQ(НомерПоИмениМассива("LabelH7", 12), 6 * 30000 + 12);
    EXPECT_EQ(НомерПоИмениМассива("", 12), 0);
    EXPECT_EQ(НомерПоИмениМассива("txtEdit", 3), 9 * 30000 + 3) << "a name without a final digit is array 10";
}
