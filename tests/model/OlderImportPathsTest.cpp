// The older import paths (item 13) of field sets 1 to 4: every path of several steps names a
// place of the older plan of territory or extract schema, and the fields the older attribute
// import has rules for carry their paths in the sets that have the field.

#include <gtest/gtest.h>

#include "SchemaPaths.h"
#include "model/DescriptionBuilder.h"
#include "model/DescriptionTables.h"
#include "model/XmlVersion.h"
#include "support/QtPrinters.h"

namespace {

class OlderImportPaths : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        УстановитьВерсиюXML(8);
        ЗагрузитьОписанияРазделов(QString());
        s_older = SchemaPaths::read({"V07_STD_KPT", "V04_STD_Region_Cadastr_KV"});
    }
    static inline SchemaPaths s_older;
};

TEST_F(OlderImportPaths, EveryPathOfSetsOneToFourIsInTheOlderSchemas) {
    if (!s_older.loaded)
        GTEST_SKIP() << "registry paths not found under " << pathsDir().toStdString();
    for (int set = 1; set <= 4; ++set) {
        SCOPED_TRACE(set);
        const ОписанияЗакладок& f = ХранимыеЗакладки(set);
        ASSERT_GT(f.size(), 0);
        int checked = 0;
        for (int d = 0; d < f.size(); ++d) {
            const QString path = f.ЗаклПутьИмпортаСтарый.at(d);
            if (path.isEmpty())
                continue;
            SCOPED_TRACE(f.ЗаклИмя.at(d).toStdString());
            ASSERT_TRUE(path.startsWith('/'));
            if (path.count('/') == 1) {
                // A single step (the systems list of an extract) is looked up below the root only.
                EXPECT_TRUE(s_older.tails.contains(path)) << path.toStdString();
                continue;
            }
            EXPECT_TRUE(s_older.tails.contains(path)) << path.toStdString();
            ++checked;
        }
        EXPECT_GE(checked, 20);
    }
}

// Every key the older attribute import has a rule of its own for carries its path in each of
// sets 1 to 4 that has the key.
TEST_F(OlderImportPaths, TheRuleKeysCarryTheirPaths) {
    const QStringList правила{"ОУПлощадьЗемУч", "ОбразЧастиПлощадь", "УУПлощадьЗемУч", "ОУСистемаКоординат",
                              "ИУЧастиСК", "УУЧастиСК", "ОЧЧастиСК", "ИДСистемыКоординат", "ОУНаименованиеУ",
                              "ОУНомКадКвар", "ИУНомерКвартала", "УУНомерКвартала", "ОУНомераЗемУч",
                              "ОУКатегорияЗемель", "ОУВидИспользования", "ОУВидИспользованияXML", "ОУАдрес"};
    int present = 0;
    for (int set = 1; set <= 4; ++set) {
        SCOPED_TRACE(set);
        const ОписанияЗакладок& f = ХранимыеЗакладки(set);
        for (const QString& key : правила) {
            const qsizetype d = f.ЗаклИмя.indexOf(key);
            if (d < 0)
                continue;
            ++present;
            EXPECT_FALSE(f.ЗаклПутьИмпортаСтарый.at(d).isEmpty()) << key.toStdString();
        }
    }
    EXPECT_GE(present, 55);
}

}  // namespace
