// The description content of field and column set 5 ("Версия 08"): XML paths that exist
// in the boundary plan schema, import paths and names that exist in the extract schemas,
// classifiers that exist, captions where a value is taken, the records fixed in full, and
// the rules every column set keeps.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <array>

#include "model/DescriptionBuilder.h"
#include "model/DescriptionTables.h"
#include "model/XmlVersion.h"
#include "support/QtPrinters.h"
#include "SchemaPaths.h"

namespace {

// Parcel path of the older extract layout. Item 13 of a field is this prefix plus a suffix that
// starts with a slash, so the constant must end without one: with "/Areas" it gives
// ".../Parcels/Parcel/Areas". The prefix test and the rows of expected records both build on it,
// so a change here moves both.
const QString kOlderPrefix = QStringLiteral(
    "/Package/Federal/Cadastral_Regions/Cadastral_Region/Cadastral_Districts/Cadastral_District/"
    "Cadastral_Blocks/Cadastral_Block/Parcels/Parcel");
// Parcel path of the second layout, used for item 16. The blocks stand directly under Package
// here, without the region and district levels of the older prefix, so the two constants can't be
// swapped.
const QString kSecondPrefix = QStringLiteral("/Package/Cadastral_Blocks/Cadastral_Block/Parcels/Parcel");

// Fixture that gives the tests read access to the stored tables of set 5 and to four groups of
// schema paths. The paths are static and shared by the whole suite, so a test must leave them
// unchanged. Tests of the description rules need no schema and run even where the path registries
// are absent; tests that compare with a schema skip themselves there.
class DescriptionContentSet5 : public ::testing::Test {
protected:
    // GoogleTest calls this once before the first test of the suite, so the descriptions and the
    // registries are not loaded again for each test. The program tables are global state, which is
    // why the generation is set explicitly instead of relying on what an earlier suite left in
    // force.
    static void SetUpTestSuite() {
        УстановитьВерсиюXML(8);
        ЗагрузитьОписанияРазделов(QString());
        s_plan = SchemaPaths::read({"MP_v08"});
        // The five older extract schemas go into one object, because item 13 describes a layout
        // they share. The second layout is kept apart in its own object, so that a path of one
        // layout can't pass as a path of the other.
        s_older = SchemaPaths::read({"V03_STD_Region_Cadastr_KV", "V04_STD_Region_Cadastr_KV",
                                     "V05_STD_KPT", "V06_STD_KPT", "V07_STD_KPT"});
        s_second = SchemaPaths::read({"V08_STD_KPT"});
        s_extracts = extractSchemaPaths();
    }

    // Runs before each test. A fatal failure here keeps the test body from running, so a wrong
    // record count is reported as such and not as a flood of shifted records. Adding or removing a
    // field or column of set 5 means changing the number here too.
    void SetUp() override {
        ASSERT_EQ(fields().size(), 497);
        ASSERT_EQ(columns().size(), 369);
    }

    // Asks for the stored set by its number, not for the tables currently in force, and returns a
    // reference, so the repeated calls in the loops below copy nothing.
    static const ОписанияЗакладок& fields() { return ХранимыеЗакладки(5); }
    static const ОписанияГраф& columns() { return ХранимыеГрафы(5); }

    // Index of the first field with exactly this key, case included, or -1 when there is none.
    // Callers use both outcomes: most assert that the index is not negative before they pass it to
    // at(), while the column rules expect -1 to prove that a column key is not a field key.
    static int field(const QString& key) { return int(fields().ЗаклИмя.indexOf(key)); }
    static int column(const QString& table, const QString& key) {
        const ОписанияГраф& g = columns();
        for (int c = 0; c < g.size(); ++c)
            if (g.ГрафТаблица.at(c) == table && g.ГрафИмя.at(c) == key)
                return c;
        return -1;
    }

    // All four groups must be loaded, even for a test that reads just one of them. A partly
    // present registry directory therefore skips every schema test of this suite together.
    static bool haveSchemas() {
        return s_plan.loaded && s_older.loaded && s_second.loaded && s_extracts.loaded;
    }

    // Inline static members are defined here in the class, so no separate definition is needed.
    // They are default-constructed at first and filled by SetUpTestSuite.
    static inline SchemaPaths s_plan;
    static inline SchemaPaths s_older;
    static inline SchemaPaths s_second;
    static inline SchemaPaths s_extracts;
};

// ---- XML paths (item 8 of fields, item 10 of columns) ----

TEST_F(DescriptionContentSet5, EveryFieldPathNamesAnElementOrAttributeOfThePlanSchema) {
    // Missing registries lead to a skip and not to a failure, so the suite can run on a machine
    // without them. The skip leaves the test body at once, before any path is looked up.
    if (!haveSchemas())
        GTEST_SKIP() << "registry paths not found under " << pathsDir().toStdString();
    const ОписанияЗакладок& f = fields();
    int paths = 0;
    for (int d = 0; d < f.size(); ++d) {
        SCOPED_TRACE(f.ЗаклИмя.at(d).toStdString());
        for (const QString& path : alternatives(f.ЗаклПутьXML.at(d))) {
            EXPECT_TRUE(s_plan.tails.contains(path)) << path.toStdString();
            // Counts alternatives and not fields: a field that names two paths adds two.
            ++paths;
        }
    }
    // The loop alone would also pass on a set whose paths had all been lost, since there would be
    // nothing to look up. The lower bound makes such a loss fail.
    EXPECT_GT(paths, 100) << "set 5 describes where most values of the plan go";
}

TEST_F(DescriptionContentSet5, EveryColumnPathNamesAnElementBelowARowOfItsTable) {
    if (!haveSchemas())
        GTEST_SKIP() << "registry paths not found under " << pathsDir().toStdString();
    const ОписанияГраф& g = columns();
    for (int c = 0; c < g.size(); ++c) {
        const QString path = g.ГрафПутьXML.at(c);
        // Many columns name no path and are legal without one, so they are left out before the
        // table's path is demanded.
        if (path.isEmpty())
            continue;
        SCOPED_TRACE((g.ГрафТаблица.at(c) + " " + g.ГрафИмя.at(c)).toStdString());
        // Alternatives only where the table's rows are of several kinds (the parts of a plot:
        // a formed part's designation, a changed part's account number).
        EXPECT_LE(alternatives(path).size(), 2);
        // A column path is relative to a row of its table, so the table's own field has to be
        // found first. For example, "/Area/Area" of ИРТППлощадьЗемУч means nothing without the
        // path held by the field ИРТочностьПлощади.
        const int t = field(g.ГрафТаблица.at(c));
        ASSERT_GE(t, 0);
        const QStringList tablePaths = alternatives(fields().ЗаклПутьXML.at(t));
        EXPECT_FALSE(tablePaths.isEmpty()) << "a column path needs the path of its table";
        for (const QString& alternative : alternatives(path)) {
            // Checks the form before the lookup: any number of element steps, then at most one
            // attribute, which must come last. "/ConditionPoint/Mark/NetworkPoints" and
            // "/@CadastralNumber" match; "PName" without its slash and "/@Date/Year" with a step
            // after the attribute do not.
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^(/[A-Za-z_][A-Za-z0-9_]*)*(/@[A-Za-z_][A-Za-z0-9_]*)?$"))
                            .match(alternative).hasMatch())
                << alternative.toStdString();
            const bool found = pathBelowARow(s_plan, tablePaths, alternative);
            EXPECT_TRUE(found) << "no row element of " << tablePaths.join(' ').toStdString() << " holds "
                               << alternative.toStdString();
        }
    }
}

