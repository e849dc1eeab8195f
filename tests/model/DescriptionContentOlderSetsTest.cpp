// The description content of the field and column sets of the older generations (sets 1 to 4)
// and of both help-text sets: captions everywhere, XML paths that exist in the generation's
// schema (set 2: STD_MP V04, set 4: MP v06; sets 1 and 3 have none), lengths within the
// schema's facets, help texts that carry the schema's documentation, and a generation switch
// through the older sets that comes back to generation 8 unchanged.

#include <gtest/gtest.h>

#include "model/DescriptionBuilder.h"
#include "model/DescriptionTables.h"
#include "model/GenerationSwitch.h"
#include "model/SectionTable.h"
#include "model/XmlVersion.h"
#include "support/QtPrinters.h"
#include "SchemaPaths.h"

namespace {

struct OlderSet {
    int set;
    const char* schema;  // nullptr: no schema for the set's generations
};

void PrintTo(const OlderSet& s, std::ostream* os) { *os << "set " << s.set; }

// A case that switches the generation leaves the one of the start (8) in force when it ends,
// with the flag of the formed parts' section as the switch to 8 at start-up leaves it, so that
// the cases after it, in whatever order, find the tables as the program starts with them.
struct OlderSetsGenerationEightAfter {
    ~OlderSetsGenerationEightAfter() {
        УстановитьВерсиюXML(8);
        ИзменитьВерсиюXML();
        УстановитьПовторяемостьРаздела(РазделОбразуемыеЧасти, true);
    }
};

class OlderSets : public testing::TestWithParam<OlderSet> {
protected:
    static void SetUpTestSuite() {
        УстановитьВерсиюXML(8);
        ЗагрузитьОписанияРазделов(QString());
    }
    const ОписанияЗакладок& fields() const { return ХранимыеЗакладки(GetParam().set); }
    const ОписанияГраф& columns() const { return ХранимыеГрафы(GetParam().set); }
    SchemaPaths schema() const {
        return GetParam().schema ? SchemaPaths::read({QString::fromUtf8(GetParam().schema)}) : SchemaPaths();
    }
};

TEST_P(OlderSets, EveryFieldThatTakesAValueAndEveryVisibleColumnHasACaption) {
    const ОписанияЗакладок& f = fields();
    ASSERT_GT(f.size(), 400);
    for (int d = 0; d < f.size(); ++d) {
        if (!takesValue(f.ЗаклВид.at(d)))
            continue;
        SCOPED_TRACE(f.ЗаклИмя.at(d).toStdString());
        EXPECT_FALSE(f.ЗаклНадпись.at(d).trimmed().isEmpty());
    }
    const ОписанияГраф& g = columns();
    for (int c = 0; c < g.size(); ++c) {
        if (g.ГрафШирина.at(c).toInt() <= 0)
            continue;
        SCOPED_TRACE((g.ГрафТаблица.at(c) + " " + g.ГрафИмя.at(c)).toStdString());
        EXPECT_FALSE(g.ГрафНадпись.at(c).trimmed().isEmpty());
    }
}

TEST_P(OlderSets, PathsExistInTheGenerationsSchemaAndLengthsStayWithinItsFacets) {
    const ОписанияЗакладок& f = fields();
    const ОписанияГраф& g = columns();
    if (!GetParam().schema) {
        // No schema of these generations is at hand: the set names no path at all.
        for (int d = 0; d < f.size(); ++d)
            EXPECT_TRUE(f.ЗаклПутьXML.at(d).isEmpty()) << f.ЗаклИмя.at(d).toStdString();
        for (int c = 0; c < g.size(); ++c)
            EXPECT_TRUE(g.ГрафПутьXML.at(c).isEmpty()) << g.ГрафИмя.at(c).toStdString();
        return;
    }
    const SchemaPaths s = schema();
    if (!s.loaded)
        GTEST_SKIP() << "registry paths not found under " << pathsDir().toStdString();
    int paths = 0;
    for (int d = 0; d < f.size(); ++d) {
        SCOPED_TRACE(f.ЗаклИмя.at(d).toStdString());
        const QStringList own = alternatives(f.ЗаклПутьXML.at(d));
        for (const QString& path : own) {
            EXPECT_TRUE(s.tails.contains(path)) << path.toStdString();
            ++paths;
        }
        const QString max = f.ЗаклМаксДлина.at(d);
        if (!max.isEmpty() && own.size() == 1 && s.maxLength.contains(own.first())) {
            EXPECT_LE(max.toInt(), s.maxLength.value(own.first())) << own.first().toStdString();
        }
    }
    EXPECT_GT(paths, 70) << "the set says where most values of the plan go";
    for (int c = 0; c < g.size(); ++c) {
        const QString path = g.ГрафПутьXML.at(c);
        if (path.isEmpty())
            continue;
        SCOPED_TRACE((g.ГрафТаблица.at(c) + " " + g.ГрафИмя.at(c)).toStdString());
        const int t = int(f.ЗаклИмя.indexOf(g.ГрафТаблица.at(c)));
        ASSERT_GE(t, 0);
        // Several paths of a column are alternatives (the kinds of a client).
        for (const QString& one : alternatives(path))
            EXPECT_TRUE(pathBelowARow(s, alternatives(f.ЗаклПутьXML.at(t)), one)) << one.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, OlderSets,
                         testing::Values(OlderSet{1, nullptr}, OlderSet{2, "STD_MP_V04"}, OlderSet{3, nullptr},
                                         OlderSet{4, "MP_v06"}),
                         [](const testing::TestParamInfo<OlderSet>& info) {
                             return "Set" + std::to_string(info.param.set);
                         });

TEST(OlderSetPaths, TitleSheetAndFormedPlotsOfGenerationFourFollowItsOwnSchema) {
    УстановитьВерсиюXML(8);
    ЗагрузитьОписанияРазделов(QString());
    const ОписанияЗакладок& f = ХранимыеЗакладки(2);
    auto path = [&](const char* key) { return f.ЗаклПутьXML.value(int(f.ЗаклИмя.indexOf(QString::fromUtf8(key)))); };
    EXPECT_EQ(path("КРНаименование"), "/Title/Reason");
    EXPECT_EQ(path("КИАттестат"), "/Title/Contractor/N_Certificate");
    EXPECT_EQ(path("КИДатаПроведения"), "/Title/Contractor/@Date");
    EXPECT_EQ(path("ОУНомКадКвар"), "/Package/FormParcels/NewParcel/CadastralBlock");
    EXPECT_EQ(path("ИДГеоОснова"), "/Input_Data/Geodesic_Bases");
    const ОписанияЗакладок& six = ХранимыеЗакладки(4);
    auto path6 = [&](const char* key) {
        return six.ЗаклПутьXML.value(int(six.ЗаклИмя.indexOf(QString::fromUtf8(key))));
    };
    EXPECT_EQ(path6("КИАттестат"), "/GeneralCadastralWorks/Contractor/NCertificate");
    EXPECT_EQ(path6("ОУСистемаКоординат"), "/Package/FormParcels/NewParcel/EntitySpatial/@EntSys");
    // Set 4 takes the generation's own edition of a dictionary.
    EXPECT_EQ(six.ЗаклСправочник.value(int(six.ЗаклИмя.indexOf("ОУВидИспользованияВидНовый"))), "dAllowedUse");
}

// ---- Help texts ----

TEST(HelpTextContent, BothSetsHaveTheirRecordsInOrder) {
    УстановитьВерсиюXML(8);
    ЗагрузитьОписанияРазделов(QString());
    const НаборПодсказок& one = ХранимыеПодсказки(1);
    const НаборПодсказок& two = ХранимыеПодсказки(2);
    ASSERT_EQ(one.size(), 194);
    ASSERT_EQ(two.size(), 223);
    for (const НаборПодсказок* set : {&one, &two}) {
        QSet<QString> keys;
        for (int i = 0; i < set->size(); ++i) {
            const QString key = set->ПодскИмя.at(i);
            EXPECT_FALSE(set->ПодскТекст.at(i).trimmed().isEmpty()) << key.toStdString();
            EXPECT_FALSE(set->ПодскТекст.at(i).contains('\t'));
            if (!key.isEmpty()) {
                EXPECT_FALSE(keys.contains(key)) << "twice: " << key.toStdString();
                keys << key;
            }
        }
    }
    EXPECT_EQ(one.ПодскРаздел.first(), "ТитульныйЛист");
    EXPECT_EQ(one.ПодскИмя.first(), "");
    EXPECT_EQ(one.ПодскИмя.at(1), "КРНаименование");
    EXPECT_EQ(one.ПодскИмя.last(), "XMLВложПапка");
    EXPECT_EQ(two.ПодскИмя.last(), "XMLВложПапка");
    // Column texts name their table's caption; the owner of a few is the table field.
    const int name = int(one.ПодскИмя.indexOf("ЗакНаим"));
    ASSERT_GE(name, 0);
    EXPECT_EQ(one.ПодскРаздел.at(name), "КРЗаказчикТ");
    EXPECT_EQ(one.ПодскНадписьТаблицы.at(name), "! 3. Сведения о заказчике кадастровых работ");
    EXPECT_EQ(one.ПодскТекст.at(int(one.ПодскИмя.indexOf("ЗакДата"))), "Заполняется обязательно.");
    for (const НаборПодсказок* set : {&one, &two}) {
        const QString text = set->ПодскТекст.at(int(set->ПодскИмя.indexOf("УУТипСмежника")));
        EXPECT_TRUE(text.contains("Полное описание границы смежного участка")) << text.toStdString();
    }
}

TEST(HelpTextContent, TheTextOfAFieldWithAPathCarriesTheSchemasDocumentation) {
    УстановитьВерсиюXML(8);
    ЗагрузитьОписанияРазделов(QString());
    const SchemaPaths v08 = SchemaPaths::read({"MP_v08"});
    if (!v08.loaded)
        GTEST_SKIP() << "registry paths not found under " << pathsDir().toStdString();
    const НаборПодсказок& help = ХранимыеПодсказки(2);
    const ОписанияЗакладок& f = ХранимыеЗакладки(5);
    int checked = 0;
    for (int i = 0; i < help.size(); ++i) {
        const int d = int(f.ЗаклИмя.indexOf(help.ПодскИмя.at(i)));
        if (help.ПодскИмя.at(i).isEmpty() || d < 0)
            continue;
        const QStringList paths = alternatives(f.ЗаклПутьXML.at(d));
        if (paths.isEmpty() || v08.documentation.value(paths.first()).isEmpty())
            continue;
        SCOPED_TRACE(help.ПодскИмя.at(i).toStdString());
        EXPECT_TRUE(help.ПодскТекст.at(i).contains(v08.documentation.value(paths.first())));
        ++checked;
    }
    EXPECT_GT(checked, 30);
}

TEST(HelpTextContent, TheGenerationDecidesWhichSetTheHintPanelReads) {
    const OlderSetsGenerationEightAfter restore;
    УстановитьВерсиюXML(8);
    ЗагрузитьОписанияРазделов(QString());
    УстановитьВерсиюXML(5);
    ИзменитьВерсиюXML();
    EXPECT_EQ(ТекущиеПодсказки(), ХранимыеПодсказки(1));
    УстановитьВерсиюXML(6);
    ИзменитьВерсиюXML();
    EXPECT_EQ(ТекущиеПодсказки(), ХранимыеПодсказки(2));
}

TEST(OlderSetSwitch, EightToSixToFourToEightRestoresEveryTable) {
    const OlderSetsGenerationEightAfter restore;
    УстановитьВерсиюXML(8);
    ЗагрузитьОписанияРазделов(QString());
    ИзменитьВерсиюXML();
    const ОписанияЗакладок fields = ТекущиеЗакладки();
    const НаборПодсказок help = ТекущиеПодсказки();
    for (int generation : {6, 4}) {
        УстановитьВерсиюXML(generation);
        ИзменитьВерсиюXML();
        EXPECT_EQ(ТекущиеЗакладки().ЗаклНадпись, ХранимыеЗакладки(НаборОписанийВерсии(generation)).ЗаклНадпись);
        EXPECT_EQ(ТекущиеЗакладки().ЗаклПутьXML, ХранимыеЗакладки(НаборОписанийВерсии(generation)).ЗаклПутьXML);
    }
    УстановитьВерсиюXML(8);
    ИзменитьВерсиюXML();
    EXPECT_EQ(ТекущиеЗакладки(), fields);
    EXPECT_EQ(ТекущиеПодсказки(), help);
}

}  // namespace
