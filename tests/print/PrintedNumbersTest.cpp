#include <gtest/gtest.h>

#include "print/PrintedFields.h"
#include "support/QtPrinters.h"

#include <utility>

// A stored value as a printed form shows it: a number with the decimal comma, every other text
// as it is stored, character by character.
TEST(PrintedNumbers, ANumberTakesTheCommaAndAnyOtherTextStaysAsStored) {
    // Each stored value and its printed text.
    const std::pair<const char*, const char*> cases[] = {
        {"465123.45", "465123,45"},
        {"2208001.17", "2208001,17"},
        {"0.10", "0,10"},
        {"-12.5", "-12,5"},
        {"+3.25", "+3,25"},
        {" 7.5 ", " 7,5 "},
        {"200±4.95", "200±4,95"},
        {"1200.5 ± 12.1", "1200,5 ± 12,1"},
        {"200±4", "200±4"},
        {"465123", "465123"},
        {"14.02.2025", "14.02.2025"},
        {"50:20:0010203:15", "50:20:0010203:15"},
        {"ул. Ленина, д. 5.1", "ул. Ленина, д. 5.1"},
        {"1.2.3", "1.2.3"},
        {".5", ".5"},
        {"5.", "5."},
        {"-", "-"},
        {"", ""},
    };
    for (const auto& [stored, printed] : cases)
        EXPECT_EQ(ЧислоДляПечати(QString::fromUtf8(stored)), QString::fromUtf8(printed)) << stored;
}
