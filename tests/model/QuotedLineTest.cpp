#include <gtest/gtest.h>

#include "model/QuotedLine.h"
#include "support/QtPrinters.h"

namespace {

struct QuotedCase {
    const char* name;
    QString line;
    QStringList items;
};

class QuotedLine : public ::testing::TestWithParam<QuotedCase> {};

TEST_P(QuotedLine, SplitsIntoItems) {
    EXPECT_EQ(РазобратьСтрокиВКавычках(GetParam().line), GetParam().items);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuotedLine,
    ::testing::Values(
        QuotedCase{"ThreeItemsDoubledQuoteAndEmpty", R"("Размер","а""б","")", {"Размер", "а\"б", ""}},
        QuotedCase{"TextOutsideQuotesIgnored", R"(  x"один" , y "два";z"три"  конец)", {"один", "два", "три"}},
        QuotedCase{"NoQuotesGivesNothing", "Размер, ЗИ, 12", {}},
        QuotedCase{"EmptyLine", "", {}},
        QuotedCase{"UnclosedItemKeepsTheRest", R"("а","бв, г)", {"а", "бв, г"}},
        QuotedCase{"TwoDoubledQuotesGiveOneQuote", R"("""")", {"\""}},
        QuotedCase{"OnlyItemEmptyGivesTwo", R"("")", {"", ""}},
        QuotedCase{"EmptyFirstItemThenText", R"("","а")", {"", "а"}},
        QuotedCase{"OpenEmptyItemAtTheEndIsLost", R"("а",")", {"а"}},
        QuotedCase{"FourItemsOfAWidthLine", R"("ИсходныеДанные","ИДДокументы","ИДДНаимДокумента","49")",
                   {"ИсходныеДанные", "ИДДокументы", "ИДДНаимДокумента", "49"}}),
    [](const ::testing::TestParamInfo<QuotedCase>& info) { return std::string(info.param.name); });

}  // namespace
