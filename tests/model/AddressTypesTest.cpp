/*
 * Checks the address type tables kept per generation and the lookup that turns a typed name into
 * its short form. A table is indexed by level from 1, entry 0 being unused, and each level is a
 * flat list in which a short form is followed by its full name. The first tests pin the contents
 * of the two variants, 8 and 2, and how they differ. The fixture tests use the current table,
 * shared by the whole process, so a generation has to be filled in before the lookup reads it. The
 * last test works on a table passed in explicitly.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "model/AddressTypes.h"
#include "support/QtPrinters.h"

namespace {

// Halves the length of each level's list. An odd length, a short form without its name, fails the
// expectation but doesn't stop the count.
QList<int> pairCounts(const ТаблицаТиповАдреса& table) {
    QList<int> counts;
    for (int level = 1; level <= ЧислоУровнейАдреса; ++level) {
        EXPECT_EQ(table[level].size() % 2, 0) << "level " << level;
        counts << static_cast<int>(table[level].size() / 2);
    }
    return counts;
}

TEST(AddressTypes, PairCountsOfBothVariants) {
    EXPECT_EQ(pairCounts(ТипыАдресаПоколения(8)), (QList<int>{5, 18, 2, 1, 61, 89, 8, 8, 4, 4}));
    EXPECT_EQ(pairCounts(ТипыАдресаПоколения(2)), (QList<int>{5, 17, 1, 1, 60, 89, 8, 8, 4, 4}));
    // Addresses are compared, not contents: generations 3 to 7 must return the very object of
    // generation 8.
    for (int version : {3, 4, 5, 6, 7}) EXPECT_EQ(&ТипыАдресаПоколения(version), &ТипыАдресаПоколения(8));
    EXPECT_TRUE(ТипыАдресаПоколения(8)[0].isEmpty());
    EXPECT_TRUE(ТипыАдресаПоколения(2)[0].isEmpty());
}

TEST(AddressTypes, DefaultsAndKindsOfTheLevels) {
    const QStringList defaults{"р-н", "г", "р-н", "с/с", "нп", "ул", "д", "корп", "строен", "кв"};
    const QStringList kinds{"Район", "Муниципальное образование", "Городской район", "Сельсовет", "Населенный пункт",
                            "Улица", "Дом", "Корпус", "Строение", "Квартира"};
    for (int level = 1; level <= ЧислоУровнейАдреса; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(ТипыАдресаПоколения(8)[level].first(), defaults[level - 1]);
        EXPECT_EQ(ТипыАдресаПоколения(2)[level].first(), defaults[level - 1]);
        EXPECT_EQ(ВидАдресногоЭлемента(level), kinds[level - 1]);
    }
    // Levels just outside 1 to 10 give an empty string.
    EXPECT_EQ(ВидАдресногоЭлемента(0), "");
    EXPECT_EQ(ВидАдресногоЭлемента(11), "");
}

TEST(AddressTypes, KnownPairsAreExact) {
    const ТаблицаТиповАдреса& later = ТипыАдресаПоколения(8);
    const ТаблицаТиповАдреса& g2 = ТипыАдресаПоколения(2);
    // Offsets are even so that a slice starts at a short form: 32 is the seventeenth of the 18
    // pairs, and the four strings are the last two.
    EXPECT_EQ(later[2].mid(32, 4), (QStringList{"п", "Посёлок", "местность", "Местность"}));
    EXPECT_EQ(later[5].mid(20, 2), (QStringList{"ж/д_будка", "Железнодорожная будка"}));
    EXPECT_EQ(later[5].last(), "Массив");
    EXPECT_EQ(later[6].mid(0, 4), (QStringList{"ул", "Улица", "аллея", "Аллея"}));
    EXPECT_EQ(later[6].mid(176, 2), (QStringList{"зона", "Зона"}));
    EXPECT_EQ(later[7], (QStringList{"д", "Дом", "ГСК", "Гаражно-строительный кооператив", "казарма", "казарма", "уч",
                                     "Участок", "вл", "Владение", "бокс", "бокс", "в/ч", "военная часть", "сооружение",
                                     "сооружение"}));
    EXPECT_EQ(g2[1], (QStringList{"р-н", "Район", "у", "Улус", "тер", "Территория", "Кожуун", "Кожуун", "АО",
                                  "Автономный округ"}));
    EXPECT_EQ(g2[2].mid(22, 12), (QStringList{"Сумон", "Сумон", "с/пос", "Сельское поселение", "с/пос", "с/п", "с/мо",
                                              "Сельское муниципальное образование", "Массив", "Массив", "п", "Поселок"}));
    EXPECT_EQ(g2[10], (QStringList{"кв", "Квартира", "бокс", "бокс", "к", "комната", "пом", "помещение"}));
    EXPECT_EQ(later[10], (QStringList{"кв", "Квартира", "бокс", "Бокс", "к", "Комната", "пом", "Помещение"}));
}

TEST(AddressTypes, TheVariantsDifferOnlyWhereTheyShould) {
    const ТаблицаТиповАдреса& later = ТипыАдресаПоколения(8);
    const ТаблицаТиповАдреса& g2 = ТипыАдресаПоколения(2);
    for (int level : {4, 7}) EXPECT_EQ(later[level], g2[level]) << level;
    QStringList level5 = later[5];
    // The position found is that of a full name, its short form standing one before it. Removing
    // both takes 61 pairs down to the 60 of generation 2; the assertion also stops a -1 from a
    // missing name.
    const qsizetype yo = level5.indexOf("Посёлок");
    ASSERT_GT(yo, 0);
    level5.remove(yo - 1, 2);
    EXPECT_EQ(level5, g2[5]);
    QStringList level6 = later[6];
    // An even index is a short form, here of the second pair; the odd indexes 9 and 5 below are
    // full names.
    level6[2] = "Аллея";
    EXPECT_EQ(level6, g2[6]);
    QStringList level8 = later[8];
    level8[9] = "гараж";
    EXPECT_EQ(level8, g2[8]);
    QStringList level9 = later[9];
    level9[5] = "блок";
    EXPECT_EQ(level9, g2[9]);
}

TEST(AddressTypes, NamesBelongToOneShortFormWithinALevel) {
    for (int version : {2, 8}) {
        const ТаблицаТиповАдреса& table = ТипыАдресаПоколения(version);
        for (int level = 1; level <= ЧислоУровнейАдреса; ++level) {
            SCOPED_TRACE(testing::Message() << "generation " << version << " level " << level);
            const QStringList& list = table[level];
            // Lower-cased full name to its short form. A name may repeat only under the same short
            // form, otherwise the lookup's answer would depend on the order of the pairs.
            QHash<QString, QString> owner;
            for (qsizetype k = 0; k + 1 < list.size(); k += 2) {
                const QString full = list[k + 1].toLower();
                EXPECT_TRUE(!owner.contains(full) || owner.value(full) == list[k]) << list[k + 1].toStdString();
                owner.insert(full, list[k]);
                // A full name may not double as another pair's different short form: beside the
                // pair "с/пос", "с/п", a separate short form "с/п" would fail. Skipping the pair
                // itself allows entries such as "бокс", "бокс".
                for (qsizetype j = 0; j + 1 < list.size(); j += 2)
                    if (j != k && list[j].toLower() == full) {
                        EXPECT_EQ(list[j], list[k]) << list[k + 1].toStdString();
                    }
            }
        }
    }
}

class AddressTypeLookUp : public testing::Test {
protected:
    // The current table outlives a test, so generation 8 is put back for whatever runs next.
    void TearDown() override { ЗаполнитьТипыАдресаНовые(8); }
};

struct LookUp {
    int generation;
    const char* text;
    int level;
    const char* shortForm;
};

TEST_F(AddressTypeLookUp, ПолныйТипАдреса) {
    // A short form matches in any letter case and returns as typed, "ПЕР" staying "ПЕР", while a
    // full name gives the table's spelling, "ПЕРЕУЛОК" giving "пер". Spaces are not trimmed, and
    // an unknown text, an empty one or a level out of range gives an empty string.
    const LookUp cases[] = {
        {8, "Переулок", 6, "пер"},    {8, "ПЕРЕУЛОК", 6, "пер"},   {8, "переулок", 6, "пер"},
        {8, "ПЕР", 6, "ПЕР"},         {8, "Переулок ", 6, ""},     {8, " пер", 6, ""},
        {8, "с/пос", 2, "с/п"},       {2, "с/пос", 2, "с/пос"},    {8, "С/ПОС", 2, "с/п"},
        {8, "Посёлок", 2, "п"},       {2, "Посёлок", 2, ""},       {8, "Поселок", 2, "п"},
        {2, "Поселок", 2, "п"},       {2, "Кожуун", 1, "Кожуун"},  {8, "Кожуун", 1, ""},
        {8, "район", 3, "р-н"},       {2, "район", 3, "р-н"},      {8, "район", 1, "р-н"},
        {8, "Волость", 2, "Волость"}, {2, "волость", 2, "волость"}, {8, "Выселки(ок)", 5, "высел"},
        {8, "ж/д будка", 5, "ж/д_будка"}, {8, "казарма", 7, "казарма"}, {8, "Улица", 7, ""},
        {8, "ул", 0, ""},             {8, "ул", 11, ""},           {8, "ул", -1, ""},
        {8, "", 6, ""},               {8, "Поселение", 1, "п"},    {2, "Поселение", 1, ""},
    };
    for (const LookUp& c : cases) {
        SCOPED_TRACE(testing::Message() << c.generation << " " << c.text << " " << c.level);
        ЗаполнитьТипыАдресаНовые(c.generation);
        EXPECT_EQ(ПолныйТипАдреса(QString::fromUtf8(c.text), c.level), QString::fromUtf8(c.shortForm));
    }
}

TEST_F(AddressTypeLookUp, TheSwitchReplacesTheListsWhole) {
    ТипыАдресаНовые()[0] = QStringList{"untouched"};
    ЗаполнитьТипыАдресаНовые(8);
    ЗаполнитьТипыАдресаНовые(2);
    // Level 2 shrinks from 18 pairs to 17 here, so a leftover tail or an append would show.
    EXPECT_EQ(ТипыАдресаНовые()[2], ТипыАдресаПоколения(2)[2]);
    ЗаполнитьТипыАдресаНовые(8);
    for (int level = 1; level <= ЧислоУровнейАдреса; ++level)
        EXPECT_EQ(ТипыАдресаНовые()[level], ТипыАдресаПоколения(8)[level]);
    EXPECT_EQ(ТипыАдресаНовые()[0], QStringList{"untouched"});  // entry 0 is not touched
    // Filling leaves entry 0 alone, so the teardown would not remove the marker.
    ТипыАдресаНовые()[0].clear();
}

TEST(AddressTypesTable, ReadsTheTextForm) {
    // A path that can't be read yields ten empty levels. The parentheses make ten zeros; braces
    // would make a list of 10 and 0.
    EXPECT_EQ(pairCounts(ПрочитатьТаблицуТиповАдреса("/nonexistent")), (QList<int>(10, 0)));
    const ТаблицаТиповАдреса table{{{}, {"a", "A"}, {}, {}, {}, {}, {}, {}, {}, {}, {}}};
    EXPECT_EQ(ПолныйТипАдресаВТаблице(table, "a", 1), "a");  // a short form comes back as typed
    // "A" is also the full name, yet it isn't turned into "a": the match with the short form wins.
    EXPECT_EQ(ПолныйТипАдресаВТаблице(table, "A", 1), "A");
    EXPECT_EQ(ПолныйТипАдресаВТаблице(table, "A", 2), "");
}

}  // namespace