TEST_F(DescriptionContentSet5, MaximumLengthsStayWithinTheSchemaFacets) {
    if (!haveSchemas())
        GTEST_SKIP() << "registry paths not found under " << pathsDir().toStdString();
    const ОписанияЗакладок& f = fields();
    for (int d = 0; d < f.size(); ++d) {
        // An empty item states no limit and is left out. A value that is present must be a
        // positive whole number.
        const QString max = f.ЗаклМаксДлина.at(d);
        if (max.isEmpty())
            continue;
        SCOPED_TRACE(f.ЗаклИмя.at(d).toStdString());
        bool ok = false;
        const int value = max.toInt(&ok);
        // Fatal on purpose of the comparison below, which needs a real number: text that is not a
        // number would turn into 0 and stay within any facet. The first bad value ends the test,
        // so later records are not looked at in that run.
        ASSERT_TRUE(ok && value > 0) << max.toStdString();
        const QStringList paths = alternatives(f.ЗаклПутьXML.at(d));
        // The comparison needs one path whose schema type has a length facet. With several
        // alternatives there is no single facet to hold the value to, so such fields are checked
        // for a positive number alone.
        if (paths.size() == 1 && s_plan.maxLength.contains(paths.first())) {
            // The description may be stricter than the schema but not looser. ОУНомКадКвар allows
            // 13 characters, so this passes if the facet of its CadastralBlock path is 13 or more.
            EXPECT_LE(value, s_plan.maxLength.value(paths.first())) << paths.first().toStdString();
        }
    }
    // Column lengths are checked for being positive numbers and are not compared with the schema.
    const ОписанияГраф& g = columns();
    for (int c = 0; c < g.size(); ++c) {
        const QString max = g.ГрафМаксДлина.at(c);
        if (max.isEmpty())
            continue;
        SCOPED_TRACE(g.ГрафИмя.at(c).toStdString());
        bool ok = false;
        // The order of the operands matters: toInt must run first, because it is the call that
        // sets the flag read after it. With the flag in front, the expression would stop at its
        // initial false.
        EXPECT_TRUE(max.toInt(&ok) > 0 && ok) << max.toStdString();
    }
}

// ---- Import paths and names (items 13, 16 and 18) ----

TEST_F(DescriptionContentSet5, OlderLayoutImportPathsExistInTheOlderExtracts) {
    if (!haveSchemas())
        GTEST_SKIP() << "registry paths not found under " << pathsDir().toStdString();
    const ОписанияЗакладок& f = fields();
    int checked = 0;
    for (int d = 0; d < f.size(); ++d) {
        const QString path = f.ЗаклПутьИмпортаСтарый.at(d);
        if (path.isEmpty())
            continue;
        SCOPED_TRACE(f.ЗаклИмя.at(d).toStdString());
        ASSERT_TRUE(path.startsWith('/'));
        // Tells the two forms of item 13 apart by counting slashes: "/Coord_Systems" has one,
        // while the parcel prefix alone has ten and "/Areas" after it makes eleven.
        if (path.count('/') == 1) {
            // A single step is looked up with the root as its parent and so never reaches below
            // the parcel; the description keeps it for the tables of coordinate systems and
            // of buildings (Coord_Systems, InnerCadastralNumbers).
            EXPECT_TRUE(s_extracts.endsWith(path)) << path.toStdString();
            continue;
        }
        // Both checks are needed. The prefix shows that the path belongs to the parcel in the
        // older layout, and the lookup shows that the part after the prefix exists there as well.
        EXPECT_TRUE(path.startsWith(kOlderPrefix)) << path.toStdString();
        EXPECT_TRUE(s_older.tails.contains(path)) << path.toStdString();
        // Single-step paths have left the loop body by now, so the minimum below counts full
        // parcel paths alone.
        ++checked;
    }
    EXPECT_GE(checked, 20);
}

TEST_F(DescriptionContentSet5, SecondGenerationImportPathsExistInTheSecondGenerationPlan) {
    if (!haveSchemas())
        GTEST_SKIP() << "registry paths not found under " << pathsDir().toStdString();
    // The helper takes the fields and the second-layout paths and returns a number that must reach
    // 20, so a set that had lost its item 16 values can't pass unnoticed.
    EXPECT_GE(expectSecondPathsIn(fields(), s_second), 20);
}

TEST_F(DescriptionContentSet5, ImportNamesExistInTheExtractSchemas) {
    if (!haveSchemas())
        GTEST_SKIP() << "registry paths not found under " << pathsDir().toStdString();
    // Item 18 holds bare names and not full paths, so it is checked against the extract schemas as
    // a whole and not against one layout. The returned number again has a lower bound of 20.
    EXPECT_GE(expectImportNamesInExtracts(fields(), s_extracts), 20);
}

