#include <gtest/gtest.h>

#include "subdoc/FragmentText.h"

#include "support/QtPrinters.h"

namespace {

TEST(FragmentPrefixes, DeclaresUndeclaredPrefixesInListOrder) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"<GKN1:Person><Person2:Document/></GKN1:Person>",
         R"(<GKN1:Person xmlns:GKN1="GKN1" xmlns:Person2="Person2"><Person2:Document/></GKN1:Person>)"},
        // Declared on the root before its inner use: left alone.
        {R"(<A xmlns:GKN1="GKN1"><GKN1:B/></A>)", R"(<A xmlns:GKN1="GKN1"><GKN1:B/></A>)"},
        // Only the placeholder form counts as a declaration.
        {R"(<A xmlns:GKN1="urn:x"><GKN1:B/></A>)", R"(<A xmlns:GKN1="urn:x" xmlns:GKN1="GKN1"><GKN1:B/></A>)"},
        // Zon1 becomes Zon2 and is declared; a declaration of Zon1 stays.
        {R"(<A xmlns:Zon1="Zon1"><Zon1:B/></A>)", R"(<A xmlns:Zon1="Zon1" xmlns:Zon2="Zon2"><Zon2:B/></A>)"},
        {"<A><ENTER><B>x</B></A>", "<A><ENTER><B>x</B></A>"},
        {"", ""},
        // The real end of the root start tag: after a declaration, past "<ENTER>" and a quoted
        // ">" inside the tag, before "/>".
        {R"(<?xml version="1.0"?><A><GKN1:B/></A>)", R"(<?xml version="1.0"?><A xmlns:GKN1="GKN1"><GKN1:B/></A>)"},
        {R"(<A<ENTER>b="x>y"><GKN1:B/></A>)", R"(<A<ENTER>b="x>y" xmlns:GKN1="GKN1"><GKN1:B/></A>)"},
        {"<GKN1:A/>", R"(<GKN1:A xmlns:GKN1="GKN1"/>)"},
    };
    for (const Case& c : cases) {
        QString text = QString::fromUtf8(c.in);
        ОбъявитьПрефиксыФрагмента(text);
        EXPECT_EQ(text, QString::fromUtf8(c.out)) << c.in;
    }
}

TEST(FragmentSummary, JoinsLeafTextsAndDropsDashes) {
    struct Case {
        const char* in;
        const char* summary;
    };
    const Case cases[] = {
        {"<R><A>a</A><B>-</B><C>b</C></R>", "a, b"},
        {"<R>x<A>y</A>z</R>", "xyz"},
        {"<R><XMLTextNode>Да</XMLTextNode></R>", "добавлены сведения"},
        {"<R><A><B>1</B><C>2</C></A><D>3</D></R>", "1, 2, 3"},
        {R"(<R a="v"><A b="w">t</A></R>)", "t"},
        {"<R><A>", "добавлены сведения"},
        {"<GKN1:R><Person2:A>a<ENTER>b</Person2:A></GKN1:R>", "a\nb"},
        {"", ""},
    };
    for (const Case& c : cases) {
        QString text = QString::fromUtf8(c.in);
        EXPECT_EQ(СводкаФрагмента(text), QString::fromUtf8(c.summary)) << c.in;
    }
    EXPECT_EQ(СводкаУзла("<R><XMLTextNode>Да</XMLTextNode></R>"), "Да");
    EXPECT_EQ(СводкаУзла("<R><A>-</A></R>"), "");
    EXPECT_EQ(СводкаУзла("<R>"), "");
}

// Regression: the summary of a nested row followed a text of any depth down and ran out of
// stack; a text nested beyond the limit is one that does not parse.
TEST(FragmentSummary, ATextNestedTooDeepSaysOnlyThatThereIsSomething) {
    QString deep = "<Document>" + QString("<a>").repeated(100000) + "x" + QString("</a>").repeated(100000) + "</Document>";
    EXPECT_EQ(СводкаФрагмента(deep), ТекстДобавленыСведения);
    EXPECT_EQ(СводкаУзла(deep), "");
    QString fair = "<Document><a><b>x</b></a></Document>";
    EXPECT_EQ(СводкаФрагмента(fair), "x");
}

TEST(FragmentSummary, CaptionWithoutMark) {
    EXPECT_EQ(ПодписьБезОтметки("! "), "! ");
    EXPECT_EQ(ПодписьБезОтметки("!Имя"), "!Имя");
    EXPECT_EQ(ПодписьБезОтметки("!   Имя"), "Имя");
    EXPECT_EQ(ПодписьБезОтметки("! Фамилия "), "Фамилия");
    EXPECT_EQ(ПодписьБезОтметки("Отчество"), "Отчество");
}

}  // namespace
