/*
 * Checks the symbols offered for insertion, and the sorted font list with the entry to select in
 * it.
 */
#include <gtest/gtest.h>

#include "print/FontAndSymbolChoice.h"
#include "support/QtPrinters.h"

TEST(FontAndSymbolChoice, TheNineSymbolsInListOrder) {
    const QList<СимволСписка>& symbols = СимволыВставки();
    ASSERT_EQ(symbols.size(), 9);
    QStringList names, texts;
    for (const СимволСписка& s : symbols)
        names << s.имя, texts << s.текст;
    EXPECT_EQ(names, QStringList({"Корень", "Дельта", "Плюс-минус", "Квадрат", "Альфа", "Бета", "Ро", "Сигма", "Пи"}));
    EXPECT_EQ(texts, QStringList({"<sqrt>", "<delta>", QString(QChar(0xB1)), "<2>", "<alpha>", "<beta>", "<rho>",
                                  "<sigma>", "<pi>"}));
    // The plus-minus sign goes in as a single character, the other symbols as marks in angle
    // brackets.
    EXPECT_EQ(texts[2].size(), 1);
}

// Sorting ignores case and drops the repeated name. An empty name selects Times New Roman, an
// unknown one the first entry, and an empty list gives -1.
TEST(FontAndSymbolChoice, FontListSortedAndTheEntryToSelect) {
    const QStringList list = СписокШрифтов({"Times New Roman", "arial", "DejaVu Sans", "Arial Black", "DejaVu Sans"});
    EXPECT_EQ(list, QStringList({"arial", "Arial Black", "DejaVu Sans", "Times New Roman"}));
    struct Case {
        const char* name;
        int index;
    };
    for (const Case& c : {Case{"", 3}, Case{"dejavu sans", 2}, Case{"TIMES NEW ROMAN", 3}, Case{"Нет такого", 0},
                          Case{"Arial", 0}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ВыбранныйШрифт(list, QString::fromUtf8(c.name)), c.index);
    }
    EXPECT_EQ(ВыбранныйШрифт({"DejaVu Sans"}, ""), 0);  // no Times New Roman: the first
    EXPECT_EQ(ВыбранныйШрифт({}, "Arial"), -1);
}
