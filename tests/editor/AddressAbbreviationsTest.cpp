/*
 * Checks the address type tables, in which every level is a flat list of pairs, the short form
 * followed by its full form. The built-in table is pinned first; the tables of generations 8 and 2
 * are then rebuilt from it by explicit edits and compared level by level. The last test works on
 * the two global tables, so it empties and refills them before trying the lookups.
 */
#include <gtest/gtest.h>

#include "editor/AddressAbbreviations.h"
#include "support/QtPrinters.h"

namespace {

// Levels count from 1 and slot 0 stays empty. Two entries make a pair, so the ten strings of level
// 1 count as 5.
QList<int> pairCounts(const ТаблицаТиповАдреса& table) {
    QList<int> counts;
    for (int level = 1; level <= ЧислоУровнейАдреса; ++level)
        counts << static_cast<int>(table[level].size() / 2);
    return counts;
}

TEST(AddressAbbreviations, TheFixedTable) {
    const ТаблицаТиповАдреса& fixed = ВстроенныеТипыАдреса();
    EXPECT_EQ(pairCounts(fixed), (QList<int>{5, 16, 1, 1, 60, 89, 8, 8, 4, 4}));
    EXPECT_TRUE(fixed[0].isEmpty());
    EXPECT_EQ(fixed[1], (QStringList{"р-н", "Район", "у", "Улус", "тер", "Территория", "АО", "Автономный округ", "п",
                                     "Поселение"}));
    EXPECT_EQ(fixed[2].mid(16, 2), (QStringList{"Волость", "Волость"}));
    EXPECT_EQ(fixed[2].mid(24, 6), (QStringList{"с/п", "Сельское поселение", "с/п", "с/пос", "Массив", "Массив"}));
    EXPECT_EQ(fixed[8].mid(8, 2), (QStringList{"гараж", "гараж"}));
    EXPECT_EQ(fixed[9], (QStringList{"строен", "Строение", "корп", "Корпус", "блок", "Блок", "литера", "литера"}));
}

// The current lists of both generations are the fixed table with the changes of each.
TEST(AddressAbbreviations, TheVariantsDeriveFromTheFixedTable) {
    const ТаблицаТиповАдреса& fixed = ВстроенныеТипыАдреса();
    ТаблицаТиповАдреса later = fixed;
    // Even indexes hold short forms, so 16 and 28 change only the short half of their pairs.
    later[2][16] = "волость";
    later[2][28] = "массив";
    later[2] << "п" << "Посёлок" << "местность" << "Местность";
    later[3] = QStringList{"р-н", "Район", "р-н", "район"};
    // The second search still finds the same entry, because «Поселок» with е differs from the
    // «Посёлок» being added; «п» and its full form end up side by side.
    later[5].insert(later[5].indexOf("Поселок") + 1, "п");
    later[5].insert(later[5].indexOf("Поселок") + 2, "Посёлок");
    later[8][9] = "Гараж";
    ТаблицаТиповАдреса g2 = fixed;
    g2[1] = QStringList{"р-н", "Район", "у", "Улус", "тер", "Территория", "Кожуун", "Кожуун", "АО", "Автономный округ"};
    // Six strings go in, six come out and two return, so level 2 grows from 16 pairs to 17. Each
    // position counts from this saved index.
    const qsizetype ter = g2[2].indexOf("Территория");
    g2[2].insert(ter + 1, "Сумон");
    g2[2].insert(ter + 2, "Сумон");
    g2[2].insert(ter + 3, "с/пос");
    g2[2].insert(ter + 4, "Сельское поселение");
    g2[2].insert(ter + 5, "с/пос");
    g2[2].insert(ter + 6, "с/п");
    // The old "с/мо" pair moves up behind them; the two "с/п" pairs go.
    g2[2].remove(ter + 7, 6);
    g2[2].insert(ter + 7, "с/мо");
    g2[2].insert(ter + 8, "Сельское муниципальное образование");
    g2[6][2] = "Аллея";
    g2[9][5] = "блок";
    g2[10] = QStringList{"кв", "Квартира", "бокс", "бокс", "к", "комната", "пом", "помещение"};
    for (int level = 1; level <= ЧислоУровнейАдреса; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(ТипыАдресаПоколения(8)[level], later[level]);
        EXPECT_EQ(ТипыАдресаПоколения(2)[level], g2[level]);
    }
}

TEST(AddressAbbreviations, StartUpFillsBothTables) {
    // Emptied first, so that the contents compared below can only come from the start-up call.
    ТипыАдреса() = {};
    ТипыАдресаНовые() = {};
    ЗаполнитьТаблицыТиповАдреса();
    for (int level = 1; level <= ЧислоУровнейАдреса; ++level) {
        EXPECT_EQ(ТипыАдреса()[level], ВстроенныеТипыАдреса()[level]);
        EXPECT_EQ(ТипыАдресаНовые()[level], ТипыАдресаПоколения(2)[level]);
    }
    struct Case {
        const char* text;
        int level;
        const char* shortForm;
    };
    const Case cases[] = {
        {"район", 1, "р-н"},       // a full form in lower case
        {"д", 8, "д"},             // a short form of level 8, though its default is "корп"
        {"с/пос", 2, "с/п"},       // a full form in the fixed table
        {"Волость", 2, "Волость"},
        {"волость", 5, "волость"},
        {"Кожуун", 1, ""},
        {"Посёлок", 5, ""},
    };
    // The last two cases give an empty string because those types exist only in the generation 2
    // and generation 8 lists, not in the fixed table.
    for (const Case& c : cases)
        EXPECT_EQ(ПолныйТипАдреса2(QString::fromUtf8(c.text), c.level), QString::fromUtf8(c.shortForm)) << c.text;
    EXPECT_EQ(ТипыАдреса()[6].first(), "ул");  // a street without a type gets "ул"
    // Generation 8 has «волость» as the short form, yet ПолныйТипАдреса2 still answers «Волость»:
    // refilling this table does not affect it.
    ЗаполнитьТипыАдресаНовые(8);
    EXPECT_EQ(ПолныйТипАдреса("Волость", 2), "Волость");  // recognised whatever the case
    EXPECT_EQ(ПолныйТипАдреса2("Волость", 2), "Волость");
}

}  // namespace
