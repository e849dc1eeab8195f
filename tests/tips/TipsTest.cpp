// The tips document, the shuffle, paging, links and the start-up setting.

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include "platform/SettingsStore.h"
#include "support/QtPrinters.h"
#include "tips/Tips.h"

namespace {

namespace tips_test {

// Each tip's text is its own starting index, so after a shuffle text and position together show
// whether a tip has moved. None has a link.
QList<Совет> numbered(int count) {
    QList<Совет> tips;
    for (int i = 0; i < count; ++i)
        tips.append({QString::number(i), false, {}, {}});
    return tips;
}

}  // namespace tips_test

// The document has four entries but gives three tips: the one whose elements carry a namespace
// prefix is passed over. Line breaks inside a text are kept.
TEST(Tips, RecordsOfTheDocumentAsWritten) {
    const QByteArray xml = R"(<root>
        <tip><Text>Первый
в две строки</Text><HasHyperlink>1</HasHyperlink><HyperlinkText>две</HyperlinkText>
             <Hyperlink>https://example.org/?a=1&amp;b=2</Hyperlink></tip>
        <tip><HasHyperlink>0</HasHyperlink><Hyperlink>https://x.org/</Hyperlink></tip>
        <tip><Text>Третий</Text><HasHyperlink>yes</HasHyperlink><Hyperlink>https://x.org/</Hyperlink></tip>
        <x:tip xmlns:x="urn:t"><x:Text>С приставкой</x:Text></x:tip>
    </root>)";
    const QList<Совет> tips = Советы::ПрочитатьСоветы(xml);
    ASSERT_EQ(tips.size(), 3);
    EXPECT_EQ(tips[0].текст, QStringLiteral("Первый\nв две строки"));
    EXPECT_TRUE(tips[0].ссылка);
    // The XML entity is resolved: a=1&amp;b=2 in the document becomes a=1&b=2.
    EXPECT_EQ(tips[0].цель, QStringLiteral("https://example.org/?a=1&b=2"));
    EXPECT_EQ(tips[0].текстСсылки, QStringLiteral("две"));
    // A tip without Text is an empty text; only "1" gives a link.
    EXPECT_EQ(tips[1].текст, QString());
    EXPECT_FALSE(tips[1].ссылка);
    // The entry does name a target, but with HasHyperlink 0 it is dropped, so no tip without a
    // link carries one.
    EXPECT_TRUE(tips[1].цель.isEmpty());
    EXPECT_FALSE(tips[2].ссылка);
    // Broken XML gives an empty list, not a failure.
    EXPECT_TRUE(Советы::ПрочитатьСоветы("not xml <").isEmpty());
}

// Guards the shipped texts: whoever edits a tip must keep its link text inside the tip word for
// word, and its target among those that may be opened.
TEST(Tips, TheBuiltInDocumentHasTipsWithTheirLinkTextsInside) {
    const QList<Совет> tips = Советы::ВстроенныеСоветы();
    EXPECT_GE(tips.size(), 12);
    for (const Совет& tip : tips) {
        // Puts the tip's text into the message of a failed check, as the loop gives no other hint
        // which tip it was.
        SCOPED_TRACE(tip.текст.toStdString());
        EXPECT_FALSE(tip.текст.isEmpty());
        if (tip.ссылка) {
            // The start of the link text within the tip; -1 would mean that it does not occur
            // there.
            EXPECT_GE(Советы::НачалоСсылки(tip), 0);
            EXPECT_TRUE(Советы::ЦельРазрешена(tip.цель));
        }
    }
}

