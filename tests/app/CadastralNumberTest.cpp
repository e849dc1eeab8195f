#include <gtest/gtest.h>

#include "app/CadastralNumber.h"
#include "support/QtPrinters.h"

namespace {

struct Case {
    const char16_t* text;
    short kind;
    const char* result;
    const char16_t* argument;  // the argument afterwards; nullptr: unchanged
};

// The case as the test runner names it: the text and the kind asked.
void PrintTo(const Case& c, std::ostream* os) {
    *os << '"' << QString::fromUtf16(c.text).toStdString() << "\" kind " << c.kind;
}

class ВидКадастровогоНомераTest : public testing::TestWithParam<Case> {};

TEST_P(ВидКадастровогоНомераTest, ClassifiesTheStructure) {
    const Case& c = GetParam();
    QString text = QString::fromUtf16(c.text);
    EXPECT_EQ(ВидКадастровогоНомера(text, c.kind), QString::fromLatin1(c.result));
    EXPECT_EQ(text, QString::fromUtf16(c.argument ? c.argument : c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ВидКадастровогоНомераTest,
    testing::Values(
        Case{u"50:20:0010203:45", 2, "2", nullptr},
        Case{u"50:20:0010203:45", 1, "2", nullptr},      // the structure found, not the kind asked
        Case{u"50:20", 0, "0", nullptr},
        Case{u"50:20:0010203", 1, "1", nullptr},
        Case{u"50:2:0010203:45", 2, "21", nullptr},      // group 1 too short
        Case{u"50:20:001020:45", 2, "2", nullptr},       // six digits are allowed in group 2
        Case{u"50:20:00102:45", 2, "21", nullptr},
        Case{u"5020", 2, "-1", nullptr},
        Case{u"50:20:00102a3:45", 2, "-1", nullptr},
        Case{u":ЗУ1", 3, "3", nullptr},
        Case{u"50:20:0010203:ЗУ1", 2, "3", nullptr},
        Case{u"50:20:0010203:зу1", 3, "3", nullptr},
        Case{u"50:20:0010203:ЗУ", 2, "-1", nullptr},     // "ЗУ" with nothing after it is no designation
        Case{u"50:20:0010203:45:7", 4, "4", nullptr},
        Case{u"50:20:0010203:45:7:8", 5, "51", nullptr},  // a sixth group has no length
        Case{u"50:20:0010203:45/1", 5, "5", nullptr},
        Case{u"50:20:0010203:45/", 5, "51", nullptr},
        Case{u"50:20:0010203:45/ 1 ", 2, "5", u"50:20:0010203:45/1"},  // "/" wins over the kind
        Case{u"50:20:0010203:45/ ", 5, "51", u"50:20:0010203:45/"},
        Case{u"50:2:0010203:45/1", 5, "51", nullptr},    // a wrong length with a part
        Case{u"5a:20:0010203:4", 2, "-1", nullptr},
        Case{u"5a:20:001:4", 2, "-1", nullptr},          // not a number, then a wrong length: "-1"
        Case{u"", 2, "-1", nullptr}));

}  // namespace
