#include <gtest/gtest.h>

#include <random>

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

// The splitter over views gives the same items, empty ones null as in the list, also when it
// splits another line first and reuses its buffers.
TEST_P(QuotedLine, ViewsGiveTheSameItems) {
    ЭлементыСтроки items;
    items.разобрать(uR"("а""б","в""г""д","")");
    items.разобрать(GetParam().line);
    EXPECT_EQ(items.список(), GetParam().items);
    const QStringList listed = РазобратьСтрокиВКавычках(GetParam().line);
    ASSERT_EQ(items.size(), listed.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i], listed[i]);
        EXPECT_EQ(items.текст(i).isNull(), listed[i].isNull()) << i;
    }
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

// Random lines of quotes, commas, blanks and letters split alike by both forms, one splitter
// going through all of them.
TEST(QuotedLineViews, RandomLinesSplitAsTheList) {
    std::mt19937 random(74);
    const QString alphabet = QStringLiteral("\"\"\"\",, аб<ENTER>\r");
    ЭлементыСтроки items;
    for (int round = 0; round < 5000; ++round) {
        QString line;
        const int length = static_cast<int>(random() % 24);
        for (int i = 0; i < length; ++i)
            line += alphabet[static_cast<qsizetype>(random() % static_cast<unsigned>(alphabet.size()))];
        const QStringList expected = РазобратьСтрокиВКавычках(line);
        items.разобрать(line);
        ASSERT_EQ(items.список(), expected) << line.toStdString();
        for (qsizetype i = 0; i < expected.size(); ++i)
            ASSERT_EQ(items.текст(i).isNull(), expected[i].isNull()) << line.toStdString();
    }
}

// Long lines too (past 64 and 256 characters, quotes on every side of a block of sixteen),
// with and without doubled quotes: the same items as the list, and a line counts as cut
// inside an item exactly when it holds an odd number of quotes.
TEST(QuotedLineViews, LongLinesSplitAsTheListAndKnowWhereTheyAreCut) {
    std::mt19937 random(740);
    const QStringList pieces = {"\"", "\"", "\",\"", "\"\"", "ОбразуемыеУчастки", "1", " ", "500123.45", "\r"};
    ЭлементыСтроки items;
    for (int round = 0; round < 3000; ++round) {
        QString line;
        const int length = static_cast<int>(random() % 160);
        const bool doubled = round % 3 == 0;
        for (int i = 0; i < length; ++i) {
            const QString& piece = pieces[static_cast<qsizetype>(random() % static_cast<unsigned>(pieces.size()))];
            if (doubled || piece != u"\"\"")
                line += piece;
        }
        const QStringList expected = РазобратьСтрокиВКавычках(line);
        items.разобрать(line);
        ASSERT_EQ(items.список(), expected) << line.toStdString();
        for (qsizetype i = 0; i < expected.size(); ++i)
            ASSERT_EQ(items.текст(i).isNull(), expected[i].isNull()) << line.toStdString();
        ASSERT_EQ(items.оборвана(), line.count(u'"') % 2 != 0) << line.toStdString();
    }
}

}  // namespace
