/*
 * Checks how a combo list is filled from a classifier and how a displayed text is turned back into
 * a code. The first test builds its own small table with plainList; the other two read the
 * classifiers that come with the sub-document texts, so their expected strings and counts depend
 * on that data. Filling takes the classifier set, a list name, a filter and an option that decides
 * whether the filter applies. The reverse lookup takes the displayed text and the list name.
 */
#include <gtest/gtest.h>

#include "subdoc/ClassifierCombo.h"

#include "model/ClassifierTable.h"
#include "subdoc/SubdocTexts.h"

namespace {

// Builds parallel arrays in which the first `flagged` entries carry the mark "1" and the rest
// carry none. The closing "dOther" row repeats the text "Вариант 1" under code 99, so a fill that
// ignored the list name would return one item too many.
НаборСправочников plainList(int entries, int flagged = 0) {
    QStringList names, codes, texts, extras;
    for (int i = 0; i < entries + flagged; ++i) {
        names << "dList";
        codes << QString::number(i + 1);
        texts << QStringLiteral("Вариант %1").arg(i + 1);
        extras << (i < flagged ? "1" : "");
    }
    names << "dOther";
    codes << "99";
    texts << "Вариант 1";
    extras << "";
    return НаборСправочников::изМассивов(names, codes, texts, extras);
}

TEST(ClassifierCombo, SearchItemStaysAboveSevenPlainEntries) {
    struct Case {
        int plain, flagged;
        bool search;
    };
    // Eight unmarked entries bring the search item, seven do not. Marked entries do not count
    // towards the limit: 7 + 3 gives ten items and still no search item.
    for (const Case& c : {Case{8, 0, true}, Case{7, 0, false}, Case{7, 3, false}, Case{0, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.plain << " + " << c.flagged);
        const QStringList items = ЗаполнитьСправочник(plainList(c.plain, c.flagged), "dList", {}, true);
        EXPECT_EQ(items.size(), c.plain + c.flagged + (c.search ? 1 : 0));
        EXPECT_EQ(!items.isEmpty() && items.first() == ПунктНайти, c.search);
    }
    // The marked entry shows its code before the text, the unmarked one the text alone.
    const QStringList flagged = ЗаполнитьСправочник(plainList(1, 1), "dList", {}, true);
    EXPECT_EQ(flagged, (QStringList{"1 - Вариант 1", "Вариант 2"}));
    EXPECT_TRUE(ЗаполнитьСправочник(НаборСправочников(), "dList", {}, true).isEmpty());
}

TEST(ClassifierCombo, DocumentClassifierShowsCodesAndNarrowsByTheFilter) {
    const НаборСправочников& s = текстыПоддокументов().справочники;
    const QStringList all = ЗаполнитьСправочник(s, "dAllDocuments", {}, true);
    // The search item is part of this count, so 298 items come from the classifier itself.
    ASSERT_EQ(all.size(), 299);
    EXPECT_EQ(all.at(0), ПунктНайти);
    EXPECT_EQ(all.at(1), "Документы, удостоверяющие личность физического лица (008001000000)");

    struct Case {
        std::optional<bool> option;
        const char* filter;
        bool narrowed;
    };
    // An option that is not set narrows just as true does; an explicit false or an empty filter
    // leaves the list at full length.
    for (const Case& c : {Case{true, "008001", true}, Case{std::nullopt, "008001", true},
                          Case{false, "008001", false}, Case{true, "", false}}) {
        SCOPED_TRACE(c.filter);
        const QStringList items = ЗаполнитьСправочник(s, "dAllDocuments", c.filter, c.option);
        EXPECT_EQ(items.size() < all.size(), c.narrowed);
        // Index 0 is passed over because the full list has the search item there.
        for (int i = 1; c.narrowed && i < items.size(); ++i)
            EXPECT_TRUE(items.at(i).endsWith(QStringLiteral(")")) && items.at(i).contains("(008001"))
                << items.at(i).toStdString();
    }
    // Other classifiers are never narrowed and show their bare texts.
    EXPECT_EQ(ЗаполнитьСправочник(s, "dServ", "008001", true).size(), 3);
    EXPECT_FALSE(ЗаполнитьСправочник(s, "dServ", {}, true).first().contains('('));
}

TEST(ClassifierCombo, CodeByTextInEveryFormAndCase) {
    const НаборСправочников& s = текстыПоддокументов().справочники;
    for (const char* text : {"Документы, удостоверяющие личность физического лица (008001000000)",
                             "  документы, удостоверяющие личность физического лица (008001000000) ",
                             "008001000000 - Документы, удостоверяющие личность физического лица",
                             "008001000000", "ДОКУМЕНТЫ, УДОСТОВЕРЯЮЩИЕ ЛИЧНОСТЬ ФИЗИЧЕСКОГО ЛИЦА"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(КодПоТексту(s, QString::fromUtf8(text), "dAllDocuments"), "008001000000");
        EXPECT_EQ(КодПоТексту(s, QString::fromUtf8(text), " dAllDocuments "), "008001000000");
    }
    // "Сервитут" is an entry of the encumbrance lists, not of dServ.
    EXPECT_EQ(КодПоТексту(s, "Сервитут", "dEncumbrances"), "022001000000");
    // The text exists in "dEncumbrances", yet the lookup stays inside the named list and gives an
    // empty code.
    EXPECT_EQ(КодПоТексту(s, "Сервитут", "dTypeAddr"), "");
    EXPECT_EQ(КодПоТексту(s, "Образ документа", "dVibrat"), "");
    EXPECT_EQ(КодПоТексту(s, "", "dVibrat"), "");
}

}  // namespace
