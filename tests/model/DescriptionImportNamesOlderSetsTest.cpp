// Item 18 of the field sets of generations 04, 05 and 06 (sets 2 to 4): the names of the 2015
// extracts that hold a field's value exist in the extract schemas, and the fields the
// importer of those extracts reads carry the names it expects, generation by generation.

#include <gtest/gtest.h>

#include "model/DescriptionBuilder.h"
#include "model/DescriptionTables.h"
#include "model/XmlVersion.h"
#include "support/QtPrinters.h"
#include "SchemaPaths.h"

namespace {

namespace import_names_older_test {

class ImportNamesOfOlderSets : public testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() {
        УстановитьВерсиюXML(8);
        ЗагрузитьОписанияРазделов(QString());
        s_extracts = extractSchemaPaths();
    }
    const ОписанияЗакладок& fields() const { return ХранимыеЗакладки(GetParam()); }
    static inline SchemaPaths s_extracts;
};

}  // namespace import_names_older_test

using import_names_older_test::ImportNamesOfOlderSets;

TEST_P(ImportNamesOfOlderSets, EveryNameExistsInTheExtractSchemas) {
    if (!s_extracts.loaded)
        GTEST_SKIP() << "registry paths not found under " << pathsDir().toStdString();
    EXPECT_GE(expectImportNamesInExtracts(fields(), s_extracts), 20)
        << "the set names the extract elements of most imported fields";
}

// The names the importer relies on, by generation: set 2 is generation 04, set 3 is 05, set 4
// is 06; "" where the generation's set has no such name (or no such field).
TEST_P(ImportNamesOfOlderSets, FieldsTheImporterReadsCarryTheirNames) {
    struct Row {
        const char* key;
        const char* names[3];  // sets 2, 3, 4
    };
    const char* const cn = "@CadastralNumber";
    const char* const areas = "Areas,Area";
    const char* const sys = "Entity_Spatial/@Ent_Sys,EntitySpatial/@EntSys";
    const Row rows[] = {
        {"ОУЛесР", {"NaturalObjects", "NaturalObjects", "NaturalObjects"}},
        {"ОУКадастрНомерЗдания", {"InnerCadastralNumbers", "", ""}},
        {"УУВходящийВЕЗП", {cn, cn, cn}},
        {"ОУСведСмеж", {"ParcelNeighbours", "ParcelNeighbours", "ParcelNeighbours"}},
        {"УУСмежные", {"ParcelNeighbours", "ParcelNeighbours", "ParcelNeighbours"}},
        {"ОУПлощадьЗемУч", {areas, areas, areas}},
        {"ОбразЧастиПлощадь", {areas, areas, ""}},
        {"ОУСистемаКоординат", {sys, sys, sys}},
        {"ИДСистемыКоординат", {"", "Coord_System,Coord_Systems,CoordSystems", "Coord_System,Coord_Systems,CoordSystems"}},
        {"ОУНомерЧастиЗемУч", {"SubParcels", "SubParcels", "SubParcels"}},
        {"ОУНомКадКвар", {cn, cn, cn}},
        {"ОУНомераЗемУч", {"Prev_CadastralNumbers,PrevCadastralNumbers", "Prev_CadastralNumbers,PrevCadastralNumbers",
                           "Prev_CadastralNumbers,PrevCadastralNumbers"}},
        {"ОУИныеСведения", {"Encumbrances", "Encumbrances", "Encumbrances"}},
        {"ОУКатегорияЗемель", {"Category", "Category", "Category"}},
        {"ОУВидИспользованияВид", {"Utilization", "Utilization", "Utilization"}},
        {"ОУАдрес", {"Location/Address", "Location/Address", "Location/Address"}},
        {"ОУНомерЗемУч", {cn, cn, cn}},
        {"ОУДопНаименованиеУ", {"@AdditionalName", "", ""}},
        {"ОУКадНомОКС", {"", "InnerCadastralNumbers", "InnerCadastralNumbers"}},
        {"ОУВидИспользованияВидНовый", {"", "", "Utilization"}},
    };
    const ОписанияЗакладок& f = fields();
    const int column = GetParam() - 2;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        const int d = int(f.ЗаклИмя.indexOf(QString::fromUtf8(row.key)));
        const QString expected = QString::fromUtf8(row.names[column]);
        if (d < 0) {
            EXPECT_TRUE(expected.isEmpty()) << "the set lacks the field";
            continue;
        }
        EXPECT_EQ(f.ЗаклИменаИмпорта.at(d), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, ImportNamesOfOlderSets, testing::Values(2, 3, 4),
                         [](const testing::TestParamInfo<int>& info) { return "Set" + std::to_string(info.param); });

}  // namespace