TEST_F(DescriptionContentSet5, FieldsThatTheImportersReadCarryTheirPathsAndNames) {
    // key, item 13 after the parcel prefix, item 16 after its prefix, item 18
    struct Row {
        const char* key;
        const char* older;
        const char* second;
        const char* names;
    };
    // The suffixes differ where the layouts do: ОУПлощадьЗемУч expects the older prefix plus
    // "/Areas", the second prefix plus "/Area", and the names "Areas,Area". Names are compared as
    // one string, so their order and the comma without a space count. An empty suffix states that
    // the field must have no path in that layout.
    const Row rows[] = {
        {"ОУНомКадКвар", "/@CadastralNumber", "/@CadastralNumber", "@CadastralNumber"},
        {"ОУНомерЗемУч", "/@CadastralNumber", "/@CadastralNumber", "@CadastralNumber"},
        {"ИУНомерКвартала", "/@CadastralNumber", "/@CadastralNumber", "@CadastralNumber"},
        {"УУНомерЗемУч", "/@CadastralNumber", "/@CadastralNumber", "@CadastralNumber"},
        {"ОбразЧастиКН", "/@CadastralNumber", "/@CadastralNumber", "@CadastralNumber"},
        {"ОУНомераЗемУч", "/Prev_CadastralNumbers", "", "Prev_CadastralNumbers,PrevCadastralNumbers"},
        {"ОУСистемаКоординат", "/Entity_Spatial/@Ent_Sys", "/Entity_Spatial/@Ent_Sys",
         "Entity_Spatial/@Ent_Sys,EntitySpatial/@EntSys"},
        {"ОЧЧастиСК", "/Entity_Spatial/@Ent_Sys", "/Entity_Spatial/@Ent_Sys",
         "Entity_Spatial/@Ent_Sys,EntitySpatial/@EntSys"},
        {"УУНомерЧастГр", "/SubParcels", "/SubParcels", "SubParcels"},
        {"ОУАдрес", "/Location/Address", "/Location/Address", "Location/Address"},
        {"ОУКатегорияЗемель", "/Category", "/Category", "Category"},
        {"ОУПлощадьЗемУч", "/Areas", "/Area", "Areas,Area"},
        {"УУПлощадьЗемУч", "/Areas", "/Area", "Areas,Area"},
        {"УУПлощадьКадастрЗемУ", "/Areas", "", "Areas,Area"},
        {"ОУВидИспользованияВидНовый", "/Utilization", "/Utilization", "Utilization"},
        {"ОУВидИспользованияВидДок", "/Utilization", "/Utilization", "Utilization"},
        {"ОУИныеСведения", "", "", "Encumbrances"},
        {"УУСмежные", "", "", "ParcelNeighbours"},
        {"ОУЛесР", "", "", "NaturalObjects"},
        {"УУВходящийВЕЗП", "", "", "@CadastralNumber"},
    };
    const ОписанияЗакладок& f = fields();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        const int d = field(QString::fromUtf8(row.key));
        // Fatal because at() must not be called with -1; a renamed key stops here with the key in
        // the trace.
        ASSERT_GE(d, 0);
        const QString older = QString::fromUtf8(row.older);
        const QString second = QString::fromUtf8(row.second);
        // An empty suffix stands for an empty item and not for the bare parcel prefix, hence the
        // choice before joining. ОУИныеСведения is such a case: both of its paths must be empty
        // while its name is "Encumbrances". Qt compares a null string and an empty one as equal,
        // so either form in the table passes.
        EXPECT_EQ(f.ЗаклПутьИмпортаСтарый.at(d), older.isEmpty() ? QString() : kOlderPrefix + older);
        EXPECT_EQ(f.ЗаклПутьИмпортаНовый.at(d), second.isEmpty() ? QString() : kSecondPrefix + second);
        EXPECT_EQ(f.ЗаклИменаИмпорта.at(d), QString::fromUtf8(row.names));
    }
    // Checked apart from the rows above because neither path lies below the parcel: the older one
    // is a single step, and the second one leaves the prefix at Cadastral_Block. Joining them to
    // the constants would give wrong expectations.
    const int systems = field("ИДСистемыКоординат");
    ASSERT_GE(systems, 0);
    EXPECT_EQ(f.ЗаклПутьИмпортаСтарый.at(systems), "/Coord_Systems");
    EXPECT_EQ(f.ЗаклПутьИмпортаНовый.at(systems), "/Package/Cadastral_Blocks/Cadastral_Block/Coord_System");
    EXPECT_EQ(f.ЗаклИменаИмпорта.at(systems), "Coord_System,Coord_Systems,CoordSystems");
    // The two tables of buildings also use a single-step path, so they can't be rows of the list
    // above either.
    for (const char* table : {"ИУКадастрНомерЗданияТабл", "УУКадастрНомерЗданияТабл"}) {
        const int d = field(QString::fromUtf8(table));
        ASSERT_GE(d, 0);
        EXPECT_EQ(f.ЗаклПутьИмпортаСтарый.at(d), "/InnerCadastralNumbers") << table;
        EXPECT_EQ(f.ЗаклИменаИмпорта.at(d), "InnerCadastralNumbers") << table;
    }
}

// ---- Classifiers and links (item 12 of fields, item 8 of columns) ----

TEST_F(DescriptionContentSet5, EveryNamedClassifierExists) {
    const НаборСправочников& full = СправочникиПолные();
    // Fatal, since with no classifiers loaded every lookup below would fail and hide the real
    // cause.
    ASSERT_FALSE(full.isEmpty());
    const ОписанияЗакладок& f = fields();
    int named = 0;
    for (int d = 0; d < f.size(); ++d) {
        // Item 12 names a classifier only for a "Комбо" field. Other kinds keep an editor name or
        // a field key in the same item, and looking those up as classifiers would fail.
        if (f.ЗаклВид.at(d) != "Комбо" || f.ЗаклСправочник.at(d).isEmpty())
            continue;
        SCOPED_TRACE(f.ЗаклИмя.at(d).toStdString());
        // A classifier counts as existing when it has at least one record, so a known name with
        // nothing to choose from fails too.
        EXPECT_FALSE(full.ЗаписиКлассификатора(f.ЗаклСправочник.at(d)).isEmpty())
            << f.ЗаклСправочник.at(d).toStdString();
        ++named;
    }
    const ОписанияГраф& g = columns();
    for (int c = 0; c < g.size(); ++c) {
        // Editor code "10" marks the columns whose item 8 is looked up as a classifier. With code
        // "20" the same item names a sub-dialog, as "dEncumbrance08" does for ОУХарЧасти, and in a
        // linking column it lists column keys, so neither is looked up here.
        if (g.ГрафРедактор.at(c) != "10" || g.ГрафСправочник.at(c).isEmpty())
            continue;
        SCOPED_TRACE(g.ГрафИмя.at(c).toStdString());
        EXPECT_FALSE(full.ЗаписиКлассификатора(g.ГрафСправочник.at(c)).isEmpty())
            << g.ГрафСправочник.at(c).toStdString();
        ++named;
    }
    // One counter serves fields and columns together, so the minimum applies to their sum.
    EXPECT_GE(named, 25);
}

