// The registry schemas as the writers read them: every XML path of the description exists,
// children come in the schema's order, tables find their row element, types and fixed
// values are known; the shipped schema sets are the registry's files unchanged.

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include "ExportFixture.h"

#include "export/PlanXmlWriter.h"
#include "export/SchemaModel.h"
#include "export/ShippedSchemas.h"
#include "model/DescriptionBuilder.h"
#include "model/DescriptionTables.h"
#include "model/GenerationSwitch.h"
#include "model/XmlVersion.h"

namespace {

class SchemaModelTest : public ExportFixture {
protected:
    const SchemaModel& mp = shippedSchemaModel(kSchemaMP08);
};

// Keeps the order of the children, which the comparisons below rely on.
QStringList names(const SchemaNode& node) {
    QStringList list;
    for (const SchemaChild& c : node.children)
        list << c.name;
    return list;
}

TEST_F(SchemaModelTest, EveryDescriptionPathExists) {
    // Fatal, because without a loaded schema every path below would fail and bury the real cause.
    ASSERT_TRUE(mp.isLoaded()) << mp.error().toStdString();
    // Counted so that loops which find nothing to look at cannot pass; the lower bounds at the end
    // check them.
    int fields = 0, columns = 0;
    for (int d = 0; d < ЧислоЗакладок(); ++d)
        for (const QString& path : fieldPaths(d)) {
            EXPECT_TRUE(mp.exists(path)) << ЗаклИмя(d).toStdString() << " " << path.toStdString();
            ++fields;
        }
    for (int d = 0; d < ЧислоЗакладок(); ++d) {
        if (ЗаклВид(d) != "Таблица" || ЗаклПутьXML(d).isEmpty())
            continue;
        // The table's first path is its element; the columns' paths are relative to a row below
        // it.
        const QString table = fieldPaths(d).first();
        const std::optional<int> first = НомерНачальныйТаблицы(ЗаклИмя(d));
        // A table's columns stand together, so the walk ends at the first column of another table.
        // A table without a first column starts at ЧислоГраф() and is passed over.
        for (int c = first.value_or(ЧислоГраф()); c < ЧислоГраф() && ГрафТаблица(c) == ЗаклИмя(d); ++c) {
            if (ГрафПутьXML(c).isEmpty())
                continue;
            // The row element: the table element's repeated child, or where it has several (the
            // kinds of parts) the one a row chooses; each of the column's alternative paths
            // exists below one of them.
            QStringList rows{mp.rowElement(table)};
            // An empty answer means there is no single row element. All children that may occur
            // other than once are then candidates; unbounded ones, with maxOccurs -1, are among
            // them.
            if (rows.first().isEmpty()) {
                rows.clear();
                for (const SchemaChild& child : mp.node(table).children)
                    if (child.maxOccurs != 1)
                        rows << child.name;
            }
            if (table.endsWith("/Borders"))
                rows = QStringList{"Border"};
            // A column may hold several paths parted by spaces. Each must be found, but under any
            // one of the candidate rows; which row it was does not matter.
            for (const QString& alternative : ГрафПутьXML(c).split(' ', Qt::SkipEmptyParts)) {
                bool found = false;
                // The alternative is appended without a separator, so it has to bring its own
                // leading slash or other mark.
                for (const QString& row : rows)
                    found = found || mp.exists(table + (row.isEmpty() ? QString() : "/" + row) + alternative);
                EXPECT_TRUE(found) << ГрафИмя(c).toStdString() << " " << table.toStdString() << " "
                                   << rows.join(",").toStdString() << " " << alternative.toStdString();
            }
            ++columns;
        }
    }
    EXPECT_GT(fields, 120);
    EXPECT_GT(columns, 40);
}

TEST_F(SchemaModelTest, ChildrenInSchemaOrderWithOccurrences) {
    EXPECT_EQ(names(mp.node("/MP")).mid(0, 4), (QStringList{"Package", "GeneralCadastralWorks", "InputData", "Survey"}));
    const SchemaNode& package = mp.node("/MP/Package");
    // The kinds of work in a package exclude one another, so each child has to be marked as part
    // of a choice.
    for (const SchemaChild& c : package.children)
        EXPECT_TRUE(c.inChoice) << c.name.toStdString();
    const SchemaChild* parcel = mp.node("/MP/Package/FormParcels").child("NewParcel");
    ASSERT_TRUE(parcel);
    // -1 stands for an unbounded number, so code that compares maxOccurs must not take it for a
    // small limit.
    EXPECT_EQ(parcel->maxOccurs, -1);
    EXPECT_EQ(mp.node("/MP").requiredAttributes,
              (QStringList{"GUID", "Version", "NameSoftware", "VersionSoftware"}));
    // A group reference brings its elements (the engineer's name).
    EXPECT_EQ(names(mp.node("/MP/GeneralCadastralWorks/Contractor")).mid(0, 3),
              (QStringList{"FamilyName", "FirstName", "Patronymic"}));
}

TEST_F(SchemaModelTest, RowElementsTypesAndFixedValues) {
    EXPECT_EQ(mp.rowElement("/MP/InputData/MeansSurvey"), "MeanSurvey");
    EXPECT_EQ(mp.rowElement("/MP/Package/FormParcels/NewParcel/Contours"), "NewContour");
    EXPECT_EQ(mp.node("/MP/GeneralCadastralWorks/@DateCadastral").baseType, "date");
    EXPECT_TRUE(mp.node("/MP/GeneralCadastralWorks/@DateCadastral").attribute);
    EXPECT_EQ(mp.node("/MP/GeneralCadastralWorks/Reason").maxLength, 4000);
    EXPECT_EQ(mp.node("/MP/Package/FormParcels/NewParcel/Area/Unit").fixedValue, "055");
    EXPECT_EQ(mp.node("/MP/Package/FormParcels/NewParcel/Area/Inaccuracy").baseType, "decimal");
    // Paths that are not there must be refused, for elements and attributes alike; otherwise the
    // test of the description's paths would prove nothing.
    EXPECT_FALSE(mp.exists("/MP/Package/NoSuchElement"));
    EXPECT_FALSE(mp.exists("/MP/@NoSuchAttribute"));
    const SchemaModel& scheme = shippedSchemaModel(kSchemaParcels01);
    ASSERT_TRUE(scheme.isLoaded());
    EXPECT_TRUE(scheme.exists("/SchemaParcels/NewParcels/NewParcel/Entity_Spatial/Spatial_Element/Spelement_Unit/NewOrdinate/@X"));
}

TEST(ShippedSchemas, AreTheRegistrysFilesUnchanged) {
    const QString registry = QString::fromUtf8(TESSERA_SHARED_DIR) + "/registry/schemas/";
    // The registry's folder lies outside the tests' own data, so its absence skips the test
    // instead of failing it.
    if (!QDir(registry).exists())
        GTEST_SKIP() << "the registry's schemas (../shared) are not here";
    for (const ShippedSchema& schema : {kSchemaMP08, kSchemaMP06, kSchemaSTD_MP04, kSchemaParcels01}) {
        const QDir shipped(QFileInfo(shippedSchemaFile(schema)).absolutePath());
        const QStringList files = QDir(registry + schema.set).entryList({"*.xsd"}, QDir::Files);
        // The lists of names are compared first: a file shipped in excess would go unnoticed in
        // the loop below, which walks the registry's names only.
        EXPECT_EQ(shipped.entryList({"*.xsd"}, QDir::Files), files);
        for (const QString& name : files) {
            QFile a(registry + schema.set + "/" + name), b(shipped.filePath(name));
            // Opened without text mode, so the comparison is byte for byte and a changed line
            // ending counts as a difference.
            ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
            EXPECT_EQ(a.readAll(), b.readAll()) << name.toStdString();
        }
    }
}

}  // namespace

