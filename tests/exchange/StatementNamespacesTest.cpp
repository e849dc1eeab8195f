/*
 * Checks how ДобавитьПространстваИменЗаявления edits a statement's text in place. Placeholder
 * declarations, whose value merely repeats the prefix, are removed, and each known prefix the text
 * uses is declared with its full name from the table before the root tag closes.
 */
#include <gtest/gtest.h>

#include "exchange/StatementNamespaces.h"
#include "support/QtPrinters.h"

namespace {
namespace statement_namespaces_test {

// Starts with a space because it is inserted straight after the last attribute.
const QString кDoc4 = QStringLiteral(" xmlns:Doc4=\"urn://x-artefacts-rosreestr-ru/commons/complex-types/document/4.0.3\"");
const QString кSimple1 = QStringLiteral(" xmlns:Simple1=\"urn://x-artefacts-rosreestr-ru/commons/simple-types/1.0\"");

QString добавить(QString text, int mode = РежимПространствЗаявления) {
    ДобавитьПространстваИменЗаявления(text, mode);
    return text;
}

}  // namespace statement_namespaces_test
}  // namespace

TEST(StatementNamespaces, TheTableHoldsThirteenRowsInOrder) {
    // ASSERT stops the test on a wrong size, before the indexing below could run past the end.
    // Order matters too: declarations come out in table order.
    ASSERT_EQ(ПространстваИменЗаявления.size(), 13u);
    EXPECT_STREQ(ПространстваИменЗаявления[0].префикс, "Simple1");
    EXPECT_STREQ(ПространстваИменЗаявления[6].префикс, "Doc4");
    EXPECT_STREQ(ПространстваИменЗаявления[6].имя, "urn://x-artefacts-rosreestr-ru/commons/complex-types/document/4.0.3");
    EXPECT_STREQ(ПространстваИменЗаявления[12].префикс, "Org2");
}

TEST(StatementNamespaces, PlaceholdersGoAndUsedPrefixesAreDeclaredAtTheEndOfTheRootTag) {
    using namespace statement_namespaces_test;
    // In "both used" the text names Doc4 first, yet Simple1 is declared first, as row 0 precedes
    // row 6. Without a closing bracket the placeholder still goes but nothing is declared. A
    // bracket inside quotes or in <ENTER> does not end the root tag, and mode 0 leaves the text
    // untouched.
    struct Case {
        const char* name;
        QString text;
        QString expected;
        int mode = РежимПространствЗаявления;
    } cases[] = {
        {"both used", R"(<R a="1" xmlns:Doc4="Doc4" xmlns:Simple1="Simple1"><Doc4:D/><Simple1:S/></R>)",
         "<R a=\"1\"" + кSimple1 + кDoc4 + "><Doc4:D/><Simple1:S/></R>"},
        {"declared, unused", R"(<R xmlns:Doc4="Doc4"><A/></R>)", "<R><A/></R>"},
        {"no >", R"(<R xmlns:Doc4="Doc4" Doc4:a="1")", R"(<R Doc4:a="1")"},
        {"another mode", R"(<R xmlns:Doc4="Doc4"><Doc4:D/></R>)", R"(<R xmlns:Doc4="Doc4"><Doc4:D/></R>)", 0},
        {"declaration and empty root", R"(<?xml version="1.0"?><R Doc4:a="1"/>)",
         "<?xml version=\"1.0\"?><R Doc4:a=\"1\"" + кDoc4 + "/>"},
        {"quoted > in the tag", R"(<R t="a>b"><Doc4:D/></R>)", "<R t=\"a>b\"" + кDoc4 + "><Doc4:D/></R>"},
        {"line breaks kept as <ENTER>", "<R<ENTER> a=\"1\"><Doc4:D/></R>", "<R<ENTER> a=\"1\"" + кDoc4 + "><Doc4:D/></R>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString once = добавить(c.text, c.mode);
        EXPECT_EQ(once, c.expected);
        // The full declaration added by the first call must be neither removed as a placeholder
        // nor added twice.
        EXPECT_EQ(добавить(once, c.mode), once) << "a second call changes nothing";
    }
}