TEST_F(DescriptionContentSet5, ItemTwelveNamesWhatTheFieldKindExpects) {
    // The names that an "Исправить" field may give in item 12. A field with a new editor fails
    // until its name is added here.
    const QSet<QString> editors = {"Clients", "Document", "DocumentAdress", "DocumentAdress08",
                                   "Encumbrance", "Requests_GZK_Realty", "Адрес05", "Адрес06",
                                   "dEncumbrance"};
    const ОписанияЗакладок& f = fields();
    for (int d = 0; d < f.size(); ++d) {
        const QString ref = f.ЗаклСправочник.at(d);
        const QString kind = f.ЗаклВид.at(d);
        if (ref.isEmpty())
            continue;
        SCOPED_TRACE(f.ЗаклИмя.at(d).toStdString());
        if (kind == "Исправить") {
            EXPECT_TRUE(editors.contains(ref)) << ref.toStdString();
        } else if (kind == "Текст" || kind == "ТекстН") {
            // The linked field that holds the electronic form stands before the field.
            const int linked = field(ref);
            // Needed beside the order check below: an unknown key gives -1, which is less than any
            // index and would pass as standing before the field. In the valid case ОУАдресЗемУч
            // names ОУАдрес, which must come earlier in the table.
            EXPECT_GE(linked, 0) << ref.toStdString();
            EXPECT_LT(linked, d);
        } else {
            // What remains must be a "Комбо" field, so item 12 filled in on a table or a file
            // field fails here.
            EXPECT_EQ(kind, "Комбо");
        }
    }
}

// ---- Captions ----

TEST_F(DescriptionContentSet5, EveryFieldThatTakesAValueHasACaption) {
    const ОписанияЗакладок& f = fields();
    int withValue = 0;
    for (int d = 0; d < f.size(); ++d) {
        // Kinds that hold no value of their own may stay without a caption and are not counted.
        if (!takesValue(f.ЗаклВид.at(d)))
            continue;
        SCOPED_TRACE(f.ЗаклИмя.at(d).toStdString());
        EXPECT_FALSE(f.ЗаклИмя.at(d).isEmpty());
        // Trimmed first, so a caption made of spaces alone counts as missing.
        EXPECT_FALSE(f.ЗаклНадпись.at(d).trimmed().isEmpty());
        ++withValue;
    }
    EXPECT_GT(withValue, 300);
}

TEST_F(DescriptionContentSet5, EveryVisibleColumnHasACaption) {
    const ОписанияГраф& g = columns();
    for (int c = 0; c < g.size(); ++c) {
        // Columns of width 0 and records of width -1 need no caption. This reads ГрафШирина, while
        // the width rules further down read ГрафШиринаИсходная.
        if (g.ГрафШирина.at(c).toInt() <= 0)
            continue;
        SCOPED_TRACE(g.ГрафИмя.at(c).toStdString());
        EXPECT_FALSE(g.ГрафНадпись.at(c).trimmed().isEmpty());
    }
}

TEST_F(DescriptionContentSet5, HintsAreRemarksInParentheses) {
    const ОписанияЗакладок& f = fields();
    for (int d = 0; d < f.size(); ++d) {
        const QString hint = f.ЗаклПодсказка.at(d);
        if (hint.isEmpty())
            continue;
        // The section is part of the trace here so that the place of a faulty hint can be found
        // from the message alone.
        SCOPED_TRACE((f.ЗаклРаздел.at(d) + " " + f.ЗаклИмя.at(d)).toStdString());
        EXPECT_TRUE(hint.startsWith('(') && hint.endsWith(')')) << hint.toStdString();
    }
}

TEST_F(DescriptionContentSet5, SmallItemsHoldOnlyTheirCodes) {
    const ОписанияЗакладок& f = fields();
    // The permitted values of item 7. The field kind then limits them further: "1" belongs to
    // "Текст", and the other non-empty values belong to "Обзор", as with "77" of XMLПутьКФайлуZIP
    // and "pdf" of АбрисАПриложФайлыНев.
    const QSet<QString> modes = {"", "1", "5", "12", "77", "pdf"};
    for (int d = 0; d < f.size(); ++d) {
        SCOPED_TRACE(f.ЗаклИмя.at(d).toStdString());
        EXPECT_TRUE(f.ЗаклВыделение.at(d).isEmpty() || f.ЗаклВыделение.at(d) == "1");
        EXPECT_TRUE(f.ЗаклПризнакXML.at(d).isEmpty() || f.ЗаклПризнакXML.at(d) == "1");
        EXPECT_TRUE(modes.contains(f.ЗаклРежим.at(d))) << f.ЗаклРежим.at(d).toStdString();
        if (f.ЗаклРежим.at(d) == "1") {
            EXPECT_EQ(f.ЗаклВид.at(d), "Текст");
        } else if (!f.ЗаклРежим.at(d).isEmpty()) {
            EXPECT_EQ(f.ЗаклВид.at(d), "Обзор");
        }
        // The rule holds in one direction: a field with the mark must have a path, but a path
        // needs no mark. ОУНомКадКвар has a path and an empty item 9.
        if (f.ЗаклПризнакXML.at(d) == "1") {
            EXPECT_FALSE(f.ЗаклПутьXML.at(d).isEmpty());
        }
    }
}

// ---- Records given in full ----

using FieldRecord = std::array<const char*, 19>;

// Lists the parts of a field record in the order of their item numbers, counted from 0: index 8 is
// the XML path, 12 the classifier or link, 13, 16 and 18 the import items. The expected records
// are written in the same order, so moving an entry here breaks the comparison with all of them.
QStringList itemsOf(const ОписанияЗакладок& f, int d) {
    return {f.ЗаклРаздел.at(d),       f.ЗаклИмя.at(d),          f.ЗаклНадпись.at(d),
            f.ЗаклПодсказка.at(d),    f.ЗаклВид.at(d),          f.ЗаклРазмерИсходный.at(d),
            f.ЗаклВыделение.at(d),    f.ЗаклРежим.at(d),        f.ЗаклПутьXML.at(d),
            f.ЗаклПризнакXML.at(d),   f.ЗаклСПодобъектами.at(d), f.ЗаклМаксДлина.at(d),
            f.ЗаклСправочник.at(d),   f.ЗаклПутьИмпортаСтарый.at(d), f.ЗаклВидНомера.at(d),
            f.ЗаклФормат.at(d),       f.ЗаклПутьИмпортаНовый.at(d), f.ЗаклРезерв.at(d),
            f.ЗаклИменаИмпорта.at(d)};
}