// The shuffle must leave no tip at its old place. With two tips the swap is the one order that
// does so, whatever the random source returns.
TEST(Tips, TwoTipsAlwaysSwapAndASeededShuffleMovesEveryTip) {
    using namespace tips_test;
    // The lower end, the middle and almost the upper end of the range from 0 up to but not
    // including 1.
    for (double r : {0.0, 0.5, 0.999999}) {
        QList<Совет> two = numbered(2);
        Советы::Перемешать(two, [r] { return r; });
        EXPECT_EQ(two[0].текст, u"1");
        EXPECT_EQ(two[1].текст, u"0");
    }
    // Fixed seeds, so a failure can be repeated.
    for (quint32 seed : {1u, 7u, 2024u}) {
        QRandomGenerator generator(seed);
        QList<Совет> tips = numbered(16);
        Советы::Перемешать(tips, [&generator] { return generator.generateDouble(); });
        for (int i = 0; i < tips.size(); ++i)
            EXPECT_NE(tips[i].текст, QString::number(i)) << "seed " << seed;
        // Still each tip once.
        QStringList texts;
        for (const Совет& t : tips)
            texts << t.текст;
        texts.sort();
        EXPECT_EQ(texts.size(), 16);
        // removeDuplicates returns how many it took out: 16 texts and none removed means that no
        // tip was lost or doubled.
        EXPECT_EQ(texts.removeDuplicates(), 0);
    }
    // A random source that returns 1 (out of its range) still never leaves a tip in place.
    QList<Совет> three = numbered(3);
    // Scaled to three tips, 1.0 would pick position 3, one past the last index 2.
    Советы::Перемешать(three, [] { return 1.0; });
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(three[i].текст, QString::number(i));
}

TEST(Tips, PagingGoesRound) {
    // The arguments are index, count and whether to go forward: back from 0 of 5 gives 4, forward
    // from 4 gives 0.
    EXPECT_EQ(Советы::СледующийИндекс(0, 5, false), 4);
    EXPECT_EQ(Советы::СледующийИндекс(4, 5, true), 0);
    EXPECT_EQ(Советы::СледующийИндекс(2, 5, true), 3);
    EXPECT_EQ(Советы::СледующийИндекс(2, 5, false), 1);
    // An empty list gives 0 and must not divide by the count.
    EXPECT_EQ(Советы::СледующийИндекс(0, 0, true), 0);
}

TEST(Tips, OnlyHttpsAndTheManualAreOpened) {
    // A target needs more than the right beginning: https without a host is refused, and so is the
    // manual with anything after the colon.
    const std::pair<const char*, bool> cases[] = {
        {"https://rosreestr.gov.ru/", true}, {"manual:", true},
        {"http://rosreestr.gov.ru/", false}, {"file:///usr/bin/xterm", false},
        {"/usr/bin/xterm", false},           {"xterm", false},
        {"javascript:alert(1)", false},      {"https://", false},
        {"", false},                         {"manual:/etc/passwd", false},
    };
    for (const auto& [target, allowed] : cases)
        EXPECT_EQ(Советы::ЦельРазрешена(QString::fromUtf8(target)), allowed) << target;
}

TEST(Tips, TheLinkShowsAtItsFirstOccurrence) {
    const Совет tip{QStringLiteral("F9 и снова F9"), true, QStringLiteral("manual:"), QStringLiteral("F9")};
    // The text has F9 at 0 and again at 11; the first one counts.
    EXPECT_EQ(Советы::НачалоСсылки(tip), 0);
    // Without the link flag the answer is -1, although the text contains F9.
    EXPECT_EQ(Советы::НачалоСсылки({tip.текст, false, {}, QStringLiteral("F9")}), -1);
    // The flag is set, but F5 is not in the text, so there is no place for the link.
    EXPECT_EQ(Советы::НачалоСсылки({tip.текст, true, QStringLiteral("manual:"), QStringLiteral("F5")}), -1);
}

TEST(Tips, AMissingSettingShowsTheWindow) {
    EXPECT_TRUE(Советы::ПоказыватьПриЗапуске());
    // The argument follows the window's tick box, not the question asked by the reading function:
    // true is stored as "0" and keeps the window from showing.
    Советы::ЗаписатьПоказПриЗапуске(true);
    EXPECT_EQ(SettingsStore::value(QStringLiteral("Settings"), QStringLiteral("ShowOnStart")), u"0");
    EXPECT_FALSE(Советы::ПоказыватьПриЗапуске());
    Советы::ЗаписатьПоказПриЗапуске(false);
    EXPECT_TRUE(Советы::ПоказыватьПриЗапуске());
}

}  // namespace
