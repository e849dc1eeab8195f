/*
 * Builds a small classifier set from parallel arrays of list names, codes, texts and marks, and
 * checks the items a list field offers: a search entry first, then the matching rows in source
 * order.
 */
#include <gtest/gtest.h>

#include "editor/ClassifierList.h"
#include "model/ClassifierTable.h"
#include "support/QtPrinters.h"

TEST(ClassifierList, ItemsOfAListField) {
    const НаборСправочников set = НаборСправочников::изМассивов(
        {"dCategories", "dCategories", "dUtilizations", "dAllDocuments", "dCategories"},
        {"003001000000", "003002000000", "141001000000", "558203000000", "003003000000"},
        {"Земли сельскохозяйственного назначения", "Земли населенных пунктов", "Для сельскохозяйственного производства",
         "Межевой план", "Земли промышленности"},
        {"", "1", "", "", ""});
    // The row marked «1» is shown with its code in front; the others of this list show the text
    // alone.
    EXPECT_EQ(ЭлементыСпискаКлассификатора(set, "dCategories", ""),
              (QStringList{"Найти...", "Земли сельскохозяйственного назначения",
                           "003002000000 - Земли населенных пунктов", "Земли промышленности"}));
    EXPECT_EQ(ЭлементыСпискаКлассификатора(set, "dCategories", "003003"),
              (QStringList{"Найти...", "Земли промышленности"}));
    EXPECT_EQ(ЭлементыСпискаКлассификатора(set, "dAllDocuments", ""),
              (QStringList{"Найти...", "Межевой план (558203000000)"}));
    // An unknown list gives nothing at all, not even the search entry.
    EXPECT_TRUE(ЭлементыСпискаКлассификатора(set, "dНет", "").isEmpty());
}