TEST_F(DescriptionContentSet5, FieldRecordsGivenInFullAreUnchanged) {
    const QString older = kOlderPrefix;
    const QString second = kSecondPrefix;
    // These strings own the characters that the records below point to through c_str(). They must
    // be named variables that outlive the records; a joined temporary would leave a dangling
    // pointer in the array.
    const std::string o = older.toStdString(), s = second.toStdString();
    const std::string block = o + "/@CadastralNumber", blockNew = s + "/@CadastralNumber";
    const std::string address = o + "/Location/Address", addressNew = s + "/Location/Address";
    const std::string category = o + "/Category", categoryNew = s + "/Category";
    // Expected values are written out and not computed, so a slip in the tables can't repeat
    // itself here. An entry left off the end of a record would be a null pointer, which fromUtf8
    // turns into an empty string, so it would be compared as an empty item.
    const FieldRecord records[] = {
        {"ТитульныйЛист", "МПВерсияXML", "Формировать электронный документ версии",
         "(чтобы изменить значение, нажмите на панели инструментов кнопку \"Изменить версию XML-схемы\")",
         "Текст", "1", "", "1", "", "", "", "", "", "", "", "", "", "", ""},
        {"ТитульныйЛист", "КРЗаказчикXML", "! 3. Сведения о заказчике кадастровых работ", "", "Исправить",
         "1", "", "", "/GeneralCadastralWorks/Clients", "1", "", "", "Clients", "", "", "", "", "", ""},
        {"ТитульныйЛист", "КРЗаказчик", "! 3. Сведения о заказчике кадастровых работ",
         "(обязательно заполняется)", "Текст", "3", "", "1", "", "", "", "", "КРЗаказчикXML", "", "", "",
         "", "", ""},
        {"ОбразуемыеУчастки", "ОУНомКадКвар", "! * Номер кадастрового квартала",
         "(обязательно заполняется для электронного документа; в формате 00:00:0000000)", "Текст", "1", "",
         "", "/Package/FormParcels/NewParcel/CadastralBlock", "", "", "13", "", block.c_str(), "1", "",
         blockNew.c_str(), "", "@CadastralNumber"},
        {"ОбразуемыеУчастки", "ОУКатегорияЗемель", "! Категория земель",
         "(обязательно заполняется; выберите значение из списка)", "Комбо", "1", "", "",
         "/Package/FormParcels/NewParcel/Category/@Category", "1", "", "", "dCategories", category.c_str(),
         "", "", categoryNew.c_str(), "", "Category"},
        {"ОбразуемыеУчастки", "ОУАдрес", "! Адрес земельного участка или описание его местоположения", "",
         "Исправить", "1", "", "", "/Package/FormParcels/NewParcel/Address", "1", "", "", "Адрес06",
         address.c_str(), "", "", addressNew.c_str(), "", "Location/Address"},
        {"ОбразуемыеУчастки", "ОУАдресЗемУч", "! Адрес земельного участка или описание его местоположения",
         "(обязательно заполняется; поля, отмеченные \"!\", заполняются обязательно)", "Текст", "1", "1",
         "1", "", "", "", "", "ОУАдрес", "", "", "", "", "", ""},
        {"ОбразуемыеУчастки", "ОУТочкиЗемУч",
         "! 1. Сведения о характерных точках границ образуемых земельных участков", "", "Таблица", "5", "1",
         "", "/Package/FormParcels/NewParcel/Contours", "", "", "", "", "", "", "", "", "", ""},
        {"ОбразуемыеУчастки", "ОУСведенияОЧастях", "3. Общие сведения о частях земельного участка", "",
         "Таблица", "3", "1", "", "/Package/FormParcels/NewParcel/SubParcels", "", "1", "", "", "", "", "",
         "", "", ""},
        {"ОбразуемыеУчастки", "ОУПлощадьМин", "Предельный минимальный размер земельного участка (Pмин), м2",
         "", "Текст", "1", "", "", "/Package/FormParcels/NewParcel/MinArea/Area", "", "", "20", "", "", "",
         "-2", "", "", ""},
        {"АбрисыТочек", "АбрисАПриложФайлыНев", "! * Приложенный файл с образом",
         "(для электронного документа обязательно прикладывается файл в формате pdf)", "Обзор", "1", "",
         "pdf", "/NodalPointSchemes", "", "", "", "", "", "", "", "", "", ""},
        {"XML", "XMLПутьКФайлуZIP", "Имя файла ZIP-архива",
         "(путь и имя ZIP-архива вписываются автоматически после формирования архива)", "Обзор", "1", "",
         "77", "", "", "", "", "", "", "", "", "", "", ""},
        {"ЗаключениеИнженера", "ЗИПолный", "Заключение кадастрового инженера", "", "Расчет", "0", "", "",
         "/Conclusion", "", "", "", "", "", "", "", "", "", ""},
    };
    const ОписанияЗакладок& f = fields();
    for (const FieldRecord& record : records) {
        SCOPED_TRACE(record[1]);
        const int d = field(QString::fromUtf8(record[1]));
        ASSERT_GE(d, 0);
        const QStringList items = itemsOf(f, d);
        // The number in the message is the item number itself, because the list starts at item 0.
        for (int i = 0; i < 19; ++i)
            EXPECT_EQ(items.at(i), QString::fromUtf8(record[i])) << "item " << i;
    }
}

// Column records given in full: key, caption, width, editor, format, max length, items 8 to 12.
using ColumnRecord = std::array<const char*, 11>;

// Compares all columns of one table with the expected records, in order and without gaps. It finds
// the table's first record, walks forward one record per expectation, and finally checks that the
// table ends there. GoogleTest's fatal assertions need a void function, and they leave this helper
// alone: the calling test goes on with its next table.
void expectColumns(const ОписанияГраф& g, const QString& table, const std::vector<ColumnRecord>& records) {
    int c = -1;
    // The condition on c stops the search at the first match, which is the start of the table's
    // block.
    for (int i = 0; i < g.size() && c < 0; ++i)
        if (g.ГрафТаблица.at(i) == table)
            c = i;
    ASSERT_GE(c, 0) << table.toStdString();
    for (const ColumnRecord& r : records) {
        SCOPED_TRACE((table + " " + QString::fromUtf8(r[0])).toStdString());
        // Checked before the access below, so a table that ends too early at the end of the set
        // fails cleanly and does not read past it.
        ASSERT_LT(c, g.size());
        EXPECT_EQ(g.ГрафТаблица.at(c), table);
        // Section and table are not in the list, since the table is compared separately. Positions
        // therefore lie two below the item numbers: "item 8" in a failure message is the XML path,
        // which is item 10 of the column.
        const QStringList items = {g.ГрафИмя.at(c),       g.ГрафНадпись.at(c),          g.ГрафШиринаИсходная.at(c),
                                   g.ГрафРедактор.at(c),  g.ГрафФормат.at(c),           g.ГрафМаксДлина.at(c),
                                   g.ГрафСправочник.at(c), g.ГрафВидНомера.at(c),        g.ГрафПутьXML.at(c),
                                   g.ГрафОбязателенВXML.at(c), g.ГрафФильтрДокументов.at(c)};
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(items.at(i), QString::fromUtf8(r[i])) << "item " << i;
        ++c;
    }
    // The size is tested first, so that the last table of the set does not cause a read past the
    // end. For a table starting at index s with six expected columns, index s+6 must already
    // belong to another table.
    EXPECT_TRUE(c == g.size() || g.ГрафТаблица.at(c) != table) << "more columns than the table gives";
}

