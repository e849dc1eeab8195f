/*
 * Walks every section number, collects those each flag query accepts and compares the lists, then
 * checks lookup from key to number and back. The expected lists hold bare numbers, so renumbering
 * a section changes them.
 */
#include <gtest/gtest.h>

#include <QList>

#include "model/SectionTable.h"
#include "support/QtPrinters.h"

TEST(SectionTable, FlagsOfTheTwentySections) {
    QList<int> inNewPlan, repeatable, raster, drawing;
    for (int s = 0; s < ЧислоРазделов; ++s) {
        if (РазделВНовомПлане(s)) inNewPlan << s;
        if (РазделПовторяемый(s)) repeatable << s;
        if (РазделСРастром(s)) raster << s;
        if (РазделЧертеж(s)) drawing << s;
        // Drawing sections must be a subset of raster ones; the reverse does not hold, since 4, 5,
        // 7 and 8 are raster only.
        if (РазделЧертеж(s)) {
            EXPECT_TRUE(РазделСРастром(s)) << s;
        }
    }
    EXPECT_EQ(inNewPlan, (QList<int>{0, 1, 2, 12}));
    EXPECT_EQ(repeatable, (QList<int>{4, 5, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17}));
    EXPECT_EQ(raster, (QList<int>{4, 5, 7, 8, 10, 11, 12, 13, 17, 18}));
    EXPECT_EQ(drawing, (QList<int>{10, 11, 12, 13, 17, 18}));
}

TEST(SectionTable, KeysAreFoundCaseInsensitively) {
    EXPECT_EQ(НомерРаздела("xml"), 19);
    EXPECT_EQ(НомерРаздела("ТИТУЛЬНЫЙЛИСТ"), 0);
    EXPECT_EQ(НомерРаздела("ОбразуемыеЧасти"), 8);
    EXPECT_EQ(НомерРаздела("Неизвестный"), -1);
    EXPECT_EQ(РазделЯрлык(16), "Знак");
    EXPECT_TRUE(РазделКлюч(20).isEmpty());
}
