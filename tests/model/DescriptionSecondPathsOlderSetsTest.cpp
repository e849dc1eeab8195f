// The second-generation import paths (item 16) of the field sets of the older generations
// (sets 1 to 4): every path exists in the second-generation schemas, and every key the
// second-generation attribute import handles carries one wherever the set reads the key from
// the older extracts.

#include <gtest/gtest.h>

#include "model/DescriptionBuilder.h"
#include "model/DescriptionTables.h"
#include "model/XmlVersion.h"
#include "support/QtPrinters.h"
#include "SchemaPaths.h"

namespace {

class OlderSetsSecondPaths : public testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() {
        УстановитьВерсиюXML(8);
        ЗагрузитьОписанияРазделов(QString());
    }
    const ОписанияЗакладок& fields() const { return ХранимыеЗакладки(GetParam()); }
};

TEST_P(OlderSetsSecondPaths, EveryPathExistsInTheSecondGenerationSchemas) {
    const SchemaPaths second = SchemaPaths::read({"V05_STD_KPT", "V06_STD_KPT", "V07_STD_KPT", "V08_STD_KPT",
                                                  "V05_STD_Region_Cadastr_KV"});
    if (!second.loaded)
        GTEST_SKIP() << "registry paths not found under " << pathsDir().toStdString();
    EXPECT_GE(expectSecondPathsIn(fields(), second), 20);
}

TEST_P(OlderSetsSecondPaths, HandledKeysReadFromTheOlderExtractsHaveASecondPath) {
    // The keys of the second-generation attribute handlers; the parts' numbers are filled by
    // the parts import and need none.
    const char* const handled[] = {"ОУПлощадьЗемУч",   "ОбразЧастиПлощадь",   "УУПлощадьЗемУч",   "ОУСистемаКоординат",
                                   "ИУЧастиСК",        "УУЧастиСК",           "ОЧЧастиСК",        "ИДСистемыКоординат",
                                   "ОУНаименованиеУ",  "ОУНомКадКвар",        "ИУНомерКвартала",  "УУНомерКвартала",
                                   "ОУКатегорияЗемель", "ОУВидИспользования", "ОУВидИспользованияXML", "ОУАдрес"};
    const ОписанияЗакладок& f = fields();
    int checked = 0;
    for (const char* key : handled) {
        const int d = static_cast<int>(f.ЗаклИмя.indexOf(QString::fromUtf8(key)));
        if (d < 0 || f.ЗаклПутьИмпортаСтарый.at(d).isEmpty())
            continue;
        SCOPED_TRACE(key);
        EXPECT_FALSE(f.ЗаклПутьИмпортаНовый.at(d).isEmpty());
        ++checked;
    }
    EXPECT_GE(checked, 8);
    // As in set 5, the cadastral area of a refined parcel and the former numbers stay without.
    for (const char* key : {"УУПлощадьКадастрЗемУ", "ОУНомераЗемУч"}) {
        const int d = static_cast<int>(f.ЗаклИмя.indexOf(QString::fromUtf8(key)));
        if (d >= 0) {
            EXPECT_TRUE(f.ЗаклПутьИмпортаНовый.at(d).isEmpty()) << key;
        }
    }
}

// The paths the older sets gained, by set.
TEST(OlderSetsSecondPathValues, TheAddedPathsByTheirHandlersRules) {
    УстановитьВерсиюXML(8);
    ЗагрузитьОписанияРазделов(QString());
    const QString prefix = "/Package/Cadastral_Blocks/Cadastral_Block/Parcels/Parcel";
    struct Row {
        int set;
        const char* key;
        const char* path;
    };
    const Row rows[] = {
        {1, "ОбразЧастиПлощадь", "/Area"},         {2, "ОбразЧастиПлощадь", "/Area"},
        {3, "ОбразЧастиПлощадь", "/Area"},         {1, "ОУНаименованиеУ", ""},
        {1, "ОУВидИспользования", "/Utilization"}, {1, "ОУВидИспользованияXML", "/Utilization"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.set) + " " + row.key);
        const ОписанияЗакладок& f = ХранимыеЗакладки(row.set);
        const int d = static_cast<int>(f.ЗаклИмя.indexOf(QString::fromUtf8(row.key)));
        ASSERT_GE(d, 0);
        EXPECT_EQ(f.ЗаклПутьИмпортаНовый.at(d), prefix + QString::fromUtf8(row.path));
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, OlderSetsSecondPaths, testing::Values(1, 2, 3, 4),
                         [](const testing::TestParamInfo<int>& info) { return "Set" + std::to_string(info.param); });

}  // namespace