TEST_F(DescriptionContentSet5, ColumnTablesGivenInFullAreUnchanged) {
    const ОписанияГраф& g = columns();
    const char* doc = "InputData/Documents/Document08";
    // A typical table with sub-dialogs: the visible widths 45 and 40 add up to 85, and the last
    // column of width 0 lists the keys of the two sub-dialog columns before it, separated by a
    // space.
    expectColumns(g, "ИДДокументы",
                  {{"ИДДНаимДокумента", "Наименование документа", "45", "20", "", "", doc, "", "", "", ""},
                   {"ИДДРеквДокумента", "Реквизиты документа", "40", "20", "", "", doc, "", "", "", ""},
                   {"ИДДДокументXML",
                    "! Реквизиты (копии) использованных документов и документов, на основании которых "
                    "указываются сведения об объекте недвижимости",
                    "0", "", "", "", "ИДДНаимДокумента ИДДРеквДокумента", "", "", "1", ""}});
    expectColumns(
        g, "УУСмежные",
        {{"УУЕНомераТочек", "! Обозначение характерной точки или части границ", "25", "20", "", "",
          "dParcelNeighbours", "", "", "", ""},
         {"УУЕНомерЗемУчСмежног",
          "! Кадастровые номера земельных участков, смежных с уточняемым земельным участком", "30", "20", "",
          "", "dParcelNeighbours", "", "", "", ""},
         {"УУЕПравообладатель", "! Сведения о правообладателях смежных земельных участков", "30", "20", "", "",
          "dParcelNeighbours", "", "", "", ""},
         {"УУЕПравообладательXML", "! Сведения о правообладателях смежных земельных участков", "0", "", "", "",
          "УУЕНомераТочек УУЕНомерЗемУчСмежног УУЕПравообладатель", "", "", "", "5584"}});
    // Shows both kinds of records that are not visible: ОУXML with width 0 is the linking column,
    // and ОУЧастиВ with width -1 has no grid column and so stands after it. The visible widths are
    // 30, 15, 10 and 30, again 85.
    expectColumns(g, "ОУСведенияОЧастях",
                  {{"ОУНомерЧасти", "! Учетный номер или обозначение части", "30", "", "", "50", "", "", "", "", ""},
                   {"ОУПлощадьЧасти", "! Площадь (P), м2", "15", "", "-1", "20", "", "", "", "", ""},
                   {"ОУПредПогрПлощади", "! +-ДельтаP, м2", "10", "", "00", "20", "", "", "", "", ""},
                   {"ОУХарЧасти", "! Характеристика части", "30", "20", "", "", "dEncumbrance08", "", "", "", ""},
                   {"ОУXML", "! Характеристика части", "0", "", "", "", "ОУХарЧасти", "", "", "", ""},
                   {"ОУЧастиВ", "", "-1", "", "", "", "", "", "", "", ""}});
    // Here the values go straight to XML, so the columns carry paths relative to a row and the
    // mandatory mark. The last column has width 0 but links nothing, because no column of this
    // table uses editor "20".
    expectColumns(
        g, "ИДГеоОснова",
        {{"ИДГНазвПунктаXML", "! Название пункта геодезической сети", "11", "10", "", "4000", "", "", "/PName",
          "1", ""},
         {"ИДГТипЗнака", "! Тип знака геодезической сети", "10", "10", "", "4000", "", "", "/PKind", "1", ""},
         {"ИДГКлассГеоСети", "! Класс геодезической сети", "10", "10", "", "4000", "", "", "/PKlass", "1", ""},
         {"ИДГX", "! X, м", "12", "", "00", "38", "", "", "/OrdX", "1", ""},
         {"ИДГY", "! Y, м", "12", "", "00", "38", "", "", "/OrdY", "1", ""},
         {"ИДГНаружный", "! Наружный знак пункта (сведения о состоянии)", "10", "10", "", "", "ddGeodesSprav", "",
          "/ConditionPoint/OutdoorPoint/NetworkPoints", "1", ""},
         {"ИДГЦентр", "! Центр знака (сведения о состоянии)", "10", "10", "", "", "ddGeodesSprav", "",
          "/ConditionPoint/CenterPoint/NetworkPoints", "1", ""},
         {"ИДГМарка", "! Марка (сведения о состоянии)", "10", "10", "", "", "ddGeodesSprav", "",
          "/ConditionPoint/Mark/NetworkPoints", "1", ""},
         {"ИДГНазвПункта", "Название пункта и тип знака геодезической сети", "0", "", "", "", "", "", "", "", ""}});
    expectColumns(
        g, "ИРТочностьПлощади",
        {{"ИРТПКадастрНомерЗемУ", "! Кадастровый номер или обозначение земельного участка", "25", "", "", "50",
          "", "", "/CadastralNumberDefinition", "1", ""},
         {"ИРТППлощадьЗемУч", "! Площадь (P), м2", "20", "", "-1", "20", "", "", "/Area/Area", "1", ""},
         {"ИРТПФормулаПредПогрП",
          "! Формулы, примененные для расчета предельно допустимой погрешности определения площади "
          "земельного участка (ДельтаP), м2",
          "40", "10", "", "4000", "", "", "/Formula", "1", ""}});
    // Eight visible columns share the width of 85: 10, 7, four times 12, 8 and 12. Widening one of
    // them means narrowing another.
    expectColumns(
        g, "УУТочки",
        {{"УУНомерТочки", "! Обозначение характерных точек границ", "10", "", "", "52", "", "", "", "", ""},
         {"УУНомерУточ", "Обозначение уточняемых точек (не для документов)", "7", "", "", "", "", "", "", "", ""},
         {"УУXS", "X сущ, м", "12", "", "00", "38", "", "", "", "", ""},
         {"УУYS", "Y сущ, м", "12", "", "00", "38", "", "", "", "", ""},
         {"УУX", "X уточ, м", "12", "", "00", "38", "", "", "", "", ""},
         {"УУY", "Y уточ, м", "12", "", "00", "38", "", "", "", "", ""},
         {"УУНормТочность", "Средняя квадратическая погрешность положения характерной точки (Mt), м", "8", "",
          "00", "20", "", "", "", "", ""},
         {"УУЗакреплениеТочки", "Описание закрепления точки", "12", "10", "", "120", "dGeopoint_Zacrepf", "", "",
          "", ""}});
    expectColumns(
        g, "УУВключЕЗНовые",
        {{"УУВключЕЗНовыеОбозн", "! Обозначение в таблице координат", "20", "", "", "", "", "", "", "", ""},
         {"УУВключЕЗНовыеОбознПлан", "! Обозначение на плане", "20", "", "", "50", "", "3", "", "", ""},
         {"УУВключЕЗНовыеВид", "! Вид участка (выбирается из списка)", "15", "10", "", "", "dParcelsUU", "", "",
          "", ""},
         {"УУВключЕЗНовыеПлощадь", "! Уточненная площадь, кв.м", "10", "", "-2", "20", "", "", "", "", ""},
         {"УУВключЕЗНовыеПогрешность", "! Погрешность, кв.м", "10", "", "00", "20", "", "", "", "", ""},
         {"УУВключЕЗКадКвартал", "! Кадастровый квартал, в котором расположен новый участок", "10", "", "", "13",
          "", "1", "", "", ""}});
    expectColumns(g, "XMLДопФайлы",
                  {{"XMLФайлик", "Путь к файлу или папке с файлами", "50", "10", "", "", "dFXMLVibrat", "", "", "", ""},
                   {"XMLФайликВид", "Приложить файл к", "35", "10", "", "", "dZIPFile", "", "", "", ""}});
}