namespace {

// A node handed out stays as it was while many more are read after it (the writers keep one
// while they look up its children).
TEST(SchemaModelNodes, StayValidWhileOthersAreRead) {
    // A model of its own, loaded here, so that no node has been read from it before area is taken.
    SchemaModel model;
    ASSERT_TRUE(model.load(shippedSchemaFile(kSchemaSTD_MP04))) << model.error().toStdString();
    const SchemaNode& area = model.node("/STD_MP/Package/FormParcels/NewParcel/Area");
    ASSERT_TRUE(area.found);
    // A copy made before the walk. Reading the names through the same reference afterwards shows
    // whether the node moved or changed meanwhile.
    const QStringList before = names(area);
    QStringList walk{"/STD_MP"};
    // The list grows while it is walked, level by level, hence the index instead of iterators,
    // which appending could invalidate. The limit of 3000 ends the walk even where elements nest
    // without end.
    for (int i = 0; i < walk.size() && i < 3000; ++i)
        for (const SchemaChild& c : model.node(walk[i]).children)
            walk << walk[i] + "/" + c.name;
    // Makes sure that many nodes really were read; after a handful the reference could hold by
    // luck.
    EXPECT_GT(walk.size(), 1000);
    EXPECT_EQ(names(area), before);
    // Spelled as the schema has it; a corrected spelling would not find the child.
    EXPECT_TRUE(area.child("Innccuracy"));
}

}  // namespace
