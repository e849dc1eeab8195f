/*
 * Builds the program-wide description tables and checks them from outside: record counts of the
 * five sets, the section ranges over the fields, look-ups by field key, the link from table fields
 * to their columns, and the classifier sets. Most checks read whichever set is current, so a test
 * that needs another set switches to it first. The fixture loads everything again before each
 * test, which puts set 1 and the short classifiers back in place.
 */
#include <gtest/gtest.h>

#include "model/DescriptionBuilder.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "model/XmlVersion.h"
#include "support/QtPrinters.h"


namespace {

class DescriptionBuilder : public ::testing::Test {
protected:
    // Undoes the switches of the test before, since the current sets are shared by the whole
    // process.
    void SetUp() override {
        УстановитьВерсиюXML(8);
        ЗагрузитьОписанияРазделов(QString());
    }
};

TEST_F(DescriptionBuilder, RecordCountsOfEverySet) {
    // Indexed by set number minus one, because the sets are numbered from 1.
    const int fields[] = {453, 471, 447, 478, 497};
    const int columns[] = {348, 358, 327, 358, 369};
    for (int set = 1; set <= ЧислоНаборовОписаний; ++set) {
        SCOPED_TRACE(set);
        EXPECT_EQ(ХранимыеЗакладки(set).size(), fields[set - 1]);
        EXPECT_EQ(ХранимыеГрафы(set).size(), columns[set - 1]);
    }
}

TEST_F(DescriptionBuilder, SetOneIsCurrentAfterTheBuild) {
    EXPECT_EQ(ТекущиеЗакладки().ЗаклИмя, ХранимыеЗакладки(1).ЗаклИмя);
    EXPECT_EQ(ТекущиеГрафы(), ХранимыеГрафы(1));
    // The stored copy was taken before the first column records were derived.
    EXPECT_EQ(ХранимыеЗакладки(1).ЗаклПерваяГрафа, ХранимыеЗакладки(1).ЗаклРазмер);
    EXPECT_EQ(ЧислоЗакладок(), 453);
    EXPECT_EQ(ЧислоГраф(), 348);
    // Section 20 lies past the last section, so its start is the end of the field list. This lets
    // every section be read as the range from its own start up to the next.
    EXPECT_EQ(НачалоРаздела(20), 453);
    EXPECT_EQ(НачалоРаздела(0), 0);
    EXPECT_EQ(lAuto(), НомерЗакладки("МПАвтоФайл"));
    EXPECT_GE(lAuto(), 0);
}

TEST_F(DescriptionBuilder, EverySectionHasItsRangeInEverySet) {
    for (int set = 1; set <= ЧислоНаборовОписаний; ++set) {
        SCOPED_TRACE(set);
        СделатьТекущимНаборОписаний(set);
        EXPECT_EQ(НачалоРаздела(20), ЧислоЗакладок());
        for (int s = 0; s < ЧислоРазделов; ++s) {
            // The strict comparison also demands that no section is empty.
            ASSERT_LT(НачалоРаздела(s), НачалоРаздела(s + 1)) << РазделКлюч(s).toStdString();
            for (int d = НачалоРаздела(s); d < НачалоРаздела(s + 1); ++d)
                ASSERT_EQ(ЗаклРаздел(d), РазделКлюч(s)) << d;
        }
    }
}

TEST_F(DescriptionBuilder, FieldKeysAreFoundWithoutLetterCase) {
    СделатьТекущимНаборОписаний(5);
    const int d = НомерЗакладки("ЗИ");
    ASSERT_GE(d, 0);
    EXPECT_EQ(ЗаклИмя(d), "ЗИ");
    EXPECT_EQ(НомерЗакладки("зи"), d);
    EXPECT_EQ(НомерЗакладки("мпверсияxml"), НомерЗакладки("МПВерсияXML"));
    EXPECT_EQ(НомерЗакладки("НетТакогоПоля"), -1);
    EXPECT_EQ(НомерЗакладки(""), -1);
}

TEST_F(DescriptionBuilder, FieldOfTheNewerGenerationsOnly) {
    // Here 0 only means that the field must be found, at whatever index; -1 means that it must be
    // absent.
    const int expected[] = {-1, -1, -1, 0, 0};
    for (int set = 1; set <= ЧислоНаборовОписаний; ++set) {
        СделатьТекущимНаборОписаний(set);
        if (expected[set - 1] < 0)
            EXPECT_EQ(НомерЗакладки("КИФСНИЛС"), -1) << set;
        else
            EXPECT_GE(НомерЗакладки("КИФСНИЛС"), 0) << set;
    }
}

TEST_F(DescriptionBuilder, FirstColumnOfTableFieldsAfterTheBuild) {
    for (int d = 0; d < ЧислоЗакладок(); ++d) {
        SCOPED_TRACE(ЗаклИмя(d).toStdString());
        if (ЗаклВид(d) == "Таблица") {
            // The column number is stored as text. Fields that are not tables hold "-1".
            const int first = ЗаклПерваяГрафа(d).toInt();
            EXPECT_EQ(ГрафТаблица(first), ЗаклИмя(d));
            // The column before must belong to another table, which proves that this is the first
            // one. Column 0 has none before it, so the test for 0 has to come first.
            EXPECT_TRUE(first == 0 || ГрафТаблица(first - 1) != ЗаклИмя(d));
        } else {
            EXPECT_EQ(ЗаклПерваяГрафа(d), "-1");
        }
    }
}

}  // namespace

namespace {

TEST_F(DescriptionBuilder, ClassifierSetsFromTheBuiltInTexts) {
    ASSERT_FALSE(СправочникиПолные().isEmpty());
    ASSERT_FALSE(СправочникиКраткие().isEmpty());
    // Until the first generation switch the short set is current.
    EXPECT_EQ(ТекущиеСправочники(), СправочникиКраткие());
    EXPECT_EQ(НайтиВКлассификатореТекст("05", "dVersion"), "Версия 05");
    EXPECT_EQ(НайтиВКлассификатореТекст("08", "dVersion"), "");
    EXPECT_EQ(НайтиВКлассификатореТекст("01", "dRegionsRF"), "Республика Адыгея (Адыгея)");
    // The same codes are asked again with the full set current: 08 now has a text, and region 01
    // changes its spelling.
    СделатьТекущимиСправочники(false);
    EXPECT_EQ(НайтиВКлассификатореТекст("08", "dVersion"), "Версия 08");
    EXPECT_EQ(НайтиВКлассификатореТекст("01", "dRegionsRF"), "Адыгея Респ");
    EXPECT_EQ(НайтиВКлассификаторе("Республика Адыгея (Адыгея)", "dRegionsRF"), "01");
    EXPECT_EQ(НайтиВКлассификаторе("m", "sSex"), "M");
    EXPECT_EQ(НайтиВКлассификаторе("версия 05 (05)", "dVersion"), "05");
    EXPECT_EQ(НайтиВКлассификаторе("Версия 05", "dversion"), "");
}

}  // namespace