TEST_F(DescriptionContentSet5, DrawingTablesKeepTheirFixedColumns) {
    // The key prefix is given beside each table because it does not always follow from the table's
    // name: АбрисАТочки uses "АА", while ГПТочки uses "ГП".
    const std::array<std::pair<const char*, const char*>, 9> pairs = {{{"ГПТочки", "ГП"},
                                                                      {"РУТочки", "РУ"},
                                                                      {"ЧУТочки", "ЧУ"},
                                                                      {"АбрисАТочки", "АА"},
                                                                      {"АбрисБТочки", "АБ"},
                                                                      {"АбрисВТочки", "АВ"},
                                                                      {"АбрисГТочки", "АГ"},
                                                                      {"СхемаМежЗнТочки", "СхемаМежЗн"},
                                                                      {"СхемаКПТТочки", "СхемаКПТ"}}};
    const ОписанияГраф& g = columns();
    for (const auto& [pointsTable, prefixText] : pairs) {
        const QString points = QString::fromUtf8(pointsTable);
        // Removes the five letters of "Точки" and appends "Линии", so ГПТочки gives ГПЛинии. This
        // is done on a QString, where a Cyrillic letter is one unit; in a UTF-8 std::string five
        // units would cut off only two and a half letters.
        const QString lines = points.chopped(5) + "Линии";
        const std::string p = QString::fromUtf8(prefixText).toStdString();
        const auto k = [&](const char* rest) { return (p + rest); };
        // Seventeen keys built from the prefix: the first eleven belong to the points table, the
        // last six to the lines table. The array keeps the strings alive while both calls below
        // use their c_str() pointers.
        const std::string keys[] = {k("НомерЗемУч"), k("НомерТочки"), k("X"), k("Y"), k("ТипТочки"), k("ЦветТочки"),
                                    k("ТипЛинии"), k("ЦветЛинии"), k("Курсив"), k("Подч"), k("Примечание"),
                                    k("ЛНачало"), k("ЛКонец"), k("ЛТипЛинии"), k("ЛЦветЛинии"), k("ЛРасст"),
                                    k("ЛПримечание")};
        expectColumns(g, points,
                      {{keys[0].c_str(), "Обозначение земельного участка", "9", "", "", "", "", "", "", "", ""},
                       {keys[1].c_str(), "Обозначение характерных точек границы", "7", "", "", "", "", "", "", "", ""},
                       {keys[2].c_str(), "X, м", "9", "", "00", "", "", "", "", "", ""},
                       {keys[3].c_str(), "Y, м", "9", "", "00", "", "", "", "", "", ""},
                       {keys[4].c_str(), "Тип точки", "10", "1", "", "", "", "", "", "", ""},
                       {keys[5].c_str(), "Цвет точки", "9", "3", "", "", "", "", "", "", ""},
                       {keys[6].c_str(), "Тип линии", "10", "2", "", "", "", "", "", "", ""},
                       {keys[7].c_str(), "Цвет линии", "9", "3", "", "", "", "", "", "", ""},
                       {keys[8].c_str(), "Курсив", "3", "", "", "", "", "", "", "", ""},
                       {keys[9].c_str(), "Подчеркивание", "3", "", "", "", "", "", "", "", ""},
                       {keys[10].c_str(), "Примечание", "7", "", "", "", "", "", "", "", ""}});
        // The lines table starts at index 11 of the keys. Its keys have an extra "Л" after the
        // prefix, which keeps ГПТипЛинии of the points apart from ГПЛТипЛинии of the lines, as
        // column keys must be unique in the whole set.
        expectColumns(g, lines,
                      {{keys[11].c_str(), "Начальная точка", "20", "4", "", "", "", "", "", "", ""},
                       {keys[12].c_str(), "Конечная точка", "20", "4", "", "", "", "", "", "", ""},
                       {keys[13].c_str(), "Тип линии", "15", "2", "", "", "", "", "", "", ""},
                       {keys[14].c_str(), "Цвет линии", "15", "3", "", "", "", "", "", "", ""},
                       {keys[15].c_str(), "Расстояние подписать", "3", "", "", "", "", "", "", "", ""},
                       {keys[16].c_str(), "Примечание", "12", "", "", "", "", "", "", "", ""}});
    }
}

// ---- Rules every column set keeps ----

