/*
 * Checks how the entries of a classifier table become the texts of a drop-down list. Each test
 * builds a НаборСправочников from four parallel arrays (names, codes, texts, extras) and compares
 * the list that ЭлементыСпискаКлассификатора returns for one classifier name and an optional code
 * filter. The comparisons cover order too: items are expected in the order in which the entries
 * were given.
 */
#include <gtest/gtest.h>

#include "model/ClassifierTable.h"
#include "plan/ValueLists.h"
#include "support/QtPrinters.h"

namespace {

// n entries of one classifier, codes 1 .. n.
НаборСправочников entries(int n, const QString& name = "dRegions") {
    QStringList names, codes, texts, extras;
    for (int i = 1; i <= n; ++i) {
        names << name;
        codes << QString::number(i);
        texts << QStringLiteral("Запись %1").arg(i);
        extras << "";
    }
    return НаборСправочников::изМассивов(names, codes, texts, extras);
}

}  // namespace

TEST(ClassifierList, ItemsOfAListField) {
    // Of the three dCategories entries, 003002000000 alone has the extra "1", and it alone is
    // listed with its code in front.
    const НаборСправочников set = НаборСправочников::изМассивов(
        {"dCategories", "dCategories", "dUtilizations", "dAllDocuments", "dCategories"},
        {"003001000000", "003002000000", "141001000000", "558203000000", "003003000000"},
        {"Земли сельскохозяйственного назначения", "Земли населенных пунктов", "Для сельскохозяйственного производства",
         "Межевой план", "Земли промышленности"},
        {"", "1", "", "", ""});
    // Few entries: no "Найти...".
    EXPECT_EQ(ЭлементыСпискаКлассификатора(set, "dCategories", ""),
              (QStringList{"Земли сельскохозяйственного назначения", "003002000000 - Земли населенных пунктов",
                           "Земли промышленности"}));
    // 003003 is the beginning of 003003000000, so the codes 003001000000 and 003002000000 drop
    // out.
    EXPECT_EQ(ЭлементыСпискаКлассификатора(set, "dCategories", "003003"), (QStringList{"Земли промышленности"}));
    EXPECT_EQ(ЭлементыСпискаКлассификатора(set, "dAllDocuments", ""), (QStringList{"Межевой план (558203000000)"}));
    EXPECT_TRUE(ЭлементыСпискаКлассификатора(set, "dНет", "").isEmpty());
    EXPECT_TRUE(ЭлементыСпискаКлассификатора(НаборСправочников{}, "dCategories", "").isEmpty());
}

TEST(ClassifierList, EightEntriesAreLedByTheSearchItemSevenAreNot) {
    // Eight entries give nine items, so entry 1 moves to index 1.
    const QStringList eight = ЭлементыСпискаКлассификатора(entries(8), "dRegions");
    ASSERT_EQ(eight.size(), 9);
    EXPECT_EQ(eight.first(), "Найти...");
    EXPECT_EQ(eight[1], "Запись 1");
    const QStringList seven = ЭлементыСпискаКлассификатора(entries(7), "dRegions");
    ASSERT_EQ(seven.size(), 7);
    EXPECT_EQ(seven.first(), "Запись 1");
}