TEST_F(DescriptionContentSet5, ColumnRecordsKeepTheRulesOfTheirTables) {
    const ОписанияГраф& g = columns();
    // Collects the tables in the order of their first record. Meeting a known table again after
    // another one means that its records are not in one block, which expectColumns relies on when
    // it walks forward from the first match.
    QStringList order;
    for (int c = 0; c < g.size(); ++c)
        if (order.isEmpty() || order.last() != g.ГрафТаблица.at(c)) {
            EXPECT_FALSE(order.contains(g.ГрафТаблица.at(c))) << "table split: " << g.ГрафТаблица.at(c).toStdString();
            order << g.ГрафТаблица.at(c);
        }
    EXPECT_EQ(order.size(), 73);
    QSet<QString> keys;
    for (int c = 0; c < g.size(); ++c) {
        SCOPED_TRACE(g.ГрафИмя.at(c).toStdString());
        // Uniqueness is checked across the whole set and without regard to case, so two tables
        // can't share a column key, nor can two keys differ in case alone.
        EXPECT_FALSE(keys.contains(g.ГрафИмя.at(c).toUpper()));
        keys.insert(g.ГрафИмя.at(c).toUpper());
        EXPECT_LT(field(g.ГрафИмя.at(c)), 0) << "a column key is never a field key";
        const int t = field(g.ГрафТаблица.at(c));
        // Fatal because the index is used below to read the kind and the section of the table's
        // field.
        ASSERT_GE(t, 0);
        EXPECT_TRUE(fields().ЗаклВид.at(t) == "Таблица" || fields().ЗаклВид.at(t) == "ТаблицаН");
        // The section is stored both with the column and with the table's field, and the two must
        // agree; moving a table to another section means changing both.
        EXPECT_EQ(g.ГрафРаздел.at(c), fields().ЗаклРаздел.at(t));
        const QSet<QString> editorCodes = {"", "1", "2", "3", "4", "10", "20"};
        const QSet<QString> formats = {"", "00", "-1", "-2"};
        EXPECT_TRUE(editorCodes.contains(g.ГрафРедактор.at(c))) << g.ГрафРедактор.at(c).toStdString();
        EXPECT_TRUE(formats.contains(g.ГрафФормат.at(c))) << g.ГрафФормат.at(c).toStdString();
        EXPECT_TRUE(QSet<QString>({"", "1", "2", "3"}).contains(g.ГрафВидНомера.at(c)));
    }
    for (const QString& table : order) {
        SCOPED_TRACE(table.toStdString());
        // Indexes of the table's records in stored order. Position in this list is what "last"
        // means in the checks below.
        QList<int> recs;
        for (int c = 0; c < g.size(); ++c)
            if (g.ГрафТаблица.at(c) == table)
                recs << c;
        int visible = 0;
        for (int i = 0; i < recs.size(); ++i) {
            const int width = g.ГрафШиринаИсходная.at(recs[i]).toInt();
            if (width == -1) {
                EXPECT_EQ(i, recs.size() - 1) << "a record without grid column is the last one";
            }
            // Adds positive widths alone, so that a -1 does not lower the sum: 30, 15, 10, 30, 0
            // and -1 give 85.
            visible += width > 0 ? width : 0;
        }
        // Tables with this ending must show no column at all; the others must fill a total width
        // of exactly 85.
        if (table.endsWith("КадНомТабл"))
            EXPECT_EQ(visible, 0);
        else
            EXPECT_EQ(visible, 85);
        // Leaves out the record of width -1, so that the last entry is the last real grid column.
        // For ОУСведенияОЧастях that is ОУXML and not ОУЧастиВ.
        QList<int> grid;
        for (int c : recs)
            if (g.ГрафШиринаИсходная.at(c) != "-1")
                grid << c;
        QStringList subDialogs;
        for (int c : grid)
            if (g.ГрафРедактор.at(c) == "20" && !g.ГрафСправочник.at(c).isEmpty())
                subDialogs << g.ГрафИмя.at(c);
        // Asked separately from the list above, which takes only columns that name a sub-dialog.
        // One column with editor "20" is enough to require a linking column, even if the list is
        // empty.
        bool anySubDialog = false;
        for (int c : grid)
            anySubDialog = anySubDialog || g.ГрафРедактор.at(c) == "20";
        if (anySubDialog) {
            // The list has an entry here, because a column with editor "20" was found in it. The
            // linking column is hidden, has no editor and must be the last grid column.
            const int link = grid.last();
            EXPECT_EQ(g.ГрафШиринаИсходная.at(link), "0");
            EXPECT_EQ(g.ГрафРедактор.at(link), "");
            // Keys are joined in column order with single spaces, so reordering the columns of a
            // table means rewriting this item. УУСмежные, for example, needs "УУЕНомераТочек
            // УУЕНомерЗемУчСмежног УУЕПравообладатель".
            EXPECT_EQ(g.ГрафСправочник.at(link), subDialogs.join(' '));
        }
    }
}

TEST_F(DescriptionContentSet5, MandatoryMarksAndDocumentFiltersStandWhereTheRulesAllow) {
    // Columns that may carry the mandatory mark without a path of their own, such as
    // ИДДДокументXML. Any other marked column without a path fails.
    const QSet<QString> withoutPath = {"ИДДДокументXML", "ИДСКНаименование", "ИДСККодЗоны"};
    // The columns that must carry the document filter. The check works both ways: these four need
    // exactly "5584", and a filter on any other column fails.
    const QSet<QString> filtered = {"УУДоступЗемУчДокXML", "ДУДоступЗемУчДокXML", "ОУСмежПравообладательXML",
                                    "УУЕПравообладательXML"};
    const ОписанияГраф& g = columns();
    int mandatory = 0;
    for (int c = 0; c < g.size(); ++c) {
        SCOPED_TRACE(g.ГрафИмя.at(c).toStdString());
        const QString mark = g.ГрафОбязателенВXML.at(c);
        EXPECT_TRUE(mark.isEmpty() || mark == "1");
        if (mark == "1") {
            ++mandatory;
            // One direction again: a marked column needs a caption starting with "!", but such a
            // caption does not require the mark. УУНомерТочки has the sign and an empty item 11.
            EXPECT_TRUE(g.ГрафНадпись.at(c).startsWith('!'));
            if (!withoutPath.contains(g.ГрафИмя.at(c))) {
                EXPECT_FALSE(g.ГрафПутьXML.at(c).isEmpty());
            }
        }
        if (filtered.contains(g.ГрафИмя.at(c)))
            EXPECT_EQ(g.ГрафФильтрДокументов.at(c), "5584");
        else
            EXPECT_TRUE(g.ГрафФильтрДокументов.at(c).isEmpty());
    }
    // Keeps the checks on marked columns from passing on a set in which the marks were lost.
    EXPECT_GE(mandatory, 30);
}

}  // namespace
